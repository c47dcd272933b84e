// The preferences file on disk, through the provider as the program uses it:
// round trips, the load order on mistyped values, damaged files, unknown
// keys, an unwritable folder and the order of writes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <limits>
#include <string>

#include "settings/preferences_provider.h"
#include "settings/settings.h"
#include "test_support.h"

namespace tavlo {
namespace {

using testing::obtainStore;
using testing::readBytes;
using testing::readObject;
using testing::writeBytes;

// The extremes of the stored integer type. kMaxInt has no exact double, so a detour through double
// anywhere on the way would change it.
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();

// Each test gets its own temporary folder, and freshStore plays a start of the program on it.
// Calling freshStore again with another provider gives a restart that knows only what is on disk.
class PreferencesFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(_tmp.isValid()); }
    // The application-data folder; not created beforehand.
    QString folder() const { return _tmp.filePath(QStringLiteral("data/Tavlo")); }
    QString file() const { return folder() + QStringLiteral("/preferences.json"); }

    // A fresh provider (a new start of the program) and its instance.
    PreferencesStore& freshStore(std::unique_ptr<PreferencesProvider>& provider) {
        // Assigning here destroys a provider already held by the pointer, and references to its
        // store must not be used after that.
        provider = std::make_unique<PreferencesProvider>(folder());
        PreferencesStore* store = obtainStore(*provider);
        // An exception instead of ASSERT_NE, because gtest's fatal assertions work only in
        // functions returning void; gtest reports the exception as a failure of the test.
        if (store == nullptr) throw std::runtime_error("no store instance");
        return *store;
    }

    // Outlives the providers, which are locals of the test bodies, so the folder is there until
    // their last write is done.
    QTemporaryDir _tmp;
};

