// The asynchronous contract of the provider: answers arrive as later events,
// always the same instance, nothing for a context that is gone, failures not
// remembered.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <QObject>
#include <QTemporaryDir>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "test_support.h"

namespace tavlo {
namespace {

using testing::drainEvents;
using testing::obtainStore;
using testing::readObject;
using testing::runUntil;
using testing::writeBytes;

class ProviderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(_tmp.isValid()); }
    QString folder() const { return _tmp.filePath(QStringLiteral("Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }
    QTemporaryDir _tmp;
};

TEST_F(ProviderTest, TheAnswerNeverArrivesInsideTheRequest) {
    PreferencesProvider provider(folder());
    QObject context;
    PreferencesStore* first = nullptr;
    provider.requestInstance(&context, [&](PreferencesStore& store) { first = &store; });
    EXPECT_EQ(first, nullptr) << "answered before the file was read";
    ASSERT_TRUE(runUntil([&] { return first != nullptr; }));

    // Also once the instance exists: still a later event.
    PreferencesStore* second = nullptr;
    provider.requestInstance(&context, [&](PreferencesStore& store) { second = &store; });
    EXPECT_EQ(second, nullptr) << "answered synchronously from the cached instance";
    ASSERT_TRUE(runUntil([&] { return second != nullptr; }));
    EXPECT_EQ(second, first);
}

TEST_F(ProviderTest, EveryRequestGetsTheSameInstanceWithEarlierWrites) {
    PreferencesProvider provider(folder());
    PreferencesStore* first = obtainStore(provider);
    ASSERT_NE(first, nullptr);
    storeScreenSetting(*first, u"undoLimit", std::int64_t{20});
    PreferencesStore* second = obtainStore(provider);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getInt(u"undoLimit"), 20);
}

TEST_F(ProviderTest, RequestsMadeWhileReadingAreAllAnsweredOnceInOrder) {
    PreferencesProvider provider(folder());
    QObject context;
    std::vector<int> answered;
    std::vector<PreferencesStore*> stores;
    for (int i = 0; i < 3; ++i) {
        provider.requestInstance(&context, [&, i](PreferencesStore& store) {
            answered.push_back(i);
            stores.push_back(&store);
        });
    }
    ASSERT_TRUE(runUntil([&] { return answered.size() >= 3; }));
    drainEvents();
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(stores[0], stores[1]);
    EXPECT_EQ(stores[1], stores[2]);
}

// The "no longer shown" guard: the view that asked is gone when the answer
// comes; its callback must not run (it would touch a destroyed view).
TEST_F(ProviderTest, NoAnswerForAContextDestroyedWhileTheFileIsRead) {
    writeBytes(file(), R"({"themeMode": "light"})");
    PreferencesProvider provider(folder());
    DisplayMode mode = DisplayMode::Dark;
    bool called = false;
    auto view = std::make_unique<QObject>();
    provider.requestInstance(view.get(), [&](PreferencesStore& store) {
        called = true;
        mode = loadDisplayMode(store);
    });
    view.reset();

    // A second, living requester: once it is answered, the first answer
    // would have been delivered too.
    QObject living;
    bool livingAnswered = false;
    provider.requestInstance(&living, [&](PreferencesStore&) { livingAnswered = true; });
    ASSERT_TRUE(runUntil([&] { return livingAnswered; }));
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(mode, DisplayMode::Dark);
}

TEST_F(ProviderTest, NoAnswerForAContextDestroyedAfterTheRequestOfALoadedInstance) {
    PreferencesProvider provider(folder());
    ASSERT_NE(obtainStore(provider), nullptr);
    bool called = false;
    auto view = std::make_unique<QObject>();
    provider.requestInstance(view.get(), [&](PreferencesStore& store) {
        called = true;
        store.setInt(u"undoLimit", 1);
    });
    view.reset();
    QObject living;
    bool livingAnswered = false;
    provider.requestInstance(&living, [&](PreferencesStore&) { livingAnswered = true; });
    ASSERT_TRUE(runUntil([&] { return livingAnswered; }));
    drainEvents();
    EXPECT_FALSE(called);
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(u"undoLimit"), std::nullopt);
}

TEST_F(ProviderTest, AFailedRequestIsNotRememberedTheNextReadsAgain) {
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be: unreadable
    PreferencesProvider provider(folder());
    QObject context;
    bool ready = false;
    bool failed = false;
    provider.requestInstance(
        &context, [&](PreferencesStore&) { ready = true; }, [&] { failed = true; });
    EXPECT_FALSE(failed) << "the failure arrived inside the request";
    ASSERT_TRUE(runUntil([&] { return failed; }));
    EXPECT_FALSE(ready);

    ASSERT_TRUE(QDir().rmdir(file()));
    writeBytes(file(), R"({"decimalPlaces": 4})");
    PreferencesStore* store = obtainStore(provider);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(u"decimalPlaces"), 4);
}

