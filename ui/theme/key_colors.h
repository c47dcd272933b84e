// The keys' colours, beside the palette (theme_palette.h) that holds every
// other colour: for each key role and for the memory modes' marks, in both
// themes and in the high-contrast variant of each. Plain C++ (no Qt); the
// keypad blends a key's dark and light colours by the palette's lightness, so
// that the keys fade with the rest of the window.
#pragma once

#include <cstdint>

#include "core/availability.h"
#include "core/keys.h"

namespace tavlo::ui {

// Colours as 0xAARRGGBB. A transparent border is none; a transparent
// background leaves the tile unpainted (only the label shows).
struct KeyColors {
    std::uint32_t background;
    std::uint32_t foreground;
    std::uint32_t border = 0;
};

// The look a key's colours are asked for: the theme, and whether the
// desktop asks for high contrast.
struct KeyLook {
    bool dark = true;
    bool highContrast = false;
};

// A key's colours in `look`, from its role and flags.
// Background: clear target, else store target, else the role's background.
// Label: clear target, store target, empty memory, else the role's label
// colour, with alpha 80 when disabled. No border.
// In high contrast every key that can act has a 2 px border in its label's
// colour around a dark (light) tile, the label at least 7:1 against it; an
// unavailable key or an empty register has neither border nor tile, only its
// label in grey (at least 3:1 against the window).
// Examples: fresh "SWAP" (role action, disabled), light -> {0xFFBDD4E4,
// 0x501A3A5A, none}; the same in high contrast -> {transparent, 0xFF767676,
// none}; "7", dark, high contrast -> {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}.
KeyColors keyColors(BtnStyle style, const CalcButtonFlags& flags, KeyLook look);

}  // namespace tavlo::ui