// Checks both halves of the trip: the raw text in the file first, then the values as a second
// provider reads them.
TEST_F(PreferencesFileTest, EveryTypeRoundTripsThroughTheFile) {
    std::unique_ptr<PreferencesProvider> first;
    PreferencesStore& store = freshStore(first);
    store.setString(u"text", QStringLiteral("h\u00E9llo \u2713 \"quoted\""));
    // A null QString must be stored as an empty JSON string, not as null or as an absent key. It
    // compares equal to an empty QString when read back.
    store.setString(u"emptyText", QString());
    store.setBool(u"yes", true);
    store.setBool(u"no", false);
    store.setInt(u"min", kMinInt);
    store.setInt(u"max", kMaxInt);
    // 2^53 + 1 is the first positive integer that a double cannot hold; going through one would
    // turn 9007199254740993 into 9007199254740992.
    store.setInt(u"beyondDouble", (std::int64_t{1} << 53) + 1);
    store.setInt(u"zero", 0);
    first->waitForPendingWrites();

    // On disk: JSON integers with every digit, JSON booleans, JSON strings.
    const QByteArray text = readBytes(file());
    // Searches the bytes rather than a parsed document, so that the spelling of the number is what
    // gets tested. This also fixes the single blank after the colon.
    EXPECT_TRUE(text.contains("\"min\": -9223372036854775808")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"max\": 9223372036854775807")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"beyondDouble\": 9007199254740993")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"yes\": true")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"no\": false")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"emptyText\": \"\"")) << text.toStdString();

    std::unique_ptr<PreferencesProvider> second;
    const PreferencesStore& reread = freshStore(second);
    EXPECT_EQ(reread.getString(u"text"), QStringLiteral("h\u00E9llo \u2713 \"quoted\""));
    EXPECT_EQ(reread.getString(u"emptyText"), QString());
    EXPECT_EQ(reread.getBool(u"yes"), true);
    EXPECT_EQ(reread.getBool(u"no"), false);
    EXPECT_EQ(reread.getInt(u"min"), kMinInt);
    EXPECT_EQ(reread.getInt(u"max"), kMaxInt);
    EXPECT_EQ(reread.getInt(u"beyondDouble"), (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(reread.getInt(u"zero"), 0);
}

// The reading side alone, with a file that the program did not write, so an error in writing
// cannot cancel out one in reading.
TEST_F(PreferencesFileTest, IntegerExtremesWrittenByHandAreReadExactly) {
    writeBytes(file(),
               "{\"decimalPlaces\": -9223372036854775808,"
               " \"undoLimit\": 9223372036854775807}");
    std::unique_ptr<PreferencesProvider> provider;
    ScreenSettings state;
    loadScreenSettings(freshStore(provider), state);
    EXPECT_EQ(state._decimalPlaces, kMinInt);
    EXPECT_EQ(state._undoLimit, kMaxInt);
}

TEST_F(PreferencesFileTest, FirstStartWithoutAFileGivesTheDefaults) {
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    ScreenSettings state;
    // Set to something other than the default, so that the 10 expected below proves that loading
    // assigns the default and does not merely leave the field as it was.
    state._undoLimit = 99;
    loadScreenSettings(store, state);
    EXPECT_EQ(loadDisplayMode(store), DisplayMode::Dark);
    EXPECT_EQ(state._decimalPlaces, -1);
    EXPECT_FALSE(state._thousandsSep);
    EXPECT_TRUE(state._hapticEnabled);
    EXPECT_EQ(state._undoLimit, 10);
    EXPECT_FALSE(QFileInfo::exists(file())) << "loading wrote a file";
}

// One choice for every stored setting. The same values are stored, and expected again after the
// restart.
struct ChosenSettings {
    const char* name;
    std::int64_t decimalPlaces;
    bool thousandsSep;
    bool hapticEnabled;
    DisplayMode mode;
    std::int64_t undoLimit;
};

// gtest shows this name for the parameter in its messages in place of a dump of the bytes.
void PrintTo(const ChosenSettings& c, std::ostream* out) {
    *out << c.name;
}

// Takes the folder and freshStore from the fixture and adds only the parameter, so the interface
// WithParamInterface is used rather than a second Test base.
class SettingsRestartTest : public PreferencesFileTest,
                            public ::testing::WithParamInterface<ChosenSettings> {};

TEST_P(SettingsRestartTest, ChosenSettingsAreInForceAfterARestart) {
    const ChosenSettings& chosen = GetParam();
    {
        // The block ends the first run: its provider is gone before the next one opens the file,
        // so nothing but the file carries the settings over.
        std::unique_ptr<PreferencesProvider> provider;
        PreferencesStore& store = freshStore(provider);
        storeScreenSetting(store, u"decimalPlaces", chosen.decimalPlaces);
        storeScreenSetting(store, u"thousandsSep", chosen.thousandsSep);
        storeScreenSetting(store, u"hapticEnabled", chosen.hapticEnabled);
        storeDisplayMode(store, chosen.mode);
        storeScreenSetting(store, u"undoLimit", chosen.undoLimit);
        provider->waitForPendingWrites();
    }
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    ScreenSettings state;
    loadScreenSettings(store, state);
    EXPECT_EQ(state._decimalPlaces, chosen.decimalPlaces);
    EXPECT_EQ(state._thousandsSep, chosen.thousandsSep);
    EXPECT_EQ(state._hapticEnabled, chosen.hapticEnabled);
    EXPECT_EQ(loadDisplayMode(store), chosen.mode);
    EXPECT_EQ(state._undoLimit, chosen.undoLimit);
}

// Between them the cases cover all three display modes and both values of each switch. The last
// uses 3 decimals and an undo limit of 7 to show that storage passes on numbers without limiting
// them to a list.
INSTANTIATE_TEST_SUITE_P(Choices, SettingsRestartTest,
                         ::testing::Values(ChosenSettings{"eight_decimals_light_no_undo", 8, true,
                                                          false, DisplayMode::Light, 0},
                                           ChosenSettings{"no_decimals_system_undo_20", 0, false,
                                                          true, DisplayMode::System, 20},
                                           ChosenSettings{"values_the_sheet_does_not_offer", 3,
                                                          true, true, DisplayMode::Dark, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the load order when a value has the wrong type -------------------------

struct MistypedCase {
    const char* name;
    const char* json;  // stored values 4, true, false, 20 except for the mistyped key
    // From here on the fields hold what loading must give, which differs from the JSON for the
    // mistyped key and the keys read after it.
    std::int64_t decimalPlaces;
    bool thousandsSep;
    bool hapticEnabled;
    std::int64_t undoLimit;
};

void PrintTo(const MistypedCase& c, std::ostream* out) {
    *out << c.name;
}

// Shares the file handling of the fixture; the test writes each JSON text as the whole file before
// the provider starts.
class MistypedLoadTest : public PreferencesFileTest,
                         public ::testing::WithParamInterface<MistypedCase> {};

// Settings load in the order decimalPlaces, thousandsSep, hapticEnabled, undoLimit, and the first
// one of the wrong type ends the loading. With thousandsSep stored as 1, decimalPlaces is 4, while
// the other three get false, true and 10 even though two of them are well typed in the file.
TEST_P(MistypedLoadTest, SettingsBeforeItKeptTheRestDefaults) {
    const MistypedCase& c = GetParam();
    writeBytes(file(), c.json);
    std::unique_ptr<PreferencesProvider> provider;
    ScreenSettings state;
    loadScreenSettings(freshStore(provider), state);
    EXPECT_EQ(state._decimalPlaces, c.decimalPlaces);
    EXPECT_EQ(state._thousandsSep, c.thousandsSep);
    EXPECT_EQ(state._hapticEnabled, c.hapticEnabled);
    EXPECT_EQ(state._undoLimit, c.undoLimit);
}

// An absent key does not end the loading, unlike a null: in the last case decimalPlaces falls back
// to -1 and thousandsSep is still read as true, before hapticEnabled stops it. A fraction such as
// 2.5 counts as the wrong type for an integer and is not rounded.
INSTANTIATE_TEST_SUITE_P(
    Keys, MistypedLoadTest,
    ::testing::Values(
        MistypedCase{"all_well_typed",
                     R"({"decimalPlaces": 4, "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": 20})",
                     4, true, false, 20},
        MistypedCase{"decimals_as_text_stops_before_all",
                     R"({"decimalPlaces": "4", "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": 20})",
                     -1, false, true, 10},
        MistypedCase{"decimals_as_null_stops_before_all",
                     R"({"decimalPlaces": null, "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": 20})",
                     -1, false, true, 10},
        MistypedCase{"separator_as_number_keeps_decimals",
                     R"({"decimalPlaces": 4, "thousandsSep": 1, "hapticEnabled": false,
                         "undoLimit": 20})",
                     4, false, true, 10},
        MistypedCase{"haptics_as_text_keeps_first_two",
                     R"({"decimalPlaces": 4, "thousandsSep": true, "hapticEnabled": "false",
                         "undoLimit": 20})",
                     4, true, true, 10},
        MistypedCase{"undo_limit_as_boolean_keeps_first_three",
                     R"({"decimalPlaces": 4, "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": true})",
                     4, true, false, 10},
        MistypedCase{"undo_limit_as_fraction_keeps_first_three",
                     R"({"decimalPlaces": 4, "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": 2.5})",
                     4, true, false, 10},
        MistypedCase{"undo_limit_as_array_keeps_first_three",
                     R"({"decimalPlaces": 4, "thousandsSep": true, "hapticEnabled": false,
                         "undoLimit": [20]})",
                     4, true, false, 10},
        MistypedCase{"absent_decimals_then_mistyped_haptics",
                     R"({"thousandsSep": true, "hapticEnabled": 0, "undoLimit": 20})", -1, true,
                     true, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The display mode is loaded by its own call, so its wrong type falls back to Dark without ending
// the loading of the other settings.
TEST_F(PreferencesFileTest, ThemeModeHoldingANumberGivesDark) {
    writeBytes(file(), R"({"themeMode": 2, "decimalPlaces": 4})");
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    EXPECT_EQ(loadDisplayMode(store), DisplayMode::Dark);
    ScreenSettings state;
    loadScreenSettings(store, state);
    EXPECT_EQ(state._decimalPlaces, 4) << "the display mode's type has no bearing on the others";
}

// ---- unknown keys -------------------------------------------------------------

TEST_F(PreferencesFileTest, UnknownKeysOfAnyTypeSurviveAWrite) {
    // Covers nesting, null, an empty array, a fraction and an integer that a double cannot hold
    // exactly, since each could be lost or altered when the file is read and written again.
    const QJsonObject unknown{
        {"futureText", "x"},
        {"futureNested",
         QJsonObject{{"a", QJsonArray{1, 2, QJsonObject{{"b", QJsonValue::Null}}}}}},
        {"futureBig", qint64{1234567890123456789}},
        {"futureFraction", 0.5},
        {"futureNull", QJsonValue::Null},
        {"futureEmptyArray", QJsonArray{}}};
    QJsonObject onDisk = unknown;
    onDisk["hapticEnabled"] = "not a boolean";  // a known key this program does not write
    writeBytes(file(), QJsonDocument(onDisk).toJson());

    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    // Changes a single key, so every other difference between the old and new content would be an
    // unwanted one.
    storeDisplayMode(store, DisplayMode::Light);
    provider->waitForPendingWrites();

    // Everything that was there plus the new mode. The mistyped hapticEnabled stays as text: a
    // write does not repair values that it was not asked to change.
    QJsonObject expected = onDisk;
    expected["themeMode"] = "light";
    EXPECT_EQ(readObject(file()), expected);
}

// A key written by hand with a U+FEFF before it is read as the key itself,
// however the file spells the U+FEFF: a change of that setting replaces it,
// and the changed value is the one after a restart.
struct ByteOrderMarkKeyCase {
    const char* name;
    const char* json;  // "futureText": "x" besides
    // The limit that loading must find before the change; it is 3 where a plain key stands beside
    // the marked one, because the plain key wins.
    std::int64_t undoLimitRead;
};

void PrintTo(const ByteOrderMarkKeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case supplies the complete bytes of the file, so the spelling of the key reaches the reader
// unaltered.
class ByteOrderMarkKeyTest : public PreferencesFileTest,
                             public ::testing::WithParamInterface<ByteOrderMarkKeyCase> {};

// Runs in two starts: the first reads the marked key and changes the setting, the second must find
// 5. If the marked key stayed in the file next to a new plain one, the old value could come back.
TEST_P(ByteOrderMarkKeyTest, IsReadAsTheKeyAndReplacedByAChange) {
    writeBytes(file(), QByteArray(GetParam().json));
    {
        std::unique_ptr<PreferencesProvider> provider;
        PreferencesStore& store = freshStore(provider);
        ScreenSettings state;
        loadScreenSettings(store, state);
        EXPECT_EQ(state._undoLimit, GetParam().undoLimitRead);
        storeScreenSetting(store, u"undoLimit", std::int64_t{5});
        provider->waitForPendingWrites();
    }
    // Counted in the raw text because every spelling contains "undoLimit"; a marked key left
    // beside the plain one would make it 2.
    EXPECT_EQ(QString::fromUtf8(readBytes(file())).count(QStringLiteral("undoLimit")), 1);
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    ScreenSettings state;
    loadScreenSettings(store, state);
    EXPECT_EQ(state._undoLimit, 5);
    // The neighbouring unknown key must come through the replacement.
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}, {"futureText", "x"}}));
}

