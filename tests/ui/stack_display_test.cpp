// The stack display in the real window: which lines show what, in which
// colours and fonts, and the copy on a double click with its "copied" note.
#include <QClipboard>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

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
constexpr int kNoteWaitMs = 3000;  // the note lasts a second; generous guard
constexpr QRgb kBlock = 0xFF111111;
const QString kSentinel = QStringLiteral("clipboard before the test");

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// What a line paints: its label (level number or marker) and its value text,
// their colours, fonts and boxes (window coordinates).
QVariant drawn(QQuickItem* line, const char* property) {
    QQuickItem* text = lineText(line);
    return text ? text->property(property) : QVariant();
}
QString labelOf(QQuickItem* line) {
    return drawn(line, "drawnLabel").toString();
}
QString valueOf(QQuickItem* line) {
    return drawnValue(line);
}
QString labelColourOf(QQuickItem* line) {
    return hex(drawn(line, "labelColor").value<QColor>());
}
QString valueColourOf(QQuickItem* line) {
    return hex(drawn(line, "valueColor").value<QColor>());
}
QFont labelFontOf(QQuickItem* line) {
    return drawn(line, "labelFont").value<QFont>();
}
QFont valueFontOf(QQuickItem* line) {
    return drawn(line, "valueFont").value<QFont>();
}
QRectF boxOf(QQuickItem* line, const char* property) {
    QQuickItem* text = lineText(line);
    return text ? text->mapRectToScene(text->property(property).toRectF()) : QRectF();
}

// The ink of a line's label slot or value area, read from the window's pixels.
LabelInk labelInkOf(const QImage& image, QQuickItem* line) {
    const QRect area = sceneRect(line).toAlignedRect();
    return inkIn(image, area.adjusted(0, 0, -(area.width() - 44), 0), kBlock);
}
LabelInk valueInkOf(const QImage& image, QQuickItem* line) {
    return inkIn(image, sceneRect(line).toAlignedRect().adjusted(44, 0, 0, 0), kBlock);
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
    void longValuesShrinkThenLoseTheirLeftEnd_data();
    void longValuesShrinkThenLoseTheirLeftEnd();
    void shapeCacheGivesTheTextAndFontAskedFor();
    void valueOfTheSameWidthIsPaintedAnew();

    void doubleClickCopiesShownText_data();
    void doubleClickCopiesShownText();
    void noteShowsNewValueAfterChange();
    void doubleClickOnEmptyLineDoesNothing_data();
    void doubleClickOnEmptyLineDoesNothing();
    void doubleClickOnInputLineDoesNothing();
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
    _w->settings()->set(tavlo::kThousandsSepSetting, separator);
    _w->press(labels);

    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    const QStringList levelLabels{"4:", "3:", "2:", "1:"};
    for (int i = 0; i < 4; ++i) {
        const bool bottom = i == 3;
        QCOMPARE(labelOf(lines[i]), levelLabels[i]);
        QCOMPARE(labelColourOf(lines[i]), hex(bottom ? kAmber : kGrey));
        QCOMPARE(labelFontOf(lines[i]).pixelSize(), 13);
        QCOMPARE(labelFontOf(lines[i]).weight(), 600);
        QCOMPARE(labelFontOf(lines[i]).letterSpacing(), 1.0);
        QCOMPARE(valueOf(lines[i]), values[i]);
        QCOMPARE(placeOf(lines[i])->value(), values[i]);
        QCOMPARE(placeOf(lines[i])->highlighted(), bottom);
        QCOMPARE(valueColourOf(lines[i]), hex(bottom ? kWhite : kValueGrey));
        QCOMPARE(valueFontOf(lines[i]).weight(), 300);
        QVERIFY(!valueFontOf(lines[i]).italic());
        QVERIFY(QFontInfo(valueFontOf(lines[i])).fixedPitch());
    }
    // A value that fits keeps its full size.
    QCOMPARE(valueFontOf(lines[3]).pixelSize(), 28);

    // The pixels: each label in its colour, each value in its colour and
    // ending at the right margin.
    const QImage image = grab(_w->window());
    for (int i = 0; i < 4; ++i) {
        const bool bottom = i == 3;
        QCOMPARE(hex(labelInkOf(image, lines[i]).strongest), hex(bottom ? kAmber : kGrey));
        const LabelInk value = valueInkOf(image, lines[i]);
        if (values[i].isEmpty()) {
            QVERIFY2(value.box.isEmpty(), "nothing is drawn where there is no value");
            continue;
        }
        QCOMPARE(hex(value.strongest), hex(bottom ? kWhite : kValueGrey));
        QVERIFY2(std::abs(value.box.right() + 1 - (_w->window()->width() - 16)) <= 3,
                 qPrintable(QString::number(value.box.right())));
    }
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
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    _w->press(labels);

    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    const QStringList levelLabels{"3:", "2:", "1:"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(labelOf(lines[i]), levelLabels[i]);
        QCOMPARE(labelColourOf(lines[i]), hex(kGrey));
        QCOMPARE(valueOf(lines[i]), values[i]);
        QCOMPARE(valueColourOf(lines[i]), hex(kValueGrey));
        QVERIFY(!placeOf(lines[i])->highlighted());
    }
    QCOMPARE(labelOf(lines[3]), QString::fromUtf8("▶"));
    QCOMPARE(labelColourOf(lines[3]), hex(kAmber));
    QCOMPARE(labelFontOf(lines[3]).pixelSize(), 13);
    QCOMPARE(labelFontOf(lines[3]).weight(), 600);
    QCOMPARE(valueOf(lines[3]), input);
    QCOMPARE(valueColourOf(lines[3]), hex(kWhite));
    QCOMPARE(valueFontOf(lines[3]).weight(), 300);
    QVERIFY(QFontInfo(valueFontOf(lines[3])).fixedPitch());
    QVERIFY(placeOf(lines[3])->isInput());
}

