// For tests of the theme as the window shows it: the colours a frame shows
// where the theme is seen (the window's backdrop and a key's tile), and the
// preferences store's answer held back past start-up.
#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QList>
#include <QString>
#include <memory>

#include "settings/preferences_provider.h"
#include "tests/ui/ui_test_support.h"

class QThread;

namespace tavlo::ui::testing {

class SteppedClock;

// A bound on start-up's waits for the store and the portal that no answer
// reaches: the window then waits for them, whatever the machine's load.
inline constexpr int kPatientMs = 60000;
// The frames a 200 ms fade would have drawn at start.
inline constexpr int kStartFrames = 12;

// What one frame shows of the theme: the window's backdrop (left of the
// keypad, below the stack display) and the tile of the key "7".
struct ThemeSample {
    QRgb backdrop = 0;
    QRgb key = 0;
    bool operator==(const ThemeSample&) const = default;
};
inline constexpr ThemeSample kDarkSample{kDarkWindow, 0xFF2C2C2C};
inline constexpr ThemeSample kLightSample{kLightWindow, 0xFFE8E8E8};

// Reads a frame of `window`. Example: the first frame of a dark start ->
// kDarkSample.
ThemeSample themeSample(const QImage& frame, QQuickWindow* window);
// "#FF1A1A1A/#FF2C2C2C" (readable in failures).
QString describe(const ThemeSample& sample);

// The sample `fraction` of the way from `from` to `to`, channel by channel.
// Example: between(kDarkSample, kLightSample, 0.5).backdrop -> #FF868688.
ThemeSample between(const ThemeSample& from, const ThemeSample& to, double fraction);

// One frame drawn during a fade: when (test time since the fade started)
// and what it showed.
struct FadeFrame {
    qint64 atMs = 0;
    ThemeSample shown;
};

// Steps `clock` from the start of a theme fade (`startMs`, test time) to
// `untilMs` after it, `stepMs` at a time, and draws one frame after each
// step (the window keeps its frames). The frames in order; empty when a
// frame was not drawn.
QList<FadeFrame> stepThroughFade(TavloWindow& w, SteppedClock& clock, qint64 startMs, int stepMs,
                                 qint64 untilMs);

// What is wrong with `frames` as one 200 ms fade from `from` to `to`: ""
// when every frame shows the backdrop and the key both at the point of the
// fade its time says (within a millisecond's move and rounding), not yet `to`
// before 200 ms, and exactly `to` from 200 ms on. Example: a 600 ms fade ->
// "at 100 ms: #FF4E4E4F/... shown, #FF868688/... expected".
QString fadeFault(const QList<FadeFrame>& frames, const ThemeSample& from, const ThemeSample& to);

// The first frame `w` kept that does not show `sample`, described, or ""
// when all do. Example: "frame 1 of 14: #FF1A1A1A/#FF2C2C2C shown,
// #FFF2F2F7/#FFE8E8E8 expected".
QString otherFrame(const TavloWindow& w, const ThemeSample& sample);
// Draws the frames a fade at start would have drawn, then tells as
// otherFrame does whether every frame `w` showed so far shows `sample`.
QString startFault(TavloWindow& w, const ThemeSample& sample);

// Holds back the answers of the preferences store: until open(), the
// provider belongs to a thread that runs no events, so the answer its
// background read posts to it waits there, past any bound of start-up.
// Meanwhile only requests may be made (nothing is written).
class HeldStore {
  public:
    explicit HeldStore(PreferencesProvider& provider);
    // Opens if the test has not.
    ~HeldStore();
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

    // Gives the provider back to this thread with what was posted to it:
    // the answers arrive with this thread's next events.
    void open();

  private:
    QPointer<PreferencesProvider> _provider;
    std::unique_ptr<QThread> _holder;
    bool _open = false;
};

}  // namespace tavlo::ui::testing
