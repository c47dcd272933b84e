// The function sheet's keys as a user meets them: their tiles and labels in
// the role's colours in both themes, grayed (label at alpha 80) while too
// few values are there and full once enough are, read from the pixels and as
// assistive technology is told (the key's state, which the sheet's keys,
// made while the window runs, must report as the keypad's do); the focus ring and what the arrows, Home and End do, as the list
// navigator says; the hints, naming each key's typed key; and each key a
// button with its spoken name and a press action.
#include <QAccessible>
#include <QPainter>
#include <QTest>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr int kWaitMs = 10000;

// The function role's colours: tile and label.
struct RoleColours {
    QRgb tile, label;
};
constexpr RoleColours kDarkFunction{0xFF143532, 0xFF86DCCF};
constexpr RoleColours kLightFunction{0xFFC8E6E0, 0xFF0E4A40};

// The labels of the keys that take one value, two, none.
const QStringList kOneOperand{QString::fromUtf8("√x"), QString::fromUtf8("x²"), QString::fromUtf8("eˣ"),
                              "ln", QString::fromUtf8("10ˣ"), "log", "1/x", "|x|"};
const QStringList kTwoOperands{QString::fromUtf8("yˣ"), QString::fromUtf8("ˣ√y"), "%",
                               QString::fromUtf8("Δ%")};
const QString kPi = QString::fromUtf8("π");

// A grayed label's colour: the label at alpha 80 painted over the tile.
QRgb grayed(const RoleColours& c) {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(QColor::fromRgba(c.tile));
    QPainter painter(&pixel);
    painter.fillRect(pixel.rect(), QColor::fromRgba((80u << 24) | (c.label & 0x00FFFFFF)));
    painter.end();
    return pixel.pixel(0, 0);
}

// What is wrong with how `label`'s key is painted and reported: its tile's
// colour, its label's colour, full or grayed as `available` says, and the
// state assistive technology is told. "" when nothing is.
QString keyProblem(const QImage& image, QQuickWindow* window, const QString& label, const RoleColours& c,
                   bool available) {
    QQuickItem* key = keyItem(window, label);
    if (!key) return label + ": no such key";
    const QString tile = hex(image.pixel(tileSamplePoint(key)));
    const QString ink = hex(labelInk(image, key).strongest);
    const QString wanted = hex(available ? c.label : grayed(c));
    QStringList wrong;
    if (tile != hex(c.tile)) wrong << "tile " + tile;
    if (ink != wanted) wrong << QStringLiteral("label %1, not %2").arg(ink, wanted);
    if (reportedUnavailable(key) == available) wrong << (available ? "reported unavailable" : "reported available");
    return wrong.isEmpty() ? QString() : label + ": " + wrong.join(", ");
}

// The problems of all 13 keys, those of `available` expected available.
QStringList keyProblems(QQuickWindow* window, const RoleColours& c, const QStringList& available) {
    const QImage image = grab(window);
    QStringList problems;
    for (const QString& label : functionLabels()) {
        const QString problem = keyProblem(image, window, label, c, available.contains(label));
        if (!problem.isEmpty()) problems << problem;
    }
    return problems;
}

// The sheet's hint bubble's text while it shows, "" while it does not.
QString shownHint(QQuickWindow* window) {
    QObject* sheet = functionSheet(window);
    auto* content = sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    for (QQuickItem* item : allItems(content)) {
        if (item->objectName() != "keyHint") continue;
        if (!item->isVisible()) return {};
        const QList<QQuickItem*> texts = textItems(item);
        return texts.isEmpty() ? QStringLiteral("<no text>") : texts[0]->property("text").toString();
    }
    return QStringLiteral("<no hint bubble>");
}

}  // namespace

class FunctionKeysTest : public WindowTest {
    Q_OBJECT

  private slots:
    void paintedAndReported_data();
    void paintedAndReported();
    void followTheCalculatorWhileOpen();
    void ringMovesAsTheNavigatorSays();
    void hintsNameTheTypedKey_data();
    void hintsNameTheTypedKey();
    void buttonsWithSpokenNames();
};

void FunctionKeysTest::paintedAndReported_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("available");
    for (const bool dark : {true, false}) {
        const QString theme = dark ? "dark_" : "light_";
        QTest::newRow(qPrintable(theme + "empty_only_pi")) << dark << QStringList{} << QStringList{kPi};
        QTest::newRow(qPrintable(theme + "typing_on_empty_one_operand"))
            << dark << QStringList{"5"} << kOneOperand + QStringList{kPi};
        QTest::newRow(qPrintable(theme + "one_value_one_operand"))
            << dark << QStringList{"5", "ENTER"} << kOneOperand + QStringList{kPi};
        QTest::newRow(qPrintable(theme + "typing_over_one_value_all"))
            << dark << QStringList{"5", "ENTER", "4"} << functionLabels();
        QTest::newRow(qPrintable(theme + "two_values_all"))
            << dark << QStringList{"5", "ENTER", "4", "ENTER"} << functionLabels();
    }
}

