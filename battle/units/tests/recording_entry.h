#pragma once
// The scripts' "Common/entry" of the tests that read the messages the units fire: a message
// manager that keeps every message with its values (joined by ","), `Fired()` giving them joined
// by "|", and `failMessages` making the handler raise. Registered once per process, before the
// scripts start.

#include <string>

#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace units_test {

inline constexpr const char* kRecordingEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  if failMessages then error('message handler failed') end
  local parts = { id }
  for i = 1, #args do parts[#parts + 1] = tostring(args[i]) end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() return table.concat(MessageManager.fired, "|") end
)";

inline void UseRecordingEntry() {
    static const bool once = [] {
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.DoString(
                std::string("package.preload['Common/entry'] = function() ") + kRecordingEntry + " end",
                "recording test entry");
        });
        return true;
    }();
    (void)once;
}

}  // namespace units_test