// The first case holds the three UTF-8 bytes of U+FEFF, the second a JSON escape, whose doubled
// backslash leaves a single one in the file. The third has the mark twice, so taking off just one
// would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ByteOrderMarkKeyTest,
    ::testing::Values(
        ByteOrderMarkKeyCase{"as_the_character",
                             "{\"\xEF\xBB\xBFundoLimit\": 1, \"futureText\": \"x\"}", 1},
        ByteOrderMarkKeyCase{"as_an_escape", "{\"\\ufeffundoLimit\": 1, \"futureText\": \"x\"}", 1},
        ByteOrderMarkKeyCase{
            "twice_beside_the_plain_key",
            "{\"undoLimit\": 3, \"\\ufeff\\ufeffundoLimit\": 1, \"futureText\": \"x\"}", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- an unwritable folder --------------------------------------------------------

TEST_F(PreferencesFileTest, AFolderBelowARegularFileGivesDefaultsAndQuietlyFailingWrites) {
    // A regular file where a parent folder is needed: the folder below it cannot be created,
    // whatever rights the user running the tests has.
    const QString plainFile = _tmp.filePath(QStringLiteral("plain"));
    writeBytes(plainFile, "just a file");
    ::testing::internal::CaptureStderr();
    {
        // The provider lives in an inner block, so that messages from its destructor are captured
        // too before the output is compared.
        PreferencesProvider provider(plainFile + QStringLiteral("/Tavlo"));
        PreferencesStore* store = obtainStore(provider);
        ASSERT_NE(store, nullptr);
        ScreenSettings state;
        loadScreenSettings(*store, state);
        EXPECT_EQ(state._undoLimit, 10);
        EXPECT_EQ(loadDisplayMode(*store), DisplayMode::Dark);

        // Two changes, so the second is stored after a write that may already have failed.
        storeScreenSetting(*store, u"undoLimit", std::int64_t{5});
        storeDisplayMode(*store, DisplayMode::System);
        provider.waitForPendingWrites();
        // The change stays in force for the running program.
        EXPECT_EQ(store->getInt(u"undoLimit"), 5);
        EXPECT_EQ(loadDisplayMode(*store), DisplayMode::System);
        // A later request still answers, with the same changed instance.
        EXPECT_EQ(obtainStore(provider), store);
    }
    // Failed writes must not print anything; the changes simply stay in memory.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The obstacle itself must not be replaced or altered in the attempt to create the folder.
    EXPECT_EQ(readBytes(plainFile), "just a file");
}

// ---- order of writes ---------------------------------------------------------------

TEST_F(PreferencesFileTest, TheLastOfManyQuickWritesIsTheOneOnDisk) {
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    for (std::int64_t limit = 0; limit < 40; ++limit) {
        storeScreenSetting(store, u"undoLimit", limit);
        storeScreenSetting(store, u"hapticEnabled", limit % 2 == 0);
    }
    // One wait at the end covers all the changes queued before it.
    provider->waitForPendingWrites();
    const QJsonObject onDisk = readObject(file());
    EXPECT_EQ(onDisk.value(u"undoLimit"), QJsonValue(qint64{39}));
    EXPECT_EQ(onDisk.value(u"hapticEnabled"), QJsonValue(false));
}

// A change whose write failed must not be forgotten: the next write has to carry it along with its
// own.
TEST_F(PreferencesFileTest, AFailedWriteIsSavedWithTheNextOne) {
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    // Makes sure that the attempt has really failed before the obstacle is taken away.
    provider->waitForPendingWrites();
    EXPECT_TRUE(QFileInfo(file()).isDir());

    // rmdir removes only an empty folder, so this also shows that the failed write left nothing
    // inside.
    ASSERT_TRUE(QDir().rmdir(file()));
    storeScreenSetting(store, u"decimalPlaces", std::int64_t{2});
    provider->waitForPendingWrites();
    // undoLimit can only have come from the earlier, failed write.
    const QJsonObject expected{{"undoLimit", 5}, {"decimalPlaces", 2}};
    EXPECT_EQ(readObject(file()), expected);
}

// No other change follows a failed write: a retry a while later saves it.
TEST_F(PreferencesFileTest, AFailedWriteIsRetriedWithoutAnotherChange) {
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    ASSERT_TRUE(QDir().mkpath(file()));  // a folder where the file should be
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    provider->waitForPendingWrites();
    // Clears the way after the first attempt has ended, so that the file can come only from a
    // later one.
    ASSERT_TRUE(QDir().rmdir(file()));
    // Nothing in the test stores another value from here on; the condition waits for the
    // provider's own retry to create the file.
    EXPECT_TRUE(testing::runUntil([&] { return QFileInfo(file()).isFile(); }));
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}}));
}

