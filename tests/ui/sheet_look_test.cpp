// How the settings sheet looks: opened by holding "AC", its title and labels
// top to bottom, its segments left to right below their labels, its own
// background over the dimmed window, and which segments are drawn selected
// (item colours and rendered pixels) for the stored settings.
#include <QTest>
#include <algorithm>

#include "tests/ui/sheet_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// The most inked pixel within `area`: the one that differs most from `fill`.
QRgb mostInked(const QImage& image, const QRect& area, QRgb fill) {
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    QRgb inked = fill;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (distance(image.pixel(x, y), fill) > distance(inked, fill))
                inked = image.pixel(x, y);
        }
    }
    return inked;
}

// True when `seen` is `label` blended over `fill`, at least half covered.
bool labelInk(QRgb seen, QRgb fill, QRgb label) {
    const auto between = [](int v, int a, int b) {
        return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1;
    };
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    return between(qRed(seen), qRed(fill), qRed(label)) &&
           between(qGreen(seen), qGreen(fill), qGreen(label)) &&
           between(qBlue(seen), qBlue(fill), qBlue(label)) &&
           2 * distance(seen, fill) >= distance(label, fill);
}

// Checks one segment's colours: the items' colours, and the fill, border and
// label as rendered in `image`.
void checkSegmentColors(const QImage& image, QQuickItem* item) {
    const bool selected = item->property("selected").toBool();
    const SegmentColors& want = selected ? kSelected : kNotSelected;
    const QString what = item->property("label").toString() + (selected ? " selected" : "");
    QQuickItem* box = item->childItems().value(0);
    QVERIFY2(box && box->inherits("QQuickRectangle"), qPrintable(what));
    QCOMPARE(hex(box->property("color").value<QColor>()), hex(want.fill));
    QObject* border = box->property("border").value<QObject*>();
    QVERIFY(border);
    QCOMPARE(hex(border->property("color").value<QColor>()), hex(want.border));
    const QList<QQuickItem*> texts = textItems(item);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(hex(texts[0]->property("color").value<QColor>()), hex(want.label));

    const QRectF r = sceneRect(item);
    const int y = qRound(r.center().y());
    QVERIFY2(image.pixel(qRound(r.left()) + 5, y) == want.fill,
             qPrintable(what + " fill " + hex(image.pixel(qRound(r.left()) + 5, y))));
    // The border's middle row: the one-pixel border on the segment's edge.
    const int top = qRound(r.top());
    const int x = qRound(r.center().x());
    QVERIFY2(image.pixel(x, top) == want.border,
             qPrintable(what + " border " + hex(image.pixel(x, top))));
    // The label's glyphs: the pixel that differs most from the fill is the
    // label's colour blended over the fill, at least half covered.
    const QRgb inked = mostInked(image, sceneRect(texts[0]).toAlignedRect(), want.fill);
    QVERIFY2(labelInk(inked, want.fill, want.label),
             qPrintable(what + " label drawn in " + hex(inked)));
}

void checkAllSegmentColors(const TavloWindow& w, const QImage& image) {
    const QList<QQuickItem*> all = segments(w);
    QVERIFY2(!all.isEmpty(), qPrintable(notFound()));
    for (QQuickItem* s : all) {
        checkSegmentColors(image, s);
        if (QTest::currentTestFailed()) return;
    }
}

// The Text showing `text` in the sheet's content.
QQuickItem* textShowing(const TavloWindow& w, const QString& text) {
    for (QQuickItem* item : textItems(flickable(w))) {
        if (item->property("text").toString() == text) return item;
    }
    return nullptr;
}

// The title, white, then the five labels, grey, each below the one before;
// the close button right of the title. The Texts land in `titles`.
void checkTitlesInOrder(const TavloWindow& w, QList<QQuickItem*>* titles) {
    SHEET_FIND(title, sheetItem(w, kTitleName));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Settings"));
    QCOMPARE(hex(title->property("color").value<QColor>()), hex(0xFFFFFFFF));
    titles->append(title);
    const QStringList labels{"Decimal Places", "Thousands Separator", "Haptic Touch",
                             "Display Mode", "Undo Memory Limit"};
    for (const QString& label : labels) {
        QQuickItem* found = textShowing(w, label);
        QVERIFY2(found, qPrintable("no text " + label));
        QVERIFY2(sceneRect(found).top() > sceneRect(titles->last()).bottom(), qPrintable(label));
        const QColor c = found->property("color").value<QColor>();
        QVERIFY2(c.red() == c.green() && c.green() == c.blue() && c.red() > 0x40 && c.red() < 0xE0,
                 qPrintable(hex(c) + " is not grey"));
        titles->append(found);
    }
    // The segment rows' labels are SheetLabels, the switches' their rows'.
    for (int i : {1, 4, 5}) {
        const QQuickItem* holder = titles->at(i)->parentItem();
        QVERIFY2(
            holder && holder->objectName() == QLatin1String(kLabelName),
            qPrintable(QStringLiteral("\"%1\" is not in a \"%2\"").arg(labels[i - 1], kLabelName)));
    }
    SHEET_FIND(close, closeButton(w));
    QVERIFY(sceneRect(close).left() > sceneRect(title).right());
}

