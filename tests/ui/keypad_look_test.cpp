// How the window looks, read from the rendered pixels offscreen (the
// software scene graph draws exact colours): the two themes' backgrounds,
// the stack block and the divider, every key colour case of both themes,
// margins, fonts and the row layout before and after a resize.
#include <QHash>
#include <QFont>
#include <QMap>
#include <QPainter>
#include <QTest>
#include <cstdlib>

#include "tests/ui/painted_keys.h"
#include "tests/ui/ui_test_support.h"

using namespace tavlo::ui;
using namespace tavlo::ui::testing;

namespace {

constexpr QRgb kStackBlock = 0xFF111111;
constexpr QRgb kDivider = 0xFF333333;
constexpr int kStackHeight = 192;
constexpr int kSettleMs = 3000;  // guard for the 200 ms theme animation

// Keypad height H = window height - stack - divider.
int windowHeightFor(int keypadHeight) {
    return kStackHeight + 1 + keypadHeight;
}

QRgb windowColour(bool dark) {
    return dark ? kDarkWindow : kLightWindow;
}

// `colour` drawn over `background` whole, as the raster engine blends it.
QRgb over(QRgb colour, QRgb background) {
    const int a = qAlpha(colour);
    auto channel = [a](int c, int b) { return (c * a + b * (255 - a) + 127) / 255; };
    return qRgb(channel(qRed(colour), qRed(background)), channel(qGreen(colour), qGreen(background)),
                channel(qBlue(colour), qBlue(background)));
}

// Colours that differ by at most one step in each channel (blending rounds).
bool nearlySame(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
           std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// The size of what `text` in `font` inks, drawn alone on a plain ground.
QSize inkSize(const QString& text, const QFont& font) {
    QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(40, 40, 220, 60), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box.size();
}

}  // namespace

class KeypadLookTest : public WindowTest {
    Q_OBJECT

  private slots:
    void backgroundsStackAndDivider_data();
    void backgroundsStackAndDivider();
    void keyColours_data();
    void keyColours();
    void themeSwitchRecoloursKeys();
    void fontSizeAndSpacing_data();
    void fontSizeAndSpacing();
    void margins_data();
    void margins();
    void rowHeightsFollowWindowSize();
    void rowsHoldKeysInLayoutOrder();
    void roles_data();
    void roles();
    void themeChangeIsAnimated();

  private:
    void useTheme(bool dark);
};

void KeypadLookTest::useTheme(bool dark) {
    if (!dark) _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QVERIFY(waitForBackground(_w->window(), windowColour(dark)));
    QCOMPARE(_w->app()->theme()->dark(), dark);
}

void KeypadLookTest::backgroundsStackAndDivider_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark_theme") << true;
    QTest::newRow("light_theme") << false;
}

// The stack block stays #111111 and the divider #333333 in both themes; the
// divider is one pixel high, with the block above and the window below.
void KeypadLookTest::backgroundsStackAndDivider() {
    QFETCH(bool, dark);
    useTheme(dark);
    QQuickWindow* w = _w->window();
    const QString window = hex(windowColour(dark));
    // Between the memory keys' top margin and the window's left edge.
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, {1, 194}), window, kSettleMs);
    QCOMPARE(pixelHex(w, {200, 193}), window);
    QCOMPARE(pixelHex(w, {1, w->height() - 1}), window);
    QCOMPARE(pixelHex(w, {2, 2}), hex(kStackBlock));
    QCOMPARE(pixelHex(w, {w->width() - 2, 100}), hex(kStackBlock));
    QCOMPARE(pixelHex(w, {2, 191}), hex(kStackBlock));
    QCOMPARE(pixelHex(w, {2, 192}), hex(kDivider));
    QCOMPARE(pixelHex(w, {w->width() - 1, 192}), hex(kDivider));
    QCOMPARE(pixelHex(w, {2, 193}), window);
}

