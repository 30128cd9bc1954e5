#pragma once
// Reusable byte buffers for texts passed to and from the scripts, pooled by exact length so that a
// buffer from the pool never needs resizing. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pools/object_pool_base.h"

class ScriptBinder;

namespace GameMap::Core {

class LuaString {
public:
    LuaString() = default;
    // The conversion from text: a new buffer outside the pool holding the text's bytes; its
    // Length stays 0, which keeps it out of every pool.
    static std::unique_ptr<LuaString> FromString(std::string_view text);

    // Sets Length and replaces Content with that many zero bytes.
    void SetLeght(std::int32_t leght);
    // Writes one byte; an index outside the buffer throws std::out_of_range.
    void SetValue(std::uint8_t value, std::int32_t index);
    // Zeroes the first Length bytes and drops valueStr.
    void SceneRecycle();
    // valueStr when it is a non-empty text, else the whole buffer as UTF-8.
    std::string ToString() const;

    static void BindScript(ScriptBinder& b);

    std::int32_t Length = 0;
    std::vector<std::uint8_t> Content;
    std::string valueStr;
};

class LuaStringPool {
public:
    LuaStringPool() = delete;

    // A pool of buffers whose release action is SceneRecycle.
    static std::unique_ptr<ObjectPool<LuaString>> Create();
    // A buffer of that length from its pool (made when missing); also left in luaString.
    static LuaString* Get(std::int32_t leght);
    // Back to the pool of its Length; nothing given, or a length without a pool, changes nothing.
    static void Release(LuaString* dt);

    static std::map<std::int32_t, std::unique_ptr<ObjectPool<LuaString>>>& strCache();
    // Scratch fields shared by all callers: the pool of the last operation, the buffer handed out
    // last.
    static inline ObjectPool<LuaString>* bts = nullptr;
    static inline LuaString* luaString = nullptr;

    static void BindScript(ScriptBinder& b);
};

}  // namespace GameMap::Core
