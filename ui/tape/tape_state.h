// The open tape (Ctrl+H): the calculator's tape as a list model for its sheet
// (Tape.qml), one row per line, oldest first, following the tape while the
// sheet is open.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <cstdint>

#include "core/calculator.h"

namespace tavlo::ui {

class TapeState : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the calculator screen")
    // How many lines the list holds.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    // The role of a line's text ("3 × → 37.5"), named "text" in QML.
    static constexpr int kTextRole = Qt::UserRole + 1;

    // A list of `calculator`'s tape as it is now; `calculator` must outlive
    // it. Example: after "5" "ENTER" -> one row, "5 ENTER → 5".
    explicit TapeState(const Calculator& calculator, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    // Takes the lines written since the last call: new rows at the end, and
    // the oldest rows removed as the tape dropped them. Example: tape at its
    // bound, one more line -> row 0 removed, one row inserted at the end.
    void refresh();

  signals:
    void countChanged();

  private:
    const Calculator& _calc;
    std::uint64_t _written;  // the tape's written() when last refreshed
    int _rows;               // the rows the views know of
};

}  // namespace tavlo::ui