// Segments in three rows, each row below its label and above the next one,
// left to right; the two switches.
void checkSegmentRows(const TavloWindow& w, const QList<QQuickItem*>& titles) {
    const QList<QQuickItem*> all = segments(w);
    QStringList labels;
    for (QQuickItem* s : all) labels.append(s->property("label").toString());
    QCOMPARE(labels, kDecimalLabels + kThemeLabels + kUndoLabels);
    const auto rowBetween = [&](int first, int count, QQuickItem* above, QQuickItem* below) {
        for (int i = first; i < first + count; ++i) {
            const QRectF r = sceneRect(all[i]);
            if (r.top() != sceneRect(all[first]).top()) return false;
            if (i > first && r.left() <= sceneRect(all[i - 1]).right()) return false;
            if (r.top() <= sceneRect(above).bottom()) return false;
            if (below && r.bottom() >= sceneRect(below).top()) return false;
        }
        return true;
    };
    QVERIFY(rowBetween(0, 5, titles[1], titles[2]));
    QVERIFY(rowBetween(5, 3, titles[4], titles[5]));
    QVERIFY(rowBetween(8, 4, titles[5], nullptr));
    QVERIFY2(switchOf(w, "Thousands Separator"), qPrintable(notFound()));
    QVERIFY2(switchOf(w, "Haptic Touch"), qPrintable(notFound()));
}

}  // namespace

class SheetLookTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { useOwnFolders(); }

  private slots:
    void opensWithRowsInOrder_data();
    void opensWithRowsInOrder();
    void selectionFollowsCopies_data();
    void selectionFollowsCopies();
    void scrollIndicatorShowsOnTheSheet_data();
    void scrollIndicatorShowsOnTheSheet();
};

void SheetLookTest::opensWithRowsInOrder_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<uint>("windowColor");
    QTest::newRow("dark_mode") << QJsonObject{} << uint(kDarkWindow);
    QTest::newRow("light_mode") << QJsonObject{{"themeMode", "light"}} << uint(kLightWindow);
}

// A real press held on "AC" opens the sheet with its title, its five labels
// top to bottom and its segments left to right, on its own background in
// every mode, over the dimmed window.
void SheetLookTest::opensWithRowsInOrder() {
    QFETCH(QJsonObject, prefs);
    QFETCH(uint, windowColor);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QVERIFY(waitForBackground(w.window(), windowColor));
    QVERIFY(!settingsSheetOpen(w.window()));
    QVERIFY(openByLongPress(w));
    QList<QQuickItem*> titles;
    checkTitlesInOrder(w, &titles);
    if (QTest::currentTestFailed()) return;
    checkSegmentRows(w, titles);
    if (QTest::currentTestFailed()) return;

    // The window above the sheet is dimmed once the dim has faded in.
    QTRY_VERIFY2(dimmedOver(grab(w.window()).pixel(1, 194), windowColor),
                 qPrintable(pixelHex(w.window(), {1, 194})));
    const QImage image = grab(w.window());
    SHEET_FIND(back, background(w));
    const QRectF sheet = sceneRect(back);
    QCOMPARE(sheet.bottom(), qreal(w.window()->height()));
    const int labelY = qRound(sceneRect(titles[1]).center().y());
    QCOMPARE(hex(image.pixel(qRound(sheet.left()) + 5, labelY)), hex(kSheetBackground));
    QCOMPARE(hex(image.pixel(qRound(sheet.center().x()), qRound(sheet.bottom()) - 5)),
             hex(kSheetBackground));
    QVERIFY(sheet.top() > 200);

    const QStringList selectedAtStart{"Auto", prefs.isEmpty() ? "Dark" : "Light", "10"};
    QCOMPARE(selectedSegments(w), selectedAtStart);
    checkAllSegmentColors(w, image);
}

