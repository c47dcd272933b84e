/*
 * Keeps one value per row of kSettings and turns them into the maps QML reads. Changes arrive from
 * two sides: choose() updates a copy, signals and then calls the model, while the model's signals
 * run follow(), which takes over the values in force if they differ. _values always has as many
 * entries as kSettings, so one range check covers both.
 */
#include "ui/settings_sheet/settings_sheet_state.h"

#include <QVariantMap>

namespace tavlo::ui {

namespace {

// The names QML reads for a row's kind.
QString kindName(SettingKind kind) {
    return kind == SettingKind::Switch ? QStringLiteral("switch") : QStringLiteral("segments");
}

// One row: its setting's title and kind, its options with the one equal to
// `current` selected (none when the value is not offered), and whether it is
// a switch that is on.
QVariantMap rowOf(const SettingDescriptor& setting, const SettingValue& current) {
    QVariantList options;
    for (const SettingOption& option : setting.options) {
        // Variants are equal only when they hold the same type as well as the same value, so a
        // boolean never selects a number's option.
        options.append(QVariantMap{
            {"label", option.label.toString()},
            {"selected", option.value == current},
        });
    }
    // Null when the value is not a boolean, which leaves `checked` false instead of throwing.
    const bool* on = std::get_if<bool>(&current);
    return QVariantMap{
        {"title", setting.title.toString()},
        {"kind", kindName(setting.kind)},
        {"options", options},
        {"checked", setting.kind == SettingKind::Switch && on != nullptr && *on},
    };
}

bool inRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

// valuesInForce() reads _settings, so _settings must stay declared before _values: members are
// initialised in declaration order.
SettingsSheetState::SettingsSheetState(SettingsModel* settings, QObject* parent)
    : QObject(parent), _settings(settings), _values(valuesInForce()) {
    connect(settings, &SettingsModel::screenSettingsChanged, this, &SettingsSheetState::follow);
    connect(settings, &SettingsModel::themeModeChanged, this, &SettingsSheetState::follow);
}

std::vector<SettingValue> SettingsSheetState::valuesInForce() const {
    std::vector<SettingValue> values;
    values.reserve(kSettings.size());
    for (const SettingDescriptor* setting : kSettings) {
        values.push_back(_settings ? _settings->value(*setting) : setting->defaultValue);
    }
    return values;
}

void SettingsSheetState::follow() {
    if (!_settings) return;
    std::vector<SettingValue> now = valuesInForce();
    // After choose() the model's signal comes back here with the copies already matching, so
    // changed() is not emitted a second time.
    if (now == _values) return;
    _values = std::move(now);
    emit changed();
}

QVariantList SettingsSheetState::rows() const {
    QVariantList list;
    for (std::size_t row = 0; row < kSettings.size(); ++row) {
        list.append(rowOf(*kSettings[row], _values[row]));
    }
    return list;
}

SettingValue SettingsSheetState::value(int row) const {
    if (!inRange(row, kSettings.size())) return SettingValue{};
    return _values[static_cast<std::size_t>(row)];
}

void SettingsSheetState::choose(int row, int index) {
    if (!inRange(row, kSettings.size())) return;
    const SettingDescriptor& setting = *kSettings[static_cast<std::size_t>(row)];
    if (!inRange(index, setting.options.size())) return;
    // Refers to the options table, not to _values, so it stays valid when follow() replaces the
    // copies.
    const SettingValue& chosen = setting.options[static_cast<std::size_t>(index)].value;
    _values[static_cast<std::size_t>(row)] = chosen;
    emit changed();
    if (_settings) _settings->set(setting, chosen);
}

}  // namespace tavlo::ui
