// The stack display's model: four places from top to bottom, each showing a
// stack level or, while a number is typed, the bottom one the input line.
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

// The state of one level line: the "copied" note. It belongs to a place and
// ends when that place turns into the input line; pending copy sequences are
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

// One place of the display (1 = top .. 4 = bottom): the line shown there,
// as its painter (StackRowPainter) draws it and its item tells screen readers.
class StackRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by StackDisplayModel")
    // textChanged: what the line says changed; lookChanged: how it is drawn.
    Q_PROPERTY(bool isInput READ isInput NOTIFY lookChanged)
    Q_PROPERTY(QString label READ label NOTIFY textChanged)
    Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY textChanged)
    Q_PROPERTY(QString value READ value NOTIFY textChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY textChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY lookChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY lookChanged)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY textChanged)
    // The fonts of the line's label ("1:" or "▶") and of its value (the
    // figures, or the note "copied").
    Q_PROPERTY(QFont labelFont READ labelFont NOTIFY lookChanged)
    Q_PROPERTY(QFont valueFont READ valueFont NOTIFY lookChanged)

  public:
    // `shapes` is shared by the display's places and outlives them; so does
    // `noteTimer`, which times the "copied" note.
    StackRowModel(QClipboard* clipboard, ShapeCache* shapes, NoteTimer* noteTimer,
                  QObject* parent);

    bool isInput() const { return _isInput; }
    // Level number ("1".."4"), or "" on the input line.
    QString label() const { return _label; }
    // What the line shows on its left: "1:" on a level line, "▶" on the input line.
    QString shownLabel() const { return _isInput ? QStringLiteral("\u25B6") : _label + ':'; }
    // The formatted value ("" when the stack has no value there), or the typed text.
    QString value() const { return _value; }
    // What the line shows on its right: the value, "copied", or the typed
    // text with "0" for an empty entry.
    QString shownText() const;
    bool highlighted() const { return _highlighted; }
    bool copied() const { return _row && _row->copied(); }
    // What a screen reader says: "level 1: 1,234.5", "level 2: empty", "typing: 12".
    QString accessibleText() const;
    // 13 px semi-bold, 1 px apart on a level line. Example: "1:" -> letter spacing 1.
    QFont labelFont() const;
    // The figures in DejaVu Sans Mono, 28 px light; the note "copied" in the
    // default family, 16 px italic.
    QFont valueFont() const;

    // Shows a level line; the place's line state is kept, or made if it had none.
    void showLevel(const QString& label, const QString& value, bool highlighted);
    // Shows the input line; any line state (and its pending sequences) ends.
    void showInput(const QString& input);

    // The shaped texts the display's lines share.
    ShapeCache& shapes() const { return *_shapes; }
    // What times the "copied" notes from now on; must outlive the line.
    void setNoteTimer(NoteTimer* noteTimer) { _noteTimer = noteTimer; }

    // Double tap or double click on the line: copies the value to the
    // clipboard, then shows "copied" for one second. Does nothing on the input
    // line or on a line without a value.
    Q_INVOKABLE void onDoubleTap();

    // The same sequence for another text: `text` to the clipboard, then
    // "copied" on this line for one second. Does nothing on the input line
    // or for an empty text. Example: copyText("3.141592653589793") on the
    // line showing "3.14" -> that text on the clipboard, then the note.
    void copyText(QString text);

  signals:
    // The label, the value or the shown text changed (also with the note).
    void textChanged();
    // Input or level line, the highlight or the note changed, and with them
    // the colours and fonts.
    void lookChanged();
    // The clipboard took `text` (a screen reader may announce it).
    void copiedText(const QString& text);

  private:
    QClipboard* _clipboard;
    ShapeCache* _shapes;
    NoteTimer* _noteTimer;
    QPointer<StackRowState> _row;
    bool _isInput = false;
    QString _label;
    QString _value;
    bool _highlighted = false;
};

