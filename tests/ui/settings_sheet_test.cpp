// The settings sheet in the real window: opened by holding "AC", its rows and
// colours, what each control does at once and writes to the preferences file,
// the ways to close it (and the keys that do not), keyboard focus, a window
// too short for the sheet, and what assistive technology is told.
#include <QAccessible>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "tests/ui/ui_test_support.h"
#include "ui/settings_sheet_state.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

// This is the same value as kDarkWindow, so in dark mode a pixel of the sheet can be told from the
// window only because the window around it is dimmed, to about 0x0A per channel.
constexpr QRgb kSheetBackground = 0xFF1A1A1A;
constexpr QRgb kDarkWindow = 0xFF1A1A1A;
constexpr QRgb kLightWindow = 0xFFF2F2F7;

// A segment's colours: fill, border, label.
struct SegmentColors {
    QRgb fill, border, label;
};
// The border and the label share one colour when selected. When not selected they differ, so the
// two must be compared separately.
constexpr SegmentColors kSelected{0xFF2A3A4A, 0xFF88BBDD, 0xFF88BBDD};
constexpr SegmentColors kNotSelected{0xFF2A2A2A, 0xFF333333, 0xFF666666};

// These three lists hold the text drawn on the segments and also serve as lookup keys. No label
// occurs twice across them, which is what lets segment() find a control by its label without
// naming the row. A new value that repeats a label from another row would make that lookup
// ambiguous.
const QStringList kDecimalLabels{"Auto", "0", "2", "4", "8"};
const QStringList kThemeLabels{"Dark", "Light", "System"};
const QStringList kUndoLabels{QString::fromUtf8("∞"), "5", "10", "20"};

// Looks the sheet up afresh on each call, so the helpers built on it follow a sheet that has been
// closed and opened again. It can be null, and copiesOf(), sheetItem() and sheetGone() handle that
// case.
QObject* sheetOf(const TavloWindow& w) {
    return settingsSheet(w.window());
}

// The state object is reached through the sheet's "state" property. The result is null without a
// sheet, and also when the property holds an object of another type, because qobject_cast then
// fails.
SettingsSheetState* copiesOf(const TavloWindow& w) {
    QObject* sheet = sheetOf(w);
    return sheet ? qobject_cast<SettingsSheetState*>(sheet->property("state").value<QObject*>())
                 : nullptr;
}

// The property is read by name through the meta-object. A missing property, or one that holds no
// item, gives null just as a missing sheet does.
QQuickItem* sheetItem(const TavloWindow& w, const char* property) {
    QObject* sheet = sheetOf(w);
    return sheet ? sheet->property(property).value<QQuickItem*>() : nullptr;
}

// The sheet's scrolling content and its background, which spans the sheet.
QQuickItem* flickable(const TavloWindow& w) {
    return sheetItem(w, "contentItem");
}
QQuickItem* background(const TavloWindow& w) {
    return sheetItem(w, "background");
}

// Segments are recognised by what they expose and not by a type name: a property "accessibleName"
// together with a parameterless signal "tapped()". Renaming either one in the sheet makes
// sheetItems() return no segments, and the label comparisons then fail.
bool isSegment(const QQuickItem* item) {
    const QMetaObject* m = item->metaObject();
    return m->indexOfProperty("accessibleName") >= 0 && m->indexOfSignal("tapped()") >= 0;
}
// The signal "activated()" alone marks the close button, so another item in the sheet's content
// that gains a signal with this signature would be taken for it as well.
bool isCloseButton(const QQuickItem* item) {
    return item->metaObject()->indexOfSignal("activated()") >= 0;
}
// inherits() compares class names along the whole base chain, so a switch customised in QML still
// matches and no private Qt header is needed.
bool isSwitch(const QQuickItem* item) {
    return item->inherits("QQuickSwitch");
}
bool isFocusRing(const QQuickItem* item) {
    return item->metaObject()->indexOfProperty("shown") >= 0;
}

