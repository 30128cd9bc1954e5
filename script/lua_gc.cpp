/*
 * Start launches the endless Collect routine and keeps its handle, through which OnDestroy stops
 * it.
 */
#include "script/lua_gc.h"

#include "platform/base/debug_log.h"
#include "script/zlua_mgr.h"

void LuaGC::Start() {
    RW_PATCH(LuaGC, Start);
    cts = StartCoroutine(Collect());
}

void LuaGC::OnDestroy() {
    RW_PATCH(LuaGC, OnDestroy);
    StopCoroutine(cts);
}

engine::Coroutine LuaGC::Collect() {
    for (;;) {
        auto wait = engine::WaitForSecondsRealtime(kIntervalSeconds);
        co_await wait;
        // An absent or disposed environment skips this round only; the loop goes on.
        if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv(); env && !env->IsDisposed()) env->FullGc();
        engine::Debug::LogError("LUA_GCCOLLECT");
    }
}
