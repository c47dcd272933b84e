#include "ui/theme/theme_palette.h"

#include <cmath>

namespace tavlo::ui {

ThemePalette::ThemePalette(QObject* parent) : QObject(parent) {
    _fade.setDuration(kFadeMs);
    connect(&_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setLightness(value.toDouble()); });
}

QColor ThemePalette::mix(QRgb dark, QRgb light, double lightness) {
    const auto channel = [lightness](int d, int l) {
        // Example: 0x1A to 0xF2 at 0.25 is 26 + 216 * 0.25 = 80.
        return static_cast<int>(std::lround(d + (l - d) * lightness));
    };
    return QColor(channel(qRed(dark), qRed(light)), channel(qGreen(dark), qGreen(light)),
                  channel(qBlue(dark), qBlue(light)), channel(qAlpha(dark), qAlpha(light)));
}

void ThemePalette::setDark(bool dark, bool animate) {
    const double target = dark ? 0.0 : 1.0;
    if (_dark == dark && (_lightness == target || fading())) return;
    _dark = dark;
    _fade.stop();
    if (!animate) {
        setLightness(target);
        emit changed();  // `dark` changed even if the colours had arrived
        return;
    }
    // Starts from the present lightness, so a switch back in mid-fade, say at 0.4, does not jump.
    _fade.setStartValue(_lightness);
    _fade.setEndValue(target);
    emit changed();  // `dark` is the new theme from now on
    _fade.start();
}

void ThemePalette::setHighContrast(bool on) {
    if (_highContrast == on) return;
    _highContrast = on;
    emit changed();
}

void ThemePalette::setLightness(double lightness) {
    if (_lightness == lightness) return;
    _lightness = lightness;
    emit changed();
}

}  // namespace tavlo::ui