// The sheet's items matching `match`, top to bottom, then left to right.
QList<QQuickItem*> sheetItems(const TavloWindow& w, bool (*match)(const QQuickItem*)) {
    // The search starts at the sheet's scrolling content, so items of the calculator beneath are
    // not found even where their text is the same as a segment's.
    QList<QQuickItem*> found;
    for (QQuickItem* item : allItems(flickable(w))) {
        if (match(item)) found.append(item);
    }
    // Tops are compared after rounding, so that controls of one row stay in one row despite
    // fractions of a pixel. Tops of 100.2 and 100.4 both round to 100, and the left edges then
    // decide. Tests rely on this order when they compare label lists or address segments by index.
    std::stable_sort(found.begin(), found.end(), [](const QQuickItem* a, const QQuickItem* b) {
        const QRectF ra = sceneRect(a), rb = sceneRect(b);
        return qRound(ra.top()) != qRound(rb.top()) ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    return found;
}

// The first match in reading order wins, and null means that no segment carries the label. The
// label is the drawn text, not the stored value: "Auto" stands for -1 and the infinity sign for 0.
QQuickItem* segment(const TavloWindow& w, const QString& label) {
    for (QQuickItem* item : sheetItems(w, isSegment)) {
        if (item->property("label").toString() == label) return item;
    }
    return nullptr;
}

// The switch of the row labelled `text`.
QQuickItem* switchOf(const TavloWindow& w, const QString& text) {
    // The switch is identified through its parent, because the row's text is a property of the
    // parent item and not of the switch.
    for (QQuickItem* item : sheetItems(w, isSwitch)) {
        if (item->parentItem() && item->parentItem()->property("text").toString() == text)
            return item;
    }
    return nullptr;
}

// value(0) yields null on an empty list, so a missing close button shows up as a null item and not
// as an out-of-range access.
QQuickItem* closeButton(const TavloWindow& w) {
    return sheetItems(w, isCloseButton).value(0);
}

// The control a label names: a segment, a switch row's text or "Close settings".
QQuickItem* controlNamed(const TavloWindow& w, const QString& name) {
    // The fixed name is tested first, then segments, then switches. Unknown names end in
    // switchOf() and give null, so callers can check one pointer whatever the kind of control.
    if (name == QLatin1String("Close settings")) return closeButton(w);
    if (QQuickItem* s = segment(w, name)) return s;
    return switchOf(w, name);
}

// The labels of the segments drawn selected, in order.
QStringList selectedSegments(const TavloWindow& w) {
    // Because the list keeps the sheet's order, one comparison covers all three rows. {"Auto",
    // "Dark", "10"} means one selection per row, and {"Dark", "10"} means that no decimals segment
    // is selected.
    QStringList selected;
    for (QQuickItem* item : sheetItems(w, isSegment)) {
        if (item->property("selected").toBool())
            selected.append(item->property("label").toString());
    }
    return selected;
}

// True once no sheet is shown any more: closed and its closing finished.
bool sheetGone(const TavloWindow& w) {
    // This is a stricter test than settingsSheetOpen() being false: it also waits for the sheet to
    // stop being visible. A test that opens the sheet a second time needs it, so as not to meet
    // the old sheet while it is still going away.
    const QObject* sheet = sheetOf(w);
    return !sheet || !sheet->property("visible").toBool();
}

// Only direct children are examined, so the ring has to be an immediate child of the control.
// isVisible() reports effective visibility, which means that a ring inside a hidden parent does
// not count.
bool ringShown(const QQuickItem* item) {
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QQuickItem* c) { return isFocusRing(c) && c->isVisible(); });
}

// The accessible name of a control.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The click is sent to the window at the item's centre, not to the item, so whatever lies on top
// at that point receives it. The item therefore has to be scrolled into view first.
void click(const TavloWindow& w, const QQuickItem* item) {
    QTest::mouseClick(w.window(), Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

// Holds the mouse on "AC" until the sheet is open, then releases it after a
// hold of 1.5 s as the timestamps tell.
bool openByLongPress(TavloWindow& w) {
    // The position is taken before the press and reused for the release, so that both happen at
    // the same point even though the sheet appears in between.
    QQuickItem* ac = keyItem(w.window(), "AC");
    if (!ac) return false;
    const QPoint at = sceneRect(ac).center().toPoint();
    QTest::mousePress(w.window(), Qt::LeftButton, {}, at);
    const bool opened = QTest::qWaitFor([&w] { return settingsSheetOpen(w.window()); });
    QTest::mouseRelease(w.window(), Qt::LeftButton, {}, at, 1500);
    // The state is read again after the release, so a sheet that the release itself closes counts
    // as not opened.
    return opened && settingsSheetOpen(w.window());
}

// Drags with the mouse from `from` by `by`, in steps of at most 10 pixels.
void dragInSteps(QQuickWindow* window, QPoint from, QPoint by) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // A drag by (0, 300) gives 300 / 10 + 1 = 31 steps of just under 10 pixels. The added 1 keeps
    // the divisor above zero for a drag of no length.
    const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / 10 + 1;
    QPoint at = from;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start and not from the previous point, so rounding does
        // not add up, and the last step lands exactly on `from + by`.
        at = from + by * i / steps;
        QTest::mouseMove(window, at, 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 16);
}

// The dim over the window: black at 60 %, so 40 % of the colour beneath
// shows. True when each channel is within 2 of that.
bool dimmedOver(QRgb seen, QRgb beneath) {
    // The light window's red of 242 becomes 242 * 2 / 5 = 96, and the dark window's 26 becomes 10.
    // The tolerance absorbs the rounding of the blend and of this integer division.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    return near(qRed(seen), qRed(beneath) * 2 / 5) && near(qGreen(seen), qGreen(beneath) * 2 / 5) &&
           near(qBlue(seen), qBlue(beneath) * 2 / 5);
}

// The number is chosen so that formatting shows: two decimals give 1234.50, none rounds to 1235,
// and the separator gives 1,234.5. ENTER pushes it, because the tests read it from the stack and
// not from the entry.
const QStringList kPush1234_5{"1", "2", "3", "4", ".", "5", "ENTER"};

}  // namespace

class SettingsSheetTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs a slot once per row supplied by the slot of the same name ending in _data, so
    // the two names must stay in step. The tests build their own TavloWindow and share no state.
    void opensWithRowsInOrder_data();
    void opensWithRowsInOrder();
    void selectionFollowsCopies_data();
    void selectionFollowsCopies();
    void tappingTwoSelectsOnlyTwo();
    void controlAppliesAtOnceAndIsStored_data();
    void controlAppliesAtOnceAndIsStored();
    void hapticOffAndOnQuickly();
    void reopeningShowsChangedValues();
    void openAndCloseWritesNothing_data();
    void openAndCloseWritesNothing();
    void closes_data();
    void closes();
    void keysThatDoNotClose_data();
    void keysThatDoNotClose();
    void tabOrderWithFocusRing();
    void spaceChoosesFocusedSegment();
    void shortWindowScrolls();
    void accessibleNames_data();
    void accessibleNames();
};

