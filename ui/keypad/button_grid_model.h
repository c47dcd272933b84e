// The keypad's model (ButtonGrid): 32 keys in seven rows, each with the
// colours, sizes and availability QML draws, refreshed on every redraw, and
// the key that holds the keypad's keyboard focus.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "core/availability.h"
#include "ui/input_door.h"
#include "ui/key_style.h"
#include "ui/shaped_text.h"

namespace tavlo::ui {

// One key as QML draws it (CalcButton).
class KeypadKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ButtonGridModel")
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // The tooltip: the label and how to reach it from the keyboard (see
    // keypadHint), e.g. "DROP  —  Delete".
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString styleName READ styleName NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(double letterSpacing READ letterSpacing NOTIFY changed)
    // The label's font: the default family at fontSize pixels, medium weight,
    // letterSpacing apart.
    Q_PROPERTY(QFont font READ font NOTIFY changed)
    Q_PROPERTY(int margin READ margin NOTIFY changed)
    Q_PROPERTY(bool disabled READ disabled NOTIFY changed)
    Q_PROPERTY(bool tapEnabled READ tapEnabled NOTIFY changed)
    Q_PROPERTY(bool storeTarget READ storeTarget NOTIFY changed)
    Q_PROPERTY(bool clearTarget READ clearTarget NOTIFY changed)
    Q_PROPERTY(bool emptyMemory READ emptyMemory NOTIFY changed)
    Q_PROPERTY(bool hasLongPress READ hasLongPress NOTIFY changed)
    // The key holds the keypad's keyboard focus and its focus ring shows.
    Q_PROPERTY(bool focused READ focused NOTIFY focusedChanged)

  public:
    using QObject::QObject;

    QString label() const { return _label; }
    QString accessibleName() const { return _accessibleName; }
    QString hint() const { return _hint; }
    QString styleName() const { return _styleName; }
    QColor background() const { return _background; }
    QColor foreground() const { return _foreground; }
    double fontSize() const { return _fontSize; }
    double letterSpacing() const { return _letterSpacing; }
    QFont font() const;
    int margin() const { return _margin; }
    bool disabled() const { return _flags.disabled; }
    bool tapEnabled() const { return _flags.tapEnabled; }
    bool storeTarget() const { return _flags.storeTarget; }
    bool clearTarget() const { return _flags.clearTarget; }
    bool emptyMemory() const { return _flags.emptyMemory; }
    bool hasLongPress() const { return _hasLongPress; }
    bool focused() const { return _focused; }

    // Sets everything from one build, the colours blended between the dark
    // and the light theme by `lightness` (0 dark .. 1 light); emits changed
    // only when something differs.
    void set(const keypad::BtnDef& def, const KeyFlags& flags, double lightness);
    // Sets `focused`; emits focusedChanged only when it differs.
    void setFocused(bool focused);

  signals:
    void changed();
    void focusedChanged();

  private:
    QString _label, _accessibleName, _styleName, _hint;
    QColor _background, _foreground;
    double _fontSize = 0, _letterSpacing = 0;
    int _margin = 0;
    KeyFlags _flags;
    // What the key was last built from (none before the first build).
    std::optional<keypad::BtnDef> _built;
    double _lightness = 0;
    bool _hasLongPress = false;
    bool _focused = false;
};

// The tooltip of the key `label`: the label, a dash and how to reach the key
// from the keyboard. A key of its own is named as keyHint names it; a key
// without one is reached with "Tab, then arrows and Space", UNDO also with
// Ctrl+Z; AC adds that holding it (or Ctrl+,) opens the settings.
// Examples: "DROP" -> "DROP  —  Delete"; "SWAP" -> "SWAP  —  Tab, then arrows
// and Space"; "UNDO" -> "UNDO  —  Ctrl+Z, or Tab, then arrows and Space".
QString keypadHint(std::string_view label);

class ButtonGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calculator screen")
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

  public:
    // The input door's keypad entries (see InputDoor::pressKey, longPressKey).
    using OnPress = std::function<bool(KeySource, std::string_view label)>;
    using OnLongPress = std::function<bool(std::string_view label)>;

    ButtonGridModel(OnPress onPress, OnLongPress onLongPress, QObject* parent = nullptr);

    bool dark() const { return _dark; }
    void setDark(bool dark);
    // Where the keys' colours stand between the themes (0 dark .. 1 light);
    // it moves during a theme fade.
    void setLightness(double lightness);

    // Rebuilds every key from the keypad's inputs.
    void update(const KeypadInputs& inputs);

    // The keys of row `row` (0 = top), left to right.
    Q_INVOKABLE QList<QObject*> rowKeys(int row) const;
    // The relative height of a row in twelfths of the keypad's height.
    Q_INVOKABLE int rowTwelfths(int row) const;
    KeypadKey* key(std::string_view label) const;
    // All keys in layout order (rows top to bottom, each left to right).
    const std::array<KeypadKey*, 32>& keys() const { return _keys; }
    // The keys' labels shaped in their fonts, for drawing.
    ShapeCache& shapes() { return _shapes; }

    // A tap on a key, and the press action of assistive technology: both go
    // through the input door, which ignores keys that are not tap-enabled and
    // gives the haptic impact before the label.
    Q_INVOKABLE void tap(const QString& label);
    Q_INVOKABLE void accessiblePress(const QString& label);
    // A long press: only "AC" has one; it opens the settings, nothing else.
    Q_INVOKABLE void longPress(const QString& label);
    // Space on the key that has the keyboard focus: through the input door
    // as a tap is (KeySource::FocusPress), under the same rules.
    Q_INVOKABLE void focusPress(const QString& label);

    // The keyboard focus: the key that holds it while the keypad has it
    // (0..31, layout order; "M1" at first) and whether its ring shows. The
    // key's `focused` is true only while the ring shows on it.
    int focusIndex() const { return _focusIndex; }
    bool focusShown() const { return _focusShown; }
    // The key that holds the keyboard focus (never null).
    KeypadKey* focusedKey() const { return _keys[std::size_t(_focusIndex)]; }
    // Shows or hides the focus ring; the focused key stays.
    void setFocusShown(bool shown);
    // Moves the keyboard focus (see keypad::focusNeighbour) and shows the ring.
    void moveFocus(keypad::FocusMove move);

  signals:
    void darkChanged();

  private:
    void rebuild();
    void setFocus(int index, bool shown);

    OnPress _onPress;
    OnLongPress _onLongPress;
    bool _dark = true;
    double _lightness = 0;
    int _focusIndex = 0;
    bool _focusShown = false;
    KeypadInputs _inputs;
    std::array<KeypadKey*, 32> _keys{};
    ShapeCache _shapes{32};  // one label per key
};

}  // namespace tavlo::ui
