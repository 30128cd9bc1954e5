#pragma once
// Small steps the replay player's source files share (not for other code).

#include <string_view>

#include "foundation/base/debug.h"

namespace replay_detail {

// A line of the player's trace (tag 0).
inline void Trace(std::string_view text) {
    Rw::Tool::Debug::Log(text, 0);
}

}  // namespace replay_detail
