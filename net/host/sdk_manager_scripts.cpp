#include "net/host/sdk_manager.h"
#include "script/lua/script_binder.h"

void SDKManager::BindScript(ScriptBinder&) {}
