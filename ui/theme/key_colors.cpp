#include "ui/theme/key_colors.h"

#include <array>

namespace tavlo::ui {

namespace {

struct RoleColors {
    std::uint32_t lightBg, lightFg, darkBg, darkFg;
};

// Indexed by BtnStyle; the normal look, then the high-contrast one (whose
// label colour is also its border's).
constexpr std::array<RoleColors, 8> kRoleColors{{
    {0xFFE8E8E8, 0xFF111111, 0xFF2C2C2C, 0xFFEEEEEE},  // number
    {0xFFD06000, 0xFFFFFFFF, 0xFFB05A00, 0xFFFFFFFF},  // operator
    {0xFFBDD4E4, 0xFF1A3A5A, 0xFF1E2E3E, 0xFF88BBDD},  // action
    {0xFFB8DDB8, 0xFF1A5C1A, 0xFF1A4A1A, 0xFF88DD88},  // enter
    {0xFFD0D0E8, 0xFF2A2A6A, 0xFF2A2A3A, 0xFFBBBBEE},  // special
    {0xFFCCCCE0, 0xFF2A2A5A, 0xFF1E1E2E, 0xFF9999CC},  // memory
    {0xFFE0CCDC, 0xFF4A1A4A, 0xFF2A1A2A, 0xFFCC88CC},  // undo
    {0xFFC8E6E0, 0xFF0E4A40, 0xFF143532, 0xFF86DCCF},  // function (the function sheet)
}};
constexpr std::array<RoleColors, 8> kHighContrastRoleColors{{
    {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF},  // number
    {0xFFFFE8D6, 0xFF6E2E00, 0xFF2E1600, 0xFFFFA040},  // operator
    {0xFFE0EEFA, 0xFF003A6E, 0xFF0A2236, 0xFF8CCBFF},  // action
    {0xFFE0F5E0, 0xFF004D0D, 0xFF0A300A, 0xFF66E066},  // enter
    {0xFFE8E8FA, 0xFF2A2A7A, 0xFF1C1C3A, 0xFFC8C8FF},  // special
    {0xFFEEE6FA, 0xFF40206E, 0xFF1E1432, 0xFFC8B0FF},  // memory
    {0xFFFAE6F5, 0xFF6E1060, 0xFF30102A, 0xFFFF99E6},  // undo
    {0xFFDFF5F2, 0xFF004A42, 0xFF083430, 0xFF66E8D8},  // function (the function sheet)
}};
static_assert(kRoleColors.size() == std::size_t(BtnStyle::Function) + 1, "a colour row per role");
static_assert(kHighContrastRoleColors.size() == kRoleColors.size(), "a colour row per role");
constexpr RoleColors kClearTarget{0xFFFFD0D0, 0xFFCC0000, 0xFF4A0A0A, 0xFFFF6666};
constexpr RoleColors kStoreTarget{0xFFFFEDD0, 0xFF885500, 0xFF4A3000, 0xFFFFCC44};
constexpr RoleColors kHighContrastClearTarget{0xFFFFE0E0, 0xFF8A0000, 0xFF3A0000, 0xFFFF9494};
constexpr RoleColors kHighContrastStoreTarget{0xFFFFEFC2, 0xFF5C3A00, 0xFF3D2C00, 0xFFFFD54A};
constexpr std::uint32_t kEmptyMemoryFgLight = 0xFFBBBBCC;
constexpr std::uint32_t kEmptyMemoryFgDark = 0xFF444455;
constexpr std::uint32_t kDisabledAlpha = 80;
// An unavailable key's label in high contrast, on the window.
constexpr std::uint32_t kHighContrastGrayedLight = 0xFF767676;
constexpr std::uint32_t kHighContrastGrayedDark = 0xFF7A7A7A;

KeyColors pick(const RoleColors& c, bool dark) {
    return KeyColors{dark ? c.darkBg : c.lightBg, dark ? c.darkFg : c.lightFg};
}

KeyColors normalColors(BtnStyle style, const CalcButtonFlags& flags, bool dark) {
    if (flags.clearTarget) return pick(kClearTarget, dark);
    if (flags.storeTarget) return pick(kStoreTarget, dark);
    KeyColors colors = pick(kRoleColors[static_cast<int>(style)], dark);
    if (flags.emptyMemory) {
        colors.foreground = dark ? kEmptyMemoryFgDark : kEmptyMemoryFgLight;
    } else if (flags.disabled) {
        colors.foreground = (kDisabledAlpha << 24) | (colors.foreground & 0x00FFFFFF);
    }
    return colors;
}

KeyColors highContrastColors(BtnStyle style, const CalcButtonFlags& flags, bool dark) {
    const auto bordered = [dark](const RoleColors& c) {
        KeyColors colors = pick(c, dark);
        colors.border = colors.foreground;
        return colors;
    };
    if (flags.clearTarget) return bordered(kHighContrastClearTarget);
    if (flags.storeTarget) return bordered(kHighContrastStoreTarget);
    if (flags.emptyMemory || flags.disabled) {
        return KeyColors{0, dark ? kHighContrastGrayedDark : kHighContrastGrayedLight};
    }
    return bordered(kHighContrastRoleColors[static_cast<int>(style)]);
}

}  // namespace

KeyColors keyColors(BtnStyle style, const CalcButtonFlags& flags, KeyLook look) {
    return look.highContrast ? highContrastColors(style, flags, look.dark)
                             : normalColors(style, flags, look.dark);
}

}  // namespace tavlo::ui
