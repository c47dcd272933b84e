// Character classes shared by the entry, the paste reader and the formatter.
#pragma once

namespace tavlo {

// An ASCII decimal digit. Examples: '7' -> true; 'e' -> false; '\xD9' -> false.
inline constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace tavlo
