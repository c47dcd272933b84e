// The wait of a stack row's "copied" note. The program's runs on QTimer;
// a test passes one on a clock it steps itself.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace tavlo::ui {

class NoteTimer {
  public:
    virtual ~NoteTimer() = default;
    // Calls `done` once, `ms` milliseconds from now, unless `context` is
    // destroyed first. Example: singleShot(1000, row, hide) -> hide() runs
    // one second later, or never if `row` has gone by then.
    virtual void singleShot(int ms, QObject* context, std::function<void()> done) = 0;
};

// The program's: a precise single-shot QTimer (one wake-up per note).
class QtNoteTimer final : public NoteTimer {
  public:
    void singleShot(int ms, QObject* context, std::function<void()> done) override {
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(done));
    }
};

}  // namespace tavlo::ui
