#include "ui/calculator_screen_state.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/keypad/calc_button_accessible.h"
#include "ui/menu/context_menu_accessible.h"
#include "ui/key_filter.h"
#include "ui/theme/theme_palette.h"

namespace tavlo::ui {

CalculatorScreenState::CalculatorScreenState(SettingsModel* settings, ThemePalette* theme,
                                             WindowZoom* zoom, Haptics* haptics, QObject* parent)
    : QObject(parent),
      _door(_calc,
            {.changed =
                 [this] {
                     redraw();
                     emit announced();
                 },
             .pasteRejected = [this] { announce(QStringLiteral("nothing pasted")); },
             .copyLevel1 = [this] { copyLevel1(); },
             .copyLevel1Exactly = [this] { copyLevel1Exactly(); },
             .sheet = [this](SheetKind kind, SheetRequest request) { _sheets->request(kind, request); },
             .copyTape = [this] { copyTape(); },
             .clipboardText = [] { return QGuiApplication::clipboard()->text(); },
             .contextMenu =
                 [this](std::optional<QPointF> at) {
                     emit contextMenuRequested(at.has_value(), at ? at->x() : 0, at ? at->y() : 0);
                 },
             .menuShown = [this] { return _contextMenu && _contextMenu->shown(); },
             .sheetShown = [this] { return _sheets->showing(); },
             .zoom = [zoom](WindowZoom::Step step) { zoom->step(step); }},
            haptics ? haptics : &_desktopHaptics),
      _stackDisplay(new StackDisplayModel(
          QGuiApplication::clipboard(),
          [this](std::size_t level) { return _calc.levelText(level); }, this)),
      _buttonGrid(new ButtonGridModel(&_door, button_grid::kKeypadPad, ListPlace::Keypad, this)),
      _settings(settings),
      _sheets(new SheetHost(settings, _calc, &_door, theme, this)) {
    installCalcButtonAccessibility();
    installContextMenuAccessibility();
    for (QObject* row : _stackDisplay->rows()) {
        connect(static_cast<StackRowModel*>(row), &StackRowModel::copiedText, this,
                [this] { announce(QStringLiteral("copied")); });
    }
    connect(_stackDisplay, &StackDisplayModel::reviewed, this, &CalculatorScreenState::announce);
    _buttonGrid->followLook(theme);
    connect(_settings, &SettingsModel::screenSettingsChanged, this,
            &CalculatorScreenState::applySettings);
    _calc.setSettings(_settings->screenSettings());
    redraw();
}

// Destroying the filter removes it from the application.
CalculatorScreenState::~CalculatorScreenState() = default;

void CalculatorScreenState::start() {
    if (_keyFilter) return;
    _keyFilter = std::make_unique<HardwareKeyFilter>(
        [this](const QKeyEvent& event) { return _door.hardwareKey(event); },
        [this](const QPointF& at) { return _door.rightClick(at); });
    _keyFilter->install();
}

void CalculatorScreenState::copyLevel1() {
    _stackDisplay->level1Row()->onDoubleTap();
}

void CalculatorScreenState::copyLevel1Exactly() {
    _stackDisplay->level1Row()->copyText(QString::fromStdString(_calc.exactLevel1Text()));
}

ContextMenuState* CalculatorScreenState::contextMenu() {
    if (_contextMenu) return _contextMenu;
    const auto copyLevel = [this](int level, bool exactly) {
        StackRowModel* row = _stackDisplay->levelRow(level);
        if (!row) return;
        if (exactly) {
            row->copyText(QString::fromStdString(_calc.exactLevelText(std::size_t(level))));
        } else {
            row->onDoubleTap();
        }
    };
    const auto holdsValue = [this](int level) { return level > 0 && std::size_t(level) <= _calc.depth(); };
    _contextMenu = new ContextMenuState(_door, {copyLevel, holdsValue}, this);
    return _contextMenu;
}

void CalculatorScreenState::setAnnouncement(const QString& text) {
    if (_announcement == text) return;
    _announcement = text;
    emit announcementChanged();
}

void CalculatorScreenState::announce(const QString& text) {
    // With "copied" twice in a row the text stays the same and announcementChanged is not emitted,
    // but announced is, so the repetition still shows.
    setAnnouncement(text);
    emit announced();
}

void CalculatorScreenState::copyTape() {
    const std::string text = _calc.tape().copyText();
    // Returning here leaves the clipboard's content as it was.
    if (text.empty()) {
        announce(QStringLiteral("tape empty"));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    announce(QStringLiteral("tape copied"));
}

// One state update: the four settings into the record, then one redraw.
void CalculatorScreenState::applySettings() {
    // A signal that leaves the record equal to the calculator's causes no redraw.
    if (!_settings || _calc.settings() == _settings->screenSettings()) return;
    _calc.setSettings(_settings->screenSettings());
    redraw();
}

void CalculatorScreenState::redraw() {
    // The rows must be updated before the announcement is chosen below, which reads their texts.
    // While a number is being typed the bottom row is the input line, so its text is taken instead
    // of level 1's.
    _stackDisplay->update(_calc.rows(), _calc.depth());
    _buttonGrid->update(_calc.buttonGrid());
    emit _sheets->calculatorChanged();
    // What a memory command did ("store: choose a register", "M3 = 5"), else
    // the new level 1 or the number being typed.
    const StackRowModel* bottom = _stackDisplay->row(3);
    const std::string& memoryNews = _calc.memoryNews();
    setAnnouncement(!memoryNews.empty() ? QString::fromStdString(memoryNews)
                    : bottom->isInput() ? bottom->accessibleText()
                                        : _stackDisplay->level1Row()->accessibleText());
}

void CalculatorScreenState::prepareFonts() const {
    // The shapes returned are dropped, so the calls serve only through what get() leaves behind.
    // They use the labels, values and fonts of this moment; a value that changes later is not
    // covered.
    for (const CalcButtonModel* key : _buttonGrid->keys()) {
        _buttonGrid->shapes().get(key->label(), key->font());
    }
    for (int p = 0; p < 4; ++p) {
        const StackRowModel* row = _stackDisplay->row(p);
        row->shapes().get(row->shownLabel(), row->labelFont());
        row->shapes().get(row->shownText(), row->valueFont());
    }
}

}  // namespace tavlo::ui
