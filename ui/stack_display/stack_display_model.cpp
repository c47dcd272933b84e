#include "ui/stack_display/stack_display_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace tavlo::ui {

namespace {
constexpr int kCopiedNoteMs = 1000;

// The review's keys: where each moves the mark, from the line it is on (-1
// before the first move) among `length` lines.
struct ReviewMove {
    Qt::Key key;
    int (*to)(int at, int length);
};
constexpr std::array kReviewMoves{
    ReviewMove{Qt::Key_Up, [](int at, int length) { return std::min(at + 1, length - 1); }},
    ReviewMove{Qt::Key_Down, [](int at, int) { return std::max(at - 1, 0); }},
    ReviewMove{Qt::Key_Home, [](int, int) { return 0; }},
    ReviewMove{Qt::Key_End, [](int, int length) { return length - 1; }},
};
}  // namespace

QString stackLineSpeech(bool isInput, const QString& level, const QString& text) {
    if (isInput) return QStringLiteral("typing: ") + text;
    return QStringLiteral("level %1: %2").arg(level, text.isEmpty() ? QStringLiteral("empty") : text);
}

void StackRowState::setCopied(bool copied) {
    if (_copied == copied) return;
    _copied = copied;
    emit copiedChanged();
}

StackRowModel::StackRowModel(QClipboard* clipboard, ShapeCache* shapes, NoteTimer* noteTimer,
                             QObject* parent)
    : QObject(parent), _clipboard(clipboard), _shapes(shapes), _noteTimer(noteTimer) {}

QString StackRowModel::shownText() const {
    if (_isInput) return _value.isEmpty() ? QStringLiteral("0") : _value;
    return copied() ? QStringLiteral("copied") : _value;
}

QString StackRowModel::accessibleText() const {
    return stackLineSpeech(_isInput, _label, _isInput ? shownText() : _value);
}

QFont StackRowModel::labelFont() const {
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, _isInput ? 0 : 1);
    return font;
}

QFont StackRowModel::valueFont() const {
    const bool note = copied() && !_isInput;
    QFont font;
    font.setFamily(note ? QGuiApplication::font().family() : QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(note ? 16 : 28);
    font.setWeight(note ? QFont::Normal : QFont::Light);
    font.setItalic(note);
    return font;
}

void StackRowModel::showLevel(const QString& label, const QString& value, bool highlighted) {
    if (!_row) {
        _row = new StackRowState(this);
        connect(_row, &StackRowState::copiedChanged, this, [this] {
            emit textChanged();
            emit lookChanged();
        });
    }
    const bool sameText = !_isInput && _label == label && _value == value;
    const bool sameLook = !_isInput && _highlighted == highlighted;
    _isInput = false;
    _label = label;
    _value = value;
    _highlighted = highlighted;
    if (!sameText) emit textChanged();
    if (!sameLook) emit lookChanged();
}

void StackRowModel::showInput(const QString& input) {
    const bool sameText = _isInput && _value == input;
    const bool sameLook = _isInput && !_row;
    delete _row;  // ends the line state; its pending sequences go with it
    _isInput = true;
    _label.clear();
    _value = input;
    _highlighted = false;
    if (!sameText) emit textChanged();
    if (!sameLook) emit lookChanged();
}

void StackRowModel::onDoubleTap() {
    copyText(_value);
}

void StackRowModel::copyText(QString text) {
    if (_isInput || text.isEmpty() || !_row || !_clipboard) return;
    _clipboard->setText(text, QClipboard::Clipboard);
    // The clipboard's completion arrives as a later event; the sequence is tied
    // to the line state, so a line that has gone takes its sequence with it.
    QPointer<StackRowState> row = _row;
    QMetaObject::invokeMethod(
        row,
        [this, row, text] {
            if (!row || _clipboard->text(QClipboard::Clipboard) != text) return;
            row->setCopied(true);
            emit copiedText(text);
            _noteTimer->singleShot(kCopiedNoteMs, row, [row] { row->setCopied(false); });
        },
        Qt::QueuedConnection);
}

StackDisplayModel::StackDisplayModel(QClipboard* clipboard, LevelText levelText, QObject* parent)
    : QObject(parent), _levelText(std::move(levelText)) {
    for (auto& place : _places) {
        place = new StackRowModel(clipboard, &_shapes, &_qtNoteTimer, this);
    }
}

void StackDisplayModel::setNoteTimer(NoteTimer* noteTimer) {
    for (StackRowModel* place : _places) place->setNoteTimer(noteTimer);
}

QList<QObject*> StackDisplayModel::places() const {
    return QList<QObject*>(_places.begin(), _places.end());
}

StackRowModel* StackDisplayModel::level1Line() const {
    return _places[3]->isInput() ? _places[2] : _places[3];
}

QString stackDepthText(std::size_t values, int levelsShown) {
    if (levelsShown < 0 || values <= std::size_t(levelsShown)) return {};
    return QStringLiteral("%1 values, %2 above level %3")
        .arg(values)
        .arg(values - std::size_t(levelsShown))
        .arg(levelsShown);
}

void StackDisplayModel::update(const StackRows& lines, std::size_t depth) {
    if (lines != _rows || depth != _depth) setReview(-1);
    _rows = lines;
    _depth = depth;
    const auto levels = std::count_if(lines.begin(), lines.end(),
                                      [](const StackRowContent& line) { return !line.isInput; });
    const QString depthText = stackDepthText(depth, int(levels));
    if (depthText != _depthText) {
        _depthText = depthText;
        emit depthTextChanged();
    }
    for (std::size_t p = 0; p < lines.size(); ++p) {
        const StackRowContent& line = lines[p];
        const QString text = QString::fromStdString(line.text);
        if (line.isInput) {
            _places[p]->showInput(text);
        } else {
            _places[p]->showLevel(QString::number(line.level), text, line.highlighted);
        }
    }
}

int StackDisplayModel::reviewLength() const {
    const bool typing = _rows[3].isInput;
    const auto levelsShown = std::size_t(typing ? 3 : 4);
    return int(std::max(_depth, levelsShown)) + (typing ? 1 : 0);
}

QString StackDisplayModel::reviewText(int index) const {
    const bool typing = _rows[3].isInput;
    if (typing && index == 0) return _places[3]->accessibleText();
    const auto level = std::size_t(typing ? index : index + 1);
    const QString value = _levelText ? QString::fromStdString(_levelText(level)) : QString();
    return stackLineSpeech(false, QString::number(level), value);
}

bool StackDisplayModel::reviewKey(int key, int modifiers) {
    if ((Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const auto move = std::find_if(kReviewMoves.begin(), kReviewMoves.end(),
                                   [key](const ReviewMove& m) { return m.key == key; });
    if (move == kReviewMoves.end()) return false;
    setReview(move->to(_review, reviewLength()));
    emit reviewed(reviewText(_review));
    return true;
}

void StackDisplayModel::endReview() {
    setReview(-1);
}

void StackDisplayModel::setReview(int index) {
    if (index == _review) return;
    const int placeBefore = reviewPlace();
    _review = index;
    if (reviewPlace() != placeBefore) emit reviewChanged();
}

// The lines run up from the bottom place: line i is on place 3 - i.
int StackDisplayModel::reviewPlace() const {
    return _review >= 0 && _review <= 3 ? 3 - _review : -1;
}

}  // namespace tavlo::ui
