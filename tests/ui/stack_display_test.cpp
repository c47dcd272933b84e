// The stack display in the real window, read from its pixels and its
// accessible names: which rows show what, in which colours and fonts, and the
// copy on a double click with its "copied" note (on the test's clock).
#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/painted_rows.h"
#include "tests/ui/stepped_clock.h"
#include "tests/ui/ui_test_support.h"
#include "ui/stack_display/stack_row_painter.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr QRgb kAmber = 0xFFFFAA00;
constexpr QRgb kGrey = 0xFF666666;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kValueGrey = 0xFFDDDDDD;
constexpr QRgb kNoteGreen = 0xFF88DD88;
constexpr qint64 kNoteMs = 1000;
const QString kSentinel = QStringLiteral("clipboard before the test");

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// What a row should paint in one of its parts: the text, its font and colour.
struct Painted {
    QString text;
    QFont font;
    QRgb colour;
};

// What is wrong with what `part` of `row` paints in `image` against
// `expected` (empty text: nothing painted there); "" when nothing is.
QString partProblem(const QImage& image, QQuickItem* row, RowPart part, const Painted& expected) {
    const QString where =
        part == RowPart::Label ? QStringLiteral("label") : QStringLiteral("value");
    const RowInk ink = rowInk(image, row, part);
    if (expected.text.isEmpty()) {
        return ink.box.isEmpty() ? QString()
                                 : where + QStringLiteral(": ink where nothing should be");
    }
    const double mismatch =
        rowTextMismatch(image, row, part, expected.text, expected.font, expected.colour);
    if (mismatch <= kSameLabel) return {};
    return QStringLiteral("%1 differs by %2 from \"%3\" in %4, %5 px, weight %6 (strongest ink %7)")
        .arg(where)
        .arg(mismatch, 0, 'f', 3)
        .arg(expected.text, hex(expected.colour))
        .arg(expected.font.pixelSize())
        .arg(expected.font.weight())
        .arg(hex(ink.strongest));
}

// A level row's label ("1:") as it should be painted.
Painted levelLabel(const QString& level, bool highlighted) {
    return {level + ':', expectedRowLabelFont(false), highlighted ? kAmber : kGrey};
}
// A value or typed text as it should be painted, at full size.
Painted valueText(const QString& text, bool bright) {
    return {text, expectedRowValueFont(), bright ? kWhite : kValueGrey};
}
Painted noteText() {
    return {QStringLiteral("copied"), expectedNoteFont(), kNoteGreen};
}

// What is wrong with the label and the value `row` paints now.
QString rowProblem(QQuickItem* row, const Painted& label, const Painted& value) {
    const QImage image = grab(row->window());
    QStringList problems;
    for (const auto& [part, expected] :
         {std::pair{RowPart::Label, label}, {RowPart::Value, value}}) {
        const QString problem = partProblem(image, row, part, expected);
        if (!problem.isEmpty()) problems << problem;
    }
    return problems.join("; ");
}

void doubleClick(QQuickWindow* window, QQuickItem* row) {
    QTest::mouseDClick(window, Qt::LeftButton, {}, sceneRect(row).center().toPoint());
}

}  // namespace

class StackDisplayTest : public WindowTest {
    Q_OBJECT

  private slots:
    void levelRows_data();
    void levelRows();
    void typingRows_data();
    void typingRows();
    void emptyInputShowsZero();
    void blockKeepsFourRowsOf48_data();
    void blockKeepsFourRowsOf48();
    void longValuesShrinkThenLoseTheirLeftEnd_data();
    void longValuesShrinkThenLoseTheirLeftEnd();
    void shapeCacheGivesTheTextAndFontAskedFor();
    void valueOfTheSameWidthIsPaintedAnew();