// Another window holds the lock for the whole wait of a write, and the
// program ends before any other change or retry: the change is saved as the
// provider goes.
TEST_F(PreferencesFileTest, AChangeWhoseWriteFoundTheLockTakenIsSavedAtTheEnd) {
    // QLockFile does not create folders, so the folder has to exist before the lock can be taken.
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The same path that the provider locks. A second QLockFile object is kept out even within one
    // process, so it can stand in for another window.
    QLockFile otherWindow(file() + QStringLiteral(".lock"));
    // A timeout of 0 means one try without waiting; the lock must be free here or the test has no
    // ground to stand on.
    ASSERT_TRUE(otherWindow.tryLock(0));
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    storeScreenSetting(store, u"undoLimit", std::int64_t{20});
    provider->waitForPendingWrites();  // the write has given up waiting
    // Proves that the write did respect the lock, so the file found at the end comes from the
    // provider's last attempt.
    ASSERT_FALSE(QFileInfo::exists(file()));

    // Released before the provider is destroyed, because the final attempt happens inside reset.
    // The store reference is not valid after it.
    otherWindow.unlock();
    provider.reset();
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 20}}));
}

// The lock stays taken: the provider still goes after one more bounded wait
// for it (two lock waits of a few seconds in all), and the file stays as it was.
TEST_F(PreferencesFileTest, TheLastRetryGivesUpWhenTheLockStaysTaken) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QLockFile otherWindow(file() + QStringLiteral(".lock"));
    ASSERT_TRUE(otherWindow.tryLock(0));
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    // Started before the change is stored, so the time covers the wait of the ordinary write as
    // well as that of the last attempt.
    QElapsedTimer clock;
    clock.start();
    storeScreenSetting(store, u"undoLimit", std::int64_t{20});
    // No waitForPendingWrites first: the destructor has to deal with the write still under way and
    // then with its own last try.
    provider.reset();
    // A generous bound of 30 seconds: it tells giving up from waiting forever and does not measure
    // the exact waits.
    EXPECT_LT(clock.elapsed(), 30000);
    // The lock is still held by this test, so writing the file anyway would be wrong.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

