// The settings sheet's state: its own copies of the settings, one per row of
// the settings table, taken when the sheet opens and changed by its
// controls. Every change sets the copy first and then changes the setting
// once, through the settings model, which applies it and stores it. A
// setting that changes otherwise while the sheet is open (the preferences
// store answering late) reaches the copies too: the sheet always shows the
// settings in force.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <vector>

#include "settings/settings.h"
#include "ui/settings_model.h"

namespace tavlo::ui {

class SettingsSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calculator screen when the sheet opens")
    // The sheet's rows, one per setting of kSettings in its order, each
    // {title, kind ("segments" or "switch"), options: [{label, selected}],
    // checked}; `checked` is true when a switch's value is on.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

  public:
    // A sheet's state with copies of `settings` as they are now, following
    // their later changes (changed() when a copy changes). `settings` must
    // outlive it. Example: undo limit 20 in force -> the "Undo Memory Limit"
    // row has "20" selected; the store's late answer sets 5 -> "5" selected.
    explicit SettingsSheetState(SettingsModel* settings, QObject* parent = nullptr);

    // The rows as the sheet draws them.
    // Example: fresh settings -> rows()[0] is {title "Decimal Places",
    // kind "segments", options [{"Auto", true}, {"0", false}, ...], checked false}.
    QVariantList rows() const;

    // The copy of row `row`'s setting; false for a row out of range.
    // Example: after choose(4, 3) -> value(4) is std::int64_t{20}.
    SettingValue value(int row) const;

    // The control of row `row` chose its option `index` (a switch: 0 off,
    // 1 on): sets the copy, then changes the setting, which applies it and
    // stores it. A row or index out of range changes nothing.
    // Example: choose(0, 2) -> decimals 2 in force, "decimalPlaces": 2 stored.
    Q_INVOKABLE void choose(int row, int index);

  signals:
    void changed();

  private:
    // The settings in force, row by row.
    std::vector<SettingValue> valuesInForce() const;
    // Takes the settings in force as the copies; changed() when one differs.
    void follow();

    QPointer<SettingsModel> _settings;
    std::vector<SettingValue> _values;  // one per row of kSettings
};

}  // namespace tavlo::ui