    void doubleClickCopiesShownText_data();
    void doubleClickCopiesShownText();
    void noteShowsNewValueAfterChange();
    void doubleClickOnEmptyRowDoesNothing_data();
    void doubleClickOnEmptyRowDoesNothing();
    void doubleClickOnInputRowDoesNothing();
    void typingEndsNoteOnBottomRow_data();
    void typingEndsNoteOnBottomRow();
    void notesOnUpperRowsStayWhenTypingStarts();

  private:
    // The window on the test's clock from its start, its notes too; the
    // clipboard holds kSentinel.
    void beforeStart() override { _clock = std::make_unique<SteppedClock>(); }
    void windowReady() override {
        _w->screen()->stackDisplay()->setNoteTimer(_clock.get());
        clipboard()->setText(kSentinel);
    }
    void afterClose() override { _clock.reset(); }
    // Moves the test's clock on by `ms`, the notes' waits with it.
    void wait(qint64 ms) { _clock->advanceTo(_clock->now() + ms); }

    std::unique_ptr<SteppedClock> _clock;  // outlives the window
};

// Rows top to bottom when no number is typed: levels 4..1, "1:" in amber
// with a white value, the others grey with #DDDDDD values.
void StackDisplayTest::levelRows_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("empty_stack_shows_four_empty_levels")
        << QStringList{} << false << QStringList{"", "", "", ""};
    QTest::newRow("one_value_only_on_bottom_row")
        << QStringList{"5", "ENTER"} << false << QStringList{"", "", "", "5"};
    QTest::newRow("six_values_show_levels_1_to_4")
        << QStringList{"1", "ENTER", "2", "ENTER", "3", "ENTER",
                       "4", "ENTER", "5", "ENTER", "6", "ENTER"}
        << false << QStringList{"3", "4", "5", "6"};
    QTest::newRow("separator_with_automatic_decimals")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", ".", "8", "9", "1", "ENTER"} << true
        << QStringList{"", "", "", "1,234,567.891"};
    QTest::newRow("nan_shows_error") << QStringList{"0", "ENTER", "0", QString::fromUtf8("÷")}
                                     << false << QStringList{"", "", "", "Error"};
}

void StackDisplayTest::levelRows() {
    QFETCH(QStringList, labels);
    QFETCH(bool, separator);
    QFETCH(QStringList, values);
    _w->settings()->set(tavlo::kThousandsSepSetting, separator);
    _w->press(labels);

    const QList<QQuickItem*> rows = stackRowItems(_w->window());
    QCOMPARE(rows.size(), 4);
    const QStringList levels{"4", "3", "2", "1"};
    for (int i = 0; i < 4; ++i) {
        const bool bottom = i == 3;
        QCOMPARE(paintedValue(rows[i]), values[i]);
        QCOMPARE(rowOf(rows[i])->highlighted(), bottom);
        // The pixels: the label in its slot, the value (at full size, it
        // fits) ending at the right margin, each in its font and colour.
        const QString problem =
            rowProblem(rows[i], levelLabel(levels[i], bottom), valueText(values[i], bottom));
        QVERIFY2(problem.isEmpty(), qPrintable(levels[i] + ": " + problem));
    }
    const QImage image = grab(_w->window());
    for (int i = 0; i < 4; ++i) {
        const bool bottom = i == 3;
        QCOMPARE(hex(rowInk(image, rows[i], RowPart::Label).strongest),
                 hex(bottom ? kAmber : kGrey));
        if (values[i].isEmpty()) continue;
        QCOMPARE(hex(rowInk(image, rows[i], RowPart::Value).strongest),
                 hex(bottom ? kWhite : kValueGrey));
    }
}

// While typing: levels 3..1 with no highlight, then "▶" and the typed text,
// never grouped.
void StackDisplayTest::typingRows_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("input");

    QTest::newRow("first_digit_on_empty_stack")
        << QStringList{"7"} << QStringList{"", "", ""} << "7";
    QTest::newRow("levels_move_up_one_row")
        << QStringList{"1", "ENTER", "2", "ENTER", "3"} << QStringList{"", "1", "2"} << "3";
    QTest::newRow("typed_text_is_not_grouped")
        << QStringList{"1", "2", "3", "4", "5", "6", "7"} << QStringList{"", "", ""} << "1234567";
    QTest::newRow("typed_exponent_shows_as_typed")
        << QStringList{"2", "EXP"} << QStringList{"", "", ""} << "2e0";
}