// Colour table cases: background drawn on screen, background and label
// colour given by the model, and the label colour the Text item ends with.
void KeypadLookTest::keyColours_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("background");
    QTest::addColumn<uint>("label");
    QTest::addColumn<bool>("tapEnabled");

    const QStringList fresh;
    const QStringList store{"5", "ENTER", "STO"};
    const QStringList storeWithM4{"5", "ENTER", "STO", "M4", "STO"};
    const QStringList clearOnlyM2{"5", "ENTER", "STO", "M2", "CLR"};
    const QStringList recallM3{"5", "ENTER", "STO", "M3"};
    const QStringList twoValues{"1", "ENTER", "2", "ENTER"};
    const QString divide = QString::fromUtf8("÷");

    auto row = [](const char* name, bool dark, const QStringList& labels, const QString& key,
                  uint bg, uint fg,
                  bool tap) { QTest::newRow(name) << dark << labels << key << bg << fg << tap; };
    // Fresh state: disabled keys keep their background, label alpha 80.
    row("fresh_light_swap_dimmed", false, fresh, "SWAP", 0xFFBDD4E4, 0x501A3A5A, false);
    row("fresh_dark_swap_dimmed", true, fresh, "SWAP", 0xFF1E2E3E, 0x5088BBDD, false);
    row("fresh_light_digit", false, fresh, "7", 0xFFE8E8E8, 0xFF111111, true);
    row("fresh_dark_digit", true, fresh, "7", 0xFF2C2C2C, 0xFFEEEEEE, true);
    row("fresh_light_empty_memory", false, fresh, "M1", 0xFFCCCCE0, 0xFFBBBBCC, false);
    row("fresh_dark_empty_memory", true, fresh, "M1", 0xFF1E1E2E, 0xFF444455, false);
    row("fresh_light_divide_dimmed", false, fresh, divide, 0xFFD06000, 0x50FFFFFF, false);
    row("fresh_dark_divide_dimmed", true, fresh, divide, 0xFFB05A00, 0x50FFFFFF, false);
    row("fresh_light_exp_special", false, fresh, "EXP", 0xFFD0D0E8, 0xFF2A2A6A, true);
    row("fresh_dark_change_sign_dimmed", true, fresh, "+/-", 0xFF2A2A3A, 0x50BBBBEE, false);
    row("fresh_dark_undo_dimmed", true, fresh, "UNDO", 0xFF2A1A2A, 0x50CC88CC, false);
    row("fresh_light_enter_dimmed", false, fresh, "ENTER", 0xFFB8DDB8, 0x501A5C1A, false);
    row("fresh_light_all_clear", false, fresh, "AC", 0xFFBDD4E4, 0xFF1A3A5A, true);
    row("fresh_light_sto_action_dimmed", false, fresh, "STO", 0xFFBDD4E4, 0x501A3A5A, false);
    // Enabled by the state.
    row("two_values_light_add", false, twoValues, "+", 0xFFD06000, 0xFFFFFFFF, true);
    row("two_values_dark_subtract", true, twoValues, QString::fromUtf8("−"), 0xFFB05A00, 0xFFFFFFFF,
        true);
    row("after_enter_light_undo", false, twoValues, "UNDO", 0xFFE0CCDC, 0xFF4A1A4A, true);
    row("typing_dark_enter", true, {"4"}, "ENTER", 0xFF1A4A1A, 0xFF88DD88, true);
    row("typing_dark_backspace", true, {"4"}, QString::fromUtf8("⌫"), 0xFF1E2E3E, 0xFF88BBDD, true);
    // Store mode: STO in enter colours, every memory key a store target.
    row("store_light_sto_enter", false, store, "STO", 0xFFB8DDB8, 0xFF1A5C1A, true);
    row("store_dark_sto_enter", true, store, "STO", 0xFF1A4A1A, 0xFF88DD88, true);
    row("store_light_empty_m1_target", false, store, "M1", 0xFFFFEDD0, 0xFF885500, true);
    row("store_dark_empty_m5_target", true, store, "M5", 0xFF4A3000, 0xFFFFCC44, true);
    row("store_light_full_m4_target", false, storeWithM4, "M4", 0xFFFFEDD0, 0xFF885500, true);
    row("store_ended_light_sto_action", false, recallM3, "STO", 0xFFBDD4E4, 0xFF1A3A5A, true);
    // Memory-clear mode with only M2 holding a value.
    row("clear_light_m2_target", false, clearOnlyM2, "M2", 0xFFFFD0D0, 0xFFCC0000, true);
    row("clear_dark_m2_target", true, clearOnlyM2, "M2", 0xFF4A0A0A, 0xFFFF6666, true);
    row("clear_light_empty_m1", false, clearOnlyM2, "M1", 0xFFCCCCE0, 0xFFBBBBCC, false);
    row("clear_dark_empty_m6", true, clearOnlyM2, "M6", 0xFF1E1E2E, 0xFF444455, false);
    // Neither mode, M3 holding a value: it recalls.
    row("recall_light_m3", false, recallM3, "M3", 0xFFCCCCE0, 0xFF2A2A5A, true);
    row("recall_dark_m3", true, recallM3, "M3", 0xFF1E1E2E, 0xFF9999CC, true);
    row("recall_dark_empty_m2", true, recallM3, "M2", 0xFF1E1E2E, 0xFF444455, false);
}

