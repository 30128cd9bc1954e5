/*
 * Sets up model objects as hero or enemy units for the buffs that make units, and tracks those
 * units until they end. SetUp puts the right unit class on the object, clears it and fills it from
 * the captured values; GiveBack returns an object to the pool. Made counts a unit, watches it and
 * tells the listener; Sweep later finds watched units that are gone and reports them through
 * Ended. The count, watch list and listener live in one process-wide State. The MadeUnitRules
 * helpers read config numbers, work out positions and facings, and resolve casters.
 */
#include "battle/buffs/made_units.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "assets/pool_manager.h"
#include "battle/buffs/attack_machine.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/projectile.h"
#include "battle/units/cast_cache.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_character.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "util/p.h"

std::string_view MadeKindName(MadeKind kind) {
    switch (kind) {
        case MadeKind::Clone:
            return "clone";
        case MadeKind::Copy:
            return "copy";
        case MadeKind::Summon:
            return "summon";
        case MadeKind::Revive:
            return "revive";
        case MadeKind::Form:
            return "form";
        case MadeKind::Machine:
            return "machine";
    }
    return "unknown";
}

namespace MadeUnitRules {

namespace {

// Both ends are valid: with last 4, "0" to "4" pass, while "5" or "-1" throws invalid_argument.
// Callers pass a named enumerator as last, so one added after it is refused until they change.
std::int32_t EnumNumber(std::string_view text, std::int32_t last, const char* what) {
    const std::int32_t value = Rw::Tool::ParseInt32(text);
    if (value < 0 || value > last)
        throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is out of range");
    return value;
}

}  // namespace

ActionCenterType Center(std::string_view text) {
    return static_cast<ActionCenterType>(
        EnumNumber(text, static_cast<std::int32_t>(ActionCenterType::Buff), "centre"));
}

ActionForwardType Facing(std::string_view text) {
    return static_cast<ActionForwardType>(
        EnumNumber(text, static_cast<std::int32_t>(ActionForwardType::Back), "facing"));
}

Anchor AnchorOf(ICaster& caster) {
    return Anchor{caster.Position(), caster.Forward(), caster.Up()};
}

// Turns forward by the angle about the anchor's own up, then goes range along it. From (1,0,0)
// with forward (0,0,1), up (0,1,0), angle 180 and range 2, the point is (1,0,-2).
engine::Vector3 Offset(const Anchor& anchor, float angleDeg, float range) {
    const engine::Vector3 along = anchor.forward * range;
    return anchor.position + engine::Quaternion::AngleAxis(angleDeg, anchor.up) * along;
}

// With point (3,0,0) and centre (1,0,0), Back gives (2,0,0), away from the centre, and Face gives
// (-2,0,0), towards it. Neither is normalised, and both are zero when the points coincide.
engine::Vector3 Facing(ActionForwardType type, engine::Vector3 point, engine::Vector3 centre,
                       engine::Vector3 casterForward, engine::Vector3 current) {
    switch (type) {
        case ActionForwardType::Back:
            return point - centre;
        case ActionForwardType::Face:
            return centre - point;
        case ActionForwardType::Same:
            return casterForward;
        case ActionForwardType::None:
            break;
    }
    return current;
}

bool Alive(ICharacter* unit) {
    return unit && !unit->BDead();
}

// A projectile stands for the unit that sent it. The result may be null or a dead unit; Alive
// tests for both.
ICharacter* CasterUnit(ICaster* caster) {
    if (!caster) return nullptr;
    switch (caster->MCasterType()) {
        case CasterType::Character:
            return CachedCast<ICharacter>(caster);
        case CasterType::Projectile:
            if (auto* projectile = CachedCast<Projectile>(caster)) return projectile->senderCharacter.Get();
            return nullptr;
        default:
            return nullptr;
    }
}

bool IsPvpType() {
    const GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return false;
    switch (ctrl->gameType()) {
        case GameCtrl::GameType::PVP:
        case GameCtrl::GameType::SuperPVP:
        case GameCtrl::GameType::Record:
        case GameCtrl::GameType::RobCity:
        case GameCtrl::GameType::WorldMap_RobCity:
            return true;
        default:
            return false;
    }
}

std::string LayerName(ICaster& caster) {
    engine::GameObject* go = caster.GameObject();
    return go ? engine::LayerMask::LayerToName(go->Layer()) : std::string();
}

const FakeTypes::Entry* UnitClassOf(ICharacter& unit, bool heroSide) {
    auto* behaviour = dynamic_cast<FakeBehaviour*>(&unit);
    if (!behaviour) return nullptr;
    const bool ofSide =
        heroSide ? dynamic_cast<Hero*>(behaviour) != nullptr : dynamic_cast<Enemy*>(behaviour) != nullptr;
    if (!ofSide) return nullptr;
    // typeid of the dereferenced object gives its run-time class, so a class derived from Hero or
    // Enemy is looked up as itself.
    return FakeTypes::Find(typeid(*behaviour));
}

}  // namespace MadeUnitRules

