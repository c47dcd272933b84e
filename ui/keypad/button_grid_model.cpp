#include "ui/keypad/button_grid_model.h"

#include <QStringList>

#include "core/keymap.h"
#include "core/keys.h"
#include "ui/theme/key_colors.h"
#include "ui/theme/theme_palette.h"
#include "ui/utf8.h"

namespace tavlo::ui {

void CalcButtonModel::set(const button_grid::BtnDef& def, const CalcButtonFlags& flags, const PadLook& look,
                          const std::string& memoryText) {
    // Most presses leave most keys as they were: nothing to derive then.
    if (_built && def.label == _built->label && def.style == _built->style && flags == _flags &&
        look == _look && memoryText == _memoryText) {
        return;
    }
    _built = def;
    _look = look;
    const KeyColors dark = keyColors(def.style, flags, {.dark = true, .highContrast = look.highContrast});
    const KeyColors light = keyColors(def.style, flags, {.dark = false, .highContrast = look.highContrast});
    const QString label = qstr(def.label);
    const QColor bg = ThemePalette::mix(dark.background, light.background, look.lightness);
    const QColor fg = ThemePalette::mix(dark.foreground, light.foreground, look.lightness);
    const QColor border = ThemePalette::mix(dark.border, light.border, look.lightness);
    const bool same = label == _label && bg == _background && fg == _foreground && border == _border &&
                      flags == _flags && memoryText == _memoryText;
    if (same) return;
    if (label != _label || memoryText != _memoryText) {  // what follows from the label and register
        _label = label;
        _memoryText = memoryText;
        _accessibleName = qstr(button_grid::accessibleName(*def.key));
        _hint = calcButtonHint(*def.key);
        if (!memoryText.empty()) _hint += QLatin1Char('\n') + QString::fromStdString(memoryText);
        _fontSize = button_grid::fontSize(*def.key);
        _letterSpacing = button_grid::letterSpacing(*def.key);
    }
    // An unavailable key says so by its state (a screen reader's "grayed"),
    // not by its description.
    _accessibleDescription = QString::fromStdString(memoryText);
    _background = bg;
    _foreground = fg;
    _border = border;
    _margin = button_grid::margin(def);
    _flags = flags;
    emit changed();
}

QFont CalcButtonModel::font() const {
    QFont font;
    // Pixel sizes are whole numbers in Qt; the cast cuts a fraction off, so 17.6 would give 17.
    font.setPixelSize(int(_fontSize));
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, _letterSpacing);
    return font;
}

void CalcButtonModel::setFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    emit focusedChanged();
}

QString calcButtonHint(const KeyDef& key) {
    const QString byFocus = QStringLiteral("Tab, then arrows and Space");
    const std::optional<std::string> ownKey = keyHint(key);
    QString how;
    if (ownKey) {
        how = QString::fromStdString(*ownKey);
    } else if (shortcutPressing(key) == DesktopShortcut::Undo) {
        // With the present chord table this reads "Ctrl+Z (redo: Ctrl+Shift+Z or Ctrl+Y), or Tab,
        // then arrows and Space".
        how = chordNames(DesktopShortcut::Undo) + QStringLiteral(" (redo: ") +
              chordNames(DesktopShortcut::Redo) + QStringLiteral("), or ") + byFocus;
    } else {
        how = byFocus;
    }
    if (key.holdOpensSettings) {
        how += QStringLiteral("; hold for the settings (also ") + chordNames(DesktopShortcut::OpenSettings) +
               QLatin1Char(')');
    }
    return qstr(key.label) + QStringLiteral("  \u2014  ") + how;
}

ButtonGridModel::ButtonGridModel(InputDoor* door, const button_grid::Pad& pad, ListPlace place,
                                 QObject* parent)
    : QObject(parent), _door(door), _pad(pad), _place(place), _shapes(pad.keys.size()) {
    _keys.reserve(pad.keys.size());
    for (std::size_t i = 0; i < pad.keys.size(); ++i) _keys.push_back(new CalcButtonModel(this));
}

void ButtonGridModel::setFocusShown(bool shown) {
    // Keeps the index, so a ring that was hidden comes back on the same key.
    setFocus(_focusIndex, shown);
}

void ButtonGridModel::moveFocus(button_grid::FocusMove move) {
    setFocus(button_grid::focusNeighbour(_pad, _focusIndex, move), true);
}

void ButtonGridModel::setFocus(int index, bool shown) {
    if (index == _focusIndex && shown == _focusShown) return;
    // Clearing the old key before marking the new one keeps at most one key focused. Moving from 3
    // to 4 clears 3, then marks 4; hiding the ring passes false both times and leaves none marked.
    // `index` is not checked and must lie within `_keys`.
    _keys[std::size_t(_focusIndex)]->setFocused(false);
    _focusIndex = index;
    _focusShown = shown;
    _keys[std::size_t(_focusIndex)]->setFocused(shown);
}

void ButtonGridModel::followLook(ThemePalette* palette) {
    const auto follow = [this, palette] { setLook({palette->lightness(), palette->highContrast()}); };
    follow();
    connect(palette, &ThemePalette::changed, this, follow);
}

void ButtonGridModel::setLook(const PadLook& look) {
    if (_look == look) return;
    _look = look;
    rebuild();
}

void ButtonGridModel::update(const ButtonGridInputs& inputs) {
    // Kept because setLightness rebuilds from them later, so what `memory` points to must still be
    // valid then.
    _inputs = inputs;
    rebuild();
}

void ButtonGridModel::rebuild() {
    if (!_inputs.memory) return;
    const auto defs = button_grid::buildKeys(_pad, _inputs.storeMode);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        _keys[i]->set(defs[i], calcButtonFlags(_inputs, *defs[i].key), _look,
                      memoryText(*defs[i].key));
    }
}

const std::string& ButtonGridModel::memoryText(const KeyDef& key) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (key.effect != KeyEffect::Register) return none;
    // A register's text is written anew only when its value or the number
    // settings changed, not on every press.
    const auto reg = _inputs.memory->find(key.label);
    // Creates an entry without a source on first use, which forces the text to be written below.
    RegisterText& text = _registerTexts[key.label];
    // Holds what the cached text depends on. If memoryKeyText came to use another input, it would
    // have to be added here, or the old text would stay.
    const RegisterText::Source source{reg->second, _inputs.decimalPlaces, _inputs.thousandsSep};
    if (!text.source || !(*text.source == source)) {
        text.source = source;
        text.text = memoryKeyText(_inputs, key);
    }
    return text.text;
}

QRectF ButtonGridModel::cell(int index, double width, double height) const {
    const button_grid::Cell c = button_grid::cellRect(_pad, index, width, height);
    return {c.x, c.y, c.width, c.height};
}

const KeyDef* ButtonGridModel::keyAt(int index) const {
    if (index < 0 || index >= int(_pad.keys.size())) return nullptr;
    return _pad.keys[std::size_t(index)];
}

void ButtonGridModel::tap(int index) {
    if (const KeyDef* key = keyAt(index)) _door->pressKey(*key);
}

void ButtonGridModel::focusPress() {
    tap(_focusIndex);
}

void ButtonGridModel::longPress(int index) {
    if (const KeyDef* key = keyAt(index)) _door->longPressKey(*key);
}

bool ButtonGridModel::takesTap(int index) const {
    const KeyDef* key = keyAt(index);
    // Asks the door at the time of the call instead of using the flags stored by the last rebuild.
    return key != nullptr && _door->takesPress(*key);
}

}  // namespace tavlo::ui