// Checks one segment's colours: the items' colours, and the fill and border
// as rendered in `image`.
static void checkSegmentColors(const QImage& image, QQuickItem* item) {
    // The expected colours follow the item's own "selected" property, so this proves only that the
    // look matches the state. Whether the right segments are selected is compared separately
    // through selectedSegments().
    const bool selected = item->property("selected").toBool();
    const SegmentColors& want = selected ? kSelected : kNotSelected;
    const QString what = item->property("label").toString() + (selected ? " selected" : "");
    // The drawn box has to be the segment's first child. An item placed before it in the segment
    // would be inspected in its stead and fail the type check.
    QQuickItem* box = item->childItems().value(0);
    QVERIFY2(box && box->inherits("QQuickRectangle"), qPrintable(what));
    QCOMPARE(hex(box->property("color").value<QColor>()), hex(want.fill));
    // The border is a grouped property, read as an object of its own whose colour is then fetched
    // by name.
    QObject* border = box->property("border").value<QObject*>();
    QVERIFY(border);
    QCOMPARE(hex(border->property("color").value<QColor>()), hex(want.border));
    const QList<QQuickItem*> texts = textItems(item);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(hex(texts[0]->property("color").value<QColor>()), hex(want.label));

    const QRectF r = sceneRect(item);
    const int y = qRound(r.center().y());
    // Five pixels in from the left edge at half height is past the one-pixel border and to the
    // side of the centred top pixel sampled next, so it should show plain fill.
    QVERIFY2(image.pixel(qRound(r.left()) + 5, y) == want.fill,
             qPrintable(what + " fill " + hex(image.pixel(qRound(r.left()) + 5, y))));
    // The border's middle row: the one-pixel border on the segment's edge.
    const int top = qRound(r.top());
    const int x = qRound(r.center().x());
    QVERIFY2(image.pixel(x, top) == want.border,
             qPrintable(what + " border " + hex(image.pixel(x, top))));
    // The label's glyphs: the pixel that differs most from the fill is the
    // label's colour blended over the fill, at least half covered.
    const QRect glyphs = sceneRect(texts[0]).toAlignedRect();
    // Sums the differences of the three channels. From the selected fill to the selected label
    // this is 94 + 129 + 147 = 370, and for the unselected pair it is 3 * 60 = 180.
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    // Starting from the fill gives a distance of 0, so if no glyph is drawn the result stays the
    // fill and the half-coverage test below fails.
    QRgb inked = want.fill;
    for (int gy = glyphs.top(); gy <= glyphs.bottom(); ++gy) {
        for (int gx = glyphs.left(); gx <= glyphs.right(); ++gx) {
            if (distance(image.pixel(gx, gy), want.fill) > distance(inked, want.fill))
                inked = image.pixel(gx, gy);
        }
    }
    // The order of the two ends does not matter, and one unit of slack on either side allows for
    // rounding in the blend.
    const auto between = [](int v, int a, int b) {
        return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1;
    };
    // Antialiased text may have no pixel in the pure label colour, so a mix is accepted if each
    // channel lies between fill and label and the distance covers at least half. That is 185 of
    // 370 for a selected segment and 90 of 180 for another.
    QVERIFY2(between(qRed(inked), qRed(want.fill), qRed(want.label)) &&
                 between(qGreen(inked), qGreen(want.fill), qGreen(want.label)) &&
                 between(qBlue(inked), qBlue(want.fill), qBlue(want.label)) &&
                 2 * distance(inked, want.fill) >= distance(want.label, want.fill),
             qPrintable(what + " label drawn in " + hex(inked)));
}

// The colour column is a uint, and QFETCH in the test has to name that same type. The rows differ
// in the window's colour, while the sheet's expected background stays the same for both.
void SettingsSheetTest::opensWithRowsInOrder_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<uint>("windowColor");
    QTest::newRow("dark_mode") << QJsonObject{} << uint(kDarkWindow);
    QTest::newRow("light_mode") << QJsonObject{{"themeMode", "light"}} << uint(kLightWindow);
}

