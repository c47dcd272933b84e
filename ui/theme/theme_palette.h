// Every colour the window draws but the keys' own (key_colors.h, beside it),
// for both themes, in one place. QML binds to it; nothing else names a colour.
//
// A theme change flips `dark` at once and moves `lightness` from 0 (dark) to
// 1 (light), or back, over 200 ms; every colour that differs between the
// themes (here and the keys' colours, which the keypad blends by the same
// lightness) passes along with it, together. Any other colour change (a key
// becoming unavailable, a memory mode) happens at once.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantAnimation>

namespace tavlo::ui {

class ThemePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the root's state")
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY changed)
    Q_PROPERTY(double lightness READ lightness NOTIFY changed)
    // The window and the stack display.
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor stackBlock READ stackBlock CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor levelLabel READ levelLabel CONSTANT)
    Q_PROPERTY(QColor highlightLabel READ highlightLabel CONSTANT)
    Q_PROPERTY(QColor value READ value CONSTANT)
    Q_PROPERTY(QColor highlightValue READ highlightValue CONSTANT)
    Q_PROPERTY(QColor note READ note CONSTANT)
    // The keypad around the keys' own colours.
    Q_PROPERTY(QColor keyShadow READ keyShadow NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor hintFill READ hintFill CONSTANT)
    Q_PROPERTY(QColor hintBorder READ hintBorder CONSTANT)
    Q_PROPERTY(QColor hintText READ hintText CONSTANT)
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    // The keyboard-focus ring of the keypad and the stack: two strokes, dark
    // outside and light inside, visible on every key colour in both themes.
    Q_PROPERTY(QColor ringOuter READ ringOuter CONSTANT)
    Q_PROPERTY(QColor ringInner READ ringInner CONSTANT)
    // The settings sheet, the same in both themes.
    Q_PROPERTY(QColor sheet READ sheet CONSTANT)
    Q_PROPERTY(QColor sheetDim READ sheetDim CONSTANT)
    Q_PROPERTY(QColor sheetTitle READ sheetTitle CONSTANT)
    Q_PROPERTY(QColor sheetLabel READ sheetLabel CONSTANT)
    Q_PROPERTY(QColor closeIcon READ closeIcon CONSTANT)
    Q_PROPERTY(QColor closePressed READ closePressed CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor segmentFill READ segmentFill CONSTANT)
    Q_PROPERTY(QColor segmentBorder READ segmentBorder CONSTANT)
    Q_PROPERTY(QColor segmentLabel READ segmentLabel CONSTANT)
    Q_PROPERTY(QColor selectedFill READ selectedFill CONSTANT)
    Q_PROPERTY(QColor switchTrackOn READ switchTrackOn CONSTANT)
    Q_PROPERTY(QColor switchTrackOff READ switchTrackOff CONSTANT)
    Q_PROPERTY(QColor switchKnobOff READ switchKnobOff CONSTANT)
    Q_PROPERTY(QColor switchKnobBorder READ switchKnobBorder CONSTANT)
    // The context menu, in the theme's brightness: its fill and border, an
    // entry's words, its chord, a grayed entry, and the entry under the
    // pointer or the keyboard (its fill, and its chord there).
    Q_PROPERTY(QColor menuFill READ menuFill NOTIFY changed)
    Q_PROPERTY(QColor menuBorder READ menuBorder NOTIFY changed)
    Q_PROPERTY(QColor menuText READ menuText NOTIFY changed)
    Q_PROPERTY(QColor menuChord READ menuChord NOTIFY changed)
    Q_PROPERTY(QColor menuGrayed READ menuGrayed NOTIFY changed)
    Q_PROPERTY(QColor menuHighlight READ menuHighlight NOTIFY changed)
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
    // Switches the high-contrast variant on or off; without `animate` (before
    // the window is shown) at once, with it in the next frame.
    // Example: setHighContrast(true, false) -> highContrast() true, changed().
    void setHighContrast(bool on, bool animate);

    // The colour between `dark` and `light` for `lightness` (per channel,
    // alpha included). Example: mix(0xFF000000, 0xFFFFFFFF, 0.5) -> #FF808080.
    static QColor mix(QRgb dark, QRgb light, double lightness);

    QColor window() const { return mix(0xFF1A1A1A, 0xFFF2F2F7, _lightness); }
    QColor stackBlock() const { return QColor::fromRgba(0xFF111111); }
    QColor divider() const { return QColor::fromRgba(0xFF333333); }
    QColor levelLabel() const { return QColor::fromRgba(0xFF666666); }
    QColor highlightLabel() const { return QColor::fromRgba(0xFFFFAA00); }
    QColor value() const { return QColor::fromRgba(0xFFDDDDDD); }
    QColor highlightValue() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor note() const { return QColor::fromRgba(0xFF88DD88); }
    QColor keyShadow() const { return mix(0x66000000, 0x33000000, _lightness); }
    QColor ink() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor hintFill() const { return QColor::fromRgba(0xEE333333); }
    QColor hintBorder() const { return QColor::fromRgba(0xFF555555); }
    QColor hintText() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor focusRing() const { return QColor::fromRgba(0xFF88BBDD); }
    QColor ringOuter() const { return QColor::fromRgba(0xFF000000); }
    QColor ringInner() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor sheet() const { return QColor::fromRgba(0xFF1A1A1A); }
    QColor sheetDim() const { return QColor::fromRgba(0x99000000); }
    QColor sheetTitle() const { return QColor::fromRgba(0xFFFFFFFF); }
    QColor sheetLabel() const { return QColor::fromRgba(0xFF999999); }
    QColor closeIcon() const { return QColor::fromRgba(0xFFCCCCCC); }
    QColor closePressed() const { return QColor::fromRgba(0x33FFFFFF); }
    QColor accent() const { return QColor::fromRgba(0xFF88BBDD); }
    QColor segmentFill() const { return QColor::fromRgba(0xFF2A2A2A); }
    QColor segmentBorder() const { return QColor::fromRgba(0xFF333333); }
    QColor segmentLabel() const { return QColor::fromRgba(0xFF666666); }
    QColor selectedFill() const { return QColor::fromRgba(0xFF2A3A4A); }
    QColor switchTrackOn() const { return QColor::fromRgba(0x8088BBDD); }
    QColor switchTrackOff() const { return QColor::fromRgba(0xFF555555); }
    QColor switchKnobOff() const { return QColor::fromRgba(0xFFBDBDBD); }
    QColor switchKnobBorder() const { return QColor::fromRgba(0x33000000); }
    QColor menuFill() const { return mix(0xFF2A2A2A, 0xFFFFFFFF, _lightness); }
    QColor menuBorder() const { return mix(0xFF444444, 0xFFC8C8CC, _lightness); }
    QColor menuText() const { return mix(0xFFEEEEEE, 0xFF111111, _lightness); }
    QColor menuChord() const { return mix(0xFFAAAAAA, 0xFF555555, _lightness); }
    QColor menuGrayed() const { return mix(0xFF808080, 0xFF8A8A8A, _lightness); }
    QColor menuHighlight() const { return mix(0xFF2A4A6A, 0xFFD6E4F0, _lightness); }
    QColor menuHighlightChord() const { return mix(0xFFC8D8E8, 0xFF3A4A5A, _lightness); }

  signals:
    void changed();

  private:
    void setLightness(double lightness);

    bool _dark = true;
    bool _highContrast = false;
    double _lightness = 0;
    QVariantAnimation _fade;
};

}  // namespace tavlo::ui
