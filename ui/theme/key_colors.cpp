#include "ui/theme/key_colors.h"

#include <array>

namespace tavlo::ui {

namespace {

struct RoleColors {
    std::uint32_t lightBg, lightFg, darkBg, darkFg;
};

// Indexed by BtnStyle.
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
static_assert(kRoleColors.size() == std::size_t(BtnStyle::Function) + 1, "a colour row per role");
constexpr RoleColors kClearTarget{0xFFFFD0D0, 0xFFCC0000, 0xFF4A0A0A, 0xFFFF6666};
constexpr RoleColors kStoreTarget{0xFFFFEDD0, 0xFF885500, 0xFF4A3000, 0xFFFFCC44};
constexpr std::uint32_t kEmptyMemoryFgLight = 0xFFBBBBCC;
constexpr std::uint32_t kEmptyMemoryFgDark = 0xFF444455;
constexpr std::uint32_t kDisabledAlpha = 80;

}  // namespace

KeyColors keyColors(BtnStyle style, const CalcButtonFlags& flags, bool dark) {
    const auto pick = [dark](const RoleColors& c) {
        return KeyColors{dark ? c.darkBg : c.lightBg, dark ? c.darkFg : c.lightFg};
    };
    if (flags.clearTarget) return pick(kClearTarget);
    if (flags.storeTarget) return pick(kStoreTarget);
    KeyColors colors = pick(kRoleColors[static_cast<int>(style)]);
    if (flags.emptyMemory) {
        colors.foreground = dark ? kEmptyMemoryFgDark : kEmptyMemoryFgLight;
    } else if (flags.disabled) {
        colors.foreground = (kDisabledAlpha << 24) | (colors.foreground & 0x00FFFFFF);
    }
    return colors;
}

}  // namespace tavlo::ui