// What a screen reader says of one line of the stack: a level line by its
// level and value ("empty" when the stack has no value there), the input
// line by what it shows.
// Examples: (false, "1", "1,234.5") -> "level 1: 1,234.5";
// (false, "2", "") -> "level 2: empty"; (true, "", "12") -> "typing: 12".
QString stackLineSpeech(bool isInput, const QString& level, const QString& text);

// What the stack display says of the values it does not show: "" while it
// shows every value (`levelsShown` is 4, or 3 while a number is typed);
// otherwise how many values the stack holds and how many of them are above
// the top level shown.
// Examples: (7, 4) -> "7 values, 3 above level 4"; (4, 4) -> "";
// (4, 3) -> "4 values, 1 above level 3"; (100, 4) -> "100 values, 96 above level 4".
QString stackDepthText(std::size_t values, int levelsShown);

// The four places, refreshed from the calculator state on every redraw.
class StackDisplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calculator screen")
    Q_PROPERTY(QList<QObject*> places READ places CONSTANT)
    // The values above the top line (stackDepthText), for the display's hint
    // and its accessible description.
    Q_PROPERTY(QString depthText READ depthText NOTIFY depthTextChanged)
    // The place (0 = top .. 3 = bottom) of the line the review mark is on;
    // -1 while there is no review or the mark is on a level above the lines.
    Q_PROPERTY(int reviewPlace READ reviewPlace NOTIFY reviewChanged)

  public:
    // Level `level`'s value as the display writes it, for any level of the
    // stack ("" when it has none): what the review reads above the lines.
    using LevelText = std::function<std::string(std::size_t level)>;

    // `levelText` answers for the stack the lines come from (none: every
    // level above the lines reads as empty).
    explicit StackDisplayModel(QClipboard* clipboard, LevelText levelText = {},
                               QObject* parent = nullptr);

    QList<QObject*> places() const;
    StackRowModel* place(int index) const { return _places[index]; }

    // Shows the calculator's four lines (see stackRows), top to bottom, of
    // a stack of `depth` values.
    void update(const StackRows& lines, std::size_t depth);

    QString depthText() const { return _depthText; }

    // The line that shows level 1: the bottom one, or the one above the
    // input line while a number is typed.
    StackRowModel* level1Line() const;

    // The review: while the display has the keyboard focus, Up and Down move
    // a mark over the lines of the stack, from the input line (while a number
    // is typed) through level 1 to the highest level that holds a value or is
    // shown; Home goes to the first, End to the last. The first move starts
    // at the first. Each move says the line (reviewed) as stackLineSpeech
    // does; nothing else changes. Any other key (or one with a modifier) is
    // declined: false. A change of the lines or of the depth ends the review.
    // Example: 5 values [1..5], Up, Up -> "level 1: 5", "level 2: 4"; End ->
    // "level 5: 1" (reviewPlace -1: above the lines).
    Q_INVOKABLE bool reviewKey(int key, int modifiers);
    // The display lost the focus: the mark goes.
    Q_INVOKABLE void endReview();
    int reviewPlace() const;

    // Times the lines' "copied" notes with `noteTimer` (which must outlive
    // the display) instead of QTimer. Example: a test's stepped clock ->
    // the note goes when the test's time reaches one second.
    void setNoteTimer(NoteTimer* noteTimer);

  signals:
    void depthTextChanged();
    void reviewChanged();
    // A review move reached a line: what to say of it.
    void reviewed(const QString& text);

  private:
    // How many lines the review walks over now.
    int reviewLength() const;
    // What stackLineSpeech says of review line `index`.
    QString reviewText(int index) const;
    void setReview(int index);

    LevelText _levelText;
    StackRows _rows{};
    std::size_t _depth = 0;
    int _review = -1;  // index of the line under the mark; -1: no review
    QString _depthText;
    ShapeCache _shapes{16};  // four lines' texts and those just shown; before the places
    QtNoteTimer _qtNoteTimer;
    std::array<StackRowModel*, 4> _places{};
};

}  // namespace tavlo::ui
