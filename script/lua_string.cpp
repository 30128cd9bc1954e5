/*
 * Lends byte buffers from pools keyed by length and lets the scripts fill and read them. Get picks
 * or makes the pool for the length and sizes a new buffer once; Release finds the same pool again
 * through the buffer's Length. Length must therefore stay unchanged while a buffer is lent out.
 */
#include "script/lua_string.h"

#include <algorithm>
#include <stdexcept>

#include "script/lua/script_binder.h"

namespace GameMap::Core {

std::unique_ptr<LuaString> LuaString::FromString(std::string_view text) {
    auto buffer = std::make_unique<LuaString>();
    buffer->Content.assign(text.begin(), text.end());
    return buffer;
}

void LuaString::SetLeght(std::int32_t leght) {
    if (leght < 0) throw std::out_of_range("LuaString length " + std::to_string(leght) + " is negative");
    Length = leght;
    Content.assign(static_cast<std::size_t>(leght), 0);
}

void LuaString::SetValue(std::uint8_t value, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Content.size())
        throw std::out_of_range("LuaString index " + std::to_string(index) + " outside the buffer of " +
                                std::to_string(Content.size()) + " bytes");
    Content[static_cast<std::size_t>(index)] = value;
}

void LuaString::SceneRecycle() {
    // Length and Content can be set separately, so the count is held within both: Length 8 with 5
    // bytes clears 5, and Length -1 clears none.
    const auto n = std::min(Content.size(), static_cast<std::size_t>(std::max(Length, 0)));
    std::fill_n(Content.begin(), n, std::uint8_t{0});
    valueStr.clear();
}

std::string LuaString::ToString() const {
    if (!valueStr.empty()) return valueStr;
    // Zero bytes are kept: a buffer of 4 holding "ab" gives a text of 4 bytes, not 2.
    return {Content.begin(), Content.end()};
}

std::map<std::int32_t, std::unique_ptr<ObjectPool<LuaString>>>& LuaStringPool::strCache() {
    // The map owns each pool through a pointer, so bts stays valid as more lengths are added.
    static std::map<std::int32_t, std::unique_ptr<ObjectPool<LuaString>>> cache;
    return cache;
}

std::unique_ptr<ObjectPool<LuaString>> LuaStringPool::Create() {
    // One release action shared by every pool.
    static const ObjectPool<LuaString>::Action release = [](LuaString& buffer) { buffer.SceneRecycle(); };
    return std::make_unique<ObjectPool<LuaString>>(ObjectPool<LuaString>::Action{}, release);
}

LuaString* LuaStringPool::Get(std::int32_t leght) {
    auto& pool = strCache()[leght];
    if (!pool) pool = Create();
    bts = pool.get();
    luaString = bts->Get();
    // A new buffer has Length 0 and is sized here; one coming back from the pool already has the
    // right Length.
    if (luaString->Length != leght) luaString->SetLeght(leght);
    return luaString;
}

void LuaStringPool::Release(LuaString* dt) {
    if (!dt) return;
    const auto it = strCache().find(dt->Length);
    if (it == strCache().end()) return;
    bts = it->second.get();
    bts->Release(dt);
}

void LuaString::BindScript(ScriptBinder& b) {
    b.Class<LuaString>()
        .Field("Length", &LuaString::Length)
        .Field("Content", &LuaString::Content)
        .Field("valueStr", &LuaString::valueStr)
        .Method("SetLeght", &LuaString::SetLeght)
        .Method("SetValue", &LuaString::SetValue)
        .Method("SceneRecycle", &LuaString::SceneRecycle)
        .Method("ToString", &LuaString::ToString);
}

void LuaStringPool::BindScript(ScriptBinder& b) {
    b.Bind<LuaString>();
    b.Class<LuaStringPool>().Static("Get", &LuaStringPool::Get).Static("Release", &LuaStringPool::Release);
}

}  // namespace GameMap::Core
