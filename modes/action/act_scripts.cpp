// What the scripts reach of the action mode: the scene's operations (records as tables keyed by
// their field names), the entity service's creation and removal, the shared model and the
// settings.

#include <memory>
#include <string>
#include <vector>

#include "config/generated/records/Arpg_SkillBuff.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/hero.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_buffer_module.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_record_tables.h"
#include "modes/action/act_scene.h"
#include "modes/action/entity_service.h"
#include "platform/core/transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace {

// A read-only property of a member.
template <class C, class M>
auto ActRead(M C::*member) {
    // The getter captures the member pointer and works for any class and field type. The explicit
    // const M& return matters: without it the lambda would return a copy of the field, which for
    // the string members means a new string at each read.
    return [member](C& c) -> const M& { return c.*member; };
}

// The entities' models: the server data and the sizes the scripts read.
void ActBindModels(ScriptBinder& b) {
    using M = ActEntityModel;
    // Most fields go through ActRead, so scripts can look at the server data but get no setter for
    // it. The configuration records and spriteType use their own getters, the latter to turn the
    // enumeration into the plain number scripts work with. HeroScale and SoldierScale are handed
    // over as plain member pointers instead.
    b.Class<M>()
        .Property("modelUrl", ActRead(&M::modelUrl))
        .Property("effModelId", ActRead(&M::effModelId))
        .Property("heroConf", [](M& m) { return m.heroConf; })
        .Property("soldierConf", [](M& m) { return m.soldierConf; })
        .Property("arpgHeroConf", [](M& m) { return m.arpgHeroConf; })
        .Property("index", ActRead(&M::index))
        .Property("legionName", ActRead(&M::legionName))
        .Property("nikeName", ActRead(&M::nikeName))
        .Property("speed", ActRead(&M::speed))
        .Property("targetIndex", ActRead(&M::targetIndex))
        .Property("teamId", ActRead(&M::teamId))
        .Property("initHp", ActRead(&M::initHp))
        .Property("maxHp", ActRead(&M::maxHp))
        .Property("spriteType", [](M& m) { return static_cast<std::int32_t>(m.spriteType); })
        .Property("_bodySize", ActRead(&M::_bodySize))
        .Property("_attackDistance", ActRead(&M::_attackDistance))
        .Property("bodySize", ActRead(&M::bodySize))
        .Property("attackDistance", ActRead(&M::attackDistance))
        .Property("roleId", ActRead(&M::roleId))
        .Property("heroId", ActRead(&M::heroId))
        .Property("soldierId", ActRead(&M::soldierId))
        .Property("_lockrange", ActRead(&M::_lockrange))
        .Property("lockrange", ActRead(&M::lockrange))
        .Property("shiQi", ActRead(&M::shiQi))
        .Property("maxShiQi", ActRead(&M::maxShiQi))
        .Property("targetMaxNum", ActRead(&M::targetMaxNum))
        .Property("bigSize", ActRead(&M::bigSize))
        .Property("attackrange", ActRead(&M::attackrange))
        .Property("runSoldierSpeed", ActRead(&M::runSoldierSpeed))
        .Property("runHeroSpeed", ActRead(&M::runHeroSpeed))
        .Property("HeroScale", &M::HeroScale)
        .Property("SoldierScale", &M::SoldierScale);
    // Adds no properties of its own; it is bound so that a player's model is known to scripts
    // under its own class with everything the base offers. In this file a base is bound before the
    // classes that name it.
    b.Class<ActPlayerModel>().Base<M>();
    // The quoted names are what scripts look up, so they are a contract of their own: renaming a
    // C++ field does not rename the property, and changing a string here breaks the scripts that
    // use it.
    b.Class<ActTrapModel>()
        .Base<M>()
        .Property("radius", ActRead(&ActTrapModel::radius))
        .Property("startTime", ActRead(&ActTrapModel::startTime))
        .Property("endTime", ActRead(&ActTrapModel::endTime))
        .Property("frameIndex", ActRead(&ActTrapModel::frameIndex))
        .Property("dealy", ActRead(&ActTrapModel::dealy));
    // gatherConf is bound once for collect items and once for buff sprites, because the two models
    // share only the base model, which does not expose it.
    b.Class<ActCollectItemModel>().Base<M>().Property("gatherConf",
                                                      [](ActCollectItemModel& m) { return m.gatherConf; });
    b.Class<ActBufferSpriteModel>().Base<M>().Property("gatherConf",
                                                       [](ActBufferSpriteModel& m) { return m.gatherConf; });
}

