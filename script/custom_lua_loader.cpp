/*
 * Turns a script name into its bytes through the callback given at construction; an empty callback
 * and one that answers false end in the same exception.
 */
#include "script/custom_lua_loader.h"

#include <stdexcept>

CustomLuaLoader::CustomLuaLoader(GetScript getScript) : m_GetScript(std::move(getScript)) {
    RW_PATCH_CTOR(CustomLuaLoader, getScript);
}

std::string CustomLuaLoader::ReadFile(std::string_view fileName) {
    RW_PATCH(CustomLuaLoader, ReadFile, fileName);
    std::string name(fileName);
    if (!name.ends_with(".lua")) name += ".lua";
    std::string bytes;
    // A script that exists but is empty comes back as an empty string; only a false answer throws.
    if (m_GetScript && m_GetScript(name, bytes)) return bytes;
    throw std::runtime_error("File '" + name + "' not loaded.");
}
