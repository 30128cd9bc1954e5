/*
 * Registers the battle units' types with the script binder. Each type's BindScript describes its
 * script surface as one chain of methods, properties and fields, and BindUnitsScripts runs them
 * all, bases ahead of the types built on them. The quoted names are what scripts look up, so they
 * can stay fixed while a C++ member is renamed; changing a string breaks the scripts that use it.
 */
#include "battle/units/units_scripts.h"

#include <string>

#include "battle/units/damage_manager.h"
#include "battle/units/fake_behaviour.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_character.h"
#include "battle/units/fight_item.h"
#include "battle/units/fight_timer_manager.h"
#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "script/lua/script_binder.h"

// The properties here pass a getter alone, so each read goes through the accessor and no setter is
// offered. The four fields are bound by member pointer and reach the stored value directly,
// without an accessor.
void FakeBehaviour::BindScript(ScriptBinder& b) {
    b.Class<FakeBehaviour>()
        .Method("IsNull", &FakeBehaviour::IsNull)
        .Method("ClearMemory", &FakeBehaviour::ClearMemory)
        .Method("SetInterval", &FakeBehaviour::SetInterval)
        .Method("ToggleIgnoreTimeScale", &FakeBehaviour::ToggleIgnoreTimeScale)
        .Method("StopAllCoroutines", &FakeBehaviour::StopAllCoroutines)
        .Property("gameObject", [](FakeBehaviour& self) { return self.GameObject(); })
        .Property("name", [](FakeBehaviour& self) { return self.Name(); })
        .Property("isIgnoreTimeScale", [](FakeBehaviour& self) { return self.IsIgnoreTimeScale(); })
        .Property("deltaTime", [](FakeBehaviour& self) { return self.DeltaTime(); })
        .Property("time", [](FakeBehaviour& self) { return self.Time(); })
        .Field("isStarted", &FakeBehaviour::isStarted)
        .Field("is_alvie", &FakeBehaviour::is_alvie)
        .Field("interval", &FakeBehaviour::interval)
        .Field("clock", &FakeBehaviour::clock);
}

void FakeCaster::BindScript(ScriptBinder& b) {
    // The base is bound before Base names it, so this function also works when called on its own.
    // FakeBehaviour is therefore bound from several places, and Bind has to accept the repeats.
    b.Bind<FakeBehaviour>();
    b.Class<FakeCaster>()
        .Base<FakeBehaviour>()
        .Method("PlayCritSound", &FakeCaster::PlayCritSound)
        .Method("SetAnimatorSpeed", &FakeCaster::SetAnimatorSpeed)
        .Method("SetAgentSpeed", &FakeCaster::SetAgentSpeed)
        .Method("SetAgentStop", &FakeCaster::SetAgentStop)
        .Method("SetAgentEnabled", &FakeCaster::SetAgentEnabled)
        .Method("Clear", &FakeCaster::Clear)
        .Method("GetAtk", &FakeCaster::GetAtk)
        .Property("bDead", [](FakeCaster& self) { return self.BDead(); })
        .Property(
            "isHangUpMode", [](FakeCaster& self) { return self.IsHangUpMode(); },
            [](FakeCaster& self, bool value) { self.SetIsHangUpMode(value); })
        .Field("isForceOneCrit", &FakeCaster::isForceOneCrit)
        .Field("bCentrePointByChildModel", &FakeCaster::bCentrePointByChildModel)
        .Field("gameObjectId", &FakeCaster::gameObjectId);
}

// Everything here is static, so scripts use the class itself and no instance. The lambdas give
// each lookup one fixed signature, with the component type passed by name. The deltaTime and time
// fields are single values shared by the whole manager, unlike the properties of the same names on
// FakeBehaviour, which are read per behaviour.
void FakeBehaviourManager::BindScript(ScriptBinder& b) {
    b.Bind<FakeBehaviour>();
    b.Class<FakeBehaviourManager>()
        .Static("GetLuaComponent",
                [](const std::string& type, engine::GameObject* go) { return GetLuaComponent(type, go); })
        .Static("IsFakeType", [](const std::string& type) { return IsFakeType(type); })
        .StaticField("deltaTime", &FakeBehaviourManager::deltaTime)
        .StaticField("time", &FakeBehaviourManager::time)
        .StaticField("mIsIgnoreTimeScale", &FakeBehaviourManager::mIsIgnoreTimeScale);
}

void FightTimerManager::BindScript(ScriptBinder& b) {
    b.Class<FightTimerManager>()
        .Static("AddTimer",
                [](Delegate<void()> callback, float delayTime) {
                    // The script delegate is copied into the lambda, so the timer holds its own
                    // copy after this call returns. An empty delegate becomes an empty Callback;
                    // wrapping it would give AddTimer a callback that looks set but has nothing to
                    // call.
                    AddTimer(callback ? Callback([callback] { callback(); }) : Callback(), delayTime);
                })
        .Static("Clear", &FightTimerManager::Clear);
}

// The only type in these bindings with a constructor, so scripts can create a log line themselves,
// fill its fields and call ToString on it.
void DamageLogInfo::BindScript(ScriptBinder& b) {
    b.Class<DamageLogInfo>()
        .Constructor<>()
        .Method("ToString", &DamageLogInfo::ToString)
        .Field("releaseTime", &DamageLogInfo::releaseTime)
        .Field("teamType", &DamageLogInfo::teamType)
        .Field("heroid", &DamageLogInfo::heroid)
        .Field("heroName", &DamageLogInfo::heroName)
        .Field("enemyHeroid", &DamageLogInfo::enemyHeroid)
        .Field("enemyHeroName", &DamageLogInfo::enemyHeroName)
        .Field("skillType", &DamageLogInfo::skillType)
        .Field("skillId", &DamageLogInfo::skillId)
        .Field("skillName", &DamageLogInfo::skillName)
        .Field("damage", &DamageLogInfo::damage)
        .Field("bCrit", &DamageLogInfo::bCrit)
        .Field("mAtk", &DamageLogInfo::mAtk)
        .Field("harmUpProp", &DamageLogInfo::harmUpProp)
        .Field("iceAtk", &DamageLogInfo::iceAtk)
        .Field("rayAtk", &DamageLogInfo::rayAtk)
        .Field("fireAtk", &DamageLogInfo::fireAtk)
        .Field("soilAtk", &DamageLogInfo::soilAtk)
        .Field("baneAtk", &DamageLogInfo::baneAtk)
        .Field("enemyBeforeHp", &DamageLogInfo::enemyBeforeHp)
        .Field("enemyAfterHp", &DamageLogInfo::enemyAfterHp)
        .Field("enemyDef", &DamageLogInfo::enemyDef)
        .Field("harmReduce", &DamageLogInfo::harmReduce)
        .Field("iceDef", &DamageLogInfo::iceDef)
        .Field("rayDef", &DamageLogInfo::rayDef)
        .Field("fireDef", &DamageLogInfo::fireDef)
        .Field("soilDef", &DamageLogInfo::soilDef)
        .Field("baneDef", &DamageLogInfo::baneDef);
}

void BindUnitsScripts(ScriptBinder& b) {
    // Registered first and with no members, so the type is known before the gameObject property
    // returns it and GetLuaComponent takes it.
    b.Class<engine::GameObject>();
    b.Bind<FakeBehaviour>();
    b.Bind<FakeCaster>();
    b.Bind<FakeCharacter>();
    b.Bind<FakeBehaviourManager>();
    b.Bind<FightTimerManager>();
    b.Bind<DamageLogInfo>();
    b.Bind<FightItemFactory>();
}
