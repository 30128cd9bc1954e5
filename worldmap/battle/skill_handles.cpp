/*
 * Turns a cast into something visible. Each built-in Execute checks its input, copies the row and
 * the positions it needs, and starts a coroutine that waits for a pooled instance, places it and
 * holds it for a time. Because the coroutine outlives the cast, what may vanish during a wait is
 * held by Ref and tested again afterwards. Leases declared at the top of a routine undo its
 * bookkeeping on each exit. The particle count and the banner count in MBattleData are shared by
 * the routines, and the window transform is cached for both banner handles.
 */
#include "worldmap/battle/skill_handles.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "assets/game_object_pool.h"
#include "assets/resource_manager_extend.h"
#include "config/generated/records/map_skill.h"
#include "foundation/base/argument_exception.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "script/lua/lua_exception.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/follow_ui.h"
#include "util/math_tool.h"
#include "util/p.h"
#include "worldmap/battle/battle_logic.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/skill_context.h"
#include "worldmap/battle/skill_effect_components.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render.h"
#include "worldmap/core/map/world_map_util.h"

namespace {

// The pool handle goes back when the routine ends, however it ends.
struct SkillPoolLease {
    GameObjectPool::Handle handle;
    explicit SkillPoolLease(GameObjectPool::Handle h) : handle(std::move(h)) {}
    // Not copyable, since two leases on one handle would dispose it twice.
    SkillPoolLease(const SkillPoolLease&) = delete;
    SkillPoolLease& operator=(const SkillPoolLease&) = delete;
    ~SkillPoolLease() {
        if (handle) handle->Dispose();
    }
};

// A raised live count comes down once, however the routine ends.
struct SkillParticleLease {
    std::string path;
    // Remembers whether this lease raised the count, so that the destructor lowers just what the
    // constructor added.
    bool active = false;
    SkillParticleLease(std::string p, bool raise) : path(std::move(p)), active(raise) {
        if (active && !path.empty()) ++MBattleData::SkillParticleCount[path];
    }
    SkillParticleLease(const SkillParticleLease&) = delete;
    SkillParticleLease& operator=(const SkillParticleLease&) = delete;
    ~SkillParticleLease() {
        if (!active || path.empty()) return;
        // Uses find rather than operator[], so a path dropped from the table meanwhile is not
        // entered again. The floor of 0 keeps the count from going negative if it was reset while
        // the effect ran.
        const auto live = MBattleData::SkillParticleCount.find(path);
        if (live != MBattleData::SkillParticleCount.end()) live->second = std::max(0, live->second - 1);
    }
};

// A banner counts among the UI effects on screen while it is shown.
struct SkillUIEffectLease {
    SkillUIEffectLease() { ++MBattleData::CurShowSkillUIEffectCount; }
    SkillUIEffectLease(const SkillUIEffectLease&) = delete;
    SkillUIEffectLease& operator=(const SkillUIEffectLease&) = delete;
    ~SkillUIEffectLease() { --MBattleData::CurShowSkillUIEffectCount; }
};

int SkillWorldMapLayer() {
    return engine::LayerMask::NameToLayer("WorldMap");
}

void SkillPutOnWorldMapLayer(engine::GameObject* go) {
    const int layer = SkillWorldMapLayer();
    // A negative layer leaves the instance as it is. The test looks at the root alone, so a reused
    // instance whose root is already on the layer skips the walk through its children.
    if (layer >= 0 && go->Layer() != layer) WorldMapUtil::SetGoLayer(go->GetTransform(), layer);
}

void SkillHide(const engine::Ref<engine::GameObject>& inst) {
    // Read again through the Ref, because the instance may have been destroyed while the routine
    // waited.
    if (engine::GameObject* go = inst.Get()) go->SetActive(false);
}

// The first particle system of the instance, set to play on activation and started; null (logged)
// when the template has none.
engine::ParticleSystem* SkillStartParticles(engine::GameObject* go, const std::string& path) {
    engine::ParticleSystem* ps = go->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!ps) {
        P::LogErrorFormat("skill effect without a particle system: {0}", path);
        return nullptr;
    }
    ps->Main().playOnAwake = true;
    ps->Play();
    return ps;
}

