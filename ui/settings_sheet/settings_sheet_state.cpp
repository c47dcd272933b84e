#include "ui/settings_sheet/settings_sheet_state.h"

#include <QVariantMap>
#include <span>
#include <tuple>

namespace tavlo::ui {

namespace {

QString str(QStringView s) {
    return s.toString();
}

// One row's segments; `selected` compares each option's value with the copy.
template <typename T>
QVariantList optionList(const SettingDescriptor& setting, const T& current) {
    QVariantList list;
    for (const SettingOption& option : setting.options) {
        const auto* value = std::get_if<T>(&option.value);
        list.append(QVariantMap{
            {"label", str(option.label)},
            {"selected", value != nullptr && *value == current},
        });
    }
    return list;
}

// The value of segment `index` of a row, if it exists.
template <typename T>
const T* optionValue(const SettingDescriptor& setting, int index) {
    if (index < 0 || index >= static_cast<int>(setting.options.size())) return nullptr;
    return std::get_if<T>(&setting.options[static_cast<std::size_t>(index)].value);
}

}  // namespace

SettingsSheetState::SettingsSheetState(SettingsModel* settings, QObject* parent)
    : QObject(parent),
      _settings(settings),
      _decimalPlaces(settings->decimalPlaces()),
      _thousandsSep(settings->thousandsSep()),
      _hapticEnabled(settings->hapticEnabled()),
      _themeMode(settings->themeMode()),
      _undoLimit(settings->undoLimit()) {
    connect(settings, &SettingsModel::screenSettingsChanged, this, &SettingsSheetState::follow);
    connect(settings, &SettingsModel::themeModeChanged, this, &SettingsSheetState::follow);
}

void SettingsSheetState::follow() {
    if (!_settings) return;
    const auto before = std::tie(_decimalPlaces, _thousandsSep, _hapticEnabled, _themeMode, _undoLimit);
    const auto now = std::make_tuple(_settings->decimalPlaces(), _settings->thousandsSep(),
                                     _settings->hapticEnabled(), _settings->themeMode(),
                                     _settings->undoLimit());
    if (before == now) return;
    std::tie(_decimalPlaces, _thousandsSep, _hapticEnabled, _themeMode, _undoLimit) = now;
    emit changed();
}

QVariantList SettingsSheetState::decimalOptions() const {
    return optionList(kDecimalPlacesSetting, _decimalPlaces);
}
QVariantList SettingsSheetState::themeOptions() const {
    return optionList(kThemeModeSetting, _themeMode);
}
QVariantList SettingsSheetState::undoOptions() const {
    return optionList(kUndoLimitSetting, _undoLimit);
}

QString SettingsSheetState::decimalTitle() const {
    return str(kDecimalPlacesSetting.title);
}
QString SettingsSheetState::thousandsTitle() const {
    return str(kThousandsSepSetting.title);
}
QString SettingsSheetState::hapticTitle() const {
    return str(kHapticEnabledSetting.title);
}
QString SettingsSheetState::themeTitle() const {
    return str(kThemeModeSetting.title);
}
QString SettingsSheetState::undoTitle() const {
    return str(kUndoLimitSetting.title);
}

void SettingsSheetState::chooseDecimal(int index) {
    const auto* value = optionValue<std::int64_t>(kDecimalPlacesSetting, index);
    if (!value) return;
    _decimalPlaces = *value;
    emit changed();
    if (_settings) _settings->setDecimalPlaces(*value);
}

void SettingsSheetState::chooseTheme(int index) {
    const auto* value = optionValue<DisplayMode>(kThemeModeSetting, index);
    if (!value) return;
    _themeMode = *value;
    emit changed();
    if (_settings) _settings->setThemeMode(*value);
}

void SettingsSheetState::chooseUndo(int index) {
    const auto* value = optionValue<std::int64_t>(kUndoLimitSetting, index);
    if (!value) return;
    _undoLimit = *value;
    emit changed();
    if (_settings) _settings->setUndoLimit(*value);
}

void SettingsSheetState::setThousandsSep(bool on) {
    _thousandsSep = on;
    emit changed();
    if (_settings) _settings->setThousandsSep(on);
}

void SettingsSheetState::setHapticEnabled(bool on) {
    _hapticEnabled = on;
    emit changed();
    if (_settings) _settings->setHapticEnabled(on);
}

}  // namespace tavlo::ui
