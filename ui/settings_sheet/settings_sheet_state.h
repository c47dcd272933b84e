// The settings sheet's state: its own copies of the five settings, taken
// when the sheet opens and changed by its controls. Every change sets the
// copy first and then changes the setting once, through the settings model,
// which applies it and stores it. A setting that changes otherwise while the
// sheet is open (the preferences store answering late) reaches the copies
// too: the sheet always shows the settings in force.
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
    QML_UNCREATABLE("Made by the calculator screen when the sheet opens")
    // Each option row as a list of {label, selected}.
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
    // A sheet's state with copies of `settings` as they are now, following
    // their later changes (changed() when a copy changes). `settings` must
    // outlive it. Example: undo limit 20 in force -> undoOptions() has "20"
    // selected; the store's late answer sets 5 -> "5" selected.
    explicit SettingsSheetState(SettingsModel* settings, QObject* parent = nullptr);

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

    // The controls. Each sets its copy, then changes the setting (which
    // applies it and stores it). A segment index out of range changes nothing.
    Q_INVOKABLE void chooseDecimal(int index);
    Q_INVOKABLE void chooseTheme(int index);
    Q_INVOKABLE void chooseUndo(int index);
    Q_INVOKABLE void setThousandsSep(bool on);
    Q_INVOKABLE void setHapticEnabled(bool on);

  signals:
    void changed();

  private:
    // Takes the settings in force as the copies; changed() when one differs.
    void follow();

    QPointer<SettingsModel> _settings;
    std::int64_t _decimalPlaces = kDefaultDecimalPlaces;
    bool _thousandsSep = kDefaultThousandsSep;
    bool _hapticEnabled = kDefaultHapticEnabled;
    DisplayMode _themeMode = DisplayMode::Dark;
    std::int64_t _undoLimit = kDefaultUndoLimit;
};

}  // namespace tavlo::ui