engine::Coroutine SkillDefaultRoutine(UnitRender* unit, SkillEffectArgs a, bool isLimit) {
    // The arguments come in by value and so live in the coroutine frame; a reference to the
    // caller's temporary would dangle after the first wait. The lease stands before that wait, so
    // an early co_return also hands the handle back. Locals die in reverse order: the count falls
    // first, then the handle is disposed.
    SkillPoolLease lease(SkillMgr::Pool().Create(a.SkillEffcet));
    SkillParticleLease count(a.SkillEffcet, isLimit);
    auto wait = lease.handle->GetAwaiter();
    engine::Ref<engine::GameObject> inst = co_await wait;
    engine::GameObject* go = inst.Get();
    // Loading can take time, so the caster's control is checked here and not just at the cast.
    if (!unit->Control() || !go) co_return;
    if (!SkillStartParticles(go, a.SkillEffcet)) {
        go->SetActive(false);
        co_return;
    }
    engine::Transform* t = go->GetTransform();
    // An empty location means the caster itself, otherwise the child at that path. Parenting comes
    // before the local position, rotation and scale below, which are relative to the new parent
    // and replace what the instance kept from its last use.
    if (engine::Transform* caster = unit->Trans())
        t->SetParent(a.location.empty() ? caster : caster->Find(a.location), true);
    const bool army = dynamic_cast<ArmyUnitControl*>(unit->Control()) != nullptr;
    t->SetLocalPosition(army ? engine::Vector3{0.0f, 0.0f, 0.5f} : engine::Vector3{});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3{a.EffectSize2, a.EffectSize2, a.EffectSize2});
    go->SetActive(true);
    SkillPutOnWorldMapLayer(go);
    // A row without a positive duration is hidden and handed back at once.
    if (a.Duration > 0) {
        // Duration is in milliseconds: 1500 waits 1.5 seconds. This wait follows the game's time
        // scale, unlike the realtime waits of the banners.
        auto delay = engine::WaitForSeconds(static_cast<float>(a.Duration) / 1000.0f);
        co_await delay;
    }
    SkillHide(inst);
}

engine::Coroutine SkillCurveRoutine(UnitRender* unit, SkillEffectArgs a, engine::Vector3 targetPos,
                                    engine::Ref<SkillCurvePoint> points, bool hasPoints, bool isLimit) {
    SkillPoolLease lease(SkillMgr::Pool().Create(a.SkillEffcet));
    SkillParticleLease count(a.SkillEffcet, isLimit);
    auto wait = lease.handle->GetAwaiter();
    engine::Ref<engine::GameObject> inst = co_await wait;
    engine::GameObject* go = inst.Get();
    engine::Transform* caster = unit->Trans();
    if (!unit->Control() || !caster || !go) co_return;
    if (!SkillStartParticles(go, a.SkillEffcet)) {
        go->SetActive(false);
        co_return;
    }
    SkillCurveEffect* curve = go->GetComponentInChildren<SkillCurveEffect>(true);
    if (!curve) {
        go->SetActive(false);
        co_return;
    }
    // The default launch point is 0.6 above the caster, read after loading so that a caster who
    // moved meanwhile throws from the new place.
    engine::Vector3 launch = caster->Position() + engine::Vector3{0.0f, 0.6f, 0.0f};
    engine::Transform* named = nullptr;
    // The named point replaces the default just when the component still exists, the row names a
    // location, and the lookup gives a live transform. GetPoint can answer true with null, hence
    // the last test.
    if (hasPoints && points && !a.location.empty() && points->GetPoint(a.location, named) && named)
        launch = named->Position();
    const float d = engine::Vector3::Distance(launch, targetPos);
    // Duration is the time for MinDistance, and longer throws take proportionally longer. With
    // MinDistance 5 and Duration 600, a distance of 10 flies 1200 ms, while a distance of 3 stays
    // at 600 ms because the factor does not drop below 1.
    const float flightMs =
        static_cast<float>(a.Duration) * std::max(1.0f, d / SkillHandle_Curve::MinDistance);
    // This also activates the object and flies its first step, so the launch values must be final
    // here.
    curve->SetPosition(launch, targetPos, flightMs / 1000.0f);
    engine::Transform* t = go->GetTransform();
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(
        engine::Vector3{MBattleData::EffBattleSize, MBattleData::EffBattleSize, MBattleData::EffBattleSize});
    go->SetActive(true);
    SkillPutOnWorldMapLayer(go);
    if (flightMs > 0.0f) {
        // The same flight time the shell was given, so it is hidden about when it arrives.
        auto delay = engine::WaitForSeconds(flightMs / 1000.0f);
        co_await delay;
    }
    SkillHide(inst);
    // Played at the target position taken at the cast, even if the target has moved since. A
    // HitEffect of 0 or less plays nothing.
    if (a.HitEffect > 0) BattleLogic::PlayWorldEffect(a.HitEffect, targetPos, 30);
}

