// A pad's model (ButtonGrid): its keys (the keypad's 32 in seven rows, the
// function sheet's 13 in three), each with the colours, font and
// availability its painter draws and its QML item reports, refreshed on
// every redraw, and the key that holds the keyboard focus.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QObject>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/availability.h"
#include "ui/input_door.h"
#include "ui/keypad/calc_button_style.h"
#include "ui/shaped_text.h"
#include "ui/widgets/list_navigator.h"

namespace tavlo::ui {

// How a pad's keys take their colours: the palette's lightness (0 dark .. 1
// light) and whether it is in high contrast.
struct PadLook {
    double lightness = 0;
    bool highContrast = false;
    bool operator==(const PadLook&) const = default;
};

class ThemePalette;

// One key (CalcButton): what its pad's painter draws for it, and what its
// QML item tells assistive technology.
class CalcButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ButtonGridModel")
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // What assistive technology adds to the name: a memory key's register
    // text (see memoryKeyText). Example: "M3 = 12.5"; "" for "7".
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY changed)
    // The tooltip: the label and how to reach it from the keyboard (see
    // calcButtonHint), e.g. "DROP  —  Delete"; a memory key adds its register
    // text on a second line ("M3  —  Tab, then arrows and Space\nM3 = 12.5").
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(int margin READ margin NOTIFY changed)
    // The key holds its pad's keyboard focus and its focus ring shows.
    Q_PROPERTY(bool focused READ focused NOTIFY focusedChanged)

  public:
    using QObject::QObject;

    QString label() const { return _label; }
    QString accessibleName() const { return _accessibleName; }
    QString accessibleDescription() const { return _accessibleDescription; }
    QString hint() const { return _hint; }
    QColor background() const { return _background; }
    QColor foreground() const { return _foreground; }
    // The tile's border; transparent for none.
    QColor border() const { return _border; }
    // The label's font: the default family, medium weight, at the key's
    // size and letter spacing. Examples: "ENTER" -> 13 px, 0.5 apart; "√x"
    // -> 22 px.
    QFont font() const;
    int margin() const { return _margin; }
    // The key takes presses (see calcButtonFlags); assistive technology
    // reports the others as unavailable.
    bool tapEnabled() const { return _flags.tapEnabled; }
    bool focused() const { return _focused; }

    // Sets everything from one build, the colours blended between the dark
    // and the light theme by `look`'s lightness, `memoryText` the register
    // text of a memory key ("" for other keys); emits changed only when
    // something differs.
    void set(const button_grid::BtnDef& def, const CalcButtonFlags& flags, const PadLook& look,
             const std::string& memoryText = {});
    // Sets `focused`; emits focusedChanged only when it differs.
    void setFocused(bool focused);

  signals:
    void changed();
    void focusedChanged();

  private:
    QString _label, _accessibleName, _accessibleDescription, _hint;
    std::string _memoryText;
    QColor _background, _foreground, _border;
    double _fontSize = 0, _letterSpacing = 0;
    int _margin = 0;
    CalcButtonFlags _flags;
    // What the key was last built from (none before the first build).
    std::optional<button_grid::BtnDef> _built;
    PadLook _look;
    bool _focused = false;
};

// The tooltip of the key `label`: the label, a dash and how to reach the key
// from the keyboard. A key of its own is named as keyHint names it; a key
// without one is reached with "Tab, then arrows and Space", UNDO also with
// its chords (chordNames), and names the redo chords; AC adds that holding
// it (or the settings' chords) opens the settings.
// Examples: "DROP" -> "DROP  —  Delete"; "SWAP" -> "SWAP  —  Tab, then arrows
// and Space"; "UNDO" -> "UNDO  —  Ctrl+Z (redo: Ctrl+Shift+Z or Ctrl+Y), or
// Tab, then arrows and Space".
QString calcButtonHint(const KeyDef& key);

class ButtonGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calculator screen and the function sheet")
    // The pad's keys in its order (rows top to bottom, each left to right).
    Q_PROPERTY(QList<QObject*> keys READ keyList CONSTANT)

  public:
    // The keys of `pad` (which must be static: button_grid's pads), whose
    // presses go through `door`, which must outlive the model; the keyboard
    // moves in it as the list navigator's rows for `place` say. Example:
    // ButtonGridModel(&door, button_grid::kFunctionsPad, ListPlace::Functions)
    // -> 13 keys, "√x" first.
    ButtonGridModel(InputDoor* door, const button_grid::Pad& pad, ListPlace place,
                    QObject* parent = nullptr);

    // The keys take `palette`'s look (where its colours stand between the
    // themes, and whether in high contrast) now and at each of its changes,
    // while it delivers them, so that they fade together with the rest of
    // the window. `palette` must outlive the model. Example: a dark palette
    // turned light -> every key's colours follow its lightness to 1.
    void followLook(ThemePalette* palette);

    // Rebuilds every key from the calculator's inputs.
    void update(const ButtonGridInputs& inputs);

    QList<QObject*> keyList() const { return {_keys.begin(), _keys.end()}; }
    const std::vector<CalcButtonModel*>& keys() const { return _keys; }
    // Where the keyboard moves in this pad (ListNavigator's rows).
    ListPlace place() const { return _place; }
    // The cell of key `index` in a pad of `width` x `height`, where its
    // tile is painted and where it takes the pointer (button_grid::cellRect).
    // Example (the keypad): cell(6, 400, 600) -> (0, 50, 66.7 x 50), "UNDO".
    Q_INVOKABLE QRectF cell(int index, double width, double height) const;
    // The keys' labels shaped in their fonts, for drawing.
    ShapeCache& shapes() { return _shapes; }

    // Presses of key `index` (the pad's order), each forwarded to the input
    // door, which decides: a tap and the press action of assistive
    // technology; a long press; Space on the key with the keyboard focus
    // (ButtonGridFocus). Example (the keypad): tap(28) ("AC") clears
    // everything.
    Q_INVOKABLE void tap(int index);
    Q_INVOKABLE void longPress(int index);
    void focusPress();
    // Whether a tap on key `index` would act now (its ink shows while pressed).
    Q_INVOKABLE bool takesTap(int index) const;

    // The keyboard focus rests on one key while the pad has it (its first,
    // "M1" on the keypad, at first); whether its ring shows. The key's
    // `focused` is true only while the ring shows on it.
    bool focusShown() const { return _focusShown; }
    // Shows or hides the focus ring; the focused key stays.
    void setFocusShown(bool shown);
    // Moves the keyboard focus (see button_grid::focusNeighbour) and shows the ring.
    void moveFocus(button_grid::FocusMove move);

  private:
    // A memory key's register text and what it was written from.
    struct RegisterText {
        struct Source {
            std::optional<double> value;
            std::int64_t decimalPlaces;
            bool thousandsSep;
            bool operator==(const Source& o) const {
                return value.has_value() == o.value.has_value() &&
                       (!value || std::bit_cast<std::uint64_t>(*value) == std::bit_cast<std::uint64_t>(*o.value)) &&
                       decimalPlaces == o.decimalPlaces && thousandsSep == o.thousandsSep;
            }
        };
        std::optional<Source> source;
        std::string text;
    };

    void rebuild();
    void setFocus(int index, bool shown);
    // The register text of `key` (memoryKeyText), "" for a key that is no
    // memory key.
    const std::string& memoryText(const KeyDef& key);
    // The row of key `index` of the pad; null outside it.
    const KeyDef* keyAt(int index) const;
    void setLook(const PadLook& look);

    InputDoor* _door;
    const button_grid::Pad& _pad;
    ListPlace _place;
    PadLook _look;
    int _focusIndex = 0;
    bool _focusShown = false;
    ButtonGridInputs _inputs;
    std::vector<CalcButtonModel*> _keys;
    ShapeCache _shapes;  // one label per key
    std::map<std::string_view, RegisterText> _registerTexts;
};

}  // namespace tavlo::ui
