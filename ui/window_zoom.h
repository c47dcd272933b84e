// How much larger than its own size the window draws everything: the
// desktop's text size times the steps the user zoomed by (Ctrl+Plus,
// Ctrl+Minus, Ctrl+0), for the running window only (nothing is stored).
// The window shows the screen at this factor, keys and text together, and
// its minimum size grows with it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <array>
#include <cstddef>

namespace tavlo::ui {

class WindowZoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the root's state")
    Q_PROPERTY(double factor READ factor NOTIFY factorChanged)

  public:
    // What a zoom chord asks for.
    enum class Step { In, Out, Reset };

    // The user's zoom factors, smallest first; 1 is the window's own size.
    static constexpr std::array kSteps{0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
    // The step of the window's own size.
    static constexpr std::size_t kOwnSize = 2;
    static_assert(kSteps[kOwnSize] == 1.0);

    using QObject::QObject;

    // The desktop's text size times the user's step. Example: desktop 1.25,
    // after Ctrl+Plus twice -> 1.25 * 1.25 = 1.5625.
    double factor() const { return _desktop * kSteps[_step]; }

    // The desktop's text size (1 where the desktop's font DPI already
    // reaches the window as its pixel ratio). Example: 1.5 -> factor() 1.5.
    void setDesktopFactor(double factor);
    // One step up or down the user's factors (the ends stay), or back to 1.
    // Example: In from 1 -> 1.1; Out at 0.8 -> 0.8; Reset -> 1.
    void step(Step step);

  signals:
    void factorChanged();

  private:
    void set(double desktop, std::size_t step);

    double _desktop = 1;
    std::size_t _step = kOwnSize;
};

}  // namespace tavlo::ui
