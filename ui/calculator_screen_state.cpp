#include "ui/calculator_screen_state.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/commands.h"
#include "core/paste.h"
#include "settings/preferences_provider.h"
#include "settings/preferences_store.h"
#include "settings/settings.h"
#include "ui/key_filter.h"

namespace tavlo::ui {

CalculatorScreenState::CalculatorScreenState(QObject* parent)
    : QObject(parent),
      _stackDisplay(new StackDisplayModel(QGuiApplication::clipboard(), this)),
      _keypad(new ButtonGridModel([this](std::string_view label) { applyLabel(label); },
                                  [this] { emit settingsRequested(); }, &_desktopHaptics, this)) {
    for (QObject* place : _stackDisplay->places()) {
        connect(static_cast<StackPlace*>(place), &StackPlace::copiedText, this,
                [this] { announce(QStringLiteral("copied")); });
    }
    redraw();
}

// Destroying the filter removes it from the application.
CalculatorScreenState::~CalculatorScreenState() = default;

void CalculatorScreenState::componentComplete() {
    _keyFilter = std::make_unique<HardwareKeyFilter>(
        [this](std::string_view label) { applyLabel(label); },
        [this](DesktopShortcut shortcut) { onShortcut(shortcut); });
    _keyFilter->install();
    loadSettings();
}

void CalculatorScreenState::onShortcut(DesktopShortcut shortcut) {
    switch (shortcut) {
        case DesktopShortcut::Copy:
            copyLevel1();
            break;
        case DesktopShortcut::Paste:
            pasteText(QGuiApplication::clipboard()->text());
            break;
        case DesktopShortcut::OpenSettings:
            emit settingsRequested();
            break;
        case DesktopShortcut::None:
            break;
    }
}

void CalculatorScreenState::copyLevel1() {
    _stackDisplay->level1Line()->onDoubleTap();
}

void CalculatorScreenState::pasteText(const QString& text) {
    const std::string utf8 = text.toStdString();
    const auto labels = pasteLabels(utf8);
    if (!labels) return;
    for (std::string_view label : *labels) applyLabel(label);
}

void CalculatorScreenState::announce(const QString& text) {
    if (_announcement == text) return;
    _announcement = text;
    emit announcementChanged();
}

QObject* CalculatorScreenState::preferences() const {
    return _preferences;
}

void CalculatorScreenState::setPreferences(QObject* preferences) {
    auto* provider = qobject_cast<PreferencesProvider*>(preferences);
    if (_preferences == provider) return;
    _preferences = provider;
    emit preferencesChanged();
}

void CalculatorScreenState::loadSettings() {
    if (!_preferences) return;
    // Dropped if the screen has gone before the store answers.
    _preferences->requestInstance(this, [this](PreferencesStore& store) {
        loadScreenSettings(store, _state);
        emit settingsChanged();
        redraw();
    });
}

void CalculatorScreenState::_savePref(QStringView key, std::variant<std::int64_t, bool> value) {
    if (!_preferences) return;
    _preferences->requestInstance(nullptr, [key = key.toString(), value](PreferencesStore& store) {
        storeScreenSetting(store, key, value);
    });
}

template <typename T>
void CalculatorScreenState::changeSetting(T CalcState::*field, QStringView key, T value) {
    _state.*field = value;
    emit settingsChanged();
    redraw();
    _savePref(key, value);
}

void CalculatorScreenState::setDecimalPlaces(qint64 value) {
    changeSetting<std::int64_t>(&CalcState::_decimalPlaces, kDecimalPlacesSetting.key, value);
}

void CalculatorScreenState::setThousandsSep(bool value) {
    changeSetting(&CalcState::_thousandsSep, kThousandsSepSetting.key, value);
}

void CalculatorScreenState::setHapticEnabled(bool value) {
    changeSetting(&CalcState::_hapticEnabled, kHapticEnabledSetting.key, value);
}

void CalculatorScreenState::setUndoLimit(qint64 value) {
    changeSetting<std::int64_t>(&CalcState::_undoLimit, kUndoLimitSetting.key, value);
}

void CalculatorScreenState::onButton(const QString& label) {
    applyLabel(label.toStdString());
}

void CalculatorScreenState::applyLabel(std::string_view label) {
    _onButton(_state, label);
    redraw();
}

void CalculatorScreenState::redraw() {
    _stackDisplay->update(_state._stack, _state._input, _state._entering, _state._decimalPlaces,
                          _state._thousandsSep);
    _keypad->update(keypadInputs(_state), _state._hapticEnabled);
    announce(_stackDisplay->level1Line()->accessibleText());
    emit stateChanged();
}

}  // namespace tavlo::ui