engine::Coroutine SkillParticleEmitRoutine(UnitRender* unit, SkillEffectArgs a, engine::Vector3 userPos,
                                           engine::Vector3 targetPos, bool isLimit) {
    SkillPoolLease lease(SkillMgr::Pool().Create(a.SkillEffcet));
    SkillParticleLease count(a.SkillEffcet, isLimit);
    auto wait = lease.handle->GetAwaiter();
    engine::Ref<engine::GameObject> inst = co_await wait;
    engine::GameObject* go = inst.Get();
    if (!go) co_return;
    engine::Transform* t = go->GetTransform();
    t->SetPosition(userPos);
    t->SetLocalScale(engine::Vector3{a.EffectSize2, a.EffectSize2, a.EffectSize2});
    // Looks on the root object itself, not among its children as SkillStartParticles does.
    engine::ParticleSystem* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) {
        P::LogErrorFormat("skill effect without a particle system: {0}", a.SkillEffcet);
        co_return;
    }
    go->SetActive(true);
    engine::Transform* caster = unit->Trans();
    // The distance runs from where the caster is now, or from userPos when the caster has no
    // transform, although the emitter itself stands at userPos.
    const float life =
        SkillHandle_ParticleEmit::Trajectory(ps, caster ? caster->Position() : userPos, targetPos, 4.0f);
    // Set before Emit, because a particle takes its lifetime when it is emitted. A target 6 away
    // at speed 4 gives 1.5 seconds.
    ps->Main().startLifetime = life;
    ps->Emit(30);
    // Cut to whole milliseconds; a flight shorter than one millisecond is not waited for.
    const auto ms = static_cast<std::int64_t>(life * 1000.0f);
    if (ms > 0) {
        auto delay = engine::WaitForSecondsRealtime(static_cast<float>(ms) / 1000.0f);
        co_await delay;
    }
}

// Steps 2 to 4 of the banner: the instance with its images, over the caster, in the window.
void SkillShowBanner(engine::GameObject* go, UnitRender* unit, const SkillEffectArgs& a, float zoomSize,
                     engine::Transform* skillRoot) {
    // The substitute component is optional: without it the banner keeps the images of its
    // template.
    if (auto* sub = go->GetComponent<UISkillEffcetSubstitute>()) {
        ResourceManagerExtend::Setsprite(sub->Icon(), a.headportrait);
        ResourceManagerExtend::Setsprite(sub->Text(), a.writtenwords);
    }
    go->SetActive(true);
    // A pooled instance keeps the component added on an earlier use, so it is looked for before
    // another is added.
    UIFollow3D* follow = go->GetComponent<UIFollow3D>();
    if (!follow) follow = go->AddComponent<UIFollow3D>();
    engine::Transform* t = go->GetTransform();
    t->SetParent(skillRoot, true);
    follow->SetTarget(unit->Trans());
    // The scale follows SetParent, which with true rewrites the local scale to keep the world size
    // and would undo a value set earlier.
    const float s = zoomSize * MBattleData::ArmyOriginalSize;
    t->SetLocalScale(engine::Vector3{s, s, s});
}

