// What the scripts reach of the action mode: the scene's operations (records as tables keyed by
// their field names), the entity service's creation and removal, the shared model and the
// settings.

#include <memory>
#include <string>
#include <vector>

#include "modes/action/act_dropped.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_record_tables.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "platform/core/transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

void ActScene::BindScript(ScriptBinder& b) {
    using C = ActScene;
    b.Class<ActScene>()
        .Base<engine::Component>()
        .StaticProperty("Inst", [] { return Inst.Get(); })
        .StaticProperty("EntityService", [] { return EntityService.get(); })
        // The dropped items of the running scene (none without one).
        .StaticProperty("ActDropped", [] { return Inst.Get() ? &ActDroppedMgr::Inst() : nullptr; })
        .Property("CurState", [](C& c) { return static_cast<std::int32_t>(c.CurState); })
        .Property("IsLoadedEntity", [](C& c) { return c.IsLoadedEntity; })
        .Method("InitMainRole", [](C& c, std::int64_t userId) { c.InitMainRole(userId); })
        .Method("OnSyncMove",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    auto r = std::make_shared<ArgpMoveResponse>();
                    if (ActRecordTables::Read(t, *r)) c.OnSyncMove(static_cast<SyncType>(syncType), r);
                })
        .Method("OnSyncAttack",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    auto r = std::make_shared<ArpgAttackResponse>();
                    if (ActRecordTables::Read(t, *r)) c.OnSyncAttack(static_cast<SyncType>(syncType), r);
                })
        .Method("OnSyncBuffer",
                [](C& c, const lua::LuaRef& t) {
                    BuffResponse r;
                    if (ActRecordTables::Read(t, r)) c.OnSyncBuffer(r);
                })
        .Method("OnSyncSpeedChanged",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    SpeedChangeResponse r;
                    if (ActRecordTables::Read(t, r)) c.OnSyncSpeedChanged(static_cast<SyncType>(syncType), r);
                })
        .Method("OnSyncCollect",
                [](C& c, std::int32_t state, std::int32_t index, std::int64_t remain) {
                    c.OnSyncCollect(static_cast<CollectState>(state), index, remain);
                })
        .Method("OnSyncShiQi",
                [](C& c, std::int32_t index, std::int32_t shiQi) { c.OnSyncShiQi(index, shiQi); })
        .Method("SetCurState",
                [](C& c, std::int32_t state) { c.SetCurState(static_cast<ActGameState>(state)); })
        .Method("SetLockBoss", [](C& c, std::int32_t index) { c.SetLockBoss(index); })
        .Method("SetGameShake", [](C& c, std::int32_t strength) { c.SetGameShake(strength); })
        .Method("OnPreLoadModelRes", [](C& c, std::vector<std::string> names, const lua::LuaRef& fn) {
            c.OnPreLoadModelRes(names, fn.IsFunction() ? std::function<void()>([fn] { fn.Call<void>(); })
                                                       : std::function<void()>());
        });
    b.Class<BossActSceneController>().Base<ActScene>();
    b.Class<::EntityService>()
        .Method("CreateHero",
                [](::EntityService& s, std::int32_t type, const lua::LuaRef& t,
                   std::int32_t addType) -> ActEntity* {
                    auto r = std::make_shared<AddArpgObjectResponse>();
                    if (!ActRecordTables::Read(t, *r)) return nullptr;
                    return s.CreateHero(static_cast<ArpgSpriteType>(type), r, addType);
                })
        .Method("CreateTrap",
                [](::EntityService& s, std::int32_t type, const lua::LuaRef& t) -> ActEntity* {
                    auto r = std::make_shared<AddArpgTrapResponse>();
                    if (!ActRecordTables::Read(t, *r)) return nullptr;
                    return s.CreateTrap(static_cast<ArpgSpriteType>(type), r);
                })
        .Method("DestroyEntity",
                [](::EntityService& s, std::int32_t index, bool destroy) { s.DestroyEntity(index, destroy); })
        .Method("DestroyDomain",
                [](::EntityService& s, std::int32_t d) { s.DestroyDomain(static_cast<EntityDomain>(d)); })
        .Method("GetEntityById",
                [](::EntityService& s, std::int32_t index) { return s.GetEntityById(index); })
        .Method("GetEntityByUserId",
                [](::EntityService& s, std::int64_t id) { return s.GetEntityByUserId(id); })
        .Property("MonsterCount", [](::EntityService& s) { return s.MonsterCount(); });
    b.Class<ActEntity>()
        .Property("index", [](ActEntity& e) { return e.index; })
        .Property("IsDead", [](ActEntity& e) { return e.GetIsDead(); })
        .Property("Position", [](ActEntity& e) { return e.Position(); })
        .Property("Angle", [](ActEntity& e) { return e.Angle(); })
        .Property("initHp", [](ActEntity& e) { return e.Model->initHp; })
        .Property("maxHp", [](ActEntity& e) { return e.Model->maxHp; })
        .Property("spriteType", [](ActEntity& e) { return static_cast<std::int32_t>(e.Model->spriteType); })
        .Method("MoveToDirection", [](ActEntity& e, engine::Vector3 d) { e.MoveToDirection(d); })
        .Method("MoveStop", [](ActEntity& e) { e.MoveStop(); })
        .Method("GetFrontPosition", [](ActEntity& e, float far) { return e.GetFrontPosition(far); })
        .Method("GetFarPosition",
                [](ActEntity& e, engine::Vector3 d, float far) { return e.GetFarPosition(d, far); })
        .Method("IsCanSkill", [](ActEntity& e, bool normal) { return e.IsCanSkill(normal); })
        .Property("IsMoveed", [](ActEntity& e) { return e.IsMoveed(); })
        .Static("GenGuildId", [] { return ActEntity::GenGuildId(); });
    b.Class<ActPlayerEntity>().Base<ActEntity>();
    b.Class<ActBossEntity>().Base<ActPlayerEntity>();
    b.Class<ActMonsterEntity>().Base<ActPlayerEntity>();
    b.Class<ActBuffSpriteEntity>().Base<ActPlayerEntity>();
    b.Class<ActTrapEntity>().Base<ActEntity>();
    b.Class<ActCollectItemEntity>().Base<ActEntity>();
    ActGameModel::BindScript(b);
    ActGameConfig::BindScript(b);
}

void ActGameModel::BindScript(ScriptBinder& b) {
    b.Class<ActGameModel>()
        .StaticField("UserId", &UserId)
        .StaticField("MyTeamId", &MyTeamId)
        .StaticField("MyRoleIndex", &MyRoleIndex)
        .StaticField("LockBossIndex", &LockBossIndex);
}

void ActGameConfig::BindScript(ScriptBinder& b) {
    b.Class<ActGameConfig>()
        .StaticField("IsOpenShake", &IsOpenShake)
        .StaticField("IsActGuide", &IsActGuide)
        .StaticField("IsFloatingSuffix", &IsFloatingSuffix)
        .StaticField("IsShowMonsterHead", &IsShowMonsterHead)
        .StaticField("IsShowHurtMonsterHead", &IsShowHurtMonsterHead)
        .StaticField("DeathTime", &DeathTime)
        .Static("ConvertText", [](std::int64_t txt, bool isSuffix) { return ConvertText(txt, isSuffix); })
        .Static("GetShake", [](double lossPerc) {
            std::int32_t strength = 0;
            const float value = GetShake(lossPerc, strength);
            return std::vector<double>{static_cast<double>(value), static_cast<double>(strength)};
        });
}
