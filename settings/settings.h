// The five settings: their stored keys, stored types, defaults and the values
// the settings sheet offers, declared once in one table; the display mode and
// its stored text; loading the settings from the preferences store and
// storing one change into it.
//
// Everything that names a key or a default reads it from the table below;
// the four screen defaults come from the calculator state record.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "core/calc_state.h"

namespace tavlo {

class PreferencesStore;

// Which theme the window uses: dark, light, or whatever the operating system
// is set to.
enum class DisplayMode { Dark, Light, System };

// How a setting's value is kept in the preferences store.
enum class StoredType { Text, Boolean, Integer };

// A value of one of the five settings, in the program's own terms (the
// display mode as a DisplayMode, not as its stored text).
using SettingValue = std::variant<bool, std::int64_t, DisplayMode>;

// How the settings sheet draws a setting's row: a title above a row of
// segments, one per offered value; or the title beside a switch, whose two
// offered values are off, then on.
enum class SettingKind { Segments, Switch };

// One value the settings sheet offers for a setting, with the label it shows.
struct SettingOption {
    QStringView label;
    SettingValue value;
};

// One setting: everything the load, the store and the settings sheet need.
struct SettingDescriptor {
    QStringView key;                         // the key in the preferences store
    StoredType type;                         // how the value is stored under that key
    SettingValue defaultValue;               // in force while nothing is stored
    QStringView title;                       // the label of the setting's row in the sheet
    SettingKind kind;                        // how the sheet draws the row
    std::span<const SettingOption> options;  // offered values, left to right
};

// The stored texts of the three display modes (lower case, exact).
struct DisplayModeText {
    DisplayMode mode;
    QStringView text;
};
inline constexpr std::array<DisplayModeText, 3> kDisplayModeTexts{{
    {DisplayMode::Dark, u"dark"},
    {DisplayMode::Light, u"light"},
    {DisplayMode::System, u"system"},
}};

inline constexpr std::array<SettingOption, 5> kDecimalPlacesOptions{{
    {u"Auto", std::int64_t{-1}},
    {u"0", std::int64_t{0}},
    {u"2", std::int64_t{2}},
    {u"4", std::int64_t{4}},
    {u"8", std::int64_t{8}},
}};
inline constexpr std::array<SettingOption, 2> kSwitchOptions{{
    {u"off", false},
    {u"on", true},
}};
inline constexpr std::array<SettingOption, 3> kDisplayModeOptions{{
    {u"Dark", DisplayMode::Dark},
    {u"Light", DisplayMode::Light},
    {u"System", DisplayMode::System},
}};
inline constexpr std::array<SettingOption, 4> kUndoLimitOptions{{
    {u"\u221E", std::int64_t{0}},  // ∞: no undo snapshot is recorded
    {u"5", std::int64_t{5}},
    {u"10", std::int64_t{10}},
    {u"20", std::int64_t{20}},
}};

// clang-format off
inline constexpr SettingDescriptor kDecimalPlacesSetting{
    u"decimalPlaces",  StoredType::Integer,   kDefaultDecimalPlaces,
    u"Decimal Places", SettingKind::Segments, kDecimalPlacesOptions};
inline constexpr SettingDescriptor kThousandsSepSetting{
    u"thousandsSep",        StoredType::Boolean, kDefaultThousandsSep,
    u"Thousands Separator", SettingKind::Switch, kSwitchOptions};
inline constexpr SettingDescriptor kHapticEnabledSetting{
    u"hapticEnabled", StoredType::Boolean, kDefaultHapticEnabled,
    u"Haptic Touch",  SettingKind::Switch, kSwitchOptions};
inline constexpr SettingDescriptor kThemeModeSetting{
    u"themeMode",    StoredType::Text,      DisplayMode::Dark,
    u"Display Mode", SettingKind::Segments, kDisplayModeOptions};
inline constexpr SettingDescriptor kUndoLimitSetting{
    u"undoLimit",         StoredType::Integer,   kDefaultUndoLimit,
    u"Undo Memory Limit", SettingKind::Segments, kUndoLimitOptions};
// clang-format on

// All five settings, in the order the settings sheet shows them; the sheet
// draws one row for each, from its descriptor alone.
inline constexpr std::array<const SettingDescriptor*, 5> kSettings{
    &kDecimalPlacesSetting, &kThousandsSepSetting, &kHapticEnabledSetting, &kThemeModeSetting,
    &kUndoLimitSetting};

// The four settings held in the calculator state record, in load order, each
// with the field it fills.
struct ScreenSetting {
    const SettingDescriptor* setting;
    std::variant<std::int64_t ScreenSettings::*, bool ScreenSettings::*> field;
};
inline constexpr std::array<ScreenSetting, 4> kScreenSettings{{
    {&kDecimalPlacesSetting, &ScreenSettings::_decimalPlaces},
    {&kThousandsSepSetting, &ScreenSettings::_thousandsSep},
    {&kHapticEnabledSetting, &ScreenSettings::_hapticEnabled},
    {&kUndoLimitSetting, &ScreenSettings::_undoLimit},
}};

// The display mode a stored text stands for. Only the exact lower-case texts
// count; everything else, absent included, is dark.
// Examples: "light" -> Light; "system" -> System; "dark" -> Dark;
// "Light" -> Dark; "" -> Dark; std::nullopt -> Dark.
DisplayMode _tmFromString(const std::optional<QString>& text);

// The text a display mode is stored as.
// Examples: Dark -> "dark"; Light -> "light"; System -> "system".
QStringView displayModeText(DisplayMode mode);

// The display mode stored under "themeMode": _tmFromString of the stored
// text. A value of another type (a number, a boolean...) gives Dark.
// Examples: {"themeMode": "system"} -> System; {} -> Dark; {"themeMode": 1} -> Dark.
DisplayMode loadDisplayMode(const PreferencesStore& store);

// Reads the four screen settings into `state` in the order decimalPlaces,
// thousandsSep, hapticEnabled, undoLimit; a key with nothing stored sets the
// setting's default. A value of the wrong type ends the load at that key:
// the settings before it keep what they received, that one and the rest are
// left untouched (their defaults on a freshly created state). No range check.
// Example: {"decimalPlaces": 3, "thousandsSep": 1, "undoLimit": 0} on a fresh
// state -> _decimalPlaces 3, the other three unchanged (false, true, 10).
void loadScreenSettings(const PreferencesStore& store, ScreenSettings& state);

// Writes one screen setting under `key`: an integer as an integer, a boolean
// as a boolean. The store holds it at once and persists it in the background.
// Example: ("undoLimit", std::int64_t{20}) -> the store's "undoLimit" reads 20.
void storeScreenSetting(PreferencesStore& store, QStringView key,
                        std::variant<std::int64_t, bool> value);

// Writes the display mode as its text under "themeMode".
// Example: Light -> the store's "themeMode" reads "light".
void storeDisplayMode(PreferencesStore& store, DisplayMode mode);

}  // namespace tavlo
