#include "ui/widgets/list_navigator.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace tavlo::ui {

namespace {

// The reference's lists read top to bottom: Up goes back, Down on.
constexpr std::array kLineKeys{
    ListKey{Qt::Key_Up, ListStep::Back},         ListKey{Qt::Key_Down, ListStep::On},
    ListKey{Qt::Key_PageUp, ListStep::PageBack}, ListKey{Qt::Key_PageDown, ListStep::PageOn},
    ListKey{Qt::Key_Home, ListStep::First},      ListKey{Qt::Key_End, ListStep::Last},
};
// The stack review runs up from level 1 (item 0): Up goes on, Down back.
constexpr std::array kStackKeys{
    ListKey{Qt::Key_Up, ListStep::On},
    ListKey{Qt::Key_Down, ListStep::Back},
    ListKey{Qt::Key_Home, ListStep::First},
    ListKey{Qt::Key_End, ListStep::Last},
};
// A choice lies left to right; Up and Down step through it too.
constexpr std::array kChoiceKeys{
    ListKey{Qt::Key_Left, ListStep::Back},
    ListKey{Qt::Key_Right, ListStep::On},
    ListKey{Qt::Key_Up, ListStep::Back},
    ListKey{Qt::Key_Down, ListStep::On},
};
// The keypad: reading order left and right, its rows up and down.
constexpr std::array kKeypadKeys{
    ListKey{Qt::Key_Left, ListStep::Back},
    ListKey{Qt::Key_Right, ListStep::On},
    ListKey{Qt::Key_Up, ListStep::Above},
    ListKey{Qt::Key_Down, ListStep::Below},
};
// The function sheet as the keypad, and its first and last key.
constexpr std::array kFunctionKeys{
    ListKey{Qt::Key_Left, ListStep::Back},   ListKey{Qt::Key_Right, ListStep::On},
    ListKey{Qt::Key_Up, ListStep::Above},    ListKey{Qt::Key_Down, ListStep::Below},
    ListKey{Qt::Key_Home, ListStep::First},  ListKey{Qt::Key_End, ListStep::Last},
};

constexpr std::array kNavigations{
    ListNavigation{ListPlace::Keypad, kKeypadKeys, "on the keypad: move the focus ring"},
    ListNavigation{ListPlace::Functions, kFunctionKeys,
                   "on the function sheet: move the focus ring, Home and End to the first and last key"},
    ListNavigation{ListPlace::Stack, kStackKeys, "on the stack: read it level by level"},
    ListNavigation{ListPlace::Choice, kChoiceKeys,
                   "in a settings choice: choose the one before or after"},
    ListNavigation{ListPlace::Reference, kLineKeys, "in this reference: read it row by row"},
    ListNavigation{ListPlace::Tape, kLineKeys, "in the tape: read it line by line"},
};

// How the keyboard reference names the keys the lists use.
struct KeyName {
    Qt::Key key;
    const char* name;
};
constexpr std::array kKeyNames{
    KeyName{Qt::Key_Left, "\u2190"},      KeyName{Qt::Key_Right, "\u2192"},
    KeyName{Qt::Key_Up, "\u2191"},        KeyName{Qt::Key_Down, "\u2193"},
    KeyName{Qt::Key_PageUp, "Page Up"},   KeyName{Qt::Key_PageDown, "Page Down"},
    KeyName{Qt::Key_Home, "Home"},        KeyName{Qt::Key_End, "End"},
};

}  // namespace

std::span<const ListNavigation> listNavigations() {
    return kNavigations;
}

QString listKeyNames(const ListNavigation& list) {
    QStringList names;
    for (const ListKey& key : list.keys) {
        const auto named = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                        [&key](const KeyName& n) { return n.key == key.key; });
        // A key without an entry in kKeyNames still moves the list but is left out of the text, so
        // a new key needs a name there too.
        if (named != kKeyNames.end()) names.append(QString::fromUtf8(named->name));
    }
    return names.join(QStringLiteral(", "));
}

bool isPlainKey(Qt::KeyboardModifiers modifiers) {
    // Masks out the number block's flag alone: Shift with a number block arrow still leaves Shift,
    // and so is not plain.
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

std::optional<ListStep> listStep(ListPlace place, int key, Qt::KeyboardModifiers modifiers) {
    if (!isPlainKey(modifiers)) return std::nullopt;
    const auto list = std::find_if(kNavigations.begin(), kNavigations.end(),
                                   [place](const ListNavigation& n) { return n.place == place; });
    if (list == kNavigations.end()) return std::nullopt;
    const auto found = std::find_if(list->keys.begin(), list->keys.end(),
                                    [key](const ListKey& k) { return k.key == key; });
    if (found == list->keys.end()) return std::nullopt;
    return found->step;
}

int listTarget(ListStep step, int from, int count, int page) {
    // Never below 0, so that an empty list gives the clamp below a valid range, 0 to 0.
    const int last = std::max(0, count - 1);
    // Comes before the test for no item, because Last reaches the end even when nothing has the
    // focus.
    if (step == ListStep::Last) return last;
    // Without this, PageOn from -1 with a page of 4 would land on item 3 instead of the first.
    if (from < 0) return 0;
    int to = from;
    switch (step) {
        case ListStep::Back:
            to = from - 1;
            break;
        case ListStep::On:
            to = from + 1;
            break;
        case ListStep::PageBack:
            to = from - page;
            break;
        case ListStep::PageOn:
            to = from + page;
            break;
        case ListStep::First:
            to = 0;
            break;
        case ListStep::Last:
        case ListStep::Above:
        case ListStep::Below:
            break;
    }
    // Also pulls in a `from` beyond the end: Above from 9 in a list of 5 gives 4. PageBack from 2
    // with a page of 5 gives -3, and so 0.
    return std::clamp(to, 0, last);
}

void ListNavigator::setPlace(Place place) {
    if (_place == place) return;
    _place = place;
    emit placeChanged();
}

int ListNavigator::target(int key, int modifiers, int from, int count, int page) const {
    const std::optional<ListStep> step =
        listStep(ListPlace(_place), key, Qt::KeyboardModifiers(modifiers));
    // -1 cannot be mistaken for a move, since listTarget() returns 0 or more. Up on the keypad is
    // a move, yet it returns `from` itself (5 of 20 gives 5), so the caller has to find the row
    // above.
    return step ? listTarget(*step, from, count, page) : -1;
}

}  // namespace tavlo::ui