engine::Coroutine SkillUIEffectRoutine(UnitRender* unit, SkillEffectArgs a, float zoomSize,
                                       engine::Ref<engine::Transform> skillRoot) {
    SkillPoolLease lease(SkillMgr::Pool().Create(a.SkillEffcet));
    auto wait = lease.handle->GetAwaiter();
    engine::Ref<engine::GameObject> inst = co_await wait;
    engine::GameObject* go = inst.Get();
    // The window may have closed while the template loaded; then the banner is not shown or
    // counted.
    if (!go || !skillRoot) co_return;
    SkillShowBanner(go, unit, a, zoomSize, skillRoot.Get());
    {
        // The inner block ends the lease right after the wait, so the count is down before the
        // banner is hidden.
        SkillUIEffectLease shown;
        if (a.Duration > 0) {
            auto delay = engine::WaitForSecondsRealtime(static_cast<float>(a.Duration) / 1000.0f);
            co_await delay;
        }
    }
    SkillHide(inst);
}

engine::Coroutine SkillWuShenRoutine(UnitRender* unit, SkillEffectArgs a, engine::Vector3 userPos,
                                     engine::Vector3 targetPos, float zoomSize, bool boss,
                                     engine::Ref<engine::Transform> skillRoot) {
    SkillPoolLease banner(SkillMgr::Pool().Create(a.SkillEffcet));
    auto wait = banner.handle->GetAwaiter();
    engine::Ref<engine::GameObject> inst = co_await wait;
    // Without an instance or a window the banner is skipped, but the routine goes on to the 3D
    // effect.
    if (engine::GameObject* go = inst.Get(); go && skillRoot)
        SkillShowBanner(go, unit, a, zoomSize, skillRoot.Get());
    // Declared outside the branch, so the second handle is held until the routine ends and not
    // just while the effect is placed. It stays null when there is no 3D effect.
    std::unique_ptr<SkillPoolLease> effect;
    engine::Ref<engine::GameObject> effectInst;
    if (!a.Skill3DEffcet.empty() && !boss) {
        effect = std::make_unique<SkillPoolLease>(
            SkillMgr::Pool().Create("Assets/Art/Effect/Prefab/" + a.Skill3DEffcet + ".prefab"));
        auto wait3d = effect->handle->GetAwaiter();
        effectInst = co_await wait3d;
        if (engine::GameObject* go = effectInst.Get()) {
            // The component marks an instance as already fitted. Init multiplies particle scales,
            // so running it again on a reused instance would enlarge them each time; the size of
            // the first use therefore stays.
            if (!go->GetComponent<WorldMapBorrowEffect>())
                go->AddComponent<WorldMapBorrowEffect>()->Init(SkillWorldMapLayer(), a.EffectSize2);
            engine::Transform* t = go->GetTransform();
            // Type 9 stands at the caster and is turned about the y axis by the angle of the
            // direction to the target. Type 2 stands at the target, and other values at the
            // caster. Both of these reset the rotation, since a reused instance may still hold the
            // turn of a type 9 cast.
            if (a.AppearType == 9) {
                t->SetLocalPosition(userPos);
                t->SetLocalEulerAngles(
                    engine::Vector3{0.0f, WorldMapSystem::MathTool::ToAngle(targetPos - userPos), 0.0f});
            } else {
                t->SetLocalPosition(a.AppearType == 2 ? targetPos : userPos);
                t->SetLocalRotation(engine::Quaternion::Identity());
            }
            go->SetActive(true);
        }
    }
    {
        // Counts as one effect on screen for banner and 3D effect together. Duration starts here,
        // after both have loaded.
        SkillUIEffectLease shown;
        if (a.Duration > 0) {
            auto delay = engine::WaitForSecondsRealtime(static_cast<float>(a.Duration) / 1000.0f);
            co_await delay;
        }
    }
    SkillHide(inst);
    // Does nothing when the 3D effect was left out, as effectInst is then still empty.
    SkillHide(effectInst);
}