void KeypadLookTest::keyColours() {
    QFETCH(bool, dark);
    QFETCH(QStringList, labels);
    QFETCH(QString, key);
    QFETCH(uint, background);
    QFETCH(uint, label);
    QFETCH(bool, tapEnabled);
    useTheme(dark);
    _w->press(labels);

    QQuickItem* item = keyItem(_w->window(), key);
    QVERIFY2(item, qPrintable("no key " + key));
    const CalcButtonModel* model = keyOf(item);
    QCOMPARE(hex(model->background()), hex(background));
    QCOMPARE(hex(model->foreground()), hex(label));
    QCOMPARE(model->tapEnabled(), tapEnabled);
    QCOMPARE(reportedUnavailable(item), !tapEnabled);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(_w->window(), tileSamplePoint(item)), hex(background),
                              kSettleMs);
    // The label's whole pixels are its colour over the tile.
    const QRgb ink = labelInk(grab(_w->window()), item).strongest;
    QVERIFY2(nearlySame(ink, over(label, background)),
             qPrintable(hex(ink) + " drawn, " + hex(over(label, background)) + " expected"));
}

// Dark to light and back recolours the keys on screen.
void KeypadLookTest::themeSwitchRecoloursKeys() {
    QQuickWindow* w = _w->window();
    QQuickItem* seven = keyItem(w, "7");
    QQuickItem* swap = keyItem(w, "SWAP");
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, tileSamplePoint(seven)), hex(0xFF2C2C2C), kSettleMs);
    _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, tileSamplePoint(seven)), hex(0xFFE8E8E8), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, tileSamplePoint(swap)), hex(0xFFBDD4E4), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, {1, 194}), hex(kLightWindow), kSettleMs);
    _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Dark);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, tileSamplePoint(seven)), hex(0xFF2C2C2C), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, tileSamplePoint(swap)), hex(0xFF1E2E3E), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(pixelHex(w, {1, 194}), hex(kDarkWindow), kSettleMs);
}

void KeypadLookTest::fontSizeAndSpacing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<double>("spacing");

    QTest::newRow("memory_key_14_no_spacing") << "M1" << 14 << 0.0;
    QTest::newRow("digit_26_no_spacing") << "7" << 26 << 0.0;
    QTest::newRow("point_26") << "." << 26 << 0.0;
    QTest::newRow("backspace_26") << QString::fromUtf8("⌫") << 26 << 0.0;
    QTest::newRow("divide_26") << QString::fromUtf8("÷") << 26 << 0.0;
    QTest::newRow("all_clear_13_no_spacing") << "AC" << 13 << 0.0;
    QTest::newRow("change_sign_13_spaced") << "+/-" << 13 << 0.5;
    QTest::newRow("undo_13_spaced") << "UNDO" << 13 << 0.5;
    QTest::newRow("exp_13_spaced") << "EXP" << 13 << 0.5;
    QTest::newRow("sto_13_spaced") << "STO" << 13 << 0.5;
    QTest::newRow("enter_13_spaced") << "ENTER" << 13 << 0.5;
    QTest::newRow("clr_13_spaced") << "CLR" << 13 << 0.5;
}