// The core never types an empty text, so the model is fed one directly.
void StackDisplayTest::emptyInputShowsZero() {
    StackDisplayModel model(clipboard());
    tavlo::CalcState s;
    s._stack = tavlo::Stack{4.0};
    s._entering = true;
    model.update(tavlo::stackRows(s), s._stack.size());
    QVERIFY(model.place(3)->isInput());
    QCOMPARE(model.place(3)->shownText(), QStringLiteral("0"));
    QCOMPARE(model.place(2)->value(), QStringLiteral("4"));
    s._input = "12";
    model.update(tavlo::stackRows(s), s._stack.size());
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
    _w->settings()->set(tavlo::kThousandsSepSetting, true);
    _w->press(labels);
    const QList<QQuickItem*> lines = stackLines(_w->window());
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sceneRect(lines[i]), QRectF(0, 48 * i, _w->window()->width(), 48));
        const QRectF value = boxOf(lines[i], "valueRect");
        QVERIFY(value.top() >= 48 * i && value.bottom() <= 48 * (i + 1));
        QVERIFY2(value.left() >= boxOf(lines[i], "labelRect").right() &&
                     value.right() <= _w->window()->width() - 16 + 0.5,
                 qPrintable(valueOf(lines[i])));
    }
    // What was drawn: every line's value ink stays in its line, right of the
    // label's slot and inside the right margin.
    const QImage image = grab(_w->window());
    for (int i = 0; i < 4; ++i) {
        const LabelInk ink = valueInkOf(image, lines[i]);
        QVERIFY2(!ink.box.isEmpty() || valueOf(lines[i]).isEmpty(), qPrintable(valueOf(lines[i])));
        if (ink.box.isEmpty()) continue;
        QVERIFY2(ink.box.top() > 48 * i && ink.box.bottom() < 48 * (i + 1),
                 qPrintable(valueOf(lines[i])));
        QVERIFY2(ink.box.right() < _w->window()->width() - 16 + 1, qPrintable(valueOf(lines[i])));
        // Nothing of the value reaches into the label's slot.
        QVERIFY2(labelInkOf(image, lines[i]).box.right() < 16 + 28 - 2, qPrintable(valueOf(lines[i])));
    }
    QCOMPARE(stackLines(_w->window()).last()->parentItem()->height(), 192.0);
}

// The fitting alone, in the value font and the width of a 400 px line.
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
    const QFont base = model.place(3)->valueFont();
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

// Values move between lines; the shared cache must still hand each line the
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

