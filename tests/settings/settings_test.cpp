// The settings table, the display mode texts, and loading and storing the
// settings through an in-memory store (no files, no event loop).
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/preferences_store.h"

namespace tavlo {
namespace {

// ---- _tmFromString and the stored texts -----------------------------------

struct TmCase {
    const char* name;
    // No value means that nothing is stored, which is a different case from a stored empty text.
    // Both are in the table below.
    std::optional<QString> text;
    DisplayMode expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TmCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const TmCase& c, std::ostream* out) {
    *out << c.name;
}

class TmFromStringTest : public ::testing::TestWithParam<TmCase> {};

TEST_P(TmFromStringTest, GivesTheModeOfTheStoredText) {
    EXPECT_EQ(_tmFromString(GetParam().text), GetParam().expected);
}

// Only the exact words "light" and "system" lead away from Dark: case counts and spaces are not
// trimmed, so " light" gives Dark. The lambda at the end turns each row's name into a test name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, TmFromStringTest,
    ::testing::Values(
        TmCase{"dark_gives_dark", QStringLiteral("dark"), DisplayMode::Dark},
        TmCase{"light_gives_light", QStringLiteral("light"), DisplayMode::Light},
        TmCase{"system_gives_system", QStringLiteral("system"), DisplayMode::System},
        TmCase{"capital_Light_gives_dark", QStringLiteral("Light"), DisplayMode::Dark},
        TmCase{"upper_SYSTEM_gives_dark", QStringLiteral("SYSTEM"), DisplayMode::Dark},
        TmCase{"padded_light_gives_dark", QStringLiteral(" light"), DisplayMode::Dark},
        TmCase{"empty_gives_dark", QString(), DisplayMode::Dark},
        TmCase{"other_word_gives_dark", QStringLiteral("other"), DisplayMode::Dark},
        TmCase{"absent_gives_dark", std::nullopt, DisplayMode::Dark}),
    [](const auto& info) { return std::string(info.param.name); });

// These words are what the preferences file holds. If one changed, a mode saved under the old word
// would no longer be recognised and would load as Dark.
TEST(DisplayModeText, IsTheLowerCaseWordOfEachMode) {
    EXPECT_EQ(displayModeText(DisplayMode::Dark), u"dark");
    EXPECT_EQ(displayModeText(DisplayMode::Light), u"light");
    EXPECT_EQ(displayModeText(DisplayMode::System), u"system");
}

TEST(DisplayModeText, ReadsBackAsTheSameMode) {
    for (DisplayMode mode : {DisplayMode::Dark, DisplayMode::Light, DisplayMode::System}) {
        // Light and System carry the proof here, because Dark would also come back from a text
        // that is not recognised.
        EXPECT_EQ(_tmFromString(displayModeText(mode).toString()), mode);
    }
}

// ---- the table -------------------------------------------------------------

struct ExpectedSetting {
    const char16_t* key;
    StoredType type;
    SettingValue defaultValue;
    // Runs parallel to values: the label at index j is shown for the value at index j, so both
    // lists of a row need the same length.
    std::vector<const char16_t*> labels;
    std::vector<SettingValue> values;
};

// The five settings as the program must store and offer them.
const std::vector<ExpectedSetting>& expectedSettings() {
    static const std::vector<ExpectedSetting> expected{
        {u"decimalPlaces",
         StoredType::Integer,
         std::int64_t{-1},
         {u"Auto", u"0", u"2", u"4", u"8"},
         {std::int64_t{-1}, std::int64_t{0}, std::int64_t{2}, std::int64_t{4}, std::int64_t{8}}},
        {u"thousandsSep", StoredType::Boolean, false, {u"off", u"on"}, {false, true}},
        {u"hapticEnabled", StoredType::Boolean, true, {u"off", u"on"}, {false, true}},
        {u"themeMode",
         StoredType::Text,
         DisplayMode::Dark,
         {u"Dark", u"Light", u"System"},
         {DisplayMode::Dark, DisplayMode::Light, DisplayMode::System}},
        {u"undoLimit",
         StoredType::Integer,
         std::int64_t{10},
         {u"\u221E", u"5", u"10", u"20"},
         {std::int64_t{0}, std::int64_t{5}, std::int64_t{10}, std::int64_t{20}}},
    };
    return expected;
}

TEST(SettingsTable, DeclaresEachSettingWithItsKeyTypeDefaultAndOptions) {
    const auto& expected = expectedSettings();
    // Rows are compared by index, so the order of kSettings matters as well as its content. The
    // size is asserted first because the loop indexes the table with the expected count.
    ASSERT_EQ(kSettings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SettingDescriptor& setting = *kSettings[i];
        // Adds the setting's key to failure messages, which would otherwise not tell which row was
        // wrong.
        SCOPED_TRACE(QStringView(expected[i].key).toString().toStdString());
        EXPECT_EQ(setting.key, QStringView(expected[i].key));
        EXPECT_EQ(setting.type, expected[i].type);
        EXPECT_EQ(setting.defaultValue, expected[i].defaultValue);
        // Guards the indexing of the expected labels and values in the loop below.
        ASSERT_EQ(setting.options.size(), expected[i].labels.size());
        for (std::size_t j = 0; j < setting.options.size(); ++j) {
            EXPECT_EQ(setting.options[j].label, QStringView(expected[i].labels[j]));
            EXPECT_EQ(setting.options[j].value, expected[i].values[j]);
        }
    }
}

TEST(SettingsTable, ScreenDefaultsAreTheCalculatorsInitialValues) {
    // The defaults exist twice, in the settings table and in a newly made CalcState. Together with
    // the table test this pins both to -1, false, true and 10, so a default has to be changed in
    // both places.
    const CalcState fresh;
    EXPECT_EQ(kDecimalPlacesSetting.defaultValue, SettingValue(fresh._decimalPlaces));
    EXPECT_EQ(kThousandsSepSetting.defaultValue, SettingValue(fresh._thousandsSep));
    EXPECT_EQ(kHapticEnabledSetting.defaultValue, SettingValue(fresh._hapticEnabled));
    EXPECT_EQ(kUndoLimitSetting.defaultValue, SettingValue(fresh._undoLimit));
}

TEST(SettingsTable, ScreenSettingsFollowTheLoadOrder) {
    // One fewer than the settings table: themeMode is not among them and is loaded by
    // loadDisplayMode instead, so undoLimit comes right after hapticEnabled.
    ASSERT_EQ(kScreenSettings.size(), 4u);
    EXPECT_EQ(kScreenSettings[0].setting->key, u"decimalPlaces");
    EXPECT_EQ(kScreenSettings[1].setting->key, u"thousandsSep");
    EXPECT_EQ(kScreenSettings[2].setting->key, u"hapticEnabled");
    EXPECT_EQ(kScreenSettings[3].setting->key, u"undoLimit");
}

// ---- loading from a store ---------------------------------------------------

struct ScreenValues {
    // The tests fill these fields by position, as in {3, true, false, 7}. The two booleans are
    // neighbours, so swapping them would still compile and would change what the tests expect.
    std::int64_t decimalPlaces;
    bool thousandsSep;
    bool hapticEnabled;
    std::int64_t undoLimit;
};

void expectScreen(const ScreenSettings& state, const ScreenValues& expected) {
    EXPECT_EQ(state._decimalPlaces, expected.decimalPlaces);
    EXPECT_EQ(state._thousandsSep, expected.thousandsSep);
    EXPECT_EQ(state._hapticEnabled, expected.hapticEnabled);
    EXPECT_EQ(state._undoLimit, expected.undoLimit);
}

// Must agree with the defaults listed in expectedSettings.
constexpr ScreenValues kDefaults{-1, false, true, 10};

TEST(LoadScreenSettings, EmptyStoreGivesTheDefaults) {
    const PreferencesStore store;
    ScreenSettings state;
    loadScreenSettings(store, state);
    expectScreen(state, kDefaults);
}

TEST(LoadScreenSettings, AbsentKeysSetTheDefaultEvenOverOtherValues) {
    const PreferencesStore store;
    ScreenSettings state;
    // Each field gets a value other than its default (4 for -1, true for false, false for true, 20
    // for 10), so a field that loading left alone would show up.
    state._decimalPlaces = 4;
    state._thousandsSep = true;
    state._hapticEnabled = false;
    state._undoLimit = 20;
    loadScreenSettings(store, state);
    expectScreen(state, kDefaults);
}

TEST(LoadScreenSettings, AppliesStoredValuesUncheckedIncludingOnesTheSheetDoesNotOffer) {
    // Neither 3 nor 7 is among the options of its setting (-1, 0, 2, 4, 8 and 0, 5, 10, 20).
    // Loading does not compare with the options, so both must arrive unchanged.
    const PreferencesStore store(QJsonObject{
        {"decimalPlaces", 3}, {"thousandsSep", true}, {"hapticEnabled", false}, {"undoLimit", 7}});
    ScreenSettings state;
    loadScreenSettings(store, state);
    expectScreen(state, {3, true, false, 7});
}

TEST(LoadScreenSettings, UndoLimitZeroIsKept) {
    const PreferencesStore store(QJsonObject{{"undoLimit", 0}});
    ScreenSettings state;
    loadScreenSettings(store, state);
    expectScreen(state, {-1, false, true, 0});
}

struct ModeCase {
    const char* name;
    // The whole content of the store, so that a row can also hold a value of the wrong type or a
    // different key.
    QJsonObject stored;
    DisplayMode expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadDisplayModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LoadDisplayModeTest, GivesTheStoredModeOrDark) {
    const PreferencesStore store(GetParam().stored);
    // A number, boolean or null under themeMode must end as Dark here without an exception,
    // although typed getters such as getInt throw PreferenceTypeError on a value of another type.
    EXPECT_EQ(loadDisplayMode(store), GetParam().expected);
}

// The last row stores a valid word under the key "mode": reading the wrong key would give Light
// there.
INSTANTIATE_TEST_SUITE_P(
    Stored, LoadDisplayModeTest,
    ::testing::Values(
        ModeCase{"nothing_stored_gives_dark", {}, DisplayMode::Dark},
        ModeCase{"dark", {{"themeMode", "dark"}}, DisplayMode::Dark},
        ModeCase{"light", {{"themeMode", "light"}}, DisplayMode::Light},
        ModeCase{"system", {{"themeMode", "system"}}, DisplayMode::System},
        ModeCase{"capital_Light_gives_dark", {{"themeMode", "Light"}}, DisplayMode::Dark},
        ModeCase{"empty_text_gives_dark", {{"themeMode", ""}}, DisplayMode::Dark},
        ModeCase{"number_gives_dark", {{"themeMode", 1}}, DisplayMode::Dark},
        ModeCase{"boolean_gives_dark", {{"themeMode", true}}, DisplayMode::Dark},
        ModeCase{"null_gives_dark", {{"themeMode", QJsonValue::Null}}, DisplayMode::Dark},
        ModeCase{"other_keys_do_not_count", {{"mode", "light"}}, DisplayMode::Dark}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- storing into a store ------------------------------------------------------

struct Written {
    // One call of the store's write callback. The tests collect these in call order to see what
    // would be passed on for saving.
    QString key;
    QJsonValue value;
};

TEST(StoreScreenSetting, WritesAnIntegerAsAnInteger) {
    std::vector<Written> written;
    // The callback keeps a reference to the vector, so the vector is declared first and outlives
    // the store.
    PreferencesStore store({}, [&](const QString& key, const QJsonValue& value) {
        written.push_back({key, value});
    });
    storeScreenSetting(store, kUndoLimitSetting.key, std::int64_t{20});
    EXPECT_EQ(store.getInt(u"undoLimit"), 20);
    // Reading under another type throws and does not convert, so 20 cannot pass as true.
    EXPECT_THROW(store.getBool(u"undoLimit"), PreferenceTypeError);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].key, u"undoLimit");
    EXPECT_EQ(written[0].value, QJsonValue(qint64{20}));
}

TEST(StoreScreenSetting, WritesABooleanAsABoolean) {
    std::vector<Written> written;
    PreferencesStore store({}, [&](const QString& key, const QJsonValue& value) {
        written.push_back({key, value});
    });
    storeScreenSetting(store, kThousandsSepSetting.key, true);
    storeScreenSetting(store, kHapticEnabledSetting.key, false);
    EXPECT_EQ(store.getBool(u"thousandsSep"), true);
    EXPECT_EQ(store.getBool(u"hapticEnabled"), false);
    EXPECT_THROW(store.getInt(u"thousandsSep"), PreferenceTypeError);
    ASSERT_EQ(written.size(), 2u);
    // Checks the JSON type itself, since a boolean saved as 1 or 0 could not be read back with
    // getBool.
    EXPECT_TRUE(written[0].value.isBool());
    EXPECT_TRUE(written[1].value.isBool());
}

TEST(StoreScreenSetting, SameValueAgainIsWrittenAgain) {
    int writes = 0;
    PreferencesStore store({}, [&](const QString&, const QJsonValue&) { ++writes; });
    storeScreenSetting(store, kDecimalPlacesSetting.key, std::int64_t{2});
    storeScreenSetting(store, kDecimalPlacesSetting.key, std::int64_t{2});
    // The store does not compare with the value it already holds: storing 2 twice makes two
    // writes, where skipping equal values would make one.
    EXPECT_EQ(writes, 2);
}

TEST(StoreScreenSetting, ReplacesAValueOfAnotherType) {
    // The old value is text under a key that should hold an integer. Storing has to replace it
    // whatever its type, after which loading finds the integer 4.
    PreferencesStore store(QJsonObject{{"decimalPlaces", "four"}});
    storeScreenSetting(store, kDecimalPlacesSetting.key, std::int64_t{4});
    ScreenSettings state;
    loadScreenSettings(store, state);
    EXPECT_EQ(state._decimalPlaces, 4);
}

TEST(StoreDisplayMode, WritesTheModesTextUnderThemeMode) {
    // Dark comes last on purpose of the check: loading also gives Dark for unknown text, but here
    // the store still holds "system" from the step before, so Dark shows that the old text was
    // replaced.
    const std::vector<std::pair<DisplayMode, QString>> cases{
        {DisplayMode::Light, QStringLiteral("light")},
        {DisplayMode::System, QStringLiteral("system")},
        {DisplayMode::Dark, QStringLiteral("dark")}};
    PreferencesStore store;
    for (const auto& [mode, text] : cases) {
        storeDisplayMode(store, mode);
        EXPECT_EQ(store.getString(u"themeMode"), text);
        EXPECT_EQ(loadDisplayMode(store), mode);
    }
}

}  // namespace
}  // namespace tavlo
