/*
 * Keeps compiled script chunks in one process-wide store behind a mutex. Load answers from the
 * store when name and text both match; otherwise it compiles outside the lock, dumps the function
 * and stores the result if the limits allow. Count and Clear take the same lock.
 */
#include "script/lua/lua_chunk_cache.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/no_destructor.h"

namespace lua {

namespace {

struct CompiledChunk {
    std::string text;      // compared whole: a changed text under one name compiles again
    std::string compiled;  // lua_dump of the text's function, debug information kept
};

struct ChunkStore {
    std::mutex mutex;
    std::unordered_map<std::string, CompiledChunk> chunks;  // by chunk name
    std::size_t bytes = 0;
};

ChunkStore& Chunks() {
    static NoDestructor<ChunkStore> store;
    return store.get();
}

int ChunkCacheWrite(lua_State*, const void* data, std::size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

}  // namespace

int ChunkCache::Load(lua_State* L, std::string_view text, const std::string& chunkName) {
    ChunkStore& store = Chunks();
    {
        std::lock_guard lock(store.mutex);
        const auto it = store.chunks.find(chunkName);
        if (it != store.chunks.end() && it->second.text == text) {
            const std::string& compiled = it->second.compiled;
            // The lock stays held through the load, since the bytes read belong to the store and
            // another thread could replace them.
            return luaL_loadbufferx(L, compiled.data(), compiled.size(), chunkName.c_str(), "b");
        }
    }
    const int status = luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t");
    if (status != LUA_OK) return status;
    CompiledChunk chunk{std::string(text), {}};
    // lua_dump leaves the function on the stack, so a failed dump only costs the caching.
    if (lua_dump(L, ChunkCacheWrite, &chunk.compiled, 0) != 0) return status;
    std::lock_guard lock(store.mutex);
    const auto it = store.chunks.find(chunkName);
    // A replaced entry counts by its difference: 300 bytes stored, an old entry of 100 and a new
    // one of 150 give 350.
    const std::size_t before =
        it != store.chunks.end() ? it->second.text.size() + it->second.compiled.size() : 0;
    const std::size_t after = chunk.text.size() + chunk.compiled.size();
    // A full store still replaces a name it already has.
    if (it == store.chunks.end() && store.chunks.size() >= kMaxChunks) return status;
    if (store.bytes - before + after > kMaxBytes) return status;
    store.bytes = store.bytes - before + after;
    store.chunks.insert_or_assign(chunkName, std::move(chunk));
    return status;
}

std::size_t ChunkCache::Count() {
    ChunkStore& store = Chunks();
    std::lock_guard lock(store.mutex);
    return store.chunks.size();
}

void ChunkCache::Clear() {
    ChunkStore& store = Chunks();
    std::lock_guard lock(store.mutex);
    store.chunks.clear();
    store.bytes = 0;
}

}  // namespace lua
