#pragma once
// The service registry the scripts keep: the global script table "RegisterService" of the script
// environment, bound to IRegisterService. Nothing in the system calls it; the scripts reach it.

#include <memory>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_ref.h"

class ScriptBinder;

class IRegisterService {
public:
    virtual ~IRegisterService() = default;
    // The script table of the named service.
    virtual lua::LuaRef GetService(std::string_view name) = 0;
};

class RegisterService {
public:
    // Made on first use; binds the table of the script environment running then.
    static RegisterService& Inst();

    // The named service's table; nil after Dispose or when the scripts define no registry.
    static lua::LuaRef GetService(std::string_view name);
    // Drops the bound table; the instance stays.
    void Dispose();

    static void BindScript(ScriptBinder& b);

    std::shared_ptr<IRegisterService> registerService;

private:
    RegisterService();
};
