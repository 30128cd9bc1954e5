#pragma once
// Script chunks compiled once a process. Every fresh Lua state (a headless battle makes one per
// battle) loads the same module texts again; the first load of a text compiles it and keeps the
// compiled form, later loads of the same name and the very same text take that form instead of
// parsing again. Each state still gets its own functions, so nothing is shared between states.
// The kept form is made here from text that was checked as text: no bytecode from outside is
// ever loaded. Thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

#include "script/lua/lua_core.h"

namespace lua {

class ChunkCache {
public:
    // As luaL_loadbufferx(L, text, chunkName, "t"): pushes the chunk's function (LUA_OK) or the
    // error message.
    static int Load(lua_State* L, std::string_view text, const std::string& chunkName);

    // The texts kept, and forgetting them (tests).
    static std::size_t Count();
    static void Clear();

    // At most this many chunks and bytes are kept; past them a text is compiled every time.
    static constexpr std::size_t kMaxChunks = 1024;
    static constexpr std::size_t kMaxBytes = 32u << 20;
};

}  // namespace lua
