/*
 * Flies the projectiles of three kinds of skill along an arc from the caster's side to their
 * targets. In the effect phase an action asks for one map effect per target, or, for a volley,
 * sets a tick that emits them one after another; its Update then moves the effects and destroys
 * those that have arrived. Position on the arc is elapsed time over flight time, and flight time
 * is worked out again as a followed target moves. The kinds differ in their clock: ballistic and
 * volley projectiles each have their own, while those of the particle action share flyTime.
 * OnRelease destroys whatever is still flying.
 */
#include "modes/action/act_skill_projectiles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_skill_formation.h"
#include "modes/action/act_skill_module.h"
#include "modes/action/entity_service.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "util/bezier_utils.h"
#include "util/math_tool.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

constexpr float kArcHeight = 3.0f;

// Flight time over a length at a speed; 0 (land at once) when either gives no finite time.
float ProjectileFlightTime(float length, float speed) {
    // Written as negated comparisons so that NaN is caught too. A length of 12 at speed 8 gives
    // 1.5.
    if (!(speed > 0.0f) || !(length > 0.0f)) return 0.0f;
    const float t = length / speed;
    return std::isfinite(t) ? t : 0.0f;
}

// The row holds speed in configuration units; dividing brings it to scene units, the measure of
// the lengths it is used with.
float ProjectileSpeed(const Arpg_Skill& row) {
    return static_cast<float>(row.BallSpeed) / ActGameConfig::c2sUnitScale;
}

ActEntity* ProjectileEntity(const ArgpTarget& target) {
    // An index below 1 marks a target that is a point on the ground, not an entity. Null can
    // therefore mean a ground target or an entity that is gone, and callers that care test the
    // index themselves.
    if (target.index < 1 || !ActScene::EntityService) return nullptr;
    return ActScene::EntityService->GetEntityById(target.index);
}

engine::Vector3 ProjectileGround(const ArgpTarget& target) {
    // The record's position is relative to the scene's origin, which has to be added before it can
    // be compared with world positions.
    return ActScene::WorldPosition + GameProtoUtil::ToVector3(target.targetPos);
}

bool ProjectileHasRow(const Arpg_Skill* row) {
    return row && DataManager::Instance().GetMapEffect(row->SkillEffcet) != nullptr;
}

}  // namespace

engine::Vector3 ActSkillArc(float u, engine::Vector3 s, engine::Vector3 e) {
    // The control point lies above the middle of the path: from (0,0,0) to (10,0,0) it is (5,3,0).
    const engine::Vector3 c = (s + e) * 0.5f + engine::Vector3{0.0f, kArcHeight, 0.0f};
    return BezierUtils::CalculateCubicBezierPoint(u, s, c, e);
}

float ActSkillFlightShare(float t, float T) {
    // No flight time means already arrived, hence the full share. The result is not capped: 0.5 of
    // 2 gives 0.25, but a time past T gives more than 1.
    if (!(T > 0.0f)) return 1.0f;
    return t / T;
}

void ActSkillMoveProjectile(MapEffect& effect, engine::Vector3 p, float roll) {
    // The heading runs from the old position to the new one, so it must be set before SetPosition;
    // afterwards the difference would be zero.
    effect.SetDirection({0.0f, WorldMapSystem::MathTool::ToAngle(p - effect.Position), roll}, false);
    effect.SetPosition(p);
}

void ActSortByBearing(std::vector<std::shared_ptr<ArgpTarget>>& targets, engine::Vector3 from) {
    auto bearing = [from](const std::shared_ptr<ArgpTarget>& t) {
        // Brings negative angles into 0 to 360, so -90 sorts as 270. The list must hold no null,
        // and each sortPos must be set beforehand.
        return std::fmod(WorldMapSystem::MathTool::ToAngle(t->sortPos - from) + 360.0f, 360.0f);
    };
    // Stable, so targets with the same bearing keep the order of the record.
    std::stable_sort(targets.begin(), targets.end(),
                     [&](const auto& a, const auto& b) { return bearing(a) < bearing(b); });
}

// ---- ballistic ----

float BallisticItem::FlightTime(float length) const {
    return ProjectileFlightTime(length, BallSpeed);
}

void BallisticItem::SetData(std::shared_ptr<ArgpTarget> t, engine::Vector3 start, float speed,
                            float distance) {
    RW_PATCH(BallisticItem, SetData, t, start, speed, distance);
    runTime = 0.0f;
    target = std::move(t);
    startPos = start;
    BallSpeed = speed;
    maxDistance = distance;
    // Cleared first because only the branch without a maximum distance sets it, and a pooled item
    // may have flown before.
    lockEnemy = nullptr;
    ActEntity* e = target ? ProjectileEntity(*target) : nullptr;
    const engine::Vector3 aim = e ? ActWorldPosition(*e) : (target ? ProjectileGround(*target) : start);
    // With a maximum distance the target gives just the direction: aimed at something 4 away with
    // a maximum of 10, the projectile flies 10 and does not follow. Otherwise it ends at the
    // target and follows its entity.
    if (maxDistance > 0.0f) {
        endPos = startPos + (aim - startPos).Normalized() * maxDistance;
        maxTime = FlightTime(maxDistance);
    } else {
        endPos = aim;
        lockEnemy = e;
        maxTime = FlightTime(engine::Vector3::Distance(startPos, endPos));
    }
}