// The enumerations the scripts pass as numbers, the hurt-type keys and the buff record that
// OnAddOrDelBuff hands them.
void ActBindRecordsAndEnums(ScriptBinder& b) {
    using S = SyncType;
    // Scripts hand these values back as the syncType argument of OnSyncMove, OnSyncAttack and
    // OnSyncSpeedChanged, where they are cast to SyncType. The numbers come from the C++
    // enumeration, so they stay in step with it, but a new enumerator is unknown to scripts until
    // it gets an entry here.
    b.Enum<S>({{"DEFAULT_SyncType", S::DEFAULT_SyncType},
               {"Move", S::Move},
               {"TargetChange", S::TargetChange},
               {"BuffChange", S::BuffChange},
               {"SpeedChange", S::SpeedChange},
               {"AddORRemoveObject", S::AddORRemoveObject},
               {"Attack", S::Attack},
               {"Stop", S::Stop},
               {"HpChange", S::HpChange},
               {"PowerChange", S::PowerChange},
               {"NewPushAtk", S::NewPushAtk},
               {"NewPushMove", S::NewPushMove},
               {"MoveError", S::MoveError},
               {"MoveAndAttack", S::MoveAndAttack},
               {"AvatarMonster", S::AvatarMonster},
               {"MoveAndSkill", S::MoveAndSkill},
               {"ShiQiChange", S::ShiQiChange}});
    using P = ArpgSpriteType;
    // The type argument of CreateHero and CreateTrap, and the number that the spriteType
    // properties of entities and models return.
    b.Enum<P>({{"DEFAULT_SpriteType", P::DEFAULT_SpriteType},
               {"RoleSprite", P::RoleSprite},
               {"BossSprite", P::BossSprite},
               {"CallSprite", P::CallSprite},
               {"CollectItem", P::CollectItem},
               {"BuffSprite", P::BuffSprite},
               {"BaseSprite", P::BaseSprite},
               {"TrapSprite", P::TrapSprite}});
    // Hurt is the value that lets OnSyncAttack go on to the targets; with Create it stops after
    // the attacker's skill module.
    b.Enum<ArpgAttackType>({{"Create", ArpgAttackType::Create}, {"Hurt", ArpgAttackType::Hurt}});
    using A = AttackStatus;
    b.Enum<A>({{"DEFAULT_AttackStatus", A::DEFAULT_AttackStatus},
               {"Success", A::Success},
               {"AttackerIsDead", A::AttackerIsDead},
               {"SkillNotExist", A::SkillNotExist},
               {"ParameterError", A::ParameterError},
               {"ReleaseTooFar", A::ReleaseTooFar},
               {"SkillCdNotReady", A::SkillCdNotReady},
               {"UnKnownError", A::UnKnownError},
               {"SkillCanNotRelease", A::SkillCanNotRelease},
               {"CommonCDNotReady", A::CommonCDNotReady},
               {"LocktimeNotReady", A::LocktimeNotReady},
               {"BeInterrupted", A::BeInterrupted},
               {"PowerNotEnough", A::PowerNotEnough}});
    using K = CollectState;
    // The state argument of OnSyncCollect, cast back to CollectState there.
    b.Enum<K>({{"DEFAULT_CollectType", K::DEFAULT_CollectType},
               {"Collect_Wait", K::Collect_Wait},
               {"Collect_Start", K::Collect_Start},
               {"Collect_WaitSuccess", K::Collect_WaitSuccess},
               {"Collect_Success", K::Collect_Success},
               {"Collect_Stop", K::Collect_Stop}});
    using D = EntityDomain;
    // The groups that DestroyDomain takes.
    b.Enum<D>({{"Player", D::Player},
               {"Monster", D::Monster},
               {"Trap", D::Trap},
               {"Collect", D::Collect},
               {"BuffSprite", D::BuffSprite}});
    using G = ActGameState;
    // Used both ways: SetCurState takes such a number and the scene's CurState property returns
    // one. Game, for example, is 6 in either direction.
    b.Enum<G>({{"NotLoadScene", G::NotLoadScene},
               {"LoadScene", G::LoadScene},
               {"Loading", G::Loading},
               {"WaitReady", G::WaitReady},
               {"CooldownStart", G::CooldownStart},
               {"Game", G::Game},
               {"Game_BossBorn", G::Game_BossBorn},
               {"GameOver", G::GameOver},
               {"PickUp", G::PickUp},
               {"GameSettlement", G::GameSettlement}});
    using H = ArpgHurtType;
    // Bound as a class with static getters, not as an enumeration: these are plain integer keys,
    // compared directly with the entries of a target's attackTypes, and that list can also hold
    // map attribute ids.
    b.Class<H>()
        .StaticProperty("Hit", [] { return H::Hit; })
        .StaticProperty("Miss", [] { return H::Miss; })
        .StaticProperty("Immune", [] { return H::Immune; })
        .StaticProperty("State", [] { return H::State; })
        .StaticProperty("AddHp", [] { return H::AddHp; })
        .StaticProperty("Dropped", [] { return H::Dropped; })
        .StaticProperty("Cri", [] { return H::Cri; })
        .StaticProperty("NewCri", [] { return H::NewCri; });
    // The duration, end time and configuration are read through getters only, while IsNotMove and
    // isGhost are passed as plain member pointers.
    b.Class<BufferInfo>()
        .Property("bufferId", ActRead(&BufferInfo::bufferId))
        .Property("duration", ActRead(&BufferInfo::duration))
        .Property("endTime", ActRead(&BufferInfo::endTime))
        .Property("buffCfg", [](BufferInfo& i) { return i.buffCfg; })
        .Property("IsNotMove", &BufferInfo::IsNotMove)
        .Property("isGhost", &BufferInfo::isGhost);
}

}  // namespace

