// The core's UTF-8 texts (labels, key names, spoken words) as Qt text.
#pragma once

#include <QString>
#include <string_view>

namespace tavlo::ui {

// Example: qstr("\u00F7") -> "÷", one character.
inline QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace tavlo::ui