// A real press held on "AC" opens the sheet with its title, its five labels
// top to bottom and its segments left to right, on its own background.
void SettingsSheetTest::opensWithRowsInOrder() {
    QFETCH(QJsonObject, prefs);
    QFETCH(uint, windowColor);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    // The mode's colour has to be on screen before the sheet opens, because the dimmed pixel is
    // later judged against it.
    QVERIFY(waitForBackground(w.window(), windowColor));
    QVERIFY(!settingsSheetOpen(w.window()));
    QVERIFY(openByLongPress(w));

    // Title, then the labels, each below the one before.
    const QStringList titles{"Settings",     "Decimal Places", "Thousands Separator",
                             "Haptic Touch", "Display Mode",   "Undo Memory Limit"};
    QList<QQuickItem*> titleItems;
    for (const QString& title : titles) {
        // Texts are matched exactly, and the last match is kept if there are several. Each one
        // must start below the bottom of the one before, which proves the order without fixing any
        // distances.
        QQuickItem* found = nullptr;
        for (QQuickItem* text : textItems(flickable(w))) {
            if (text->property("text").toString() == title) found = text;
        }
        QVERIFY2(found, qPrintable("no text " + title));
        if (!titleItems.isEmpty())
            QVERIFY2(sceneRect(found).top() > sceneRect(titleItems.last()).bottom(),
                     qPrintable(title));
        titleItems.append(found);
    }
    QCOMPARE(hex(titleItems[0]->property("color").value<QColor>()), hex(0xFFFFFFFF));
    for (QQuickItem* label : titleItems.mid(1)) {
        const QColor c = label->property("color").value<QColor>();
        // Equal channels make the colour grey, and the open range from 0x40 to 0xE0 rules out
        // near-black and near-white, so the labels must differ visibly from the white title.
        QVERIFY2(c.red() == c.green() && c.green() == c.blue() && c.red() > 0x40 && c.red() < 0xE0,
                 qPrintable(hex(c) + " is not grey"));
    }
    QQuickItem* close = closeButton(w);
    QVERIFY(close);
    QVERIFY(sceneRect(close).left() > sceneRect(titleItems[0]).right());

    // Segments: three rows, each below its label, left to right.
    const QList<QQuickItem*> segments = sheetItems(w, isSegment);
    QStringList labels;
    for (QQuickItem* s : segments) labels.append(s->property("label").toString());
    QCOMPARE(labels, kDecimalLabels + kThemeLabels + kUndoLabels);
    // Checks that `count` segments from index `first` share one top, do not overlap and lie
    // between two labels. A null `below` means that no label follows, as for the undo row.
    const auto rowBetween = [&](int first, int count, QQuickItem* above, QQuickItem* below) {
        for (int i = first; i < first + count; ++i) {
            const QRectF r = sceneRect(segments[i]);
            if (r.top() != sceneRect(segments[first]).top()) return false;
            if (i > first && r.left() <= sceneRect(segments[i - 1]).right()) return false;
            if (r.top() <= sceneRect(above).bottom()) return false;
            if (below && r.bottom() >= sceneRect(below).top()) return false;
        }
        return true;
    };
    // The 12 segments split into indices 0 to 4, 5 to 7 and 8 to 11. The title indices skip 3,
    // "Haptic Touch", because the two switch rows have no segments.
    QVERIFY(rowBetween(0, 5, titleItems[1], titleItems[2]));
    QVERIFY(rowBetween(5, 3, titleItems[4], titleItems[5]));
    QVERIFY(rowBetween(8, 4, titleItems[5], nullptr));
    QVERIFY(switchOf(w, "Thousands Separator"));
    QVERIFY(switchOf(w, "Haptic Touch"));

    // The sheet's own background in every mode; the window above is dimmed.
    QTest::qWait(50);
    const QImage image = grab(w.window());
    const QRectF sheet = sceneRect(background(w));
    // The sheet must reach the window's bottom edge exactly. The sample five pixels above that
    // edge would otherwise not be certain to lie on the sheet.
    QCOMPARE(sheet.bottom(), qreal(w.window()->height()));
    const int labelY = qRound(sceneRect(titleItems[1]).center().y());
    QCOMPARE(hex(image.pixel(qRound(sheet.left()) + 5, labelY)), hex(kSheetBackground));
    QCOMPARE(hex(image.pixel(qRound(sheet.center().x()), qRound(sheet.bottom()) - 5)),
             hex(kSheetBackground));
    // This makes the next check meaningful: with the sheet's top below 200, the pixel at (1, 194)
    // belongs to the dimmed window and not to the sheet.
    QVERIFY(sheet.top() > 200);
    QVERIFY2(dimmedOver(image.pixel(1, 194), windowColor), qPrintable(hex(image.pixel(1, 194))));

    const QStringList selectedAtStart{"Auto", prefs.isEmpty() ? "Dark" : "Light", "10"};
    QCOMPARE(selectedSegments(w), selectedAtStart);
    for (QQuickItem* s : segments) {
        checkSegmentColors(image, s);
        // QVERIFY and QCOMPARE inside the helper return only from the helper. Without this test
        // the loop would carry on after a failure and report further segments.
        if (QTest::currentTestFailed()) return;
    }
}

// The rows name only the settings they store, and the expected values for the others are the
// defaults: Auto, Dark, 10, separator off and haptics on.
void SettingsSheetTest::selectionFollowsCopies_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("haptics");
    QTest::newRow("defaults_auto_dark_10")
        << QJsonObject{} << QStringList{"Auto", "Dark", "10"} << false << true;
    // 3 is a valid stored value that the row does not offer. No segment may be selected for it,
    // not even the nearest one.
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
    // Every setting here differs from its default, so a copy that was not filled from the stored
    // value would show up.
    QTest::newRow("offered_values_each_selected")
        << QJsonObject{{"decimalPlaces", 8},
                       {"undoLimit", 5},
                       {"themeMode", "light"},
                       {"thousandsSep", true},
                       {"hapticEnabled", false}}
        << QStringList{"8", "Light", "5"} << true << false;
    // Zero is a real choice and Auto is stored as -1, so the selection must compare values and
    // must not treat 0 as unset.
    QTest::newRow("zero_decimals_is_not_auto")
        << QJsonObject{{"decimalPlaces", 0}} << QStringList{"0", "Dark", "10"} << false << true;
}

// Exactly the segments whose value equals the sheet's copy are selected, and
// the switches show the copies.
void SettingsSheetTest::selectionFollowsCopies() {
    QFETCH(QJsonObject, prefs);
    QFETCH(QStringList, selected);
    QFETCH(bool, separator);
    QFETCH(bool, haptics);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QCOMPARE(selectedSegments(w), selected);
    QCOMPARE(switchOf(w, "Thousands Separator")->property("checked").toBool(), separator);
    QCOMPARE(switchOf(w, "Haptic Touch")->property("checked").toBool(), haptics);
    QTest::qWait(50);
    const QImage image = grab(w.window());
    for (QQuickItem* s : sheetItems(w, isSegment)) {
        checkSegmentColors(image, s);
        if (QTest::currentTestFailed()) return;
    }
}