void KeypadLookTest::fontSizeAndSpacing() {
    QFETCH(QString, key);
    QFETCH(int, pixelSize);
    QFETCH(double, spacing);
    QQuickItem* item = keyItem(_w->window(), key);
    QVERIFY(item);
    QCOMPARE(double(keyOf(item)->font().pixelSize()), double(pixelSize));
    QCOMPARE(keyOf(item)->font().letterSpacing(), spacing);
    // The drawn label inks what the label in that font inks, centred on its
    // tile (the ink of a glyph need not fill its advance: within a pixel).
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QRect drawn = labelInk(grab(_w->window()), item).box;
    QCOMPARE(drawn.size(), inkSize(key, font));
    // The default family here has no medium face, so its pixels cannot tell
    // the asked weight: read it from the font the label is drawn in.
    QCOMPARE(keyOf(item)->font().weight(), 500);
    const double centre = QRectF(drawn).center().x();
    QVERIFY2(std::abs(centre - tileRect(item).center().x()) <= 1.5,
             qPrintable(QStringLiteral("label centre %1, tile centre %2")
                            .arg(centre)
                            .arg(tileRect(item).center().x())));
}

// With H = 600 every key edge in a four-key row, and the outer edges of the
// six-key rows, fall on whole pixels: the margin is exact there.
void KeypadLookTest::margins_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("checkLeft");
    QTest::addColumn<bool>("checkRight");

    QTest::newRow("memory_left_edge_2") << "M1" << 2 << true << false;
    QTest::newRow("memory_right_edge_2") << "M6" << 2 << false << true;
    QTest::newRow("undo_left_edge_3") << "UNDO" << 3 << true << false;
    QTest::newRow("roll_right_edge_3") << "ROLL" << 3 << false << true;
    QTest::newRow("enter_3") << "ENTER" << 3 << true << true;
    QTest::newRow("digit_3") << "8" << 3 << true << true;
    QTest::newRow("operator_3") << QString::fromUtf8("÷") << 3 << true << true;
    QTest::newRow("all_clear_3") << "AC" << 3 << true << true;
    QTest::newRow("point_3") << "." << 3 << true << true;
}

void KeypadLookTest::margins() {
    QFETCH(QString, key);
    QFETCH(int, margin);
    QFETCH(bool, checkLeft);
    QFETCH(bool, checkRight);
    QQuickWindow* w = _w->window();
    w->resize(400, windowHeightFor(600));
    QQuickItem* item = keyItem(w, key);
    QVERIFY(item);
    QTRY_COMPARE(w->contentItem()->height(), double(windowHeightFor(600)));
    QCOMPARE(keyOf(item)->margin(), margin);
    const QRectF cell = sceneRect(item);
    const QString window = hex(kDarkWindow);
    const QString tile = hex(keyOf(item)->background());
    const int midY = int(cell.center().y());
    const int midX = int(cell.center().x());
    QTRY_COMPARE(pixelHex(w, {midX, int(cell.top()) + margin}), tile);
    const QImage image = grab(w);
    auto at = [&image](int x, int y) { return hex(image.pixel(x, y)); };
    // Top edge: the last pixel of the margin, then the first of the tile.
    QCOMPARE(at(midX - 20, int(cell.top()) + margin - 1), window);
    QCOMPARE(at(midX - 20, int(cell.top()) + margin), tile);
    if (checkLeft) {
        QCOMPARE(at(int(cell.left()) + margin - 1, midY), window);
        QCOMPARE(at(int(cell.left()) + margin, midY), tile);
        // Rounded corners (radius 8): the corner pixel is not filled, the
        // top edge is from 8 pixels in.
        QVERIFY(at(int(cell.left()) + margin, int(cell.top()) + margin) != tile);
        QCOMPARE(at(int(cell.left()) + margin + 8, int(cell.top()) + margin), tile);
    }
    if (checkRight) {
        QCOMPARE(at(int(cell.right()) - margin - 1, midY), tile);
        QCOMPARE(at(int(cell.right()) - margin, midY), window);
    }
    // Below the tile its shadow, 1.5 px down: one whole row, then a row at
    // half its alpha, then the window.
    const QColor shadow = _w->app()->theme()->keyShadow();
    QColor half = shadow;
    half.setAlphaF(shadow.alphaF() / 2);
    const int below = qRound(tileRect(item).bottom());
    QCOMPARE(at(midX - 20, below - 1), tile);
    QVERIFY2(nearlySame(image.pixel(midX - 20, below), over(shadow.rgba(), kDarkWindow)),
             qPrintable(at(midX - 20, below)));
    QVERIFY2(nearlySame(image.pixel(midX - 20, below + 1), over(half.rgba(), kDarkWindow)),
             qPrintable(at(midX - 20, below + 1)));
    QCOMPARE(at(midX - 20, below + 2), window);
}

