/*
 * Exposes the component's camera reference to the scripts as the property RtCamera.
 */
#include "ui/framework/views/nft_render_tool.h"

#include "script/lua/lua_bind_helpers.h"
#include "script/lua/script_binder.h"

void NFTRenderTool::BindScript(ScriptBinder& b) {
    auto c = b.Class<NFTRenderTool>().Base<engine::Component>();
    lua::RefProperty(c, "RtCamera", &NFTRenderTool::RtCamera);
}