engine::Ref<engine::Transform>& SkillRootRef() {
    static engine::Ref<engine::Transform> root;
    return root;
}

}  // namespace

SkillEffectArgs SkillEffectArgs::From(const map_skill& cfg) {
    SkillEffectArgs a;
    a.SkillEffcet = cfg.SkillEffcet;
    a.Duration = cfg.Duration;
    a.location = cfg.location;
    a.EffectSize2 = cfg.EffectSize2;
    a.HitEffect = cfg.HitEffect;
    a.headportrait = cfg.headportrait;
    a.writtenwords = cfg.writtenwords;
    a.Skill3DEffcet = cfg.Skill3DEffcet;
    a.AppearType = cfg.AppearType;
    return a;
}

void SkillHandle_Default::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_Default, Execute, unit, context);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg || !unit) return;
    bool isLimit = false;
    // Besides the verdict this fills isLimit, which the routine hands to its SkillParticleLease.
    // The count is raised there, so returning here leaves nothing to undo.
    if (IsNotPlayEffect(cfg->SkillEffcet, isLimit)) return;
    SkillMgr::RoutineHost()->StartCoroutine(SkillDefaultRoutine(unit, SkillEffectArgs::From(*cfg), isLimit));
}

void SkillHandle_Curve::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_Curve, Execute, unit, context);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg) return;
    bool isLimit = false;
    if (IsNotPlayEffect(cfg->SkillEffcet, isLimit) || !unit || !unit->Trans()) return;
    std::vector<SkillCurvePoint*> points =
        unit->Trans()->GetGameObject()->GetComponentsInChildren<SkillCurvePoint>(false);
    // Disabled components are dropped first, so a model whose points are all switched off falls
    // back to the single default shell.
    std::erase_if(points, [](SkillCurvePoint* p) { return !p->IsActiveAndEnabled(); });
    if (points.empty()) {
        PlayEffect(unit, context, nullptr, isLimit);
        return;
    }
    // One shell for each component, all under the one limit check above. With isLimit set, three
    // components raise the live count by three, and each routine lowers its own share.
    for (SkillCurvePoint* p : points)
        PlayEffect(unit, context, p, isLimit);
}

void SkillHandle_Curve::PlayEffect(UnitRender* unit, const std::shared_ptr<ISkillContext>& context,
                                   SkillCurvePoint* points, bool isLimit) {
    RW_PATCH(SkillHandle_Curve, PlayEffect, unit, context, points, isLimit);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg || !unit) return;
    // The component travels as a Ref, since it may be destroyed while the shell's template loads.
    // Null points make the shell start above the caster.
    SkillMgr::RoutineHost()->StartCoroutine(
        SkillCurveRoutine(unit, SkillEffectArgs::From(*cfg), context->TargetPos(),
                          engine::Ref<SkillCurvePoint>(points), points != nullptr, isLimit));
}

void SkillHandle_ParticleEmit::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_ParticleEmit, Execute, unit, context);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg || !unit) return;
    bool isLimit = false;
    if (IsNotPlayEffect(cfg->SkillEffcet, isLimit)) return;
    // Both positions are fixed at the cast, so the spray starts where the caster stood even if
    // loading takes a while.
    SkillMgr::RoutineHost()->StartCoroutine(SkillParticleEmitRoutine(
        unit, SkillEffectArgs::From(*cfg), context->UserPos(), context->TargetPos(), isLimit));
}