TEST_F(ProviderTest, PrefetchReadsTheFileBeforeTheFirstRequest) {
    writeBytes(file(), R"({"decimalPlaces": 4})");
    PreferencesProvider provider(folder());
    provider.prefetch();
    provider.waitForPendingWrites();  // the read has finished
    drainEvents();                    // and its result has arrived
    writeBytes(file(), R"({"decimalPlaces": 8})");

    QObject context;
    PreferencesStore* store = nullptr;
    provider.requestInstance(&context, [&](PreferencesStore& s) { store = &s; });
    EXPECT_EQ(store, nullptr) << "a prefetched instance must still be answered later";
    ASSERT_TRUE(runUntil([&] { return store != nullptr; }));
    EXPECT_EQ(store->getInt(u"decimalPlaces"), 4) << "the file was read at the request, not before";
}

TEST_F(ProviderTest, DestroyingTheProviderFinishesItsWrites) {
    {
        PreferencesProvider provider(folder());
        PreferencesStore* store = obtainStore(provider);
        ASSERT_NE(store, nullptr);
        for (std::int64_t i = 0; i <= 20; ++i) storeScreenSetting(*store, u"undoLimit", i);
    }
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 20}}));
}

// Every file and folder under `root`, relative to it: what a run left behind.
QStringList everythingUnder(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(root).relativeFilePath(it.next());
    return found;
}

// Points the working folder, HOME and the XDG data and configuration folders
// into `root` for its lifetime, and restores them after.
class FolderSandbox {
  public:
    explicit FolderSandbox(const QString& root) : _previousFolder(QDir::currentPath()) {
        for (const char* name : kVariables) {
            _saved.push_back({qEnvironmentVariableIsSet(name), qgetenv(name)});
        }
        EXPECT_TRUE(QDir::setCurrent(root));
        qputenv("HOME", root.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    }
    ~FolderSandbox() {
        QDir::setCurrent(_previousFolder);
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (_saved[i].first) {
                qputenv(kVariables[i], _saved[i].second);
            } else {
                qunsetenv(kVariables[i]);
            }
        }
    }
    FolderSandbox(const FolderSandbox&) = delete;
    FolderSandbox& operator=(const FolderSandbox&) = delete;

  private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    QString _previousFolder;
    std::vector<std::pair<bool, QByteArray>> _saved;
};

// The provider a failed registration leaves: every request fails, and no
// file appears anywhere the program could write one (the working folder, the
// home folder, the data and configuration folders all point into an empty
// folder here, which must still be empty when the provider is gone).
TEST(UnusableProvider, EveryRequestFailsLaterAndNothingIsWritten) {
    QTemporaryDir sandbox;
    ASSERT_TRUE(sandbox.isValid());
    {
        const FolderSandbox inside(sandbox.path());
        std::unique_ptr<PreferencesProvider> provider = PreferencesProvider::makeUnusable();
        EXPECT_FALSE(provider->isUsable());
        provider->prefetch();
        QObject context;
        int failures = 0;
        bool ready = false;
        for (int i = 0; i < 2; ++i) {
            provider->requestInstance(
                &context, [&](PreferencesStore&) { ready = true; }, [&] { ++failures; });
            EXPECT_EQ(failures, i) << "the failure arrived inside the request";
            EXPECT_TRUE(runUntil([&] { return failures == i + 1; }));
        }
        provider->waitForPendingWrites();
        drainEvents();
        EXPECT_FALSE(ready);
    }
    EXPECT_EQ(everythingUnder(sandbox.path()).join(u' ').toStdString(), "") << "left behind";
}

}  // namespace
}  // namespace tavlo