// From 3 stored decimals (no segment selected), a click on "2" selects "2"
// alone and the stack shows two decimals while the sheet is open.
void SettingsSheetTest::tappingTwoSelectsOnlyTwo() {
    TavloWindow w({{"decimalPlaces", 3}});
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    // Shows that the stored 3 decimals are in force before the click, so the later 1234.50 can
    // only come from choosing "2".
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.500"));
    QVERIFY(openByLongPress(w));
    click(w, segment(w, "2"));
    QCOMPARE(selectedSegments(w), (QStringList{"2", "Dark", "10"}));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.50"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"decimalPlaces", 2}}));
}

namespace {

// Indexed by the number of the theme mode, so the order has to follow those numbers: 0 dark, 1
// light, 2 system. The names are also the strings stored in the file.
const char* const kModeNames[] = {"dark", "light", "system"};

// The sheet's copy of the setting stored under `key`, as it would be stored.
QJsonValue copyValue(const SettingsSheetState* c, const QString& key) {
    // Keys that match none of the tests fall through to the theme mode, so a new setting needs a
    // line of its own here and in ownerValue(), or it would be compared as a theme.
    if (key == "decimalPlaces") return c->decimalPlaces();
    if (key == "thousandsSep") return c->thousandsSep();
    if (key == "hapticEnabled") return c->hapticEnabled();
    if (key == "undoLimit") return c->undoLimit();
    return kModeNames[c->themeMode()];
}

// The value in force at the setting's owner, the screen or the root.
QJsonValue ownerValue(const TavloWindow& w, const QString& key) {
    // Four of the settings belong to the screen, but the theme mode belongs to the app object.
    // That is why the test below listens to two different signals.
    const CalculatorScreenState* s = w.screen();
    if (key == "decimalPlaces") return s->decimalPlaces();
    if (key == "thousandsSep") return s->thousandsSep();
    if (key == "hapticEnabled") return s->hapticEnabled();
    if (key == "undoLimit") return s->undoLimit();
    return kModeNames[int(w.app()->themeMode())];
}

// JSON numbers report isDouble() even when whole, and toInteger() prints them without a fraction,
// so 4 becomes "4" and matches what the callbacks log.
QString text(const QJsonValue& v) {
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isDouble()) return QString::number(v.toInteger());
    return v.toString();
}

// Records, in order, each change of the sheet's copies ("copy <value of
// key>") and each callback ("<setting> <value>").
void recordSheet(SettingsSheetState* c, const QString& key, QObject* context, QStringList* log) {
    // `changed` carries no value, so the copy is read at the moment of the signal. The slots run
    // directly, in the order of emission, so the log preserves whether the copy or the callback
    // came first. `log` must stay alive as long as signals can arrive, and the connections end
    // with `context`.
    QObject::connect(c, &SettingsSheetState::changed, context,
                     [=] { log->append("copy " + text(copyValue(c, key))); });
    QObject::connect(c, &SettingsSheetState::decimalPlacesChosen, context,
                     [=](qint64 v) { log->append("decimalPlaces " + QString::number(v)); });
    QObject::connect(c, &SettingsSheetState::thousandsSepChosen, context,
                     [=](bool v) { log->append("thousandsSep " + text(v)); });
    QObject::connect(c, &SettingsSheetState::hapticEnabledChosen, context,
                     [=](bool v) { log->append("hapticEnabled " + text(v)); });
    QObject::connect(c, &SettingsSheetState::themeModeChosen, context,
                     [=](int v) { log->append(QString("themeMode ") + kModeNames[v]); });
    QObject::connect(c, &SettingsSheetState::undoLimitChosen, context,
                     [=](qint64 v) { log->append("undoLimit " + QString::number(v)); });
}

}  // namespace

// `key` is the name in the preferences file and also the prefix that recordSheet() writes for the
// callback. `shown` is what 1234.5 should look like afterwards, which stays "1234.5" for settings
// that do not affect formatting.
void SettingsSheetTest::controlAppliesAtOnceAndIsStored_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimals_4_reformat_stack") << "4"
                                               << "decimalPlaces" << QJsonValue(4) << "1234.5000";
    QTest::newRow("decimals_0_round") << "0"
                                      << "decimalPlaces" << QJsonValue(0) << "1235";
    // Auto is already in force in a fresh window. The row demands that choosing it again still
    // signals the copy, calls back and writes -1 to the file. The "Dark" row does the same for the
    // theme.
    QTest::newRow("auto_again_stored_again") << "Auto"
                                             << "decimalPlaces" << QJsonValue(-1) << "1234.5";
    QTest::newRow("separator_on") << "Thousands Separator"
                                  << "thousandsSep" << QJsonValue(true) << "1,234.5";
    QTest::newRow("haptics_off") << "Haptic Touch"
                                 << "hapticEnabled" << QJsonValue(false) << "1234.5";
    QTest::newRow("light_mode") << "Light"
                                << "themeMode" << QJsonValue("light") << "1234.5";
    QTest::newRow("system_mode") << "System"
                                 << "themeMode" << QJsonValue("system") << "1234.5";
    QTest::newRow("dark_again_stored_again") << "Dark"
                                             << "themeMode" << QJsonValue("dark") << "1234.5";
    QTest::newRow("undo_limit_20") << "20"
                                   << "undoLimit" << QJsonValue(20) << "1234.5";
    QTest::newRow("undo_limit_infinity")
        << kUndoLabels[0] << "undoLimit" << QJsonValue(0) << "1234.5";
}

