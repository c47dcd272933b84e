// The global hardware-key handler: an application-wide event filter that
// turns key events into key labels for the calculator, and hands on the
// right-button presses that open the context menu.
#pragma once

#include <QObject>
#include <functional>

#include "core/keymap.h"

class QKeyEvent;
class QPointF;

namespace tavlo::ui {

// Converts a Qt key event into the toolkit-neutral event the core maps.
// Example: Qt::Key_Enter with KeypadModifier -> LogicalKey::NumpadEnter.
KeyEvent toKeyEvent(const QKeyEvent& event);

// Sees every key event of the application once (when it reaches its window),
// also while a modal sheet is open, and hands it to `handler` (the input
// door's hardwareKey); likewise every press of the right mouse button, with
// its place in the window, to `rightPress` (the door's rightClick). An event
// the handler used is consumed; everything else goes on as usual.
class HardwareKeyFilter : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(const QKeyEvent&)>;
    using RightPress = std::function<bool(const QPointF& at)>;
    explicit HardwareKeyFilter(Handler handler, RightPress rightPress = {}, QObject* parent = nullptr);

    // Installs the filter on the application; removal happens on destruction.
    void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler _handler;
    RightPress _rightPress;
};

}  // namespace tavlo::ui
