/*
 * Reduces drawn frames to two pixels each and judges whether they show the theme they should. The
 * samples stepThroughFade collects are meant for fadeFault, which compares each with a blend of
 * the two end samples computed for that frame's time. The checks answer with a text that is empty
 * when nothing is wrong. HeldStore stands apart: it parks the provider on an idle thread so that a
 * test decides when its answers arrive.
 */
#include "tests/ui/theme_frames.h"

#include <QThread>
#include <cmath>
#include <cstdlib>

#include "tests/ui/stepped_clock.h"
#include "tests/ui/ui_test_support.h"

namespace tavlo::ui::testing {

namespace {
// Left of the keypad and below the stack display: only the window's colour.
constexpr QPoint kBackdropPoint{1, 194};
}  // namespace

ThemeSample themeSample(const QImage& frame, QQuickWindow* window) {
    QQuickItem* seven = keyItem(window, "7");
    // An absent key or a frame too small gives the all-zero sample. Its alpha is 0, so it equals
    // no opaque sample and the caller's comparison fails.
    if (!seven || !frame.valid(kBackdropPoint)) return {};
    return {frame.pixel(kBackdropPoint), frame.pixel(tileSamplePoint(seven))};
}

QString describe(const ThemeSample& sample) {
    return hex(sample.backdrop) + '/' + hex(sample.key);
}

namespace {

QRgb mixed(QRgb from, QRgb to, double fraction) {
    const auto channel = [fraction](int a, int b) {
        // Rounds to the nearest value: a channel going from 44 to 232 is 138 at half way.
        return int(std::lround(a + (b - a) * fraction));
    };
    return qRgba(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                 channel(qBlue(from), qBlue(to)), channel(qAlpha(from), qAlpha(to)));
}

// The largest difference of one channel.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// How far one channel may be off: its largest move in 1 ms of the fade (Qt's
// animation timer may take a millisecond of the wall clock when it starts),
// plus one for rounding.
int tolerance(QRgb from, QRgb to) {
    // For a channel going from 44 to 232, 188 / 200.0 rounds up to 1, so the tolerance is 2.
    return int(std::ceil(distance(from, to) / 200.0)) + 1;
}

}  // namespace

ThemeSample between(const ThemeSample& from, const ThemeSample& to, double fraction) {
    return {mixed(from.backdrop, to.backdrop, fraction), mixed(from.key, to.key, fraction)};
}

QList<FadeFrame> stepThroughFade(TavloWindow& w, SteppedClock& clock, qint64 startMs, int stepMs,
                                 qint64 untilMs) {
    QList<FadeFrame> frames;
    // With the clock still at startMs, a step of 16 and an end of 400, the frames fall at 0, 16,
    // 32 and so on to 400: 26 in all.
    for (qint64 at = clock.now() - startMs; at <= untilMs; at += stepMs) {
        clock.advanceTo(startMs + at);
        if (!w.drawFrames(1) || w.drawnFrames().isEmpty()) return {};
        frames.append({at, themeSample(w.drawnFrames().last(), w.window())});
    }
    return frames;
}

QString fadeFault(const QList<FadeFrame>& frames, const ThemeSample& from, const ThemeSample& to) {
    if (frames.isEmpty()) return QStringLiteral("no frames");
    for (const FadeFrame& frame : frames) {
        const ThemeSample expected = between(from, to, std::min(1.0, frame.atMs / 200.0));
        const bool there = frame.atMs >= 200;
        const bool near =
            distance(frame.shown.backdrop, expected.backdrop) <=
                tolerance(from.backdrop, to.backdrop) &&
            distance(frame.shown.key, expected.key) <= tolerance(from.key, to.key);
        const bool arrived = frame.shown == to;
        // The two samples must differ: with equal ones every frame before 200 ms would count as
        // arrived too early.
        if ((there && !arrived) || (!there && (arrived || !near))) {
            return QStringLiteral("at %1 ms: %2 shown, %3 expected")
                .arg(frame.atMs)
                .arg(describe(frame.shown), describe(expected));
        }
    }
    return {};
}

QString otherFrame(const TavloWindow& w, const ThemeSample& sample) {
    const QList<QImage>& frames = w.drawnFrames();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const ThemeSample shown = themeSample(frames[i], w.window());
        if (shown != sample) {
            return QStringLiteral("frame %1 of %2: %3 shown, %4 expected")
                .arg(i + 1)
                .arg(frames.size())
                .arg(describe(shown), describe(sample));
        }
    }
    // Having kept no frames is reported too, so a test cannot pass by having looked at nothing.
    return frames.isEmpty() ? QStringLiteral("no frames") : QString();
}

QString startFault(TavloWindow& w, const ThemeSample& sample) {
    if (!w.drawFrames(kStartFrames)) return QStringLiteral("frames not drawn");
    return otherFrame(w, sample);
}

HeldStore::HeldStore(PreferencesProvider& provider) : _provider(&provider) {
    QThread* const home = QThread::currentThread();
    QPointer<PreferencesProvider> held = _provider;
    // Runs once the test opens: only the provider's own thread may give it away.
    _holder.reset(QThread::create([held, home] {
        if (held) held->moveToThread(home);
    }));
    // Comes after the lambda has been set up, because from here on this thread may no longer move
    // the provider.
    provider.moveToThread(_holder.get());
}

HeldStore::~HeldStore() {
    open();
}

void HeldStore::open() {
    if (_open) return;
    _open = true;
    _holder->start();
    // Once the wait ends, the provider is back on its home thread and the holder thread has
    // finished, so _holder may delete it.
    _holder->wait();
}

}  // namespace tavlo::ui::testing
