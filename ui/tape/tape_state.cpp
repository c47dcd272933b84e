/*
 * Serves the calculator's live tape to views as rows, without copying the text. The list keeps
 * only a row count and the last seen written() total, and refresh() compares these with the tape
 * to announce what was removed and added. Rows reach the views only through refresh().
 */
#include "ui/tape/tape_state.h"

#include <algorithm>

namespace tavlo::ui {

TapeState::TapeState(const Calculator& calculator, QObject* parent)
    : QAbstractListModel(parent),
      _calc(calculator),
      _written(calculator.tape().written()),
      _rows(static_cast<int>(calculator.tape().size())) {}

int TapeState::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : _rows;
}

QVariant TapeState::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _rows) return {};
    if (role != kTextRole && role != Qt::DisplayRole) return {};
    return QString::fromStdString(_calc.tape().text(static_cast<std::size_t>(index.row())));
}

QHash<int, QByteArray> TapeState::roleNames() const {
    return {{kTextRole, "text"}};
}

void TapeState::refresh() {
    const Tape& tape = _calc.tape();
    const std::uint64_t fresh = tape.written() - _written;
    if (fresh == 0) return;
    _written = tape.written();
    const int size = static_cast<int>(tape.size());
    // More new lines than the tape keeps: every row is new.
    const int added = static_cast<int>(std::min<std::uint64_t>(fresh, tape.size()));
    // Rows that no longer fit make room for the new ones. With 5 rows, a tape of 5 and 2 fresh
    // lines, 5 + 2 - 5 = 2 rows go.
    const int dropped = std::min(_rows, _rows + added - size);
    if (dropped > 0) {
        beginRemoveRows({}, 0, dropped - 1);
        _rows -= dropped;
        endRemoveRows();
    }
    beginInsertRows({}, _rows, _rows + added - 1);
    _rows += added;
    endInsertRows();
    emit countChanged();
}

}  // namespace tavlo::ui
