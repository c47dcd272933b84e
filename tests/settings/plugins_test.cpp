// Start-up registration: the application-data folder, the preferences store,
// and one diagnostic line per failed registration.
#include "settings/plugins.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtGlobal>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "test_support.h"

namespace tavlo {
namespace {

using testing::obtainStore;
using testing::readObject;
using testing::writeBytes;

// Splits at each newline. A text ending in a newline gives no empty last element, so "a\n" gives
// one line and "a\nb" two, while the empty text gives none. A blank line in between still counts,
// so a stray one would break the size checks below.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start));  // an unterminated last line
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Points the platform's data folder at a temporary folder and clears the
// program's names; restores both afterwards.
class RegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        // The environment variable and the application's names belong to the whole process, so all
        // three are saved before the first change.
        _savedXdg = qgetenv("XDG_DATA_HOME");
        _savedOrganization = QCoreApplication::organizationName();
        _savedApplication = QCoreApplication::applicationName();
        // Set before the test body runs, because the folder is worked out from this variable when
        // a registration is made. The "share" folder itself is not created here.
        qputenv("XDG_DATA_HOME", _tmp.filePath(QStringLiteral("share")).toLocal8Bit());
        QCoreApplication::setOrganizationName(QString());
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so a failing test does not
    // pass its folder on to the next one.
    void TearDown() override {
        qputenv("XDG_DATA_HOME", _savedXdg);
        QCoreApplication::setOrganizationName(_savedOrganization);
        QCoreApplication::setApplicationName(_savedApplication);
    }

