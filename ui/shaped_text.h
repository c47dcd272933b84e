// Texts shaped once for drawing, and a small cache of them: the stack
// display's values move from line to line as the stack changes, and a value
// shaped for one line is drawn unchanged on the next; the keys' labels are
// shaped once, at start, while QML loads its types.
#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>
#include <vector>

namespace tavlo::ui {

// A text shaped in a font, ready to be drawn as often as needed.
struct ShapedText {
    QFont font;
    QStaticText text;  // its size() is the text's box

    QString string() const { return text.text(); }
};

// The same text in the same font (shaped alike). Example: "42" at 28 px and
// "42" at 14 px -> different.
inline bool operator==(const ShapedText& a, const ShapedText& b) {
    return a.string() == b.string() && a.font == b.font;
}

// `text` shaped in `font`. Example: ("42", 28 px) -> a box about 34 x 33.
ShapedText shapeText(const QString& text, const QFont& font);

// The texts shaped last, by text and font.
class ShapeCache {
  public:
    // Keeps the last `capacity` texts.
    explicit ShapeCache(std::size_t capacity) : _capacity(capacity) {}

    // `text` in `font`: the one shaped before while it is among the last
    // `capacity`, else shaped now. Example: get("42", f) twice -> shaped once.
    ShapedText get(const QString& text, const QFont& font);

  private:
    std::size_t _capacity;
    std::vector<ShapedText> _recent;  // the most recently used last
};

}  // namespace tavlo::ui