// Rows 1 and 2 are H/12 high, rows 3 to 7 H/6, stacked from the divider
// down; keys share a row's width equally. A resize recomputes them.
void KeypadLookTest::rowHeightsFollowWindowSize() {
    QQuickWindow* w = _w->window();
    const QStringList firstKeys{"M1", "UNDO", "ENTER", "7", "4", "1", "AC"};
    const QList<int> rowKeyCounts{6, 6, 4, 4, 4, 4, 4};
    for (const int h : {600, 360, 527}) {
        const QString context = QStringLiteral("H = %1").arg(h);
        w->resize(400, windowHeightFor(h));
        QTRY_COMPARE(w->contentItem()->height(), double(windowHeightFor(h)));
        double top = kStackHeight + 1;
        for (int row = 0; row < 7; ++row) {
            const double rowHeight = row < 2 ? h / 12.0 : h / 6.0;
            QQuickItem* first = keyItem(w, firstKeys[row]);
            QVERIFY2(first, qPrintable(firstKeys[row]));
            const QRectF cell = sceneRect(first);
            QVERIFY2(qFuzzyCompare(cell.top(), top), qPrintable(context));
            QVERIFY2(qFuzzyCompare(cell.height(), rowHeight), qPrintable(context));
            QVERIFY2(qFuzzyCompare(cell.width(), 400.0 / rowKeyCounts[row]), qPrintable(context));
            QCOMPARE(cell.left(), 0.0);
            top += rowHeight;
        }
        QVERIFY2(qFuzzyCompare(top, double(windowHeightFor(h))), qPrintable(context));
        if (h == 600) {
            // The examples: 50, 50 and 100 for each full row.
            QCOMPARE(sceneRect(keyItem(w, "M1")).height(), 50.0);
            QCOMPARE(sceneRect(keyItem(w, "UNDO")).height(), 50.0);
            QCOMPARE(sceneRect(keyItem(w, "ENTER")).height(), 100.0);
            QCOMPARE(sceneRect(keyItem(w, "AC")).height(), 100.0);
            QCOMPARE(sceneRect(keyItem(w, "AC")).bottom(), 793.0);
        }
    }
}

// Left to right in each row, as the layout table orders them.
void KeypadLookTest::rowsHoldKeysInLayoutOrder() {
    QMap<int, QMap<int, QString>> byRow;  // row top -> key left -> label
    int keys = 0;
    for (QQuickItem* item : allItems(_w->window()->contentItem())) {
        if (const CalcButtonModel* key = keyOf(item)) {
            const QRectF cell = sceneRect(item);
            byRow[qRound(cell.top())][qRound(cell.left())] = key->label();
            ++keys;
        }
    }
    QCOMPARE(keys, 32);
    QList<QStringList> shown;
    for (const auto& row : byRow) shown.append(row.values());
    QCOMPARE(shown, keypadRows());
}