void SheetLookTest::selectionFollowsCopies_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("haptics");
    QTest::newRow("defaults_auto_dark_10")
        << QJsonObject{} << QStringList{"Auto", "Dark", "10"} << false << true;
    QTest::newRow("stored_3_decimals_selects_no_decimals_segment")
        << QJsonObject{{"decimalPlaces", 3}} << QStringList{"Dark", "10"} << false << true;
    QTest::newRow("undo_limit_0_selects_infinity")
        << QJsonObject{{"undoLimit", 0}} << QStringList{"Auto", "Dark", kUndoLabels[0]} << false
        << true;
    QTest::newRow("undo_limit_7_selects_no_undo_segment")
        << QJsonObject{{"undoLimit", 7}} << QStringList{"Auto", "Dark"} << false << true;
    QTest::newRow("stored_system_selects_system")
        << QJsonObject{{"themeMode", "system"}} << QStringList{"Auto", "System", "10"} << false
        << true;
    QTest::newRow("offered_values_each_selected")
        << QJsonObject{{"decimalPlaces", 8},
                       {"undoLimit", 5},
                       {"themeMode", "light"},
                       {"thousandsSep", true},
                       {"hapticEnabled", false}}
        << QStringList{"8", "Light", "5"} << true << false;
    QTest::newRow("zero_decimals_is_not_auto")
        << QJsonObject{{"decimalPlaces", 0}} << QStringList{"0", "Dark", "10"} << false << true;
}

// Exactly the segments whose value equals the sheet's copy are selected and
// drawn so, and the switches show the copies.
void SheetLookTest::selectionFollowsCopies() {
    QFETCH(QJsonObject, prefs);
    QFETCH(QStringList, selected);
    QFETCH(bool, separator);
    QFETCH(bool, haptics);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QCOMPARE(selectedSegments(w), selected);
    QCOMPARE(switchChecked(w, "Thousands Separator"), separator);
    QCOMPARE(switchChecked(w, "Haptic Touch"), haptics);
    checkAllSegmentColors(w, grab(w.window()));
}

void SheetLookTest::scrollIndicatorShowsOnTheSheet_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<uint>("windowColor");
    QTest::newRow("dark_mode") << QJsonObject{} << uint(kDarkWindow);
    QTest::newRow("light_mode") << QJsonObject{{"themeMode", "light"}} << uint(kLightWindow);
}

// In a window too short for the sheet, the indicator at the sheet's right
// edge shows while the content is dragged, clearly lighter than the sheet,
// which is dark in both modes.
void SheetLookTest::scrollIndicatorShowsOnTheSheet() {
    QFETCH(QJsonObject, prefs);
    QFETCH(uint, windowColor);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QVERIFY(waitForBackground(w.window(), windowColor));
    QVERIFY(openInShortWindow(w, 360));
    SHEET_FIND(flick, flickable(w));

    // Held in the middle of a drag: the content is moving.
    const QRectF area = sceneRect(flick);
    const QPoint from(qRound(area.center().x()), qRound(area.bottom()) - 20);
    QTest::mousePress(w.window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 15; ++step)
        QTest::mouseMove(w.window(), from - QPoint(0, 10 * step), 16);
    QTRY_VERIFY(flick->property("moving").toBool());
    const QImage image = grab(w.window());
    QTest::mouseRelease(w.window(), Qt::LeftButton, {}, from - QPoint(0, 150), 16);

    // The strip along the right edge, below the rounded corner: the controls
    // keep 20 pixels from the edge, so only the indicator draws there.
    const QRect strip(qRound(area.right()) - 8, qRound(area.top()) + 16, 8,
                      qRound(area.height()) - 32);
    const QRgb inked = mostInked(image, strip, kSheetBackground);
    const auto lighter = [](int seen, int sheet) { return seen - sheet >= 0x20; };
    QVERIFY2(lighter(qRed(inked), qRed(kSheetBackground)) &&
                 lighter(qGreen(inked), qGreen(kSheetBackground)) &&
                 lighter(qBlue(inked), qBlue(kSheetBackground)),
             qPrintable("the indicator shows as " + hex(inked) + " on the sheet's " +
                        hex(kSheetBackground)));
}

QTEST_MAIN(SheetLookTest)
#include "sheet_look_test.moc"
