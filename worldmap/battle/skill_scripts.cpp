// The skills' script surface: CS.SkillMgr (the handle registry, script handles from a table with
// an "Execute" function) and CS.SkillContextDefault (a context the scripts can make and chain).

#include <memory>

#include "assets/game_object_pool.h"
#include "config/generated/records/map_skill.h"
#include "foundation/base/argument_exception.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_env.h"
#include "worldmap/battle/skill_handles.h"
#include "worldmap/battle/skill_mgr.h"
#include "worldmap/battle/unit_render.h"

// Scripts hold contexts by shared_ptr, so one stays alive while a script or a C++ owner still
// refers to it. Cfg has no setter. Next is cast down on reading, so a following context of another
// class reads as null.
void SkillContextDefault::BindScript(ScriptBinder& b) {
    using C = SkillContextDefault;
    b.Class<SkillContextDefault>()
        .Static("New", []() { return std::make_shared<SkillContextDefault>(); })
        .Property("Invalid", &C::Invalid, &C::SetInvalid)
        .Property("SkillId", &C::SkillId, &C::SetSkillId)
        .Property("UserId", &C::UserId, &C::SetUserId)
        .Property("UserPos", &C::UserPos, &C::SetUserPos)
        .Property("TargetID", &C::TargetID, &C::SetTargetID)
        .Property("TargetPos", &C::TargetPos, &C::SetTargetPos)
        .Property("AwaitTime", &C::AwaitTime, &C::SetAwaitTime)
        .Property("Cfg", [](C& c) { return c.Cfg(); })
        .Property(
            "Next", [](C& c) { return std::dynamic_pointer_cast<SkillContextDefault>(c.Next()); },
            [](C& c, std::shared_ptr<SkillContextDefault> next) { c.SetNext(std::move(next)); });
}

void SkillMgr::BindScript(ScriptBinder& b) {
    b.Class<SkillMgr>()
        .Static("RegisterHandle",
                [](std::int32_t key, lua::LuaRef table, bool hotfix) {
                    // Checked here because the wrapper built below is never null, so the null test
                    // in RegisterHandle could not catch a nil table.
                    if (table.IsNil()) throw Rw::ArgumentNullException("handle");
                    // With hotfix false and key 1, where the built-in Default handle is
                    // registered, the new wrapper is discarded; replacing it takes hotfix true.
                    RegisterHandle(key, std::make_shared<SkillHandle_Lua>(table), hotfix);
                })
        .Static("UnRegisterHandle", &SkillMgr::UnRegisterHandle)
        .Static("IsCanPlayEffect", &SkillMgr::IsCanPlayEffect)
        .Static("Execute",
                [](UnitRender* unit, std::shared_ptr<SkillContextDefault> context) {
                    // A null context is passed on, and Execute throws for it.
                    Execute(unit, std::move(context));
                })
        .Static("TryPlayAnimation",
                [](UnitRender* unit, const map_skill* cfg) {
                    // The C++ method takes the row by reference, so a null row has to stop here;
                    // the call then does nothing.
                    if (cfg) TryPlayAnimation(unit, *cfg);
                })
        .Static("TryPlaySound",
                [](UnitRender* unit, const map_skill* cfg) {
                    // Same guard as for the animation: TryPlaySound reads the row without a test
                    // of its own.
                    if (cfg) TryPlaySound(unit, *cfg);
                })
        .StaticProperty(
            "Pool", [] { return &Pool(); },
            [](std::shared_ptr<GameObjectPool> pool) { SetPool(std::move(pool)); });
}

void SkillEnv::BindScript(ScriptBinder& b) {
    b.Class<SkillEnv>()
        .Property("BattleIndex", &SkillEnv::BattleIndex)
        .Method("Add", [](SkillEnv& env, std::int32_t unitId, std::shared_ptr<SkillContextDefault> context) {
            // Takes SkillContextDefault, the context class that scripts can create.
            env.Add(unitId, std::move(context));
        });
}