// Opened over each state, every key's tile is in the role's colours, its
// label full where it can act and grayed where too few values are there,
// and assistive technology is told the same.
void FunctionKeysTest::paintedAndReported() {
    QFETCH(bool, dark);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, available);
    if (!dark) _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QVERIFY(waitForBackground(_w->window(), dark ? kDarkWindow : kLightWindow));
    _w->press(presses);
    QVERIFY(openFunctionSheet(_w->window()));
    QTest::mouseMove(_w->window(), QPoint(200, 100));  // no hover
    QVERIFY(_w->drawFrames(1));
    const QStringList problems = keyProblems(_w->window(), dark ? kDarkFunction : kLightFunction, available);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// The open sheet's keys follow each command: grayed, then full as values
// come, then grayed again after AC; and a theme change recolours them.
// (That assistive technology hears each change as it happens: atspi.sh.)
void FunctionKeysTest::followTheCalculatorWhileOpen() {
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    QTest::mouseMove(window, QPoint(200, 100));
    const struct {
        QStringList presses;
        QStringList available;
    } steps[] = {
        {{}, {kPi}},
        {{"5", "ENTER"}, kOneOperand + QStringList{kPi}},
        {{"4"}, functionLabels()},
        {{"AC"}, {kPi}},
    };
    for (const auto& step : steps) {
        _w->press(step.presses);
        QVERIFY(_w->drawFrames(1));
        const QStringList problems = keyProblems(window, kDarkFunction, step.available);
        QVERIFY2(problems.isEmpty(), qPrintable(step.presses.join(' ') + ": " + problems.join('\n')));
    }
    _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QVERIFY(waitForBackground(window, kLightWindow));
    QVERIFY(_w->drawFrames(1));
    const QStringList problems = keyProblems(window, kLightFunction, {kPi});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(functionSheetOpen(window));
}

// The sheet opens with the ring on its first key, the key assistive
// technology is told has the focus; the arrows move it in reading order and
// to the nearest key of the row above or below (staying at the edges), Home
// and End to the first and last key.
void FunctionKeysTest::ringMovesAsTheNavigatorSays() {
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    const QString root = QString::fromUtf8("√x");
    QTRY_COMPARE(ringedKey(window, functionLabels()), root);
    QTRY_COMPARE(ringsShown(window, functionLabels()), QStringList{root});
    const struct {
        Qt::Key key;
        const char* to;
    } steps[] = {
        {Qt::Key_Up, "√x"},      // the top row: stays
        {Qt::Key_Left, "√x"},    // the first key: stays
        {Qt::Key_Right, "x²"},   {Qt::Key_Up, "x²"},  // the top row: stays
        {Qt::Key_Down, "ln"},
        {Qt::Key_Down, "|x|"},   // nearest of the five below ln
        {Qt::Key_Right, "%"},    {Qt::Key_Up, "ln"},  // a tie: the left one
        {Qt::Key_End, "π"},      {Qt::Key_Down, "π"},  // the bottom row: stays
        {Qt::Key_Right, "π"},    {Qt::Key_Up, "log"},
        {Qt::Key_Right, "1/x"},  // across the end of a row
        {Qt::Key_Home, "√x"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(window, step.key);
        const QString to = QString::fromUtf8(step.to);
        QCOMPARE(ringedKey(window, functionLabels()), to);
        QTRY_COMPARE(ringsShown(window, functionLabels()), QStringList{to});
    }
    QVERIFY(functionSheetOpen(window));
}

void FunctionKeysTest::hintsNameTheTypedKey_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    const QStringList typed{"Q", "W", "^", "V", "X", "L", "H", "B", "&", "A", "%", "D", "P"};
    for (int i = 0; i < typed.size(); ++i) {
        QTest::newRow(qPrintable(typed[i])) << functionLabels()[i] << typed[i];
    }
}

// The pointer over a key shows its hint after the delay: the label, a dash
// and the key that types it.
void FunctionKeysTest::hintsNameTheTypedKey() {
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    QTest::mouseMove(window, sceneRect(keyItem(window, label)).center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(shownHint(window), label + QStringLiteral("  \u2014  ") + typed, kWaitMs);
}

// Each key is a button named as a screen reader says it, with a press
// action and no description; the keys' tab stop is the group "function keys"
// inside the dialog "functions".
void FunctionKeysTest::buttonsWithSpokenNames() {
    QQuickWindow* window = _w->window();
    QVERIFY(openFunctionSheet(window));
    const QStringList spoken{"square root", "square", "power", "root", "e to the x", "natural logarithm",
                             "ten to the x", "common logarithm", "reciprocal", "absolute value", "percent",
                             "percent change", "pi"};
    for (int i = 0; i < functionLabels().size(); ++i) {
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(keyItem(window, functionLabels()[i]));
        QVERIFY2(key, qPrintable(functionLabels()[i]));
        QCOMPARE(key->role(), QAccessible::Button);
        QCOMPARE(key->text(QAccessible::Name), spoken[i]);
        QCOMPARE(key->text(QAccessible::Description), QString());
        QVERIFY(key->actionInterface());
        QCOMPARE(key->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    QQuickItem* group = padItem(window, "function keys");
    QVERIFY(group);
    QAccessibleInterface* up = QAccessible::queryAccessibleInterface(group);
    while (up && up->role() != QAccessible::Dialog) up = up->parent();
    QVERIFY2(up, "the keys' group is in no dialog");
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("functions"));
}

QTEST_MAIN(FunctionKeysTest)
#include "function_keys_test.moc"
