// The settings sheet's state: its own copies of the five settings, taken once
// when the sheet opens and changed only by its controls. Every change sets
// the copy first and then reports the new value once, through its signal.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <cstdint>

#include "settings/settings.h"
#include "ui/settings_model.h"

namespace tavlo::ui {

class SettingsSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The settings the sheet copies and changes.
    Q_PROPERTY(
        tavlo::ui::SettingsModel* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // Each option row as a list of {label, selected, accessibleName}.
    Q_PROPERTY(QVariantList decimalOptions READ decimalOptions NOTIFY changed)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions NOTIFY changed)
    Q_PROPERTY(QVariantList undoOptions READ undoOptions NOTIFY changed)
    Q_PROPERTY(bool thousandsSep READ thousandsSep NOTIFY changed)
    Q_PROPERTY(bool hapticEnabled READ hapticEnabled NOTIFY changed)
    // The labels of the sheet, from the settings table.
    Q_PROPERTY(QString decimalTitle READ decimalTitle CONSTANT)
    Q_PROPERTY(QString thousandsTitle READ thousandsTitle CONSTANT)
    Q_PROPERTY(QString hapticTitle READ hapticTitle CONSTANT)
    Q_PROPERTY(QString themeTitle READ themeTitle CONSTANT)
    Q_PROPERTY(QString undoTitle READ undoTitle CONSTANT)

  public:
    using QObject::QObject;

    SettingsModel* settings() const { return _settings; }
    void setSettings(SettingsModel* settings);

    // Takes the copies from the settings; called once, when the sheet opens.
    // Later changes of the settings do not reach the copies.
    Q_INVOKABLE void open();

    QVariantList decimalOptions() const;
    QVariantList themeOptions() const;
    QVariantList undoOptions() const;
    bool thousandsSep() const { return _thousandsSep; }
    bool hapticEnabled() const { return _hapticEnabled; }
    qint64 decimalPlaces() const { return _decimalPlaces; }
    int themeMode() const { return static_cast<int>(_themeMode); }
    qint64 undoLimit() const { return _undoLimit; }

    QString decimalTitle() const;
    QString thousandsTitle() const;
    QString hapticTitle() const;
    QString themeTitle() const;
    QString undoTitle() const;

    // The controls. Each sets its copy, tells its signal, then changes the
    // setting (which applies it and stores it). A segment index out of range
    // changes nothing.
    Q_INVOKABLE void chooseDecimal(int index);
    Q_INVOKABLE void chooseTheme(int index);
    Q_INVOKABLE void chooseUndo(int index);
    Q_INVOKABLE void setThousandsSep(bool on);
    Q_INVOKABLE void setHapticEnabled(bool on);

  signals:
    void changed();
    void settingsChanged();
    // The sheet's callbacks, each called once per change with the new value.
    void decimalPlacesChosen(qint64 value);
    void thousandsSepChosen(bool value);
    void hapticEnabledChosen(bool value);
    void themeModeChosen(int mode);
    void undoLimitChosen(qint64 value);

  private:
    QPointer<SettingsModel> _settings;
    std::int64_t _decimalPlaces = kDefaultDecimalPlaces;
    bool _thousandsSep = kDefaultThousandsSep;
    bool _hapticEnabled = kDefaultHapticEnabled;
    DisplayMode _themeMode = DisplayMode::Dark;
    std::int64_t _undoLimit = kDefaultUndoLimit;
};

}  // namespace tavlo::ui
