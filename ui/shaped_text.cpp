/*
 * Shapes text ahead of drawing and keeps recent results ordered from least to most recently used:
 * a hit moves to the back, and a full cache drops its front.
 */
#include "ui/shaped_text.h"

#include <QTransform>
#include <algorithm>

namespace tavlo::ui {

ShapedText shapeText(const QString& text, const QFont& font) {
    QStaticText shaped(text);
    // Otherwise QStaticText guesses the format and could read "<b>" as markup.
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font);
    return {font, shaped};
}

ShapedText ShapeCache::get(const QString& text, const QFont& font) {
    const auto found = std::find_if(_recent.begin(), _recent.end(), [&](const ShapedText& s) {
        return s.string() == text && s.font == font;  // without shaping `text` first
    });
    if (found != _recent.end()) {
        std::rotate(found, found + 1, _recent.end());
        return _recent.back();
    }
    if (_recent.size() >= _capacity) _recent.erase(_recent.begin());
    _recent.push_back(shapeText(text, font));
    return _recent.back();
}

}  // namespace tavlo::ui
