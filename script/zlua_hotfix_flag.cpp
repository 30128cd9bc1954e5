/*
 * Exposes a static bool to the scripts under its own name.
 */
#include "script/zlua_hotfix_flag.h"

#include "script/lua/script_binder.h"

void ZluaHotfixFlag::BindScript(ScriptBinder& b) {
    b.Class<ZluaHotfixFlag>().StaticField("Hotfix_Enable", &ZluaHotfixFlag::Hotfix_Enable);
}