void KeypadLookTest::roles_data() {
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("role");

    const QStringList fresh;
    QTest::newRow("digit_number") << fresh << "0"
                                  << "_BtnStyle.number";
    QTest::newRow("point_number") << fresh << "."
                                  << "_BtnStyle.number";
    QTest::newRow("multiply_operator") << fresh << QString::fromUtf8("×") << "_BtnStyle.operator";
    QTest::newRow("clr_action") << fresh << "CLR"
                                << "_BtnStyle.action";
    QTest::newRow("backspace_action") << fresh << QString::fromUtf8("⌫") << "_BtnStyle.action";
    QTest::newRow("all_clear_action") << fresh << "AC"
                                      << "_BtnStyle.action";
    QTest::newRow("sto_action_without_store_mode") << fresh << "STO"
                                                   << "_BtnStyle.action";
    QTest::newRow("sto_enter_in_store_mode") << QStringList{"1", "ENTER", "STO"} << "STO"
                                             << "_BtnStyle.enter";
    QTest::newRow("sto_action_again_after_store") << QStringList{"1", "ENTER", "STO", "M1"} << "STO"
                                                  << "_BtnStyle.action";
    QTest::newRow("enter_enter") << fresh << "ENTER"
                                 << "_BtnStyle.enter";
    QTest::newRow("change_sign_special") << fresh << "+/-"
                                         << "_BtnStyle.special";
    QTest::newRow("exp_special") << fresh << "EXP"
                                 << "_BtnStyle.special";
    QTest::newRow("memory_memory") << fresh << "M6"
                                   << "_BtnStyle.memory";
    QTest::newRow("undo_undo") << fresh << "UNDO"
                               << "_BtnStyle.undo";
}

void KeypadLookTest::roles() {
    QFETCH(QStringList, labels);
    QFETCH(QString, key);
    QFETCH(QString, role);
    _w->press(labels);
    QQuickItem* item = keyItem(_w->window(), key);
    QVERIFY(item);
    // Each role has its own tile colour in the dark theme.
    static const QHash<QString, QRgb> kDarkBackground{
        {"_BtnStyle.number", 0xFF2C2C2C}, {"_BtnStyle.operator", 0xFFB05A00},
        {"_BtnStyle.action", 0xFF1E2E3E}, {"_BtnStyle.enter", 0xFF1A4A1A},
        {"_BtnStyle.special", 0xFF2A2A3A}, {"_BtnStyle.memory", 0xFF1E1E2E},
        {"_BtnStyle.undo", 0xFF2A1A2A}};
    QVERIFY2(kDarkBackground.contains(role), qPrintable(role));
    QTRY_COMPARE(pixelHex(_w->window(), tileSamplePoint(item)), hex(kDarkBackground.value(role)));
}

// A theme change does not jump: right after it the window and the key
// labels still have the old colours, and they arrive at the new ones later.
void KeypadLookTest::themeChangeIsAnimated() {
    QQuickWindow* w = _w->window();
    QQuickItem* seven = keyItem(w, "7");
    auto labelColour = [w, seven] { return hex(labelInk(grab(w), seven).strongest); };
    QCOMPARE(hex(w->color()), hex(kDarkWindow));
    QCOMPARE(labelColour(), hex(0xFFEEEEEE));
    _w->settings()->set(tavlo::kThemeModeSetting, tavlo::DisplayMode::Light);
    QVERIFY(!_w->app()->theme()->dark());
    QCOMPARE(hex(w->color()), hex(kDarkWindow));
    QCOMPARE(labelColour(), hex(0xFFEEEEEE));
    QTRY_COMPARE_WITH_TIMEOUT(hex(w->color()), hex(kLightWindow), kSettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(labelColour(), hex(0xFF111111), kSettleMs);
}

QTEST_MAIN(KeypadLookTest)
#include "keypad_look_test.moc"