// The entry point for the whole mode: besides the scene it binds the entity service and the
// entities, and at its end calls the binders of the shared model, the settings, the entity models
// and the enumerations. A new script-visible type of the mode has to be reached from here.
void ActScene::BindScript(ScriptBinder& b) {
    using C = ActScene;
    // The static properties are getters run at each read, so scripts see the current scene's
    // services, and none for Inst, EntityService, ActCamera or SkillInstruct while these are
    // unset. ActDropped tests Inst first, so its manager is not touched without a running scene.
    b.Class<ActScene>()
        .Base<engine::Component>()
        .StaticProperty("Inst", [] { return Inst.Get(); })
        .StaticProperty("EntityService", [] { return EntityService.get(); })
        // The dropped items of the running scene (none without one).
        .StaticProperty("ActDropped", [] { return Inst.Get() ? &ActDroppedMgr::Inst() : nullptr; })
        .StaticProperty("ActCamera", [] { return ActCamera.Get(); })
        .StaticProperty("SkillInstruct", [] { return SkillInstruct.Get(); })
        .StaticProperty("WorldPosition", [] { return WorldPosition; })
        .Property("CurState", [](C& c) { return static_cast<std::int32_t>(c.CurState); })
        .Property("IsLoadedEntity", [](C& c) { return c.IsLoadedEntity; })
        .Property("EntityContainer", [](C& c) { return c.EntityContainer.Get(); })
        .Property("StrengthShake", [](C& c) { return c.StrengthShake; })
        .Method("InitMainRole", [](C& c, std::int64_t userId) { c.InitMainRole(userId); })
        .Method("OnSyncMove",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    // A new shared record is made for each call because OnSyncMove takes shared
                    // ownership: whoever receives it can keep it after the script's call has
                    // returned, and no later message overwrites it.
                    auto r = std::make_shared<ArgpMoveResponse>();
                    // If the table cannot be read into the record, the message is dropped here and
                    // the scene is not called, so a partly filled record never reaches the
                    // entities.
                    if (ActRecordTables::Read(t, *r)) c.OnSyncMove(static_cast<SyncType>(syncType), r);
                })
        .Method("OnSyncAttack",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    auto r = std::make_shared<ArpgAttackResponse>();
                    // Read must succeed before the cast and the call, as for moves; the attack
                    // record is then shared with the attacker's skill module.
                    if (ActRecordTables::Read(t, *r)) c.OnSyncAttack(static_cast<SyncType>(syncType), r);
                })
        .Method("OnSyncBuffer",
                [](C& c, const lua::LuaRef& t) {
                    // A local record is enough here: OnSyncBuffer takes it by const reference, so
                    // it lives only until the call returns. Code that wants to keep it must copy
                    // it.
                    BuffResponse r;
                    if (ActRecordTables::Read(t, r)) c.OnSyncBuffer(r);
                })
        .Method("OnSyncSpeedChanged",
                [](C& c, std::int32_t syncType, const lua::LuaRef& t) {
                    // Also a local record, valid only for the length of the call.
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
        // The start-up wait again: the ready message once the templates are in.
        .Method("OnSceneLoadComplete", [](C& c) { c.StartCoroutine(c.OnSceneLoadComplete()); })
        .Method("OnPreLoadModelRes", [](C& c, std::vector<std::string> names, const lua::LuaRef& fn) {
            // The callback can run long after this call, when the models have loaded, so the
            // lambda holds its own copy of the function reference instead of referring to the
            // argument. Anything that is not a function, nil included, becomes an empty
            // std::function. With an empty name list the callback runs at once.
            c.OnPreLoadModelRes(names, fn.IsFunction() ? std::function<void()>([fn] { fn.Call<void>(); })
                                                       : std::function<void()>());
        });
    // Inherits the whole scene binding, so scripts use the boss scene's controller exactly as they
    // would an ActScene.
    b.Class<BossActSceneController>().Base<ActScene>();
    b.Class<::EntityService>()
        .Method("CreateHero",
                [](::EntityService& s, std::int32_t type, const lua::LuaRef& t,
                   std::int32_t addType) -> ActEntity* {
                    // The record is shared because CreateHero takes a shared pointer. An
                    // unreadable table returns null before the service is asked, so scripts must
                    // be ready to get no entity; the sprite type and addType are passed on without
                    // being checked here.
                    auto r = std::make_shared<AddArpgObjectResponse>();
                    if (!ActRecordTables::Read(t, *r)) return nullptr;
                    return s.CreateHero(static_cast<ArpgSpriteType>(type), r, addType);
                })
        .Method("CreateTrap",
                [](::EntityService& s, std::int32_t type, const lua::LuaRef& t) -> ActEntity* {
                    // Same steps as CreateHero with the trap's own record type, and again null
                    // when the table cannot be read.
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
    // HP and sprite type are read through the entity's Model at each access, so they show the
    // model's present values, not those at creation. The properties here are getters; scripts move
    // an entity through MoveToDirection and MoveStop, not by assigning Position.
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
        .Property("Model", [](ActEntity& e) { return e.Model.get(); })
        // The movement module's hold on moves and the attack ring's blink, when the entity has them.
        .Method("SetLockMove",
                [](ActEntity& e, bool lockMove) {
                    // GetModule gives null for an entity without this module, and the call then
                    // does nothing, so scripts need not check the kind of entity first.
                    if (auto* move = e.GetModule<ActMoveModlue>()) move->SetLockMove(lockMove);
                })
        .Method("OnAttackTween",
                [](ActEntity& e, float flickerTime) {
                    // Likewise does nothing on an entity that has no box size module.
                    if (auto* box = e.GetModule<ActBoxSizeModule>()) box->OnAttackTween(flickerTime);
                })
        .Static("GenGuildId", [] { return ActEntity::GenGuildId(); });
    // The player, boss, monster and buff sprite classes add nothing and only record the
    // inheritance. A boss reaches MoveToDirection through ActPlayerEntity and then ActEntity,
    // while traps and collect items derive from ActEntity directly.
    b.Class<ActPlayerEntity>().Base<ActEntity>();
    b.Class<ActBossEntity>().Base<ActPlayerEntity>();
    b.Class<ActMonsterEntity>().Base<ActPlayerEntity>();
    b.Class<ActBuffSpriteEntity>().Base<ActPlayerEntity>();
    b.Class<ActTrapEntity>().Base<ActEntity>();
    b.Class<ActCollectItemEntity>().Base<ActEntity>();
    ActGameModel::BindScript(b);
    ActGameConfig::BindScript(b);
    ActBindModels(b);
    ActBindRecordsAndEnums(b);
}

// These are bound by address, so scripts and C++ work on the same variables. MyRoleIndex decides
// in OnSyncAttack whether a hit counts as the own role's, and LockBossIndex whether the boss lock
// may move.
void ActGameModel::BindScript(ScriptBinder& b) {
    b.Class<ActGameModel>()
        .StaticField("UserId", &UserId)
        .StaticField("MyTeamId", &MyTeamId)
        .StaticField("MyRoleIndex", &MyRoleIndex)
        .StaticField("LockBossIndex", &LockBossIndex);
}

// The settings are bound by address too, so a read always gives the present value; IsActGuide, for
// one, is the same flag OnSyncAttack tests before its guide step.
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
            // GetShake gives one result as its return value and the other through the strength
            // argument. Scripts get both in one list, the value first and the strength second,
            // each as a double; a 32-bit integer fits a double exactly. Starting from 0 keeps
            // strength defined even if GetShake does not set it.
            std::int32_t strength = 0;
            const float value = GetShake(lossPerc, strength);
            return std::vector<double>{static_cast<double>(value), static_cast<double>(strength)};
        });
}
