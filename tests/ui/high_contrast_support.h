// For the tests of high contrast: a window started while the stand-in portal
// asks for it, the contrast of what the window's pixels show (WCAG 2's
// ratio of the two luminances), and the focus ring read across its sides.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "tests/ui/fake_portal.h"
#include "tests/ui/theme_frames.h"
#include "tests/ui/ui_test_support.h"

namespace tavlo::ui::testing {

// At least 7:1 for every text that can act, 3:1 for a grayed one, a mark (a
// switch, a tile's border) and a focus ring; the ring at least 4 px across.
inline constexpr double kTextRatio = 7.0;
inline constexpr double kGrayedRatio = 3.0;
inline constexpr int kRingWidth = 4;

// The ground of high contrast, and what the first frames show of it (the
// window left of the keypad, the tile of "7").
inline constexpr QRgb kHighDarkGround = 0xFF000000;
inline constexpr QRgb kHighLightGround = 0xFFFFFFFF;
inline constexpr ThemeSample kHighDarkSample{kHighDarkGround, 0xFF000000};
inline constexpr ThemeSample kHighLightSample{kHighLightGround, 0xFFFFFFFF};

// The contrast ratio of two colours (their alpha left out), 1 to 21.
// Examples: #FFFFFF, #000000 -> 21; #767676, #FFFFFF -> 4.54.
double contrastRatio(QRgb a, QRgb b);

// What `area` of `image` shows of a text or a mark on a plain ground: the
// ground (the area's commonest colour), the ink (the pixel farthest from it,
// one the stroke covers whole) and their ratio; a ratio of 0 when the area
// shows nothing but its ground.
struct Contrast {
    QRgb ink = 0, ground = 0;
    double ratio = 0;
};
Contrast contrastIn(const QImage& image, const QRect& area);
// "#FFFFFFFF on #FF000000 21.00" (readable in failures).
QString describe(const Contrast& contrast);

// What is wrong with the texts below `root` that show (visible, with text,
// wholly inside `view`, window coordinates): one line for each whose
// contrast is below `minimum`, or that shows no ink. `name` starts each
// line. Example: a grey label at 6.1:1 -> "settings \"Decimal Places\":
// #FF999999 on #FF1A1A1A 6.11".
QStringList textProblems(const QImage& image, QQuickItem* root, const QRectF& view, double minimum,
                         const QString& name);

// A window as the program starts it with `themeMode` stored, once `portal`
// asks for high contrast (by its own contrast key, or where `gnome` by
// GNOME's high-contrast alone), waiting for the store and the portal; null
// when the portal or the window fails. Example: ("light", portal, false) ->
// a white window.
std::unique_ptr<TavloWindow> startInHighContrast(const QString& themeMode, FakePortal& portal,
                                                 bool gnome = false, bool keepFrames = false);
// Starts a test case on a window in high contrast in the theme of the row's
// "theme" column ("dark" or "light"): declares the stand-in portal `portal`
// and the window `w`, and fails the case when either fails.
#define TAVLO_HIGH_CONTRAST_CASE(w)                             \
    TAVLO_BUS_CASE(true);                                       \
    QFETCH(QString, theme);                                     \
    ::tavlo::ui::testing::FakePortal portal(0);                 \
    const auto w = ::tavlo::ui::testing::startInHighContrast(theme, portal); \
    QVERIFY2(w, "no window in high contrast")

// The two rows "dark" and "light" of a "theme" column.
void addThemeRows();

// The ground of high contrast in `themeMode` ("dark" or "light").
QRgb highGround(const QString& themeMode);
// Waits until the window shows `ground` left of the keypad.
bool showsGround(QQuickWindow* window, QRgb ground);

// The first pixel where two pictures of the window differ, described; ""
// when they are the same. Example: "(12, 200): #FF000000, #FF1A1A1A".
QString firstDifference(const QImage& a, const QImage& b);

// One side of a focus ring, read along a line across the middle of that side
// from outside in: the pixels where the picture with the ring differs from
// the one without (`width` of them, most in `ring`), and the colours just
// outside and just inside them (`hasOutside` false where the ring starts at
// the window's edge).
struct RingSide {
    QString side;
    int width = 0;
    QRgb ring = 0, outside = 0, inside = 0;
    bool hasOutside = true;
};
// The four sides of the ring around `edge` (window coordinates), each read
// from `outset` pixels outside the edge to `depth` inside.
QList<RingSide> ringSides(const QImage& ringed, const QImage& plain, const QRect& edge, int outset,
                          int depth);
// What is wrong with those sides, one line each: narrower than kRingWidth,
// or under kGrayedRatio against the colour on either side; empty when all
// are right. `name` starts each line.
QStringList ringProblems(const QList<RingSide>& sides, const QString& name);

}  // namespace tavlo::ui::testing