namespace {

// The unit of the set-up's class on the object: the one it carries when of that class, else a
// new one (one of another class, left from the model's last use, is destroyed first).
template <class T>
T* MadeUnitOfClass(engine::GameObject* go, const FakeTypes::Entry* unitClass) {
    T* existing = FastCasterCacheExtend::FastGetCache<T>(go);
    if (!unitClass) return existing ? existing : FastCasterCacheExtend::FastGetOrAddCaster<T>(go);
    if (existing && unitClass->IsExactly(*existing)) return existing;
    if (existing) FakeBehaviourManager::Destroy(existing);
    IFakeBehaviour* added = FakeBehaviourManager::AddComponent(go, *unitClass);
    // The cast fails when the entry's class is not a T. That component is then removed and a plain
    // T used, so the caller still gets a unit of the side it asked for.
    if (T* made = dynamic_cast<T*>(added)) return made;
    if (added) FakeBehaviourManager::Destroy(added);
    return FastCasterCacheExtend::FastGetOrAddCaster<T>(go);
}

}  // namespace

// Null means no unit was made. The object is not returned to the pool here, so the caller still
// has to deal with it.
ICharacter* MadeUnits::SetUp(engine::GameObject* go, const MadeUnitSetUp& setUp) {
    RW_PATCH_STATIC(MadeUnits, SetUp, go, setUp);
    if (!go) return nullptr;
    if (setUp.parent) go->GetTransform()->SetParent(setUp.parent, false);
    // GiveBack builds its key from the same two names, so both calls must be given the same ones
    // to mean the same pool entry.
    const std::int32_t poolHash =
        PoolManager::KeyHash(PoolManager::GetModelCacheKey(setUp.modelName, setUp.layerName));
    try {
        if (setUp.form == MadeUnitSetUp::Form::HeroData) {
            Hero* hero = MadeUnitOfClass<Hero>(go, setUp.unitClass);
            if (!hero) return nullptr;
            // The component may be left from the model's last use, so it is cleared before
            // InitData fills it.
            hero->Clear();
            hero->InitData(setUp.heroRow, setUp.modelName, poolHash, setUp.level, setUp.degree, setUp.quality,
                           setUp.star, setUp.slot, setUp.breach, setUp.position, setUp.skins, nullptr,
                           nullptr, 1.0f, setUp.hpType);
            return hero;
        }
        Enemy* enemy = MadeUnitOfClass<Enemy>(go, setUp.unitClass);
        if (!enemy) return nullptr;
        enemy->Clear();
        if (setUp.form == MadeUnitSetUp::Form::EnemyPvp)
            enemy->InitPVPData(setUp.heroRow, setUp.modelName, poolHash, 1, setUp.slot, setUp.position,
                               setUp.level, setUp.degree, setUp.quality, setUp.star, setUp.breach,
                               setUp.weapon, setUp.skins, 1.0f, setUp.hpType);
        else
            enemy->InitData(setUp.monsterRow, setUp.modelName, poolHash, 1, setUp.slot, setUp.position,
                            setUp.skins, nullptr, 1.0f, setUp.hpType);
        return enemy;
    } catch (const std::exception& e) {
        P::LogError(std::string("made unit ") + setUp.modelName + ": " + e.what());
        return nullptr;
    }
}