float SkillHandle_ParticleEmit::Trajectory(engine::ParticleSystem* particle, engine::Vector3 startPos,
                                           engine::Vector3 endPos, float speed) {
    RW_PATCH_STATIC(SkillHandle_ParticleEmit, Trajectory, particle, startPos, endPos, speed);
    // From (0,0,0) to (3,0,4) at speed 4 the direction is (0.6, 0, 0.8), the x and z multipliers
    // become 2.4 and 3.2, and the time is 5 / 4 = 1.25 seconds, which covers exactly 3 and 4.
    const engine::Vector3 dir = (endPos - startPos).Normalized();
    const float d = engine::Vector3::Distance(startPos, endPos);
    // A null particle is allowed: nothing is aimed, but the flight time is still answered. The
    // speed must not be zero.
    if (particle) {
        auto& v = particle->VelocityOverLifetime();
        v.xMultiplier = dir.x * speed;
        v.zMultiplier = dir.z * speed;
        v.yMultiplier = 1.0f;
    }
    return d / speed;
}

engine::Transform* SkillHandle_UIEffcet::SkillRoot() {
    RW_PATCH_STATIC(SkillHandle_UIEffcet, SkillRoot);
    engine::Ref<engine::Transform>& root = SkillRootRef();
    // The Ref tests false before the first search and again after the window is destroyed, and
    // both cases search by path. A failed search stores nothing, so the next call tries again.
    if (!root)
        if (engine::GameObject* window = engine::GameObject::Find(MapSkillWindow))
            root = window->GetTransform();
    return root.Get();
}

void SkillHandle_UIEffcet::ResetSkillRoot() {
    // Forgets the cached window, so the next SkillRoot searches again.
    SkillRootRef() = nullptr;
}

void SkillHandle_UIEffcet::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_UIEffcet, Execute, unit, context);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg || !unit) return;
    // Resolved before the routine starts, so a closed window costs no pooled instance. Banners do
    // not go through IsNotPlayEffect.
    engine::Transform* root = SkillRoot();
    if (!root) {
        // The world-map window is not open: nothing to show the banner in.
        P::LogErrorFormat("skill banner without the world-map window: {0}", cfg->Id);
        return;
    }
    SkillMgr::RoutineHost()->StartCoroutine(SkillUIEffectRoutine(
        unit, SkillEffectArgs::From(*cfg), unit->ZoomSize(), engine::Ref<engine::Transform>(root)));
}

void SkillHandle_WuShenEffcet::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_WuShenEffcet, Execute, unit, context);
    const map_skill* cfg = context ? context->Cfg() : nullptr;
    if (!cfg || !unit) return;
    engine::Transform* root = SkillHandle_UIEffcet::SkillRoot();
    if (!root) {
        P::LogErrorFormat("skill banner without the world-map window: {0}", cfg->Id);
        return;
    }
    const UnitControl* control = unit->Control();
    // A missing control or logic counts as not a boss fight, so the 3D effect is then shown.
    const bool boss = control && control->logic && control->logic->fightType == eFightType::Boss;
    SkillMgr::RoutineHost()->StartCoroutine(
        SkillWuShenRoutine(unit, SkillEffectArgs::From(*cfg), context->UserPos(), context->TargetPos(),
                           unit->ZoomSize(), boss, engine::Ref<engine::Transform>(root)));
}

SkillHandle_Lua::SkillHandle_Lua(const lua::LuaRef& luatable) {
    if (!luatable.IsTable()) throw Rw::ArgumentNullException("LuaTable");
    lua::LuaRef fn = luatable.Get("Execute");
    if (!fn.IsFunction()) throw lua::LuaException("Function Cast Defeated : Execute");
    // Captures the function by value, so the handle keeps its own reference to it after the
    // constructor's locals are gone.
    lua_Execute = [fn](UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
        // A context that is not a SkillContextDefault reaches the script as null.
        fn.Call<void>(unit, std::dynamic_pointer_cast<SkillContextDefault>(context));
    };
}

void SkillHandle_Lua::Execute(UnitRender* unit, const std::shared_ptr<ISkillContext>& context) {
    RW_PATCH(SkillHandle_Lua, Execute, unit, context);
    // Unit and context are passed on as they come; the row and null checks of the built-in handles
    // are not made here.
    if (lua_Execute) lua_Execute(unit, context);
}