void StackDisplayTest::typingRows() {
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    QFETCH(QString, input);
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    _w->press(labels);

    const QList<QQuickItem*> rows = stackRowItems(_w->window());
    QCOMPARE(rows.size(), 4);
    const QStringList levels{"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!rowOf(rows[i])->highlighted());
        const QString problem =
            rowProblem(rows[i], levelLabel(levels[i], false), valueText(values[i], false));
        QVERIFY2(problem.isEmpty(), qPrintable(levels[i] + ": " + problem));
    }
    QVERIFY(rowOf(rows[3])->isInput());
    const Painted marker{QString::fromUtf8("▶"), expectedRowLabelFont(true), kAmber};
    const QString problem = rowProblem(rows[3], marker, valueText(input, true));
    QVERIFY2(problem.isEmpty(), qPrintable("input: " + problem));
    QCOMPARE(paintedValue(rows[3]), input);
}

// The core never types an empty text, so the model is fed one directly.
void StackDisplayTest::emptyInputShowsZero() {
    StackDisplayModel model(clipboard());
    tavlo::CalcState s;
    s._stack = tavlo::Stack{4.0};
    s._entering = true;
    model.update(tavlo::stackRows(s), s._stack.size());
    QVERIFY(model.row(3)->isInput());
    QCOMPARE(model.row(3)->shownText(), QStringLiteral("0"));
    QCOMPARE(model.row(2)->accessibleText(), QStringLiteral("level 1: 4"));
    s._input = "12";
    model.update(tavlo::stackRows(s), s._stack.size());
    QCOMPARE(model.row(3)->shownText(), QStringLiteral("12"));
}

// However deep the stack and however long a value, the block is four rows
// of 48 and no value text spills out of its row.
void StackDisplayTest::blockKeepsFourRowsOf48_data() {
    QTest::addColumn<QStringList>("labels");
    QStringList fiveValues;
    for (const char* digit : {"1", "2", "3", "4", "5"}) fiveValues << digit << "ENTER";
    QStringList longValue, longInput;
    for (int i = 0; i < 19; ++i) longValue << QString::number(1 + i % 9);
    longInput = longValue + longValue;
    longValue << "ENTER";
    QTest::newRow("five_values") << fiveValues;
    QTest::newRow("long_grouped_value") << longValue;
    QTest::newRow("long_typed_input") << longInput;
    QTest::newRow("long_value_above_long_input") << longValue + longInput;
}

void StackDisplayTest::blockKeepsFourRowsOf48() {
    QFETCH(QStringList, labels);
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    _w->press(labels);
    const QList<QQuickItem*> rows = stackRowItems(_w->window());
    QCOMPARE(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sceneRect(rows[i]), QRectF(0, 48 * i, _w->window()->width(), 48));
    }
    // What was drawn: every row's value ink stays in its row, right of the
    // label's slot and inside the right margin.
    const QImage image = grab(_w->window());
    for (int i = 0; i < 4; ++i) {
        const QString value = rowOf(rows[i])->shownText();
        const RowInk ink = rowInk(image, rows[i], RowPart::Value);
        QVERIFY2(!ink.box.isEmpty() || value.isEmpty(), qPrintable(value));
        if (ink.box.isEmpty()) continue;
        QVERIFY2(ink.box.top() > 48 * i && ink.box.bottom() < 48 * (i + 1), qPrintable(value));
        QVERIFY2(ink.box.right() < _w->window()->width() - 16 + 1, qPrintable(value));
        // Nothing of the value reaches into the label's slot.
        QVERIFY2(rowInk(image, rows[i], RowPart::Label).box.right() < 16 + 28 - 2,
                 qPrintable(value));
        // Shrunk or cut as a value too wide must be, nothing more.
        const FittedValue fitted = fittedValue(value, valueRoom(_w->window()->width()));
        const QRgb colour = i == 3 ? kWhite : kValueGrey;
        const double mismatch =
            rowTextMismatch(image, rows[i], RowPart::Value, fitted.text, fitted.font, colour);
        QVERIFY2(mismatch <= kSameLabel,
                 qPrintable(QStringLiteral("%1 differs by %2 from %3 at %4 px")
                                .arg(i)
                                .arg(mismatch)
                                .arg(fitted.text)
                                .arg(fitted.font.pixelSize())));
    }
    QCOMPARE(stackRowItems(_w->window()).last()->parentItem()->height(), 192.0);
}

