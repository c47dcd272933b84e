/*
 * Looks up a register and stores, clears or recalls it, with store mode tested before memory-clear
 * mode.
 */
#include "core/memory.h"

#include "core/commands.h"

namespace tavlo {

void memoryKey(CalcState& s, std::string_view key) {
    auto reg = s._memory.find(key);
    if (reg == s._memory.end()) return;
    if (s._storeMode) {
        // An empty stack leaves the register as it was, but store mode still ends.
        if (!s._stack.empty()) reg->second = s._stack.front();
        s._storeMode = false;
    } else if (s._clearMode) {
        reg->second.reset();
        s._clearMode = false;
    } else if (reg->second.has_value()) {
        _saveUndo(s);
        _pushToStack(s, *reg->second);
    }
}

void toggleStore(CalcState& s) {
    s._storeMode = !s._storeMode;
    s._clearMode = false;
}

}  // namespace tavlo
