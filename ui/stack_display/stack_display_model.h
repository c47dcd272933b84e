// The stack display's model: four rows from top to bottom, each showing a
// stack level or, while a number is typed, the bottom one the input row.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/calculator.h"
#include "ui/shaped_text.h"
#include "ui/stack_display/note_timer.h"

class QClipboard;

namespace tavlo::ui {

// The state of one level row: the "copied" note. It belongs to a row and
// ends when that row turns into the input row; pending copy sequences are
// tied to it and die with it.
class StackRowState : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    bool copied() const { return _copied; }
    void setCopied(bool copied);

  signals:
    void copiedChanged();

  private:
    bool _copied = false;
};

// One row of the display (1 = top .. 4 = bottom): a level row or the input row,
// as its painter (StackRowPainter) draws it and its item tells screen readers.
class StackRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StackDisplayModel")
    // textChanged: what the row says changed; lookChanged: how it is drawn.
    Q_PROPERTY(bool isInput READ isInput NOTIFY lookChanged)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY textChanged)

  public:
    // `shapes` is shared by the display's rows and outlives them; so does
    // `noteTimer`, which times the "copied" note.
    StackRowModel(QClipboard* clipboard, ShapeCache* shapes, NoteTimer* noteTimer,
                  QObject* parent);

    bool isInput() const { return _isInput; }
    // What the row shows on its left: "1:" on a level row, "▶" on the input row.
    QString shownLabel() const { return _isInput ? QStringLiteral("\u25B6") : _label + ':'; }
    // What the row shows on its right: the value ("" when the stack has no
    // value there), "copied", or the typed text with "0" for an empty entry.
    QString shownText() const;
    bool highlighted() const { return _highlighted; }
    bool copied() const { return _state && _state->copied(); }
    // What a screen reader says: "level 1: 1,234.5", "level 2: empty", "typing: 12".
    QString accessibleText() const;
    // 13 px semi-bold, 1 px apart on a level row. Example: "1:" -> letter spacing 1.
    QFont labelFont() const;
    // The figures in DejaVu Sans Mono, 28 px light; the note "copied" in the
    // default family, 16 px italic.
    QFont valueFont() const;

    // Shows a level row; the row's state is kept, or made if it had none.
    void showLevel(const QString& label, const QString& value, bool highlighted);
    // Shows the input row; any row state (and its pending sequences) ends.
    void showInput(const QString& input);

    // The shaped texts the display's rows share.
    ShapeCache& shapes() const { return *_shapes; }
    // What times the "copied" notes from now on; must outlive the row.
    void setNoteTimer(NoteTimer* noteTimer) { _noteTimer = noteTimer; }

    // Double tap or double click on the row: copies the value to the
    // clipboard, then shows "copied" for one second. Does nothing on the input
    // row or on a row without a value.
    Q_INVOKABLE void onDoubleTap();

    // The same sequence for another text: `text` to the clipboard, then
    // "copied" on this row for one second. Does nothing on the input row
    // or for an empty text. Example: copyText("3.141592653589793") on the
    // row showing "3.14" -> that text on the clipboard, then the note.
    void copyText(QString text);

  signals:
    // The label, the value or the shown text changed (also with the note).
    void textChanged();
    // Input or level row, the highlight or the note changed, and with them
    // the colours and fonts.
    void lookChanged();
    // The clipboard took `text` (a screen reader may announce it).
    void copiedText(const QString& text);

  private:
    QClipboard* _clipboard;
    ShapeCache* _shapes;
    NoteTimer* _noteTimer;
    QPointer<StackRowState> _state;
    bool _isInput = false;
    QString _label;
    QString _value;
    bool _highlighted = false;
};

// What a screen reader says of one row of the stack: a level row by its
// level and value ("empty" when the stack has no value there), the input
// row by what it shows.
// Examples: (false, "1", "1,234.5") -> "level 1: 1,234.5";
// (false, "2", "") -> "level 2: empty"; (true, "", "12") -> "typing: 12".
QString stackRowSpeech(bool isInput, const QString& level, const QString& text);

