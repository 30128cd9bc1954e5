/*
 * Dispatches due skill contexts to handles looked up by the row's SkillModel, and keeps what they
 * share: the handle table, the effect pool, the collected sound names and the routine host. This
 * state sits in one static object whose parts are built on first use and torn down by Reset.
 * Execute asks IsCanPlayEffect first, then triggers animation and sound, then runs the handle, and
 * marks the context invalid at the end. The particle counters of AbstractSkillHandle hold only if
 * an add is matched by a delete.
 */
#include "worldmap/battle/skill_mgr.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "assets/game_object_pool.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "config/generated/records/map_skill.h"
#include "foundation/base/argument_exception.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "util/p.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_handles.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render.h"

namespace {

// The built-in handles by id, in place of a class tag read at run time.
struct SkillHandleEntry {
    SkillHandleType type;
    std::shared_ptr<ISkillHandle> (*make)();
};
// Gives the handle types factories of one signature, so the table below can hold plain function
// pointers and stay constexpr.
template <class T>
std::shared_ptr<ISkillHandle> MakeSkillHandle() {
    return std::make_shared<T>();
}
// Ids must be unique: Dir registers these without hotfix, so a second entry under the same id
// would be ignored.
constexpr SkillHandleEntry kBuiltInSkillHandles[] = {
    {SkillHandleType::Default, &MakeSkillHandle<SkillHandle_Default>},
    {SkillHandleType::UIEffect, &MakeSkillHandle<SkillHandle_UIEffcet>},
    {SkillHandleType::ParticleEmit, &MakeSkillHandle<SkillHandle_ParticleEmit>},
    {SkillHandleType::WuShenSkill, &MakeSkillHandle<SkillHandle_WuShenEffcet>},
    {SkillHandleType::Curve, &MakeSkillHandle<SkillHandle_Curve>},
};

// Not a scene component: the skill manager makes its own hidden one.
class SkillRoutineHost : public engine::MonoBehaviour {};

// registered tells a table that was never filled from one whose entries were unregistered; an
// empty dir alone cannot.
struct SkillMgrState {
    std::shared_ptr<GameObjectPool> pool;
    std::map<std::int32_t, std::shared_ptr<ISkillHandle>> dir;
    bool registered = false;
    std::vector<std::string> sounds;
    engine::Ref<SkillRoutineHost> host;
};

// Constructed on the first call, so callers do not depend on the initialisation order of
// translation units.
SkillMgrState& SkillState() {
    static SkillMgrState state;
    return state;
}

}  // namespace

// With a cap of 3, live counts 0 to 3 return false and 4 returns true. isLimit says that a cap
// exists, not that it is reached, so it is true in both cases.
bool AbstractSkillHandle::IsNotPlayEffect(const std::string& effect, bool& isLimit) const {
    RW_PATCH(AbstractSkillHandle, IsNotPlayEffect, effect, isLimit);
    isLimit = false;
    if (effect.empty()) return true;
    const auto max = MBattleData::SkillParticleMaxCount.find(effect);
    if (max == MBattleData::SkillParticleMaxCount.end()) return false;
    isLimit = true;
    const auto live = MBattleData::SkillParticleCount.find(effect);
    return live != MBattleData::SkillParticleCount.end() && live->second > max->second;
}

void AbstractSkillHandle::AddParticleCount(const std::string& effect) const {
    RW_PATCH(AbstractSkillHandle, AddParticleCount, effect);
    // operator[] creates a missing entry at 0, so the first add gives 1.
    if (!effect.empty()) ++MBattleData::SkillParticleCount[effect];
}

void AbstractSkillHandle::DelParticleCount(const std::string& effect) const {
    RW_PATCH(AbstractSkillHandle, DelParticleCount, effect);
    if (effect.empty()) return;
    const auto live = MBattleData::SkillParticleCount.find(effect);
    // A surplus delete must not push the count below 0, or later adds would let extra instances
    // past the cap.
    if (live != MBattleData::SkillParticleCount.end()) live->second = std::max(0, live->second - 1);
}

