// The window's zoom in the real window: Ctrl+Plus (also Ctrl+Shift+Plus,
// Ctrl+= and the keypad's plus), Ctrl+Minus and Ctrl+0 step it through the
// application-wide key filter; the window and its minimum size grow with it;
// every key's tile and label are drawn at the zoom, the labels as the test
// renders them at that pixel ratio (crisp, not a blurred enlargement); a
// 17-digit value with an exponent takes the same room as at the window's own
// size; the sheets and the menu lie inside the window with no text over
// another; and the desktop's text size (the portal's text-scaling-factor,
// which the offscreen platform takes: it is no X11) zooms from the first
// frame and follows a change. ctest runs it twice, under dbus-run-session and
// without a bus (see fake_portal.h).
#include <QTest>

#include "tests/ui/fake_portal.h"
#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;
constexpr QRgb kStackBlock = 0xFF111111;

void chord(QQuickWindow* window, int key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(window, Qt::Key(key), mods);
}

// Steps the zoom with Ctrl+Plus until it is `factor` (a step of the table).
bool zoomTo(TavloWindow& w, double factor) {
    chord(w.window(), Qt::Key_0, Qt::ControlModifier);
    for (int i = 0; i < 12 && w.app()->zoom()->factor() < factor - 1e-9; ++i) {
        chord(w.window(), Qt::Key_Plus, Qt::ControlModifier);
    }
    return qFuzzyCompare(w.app()->zoom()->factor(), factor);
}

// The part of `item` that shows: its rectangle in window coordinates, cut
// to every ancestor that clips (a scrolled list shows a part of a line at
// its edge, which is scrolling, not text cut off).
QRectF shownRect(QQuickItem* item) {
    QRectF shown = sceneRect(item);
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip()) shown &= sceneRect(up);
    }
    return shown;
}

// Every visible text of `root`'s items, as much of each as shows.
QList<QRectF> textRects(QQuickItem* root) {
    QList<QRectF> rects;
    for (QQuickItem* text : textItems(root)) {
        const QRectF r = shownRect(text);
        if (text->isVisible() && !text->property("text").toString().isEmpty() && !r.isEmpty()) rects.append(r);
    }
    return rects;
}

// What lies outside the window or over another text among `rects`.
QStringList layoutProblems(const QList<QRectF>& rects, const QRectF& window) {
    QStringList problems;
    const auto show = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (!window.contains(rects[i])) problems << QStringLiteral("text at %1 leaves the window").arg(show(rects[i]));
        for (qsizetype j = i + 1; j < rects.size(); ++j) {
            if (rects[i].intersects(rects[j])) {
                problems << QStringLiteral("texts at %1 and %2 overlap").arg(show(rects[i]), show(rects[j]));
            }
        }
    }
    return problems;
}

}  // namespace

class ZoomTest : public WindowTest {
    Q_OBJECT

  private slots:
    void chordsStepTheZoom_data();
    void chordsStepTheZoom();
    void theStepsEndAndComeBack();
    void keysAndLabelsDrawnAtTheZoom_data();
    void keysAndLabelsDrawnAtTheZoom();
    void aLongValueTakesTheSameRoom();
    void sheetsAndMenuFitAtTwice_data();
    void sheetsAndMenuFitAtTwice();
    void theDimCoversTheWholeWindow();
    void desktopTextSizeAtStartAndLive();
};

void ZoomTest::chordsStepTheZoom_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("ctrl_plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier);
    QTest::newRow("ctrl_shift_plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl_equals") << int(Qt::Key_Equal) << int(Qt::ControlModifier);
    QTest::newRow("ctrl_keypad_plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier);
}

// Three steps in: 1.5 times; the window's size and its minimum with it, and
// nothing typed; Ctrl+Minus a step back; Ctrl+0 its own size.
void ZoomTest::chordsStepTheZoom() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QQuickWindow* window = _w->window();
    for (int i = 0; i < 3; ++i) chord(window, key, Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(600, 1080), kWaitMs);
    QCOMPARE(window->minimumSize(), QSize(450, 840));
    QCOMPARE(describe(window), QStringLiteral("stack  | input  | "));
    chord(window, Qt::Key_Minus, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(500, 900), kWaitMs);
    chord(window, Qt::Key_0, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(400, 720), kWaitMs);
    QCOMPARE(window->minimumSize(), QSize(300, 560));
}