// What the stack display says of the values it does not show: "" while it
// shows every value (`levelsShown` is 4, or 3 while a number is typed);
// otherwise how many values the stack holds and how many of them are above
// the top level shown.
// Examples: (7, 4) -> "7 values, 3 above level 4"; (4, 4) -> "";
// (4, 3) -> "4 values, 1 above level 3"; (100, 4) -> "100 values, 96 above level 4".
QString stackDepthText(std::size_t values, int levelsShown);

// The four rows, refreshed from the calculator state on every redraw.
class StackDisplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calculator screen")
    Q_PROPERTY(QList<QObject*> rows READ rows CONSTANT)
    // The values above the top row (stackDepthText), for the display's hint
    // and its accessible description.
    Q_PROPERTY(QString depthText READ depthText NOTIFY depthTextChanged)
    // The row (0 = top .. 3 = bottom) the review mark is on;
    // -1 while there is no review or the mark is on a level above the rows.
    Q_PROPERTY(int reviewRow READ reviewRow NOTIFY reviewChanged)

  public:
    // Level `level`'s value as the display writes it, for any level of the
    // stack ("" when it has none): what the review reads above the rows.
    using LevelText = std::function<std::string(std::size_t level)>;

    // `levelText` answers for the stack the rows come from (none: every
    // level above the rows reads as empty).
    explicit StackDisplayModel(QClipboard* clipboard, LevelText levelText = {},
                               QObject* parent = nullptr);

    QList<QObject*> rows() const;
    StackRowModel* row(int index) const { return _rows[index]; }

    // Shows the calculator's four rows (see stackRows), top to bottom, of
    // a stack of `depth` values.
    void update(const StackRows& rows, std::size_t depth);

    QString depthText() const { return _depthText; }

    // The row that shows level 1: the bottom one, or the one above the
    // input row while a number is typed.
    StackRowModel* level1Row() const;

    // The level row `index` (0 = top .. 3 = bottom) shows; 0 for the input
    // row and an index outside the rows. Example: idle on any stack, row 3 -> 1.
    Q_INVOKABLE int levelOfRow(int index) const;
    // The row that shows level `level`; null when none does (a level above
    // the rows). Example: while a number is typed, level 1 -> row 2.
    StackRowModel* levelRow(int level) const;

    // The review: while the display has the keyboard focus, the stack's keys
    // of the list navigator (ListPlace::Stack) move it: Up and Down move
    // a mark over the rows of the stack, from the input row (while a number
    // is typed) through level 1 to the highest level that holds a value or is
    // shown; Home goes to the first, End to the last. The first move starts
    // at the first. Each move says the row (reviewed) as stackRowSpeech
    // does; nothing else changes. Any other key (or one with a modifier) is
    // declined: false. A change of the rows or of the depth ends the review.
    // Example: 5 values [1..5], Up, Up -> "level 1: 5", "level 2: 4"; End ->
    // "level 5: 1" (reviewRow -1: above the rows).
    Q_INVOKABLE bool reviewKey(int key, int modifiers);
    // The display lost the focus: the mark goes.
    Q_INVOKABLE void endReview();
    int reviewRow() const;

    // Times the rows' "copied" notes with `noteTimer` (which must outlive
    // the display) instead of QTimer. Example: a test's stepped clock ->
    // the note goes when the test's time reaches one second.
    void setNoteTimer(NoteTimer* noteTimer);

  signals:
    void depthTextChanged();
    void reviewChanged();
    // A review move reached a row: what to say of it.
    void reviewed(const QString& text);

  private:
    // How many rows the review walks over now.
    int reviewLength() const;
    // What stackRowSpeech says of review row `index`.
    QString reviewText(int index) const;
    void setReview(int index);

    LevelText _levelText;
    StackRows _content{};
    std::size_t _depth = 0;
    int _review = -1;  // index of the row under the mark; -1: no review
    QString _depthText;
    ShapeCache _shapes{16};  // four rows' texts and those just shown; before the rows
    QtNoteTimer _qtNoteTimer;
    std::array<StackRowModel*, 4> _rows{};
};

}  // namespace tavlo::ui
