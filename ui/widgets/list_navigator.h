// Moving in a list from the keyboard, written once for every list of the
// window: which keys move in which list (the arrows, Home, End and the page
// keys where they apply), what each move does to the index of the item under
// the focus, and which modifiers leave a key plain. The keypad's ring, the
// function sheet's, the stack review, the tape, the keyboard reference and a
// settings choice all ask here, and the keyboard reference shows these same rows, so what it
// says is what the lists do.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <Qt>
#include <optional>
#include <span>
#include <string_view>

namespace tavlo::ui {

// The lists of the window that move with the keyboard.
enum class ListPlace { Keypad, Functions, Stack, Choice, Reference, Tape };

// What a key does in a list, to the index of the item under the focus.
enum class ListStep {
    Back,      // to the item before (index - 1)
    On,        // to the item after (index + 1)
    PageBack,  // a page before
    PageOn,    // a page after
    First,     // to item 0
    Last,      // to the last item
    Above,     // a pad only: to the nearest key of the row above
    Below,     // a pad only: to the nearest key of the row below
};

// One key of a list and the step it takes there.
struct ListKey {
    Qt::Key key;
    ListStep step;
};

// One list: where it is, its keys in the order the keyboard reference names
// them, and what they do there as the reference says it.
struct ListNavigation {
    ListPlace place;
    std::span<const ListKey> keys;
    std::string_view action;  // "in the tape: read it line by line"
};

// Every list, one row each, in the order the keyboard reference lists them.
std::span<const ListNavigation> listNavigations();

// The keys of `list` as the keyboard reference names them, in their order.
// Example: the stack's -> "↑, ↓, Home, End".
QString listKeyNames(const ListNavigation& list);

// Whether a key pressed with `modifiers` is a plain key: no modifier held
// but the keypad's (the number block's arrows). Examples: NoModifier ->
// true; KeypadModifier -> true; ControlModifier -> false.
bool isPlainKey(Qt::KeyboardModifiers modifiers);

// The step `key` takes in the list at `place`, none for a key that is no
// move there or one pressed with a modifier (isPlainKey).
// Examples: (Tape, Key_PageUp, none) -> PageBack; (Stack, Key_Up, none) ->
// On (the stack's items run up from level 1); (Choice, Key_Up, none) ->
// Back; (Keypad, Key_Down, none) -> Below; (Tape, Key_Up, Ctrl) -> none;
// (Stack, Key_PageUp, none) -> none.
std::optional<ListStep> listStep(ListPlace place, int key, Qt::KeyboardModifiers modifiers);

// The index `step` leads to from `from` in a list of `count` items, a page
// being `page` items: kept within 0 .. count - 1 (0 in an empty list). From
// no item (`from` < 0) every step but Last leads to the first. Above and
// Below are a pad's own (its geometry): they stay at `from`.
// Examples: (Back, 3, 10, 4) -> 2; (PageOn, 8, 10, 4) -> 9; (Back, 0, 10, 4)
// -> 0; (On, -1, 5, 1) -> 0; (Last, -1, 5, 1) -> 4; (On, 2, 0, 1) -> 0.
int listTarget(ListStep step, int from, int count, int page);

// The navigator QML lists use: set its place, then ask it for each key.
// Example: ListNavigator { id: nav; place: ListNavigator.Tape } and, in
// Keys.onPressed, nav.target(event.key, event.modifiers, at, count, page).
class ListNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Place place READ place WRITE setPlace NOTIFY placeChanged)

  public:
    // ListPlace, for QML.
    enum class Place {
        Keypad = int(ListPlace::Keypad),
        Functions = int(ListPlace::Functions),
        Stack = int(ListPlace::Stack),
        Choice = int(ListPlace::Choice),
        Reference = int(ListPlace::Reference),
        Tape = int(ListPlace::Tape),
    };
    Q_ENUM(Place)

    using QObject::QObject;

    Place place() const { return _place; }
    void setPlace(Place place);

    // The index the key `key` (with `modifiers`) moves the focus to from
    // `from` in this list of `count` items (listTarget), or -1 when the key
    // is no move of this list. Example (Tape): Key_Home from 7 of 20 -> 0;
    // Key_Left -> -1.
    Q_INVOKABLE int target(int key, int modifiers, int from, int count, int page = 1) const;

  signals:
    void placeChanged();

  private:
    Place _place = Place::Reference;
};

}  // namespace tavlo::ui
