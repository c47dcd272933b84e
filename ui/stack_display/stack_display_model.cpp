#include "ui/stack_display/stack_display_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <optional>

#include "ui/widgets/list_navigator.h"

namespace tavlo::ui {

namespace {
constexpr int kCopiedNoteMs = 1000;
}  // namespace

QString stackRowSpeech(bool isInput, const QString& level, const QString& text) {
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
    // A level row speaks its stored value, so the "copied" note never replaces it; an empty entry
    // is spoken as the "0" it shows.
    return stackRowSpeech(_isInput, _label, _isInput ? shownText() : _value);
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
    // A row has no state before its first level or after showing the input, so one is made and
    // connected here, once per state. The note changes both the shown text and the font, hence
    // both signals.
    if (!_state) {
        _state = new StackRowState(this);
        connect(_state, &StackRowState::copiedChanged, this, [this] {
            emit textChanged();
            emit lookChanged();
        });
    }
    // Compared before the fields are overwritten. Coming from the input row makes both false, so
    // both signals go out even when the value is equal.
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
    const bool sameLook = _isInput && !_state;
    // The deletion emits no copiedChanged, but it clears the QPointer, so copied() is false from
    // here. A row that was a level still sends both signals below.
    delete _state;  // ends the row state; its pending sequences go with it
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
    // A row that has not yet shown a level has no state to tie the note to, so it copies nothing.
    if (_isInput || text.isEmpty() || !_state || !_clipboard) return;
    _clipboard->setText(text, QClipboard::Clipboard);
    // The clipboard's completion arrives as a later event; the sequence is tied
    // to the row state, so a row that has gone takes its sequence with it.
    QPointer<StackRowState> state = _state;
    QMetaObject::invokeMethod(
        state,
        [this, state, text] {
            // If the clipboard holds another text by the time this runs, neither the note nor
            // copiedText follows.
            if (!state || _clipboard->text(QClipboard::Clipboard) != text) return;
            state->setCopied(true);
            emit copiedText(text);
            _noteTimer->singleShot(kCopiedNoteMs, state, [state] { state->setCopied(false); });
        },
        Qt::QueuedConnection);
}

StackDisplayModel::StackDisplayModel(QClipboard* clipboard, LevelText levelText, QObject* parent)
    : QObject(parent), _levelText(std::move(levelText)) {
    for (auto& row : _rows) {
        row = new StackRowModel(clipboard, &_shapes, &_qtNoteTimer, this);
    }
}

void StackDisplayModel::setNoteTimer(NoteTimer* noteTimer) {
    // A note already waiting stays with the timer it was started on.
    for (StackRowModel* row : _rows) row->setNoteTimer(noteTimer);
}

QList<QObject*> StackDisplayModel::rows() const {
    return QList<QObject*>(_rows.begin(), _rows.end());
}

StackRowModel* StackDisplayModel::level1Row() const {
    return _rows[3]->isInput() ? _rows[2] : _rows[3];
}

int StackDisplayModel::levelOfRow(int index) const {
    if (index < 0 || index >= int(_content.size())) return 0;
    const StackRowContent& content = _content[std::size_t(index)];
    return content.isInput ? 0 : content.level;
}

StackRowModel* StackDisplayModel::levelRow(int level) const {
    for (int p = 0; p < int(_rows.size()); ++p) {
        if (level > 0 && levelOfRow(p) == level) return _rows[std::size_t(p)];
    }
    return nullptr;
}

QString stackDepthText(std::size_t values, int levelsShown) {
    // Past this return `values` exceeds `levelsShown`, so the unsigned subtraction below cannot
    // wrap.
    if (levelsShown < 0 || values <= std::size_t(levelsShown)) return {};
    return QStringLiteral("%1 values, %2 above level %3")
        .arg(values)
        .arg(values - std::size_t(levelsShown))
        .arg(levelsShown);
}

void StackDisplayModel::update(const StackRows& rows, std::size_t depth) {
    // Must compare before the members are replaced. A redraw with equal rows and depth leaves the
    // mark where it is.
    if (rows != _content || depth != _depth) setReview(-1);
    _content = rows;
    _depth = depth;
    // The input row takes a level's place: with four rows and four values, typing leaves three
    // levels shown, so the text reports one above.
    const auto levels = std::count_if(
        rows.begin(), rows.end(), [](const StackRowContent& content) { return !content.isInput; });
    const QString depthText = stackDepthText(depth, int(levels));
    if (depthText != _depthText) {
        _depthText = depthText;
        emit depthTextChanged();
    }
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const StackRowContent& content = rows[p];
        const QString text = QString::fromStdString(content.text);
        if (content.isInput) {
            _rows[p]->showInput(text);
        } else {
            _rows[p]->showLevel(QString::number(content.level), text, content.highlighted);
        }
    }
}

int StackDisplayModel::reviewLength() const {
    const bool typing = _content[3].isInput;
    const auto levelsShown = std::size_t(typing ? 3 : 4);
    // Empty levels on screen count too. With 2 values while typing: max(2, 3) + 1 = 4 entries;
    // with 7 values and no typing: 7.
    return int(std::max(_depth, levelsShown)) + (typing ? 1 : 0);
}

QString StackDisplayModel::reviewText(int index) const {
    const bool typing = _content[3].isInput;
    if (typing && index == 0) return _rows[3]->accessibleText();
    // Index 0 is the input row while typing, so index 2 is level 2 then, but level 3 otherwise.
    const auto level = std::size_t(typing ? index : index + 1);
    const QString value = _levelText ? QString::fromStdString(_levelText(level)) : QString();
    return stackRowSpeech(false, QString::number(level), value);
}

bool StackDisplayModel::reviewKey(int key, int modifiers) {
    const std::optional<ListStep> step =
        listStep(ListPlace::Stack, key, Qt::KeyboardModifiers(modifiers));
    if (!step) return false;
    setReview(listTarget(*step, _review, reviewLength(), 1));
    // Sent even if the target equals the current index, where setReview does nothing, so the row's
    // text goes out again.
    emit reviewed(reviewText(_review));
    return true;
}

void StackDisplayModel::endReview() {
    setReview(-1);
}

void StackDisplayModel::setReview(int index) {
    if (index == _review) return;
    // Taken before the index changes, since reviewRow() depends on it. From index 3 to 4 the row
    // goes from 0 to -1 and signals; from 4 to 5 it stays -1 and nothing is emitted.
    const int rowBefore = reviewRow();
    _review = index;
    if (reviewRow() != rowBefore) emit reviewChanged();
}

// The review runs up from the bottom row: its entry i is on row 3 - i.
int StackDisplayModel::reviewRow() const {
    return _review >= 0 && _review <= 3 ? 3 - _review : -1;
}

}  // namespace tavlo::ui