// A click on a control sets the sheet's copy, then calls its callback once
// with the value; the owner applies it at once behind the open sheet (the
// copy already holds it then) and the file gets it.
void SettingsSheetTest::controlAppliesAtOnceAndIsStored() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, shown);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openByLongPress(w));
    SettingsSheetState* copies = copiesOf(w);
    QVERIFY(copies);
    // Has to be read before the click. It is false for the two rows that choose the value already
    // in force, where the owner is not required to announce a change.
    const bool changes = ownerValue(w, key) != value;

    QObject context;
    QStringList log;
    recordSheet(copies, key, &context, &log);
    QList<QJsonValue> copyWhenApplied;
    // Runs whenever an owner announces a change and notes what the sheet's copy holds at that
    // instant. An owner updated before the copy would leave the old value in this list.
    const auto applied = [&] { copyWhenApplied.append(copyValue(copies, key)); };
    connect(w.screen(), &CalculatorScreenState::settingsChanged, &context, applied);
    connect(w.app(), &TavloAppState::themeModeChanged, &context, applied);

    QQuickItem* item = controlNamed(w, control);
    QVERIFY2(item, qPrintable("no control " + control));
    click(w, item);
    // The whole log is compared, so a second callback, a repeated change of the copy or the
    // callback of another setting fails as well as a wrong order.
    QCOMPARE(log, (QStringList{"copy " + text(value), key + " " + text(value)}));
    QCOMPARE(ownerValue(w, key), value);
    // If the value really changed, at least one announcement must have been seen. Otherwise the
    // loop below would pass on an empty list.
    QVERIFY(!changes || !copyWhenApplied.isEmpty());
    for (const QJsonValue& v : copyWhenApplied) QCOMPARE(v, value);

    // In force behind the sheet, which stays open.
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.bottomValue(), shown);
    const QList<QQuickItem*> lines = stackLines(w.window());
    // Reads the text item in the fourth stack line in addition to the helper's value above, so
    // that a display that was not refreshed is noticed.
    QCOMPARE(textItems(lines.value(3)).value(1)->property("text").toString(), shown);
    if (key == "themeMode" && value == QJsonValue("light")) {
        QVERIFY(waitForBackground(w.window(), kLightWindow));
        // The repaint may come later than the signal, so the dimmed pixel is polled. Light shows
        // as about 96 per channel under the dim, while the sheet itself keeps its dark background.
        QTRY_VERIFY2(dimmedOver(grab(w.window()).pixel(1, 194), kLightWindow),
                     qPrintable(pixelHex(w.window(), {1, 194})));
        const QRectF sheet = sceneRect(background(w));
        QCOMPARE(pixelHex(w.window(), {qRound(sheet.left()) + 5, qRound(sheet.bottom()) - 5}),
                 hex(kSheetBackground));
    }
    // The file starts without any stored setting, so exact equality proves that only the clicked
    // key is written and no defaults along with it.
    QCOMPARE(w.storedPrefs(), (QJsonObject{{key, value}}));
}

// Off and on again in quick succession: two callbacks in that order, and the
// file ends with the last one.
void SettingsSheetTest::hapticOffAndOnQuickly() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    // The spy has to exist before the first click, and it watches the state of the sheet that is
    // open now.
    QSignalSpy calls(copiesOf(w), &SettingsSheetState::hapticEnabledChosen);
    QQuickItem* toggle = switchOf(w, "Haptic Touch");
    QVERIFY(toggle);
    click(w, toggle);
    click(w, toggle);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].value(0).toBool(), false);
    QCOMPARE(calls[1].value(0).toBool(), true);
    QVERIFY(w.screen()->hapticEnabled());
    QVERIFY(toggle->property("checked").toBool());
    // The final value equals the default and must still be in the file, as the user chose it
    // explicitly.
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"hapticEnabled", true}}));
}

// Closed after changes and opened again: a new sheet whose fresh copies show
// the changed values.
void SettingsSheetTest::reopeningShowsChangedValues() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    // One control from each segment row and one switch are changed. Haptics are left alone, so the
    // last check can show that an untouched setting keeps its value.
    for (const QString& name : {QStringLiteral("4"), QStringLiteral("Light"), kUndoLabels[0],
                                QStringLiteral("Thousands Separator")}) {
        click(w, controlNamed(w, name));
    }
    click(w, closeButton(w));
    // Waits until the old sheet is no longer visible, so that the next long press opens a new one
    // and copiesOf() does not return the old state.
    QTRY_VERIFY(sheetGone(w));
    QVERIFY(openByLongPress(w));
    const SettingsSheetState* copies = copiesOf(w);
    QCOMPARE(copies->decimalPlaces(), qint64(4));
    QCOMPARE(copies->themeMode(), 1);
    QCOMPARE(copies->undoLimit(), qint64(0));
    QVERIFY(copies->thousandsSep());
    QCOMPARE(selectedSegments(w), (QStringList{"4", "Light", kUndoLabels[0]}));
    QVERIFY(switchOf(w, "Thousands Separator")->property("checked").toBool());
    QVERIFY(switchOf(w, "Haptic Touch")->property("checked").toBool());
}

void SettingsSheetTest::openAndCloseWritesNothing_data() {
    QTest::addColumn<QJsonObject>("prefs");
    QTest::newRow("no_file_stays_absent") << QJsonObject{};
    QTest::newRow("stored_file_unchanged")
        << QJsonObject{{"decimalPlaces", 2}, {"themeMode", "light"}, {"undoLimit", 0}};
}

