// Haptic feedback, a platform facility most desktops lack.
#pragma once

namespace tavlo::ui {

class Haptics {
  public:
    virtual ~Haptics() = default;
    // Requests one light impact; returns at once and never fails.
    virtual void lightImpact() = 0;
};

// The desktop implementation: desktops have no haptic device, so a light
// impact does nothing.
class DesktopHaptics final : public Haptics {
  public:
    void lightImpact() override {}
};

}  // namespace tavlo::ui