// ---- locks left behind -----------------------------------------------------

TEST_F(PreferencesFileTest, ALockLeftByACrashedProgramIsBroken) {
    // A lock whose owner no longer runs must not block later writes. A separate process is needed,
    // since a lock held by this one would name a program that is still alive.
    ASSERT_TRUE(QDir().mkpath(folder()));
    QProcess crasher;
    crasher.start(QStringLiteral(TAVLO_PREFS_WRITER),
                  {QStringLiteral("--crash-holding-lock"), folder()});
    ASSERT_TRUE(crasher.waitForFinished(60000));
    // The helper leaves with code 0 although it keeps the lock, so another code means that it
    // failed before getting that far.
    ASSERT_EQ(crasher.exitCode(), 0);
    // Confirms the starting point: without a lock left on disk the rest would pass without testing
    // anything.
    ASSERT_TRUE(QFileInfo::exists(file() + QStringLiteral(".lock")));

    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    provider->waitForPendingWrites();
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}}));
    // The write must release the lock that it took over, not just get past it.
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".lock")));
}

TEST_F(PreferencesFileTest, ALockHeldFarTooLongCountsAsLeftBehind) {
    // A lock of a program that is still running (this one) but an hour old:
    // a write holds the lock for milliseconds, so that program hangs.
    const QString lockPath = file() + QStringLiteral(".lock");
    // Writes the lock by hand with process id, program name and host name on separate lines, as
    // QLockFile does. The id is that of this running process, so only the age can mark the lock as
    // stale.
    writeBytes(lockPath, QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n');
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // Moves the modification time back by 3600 seconds. The file has to be open for setFileTime,
    // and it is closed before the provider starts so that it can be removed.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    lock.close();

    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    provider->waitForPendingWrites();
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}}));
}

