// The stack display in the real window: which lines show what, in which
// colours and fonts, and the copy on a double click with its "copied" note.
#include <QClipboard>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr QRgb kAmber = 0xFFFFAA00;
constexpr QRgb kGrey = 0xFF666666;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kValueGrey = 0xFFDDDDDD;
constexpr QRgb kNoteGreen = 0xFF88DD88;
constexpr int kNoteWaitMs = 3000;  // the note lasts a second; generous guard
const QString kSentinel = QStringLiteral("clipboard before the test");

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// The label (level number or marker) and the value text of one line.
QQuickItem* labelText(QQuickItem* line) {
    return textItems(line).value(0);
}
QQuickItem* valueText(QQuickItem* line) {
    return textItems(line).value(1);
}
QString textOf(QQuickItem* text) {
    return text ? text->property("text").toString() : QStringLiteral("<no text item>");
}
QString colourOf(QQuickItem* text) {
    return text ? hex(text->property("color").value<QColor>()) : QStringLiteral("<none>");
}
QFont fontOf(QQuickItem* text) {
    return text ? text->property("font").value<QFont>() : QFont();
}

void doubleClick(QQuickWindow* window, QQuickItem* line) {
    QTest::mouseDClick(window, Qt::LeftButton, {}, sceneRect(line).center().toPoint());
}

}  // namespace

class StackDisplayTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void levelLines_data();
    void levelLines();
    void typingLines_data();
    void typingLines();
    void emptyInputShowsZero();
    void blockKeepsFourLinesOf48_data();
    void blockKeepsFourLinesOf48();

    void doubleClickCopiesShownText_data();
    void doubleClickCopiesShownText();
    void noteShowsNewValueAfterChange();
    void doubleClickOnEmptyLineDoesNothing_data();
    void doubleClickOnEmptyLineDoesNothing();
    void doubleClickOnInputLineDoesNothing();
    void secondDoubleClickWhileNoteShows();
    void typingEndsNoteOnBottomPlace_data();
    void typingEndsNoteOnBottomPlace();
    void notesOnUpperPlacesStayWhenTypingStarts();

  private:
    std::unique_ptr<TavloWindow> _w;
};

void StackDisplayTest::init() {
    _w = std::make_unique<TavloWindow>();
    QVERIFY(_w->ready());
    clipboard()->setText(kSentinel);
}

void StackDisplayTest::cleanup() {
    _w.reset();
}

// Lines top to bottom when no number is typed: levels 4..1, "1:" in amber
// with a white value, the others grey with #DDDDDD values.
void StackDisplayTest::levelLines_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("empty_stack_shows_four_empty_levels")
        << QStringList{} << false << QStringList{"", "", "", ""};
    QTest::newRow("one_value_only_on_bottom_line")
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

void StackDisplayTest::levelLines() {
    QFETCH(QStringList, labels);
    QFETCH(bool, separator);
    QFETCH(QStringList, values);
    _w->screen()->setThousandsSep(separator);
    _w->press(labels);

    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    const QStringList levelLabels{"4:", "3:", "2:", "1:"};
    for (int i = 0; i < 4; ++i) {
        const bool bottom = i == 3;
        QCOMPARE(textOf(labelText(lines[i])), levelLabels[i]);
        QCOMPARE(colourOf(labelText(lines[i])), hex(bottom ? kAmber : kGrey));
        QCOMPARE(fontOf(labelText(lines[i])).pixelSize(), 13);
        QCOMPARE(fontOf(labelText(lines[i])).weight(), 600);
        QCOMPARE(fontOf(labelText(lines[i])).letterSpacing(), 1.0);
        QCOMPARE(textOf(valueText(lines[i])), values[i]);
        QCOMPARE(placeOf(lines[i])->value(), values[i]);
        QCOMPARE(placeOf(lines[i])->highlighted(), bottom);
        QCOMPARE(colourOf(valueText(lines[i])), hex(bottom ? kWhite : kValueGrey));
        QCOMPARE(fontOf(valueText(lines[i])).weight(), 300);
        QVERIFY(!fontOf(valueText(lines[i])).italic());
        QVERIFY(QFontInfo(fontOf(valueText(lines[i]))).fixedPitch());
    }
    // A value that fits keeps its full size.
    QCOMPARE(fontOf(valueText(lines[3])).pixelSize(), 28);
}

// While typing: levels 3..1 with no highlight, then "▶" and the typed text,
// never grouped.
void StackDisplayTest::typingLines_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("input");

    QTest::newRow("first_digit_on_empty_stack")
        << QStringList{"7"} << QStringList{"", "", ""} << "7";
    QTest::newRow("levels_move_up_one_place")
        << QStringList{"1", "ENTER", "2", "ENTER", "3"} << QStringList{"", "1", "2"} << "3";
    QTest::newRow("typed_text_is_not_grouped")
        << QStringList{"1", "2", "3", "4", "5", "6", "7"} << QStringList{"", "", ""} << "1234567";
    QTest::newRow("typed_exponent_shows_as_typed")
        << QStringList{"2", "EXP"} << QStringList{"", "", ""} << "2e0";
}