// A line whose value changes to another of the same width, in the same font
// and place (SWAP of 42 and 43), must still be painted again: only the text
// differs.
void StackDisplayTest::valueOfTheSameWidthIsPaintedAnew() {
    _w->press({"4", "2", "ENTER", "4", "3", "ENTER"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    QVERIFY(bottom);
    const QRect area = sceneRect(bottom).toAlignedRect();
    const QImage with43 = grab(_w->window()).copy(area);
    _w->press({"SWAP"});
    QCOMPARE(valueOf(bottom), QStringLiteral("42"));
    const QImage with42 = grab(_w->window()).copy(area);
    QVERIFY2(with42 != with43, "the bottom line still shows 43 after SWAP");
    _w->press({"SWAP"});
    QVERIFY2(grab(_w->window()).copy(area) == with43, "43 painted back differs from before");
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
    _w->settings()->set(tavlo::kThousandsSepSetting, separator);
    _w->settings()->set(tavlo::kDecimalPlacesSetting, decimals);
    _w->press(labels);
    QQuickItem* item = stackLines(_w->window()).value(line);
    QVERIFY(item);
    QCOMPARE(valueOf(item), expected);
    const QString label = labelOf(item);
    QSignalSpy copied(placeOf(item), &StackRowModel::copiedText);

    doubleClick(_w->window(), item);
    QTRY_COMPARE(clipboard()->text(), expected);
    QTRY_COMPARE(valueOf(item), QStringLiteral("copied"));
    QCOMPARE(valueColourOf(item), hex(kNoteGreen));
    QCOMPARE(valueFontOf(item).pixelSize(), 16);
    QVERIFY(valueFontOf(item).italic());
    QCOMPARE(labelOf(item), label);
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), expected);

    QTRY_COMPARE_WITH_TIMEOUT(valueOf(item), expected, kNoteWaitMs);
    QVERIFY(!placeOf(item)->copied());
    QCOMPARE(valueFontOf(item).pixelSize(), 28);
}

// The note belongs to the place: a change under it shows the new value.
void StackDisplayTest::noteShowsNewValueAfterChange() {
    _w->press({"1", "5", "ENTER"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    QTRY_VERIFY(placeOf(bottom)->copied());
    _w->press({"+/-"});
    QCOMPARE(valueOf(bottom), QStringLiteral("copied"));
    QCOMPARE(labelOf(bottom), QStringLiteral("1:"));
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(bottom), QStringLiteral("-15"), kNoteWaitMs);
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
    QSignalSpy copied(placeOf(item), &StackRowModel::copiedText);
    doubleClick(_w->window(), item);
    QTest::qWait(200);  // let any queued completion run
    QCOMPARE(clipboard()->text(), kSentinel);
    QVERIFY(!placeOf(item)->copied());
    QCOMPARE(valueOf(item), QString());
    QCOMPARE(copied.size(), 0);
}

void StackDisplayTest::doubleClickOnInputLineDoesNothing() {
    _w->press({"4", "ENTER", "7"});
    QQuickItem* bottom = stackLines(_w->window()).value(3);
    doubleClick(_w->window(), bottom);
    placeOf(bottom)->onDoubleTap();
    QTest::qWait(200);
    QCOMPARE(clipboard()->text(), kSentinel);
    QCOMPARE(valueOf(bottom), QStringLiteral("7"));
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
    StackRowModel* place = placeOf(bottom);
    if (waitForNote) {
        doubleClick(_w->window(), bottom);
        QTRY_VERIFY(place->copied());
    } else {
        place->onDoubleTap();  // its completion is still queued
    }
    _w->press({"7"});
    QVERIFY(place->isInput());
    QVERIFY(!place->copied());
    QCOMPARE(valueOf(bottom), QStringLiteral("7"));
    QCOMPARE(valueColourOf(bottom), hex(kWhite));

    // Typing ends and a new level line takes the place before the old
    // sequence would have ended; it must not show a note.
    _w->press({"ENTER"});
    QCOMPARE(valueOf(bottom), QStringLiteral("7"));
    for (int i = 0; i < 15; ++i) {
        QTest::qWait(100);
        QVERIFY2(!place->copied(), "a sequence of the removed line touched the new one");
    }
    QCOMPARE(valueOf(bottom), QStringLiteral("7"));
}

// Notes on places 1 to 3 stay when typing starts, now over the level one
// lower, and then show that level's value.
void StackDisplayTest::notesOnUpperPlacesStayWhenTypingStarts() {
    _w->press({"1", "ENTER", "2", "ENTER", "3", "ENTER", "4", "ENTER"});
    const QList<QQuickItem*> lines = stackLines(_w->window());
    QQuickItem* second = lines.value(1);  // level 3: "2"
    QCOMPARE(valueOf(second), QStringLiteral("2"));
    doubleClick(_w->window(), second);
    QTRY_VERIFY(placeOf(second)->copied());
    QCOMPARE(clipboard()->text(), QStringLiteral("2"));

    _w->press({"9"});
    QCOMPARE(labelOf(second), QStringLiteral("2:"));
    QCOMPARE(valueOf(second), QStringLiteral("copied"));
    QCOMPARE(valueOf(lines.value(3)), QStringLiteral("9"));
    QTRY_COMPARE_WITH_TIMEOUT(valueOf(second), QStringLiteral("3"), kNoteWaitMs);
}

QTEST_MAIN(StackDisplayTest)
#include "stack_display_test.moc"