// Lock files left empty by a writer killed at the wrong moment, a few seconds
// old: younger than the stale times QLockFile waits for, older than any a
// running program leaves empty (it names itself in its lock at once). The
// next write takes the lock at once, saves its change and leaves no lock.
struct LeftoverLocks {
    const char* name;
    // Each suffix becomes one empty file; the helper locks carry QLockFile's own ".rmlock" ending,
    // once more for each level.
    QStringList suffixes;  // after "preferences.json"
};

void PrintTo(const LeftoverLocks& locks, std::ostream* os) {
    *os << locks.name;
}

// Parameterised by the set of lock files present at the start, since each further level blocks the
// removal of the one before it.
class LeftoverLockTest : public PreferencesFileTest,
                         public ::testing::WithParamInterface<LeftoverLocks> {};

TEST_P(LeftoverLockTest, TheNextWriteSavesItsChangeAndLeavesNoLock) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    // One time for all the files, three seconds back, so that none of them looks newer than
    // another.
    const QDateTime aFewSecondsAgo = QDateTime::currentDateTime().addSecs(-3);
    for (const QString& suffix : GetParam().suffixes) {
        QFile leftover(file() + suffix);
        // Opening for writing is enough to create the file, and nothing is written, so it stays
        // empty like that of a writer killed before it named itself.
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        ASSERT_TRUE(leftover.setFileTime(aFewSecondsAgo, QFileDevice::FileModificationTime));
    }
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    provider->waitForPendingWrites();  // the first attempt, not a retry
    EXPECT_EQ(readObject(file()), (QJsonObject{{"undoLimit", 5}}));
    // Hidden files are listed as well. With preferences.json as the only entry, all the locks laid
    // out above and any temporary file must be gone.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("preferences.json")});
}

