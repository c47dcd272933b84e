#include "ui/keypad_model.h"

#include <numeric>

#include "core/keymap.h"
#include "core/labels.h"
#include "ui/palette.h"

namespace tavlo::ui {

namespace {

QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

void KeypadKey::set(const keypad::BtnDef& def, const KeyFlags& flags, double lightness) {
    // Most presses leave most keys as they were: nothing to derive then.
    if (_built && def.label == _built->label && def.style == _built->style && flags == _flags &&
        lightness == _lightness) {
        return;
    }
    _built = def;
    _lightness = lightness;
    const keypad::KeyColors dark = keypad::keyColors(def, flags, true);
    const keypad::KeyColors light = keypad::keyColors(def, flags, false);
    const QString label = qstr(def.label);
    const QColor bg = ThemePalette::mix(dark.background, light.background, lightness);
    const QColor fg = ThemePalette::mix(dark.foreground, light.foreground, lightness);
    const QString style = qstr(keypad::styleName(def.style));
    const bool same = label == _label && style == _styleName && bg == _background &&
                      fg == _foreground && flags == _flags;
    if (same) return;
    if (label != _label) {  // what follows from the label alone
        _label = label;
        _accessibleName = qstr(keypad::accessibleName(def.label));
        _hint = keypadHint(def.label);
        _fontSize = keypad::fontSize(def.label);
        _letterSpacing = keypad::letterSpacing(def.label);
    }
    _styleName = style;
    _background = bg;
    _foreground = fg;
    _margin = keypad::margin(def);
    _flags = flags;
    _hasLongPress = def.label == kAllClear;
    emit changed();
}

QFont KeypadKey::font() const {
    QFont font;
    font.setPixelSize(int(_fontSize));
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, _letterSpacing);
    return font;
}

void KeypadKey::setFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    emit focusedChanged();
}

QString keypadHint(std::string_view label) {
    const QString byFocus = QStringLiteral("Tab, then arrows and Space");
    const std::string ownKey = keyHint(label);
    QString how;
    if (ownKey != "no key") {
        how = QString::fromStdString(ownKey);
    } else if (label == kUndo) {
        how = QStringLiteral("Ctrl+Z, or ") + byFocus;
    } else {
        how = byFocus;
    }
    if (label == kAllClear) how += QStringLiteral("; hold for the settings (also Ctrl+,)");
    return qstr(label) + QStringLiteral("  \u2014  ") + how;
}

ButtonGridModel::ButtonGridModel(OnPress onPress, OnLongPress onLongPress, QObject* parent)
    : QObject(parent), _onPress(std::move(onPress)), _onLongPress(std::move(onLongPress)) {
    for (auto& key : _keys) key = new KeypadKey(this);
}

void ButtonGridModel::setFocusShown(bool shown) {
    setFocus(_focusIndex, shown);
}

void ButtonGridModel::moveFocus(keypad::FocusMove move) {
    setFocus(keypad::focusNeighbour(_focusIndex, move), true);
}

void ButtonGridModel::setFocus(int index, bool shown) {
    if (index == _focusIndex && shown == _focusShown) return;
    _keys[std::size_t(_focusIndex)]->setFocused(false);
    _focusIndex = index;
    _focusShown = shown;
    _keys[std::size_t(_focusIndex)]->setFocused(shown);
}

void ButtonGridModel::setDark(bool dark) {
    if (_dark == dark) return;
    _dark = dark;
    emit darkChanged();
}

void ButtonGridModel::setLightness(double lightness) {
    if (_lightness == lightness) return;
    _lightness = lightness;
    rebuild();
}

void ButtonGridModel::update(const KeypadInputs& inputs) {
    _inputs = inputs;
    rebuild();
}

void ButtonGridModel::rebuild() {
    if (!_inputs.memory) return;
    const auto defs = keypad::buildKeys(_inputs.storeMode);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        _keys[i]->set(defs[i], keyFlags(_inputs, defs[i].label), _lightness);
    }
}

QList<QObject*> ButtonGridModel::rowKeys(int row) const {
    if (row < 0 || row >= int(keypad::kRowSizes.size())) return {};
    const int first =
        std::accumulate(keypad::kRowSizes.begin(), keypad::kRowSizes.begin() + row, 0);
    return QList<QObject*>(_keys.begin() + first, _keys.begin() + first + keypad::kRowSizes[row]);
}

int ButtonGridModel::rowTwelfths(int row) const {
    return row >= 0 && row < int(keypad::kRowTwelfths.size()) ? keypad::kRowTwelfths[row] : 0;
}

KeypadKey* ButtonGridModel::key(std::string_view label) const {
    const QString wanted = qstr(label);
    for (KeypadKey* k : _keys) {
        if (k->label() == wanted) return k;
    }
    return nullptr;
}

void ButtonGridModel::tap(const QString& label) {
    _onPress(KeySource::Tap, label.toStdString());
}

void ButtonGridModel::accessiblePress(const QString& label) {
    _onPress(KeySource::AccessiblePress, label.toStdString());
}

void ButtonGridModel::focusPress(const QString& label) {
    _onPress(KeySource::FocusPress, label.toStdString());
}

void ButtonGridModel::longPress(const QString& label) {
    _onLongPress(label.toStdString());
}

}  // namespace tavlo::ui
