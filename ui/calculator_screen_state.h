// The calculator screen's state: owns the calculator state record for the
// life of the screen, applies every command and refreshes the models the
// stack display and the keypad are drawn from.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string_view>

#include "core/calculator.h"
#include "ui/haptics.h"
#include "ui/input_door.h"
#include "ui/keypad/button_grid_model.h"
#include "ui/menu/context_menu.h"
#include "ui/settings_model.h"
#include "ui/sheet/sheet_host.h"
#include "ui/stack_display/stack_display_model.h"

namespace tavlo::ui {

class HardwareKeyFilter;

class ThemePalette;

class CalculatorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once at start")
    Q_PROPERTY(tavlo::ui::StackDisplayModel* stackDisplay READ stackDisplay CONSTANT)
    Q_PROPERTY(tavlo::ui::ButtonGridModel* buttonGrid READ buttonGrid CONSTANT)
    // What a screen reader says after the latest action: the new level 1
    // after a command ("level 1: 15"), the typed text while a number is
    // typed ("typing: 3.5"), what a memory command did instead ("store:
    // choose a register", "M3 = 5", "M3 cleared"), "copied" after a copy,
    // "nothing pasted" after a rejected paste, the line the stack review
    // reached ("level 2: 4"). `announced` says when: once per action.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announcementChanged)
    // The sheets shown over the calculator (the settings, the keyboard
    // reference, the tape): which is open, and their states.
    Q_PROPERTY(tavlo::ui::SheetHost* sheets READ sheets CONSTANT)
    // The context menu's entries, made when first asked for (the menu is
    // made when it first opens).
    Q_PROPERTY(tavlo::ui::ContextMenuState* contextMenu READ contextMenu CONSTANT)

  public:
    // A screen over `settings`, whose keys follow `theme`'s colours, whose
    // zoom chords step `zoom`, and whose keypad asks `haptics` for light impacts (none: the desktop's, which
    // have none); all must outlive it. Example: CalculatorScreenState(&settings,
    // app.theme()) -> a fresh calculator with the stored settings applied.
    CalculatorScreenState(SettingsModel* settings, ThemePalette* theme, WindowZoom* zoom,
                          Haptics* haptics = nullptr, QObject* parent = nullptr);
    ~CalculatorScreenState() override;

    StackDisplayModel* stackDisplay() const { return _stackDisplay; }
    ButtonGridModel* buttonGrid() const { return _buttonGrid; }
    QString announcement() const { return _announcement; }
    SheetHost* sheets() const { return _sheets; }
    ContextMenuState* contextMenu();

    // "Copy tape" and Ctrl+Shift+H: the whole tape on the clipboard as plain
    // text (Tape::copyText), said as "tape copied"; "tape empty" and nothing
    // copied while it has no line. Example: after "5" "ENTER" -> clipboard
    // "5 ENTER → 5\n".
    Q_INVOKABLE void copyTape();

    // Shapes every key's label and every stack row's texts in their fonts,
    // into the caches the first frame draws from, so that the fonts are
    // loaded (on this thread) before the screen is built. Start-up calls it
    // while QML loads its types on its own thread.
    void prepareFonts() const;

    // Ctrl+C: copies level 1 as a double click on its line does.
    void copyLevel1();
    // Ctrl+Shift+C: copies Calculator::exactLevel1Text through the same
    // sequence on the same line (the "copied" note on level 1's line, also
    // while a number is typed and its text is copied). Nothing when the text
    // is empty. Example: level 1 shown "3.14" -> clipboard "3.141592653589793".
    void copyLevel1Exactly();

    // First shown: registers the keyboard handler (removed on destruction).
    void start();

  signals:
    void announcementChanged();
    // `announcement` is to be said now, also when its text is unchanged:
    // after every command, copy and rejected paste, once.
    void announced();
    // The context menu is to open: at `x`, `y` in the window after a right
    // click (`atPointer`), else (Shift+F10, the Menu key) at the keyboard
    // focus.
    void contextMenuRequested(bool atPointer, qreal x, qreal y);

  private:
    void redraw();
    void applySettings();
    // Sets the announcement's text (announcementChanged when it differs).
    void setAnnouncement(const QString& text);
    // Sets the text and has it said.
    void announce(const QString& text);

    Calculator _calc;
    DesktopHaptics _desktopHaptics;
    InputDoor _door;
    StackDisplayModel* _stackDisplay;
    ButtonGridModel* _buttonGrid;
    std::unique_ptr<HardwareKeyFilter> _keyFilter;
    QPointer<SettingsModel> _settings;
    SheetHost* _sheets;
    ContextMenuState* _contextMenu = nullptr;
    QString _announcement;
};

}  // namespace tavlo::ui
