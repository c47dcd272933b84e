#include "ui/calculator_screen_state.h"

#include <QClipboard>
#include <QGuiApplication>

#include "settings/preferences_provider.h"
#include "settings/preferences_store.h"
#include "settings/settings.h"
#include "ui/key_filter.h"

namespace tavlo::ui {

CalculatorScreenState::CalculatorScreenState(QObject* parent)
    : QObject(parent),
      _door(_calc,
            {.changed = [this] { redraw(); },
             .pasteRejected = [this] { announce(QStringLiteral("nothing pasted"), true); },
             .copyLevel1 = [this] { copyLevel1(); },
             .openSettings = [this] { emit settingsRequested(); },
             .clipboardText = [] { return QGuiApplication::clipboard()->text(); }},
            &_desktopHaptics),
      _stackDisplay(new StackDisplayModel(QGuiApplication::clipboard(), this)),
      _keypad(new ButtonGridModel(
          [this](KeySource source, std::string_view label) {
              return _door.pressKey(source, label);
          },
          [this](std::string_view label) { return _door.longPressKey(label); }, this)) {
    for (QObject* place : _stackDisplay->places()) {
        connect(static_cast<StackPlace*>(place), &StackPlace::copiedText, this,
                [this] { announce(QStringLiteral("copied"), true); });
    }
    redraw();
}

// Destroying the filter removes it from the application.
CalculatorScreenState::~CalculatorScreenState() = default;

void CalculatorScreenState::componentComplete() {
    _keyFilter = std::make_unique<HardwareKeyFilter>(
        [this](const QKeyEvent& event) { return _door.hardwareKey(event); });
    _keyFilter->install();
    loadSettings();
}

void CalculatorScreenState::copyLevel1() {
    _stackDisplay->level1Line()->onDoubleTap();
}

void CalculatorScreenState::announce(const QString& text, bool again) {
    if (_announcement == text) {
        if (!again) return;
        // An unchanged name is not announced: clear it first.
        _announcement.clear();
        emit announcementChanged();
    }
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
        ScreenSettings settings = _calc.settings();
        loadScreenSettings(store, settings);
        _calc.setSettings(settings);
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
void CalculatorScreenState::changeSetting(T ScreenSettings::*field, QStringView key, T value) {
    ScreenSettings settings = _calc.settings();
    settings.*field = value;
    _calc.setSettings(settings);
    emit settingsChanged();
    redraw();
    _savePref(key, value);
}

void CalculatorScreenState::setDecimalPlaces(qint64 value) {
    changeSetting<std::int64_t>(&ScreenSettings::_decimalPlaces, kDecimalPlacesSetting.key, value);
}

void CalculatorScreenState::setThousandsSep(bool value) {
    changeSetting(&ScreenSettings::_thousandsSep, kThousandsSepSetting.key, value);
}

void CalculatorScreenState::setHapticEnabled(bool value) {
    changeSetting(&ScreenSettings::_hapticEnabled, kHapticEnabledSetting.key, value);
}

void CalculatorScreenState::setUndoLimit(qint64 value) {
    changeSetting<std::int64_t>(&ScreenSettings::_undoLimit, kUndoLimitSetting.key, value);
}

void CalculatorScreenState::onButton(const QString& label) {
    _door.applyLabel(label.toStdString());
}

void CalculatorScreenState::redraw() {
    _stackDisplay->update(_calc.lines());
    _keypad->update(_calc.keypad());
    const StackPlace* bottom = _stackDisplay->place(3);
    announce(bottom->isInput() ? bottom->accessibleText()
                               : _stackDisplay->level1Line()->accessibleText());
    emit stateChanged();
}

}  // namespace tavlo::ui