void StackDisplayTest::typingLines() {
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    QFETCH(QString, input);
    _w->screen()->setThousandsSep(true);
    _w->press(labels);

    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    const QStringList levelLabels{"3:", "2:", "1:"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(textOf(labelText(lines[i])), levelLabels[i]);
        QCOMPARE(colourOf(labelText(lines[i])), hex(kGrey));
        QCOMPARE(textOf(valueText(lines[i])), values[i]);
        QCOMPARE(colourOf(valueText(lines[i])), hex(kValueGrey));
        QVERIFY(!placeOf(lines[i])->highlighted());
    }
    QCOMPARE(textOf(labelText(lines[3])), QString::fromUtf8("▶"));
    QCOMPARE(colourOf(labelText(lines[3])), hex(kAmber));
    QCOMPARE(fontOf(labelText(lines[3])).pixelSize(), 13);
    QCOMPARE(fontOf(labelText(lines[3])).weight(), 600);
    QCOMPARE(textOf(valueText(lines[3])), input);
    QCOMPARE(colourOf(valueText(lines[3])), hex(kWhite));
    QCOMPARE(fontOf(valueText(lines[3])).weight(), 300);
    QVERIFY(QFontInfo(fontOf(valueText(lines[3]))).fixedPitch());
    QVERIFY(placeOf(lines[3])->isInput());
}

// The core never types an empty text, so the model is fed one directly.
void StackDisplayTest::emptyInputShowsZero() {
    StackDisplayModel model(clipboard());
    tavlo::CalcState s;
    s._stack = tavlo::Stack{4.0};
    s._entering = true;
    model.update(tavlo::displayLines(s));
    QVERIFY(model.place(3)->isInput());
    QCOMPARE(model.place(3)->shownText(), QStringLiteral("0"));
    QCOMPARE(model.place(2)->value(), QStringLiteral("4"));
    s._input = "12";
    model.update(tavlo::displayLines(s));
    QCOMPARE(model.place(3)->shownText(), QStringLiteral("12"));
}

// However deep the stack and however long a value, the block is four lines
// of 48 and no value text spills out of its line.
void StackDisplayTest::blockKeepsFourLinesOf48_data() {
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

void StackDisplayTest::blockKeepsFourLinesOf48() {
    QFETCH(QStringList, labels);
    _w->screen()->setThousandsSep(true);
    _w->press(labels);
    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sceneRect(lines[i]), QRectF(0, 48 * i, _w->window()->width(), 48));
        QQuickItem* value = valueText(lines[i]);
        const QRectF box = sceneRect(value);
        QVERIFY(box.top() >= 48 * i && box.bottom() <= 48 * (i + 1));
        QVERIFY2(value->property("paintedWidth").toDouble() <= box.width() + 0.5,
                 qPrintable(textOf(value)));
        QVERIFY(box.left() >= sceneRect(labelText(lines[i])).right());
    }
    QCOMPARE(stackLines(_w->window()).last()->parentItem()->height(), 192.0);
}

void StackDisplayTest::doubleClickCopiesShownText_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<qint64>("decimals");
    QTest::addColumn<int>("line");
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
    QTest::newRow("upper_line_copies_its_level")
        << QStringList{"1", "ENTER", "2", "ENTER"} << false << qint64(-1) << 2 << "1";
}

void StackDisplayTest::doubleClickCopiesShownText() {
    QFETCH(QStringList, labels);
    QFETCH(bool, separator);
    QFETCH(qint64, decimals);
    QFETCH(int, line);
    QFETCH(QString, expected);
    _w->screen()->setThousandsSep(separator);
    _w->screen()->setDecimalPlaces(decimals);
    _w->press(labels);
    QQuickItem* item = stackLines(_w->window()).value(line);
    QVERIFY(item);
    QCOMPARE(textOf(valueText(item)), expected);
    const QString label = textOf(labelText(item));
    QSignalSpy copied(placeOf(item), &StackPlace::copiedText);

    doubleClick(_w->window(), item);
    QTRY_COMPARE(clipboard()->text(), expected);
    QTRY_COMPARE(textOf(valueText(item)), QStringLiteral("copied"));
    QCOMPARE(colourOf(valueText(item)), hex(kNoteGreen));
    QCOMPARE(fontOf(valueText(item)).pixelSize(), 16);
    QVERIFY(fontOf(valueText(item)).italic());
    QCOMPARE(textOf(labelText(item)), label);
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), expected);

    QTRY_COMPARE_WITH_TIMEOUT(textOf(valueText(item)), expected, kNoteWaitMs);
    QVERIFY(!placeOf(item)->copied());
    QCOMPARE(fontOf(valueText(item)).pixelSize(), 28);
}