void MadeUnits::GiveBack(engine::GameObject* go, const std::string& modelName, const std::string& layerName) {
    RW_PATCH_STATIC(MadeUnits, GiveBack, go, modelName, layerName);
    if (!go) return;
    if (PoolManager* pool = PoolManager::Instance.Get())
        pool->Push(PoolManager::GetModelCacheKey(modelName, layerName), go);
    else
        engine::Object::Destroy(go);
}

MadeUnits::State& MadeUnits::Get() {
    static State state;
    return state;
}

void MadeUnits::Made(MadeKind kind, ICharacter& unit) {
    // Kept beside the reference because Sweep may find the unit already gone and must still report
    // its id.
    const std::int32_t modelId = unit.ModelId();
    Get().watched.push_back(Watched{kind, LiveRef<ICharacter>(&unit), modelId});
    Made(kind, modelId);
}

// Counts and reports but watches nothing, so Sweep sends no "ended" for a unit recorded by id
// alone.
void MadeUnits::Made(MadeKind kind, std::int32_t modelId) {
    State& state = Get();
    ++state.made;
    if (state.listener) state.listener("made", kind, modelId);
}

void MadeUnits::Ended(MadeKind kind, std::int32_t modelId) {
    if (const Listener& listener = Get().listener) listener("ended", kind, modelId);
}

void MadeUnits::Sweep() {
    State& state = Get();
    // Ended may run a listener that reads the list: take the gone entries out first.
    std::vector<Watched> gone;
    // Switching a unit's object off ends its watch too, even if the unit is not dead. Both groups
    // keep their order: with A dead, B active and C gone, B stays, and A then C are reported.
    auto keep = std::stable_partition(state.watched.begin(), state.watched.end(), [](const Watched& w) {
        ICharacter* unit = w.unit.Get();
        if (!unit || unit->BDead()) return false;
        engine::GameObject* go = unit->GameObject();
        return go && go->ActiveInHierarchy();
    });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(state.watched.end()));
    // The moved-from tail must go before a listener runs. A listener may then add units through
    // Made, since the loop below walks the local list.
    state.watched.erase(keep, state.watched.end());
    for (const Watched& w : gone)
        Ended(w.kind, w.modelId);
}

void MadeUnits::SetListener(Listener listener) {
    Get().listener = std::move(listener);
}

// The total made since the last Clear, not the number alive; Ended and Sweep leave it unchanged.
std::int64_t MadeUnits::MadeCount() {
    return Get().made;
}

// Drops the listener along with the count and watch list, and sends no "ended" for units still
// watched.
void MadeUnits::Clear() {
    Get() = State{};
}

// Kept by hand beside RegisterMadeUnitBuffs: a new class needs its name in both, spelled alike.
const std::vector<const char*>& MadeUnitBuffNames() {
    static const std::vector<const char*> names{
        "ModelScale",        "Deformers",        "DeformersDelay", "ChangeWeather", "Clone",
        "CloneCharacter",    "Relive",           "Relive1",        "Summon",        "InheritSummon",
        "CharacterDieState", "CharacterGotoDie", "Attacker"};
    return names;
}

void RegisterMadeUnitBuffs() {
    BuffClassRegistry::Register<ModelScale>("ModelScale");
    BuffClassRegistry::Register<Deformers>("Deformers");
    BuffClassRegistry::Register<DeformersDelay>("DeformersDelay");
    BuffClassRegistry::Register<ChangeWeather>("ChangeWeather");
    BuffClassRegistry::Register<Clone>("Clone");
    BuffClassRegistry::Register<CloneCharacter>("CloneCharacter");
    BuffClassRegistry::Register<Relive>("Relive");
    BuffClassRegistry::Register<Relive1>("Relive1");
    BuffClassRegistry::Register<Summon>("Summon");
    BuffClassRegistry::Register<InheritSummon>("InheritSummon");
    BuffClassRegistry::Register<CharacterDieState>("CharacterDieState");
    BuffClassRegistry::Register<CharacterGotoDie>("CharacterGotoDie");
    BuffClassRegistry::Register<Attacker>("Attacker");
}