void ZoomTest::theStepsEndAndComeBack() {
    for (int i = 0; i < 20; ++i) chord(_w->window(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(_w->app()->zoom()->factor(), WindowZoom::kSteps.back());
    for (int i = 0; i < 20; ++i) chord(_w->window(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(_w->app()->zoom()->factor(), WindowZoom::kSteps.front());
    chord(_w->window(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(_w->app()->zoom()->factor(), 1.0);
}

void ZoomTest::keysAndLabelsDrawnAtTheZoom_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("mode");
    for (const double factor : {1.25, 1.5, 2.0}) {
        for (const char* mode : {"dark", "light"}) {
            QTest::addRow("%s_%g", mode, factor) << factor << QString(mode);
        }
    }
}

// Each tile where its cell, grown, puts it; each label drawn as the test
// draws it at the zoom taken as the pixel ratio.
void ZoomTest::keysAndLabelsDrawnAtTheZoom() {
    QFETCH(double, factor);
    QFETCH(QString, mode);
    changeSetting(*_w->settings(), "themeMode", mode);
    QVERIFY(waitForBackground(_w->window(), mode == "dark" ? kDarkWindow : kLightWindow));
    _w->press({"5", "ENTER", "STO", "M3"});
    QVERIFY(zoomTo(*_w, factor));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(_w->window()->width() - 400 * factor) < 1, kWaitMs);
    QImage image = grab(_w->window());
    const QList<PaintedTile> tiles = padTiles(_w->window(), image, keypadShown());
    const QStringList labels = keypadLabels();
    QCOMPARE(tiles.size(), labels.size());
    image.setDevicePixelRatio(factor);
    QStringList problems;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QQuickItem* key = keyItem(_w->window(), labels[i]);
        const double m = keyOf(key)->margin() * factor;
        const QRectF tile = sceneRect(key).adjusted(m, m, -m, -m);
        const QRect painted = tiles[i].rect;
        if (qAbs(painted.left() - tile.left()) > 2 || qAbs(painted.right() + 1 - tile.right()) > 2) {
            problems << QStringLiteral("%1: tile painted from x %2 to %3, its cell's from %4 to %5")
                            .arg(labels[i]).arg(painted.left()).arg(painted.right() + 1)
                            .arg(tile.left()).arg(tile.right());
        }
        const double mismatch = labelMismatch(image, tiles[i], labels[i], keyOf(key)->foreground().rgba());
        if (mismatch > kSameLabel) problems << QStringLiteral("%1: label differs by %2").arg(labels[i]).arg(mismatch);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// At the smallest window the value on level 1 is drawn in the room it has at
// the window's own smallest size, twice as large: not cut, not over its label.
void ZoomTest::aLongValueTakesTheSameRoom() {
    QQuickWindow* window = _w->window();
    _w->press({"1", ".", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7",
               "EXP", "1", "2", "3", "+/-", "+/-", "ENTER"});
    const auto bottomInk = [window] {
        QQuickItem* row = stackRowItems(window).last();
        return inkIn(grab(window), sceneRect(row).toAlignedRect(), kStackBlock).box;
    };
    window->resize(300, 560);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(300, 560), kWaitMs);
    QVERIFY(_w->drawFrames(1));
    const QRect own = bottomInk();
    QVERIFY(zoomTo(*_w, 2.0));
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(600, 1120), kWaitMs);
    QVERIFY(_w->drawFrames(1));
    const QRect twice = bottomInk();
    const auto near = [](int a, int b) { return qAbs(a - b) <= 3; };
    QVERIFY2(near(twice.left(), 2 * own.left()) && near(twice.right(), 2 * own.right()) &&
                 near(twice.top(), 2 * own.top()) && near(twice.bottom(), 2 * own.bottom()),
             qPrintable(QStringLiteral("ink %1,%2 to %3,%4; at the own size %5,%6 to %7,%8")
                            .arg(twice.left()).arg(twice.top()).arg(twice.right()).arg(twice.bottom())
                            .arg(own.left()).arg(own.top()).arg(own.right()).arg(own.bottom())));
}

void ZoomTest::sheetsAndMenuFitAtTwice_data() {
    QTest::addColumn<QString>("popup");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("settings") << "settingsSheet" << int(Qt::Key_Comma) << int(Qt::ControlModifier);
    QTest::newRow("reference") << "keyboardReference" << int(Qt::Key_F1) << int(Qt::NoModifier);
    QTest::newRow("tape") << "tape" << int(Qt::Key_H) << int(Qt::ControlModifier);
    QTest::newRow("functions") << "functionSheet" << int(Qt::Key_F) << int(Qt::ControlModifier);
    QTest::newRow("menu") << "contextMenu" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// At twice the size, in the smallest window: the popup spans what it spans
// at the window's own size, twice as large, and its texts are in the window,
// none over another.
void ZoomTest::sheetsAndMenuFitAtTwice() {
    QFETCH(QString, popup);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QQuickWindow* window = _w->window();
    _w->press({"1", "2", "ENTER", "3", "+"});  // a line on the tape
    window->resize(300, 560);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(300, 560), kWaitMs);
    // Opened (its enter transition over), the window's area its item covers.
    const auto openedArea = [&] {
        chord(window, key, Qt::KeyboardModifiers(modifiers));
        if (!QTest::qWaitFor([&] { return popupOpen(window, popup); }, kWaitMs)) return QRectF();
        auto* item = popupNamed(window, popup)->property("contentItem").value<QQuickItem*>();
        return item && item->parentItem() ? sceneRect(item->parentItem()) : QRectF();
    };
    const QRectF own = openedArea();
    QVERIFY(!own.isEmpty());
    // Closed, and a sheet gone (the menu stays made).
    QMetaObject::invokeMethod(popupNamed(window, popup), "close");
    const bool menu = popup == "contextMenu";
    QTRY_VERIFY_WITH_TIMEOUT(menu ? !popupOpen(window, popup) : !popupNamed(window, popup), kWaitMs);
    QVERIFY(zoomTo(*_w, 2.0));
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(600, 1120), kWaitMs);
    const QRectF twice = openedArea();
    QVERIFY(!twice.isEmpty());
    // A sheet at the window's bottom; the menu where the focus puts it.
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) <= 2; };
    QVERIFY2(near(twice.width(), 2 * own.width()) && near(twice.height(), 2 * own.height()) &&
                 (menu || near(twice.bottom(), 2 * own.bottom())),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5; at the own size %6,%7 %8x%9")
                            .arg(popup).arg(twice.x()).arg(twice.y()).arg(twice.width()).arg(twice.height())
                            .arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())));
    auto* content = popupNamed(window, popup)->property("contentItem").value<QQuickItem*>();
    const QStringList problems =
        layoutProblems(textRects(content), QRectF(QPointF(0, 0), window->size()));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// At twice the size a click on the dimmed keypad beside the function sheet,
