// The global hardware-key handler: an application-wide event filter that
// turns key events into key labels for the calculator.
#pragma once

#include <QObject>
#include <functional>

#include "core/keymap.h"

class QKeyEvent;

namespace tavlo::ui {

// Converts a Qt key event into the toolkit-neutral event the core maps.
// Example: Qt::Key_Enter with KeypadModifier -> LogicalKey::NumpadEnter.
KeyEvent toKeyEvent(const QKeyEvent& event);

// Sees every key event of the application once (when it reaches its window),
// also while a modal sheet is open, and hands it to `handler` (the input
// door's hardwareKey). An event the handler used is consumed; everything
// else goes on as usual.
class HardwareKeyFilter : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(const QKeyEvent&)>;
    explicit HardwareKeyFilter(Handler handler, QObject* parent = nullptr);

    // Installs the filter on the application; removal happens on destruction.
    void install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler _handler;
};

}  // namespace tavlo::ui
