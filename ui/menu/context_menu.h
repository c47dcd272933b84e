// The context menu (a right click, Shift+F10 or the Menu key): the commands
// Tavlo has beside its keys, each entry showing its chord from the chord
// table and grayed while it would do nothing; opened on a stack line, it
// starts with copying that line. Its entries run through the input door, as
// their chords do.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ui/input_door.h"

namespace tavlo::ui {

// One entry of the menu: its words and the shortcut it runs; `groupStart`
// puts a line above it.
struct MenuEntry {
    std::string_view text;
    DesktopShortcut shortcut;
    bool groupStart = false;
};

// The menu's entries, in order (after a stack line's own two): Copy, Copy
// exactly, Paste; Undo, Redo; the function sheet, the tape and its copy, the
// keyboard reference and the settings.
std::span<const MenuEntry> contextMenuEntries();

// The chord an entry shows: the first of its shortcut's chords in the chord
// table, as the desktop writes accelerators. Examples: Redo -> "Ctrl+Shift+Z";
// Paste -> "Ctrl+V".
QString menuChord(DesktopShortcut shortcut);

class ContextMenuState : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the calculator screen")
    // Whether the menu is open; the view sets it. While it is, the keys are
    // the menu's (InputDoor::hardwareKey declines them).
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

  public:
    // What the menu does beyond the door's shortcuts: copies stack level
    // `level` as the display shows it, or exactly; whether that level holds
    // a value.
    struct Stack {
        std::function<void(int level, bool exactly)> copyLevel;
        std::function<bool(int level)> holdsValue;
    };

    // Roles, named in QML as "words", "chord", "available", "groupStart"
    // and "shown" (a stack line's two entries are not while the menu is
    // opened on no line).
    enum Role { WordsRole = Qt::UserRole + 1, ChordRole, AvailableRole, GroupStartRole, ShownRole };

    // A menu whose entries run through `door` (which must outlive it).
    ContextMenuState(InputDoor& door, Stack stack, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The entries for a menu opening now: the table's, each available or
    // grayed as it stands now, after "Copy level N" and "Copy level N
    // exactly" when it opens on the line of stack level `level` (0: on no
    // level's line, and those two are not shown). The rows stay the same
    // rows, so that the menu's items do too. Example: prepare(2) on [5, 7]
    // -> "Copy level 2", "Copy level 2 exactly", "Copy", ...; on a fresh
    // calculator "Undo" is grayed.
    Q_INVOKABLE void prepare(int level);
    // Runs entry `row` of the last prepare, when it is available.
    Q_INVOKABLE void choose(int row);

    bool shown() const { return _shown; }
    void setShown(bool shown);

  signals:
    void shownChanged();

  private:
    struct Row {
        QString text;
        QString chord;
        bool available = false;
        bool groupStart = false;
        bool shown = true;
    };
    // The stack line's two entries come first, then the table's.
    static constexpr int kLineRows = 2;
    // Runs row `row` (of the last prepare).
    void run(int row);

    InputDoor& _door;
    Stack _stack;
    int _level = 0;  // of the last prepare
    std::vector<Row> _rows;
    bool _shown = false;
};

}  // namespace tavlo::ui