// The cases build on each other: the lock, then the helper lock used to remove it, then the helper
// used to remove that one.
INSTANTIATE_TEST_SUITE_P(KilledWriters, LeftoverLockTest,
                         ::testing::Values(
                             // Killed between creating the lock and naming itself in it.
                             LeftoverLocks{"empty_lock", {QStringLiteral(".lock")}},
                             // Killed while breaking such a lock, in QLockFile's helper lock.
                             LeftoverLocks{
                                 "empty_lock_and_its_helper",
                                 {QStringLiteral(".lock"), QStringLiteral(".lock.rmlock")}},
                             // Killed while breaking a stale helper lock, in the helper's helper.
                             LeftoverLocks{"empty_lock_and_both_helpers",
                                           {QStringLiteral(".lock"), QStringLiteral(".lock.rmlock"),
                                            QStringLiteral(".lock.rmlock.rmlock")}}),
                         [](const ::testing::TestParamInfo<LeftoverLocks>& info) {
                             return std::string(info.param.name);
                         });

// The ordinary course with no leftovers at the start: the lock and any temporary file made for the
// write must disappear with it.
TEST_F(PreferencesFileTest, NoTemporaryOrLockFileIsLeftBehind) {
    std::unique_ptr<PreferencesProvider> provider;
    PreferencesStore& store = freshStore(provider);
    storeScreenSetting(store, u"undoLimit", std::int64_t{5});
    // Without this wait the listing could catch the lock or a half-finished write.
    provider->waitForPendingWrites();
    const QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{QStringLiteral("preferences.json")});
}

}  // namespace
}  // namespace tavlo
