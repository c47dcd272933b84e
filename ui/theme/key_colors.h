// The keys' colours, beside the palette (theme_palette.h) that holds every
// other colour: for each key role and for the memory modes' marks, in both
// themes. Plain C++ (no Qt); the keypad blends a key's dark and light colours
// by the palette's lightness, so that the keys fade with the rest of the window.
#pragma once

#include <cstdint>

#include "core/availability.h"
#include "core/keys.h"

namespace tavlo::ui {

// Colours as 0xAARRGGBB.
struct KeyColors {
    std::uint32_t background;
    std::uint32_t foreground;
};

// A key's colours in the dark or the light theme, from its role and flags.
// Background: clear target, else store target, else the role's background.
// Label: clear target, store target, empty memory, else the role's label
// colour, with alpha 80 when disabled. Example: fresh "SWAP" (role action,
// disabled), light -> {0xFFBDD4E4, 0x501A3A5A}.
KeyColors keyColors(BtnStyle style, const CalcButtonFlags& flags, bool dark);

}  // namespace tavlo::ui