std::map<std::int32_t, std::shared_ptr<ISkillHandle>>& SkillMgr::Dir() {
    SkillMgrState& s = SkillState();
    if (!s.registered) {
        // Set before the loop because RegisterHandle calls Dir again: with the flag still false,
        // that inner call would restart the loop and recurse without end.
        s.registered = true;
        for (const SkillHandleEntry& e : kBuiltInSkillHandles)
            RegisterHandle(static_cast<std::int32_t>(e.type), e.make(), false);
    }
    return s.dir;
}

// Do not keep the reference: SetPool and DisposePool drop the manager's share, and the next call
// may return another object.
GameObjectPool& SkillMgr::Pool() {
    RW_PATCH_STATIC(SkillMgr, Pool);
    SkillMgrState& s = SkillState();
    if (!s.pool) s.pool = std::make_shared<GameObjectPool>();
    return *s.pool;
}

void SkillMgr::SetPool(std::shared_ptr<GameObjectPool> pool) {
    RW_PATCH_STATIC(SkillMgr, SetPool, pool);
    // A null pool is accepted: the next Pool call then makes a new one.
    SkillState().pool = std::move(pool);
}

void SkillMgr::DisposePool() {
    RW_PATCH_STATIC(SkillMgr, DisposePool);
    SkillMgrState& s = SkillState();
    // Handles still out see the disposed pool and destroy their instance when given back; the
    // next battle starts a fresh pool.
    if (s.pool) s.pool->Dispose();
    s.pool.reset();
}

void SkillMgr::RegisterHandle(std::int32_t key, std::shared_ptr<ISkillHandle> handle, bool hotfix) {
    RW_PATCH_STATIC(SkillMgr, RegisterHandle, key, handle, hotfix);
    if (!handle) throw Rw::ArgumentNullException("handle");
    auto& dir = Dir();  // the built-ins first: a script handle then replaces one
    const auto it = dir.find(key);
    if (it == dir.end()) {
        dir.emplace(key, std::move(handle));
    } else if (hotfix) {
        // Without hotfix a taken key keeps its handle and the new one is dropped silently.
        it->second = std::move(handle);
        P::LogErrorFormat("ReplaceHandle : {0}", key);
    }
}

void SkillMgr::UnRegisterHandle(std::int32_t key) {
    RW_PATCH_STATIC(SkillMgr, UnRegisterHandle, key);
    // An unknown key erases nothing. A removed built-in stays out, since Dir does not fill the
    // table again until Reset clears the flag.
    Dir().erase(key);
}

// Returns a borrowed pointer, null for an unknown key; it may dangle once the entry is replaced or
// unregistered.
ISkillHandle* SkillMgr::GetHandle(std::int32_t key) {
    RW_PATCH_STATIC(SkillMgr, GetHandle, key);
    auto& dir = Dir();
    const auto it = dir.find(key);
    return it == dir.end() ? nullptr : it->second.get();
}

// A null context throws before anything is counted. Each path that returns adds to exactly one of
// the two counters.
void SkillMgr::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH_STATIC(SkillMgr, Execute, unit, context);
    if (!context) throw Rw::ArgumentNullException("context");
    const map_skill* cfg = context->Cfg();
    if (!cfg) {
        // A script-made context naming no row: dropped.
        context->SetInvalid(true);
        ++DroppedCount;
        return;
    }
    // Serves twice: as the key into the handle table and as the handle type in the visibility
    // test.
    const std::int32_t key = cfg->SkillModel;
    // Held for the call: a script handle may unregister itself while it runs.
    std::shared_ptr<ISkillHandle> handle;
    if (auto it = Dir().find(key); it != Dir().end()) handle = it->second;
    if (!handle) {
        P::LogErrorFormat("No Find Skill Handle : handle  type {0} !", key);
        ++DroppedCount;
    } else if (IsCanPlayEffect(unit, key)) {
        TryPlayAnimation(unit, *cfg);
        TryPlaySound(unit, *cfg);
        // Counted before the call, so a handle that throws still counts as executed; its animation
        // and sound are already triggered.
        ++ExecutedCount;
        // A failing handle (a script's) ends this cast only: the context is still dropped.
        try {
            handle->Execute(unit, context);
        } catch (const std::exception& e) {
            P::LogError(e.what());
        }
    } else {
        ++DroppedCount;
    }
    context->SetInvalid(true);
}