// The fitting alone, in the value font and the width of a 400 px row.
void StackDisplayTest::longValuesShrinkThenLoseTheirLeftEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("elided");
    const QString digits = QStringLiteral("1234567890");
    QTest::newRow("fits_as_it_is") << digits << false << false;
    QTest::newRow("slightly_too_wide_shrinks") << digits + digits + "1234" << true << false;
    QTest::newRow("far_too_wide_loses_its_left_end")
        << digits + digits + digits + digits + digits + "98765" << true << true;
}

void StackDisplayTest::longValuesShrinkThenLoseTheirLeftEnd() {
    QFETCH(QString, text);
    QFETCH(bool, shrinks);
    QFETCH(bool, elided);
    StackDisplayModel model(clipboard());
    const QFont base = model.row(3)->valueFont();
    constexpr qreal kWidth = 400 - 16 - 28 - 16;
    ShapeCache shapes(16);
    const ShapedText fitted = fitText(base, text, kWidth, 14, shapes);
    const int size = fitted.font.pixelSize();
    QCOMPARE(size < base.pixelSize(), shrinks);
    QVERIFY(size >= 14);
    QVERIFY2(fitted.text.size().width() <= kWidth, qPrintable(QString::number(size)));
    if (shrinks && !elided) {
        // The largest size that fits: one pixel more does not.
        QFont larger = fitted.font;
        larger.setPixelSize(size + 1);
        QVERIFY(shapeText(text, larger).text.size().width() > kWidth);
    }
    if (elided) {
        QCOMPARE(size, 14);
        QVERIFY2(fitted.string().startsWith(QChar(0x2026)), qPrintable(fitted.string()));
        QVERIFY(text.endsWith(fitted.string().mid(1)));
        QVERIFY(fitted.string().size() > 20);
    } else {
        QCOMPARE(fitted.string(), text);
    }
}

// Values move between rows; the shared cache must still hand each row the
// text and font it asked for, also for the same text in another font and
// after many others pushed an entry out.
void StackDisplayTest::shapeCacheGivesTheTextAndFontAskedFor() {
    ShapeCache shapes(16);
    QFont value;
    value.setPixelSize(28);
    QFont note = value;
    note.setPixelSize(16);
    note.setItalic(true);
    const ShapedText first = shapes.get("42", value);
    QCOMPARE(first.string(), QStringLiteral("42"));
    const ShapedText other = shapes.get("42", note);
    QCOMPARE(other.font, note);
    QVERIFY(other.text.size().height() < first.text.size().height());
    for (int i = 0; i < 40; ++i) {
        const QString text = QString::number(i * 7);
        const QFont& font = i % 2 ? value : note;
        const ShapedText shaped = shapes.get(text, font);
        QCOMPARE(shaped.string(), text);
        QCOMPARE(shaped.font, font);
        QCOMPARE(shapes.get(text, font).text.size(), shaped.text.size());
    }
    QCOMPARE(shapes.get("42", value).text.size(), first.text.size());
}

