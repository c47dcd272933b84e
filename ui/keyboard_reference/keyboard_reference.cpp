#include "ui/keyboard_reference/keyboard_reference.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/keymap.h"
#include "core/keys.h"
#include "ui/input_door.h"
#include "ui/keypad/calc_button_style.h"
#include "ui/utf8.h"
#include "ui/widgets/list_navigator.h"

namespace tavlo::ui {

namespace {

// The keys that move the focus between the window's parts and press the
// ringed key (the window's tab chain and ButtonGridFocus); they give no label
// and are no desktop chord. The keys that move within a list follow, from the
// list navigator's rows.
struct FocusKeyRow {
    std::string_view keys;
    std::string_view action;
};

constexpr std::array kFocusKeys{
    FocusKeyRow{"Tab, Shift+Tab", "move the focus between the stack and the keypad"},
    FocusKeyRow{"Space", "press the key with the focus ring"},
};

// "÷" -> "÷ (divide)"; "DROP" -> "DROP"; "7" -> "7".
QString labelAction(const KeyDef& key) {
    const QString text = qstr(key.label);
    const QString spoken = qstr(button_grid::accessibleName(key));
    if (spoken.compare(text, Qt::CaseInsensitive) == 0) return text;
    return text + QStringLiteral(" (") + spoken + QLatin1Char(')');
}

}  // namespace

std::vector<ReferenceRow> keyboardReferenceRows() {
    std::vector<ReferenceRow> rows;
    for (const KeyDef& key : kKeys) {
        const std::optional<std::string> keys = keyHint(key);
        if (!keys) continue;
        rows.push_back({QString::fromStdString(*keys), labelAction(key)});
    }
    std::vector<DesktopShortcut> done;
    for (const DesktopChord& chord : desktopChords()) {
        if (std::find(done.begin(), done.end(), chord.shortcut) != done.end()) continue;
        done.push_back(chord.shortcut);
        rows.push_back({chordNames(chord.shortcut), qstr(chord.action)});
    }
    for (const FocusKeyRow& row : kFocusKeys) rows.push_back({qstr(row.keys), qstr(row.action)});
    for (const ListNavigation& list : listNavigations()) {
        rows.push_back({listKeyNames(list), qstr(list.action)});
    }
    return rows;
}

KeyboardReferenceState::KeyboardReferenceState(QObject* parent) : QObject(parent) {
    for (const ReferenceRow& row : keyboardReferenceRows()) {
        _rows.append(QVariantMap{{QStringLiteral("keys"), row.keys},
                                 {QStringLiteral("action"), row.action}});
    }
}

}  // namespace tavlo::ui