engine::Vector3 BallisticItem::Tick(float dt) {
    RW_PATCH(BallisticItem, Tick, dt);
    runTime += dt;
    // The stored pointer may outlive its entity, so it is compared with a fresh lookup before
    // being read; the order of these tests matters. If they fail, the projectile flies on to the
    // last known end.
    if (lockEnemy && target && ActScene::EntityService &&
        ActScene::EntityService->GetEntityById(target->index) == lockEnemy &&
        lockEnemy->index == target->index) {
        endPos = ActWorldPosition(*lockEnemy);
        // The elapsed time is kept while the flight time changes. At speed 5 and distance 10, one
        // second is half the way; if the target moves to distance 15, it is a third.
        maxTime = FlightTime(engine::Vector3::Distance(startPos, endPos));
    }
    return ActSkillArc(ActSkillFlightShare(runTime, maxTime), startPos, endPos);
}

void BallisticItem::OnRelease() {
    RW_PATCH(BallisticItem, OnRelease);
    lockEnemy = nullptr;
    // A released item must not keep the attack record's target alive.
    target.reset();
}

void ActSkillBallisticAction::OnEffectCallback() {
    RW_PATCH(ActSkillBallisticAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    if (!ProjectileHasRow(Conf) || !response) return;
    for (const std::shared_ptr<ArgpTarget>& target : response->targets) {
        if (!target) continue;
        auto made = MapEffectMgr::Instance().AddWorldEffect(
            Conf->SkillEffcet, position, [this](std::int32_t id) { OnEffectComplete(id); },
            ActEntity::kEffectLayer);
        // Tested before an item is taken from the pool: a second entry for the same effect would
        // overwrite the first item and lose it.
        if (!made || effects.contains(made)) continue;
        BallisticItem* item = Pool::ClassObjPool<BallisticItem>::Get();
        item->SetData(
            target, position, ProjectileSpeed(*Conf),
            Conf->IsForward ? static_cast<float>(Conf->MaxDistance) / ActGameConfig::c2sUnitScale : 0.0f);
        effects[made] = item;
        ++ActSkillModule::Shown().projectiles;
    }
}

void ActSkillBallisticAction::Update(float dt) {
    RW_PATCH(ActSkillBallisticAction, Update, dt);
    ActSkillAction::Update(dt);
    // Tested after the base's Update, so the phase it leaves behind decides whether projectiles
    // move.
    if (!Conf || State() != eActActionState::Effect) return;
    for (auto it = effects.begin(); it != effects.end();) {
        const std::shared_ptr<MapEffect>& fx = it->first;
        BallisticItem* item = it->second;
        // The effect's object is not there yet. Tick is not called, so this projectile's clock
        // waits and it starts from the beginning once it can be seen.
        if (!fx->effectObj.Get()) {
            ++it;
            continue;
        }
        ActSkillMoveProjectile(*fx, item->Tick(dt));
        if (!item->IsFinish()) {
            ++it;
            continue;
        }
        // Both are let go before the erase, because fx and item are read from the entry that the
        // erase removes.
        item->Release();
        fx->Destroy(false);
        it = effects.erase(it);
    }
}

void ActSkillBallisticAction::OnRelease() {
    RW_PATCH(ActSkillBallisticAction, OnRelease);
    ActSkillAction::OnRelease();
    for (auto& [fx, item] : effects) {
        fx->Destroy(false);
        item->Release();
    }
    effects.clear();
}

// ---- particle emit ----

void ActSkillParticleEmitAction::OnEffectCallback() {
    RW_PATCH(ActSkillParticleEmitAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    // One clock for all projectiles of this action, started with the effect phase. It also runs
    // while an object is still missing, so a late one appears part of the way along its arc.
    flyTime = 0.0f;
    if (!ProjectileHasRow(Conf) || !response) return;
    for (const std::shared_ptr<ArgpTarget>& target : response->targets) {
        if (!target) continue;
        auto made = MapEffectMgr::Instance().AddWorldEffect(
            Conf->SkillEffcet, position, [this](std::int32_t id) { OnEffectComplete(id); },
            ActEntity::kEffectLayer);
        if (!made || effects.contains(made)) continue;
        effects[made] = target;
        ++ActSkillModule::Shown().projectiles;
    }
}

void ActSkillParticleEmitAction::Update(float dt) {
    RW_PATCH(ActSkillParticleEmitAction, Update, dt);
    ActSkillAction::Update(dt);
    if (!Conf || State() != eActActionState::Effect) return;
    flyTime += dt;
    const float speed = ProjectileSpeed(*Conf);
    for (auto it = effects.begin(); it != effects.end();) {
        const std::shared_ptr<MapEffect>& fx = it->first;
        const ArgpTarget& target = *it->second;
        if (!fx->effectObj.Get()) {
            ++it;
            continue;
        }
        engine::Vector3 end;
        if (target.index < 1) {
            end = ProjectileGround(target);
        } else if (ActEntity* e = ProjectileEntity(target)) {
            end = ActWorldPosition(*e);
        } else {
            ++it;  // its entity is gone: it waits where it is
            continue;
        }
        // Worked out on each update from the target's present place. Over 6 units at speed 4, T is
        // 1.5, and a flyTime of 0.75 puts the projectile halfway.
        const float T = ProjectileFlightTime(engine::Vector3::Distance(position, end), speed);
        ActSkillMoveProjectile(*fx, ActSkillArc(ActSkillFlightShare(flyTime, T), position, end));
        if (flyTime > T) {
            fx->Destroy(false);
            it = effects.erase(it);
        } else {
            ++it;
        }
    }
}

void ActSkillParticleEmitAction::OnRelease() {
    RW_PATCH(ActSkillParticleEmitAction, OnRelease);
    ActSkillAction::OnRelease();
    for (auto& [fx, target] : effects)
        fx->Destroy(false);
    effects.clear();
}

void ActSkillParticleEmitAction::OnOverComplete(MapEffect* done) {
    RW_PATCH(ActSkillParticleEmitAction, OnOverComplete, done);
    for (auto it = effects.begin(); it != effects.end(); ++it)
        if (it->first.get() == done) {
            // The entry is dropped without a Destroy, since the effect reports its own end. The
            // erase invalidates the iterator, so the loop must stop here; an unknown effect
            // changes nothing.
            effects.erase(it);
            return;
        }
}

void ActSkillParticleEmitAction::OnLoadEffectCallback(MapEffect* loaded, engine::Vector3 targetPosition) {
    RW_PATCH(ActSkillParticleEmitAction, OnLoadEffectCallback, loaded, targetPosition);
    engine::GameObject* obj = loaded ? loaded->effectObj.Get() : nullptr;
    ActEntity* caster = entity();
    if (!obj || !caster || !Conf) return;
    engine::ParticleSystem* ps = obj->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!ps) return;
    const float T = Trajectory(*ps, caster->Position(), targetPosition, ProjectileSpeed(*Conf));
    // Velocity and lifetime must be in place before Emit, because particles take their lifetime
    // when emitted. With the flight time as lifetime they die on reaching the target, and the
    // effect is given the same time.
    ps->Main().startLifetime = T;
    ps->Emit(kEmitCount);
    loaded->SetTime(T);
}

float ActSkillParticleEmitAction::Trajectory(engine::ParticleSystem& ps, engine::Vector3 startPos,
                                             engine::Vector3 endPos, float speed) {
    RW_PATCH(ActSkillParticleEmitAction, Trajectory, ps, startPos, endPos, speed);
    const engine::Vector3 d = (endPos - startPos).Normalized();
    auto& velocity = ps.VelocityOverLifetime();
    // Speed is split over the ground axes: direction (0.6, 0, 0.8) at speed 10 gives 6 and 8. The
    // height multiplier stays 1 whatever the direction.
    velocity.xMultiplier = d.x * speed;
    velocity.yMultiplier = 1.0f;
    velocity.zMultiplier = d.z * speed;
    return ProjectileFlightTime(engine::Vector3::Distance(startPos, endPos), speed);
}

// ---- volley ----

void ActSkillMoreParticleEmitAction::OnEffectCallback() {
    RW_PATCH(ActSkillMoreParticleEmitAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    ActEntity* caster = entity();
    if (!ProjectileHasRow(Conf) || !response || !caster) return;
    targetPosList.clear();
    std::vector<std::shared_ptr<ArgpTarget>>& targets = response->targets;
    // Removes nulls from the record itself, so Emit can index the list and read a target without
    // testing it; the empty check below likewise protects its modulo.
    std::erase(targets, nullptr);
    if (targets.empty()) return;
    for (const std::shared_ptr<ArgpTarget>& target : targets) {
        if (target->index < 1)
            target->sortPos = GameProtoUtil::ToVector3(target->targetPos);
        else if (ActEntity* e = ProjectileEntity(*target))
            target->sortPos = e->Position();
    }
    // Sorts the record's own list, which both GetStartIndex and Emit rely on, so it must come
    // before the tick is set.
    ActSortByBearing(targets, caster->Position());
    m_startIndex = SkillFormationOf(*caster).GetStartIndex(targets);
    m_emitted = 0;
    m_cavalry = caster->Model->soldierId == ActGameConfig::QIBING;
    // There are at least kMinEmissions shots even for fewer targets; Emit then goes round the list
    // again.
    tick.SetTick([this] { Emit(); }, 0.0f, m_cavalry ? kCavalryInterval : kInterval,
                 std::max<std::int32_t>(static_cast<std::int32_t>(targets.size()), kMinEmissions));
}

void ActSkillMoreParticleEmitAction::Emit() {
    RW_PATCH(ActSkillMoreParticleEmitAction, Emit);
    ActEntity* caster = entity();
    if (!caster || !Conf || !response || response->targets.empty()) return;
    // Counted before the checks below, so a shot whose entity is gone still uses up its turn and
    // its slot group. With three targets, shot 4 goes to entry 4 % 3 = 1, the second.
    const std::int32_t k = m_emitted++;
    const std::shared_ptr<ArgpTarget>& target =
        response->targets[static_cast<std::size_t>(k) % response->targets.size()];
    ActEntity* e = ProjectileEntity(*target);
    if (target->index >= 1 && !e) return;
    const engine::Vector3 end = target->index < 1 ? ProjectileGround(*target) : ActWorldPosition(*e);
    IActSkillFormation& formation = SkillFormationOf(*caster);
    const engine::Vector3 start = formation.GetLatelyPosition(k + m_startIndex);
    // The slot group turns toward the same end the projectile flies to. For a ground target e is
    // null, so cavalry then have nothing to follow.
    formation.SetSkillDirection(k + m_startIndex, end, m_cavalry ? e : nullptr, ProjectileSpeed(*Conf));
    auto made =
        MapEffectMgr::Instance().AddWorldEffect(Conf->SkillEffcet, start, nullptr, ActEntity::kEffectLayer);
    if (!made || effects.contains(made)) return;
    auto item = std::make_unique<ParticleItem>();
    item->target = target;
    item->startPos = start;
    item->endPos = end;
    effects[made] = std::move(item);
    ++ActSkillModule::Shown().projectiles;
}

void ActSkillMoreParticleEmitAction::Update(float dt) {
    RW_PATCH(ActSkillMoreParticleEmitAction, Update, dt);
    ActSkillAction::Update(dt);
    // Unlike the other two actions there is no test of the phase: shots and flights go on as long
    // as the action has its row and module.
    if (!Conf || !skillModule) return;
    // Runs before the loop, so a projectile emitted now can already move in this update if its
    // object is there.
    tick.Update(dt);
    const float speed = ProjectileSpeed(*Conf);
    for (auto it = effects.begin(); it != effects.end();) {
        const std::shared_ptr<MapEffect>& fx = it->first;
        ParticleItem& item = *it->second;
        if (!fx->effectObj.Get()) {
            ++it;
            continue;
        }
        item.runTime += dt;
        if (item.target->index < 1) {
            item.maxTime = ProjectileFlightTime(engine::Vector3::Distance(item.startPos, item.endPos), speed);
            const engine::Vector3 b =
                ActSkillArc(ActSkillFlightShare(item.runTime, item.maxTime), item.startPos, item.endPos);
            // The roll is taken from the position before the move, as the argument is evaluated
            // before the call.
            ActSkillMoveProjectile(*fx, b, engine::Vector3::Angle(b, fx->Position));
        } else if (ActEntity* e = ProjectileEntity(*item.target)) {
            item.endPos = ActWorldPosition(*e);
            item.maxTime = ProjectileFlightTime(engine::Vector3::Distance(item.startPos, item.endPos), speed);
            ActSkillMoveProjectile(*fx, ActSkillArc(ActSkillFlightShare(item.runTime, item.maxTime),
                                                    item.startPos, item.endPos));
        }
        // Also reached when the target's entity is gone: the projectile then hangs still while its
        // clock runs, and goes once the last maxTime is up. With a maxTime of 1.2, that is when
        // runTime reaches 1.2.
        if (item.runTime >= item.maxTime) {
            fx->Destroy(false);
            it = effects.erase(it);
        } else {
            ++it;
        }
    }
}

void ActSkillMoreParticleEmitAction::OnRelease() {
    RW_PATCH(ActSkillMoreParticleEmitAction, OnRelease);
    ActSkillAction::OnRelease();
    for (auto& [fx, item] : effects)
        fx->Destroy(false);
    effects.clear();
    // Stops further shots and drops the lambda, which holds a pointer to this action.
    tick.IsTickOver = true;
    tick.callback = nullptr;
}
