/*
 * Passes service lookups on to a script table named RegisterService. Inst constructs the single
 * instance on first use, and the constructor takes the table from ZluaMgr's environment at that
 * moment only, so the environment and the table must exist before the first call to Inst or
 * GetService. Without a table, or after Dispose, GetService gives an empty reference.
 */
#include "script/register_service.h"

#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace {

// A script table seen through the interface: its operations are called with the table as self.
class ScriptRegisterService final : public IRegisterService {
public:
    explicit ScriptRegisterService(lua::LuaRef table) : m_table(std::move(table)) {}
    lua::LuaRef GetService(std::string_view name) override {
        return m_table.Invoke<lua::LuaRef>("GetService", name);
    }

private:
    lua::LuaRef m_table;
};

}  // namespace

RegisterService::RegisterService() {
    RW_PATCH_CTOR(RegisterService);
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return;
    lua::LuaRef table = env->Global("RegisterService");
    if (table.IsTable()) registerService = std::make_shared<ScriptRegisterService>(std::move(table));
}

RegisterService& RegisterService::Inst() {
    RW_PATCH_STATIC(RegisterService, Inst);
    static RegisterService instance;
    return instance;
}

lua::LuaRef RegisterService::GetService(std::string_view name) {
    RW_PATCH_STATIC(RegisterService, GetService, name);
    // The copied pointer keeps the service alive during the call, even if the script calls Dispose
    // meanwhile.
    auto service = Inst().registerService;
    return service ? service->GetService(name) : lua::LuaRef();
}

void RegisterService::Dispose() {
    RW_PATCH(RegisterService, Dispose);
    registerService.reset();
}

void RegisterService::BindScript(ScriptBinder& b) {
    b.Class<RegisterService>()
        .StaticProperty("Inst", []() -> RegisterService& { return RegisterService::Inst(); })
        .Static("GetService", &RegisterService::GetService)
        .Method("Dispose", &RegisterService::Dispose);
}