void SettingsSheetTest::openAndCloseWritesNothing() {
    QFETCH(QJsonObject, prefs);
    TavloWindow w(prefs);
    QVERIFY(w.ready());
    // Raw bytes are compared and not parsed JSON, so added defaults or a changed layout of the
    // file count as a write too. The marker keeps an absent file apart from an empty one.
    const auto fileBytes = [&w] {
        QFile file(w.prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    };
    const QByteArray before = fileBytes();
    // Confirms the starting point: with no preferences given there is no file at all, so
    // "unchanged" then means that none was created.
    QCOMPARE(before == "<absent>", prefs.isEmpty());
    QVERIFY(openByLongPress(w));
    click(w, closeButton(w));
    QTRY_VERIFY(!settingsSheetOpen(w.window()));
    // Both waits come before the file is read again, since a write that is still pending would
    // otherwise be missed.
    w.waitForStore();
    w.provider().waitForPendingWrites();
    QCOMPARE(fileBytes(), before);
}

namespace {
// How the sheet is dismissed.
enum class Close { Button, DimTap, DragDown, SpaceOnButton };
}  // namespace

// Lets Close be used as a column of test data. The macro has to stand at global scope, which is
// why the unnamed namespace is closed just above.
Q_DECLARE_METATYPE(Close)

void SettingsSheetTest::closes_data() {
    QTest::addColumn<Close>("how");
    QTest::newRow("close_button_click") << Close::Button;
    QTest::newRow("tap_on_dimmed_part") << Close::DimTap;
    QTest::newRow("drag_sheet_down") << Close::DragDown;
    QTest::newRow("space_on_close_button_after_first_tab") << Close::SpaceOnButton;
}

// Each way closes the sheet and nothing reaches the calculator beneath.
void SettingsSheetTest::closes() {
    QFETCH(Close, how);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"5", "ENTER"});
    QVERIFY(openByLongPress(w));
    // The geometry is taken while the sheet is at rest, because the drag needs a starting point on
    // it.
    const QRectF sheet = sceneRect(background(w));
    switch (how) {
        case Close::Button:
            click(w, closeButton(w));
            break;
        case Close::DimTap:
            // Lies in the dimmed part, above the sheet, whose top is checked to be below 200 in
            // opensWithRowsInOrder().
            QTest::mouseClick(w.window(), Qt::LeftButton, {}, QPoint(200, 100));
            break;
        case Close::DragDown:
            // Starts 30 pixels below the sheet's top edge, so the press lands on the sheet and not
            // on the dim, which would close it in another way.
            dragInSteps(w.window(), QPoint(qRound(sheet.center().x()), qRound(sheet.top()) + 30),
                        QPoint(0, 300));
            break;
        case Close::SpaceOnButton:
            QTest::keyClick(w.window(), Qt::Key_Tab);
            // Space acts on the focused item, so the focus is confirmed first. Otherwise a failure
            // to close could not be told from a wrong tab order.
            QCOMPARE(w.window()->activeFocusItem(), closeButton(w));
            QVERIFY(ringShown(closeButton(w)));
            QTest::keyClick(w.window(), Qt::Key_Space);
            break;
    }
    QTRY_VERIFY(!settingsSheetOpen(w.window()));
    QTRY_VERIFY(sheetGone(w));
    // A stack of just 5 and an empty entry show that the click, drag or key that closed the sheet
    // did not also press a calculator key.
    QCOMPARE(w.screen()->state()._stack, (tavlo::Stack{5.0}));
    QCOMPARE(QString::fromStdString(w.screen()->state()._input), QString());
}

void SettingsSheetTest::keysThatDoNotClose_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<tavlo::Stack>("stack");
    // The test starts with 5 on the stack and 7 being typed. Escape drops the 7 and leaves {5},
    // while Return pushes it and gives {7, 5}, with the newest value first.
    QTest::newRow("escape_cancels_the_entry") << int(Qt::Key_Escape) << tavlo::Stack{5.0};
    QTest::newRow("return_pushes_the_entry") << int(Qt::Key_Return) << tavlo::Stack{7.0, 5.0};
}

// Escape and Return act on the calculator behind the sheet and leave it open.
void SettingsSheetTest::keysThatDoNotClose() {
    QFETCH(int, key);
    QFETCH(tavlo::Stack, stack);
    TavloWindow w;
    QVERIFY(w.ready());
    w.press({"5", "ENTER", "7"});
    QVERIFY(openByLongPress(w));
    QTest::keyClick(w.window(), Qt::Key(key));
    QCOMPARE(w.screen()->state()._stack, stack);
    QCOMPARE(QString::fromStdString(w.screen()->state()._input), QString());
    // A sheet that had begun to close might still look open right after the key. The pause gives
    // such a closing time to show before the two checks.
    QTest::qWait(400);
    QVERIFY(settingsSheetOpen(w.window()));
    QVERIFY(sheetOf(w)->property("visible").toBool());
}

