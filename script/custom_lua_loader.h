#pragma once
// A component that reads script files through a callback: ReadFile("a") asks for "a.lua".

#include <functional>
#include <string>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

// Not a scene component: made by code, with the reader of its scripts.
class CustomLuaLoader : public AbsComMono {
public:
    // Answers whether it has the named script, with its bytes in the second argument.
    using GetScript = std::function<bool(const std::string& fileName, std::string& bytes)>;

    explicit CustomLuaLoader(GetScript getScript);

    // The bytes of "<fileName>.lua" (no second ".lua"); throws "File '<name>' not loaded.".
    std::string ReadFile(std::string_view fileName);

private:
    GetScript m_GetScript;
};
