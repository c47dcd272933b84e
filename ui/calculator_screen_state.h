// The calculator screen's state: owns the calculator state record for the
// life of the screen, applies every command and refreshes what QML draws.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <memory>
#include <string_view>
#include <variant>

#include "core/calc_state.h"
#include "ui/haptics.h"
#include "ui/keypad_model.h"
#include "ui/stack_display.h"

namespace tavlo {
class PreferencesProvider;
}

namespace tavlo::ui {

class HardwareKeyFilter;
enum class DesktopShortcut;

class CalculatorScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tavlo::ui::StackDisplayModel* stackDisplay READ stackDisplay CONSTANT)
    Q_PROPERTY(tavlo::ui::ButtonGridModel* keypad READ keypad CONSTANT)
    Q_PROPERTY(bool entering READ entering NOTIFY stateChanged)
    Q_PROPERTY(qint64 decimalPlaces READ decimalPlaces NOTIFY settingsChanged)
    Q_PROPERTY(bool thousandsSep READ thousandsSep NOTIFY settingsChanged)
    Q_PROPERTY(bool hapticEnabled READ hapticEnabled NOTIFY settingsChanged)
    Q_PROPERTY(qint64 undoLimit READ undoLimit NOTIFY settingsChanged)
    // What a screen reader should say after the latest change: the new level 1
    // after a command ("level 1: 15"), "copied" after a copy.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announcementChanged)
    Q_PROPERTY(QObject* preferences READ preferences WRITE setPreferences NOTIFY preferencesChanged)

  public:
    explicit CalculatorScreenState(QObject* parent = nullptr);
    ~CalculatorScreenState() override;

    StackDisplayModel* stackDisplay() const { return _stackDisplay; }
    ButtonGridModel* keypad() const { return _keypad; }
    bool entering() const { return _state._entering; }
    qint64 decimalPlaces() const { return _state._decimalPlaces; }
    bool thousandsSep() const { return _state._thousandsSep; }
    bool hapticEnabled() const { return _state._hapticEnabled; }
    qint64 undoLimit() const { return _state._undoLimit; }

    QObject* preferences() const;
    void setPreferences(QObject* preferences);
    QString announcement() const { return _announcement; }

    // Ctrl+C: copies level 1 as a double click on its line does.
    Q_INVOKABLE void copyLevel1();
    // Ctrl+V: types a pasted number key by key; other text changes nothing.
    Q_INVOKABLE void pasteText(const QString& text);

    // The settings sheet's changes: each sets its field in one state update,
    // redraws, then stores the value.
    Q_INVOKABLE void setDecimalPlaces(qint64 value);
    Q_INVOKABLE void setThousandsSep(bool value);
    Q_INVOKABLE void setHapticEnabled(bool value);
    Q_INVOKABLE void setUndoLimit(qint64 value);

    // Read-only view of the state record, for the views and for tests.
    const CalcState& state() const { return _state; }

    // Applies one key label in one state update, then redraws once.
    Q_INVOKABLE void onButton(const QString& label);
    void applyLabel(std::string_view label);

    void classBegin() override {}
    // First shown: registers the keyboard handler, then loads the settings.
    void componentComplete() override;

  signals:
    // The calculator record changed (after every command).
    void stateChanged();
    void settingsChanged();
    // The keypad asked for the settings sheet (a long press on "AC").
    void settingsRequested();
    void preferencesChanged();
    void announcementChanged();

  private:
    void redraw();
    void loadSettings();
    void onShortcut(DesktopShortcut shortcut);
    void announce(const QString& text);
    // Sets one screen setting in one state update, redraws, then stores it.
    template <typename T>
    void changeSetting(T CalcState::*field, QStringView key, T value);
    // Stores one screen setting; the write is neither awaited nor checked.
    void _savePref(QStringView key, std::variant<std::int64_t, bool> value);

    CalcState _state;
    DesktopHaptics _desktopHaptics;
    StackDisplayModel* _stackDisplay;
    ButtonGridModel* _keypad;
    std::unique_ptr<HardwareKeyFilter> _keyFilter;
    QPointer<PreferencesProvider> _preferences;
    QString _announcement;
};

}  // namespace tavlo::ui
