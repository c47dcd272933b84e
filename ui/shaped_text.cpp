#include "ui/shaped_text.h"

#include <QTransform>
#include <algorithm>

namespace tavlo::ui {

namespace {
constexpr std::size_t kCacheSize = 16;  // four lines' texts, and those just shown
}

ShapedText shapeText(const QString& text, const QFont& font) {
    QStaticText shaped(text);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font);
    return {font, shaped};
}

ShapedText ShapeCache::get(const QString& text, const QFont& font) {
    const auto found = std::find_if(_recent.begin(), _recent.end(), [&](const ShapedText& s) {
        return s.string() == text && s.font == font;
    });
    if (found != _recent.end()) {
        std::rotate(found, found + 1, _recent.end());
        return _recent.back();
    }
    if (_recent.size() >= kCacheSize) _recent.erase(_recent.begin());
    _recent.push_back(shapeText(text, font));
    return _recent.back();
}

}  // namespace tavlo::ui