// A row whose value changes to another of the same width, in the same font
// on the same row (SWAP of 42 and 43), must still be painted again: only the text
// differs.
void StackDisplayTest::valueOfTheSameWidthIsPaintedAnew() {
    _w->press({"4", "2", "ENTER", "4", "3", "ENTER"});
    QQuickItem* bottom = stackRowItems(_w->window()).value(3);
    QVERIFY(bottom);
    const QRect area = sceneRect(bottom).toAlignedRect();
    const QImage with43 = grab(_w->window()).copy(area);
    _w->press({"SWAP"});
    QCOMPARE(paintedValue(bottom), QStringLiteral("42"));
    const QImage with42 = grab(_w->window()).copy(area);
    QVERIFY2(with42 != with43, "the bottom row still shows 43 after SWAP");
    _w->press({"SWAP"});
    QVERIFY2(grab(_w->window()).copy(area) == with43, "43 painted back differs from before");
}

void StackDisplayTest::doubleClickCopiesShownText_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<qint64>("decimals");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain_value") << QStringList{"1", "5", "ENTER"} << false << qint64(-1) << 3
                                 << "15";
    QTest::newRow("commas_included")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", ".", "8", "9", "1", "ENTER"} << true
        << qint64(-1) << 3 << "1,234,567.891";
    QTest::newRow("rounded_as_shown") << QStringList{"2", "ENTER", "3", QString::fromUtf8("÷")}
                                      << false << qint64(2) << 3 << "0.67";
    QTest::newRow("error_for_nan") << QStringList{"0", "ENTER", "0", QString::fromUtf8("÷")}
                                   << false << qint64(-1) << 3 << "Error";
    QTest::newRow("upper_row_copies_its_level")
        << QStringList{"1", "ENTER", "2", "ENTER"} << false << qint64(-1) << 2 << "1";
}

void StackDisplayTest::doubleClickCopiesShownText() {
    QFETCH(QStringList, labels);
    QFETCH(bool, separator);
    QFETCH(qint64, decimals);
    QFETCH(int, index);
    QFETCH(QString, expected);
    _w->settings()->set(tavlo::kThousandsSepSetting, separator);
    _w->settings()->set(tavlo::kDecimalPlacesSetting, decimals);
    _w->press(labels);
    QQuickItem* item = stackRowItems(_w->window()).value(index);
    QVERIFY(item);
    QCOMPARE(paintedValue(item), expected);
    const bool bottom = index == 3;
    const Painted label = levelLabel(QString::number(4 - index), bottom);
    QSignalSpy copied(rowOf(item), &StackRowModel::copiedText);

    doubleClick(_w->window(), item);
    QTRY_COMPARE(clipboard()->text(), expected);
    QTRY_COMPARE(paintedValue(item), QStringLiteral("copied"));
    // The note in green italics; the label stays as it was.
    QString problem = rowProblem(item, label, noteText());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), expected);

    wait(kNoteMs - 1);
    QCOMPARE(paintedValue(item), QStringLiteral("copied"));
    wait(1);
    QCOMPARE(paintedValue(item), expected);
    QVERIFY(!rowOf(item)->copied());
    problem = rowProblem(item, label, valueText(expected, bottom));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The note belongs to the row: a change under it shows the new value.
void StackDisplayTest::noteShowsNewValueAfterChange() {
    _w->press({"1", "5", "ENTER"});
    QQuickItem* bottom = stackRowItems(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    QTRY_VERIFY(rowOf(bottom)->copied());
    _w->press({"+/-"});
    const QString problem = rowProblem(bottom, levelLabel("1", true), noteText());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    wait(kNoteMs);
    QCOMPARE(paintedValue(bottom), QStringLiteral("-15"));
    QCOMPARE(clipboard()->text(), QStringLiteral("15"));
}

void StackDisplayTest::doubleClickOnEmptyRowDoesNothing_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("index");

    QTest::newRow("bottom_row_of_empty_stack") << QStringList{} << 3;
    QTest::newRow("top_row_of_empty_stack") << QStringList{} << 0;
    QTest::newRow("level_2_with_one_value") << QStringList{"9", "ENTER"} << 2;
}