// far right, is the sheet's: it closes the sheet and presses no key.
void ZoomTest::theDimCoversTheWholeWindow() {
    QQuickWindow* window = _w->window();
    _w->press({"5", "ENTER", "7", "ENTER"});
    QVERIFY(zoomTo(*_w, 2.0));
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(800, 1440), kWaitMs);
    QVERIFY(openFunctionSheet(window));
    const QPoint roll = sceneRect(keyItem(window, "ROLL")).center().toPoint();
    QVERIFY(roll.x() > window->width() / 2);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, roll);
    QTRY_VERIFY_WITH_TIMEOUT(!functionSheet(window), kWaitMs);
    QCOMPARE(describe(window), QStringLiteral("stack 7,5 | input  | "));
}

// The desktop asks for text 1.5 times as large before the window starts: the
// first frame is at that zoom; a change follows, and the chords step on top.
void ZoomTest::desktopTextSizeAtStartAndLive() {
    TAVLO_BUS_CASE(true);
    _w.reset();
    FakePortal fake(0);
    QVERIFY(fake.waitUntilReady());
    QVERIFY(fake.setTextScale(1.5));
    _w = std::make_unique<TavloWindow>(WindowStart{.systemWaitMs = kWaitMs, .keepFrames = true});
    QVERIFY(_w->ready());
    QVERIFY(!_w->drawnFrames().isEmpty());
    QCOMPARE(_w->drawnFrames().first().size(), QSize(600, 1080));
    QCOMPARE(_w->window()->minimumSize(), QSize(450, 840));
    QVERIFY(fake.setTextScale(2.0));
    QTRY_COMPARE_WITH_TIMEOUT(_w->window()->size(), QSize(800, 1440), kWaitMs);
    chord(_w->window(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_COMPARE(_w->app()->zoom()->factor(), 2.0 * 1.1);
    _w.reset();  // before the portal goes
}

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
