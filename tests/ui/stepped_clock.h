// Time under the test's control: an animation driver that moves only when
// the test steps it (every Qt animation of the thread, the theme fade among
// them), and a timer for the stack rows' "copied" note on the same clock.
#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <memory>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/stack_display/note_timer.h"

namespace tavlo::ui::testing {

class SteppedClock : public QAnimationDriver, public NoteTimer {
  public:
    // Installs itself as the thread's animation driver; from then on no
    // animation moves until advanceTo() says so.
    SteppedClock();
    // Uninstalls itself: animations run on the wall clock again.
    ~SteppedClock() override;

    // The test's time, in milliseconds since this clock was made.
    qint64 now() const { return _now; }

    // Moves the time forward to `ms` (never back). Animations started since
    // the last step join first; note timers due on the way run at their own
    // moments, in order, with the animations advanced to that moment; then
    // the animations are advanced to `ms`.
    // Example: a fade started at 0, advanceTo(100) -> halfway through.
    void advanceTo(qint64 ms);

    // Note timers started and not yet run (nor dropped with their context).
    int pendingTimers() const;

    // NoteTimer: due at now() + ms.
    void singleShot(int ms, QObject* context, std::function<void()> done) override;

    // QAnimationDriver: the time since the animations (re)started.
    qint64 elapsed() const override { return _now - _startedAt; }

  protected:
    void start() override;

  private:
    std::unique_ptr<QAbstractAnimation> _endless;
    // Lets animations and timers started by queued calls join the clock.
    static void joinStarted();
    void moveAnimationsTo(qint64 ms);

    struct Timer {
        qint64 due;
        QPointer<QObject> context;
        std::function<void()> done;
    };

    qint64 _now = 0;
    qint64 _startedAt = 0;
    std::vector<Timer> _timers;
};

}  // namespace tavlo::ui::testing