void StackDisplayTest::doubleClickOnEmptyRowDoesNothing() {
    QFETCH(QStringList, labels);
    QFETCH(int, index);
    _w->press(labels);
    QQuickItem* item = stackRowItems(_w->window()).value(index);
    QSignalSpy copied(rowOf(item), &StackRowModel::copiedText);
    doubleClick(_w->window(), item);
    QTest::qWait(200);  // let any queued completion run
    QCOMPARE(clipboard()->text(), kSentinel);
    QVERIFY(!rowOf(item)->copied());
    QCOMPARE(paintedValue(item), QString());
    QCOMPARE(copied.size(), 0);
}

void StackDisplayTest::doubleClickOnInputRowDoesNothing() {
    _w->press({"4", "ENTER", "7"});
    QQuickItem* bottom = stackRowItems(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    rowOf(bottom)->onDoubleTap();
    QTest::qWait(200);
    QCOMPARE(clipboard()->text(), kSentinel);
    QCOMPARE(paintedValue(bottom), QStringLiteral("7"));
}

// Typing turns the bottom row into the input row: its note goes and its
// pending sequence must do nothing afterwards, also to the new row there.
void StackDisplayTest::typingEndsNoteOnBottomRow_data() {
    QTest::addColumn<bool>("waitForNote");
    QTest::newRow("typing_before_clipboard_answers") << false;
    QTest::newRow("typing_while_note_shows") << true;
}

void StackDisplayTest::typingEndsNoteOnBottomRow() {
    QFETCH(bool, waitForNote);
    _w->press({"1", "5", "ENTER"});
    QQuickItem* bottom = stackRowItems(_w->window()).value(3);
    StackRowModel* row = rowOf(bottom);
    if (waitForNote) {
        doubleClick(_w->window(), bottom);
        QTRY_VERIFY(row->copied());
    } else {
        row->onDoubleTap();  // its completion is still queued
    }
    _w->press({"7"});
    QVERIFY(row->isInput());
    QVERIFY(!row->copied());
    const QString problem = rowProblem(
        bottom, {QString::fromUtf8("▶"), expectedRowLabelFont(true), kAmber}, valueText("7", true));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Typing ends and a new level row takes the bottom before the old
    // sequence would have ended; it must not show a note.
    _w->press({"ENTER"});
    QCoreApplication::processEvents();  // a completion still queued runs
    QCOMPARE(paintedValue(bottom), QStringLiteral("7"));
    for (int i = 0; i < 15; ++i) {
        wait(100);
        QVERIFY2(!row->copied(), "a sequence of the removed row touched the new one");
    }
    QCOMPARE(paintedValue(bottom), QStringLiteral("7"));
}

// Notes on rows 1 to 3 stay when typing starts, now over the level one
// lower, and then show that level's value.
void StackDisplayTest::notesOnUpperRowsStayWhenTypingStarts() {
    _w->press({"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER"});
    const QList<QQuickItem*> rows = stackRowItems(_w->window());
    QQuickItem* second = rows.value(1);  // level 3: "2"
    QCOMPARE(paintedValue(second), QStringLiteral("2"));
    doubleClick(_w->window(), second);
    QTRY_VERIFY(rowOf(second)->copied());
    QCOMPARE(clipboard()->text(), QStringLiteral("2"));

    _w->press({"9"});
    const QString problem = rowProblem(second, levelLabel("2", false), noteText());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(paintedValue(rows.value(3)), QStringLiteral("9"));
    wait(kNoteMs);
    QCOMPARE(paintedValue(second), QStringLiteral("3"));
}

QTEST_MAIN(StackDisplayTest)
#include "stack_display_test.moc"
