#include "tests/ui/stepped_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace tavlo::ui::testing {

namespace {

// An animation without end and without effect. While only pauses run (a QML
// Timer is one), Qt times them on the wall clock, and an animation started
// then begins at a wall-clock offset; with this one always running, every
// animation and timer runs on this clock.
class Endless : public QAbstractAnimation {
  public:
    int duration() const override { return -1; }

  protected:
    void updateCurrentTime(int) override {}
};

}  // namespace

SteppedClock::SteppedClock() : _endless(std::make_unique<Endless>()) {
    install();
    _endless->start();
    // Starts this driver now and has Qt's animation timer take its time
    // from it once: until its first tick the timer keeps a wall-clock moment,
    // and the gap to it (a few milliseconds on a busy machine) went to the
    // first animation the test stepped.
    joinStarted();
    if (isRunning()) advanceAnimation();
}

SteppedClock::~SteppedClock() {
    _endless->stop();
    uninstall();
}

void SteppedClock::start() {
    // Qt's animation timer counts from the driver's start.
    _startedAt = _now;
    QAnimationDriver::start();
}

void SteppedClock::joinStarted() {
    // A started animation registers with the animation timer by a queued
    // call, which starts this driver by another one; and what starts an
    // animation (a D-Bus signal, a store's answer) may itself be queued.
    for (int depth = 0; depth < 4; ++depth) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

void SteppedClock::moveAnimationsTo(qint64 ms) {
    _now = ms;
    if (isRunning()) advanceAnimation();
}

void SteppedClock::advanceTo(qint64 ms) {
    joinStarted();
    while (true) {
        std::erase_if(_timers, [](const Timer& t) { return !t.context; });
        const auto next = std::min_element(_timers.begin(), _timers.end(),
                                           [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == _timers.end() || next->due > ms) break;
        const Timer due = *next;
        _timers.erase(next);
        moveAnimationsTo(std::max(_now, due.due));
        if (due.context) due.done();
        joinStarted();
    }
    moveAnimationsTo(std::max(_now, ms));
}

int SteppedClock::pendingTimers() const {
    return int(std::count_if(_timers.begin(), _timers.end(),
                             [](const Timer& t) { return !t.context.isNull(); }));
}

void SteppedClock::singleShot(int ms, QObject* context, std::function<void()> done) {
    _timers.push_back({_now + ms, context, std::move(done)});
}

}  // namespace tavlo::ui::testing
