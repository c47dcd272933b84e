// Every colour the window draws but the keys' own (key_colors.h, beside it),
// for both themes and for the high-contrast variant of each, in one place.
// QML binds to it; nothing else names a colour.
//
// A theme change flips `dark` at once and moves `lightness` from 0 (dark) to
// 1 (light), or back, over 200 ms; every colour that differs between the
// themes (here and the keys' colours, which the keypad blends by the same
// lightness) passes along with it, together. Any other colour change (a key
// becoming unavailable, a memory mode, high contrast turned on or off)
// happens at once.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantAnimation>

namespace tavlo::ui {

// A colour in both themes: the dark theme's and the light one's (one value:
// the same in both).
struct Shade {
    QRgb dark, light;
    constexpr Shade(QRgb both) : dark(both), light(both) {}
    constexpr Shade(QRgb darkTheme, QRgb lightTheme) : dark(darkTheme), light(lightTheme) {}
};

class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the root's state")
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY changed)
    Q_PROPERTY(double lightness READ lightness NOTIFY changed)
    // The window and the stack display.
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor stackBlock READ stackBlock NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor levelLabel READ levelLabel NOTIFY changed)
    Q_PROPERTY(QColor highlightLabel READ highlightLabel NOTIFY changed)
    Q_PROPERTY(QColor value READ value NOTIFY changed)
    Q_PROPERTY(QColor highlightValue READ highlightValue NOTIFY changed)
    Q_PROPERTY(QColor note READ note NOTIFY changed)
    // The keypad around the keys' own colours.
    Q_PROPERTY(QColor keyShadow READ keyShadow NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor hintFill READ hintFill NOTIFY changed)
    Q_PROPERTY(QColor hintBorder READ hintBorder NOTIFY changed)
    Q_PROPERTY(QColor hintText READ hintText NOTIFY changed)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    // Each focus ring's stroke width: 2, 4 in high contrast.
    Q_PROPERTY(int ringWidth READ ringWidth NOTIFY changed)
    // The keyboard-focus ring of the keypad and the stack: two strokes, dark
    // outside and light inside, visible on every key colour in both themes.
    Q_PROPERTY(QColor ringOuter READ ringOuter NOTIFY changed)
    Q_PROPERTY(QColor ringInner READ ringInner NOTIFY changed)
    // The sheets, the same in both themes (in high contrast, each theme's
    // ground).
    Q_PROPERTY(QColor sheet READ sheet NOTIFY changed)
    Q_PROPERTY(QColor sheetDim READ sheetDim NOTIFY changed)
    // The sheet's outline, shown in high contrast only (where no veil dims
    // what lies beside it).
    Q_PROPERTY(QColor sheetEdge READ sheetEdge NOTIFY changed)
    Q_PROPERTY(QColor sheetTitle READ sheetTitle NOTIFY changed)
    Q_PROPERTY(QColor sheetLabel READ sheetLabel NOTIFY changed)
    Q_PROPERTY(QColor closeIcon READ closeIcon NOTIFY changed)
    Q_PROPERTY(QColor closePressed READ closePressed NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor segmentFill READ segmentFill NOTIFY changed)
    Q_PROPERTY(QColor segmentBorder READ segmentBorder NOTIFY changed)
    Q_PROPERTY(QColor segmentLabel READ segmentLabel NOTIFY changed)
    Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY changed)
    Q_PROPERTY(QColor switchTrackOn READ switchTrackOn NOTIFY changed)
    Q_PROPERTY(QColor switchTrackOff READ switchTrackOff NOTIFY changed)
    Q_PROPERTY(QColor switchKnobOff READ switchKnobOff NOTIFY changed)
    Q_PROPERTY(QColor switchKnobBorder READ switchKnobBorder NOTIFY changed)
    // The context menu, in the theme's brightness: its fill and border, an
    // entry's words, its chord, a grayed entry, and the entry under the
    // pointer or the keyboard (its fill, its words and its chord there).
    Q_PROPERTY(QColor menuFill READ menuFill NOTIFY changed)
    Q_PROPERTY(QColor menuBorder READ menuBorder NOTIFY changed)
    Q_PROPERTY(QColor menuText READ menuText NOTIFY changed)
    Q_PROPERTY(QColor menuChord READ menuChord NOTIFY changed)
    Q_PROPERTY(QColor menuGrayed READ menuGrayed NOTIFY changed)
    Q_PROPERTY(QColor menuHighlight READ menuHighlight NOTIFY changed)
    Q_PROPERTY(QColor menuHighlightText READ menuHighlightText NOTIFY changed)
    Q_PROPERTY(QColor menuHighlightChord READ menuHighlightChord NOTIFY changed)

  public:
    explicit ThemePalette(QObject* parent = nullptr);

    static constexpr int kFadeMs = 200;

    // The theme in force (the target of a fade in progress).
    bool dark() const { return _dark; }
    // The high-contrast variant of the theme in force, which the desktop
    // asks for.
    bool highContrast() const { return _highContrast; }
    // A fade is in progress.
    bool fading() const { return _fade.state() == QAbstractAnimation::Running; }
    // 0 for the dark theme, 1 for the light one, in between during a fade.
    double lightness() const { return _lightness; }

    // Switches the theme. Without `animate` (before the window is shown) the
    // colours jump; with it they pass over 200 ms from where they are.
    // Example: setDark(false, true) -> dark() false at once; window() goes
    // from #1A1A1A to #F2F2F7 over 200 ms.
    void setDark(bool dark, bool animate);
    // Switches the high-contrast variant on or off, always at once (a fade
    // in progress goes on in the new variant). Example: setHighContrast(true)
    // -> highContrast() true, changed(), window() #FF000000 in the dark theme.
    void setHighContrast(bool on);

    // The colour between `dark` and `light` for `lightness` (per channel,
    // alpha included). Example: mix(0xFF000000, 0xFFFFFFFF, 0.5) -> #FF808080.
    static QColor mix(QRgb dark, QRgb light, double lightness);

    // The colour in force: `normal`, or `high` while high contrast is on,
    // blended by the lightness. Example: shade(0xFF111111, {0xFF000000,
    // 0xFFFFFFFF}) -> #FF111111; in high contrast, light -> #FFFFFFFF.
    QColor shade(Shade normal, Shade high) const {
        const Shade& s = _highContrast ? high : normal;
        return mix(s.dark, s.light, _lightness);
    }

    // Each colour: its normal shades, then its high-contrast ones (black and
    // white behind, every text at least 7:1 against what it lies on, a
    // grayed one at least 3:1, every focus ring 3:1 against both sides).
    QColor window() const { return shade({0xFF1A1A1A, 0xFFF2F2F7}, kHighGround); }
    QColor stackBlock() const { return shade(0xFF111111, kHighGround); }
    QColor divider() const { return shade(0xFF333333, kHighInk); }
    QColor levelLabel() const { return shade(0xFF666666, {0xFFB3B3B3, 0xFF4D4D4D}); }
    QColor highlightLabel() const { return shade(0xFFFFAA00, {0xFFFFC233, 0xFF6B3D00}); }
    QColor value() const { return shade(0xFFDDDDDD, kHighInk); }
    QColor highlightValue() const { return shade(0xFFFFFFFF, kHighInk); }
    QColor note() const { return shade(0xFF88DD88, {0xFF7CFF7C, 0xFF005C00}); }
    QColor keyShadow() const { return shade({0x66000000, 0x33000000}, 0x00000000); }
    QColor ink() const { return shade(0xFFFFFFFF, kHighInk); }
    QColor hintFill() const { return shade(0xEE333333, kHighGround); }
    QColor hintBorder() const { return shade(0xFF555555, kHighInk); }
    QColor hintText() const { return shade(0xFFFFFFFF, kHighInk); }
    QColor focusRing() const { return shade(0xFF88BBDD, kHighRing); }
    QColor ringOuter() const { return shade(0xFF000000, kHighRing); }
    QColor ringInner() const { return shade(0xFFFFFFFF, 0x00000000); }
    QColor sheet() const { return shade(0xFF1A1A1A, kHighGround); }
    QColor sheetDim() const { return shade(0x99000000, 0x00000000); }
    QColor sheetEdge() const { return shade(0x00000000, kHighInk); }
    QColor sheetTitle() const { return shade(0xFFFFFFFF, kHighInk); }
    QColor sheetLabel() const { return shade(0xFF999999, {0xFFE6E6E6, 0xFF1A1A1A}); }
    QColor closeIcon() const { return shade(0xFFCCCCCC, kHighInk); }
    QColor closePressed() const { return shade(0x33FFFFFF, {0x55FFFFFF, 0x55000000}); }
    QColor accent() const { return shade(0xFF88BBDD, {0xFF8CCBFF, 0xFF003A80}); }
    QColor segmentFill() const { return shade(0xFF2A2A2A, kHighGround); }
    QColor segmentBorder() const { return shade(0xFF333333, {0xFFB3B3B3, 0xFF4D4D4D}); }
    QColor segmentLabel() const { return shade(0xFF666666, kHighInk); }
    QColor selectedFill() const { return shade(0xFF2A3A4A, {0xFF003355, 0xFFD6EBFF}); }
    QColor switchTrackOn() const { return shade(0x8088BBDD, {0xFF6699CC, 0xFF4D7FB3}); }
    QColor switchTrackOff() const { return shade(0xFF555555, {0xFF8C8C8C, 0xFF6E6E6E}); }
    QColor switchKnobOff() const { return shade(0xFFBDBDBD, kHighInk); }
    QColor switchKnobBorder() const { return shade(0x33000000, kHighGround); }
    QColor menuFill() const { return shade({0xFF2A2A2A, 0xFFFFFFFF}, kHighGround); }
    QColor menuBorder() const { return shade({0xFF444444, 0xFFC8C8CC}, kHighInk); }
    QColor menuText() const { return shade(kMenuText, kHighInk); }
    QColor menuChord() const { return shade({0xFFAAAAAA, 0xFF555555}, {0xFFE6E6E6, 0xFF1A1A1A}); }
    QColor menuGrayed() const { return shade({0xFF808080, 0xFF8A8A8A}, {0xFF8C8C8C, 0xFF757575}); }
    QColor menuHighlight() const { return shade({0xFF2A4A6A, 0xFFD6E4F0}, kHighInk); }
    QColor menuHighlightText() const { return shade(kMenuText, kHighGround); }
    QColor menuHighlightChord() const {
        return shade({0xFFC8D8E8, 0xFF3A4A5A}, {0xFF1A1A1A, 0xFFE6E6E6});
    }
    // Each focus ring's stroke: 2 px, 4 px in high contrast.
    int ringWidth() const { return _highContrast ? 4 : 2; }

  signals:
    void changed();

  private:
    // What high contrast draws on: black in the dark theme, white in the
    // light one; what it draws with: the other; its focus rings.
    static constexpr Shade kHighGround{0xFF000000, 0xFFFFFFFF};
    static constexpr Shade kHighInk{0xFFFFFFFF, 0xFF000000};
    static constexpr Shade kHighRing{0xFFFFD60A, 0xFF0040C0};
    static constexpr Shade kMenuText{0xFFEEEEEE, 0xFF111111};

    void setLightness(double lightness);

    bool _dark = true;
    bool _highContrast = false;
    double _lightness = 0;
    QVariantAnimation _fade;
};

}  // namespace tavlo::ui
