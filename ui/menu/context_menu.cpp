#include "ui/menu/context_menu.h"

#include <algorithm>
#include <array>

#include "ui/utf8.h"

namespace tavlo::ui {

namespace {

constexpr std::array kEntries{
    MenuEntry{"Copy", DesktopShortcut::Copy},
    MenuEntry{"Copy exactly", DesktopShortcut::ExactCopy},
    MenuEntry{"Paste", DesktopShortcut::Paste},
    MenuEntry{"Undo", DesktopShortcut::Undo, true},
    MenuEntry{"Redo", DesktopShortcut::Redo},
    MenuEntry{"Functions", DesktopShortcut::Functions, true},
    MenuEntry{"Tape", DesktopShortcut::Tape},
    MenuEntry{"Copy tape", DesktopShortcut::CopyTape},
    MenuEntry{"Keyboard reference", DesktopShortcut::KeyboardReference},
    MenuEntry{"Settings", DesktopShortcut::OpenSettings},
};

}  // namespace

std::span<const MenuEntry> contextMenuEntries() {
    return kEntries;
}

QString menuChord(DesktopShortcut shortcut) {
    for (const DesktopChord& chord : desktopChords()) {
        if (chord.shortcut == shortcut) return qstr(chord.name);
    }
    return {};
}

ContextMenuState::ContextMenuState(InputDoor& door, Stack stack, QObject* parent)
    : QAbstractListModel(parent), _door(door), _stack(std::move(stack)), _rows(kLineRows + kEntries.size()) {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        Row& row = _rows[kLineRows + i];
        row.text = qstr(kEntries[i].text);
        row.chord = menuChord(kEntries[i].shortcut);
    }
    prepare(0);
}

int ContextMenuState::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ContextMenuState::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(_rows.size())) return {};
    const Row& row = _rows[std::size_t(index.row())];
    switch (role) {
        case WordsRole:
            return row.text;
        case ChordRole:
            return row.chord;
        case AvailableRole:
            return row.available;
        case GroupStartRole:
            return row.groupStart;
        case ShownRole:
            return row.shown;
        default:
            return {};
    }
}

QHash<int, QByteArray> ContextMenuState::roleNames() const {
    return {{WordsRole, "words"}, {ChordRole, "chord"}, {AvailableRole, "available"},
            {GroupStartRole, "groupStart"}, {ShownRole, "shown"}};
}

void ContextMenuState::prepare(int level) {
    _level = std::max(level, 0);
    const bool onLine = _level > 0;
    const QString line = QStringLiteral("Copy level %1").arg(_level);
    const std::array lineTexts{line, line + QStringLiteral(" exactly")};
    for (int i = 0; i < kLineRows; ++i) {
        Row& row = _rows[std::size_t(i)];
        row.text = lineTexts[std::size_t(i)];
        row.shown = onLine;
        row.available = onLine && _stack.holdsValue(_level);
    }
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        Row& row = _rows[kLineRows + i];
        row.available = _door.wouldRun(kEntries[i].shortcut);
        row.groupStart = kEntries[i].groupStart || (onLine && i == 0);
    }
    emit dataChanged(index(0), index(rowCount() - 1));
}

void ContextMenuState::choose(int row) {
    if (row < 0 || row >= rowCount()) return;
    const Row& chosen = _rows[std::size_t(row)];
    if (chosen.shown && chosen.available) run(row);
}

void ContextMenuState::run(int row) {
    if (row < kLineRows) {
        _stack.copyLevel(_level, row == 1);
    } else {
        _door.runShortcut(kEntries[std::size_t(row - kLineRows)].shortcut);
    }
}

void ContextMenuState::setShown(bool shown) {
    if (_shown == shown) return;
    _shown = shown;
    emit shownChanged();
}

}  // namespace tavlo::ui