// Tab runs through every control of the sheet in reading order and
// Shift+Tab back; the focused control shows its ring, no other does.
void SettingsSheetTest::tabOrderWithFocusRing() {
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QStringList order{"Close settings"};
    order << kDecimalLabels << "Thousands Separator"
          << "Haptic Touch" << kThemeLabels << kUndoLabels;
    QList<QQuickItem*> controls;
    for (const QString& name : order) controls.append(controlNamed(w, name));
    // Any name that found no control fails here, before the items are used to look for rings.
    QVERIFY(!controls.contains(nullptr));
    // A freshly opened sheet shows no ring: it appears only once the keyboard is used.
    for (QQuickItem* c : controls) QVERIFY(!ringShown(c));

    // The failed checks leave only this lambda, so both loops below test currentTestFailed() after
    // each call. Every ring is examined at each step, which also catches one that stays behind on
    // the control just left.
    const auto check = [&](int at, const char* how) {
        QQuickItem* focused = w.window()->activeFocusItem();
        const QString where = QStringLiteral("%1 to %2").arg(how, order[at]);
        QVERIFY2(focused == controls[at],
                 qPrintable(where + ", focus on " + (focused ? accessibleName(focused) : "none")));
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(ringShown(controls[i]) == (i == at), qPrintable(where + ": ring " + order[i]));
    };
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(w.window(), Qt::Key_Tab);
        check(i, "Tab");
        if (QTest::currentTestFailed()) return;
    }
    // There are 15 controls and Tab has ended on index 14, so the first step back is expected at
    // 13, which is `order.size() - 2`.
    for (int i = order.size() - 2; i >= 0; --i) {
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(w.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        check(i, "Shift+Tab");
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(settingsSheetOpen(w.window()));
}

// Space on a focused segment chooses it, as a click would.
void SettingsSheetTest::spaceChoosesFocusedSegment() {
    TavloWindow w;
    QVERIFY(w.ready());
    w.press(kPush1234_5);
    QVERIFY(openByLongPress(w));
    for (int i = 0; i < 5; ++i) QTest::keyClick(w.window(), Qt::Key_Tab);  // close, Auto..4
    QCOMPARE(w.window()->activeFocusItem(), segment(w, "4"));
    // Created after the tabbing, so that it counts only what Space causes.
    QSignalSpy calls(copiesOf(w), &SettingsSheetState::decimalPlacesChosen);
    QTest::keyClick(w.window(), Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].value(0).toLongLong(), 4);
    QCOMPARE(selectedSegments(w), (QStringList{"4", "Dark", "10"}));
    QCOMPARE(w.bottomValue(), QStringLiteral("1234.5000"));
    QVERIFY(settingsSheetOpen(w.window()));
    QCOMPARE(w.storedPrefs(), (QJsonObject{{"decimalPlaces", 4}}));
}

// In a window shorter than the sheet, the sheet is as tall as the window,
// its content scrolls, and the last control can be reached and used.
void SettingsSheetTest::shortWindowScrolls() {
    TavloWindow w;
    QVERIFY(w.ready());
    // The window's minimum height is lifted first, since it could otherwise keep the window taller
    // than the requested 360.
    w.window()->setMinimumHeight(0);
    w.window()->resize(400, 360);
    // A resize takes effect through the event loop, so the content height is polled before the
    // sheet is opened in the smaller window.
    QTRY_COMPARE(w.window()->contentItem()->height(), 360.0);
    QVERIFY(openByLongPress(w));
    QQuickItem* flick = flickable(w);
    QTRY_COMPARE(sceneRect(background(w)).height(), 360.0);
    QCOMPARE(sceneRect(background(w)).top(), 0.0);
    QVERIFY2(flick->property("contentHeight").toReal() > flick->height(),
             qPrintable(QString::number(flick->property("contentHeight").toReal())));

    QQuickItem* twenty = segment(w, "20");
    // Proves that "20" starts out below the visible part. Without this the test could pass without
    // any scrolling.
    QVERIFY(sceneRect(twenty).bottom() > 360);
    const QRectF area = sceneRect(flick);
    dragInSteps(w.window(), QPoint(qRound(area.right()) - 10, qRound(area.bottom()) - 20),
                QPoint(0, -300));
    // The content can keep moving after the drag ends. The segment's position is read only after
    // it has stopped, or the click would aim at a place it has already left.
    QTRY_VERIFY(!flick->property("moving").toBool());
    // The whole segment must lie inside the visible area, not just its centre, before it is
    // clicked.
    QVERIFY2(area.contains(sceneRect(twenty)),
             qPrintable(QString::number(sceneRect(twenty).top())));
    click(w, twenty);
    QCOMPARE(selectedSegments(w), (QStringList{"Auto", "Dark", "20"}));
    QCOMPARE(w.screen()->undoLimit(), qint64(20));
    QVERIFY(settingsSheetOpen(w.window()));
}

void SettingsSheetTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("close_button") << "Close settings"
                                  << "Close settings";
    // A segment's expected name is its row's label followed by its own, such as "Decimal Places
    // 2", because a bare "2" would not tell a listener which setting it belongs to.
    for (const QString& label : kDecimalLabels)
        QTest::addRow("decimals_%s", qPrintable(label)) << label << "Decimal Places " + label;
    for (const QString& label : kThemeLabels)
        QTest::addRow("display_%s", qPrintable(label)) << label << "Display Mode " + label;
    // The row name for the infinity sign is spelled out in plain letters. This list has to keep
    // the order of kUndoLabels, as both are read with the same index.
    const QStringList undoRows{"infinity", "5", "10", "20"};
    for (int i = 0; i < kUndoLabels.size(); ++i)
        QTest::addRow("undo_%s", qPrintable(undoRows[i]))
            << kUndoLabels[i] << "Undo Memory Limit " + kUndoLabels[i];
    QTest::newRow("separator_switch") << "Thousands Separator"
                                      << "Thousands Separator";
    QTest::newRow("haptic_switch") << "Haptic Touch"
                                   << "Haptic Touch";
}

// Each control tells assistive technology its name; segments are radio
// buttons whose checked state is the selection.
void SettingsSheetTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    TavloWindow w;
    QVERIFY(w.ready());
    QVERIFY(openByLongPress(w));
    QQuickItem* item = controlNamed(w, control);
    QVERIFY(item);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (isSegment(item)) {
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        // `checked` is a one-bit field, so it is converted to bool to give QCOMPARE two values of
        // one type.
        QCOMPARE(bool(iface->state().checked), item->property("selected").toBool());
    } else if (isCloseButton(item)) {
        QCOMPARE(iface->role(), QAccessible::Button);
    }
}

// Supplies main() with a GUI application and runs the slots. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SettingsSheetTest)
#include "settings_sheet_test.moc"
