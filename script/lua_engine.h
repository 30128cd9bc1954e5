#pragma once
// A test host with one environment shared by all its components: "Common/class" and the
// architecture window run from the game's own script folder. Disposed when a component goes.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "script/lua/lua_env.h"

class LuaEngine : public engine::MonoBehaviour {
public:
    // The shared environment; InitEngine runs when there is none.
    static lua::LuaEnv* LuaEnv();
    static void InitEngine();
    // "<data path>/Game/Lua/<name with "." as "/">.lua"; a missing file, or a name that would
    // leave the folder, raises "没有找到文件:" + the path.
    static std::optional<std::string> Loader(std::string_view name);

    void OnDestroy() override;

private:
    static inline std::unique_ptr<lua::LuaEnv> luaEnv;
};