// The note belongs to the place: a change under it shows the new value.
void StackDisplayTest::noteShowsNewValueAfterChange() {
    _w->press({"1", "5", "ENTER"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    QTRY_VERIFY(placeOf(bottom)->copied());
    _w->press({"+/-"});
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("copied"));
    QCOMPARE(textOf(labelText(bottom)), QStringLiteral("1:"));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(valueText(bottom)), QStringLiteral("-15"), kNoteWaitMs);
    QCOMPARE(clipboard()->text(), QStringLiteral("15"));
}

void StackDisplayTest::doubleClickOnEmptyLineDoesNothing_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("line");

    QTest::newRow("bottom_line_of_empty_stack") << QStringList{} << 3;
    QTest::newRow("top_line_of_empty_stack") << QStringList{} << 0;
    QTest::newRow("level_2_with_one_value") << QStringList{"9", "ENTER"} << 2;
}

void StackDisplayTest::doubleClickOnEmptyLineDoesNothing() {
    QFETCH(QStringList, labels);
    QFETCH(int, line);
    _w->press(labels);
    QQuickItem* item = stackLines(_w->window()).value(line);
    QSignalSpy copied(placeOf(item), &StackPlace::copiedText);
    doubleClick(_w->window(), item);
    QTest::qWait(200);  // let any queued completion run
    QCOMPARE(clipboard()->text(), kSentinel);
    QVERIFY(!placeOf(item)->copied());
    QCOMPARE(textOf(valueText(item)), QString());
    QCOMPARE(copied.size(), 0);
}

void StackDisplayTest::doubleClickOnInputLineDoesNothing() {
    _w->press({"4", "ENTER", "7"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    placeOf(bottom)->onDoubleTap();
    QTest::qWait(200);
    QCOMPARE(clipboard()->text(), kSentinel);
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("7"));
}

// A second double click while the note shows copies again; the note then
// goes when its time is up and does not come back.
void StackDisplayTest::secondDoubleClickWhileNoteShows() {
    _w->press({"4", "2", "ENTER"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    QSignalSpy copied(placeOf(bottom), &StackPlace::copiedText);
    doubleClick(_w->window(), bottom);
    QTRY_VERIFY(placeOf(bottom)->copied());
    clipboard()->setText(kSentinel);
    doubleClick(_w->window(), bottom);
    QTRY_COMPARE(clipboard()->text(), QStringLiteral("42"));
    QTRY_COMPARE(copied.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(textOf(valueText(bottom)), QStringLiteral("42"), kNoteWaitMs);
    QTest::qWait(1500);  // past every pending sequence
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("42"));
    QVERIFY(!placeOf(bottom)->copied());
}

// Typing turns the bottom place into the input line: its note goes and its
// pending sequence must do nothing afterwards, also to the new line there.
void StackDisplayTest::typingEndsNoteOnBottomPlace_data() {
    QTest::addColumn<bool>("waitForNote");
    QTest::newRow("typing_before_clipboard_answers") << false;
    QTest::newRow("typing_while_note_shows") << true;
}

void StackDisplayTest::typingEndsNoteOnBottomPlace() {
    QFETCH(bool, waitForNote);
    _w->press({"1", "5", "ENTER"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    StackPlace* place = placeOf(bottom);
    if (waitForNote) {
        doubleClick(_w->window(), bottom);
        QTRY_VERIFY(place->copied());
    } else {
        place->onDoubleTap();  // its completion is still queued
    }
    _w->press({"7"});
    QVERIFY(place->isInput());
    QVERIFY(!place->copied());
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("7"));
    QCOMPARE(colourOf(valueText(bottom)), hex(kWhite));

    // Typing ends and a new level line takes the place before the old
    // sequence would have ended; it must not show a note.
    _w->press({"ENTER"});
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("7"));
    for (int i = 0; i < 15; ++i) {
        QTest::qWait(100);
        QVERIFY2(!place->copied(), "a sequence of the removed line touched the new one");
    }
    QCOMPARE(textOf(valueText(bottom)), QStringLiteral("7"));
}

// Notes on places 1 to 3 stay when typing starts, now over the level one
// lower, and then show that level's value.
void StackDisplayTest::notesOnUpperPlacesStayWhenTypingStarts() {
    _w->press({"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER"});
    const QList<QQuickItem*> lines = stackLines(_w->window());
    QQuickItem* second = lines.value(1);  // level 3: "2"
    QCOMPARE(textOf(valueText(second)), QStringLiteral("2"));
    doubleClick(_w->window(), second);
    QTRY_VERIFY(placeOf(second)->copied());
    QCOMPARE(clipboard()->text(), QStringLiteral("2"));

    _w->press({"9"});
    QCOMPARE(textOf(labelText(second)), QStringLiteral("2:"));
    QCOMPARE(textOf(valueText(second)), QStringLiteral("copied"));
    QCOMPARE(textOf(valueText(lines.value(3))), QStringLiteral("9"));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(valueText(second)), QStringLiteral("3"), kNoteWaitMs);
}

QTEST_MAIN(StackDisplayTest)
#include "stack_display_test.moc"
