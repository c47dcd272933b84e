// The calculator screen's state: owns the calculator state record for the
// life of the screen, applies every command and refreshes what QML draws.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string_view>

#include "core/calculator.h"
#include "ui/haptics.h"
#include "ui/input_door.h"
#include "ui/keypad_model.h"
#include "ui/settings_model.h"
#include "ui/settings_sheet_state.h"
#include "ui/stack_display.h"

namespace tavlo::ui {

class HardwareKeyFilter;

class ThemePalette;

class CalculatorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once at start")
    Q_PROPERTY(tavlo::ui::StackDisplayModel* stackDisplay READ stackDisplay CONSTANT)
    Q_PROPERTY(tavlo::ui::ButtonGridModel* keypad READ keypad CONSTANT)
    Q_PROPERTY(bool entering READ entering NOTIFY stateChanged)
    Q_PROPERTY(qint64 decimalPlaces READ decimalPlaces NOTIFY settingsChanged)
    Q_PROPERTY(bool thousandsSep READ thousandsSep NOTIFY settingsChanged)
    Q_PROPERTY(bool hapticEnabled READ hapticEnabled NOTIFY settingsChanged)
    Q_PROPERTY(qint64 undoLimit READ undoLimit NOTIFY settingsChanged)
    // What a screen reader should say after the latest action: the new level
    // 1 after a command ("level 1: 15"), the typed text while a number is
    // typed ("typing: 3.5"), "copied" after a copy, "nothing pasted" after a
    // rejected paste.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announcementChanged)
    // The settings: the screen mirrors the four calculator settings into
    // its record and redraws when they change.
    Q_PROPERTY(tavlo::ui::SettingsModel* settings READ settings CONSTANT)

  public:
    // A screen over `settings`, whose keys follow `palette`'s brightness;
    // both must outlive it. Example: CalculatorScreenState(&settings,
    // app.palette()) -> a fresh calculator with the stored settings applied.
    CalculatorScreenState(SettingsModel* settings, ThemePalette* palette,
                          QObject* parent = nullptr);
    ~CalculatorScreenState() override;

    StackDisplayModel* stackDisplay() const { return _stackDisplay; }
    ButtonGridModel* keypad() const { return _keypad; }
    bool entering() const { return state()._entering; }
    qint64 decimalPlaces() const { return state()._decimalPlaces; }
    bool thousandsSep() const { return state()._thousandsSep; }
    bool hapticEnabled() const { return state()._hapticEnabled; }
    qint64 undoLimit() const { return state()._undoLimit; }

    SettingsModel* settings() const { return _settings; }

    // A new settings sheet state with fresh copies of the settings, for the
    // sheet being opened; the previous one goes. Owned by this screen.
    Q_INVOKABLE tavlo::ui::SettingsSheetState* newSettingsSheet();
    QString announcement() const { return _announcement; }

    // Shapes every key's label and every stack line's texts in their fonts,
    // into the caches the first frame draws from, so that the fonts are
    // loaded (on this thread) before the screen is built. Start-up calls it
    // while QML loads its types on its own thread.
    void prepareFonts() const;

    // Ctrl+C: copies level 1 as a double click on its line does.
    Q_INVOKABLE void copyLevel1();

    // The one door every input passes through (keypad, keys, paste).
    InputDoor& input() { return _door; }
    // The haptic device the door asks for light impacts (tests record them).
    void setHaptics(Haptics* haptics) { _door.setHaptics(haptics); }

    // Changes of the four calculator settings (through the settings model,
    // which applies them, redrawing the screen, and then stores them).
    Q_INVOKABLE void setDecimalPlaces(qint64 value);
    Q_INVOKABLE void setThousandsSep(bool value);
    Q_INVOKABLE void setHapticEnabled(bool value);
    Q_INVOKABLE void setUndoLimit(qint64 value);

    // Read-only view of the state record, for the views and for tests.
    const CalcState& state() const { return _calc.state(); }

    // Applies one key label as a mapped hardware key does, then redraws once.
    void onButton(const QString& label);

    // First shown: registers the keyboard handler (removed on destruction).
    void start();

  signals:
    // The calculator record changed (after every command).
    void stateChanged();
    void settingsChanged();
    // The keypad asked for the settings sheet (a long press on "AC").
    void settingsRequested();
    void announcementChanged();

  private:
    void redraw();
    void applySettings();
    // Says `text`; `again` makes a repeated text heard again.
    void announce(const QString& text, bool again = false);

    Calculator _calc;
    DesktopHaptics _desktopHaptics;
    InputDoor _door;
    StackDisplayModel* _stackDisplay;
    ButtonGridModel* _keypad;
    std::unique_ptr<HardwareKeyFilter> _keyFilter;
    QPointer<SettingsModel> _settings;
    QPointer<SettingsSheetState> _sheet;
    QString _announcement;
};

}  // namespace tavlo::ui
