// The global hardware-key handler: an application-wide event filter that
// turns key events into key labels for the calculator.
#pragma once

#include <QObject>
#include <functional>
#include <string_view>

#include "core/keymap.h"

class QKeyEvent;

namespace tavlo::ui {

// Converts a Qt key event into the toolkit-neutral event the core maps.
// Example: Qt::Key_Enter with KeypadModifier -> LogicalKey::NumpadEnter.
KeyEvent toKeyEvent(const QKeyEvent& event);

// The desktop shortcuts that live only in what the calculator declines.
enum class DesktopShortcut { None, Copy, Paste, OpenSettings };

// Ctrl+C -> Copy; Ctrl+V and Shift+Insert -> Paste; Ctrl+, -> OpenSettings;
// anything else (other modifiers held too, key releases) -> None.
DesktopShortcut desktopShortcut(const QKeyEvent& event);

// Sees every key event of the application once (when it reaches its window),
// also while a modal sheet is open. A mapped key-down or key-repeat is handed
// to `apply` and consumed. A declined key-down that is a desktop shortcut
// goes to `shortcut` and is consumed; everything else goes on as usual.
class HardwareKeyFilter : public QObject {
    Q_OBJECT
  public:
    using Apply = std::function<void(std::string_view label)>;
    using OnShortcut = std::function<void(DesktopShortcut)>;
    explicit HardwareKeyFilter(Apply apply, QObject* parent = nullptr);
    HardwareKeyFilter(Apply apply, OnShortcut shortcut, QObject* parent = nullptr);

    // Installs the filter on the application; removal happens on destruction.
    void install();

    // The handler proper: true when the event was used.
    bool handleHardwareKey(const QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Apply _apply;
    OnShortcut _shortcut;
};

}  // namespace tavlo::ui
