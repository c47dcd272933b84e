#include "ui/calculator_screen_state.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/key_accessible.h"
#include "ui/key_filter.h"
#include "ui/palette.h"
#include "ui/settings_sheet_state.h"

namespace tavlo::ui {

CalculatorScreenState::CalculatorScreenState(SettingsModel* settings, ThemePalette* palette,
                                             QObject* parent)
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
    installKeyAccessibility();
    for (QObject* place : _stackDisplay->places()) {
        connect(static_cast<StackPlace*>(place), &StackPlace::copiedText, this,
                [this] { announce(QStringLiteral("copied"), true); });
    }
    // The keys take their theme colours while the palette delivers a change,
    // so that they fade together with the rest of the window.
    const auto followPalette = [this, palette] {
        _keypad->setDark(palette->dark());
        _keypad->setLightness(palette->lightness());
    };
    followPalette();
    connect(palette, &ThemePalette::changed, _keypad, followPalette);
    _settings = settings;
    connect(_settings, &SettingsModel::screenSettingsChanged, this,
            &CalculatorScreenState::applySettings);
    _calc.setSettings(_settings->screenSettings());
    redraw();
}

// Destroying the filter removes it from the application.
CalculatorScreenState::~CalculatorScreenState() = default;

void CalculatorScreenState::start() {
    if (_keyFilter) return;
    _keyFilter = std::make_unique<HardwareKeyFilter>(
        [this](const QKeyEvent& event) { return _door.hardwareKey(event); });
    _keyFilter->install();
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

SettingsSheetState* CalculatorScreenState::newSettingsSheet() {
    if (_sheet) _sheet->deleteLater();
    _sheet = new SettingsSheetState(this);
    _sheet->setSettings(_settings);
    _sheet->open();
    return _sheet;
}

// One state update: the four settings into the record, then one redraw.
void CalculatorScreenState::applySettings() {
    if (!_settings || _calc.settings() == _settings->screenSettings()) return;
    _calc.setSettings(_settings->screenSettings());
    emit settingsChanged();
    redraw();
}

void CalculatorScreenState::setDecimalPlaces(qint64 value) {
    if (_settings) _settings->setDecimalPlaces(value);
}

void CalculatorScreenState::setThousandsSep(bool value) {
    if (_settings) _settings->setThousandsSep(value);
}

void CalculatorScreenState::setHapticEnabled(bool value) {
    if (_settings) _settings->setHapticEnabled(value);
}

void CalculatorScreenState::setUndoLimit(qint64 value) {
    if (_settings) _settings->setUndoLimit(value);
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

void CalculatorScreenState::prepareFonts() const {
    for (const KeypadKey* key : _keypad->keys()) _keypad->shapes().get(key->label(), key->font());
    for (int p = 0; p < 4; ++p) {
        const StackPlace* place = _stackDisplay->place(p);
        place->shapes().get(place->shownLabel(), place->labelFont());
        place->shapes().get(place->shownText(), place->valueFont());
    }
}

}  // namespace tavlo::ui