    // Each test gets its own fixture object and so its own folder, which is deleted with it. No
    // test sees another's preferences file.
    QTemporaryDir _tmp;
    QByteArray _savedXdg;
    QString _savedOrganization;
    QString _savedApplication;
};

TEST_F(RegistrationTest, TheFolderIsTheProgramsOwnAndIsCreated) {
    const AppDataDirectory appData = AppDataDirectory::resolve();
    EXPECT_EQ(appData.path(), _tmp.filePath(QStringLiteral("share/Tavlo/Tavlo")));
    // Nothing has created "share" before this, so the check holds only if resolve() makes the
    // missing parent folders as well.
    EXPECT_TRUE(QFileInfo(appData.path()).isDir());
}

// The path helper neither reads nor changes the application's names.
TEST_F(RegistrationTest, TheApplicationsNamesNeitherMoveNorChange) {
    // Qt builds its own application-data path from these two names, which here would end in
    // Acme/calc. The expected path still ends in Tavlo/Tavlo.
    QCoreApplication::setOrganizationName(QStringLiteral("Acme"));
    QCoreApplication::setApplicationName(QStringLiteral("calc"));
    const AppDataDirectory appData = AppDataDirectory::resolve();
    EXPECT_EQ(appData.path(), _tmp.filePath(QStringLiteral("share/Tavlo/Tavlo")));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Acme"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("calc"));
}

TEST_F(RegistrationTest, SuccessPrintsNothingAndGivesAWorkingStore) {
    ::testing::internal::CaptureStderr();
    RegisteredPlugins plugins = registerPlugins();
    // Fetching the text also ends the capture, so it comes straight after the call under test and
    // before any other check.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(plugins.appData.has_value());
    ASSERT_NE(plugins.preferences, nullptr);
    ASSERT_TRUE(plugins.preferences->isUsable());

    PreferencesStore* store = obtainStore(*plugins.preferences);
    ASSERT_NE(store, nullptr);
    storeDisplayMode(*store, DisplayMode::System);
    // The store's write may still be pending here, so the file can be read back only after this
    // wait.
    plugins.preferences->waitForPendingWrites();
    // Compares the whole object: a default written for some other setting would fail here too.
    EXPECT_EQ(readObject(plugins.appData->path() + QStringLiteral("/preferences.json")),
              (QJsonObject{{"themeMode", "system"}}));
}

TEST_F(RegistrationTest, AFailingStoreRegistrationPrintsOneLineAndStartGoesOn) {
    // Only the preferences step is replaced. The directory step stays as the default-made struct
    // has it, and the check of appData below relies on that one working.
    PluginRegistrationSteps steps;
    // The return type has to be written out, since a lambda that only throws would be deduced to
    // return void.
    steps.preferences = [](const AppDataDirectory*) -> std::unique_ptr<PreferencesProvider> {
        throw std::runtime_error("disk on fire");
    };
    ::testing::internal::CaptureStderr();
    RegisteredPlugins plugins = registerPlugins(steps);
    const std::vector<std::string> printed = lines(::testing::internal::GetCapturedStderr());
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(contains(printed[0], "preferences store")) << printed[0];
    EXPECT_TRUE(contains(printed[0], "disk on fire")) << printed[0];

    EXPECT_TRUE(plugins.appData.has_value()) << "the earlier registration stands";
    // A failed store step leaves an unusable provider rather than a null pointer, so the program
    // can go on making requests and gets failures as answers.
    ASSERT_NE(plugins.preferences, nullptr);
    EXPECT_FALSE(plugins.preferences->isUsable());
    EXPECT_EQ(obtainStore(*plugins.preferences), nullptr) << "an unusable store answers no request";
}

TEST_F(RegistrationTest, AFailingDirectoryRegistrationPrintsOneLineAndTheNextStepRuns) {
    PluginRegistrationSteps steps;
    steps.appData = []() -> AppDataDirectory { throw std::runtime_error("no home"); };
    bool storeStepRan = false;
    const QString fallback = _tmp.filePath(QStringLiteral("elsewhere"));
    // A null pointer is how this step learns that the directory step failed. It succeeds with a
    // folder of its own, so the one printed line can only come from the directory step.
    steps.preferences = [&](const AppDataDirectory* appData) {
        storeStepRan = true;
        EXPECT_EQ(appData, nullptr);
        return std::make_unique<PreferencesProvider>(fallback);
    };
    ::testing::internal::CaptureStderr();
    RegisteredPlugins plugins = registerPlugins(steps);
    const std::vector<std::string> printed = lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(contains(printed[0], "application-data directory")) << printed[0];
    EXPECT_TRUE(contains(printed[0], "no home")) << printed[0];
    EXPECT_TRUE(storeStepRan);
    EXPECT_FALSE(plugins.appData.has_value());
    EXPECT_TRUE(plugins.preferences->isUsable());
}

TEST_F(RegistrationTest, AnErrorOfAnyTypeIsCaughtAndReported) {
    PluginRegistrationSteps steps;
    steps.preferences = [](const AppDataDirectory*) -> std::unique_ptr<PreferencesProvider> {
        // An int does not derive from std::exception, so a handler for that type alone would let
        // it through. It carries no message either, which is why only the step's name is looked
        // for.
        throw 42;
    };
    ::testing::internal::CaptureStderr();
    RegisteredPlugins plugins = registerPlugins(steps);
    const std::vector<std::string> printed = lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(contains(printed[0], "preferences store")) << printed[0];
    EXPECT_FALSE(plugins.preferences->isUsable());
}

// The real steps with a data folder that cannot be created: the directory
// provider fails, and the preferences store, having no folder, fails too;
// each prints its own line and the program still gets a (useless) store.
TEST_F(RegistrationTest, AnUncreatableFolderFailsBothRegistrationsOneLineEach) {
    // No folder can be created beneath a regular file, whatever the user's rights, so this also
    // fails for root, where a write-protected folder would not.
    writeBytes(_tmp.filePath(QStringLiteral("plain")), "a regular file");
    qputenv("XDG_DATA_HOME", _tmp.filePath(QStringLiteral("plain/share")).toLocal8Bit());
    ::testing::internal::CaptureStderr();
    RegisteredPlugins plugins = registerPlugins();
    const std::vector<std::string> printed = lines(::testing::internal::GetCapturedStderr());
    // The lines come in the order of the steps, the directory first and the store second.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(contains(printed[0], "application-data directory")) << printed[0];
    EXPECT_TRUE(contains(printed[1], "preferences store")) << printed[1];
    EXPECT_FALSE(plugins.appData.has_value());
    ASSERT_NE(plugins.preferences, nullptr);
    EXPECT_FALSE(plugins.preferences->isUsable());
}

}  // namespace
}  // namespace tavlo
