/*
 * Turns stored preferences into the settings the program works with, and changes back into stored
 * values. Compile-time checks first hold the settings table to the shape that the loads and the
 * sheet expect. The loads then take keys and defaults from that table and let no
 * PreferenceTypeError reach the caller. The display mode passes through its text form in both
 * directions, while the screen settings are stored directly as integers and booleans.
 */
#include "settings/settings.h"

#include <algorithm>

#include "settings/preferences_store.h"

namespace tavlo {
namespace {

// The stored type that a default value's kind implies.
constexpr StoredType storedTypeOf(const SettingValue& value) {
    // A DisplayMode is the one alternative left after these two tests. A new alternative in
    // SettingValue would also count as Text until it gets its own test here.
    if (std::holds_alternative<bool>(value)) return StoredType::Boolean;
    if (std::holds_alternative<std::int64_t>(value)) return StoredType::Integer;
    return StoredType::Text;
}

// Every declared stored type agrees with the kind of its default and of each
// offered value.
constexpr bool tableIsConsistent() {
    for (const SettingDescriptor* setting : kSettings) {
        // loadScreenSettings takes defaults out with std::get. A default of the wrong kind would
        // throw std::bad_variant_access there, which its catch for PreferenceTypeError does not
        // take.
        if (storedTypeOf(setting->defaultValue) != setting->type) return false;
        for (const SettingOption& option : setting->options) {
            if (storedTypeOf(option.value) != setting->type) return false;
        }
    }
    return true;
}
static_assert(tableIsConsistent(), "a setting's default or option has the wrong kind");

// A switch is a boolean setting offering off, then on.
constexpr bool switchesAreOffOn() {
    for (const SettingDescriptor* setting : kSettings) {
        if (setting->kind != SettingKind::Switch) continue;
        // Tested before the std::get calls below, so that a setting of another type or a short
        // option list returns false here and is never indexed.
        if (setting->type != StoredType::Boolean || setting->options.size() != 2) return false;
        if (std::get<bool>(setting->options[0].value) || !std::get<bool>(setting->options[1].value))
            return false;
    }
    return true;
}
static_assert(switchesAreOffOn(), "a switch must offer off, then on");

// Every screen setting's field has the kind of the setting's stored type.
constexpr bool screenFieldsMatch() {
    for (const ScreenSetting& screen : kScreenSettings) {
        const bool isInteger = std::holds_alternative<std::int64_t ScreenSettings::*>(screen.field);
        if (isInteger != (screen.setting->type == StoredType::Integer)) return false;
    }
    return true;
}
static_assert(screenFieldsMatch(), "a screen setting's field has the wrong kind");

}  // namespace

DisplayMode _tmFromString(const std::optional<QString>& text) {
    if (!text) return DisplayMode::Dark;
    const auto found =
        std::find_if(kDisplayModeTexts.begin(), kDisplayModeTexts.end(),
                     [&](const DisplayModeText& entry) { return entry.text == *text; });
    return found == kDisplayModeTexts.end() ? DisplayMode::Dark : found->mode;
}

QStringView displayModeText(DisplayMode mode) {
    for (const DisplayModeText& entry : kDisplayModeTexts) {
        if (entry.mode == mode) return entry.text;
    }
    return kDisplayModeTexts.front().text;  // not reached: every mode has a text
}

DisplayMode loadDisplayMode(const PreferencesStore& store) {
    try {
        // An absent key and an unknown text both get Dark inside _tmFromString. Only a mistyped
        // value reaches the catch and reads the table's default, so the two must agree.
        return _tmFromString(store.getString(kThemeModeSetting.key));
    } catch (const PreferenceTypeError&) {
        return std::get<DisplayMode>(kThemeModeSetting.defaultValue);
    }
}

void loadScreenSettings(const PreferencesStore& store, ScreenSettings& state) {
    // The try encloses the whole loop, which is what makes one mistyped key end the load. With
    // {"decimalPlaces": 4, "hapticEnabled": 0, "undoLimit": 20}, 4 is taken, thousandsSep gets its
    // default, getBool throws on the 0, and the valid 20 is never read.
    try {
        for (const ScreenSetting& screen : kScreenSettings) {
            const SettingDescriptor& setting = *screen.setting;
            if (const auto* field = std::get_if<std::int64_t ScreenSettings::*>(&screen.field)) {
                // `field` points to the member pointer inside the variant: the second star fetches
                // it and `.*` applies it to `state`. A throwing getInt leaves the member as it
                // was, because the assignment has not happened yet.
                state.** field = store.getInt(setting.key)
                                     .value_or(std::get<std::int64_t>(setting.defaultValue));
            } else {
                const auto boolField = std::get<bool ScreenSettings::*>(screen.field);
                state.*boolField =
                    store.getBool(setting.key).value_or(std::get<bool>(setting.defaultValue));
            }
        }
    } catch (const PreferenceTypeError&) {
        // The load ends at the mistyped key; what was read so far stays.
    }
}

void storeScreenSetting(PreferencesStore& store, QStringView key,
                        std::variant<std::int64_t, bool> value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        store.setInt(key, *number);
    } else {
        store.setBool(key, std::get<bool>(value));
    }
}

void storeDisplayMode(PreferencesStore& store, DisplayMode mode) {
    store.setString(kThemeModeSetting.key, displayModeText(mode).toString());
}

}  // namespace tavlo