bool SkillMgr::IsCanPlayEffect(UnitRender* unit, std::int32_t handleType) {
    RW_PATCH_STATIC(SkillMgr, IsCanPlayEffect, unit, handleType);
    // Tested first, so these three sprite types pass even with UI effects switched off. A null
    // unit, or one without a control, falls through to the rules by type.
    if (UnitControl* control = unit ? unit->Control() : nullptr) {
        const SpriteType sprite = control->spriteType();
        if (sprite == SpriteType::BossSprite || sprite == SpriteType::LittleSprite ||
            sprite == SpriteType::CityBossSprite)
            return true;
    }
    // With a maximum of 5, a current count of 4 passes and 5 does not.
    if (handleType == static_cast<std::int32_t>(SkillHandleType::UIEffect))
        return MBattleData::IsShowSkillEffect &&
               MBattleData::CurShowSkillUIEffectCount < MBattleData::ShowSkillUIEffectMaxCount;
    // A type without an entry shows at any zoom. With an entry of 2, zoom type 2 passes and 3
    // fails.
    const auto zoom = MBattleData::GroundSkillZoomVal.find(handleType);
    return zoom == MBattleData::GroundSkillZoomVal.end() || MBattleData::CurZoomType <= zoom->second;
}

void SkillMgr::TryPlayAnimation(UnitRender* unit, const map_skill& cfg) {
    RW_PATCH_STATIC(SkillMgr, TryPlayAnimation, unit, cfg);
    if (unit && !cfg.ModelActionID.empty()) unit->PlayAnimation(cfg.ModelActionID, false);
}

void SkillMgr::TryPlaySound(UnitRender* unit, const map_skill& cfg) {
    RW_PATCH_STATIC(SkillMgr, TryPlaySound, unit, cfg);
    std::string name = BattleLinks::Audio().GetMusicByid(cfg.Sound);
    // BgmAudio.PlaySound ignores an empty name: it takes no place among the tick's ten.
    if (name.empty()) return;
    std::vector<std::string>& sounds = SkillState().sounds;
    // A vector with a search keeps the order of first request: A, B, A leaves A, B.
    if (std::find(sounds.begin(), sounds.end(), name) == sounds.end()) sounds.push_back(std::move(name));
}

std::vector<std::string>& SkillMgr::soundHashSet() {
    return SkillState().sounds;
}

engine::MonoBehaviour* SkillMgr::RoutineHost() {
    SkillMgrState& s = SkillState();
    if (!s.host) {
        engine::GameObject* host = engine::GameObject::Create("[SkillMgr]");
        // Keeps the host across scene loads, so a load does not end the routines running on it.
        engine::Object::DontDestroyOnLoad(host);
        s.host = host->AddComponent<SkillRoutineHost>();
    }
    return s.host.Get();
}

void SkillMgr::StopRoutines() {
    RW_PATCH_STATIC(SkillMgr, StopRoutines);
    // Reads the stored host instead of calling RoutineHost, which would create one just to stop
    // nothing.
    if (SkillRoutineHost* host = SkillState().host.Get()) host->StopAllCoroutines();
}

void SkillMgr::ResetCounts() {
    ExecutedCount = 0;
    DroppedCount = 0;
}

// Routines stop before their host is destroyed. dir and registered must be reset together: with
// the flag left true, Dir would return the empty table and Execute would find no built-in handle.
void SkillMgr::Reset() {
    StopRoutines();
    SkillMgrState& s = SkillState();
    if (s.host) engine::Object::DestroyImmediate(s.host->GetGameObject());
    s.host = nullptr;
    s.dir.clear();
    s.registered = false;
    s.sounds.clear();
    DisposePool();
    ResetCounts();
    SkillHandle_UIEffcet::ResetSkillRoot();
}
