// Start-up phases for the benchmark: with TAVLO_STARTUP_TRACE set, each mark
// prints "startup-trace NAME MS" on stderr, MS being the wall clock in
// milliseconds since the Unix epoch (comparable with `date +%s%N` in the
// script that started the program). Without the variable nothing is printed.
// bench/startup_phases.sh reads the marks.
#pragma once

#include <QObject>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>

class StartupTrace {
  public:
    StartupTrace() : _on(qEnvironmentVariableIsSet("TAVLO_STARTUP_TRACE")) { mark("main"); }

    // Example: mark("engine") -> "startup-trace engine 1765800000123.456".
    void mark(const char* name) const {
        if (!_on) return;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "startup-trace %s %.3f\n", name,
                     std::chrono::duration<double, std::milli>(now).count());
        std::fflush(stderr);
    }

    // Marks "first-frame" when `window` has drawn its first frame.
    void markFirstFrame(QQuickWindow* window) const {
        if (!_on || !window) return;
        auto* once = new QObject(window);
        QObject::connect(window, &QQuickWindow::frameSwapped, once, [this, once] {
            mark("first-frame");
            once->deleteLater();
        });
    }

  private:
    bool _on;
};
