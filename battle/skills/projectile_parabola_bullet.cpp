/*
 * Lobs a projectile in an arc towards an end point. Start picks the launch angle and the end point
 * and stores the starting distance; each Move aims at that point again, pitches by an angle worked
 * out from the remaining and the starting distance, and steps forward. Move never changes the end
 * point, so it does not follow a target that walks away. Coming within 0.1 of the point ends the
 * flight.
 */
#include "battle/skills/projectile_parabola_bullet.h"

#include <algorithm>

#include "battle/skills/projectile_path_support.h"
#include "battle/skills/projectile_paths.h"
#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "config/generated/records/projectile.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/debug_mgr.h"
#include "util/fast_layer_mask.h"

ParabolaBullet::ParabolaBullet() {
    RW_PATCH_CTOR(ParabolaBullet);
}

ParabolaBullet::~ParabolaBullet() = default;

void ParabolaBullet::Start() {
    RW_PATCH(ParabolaBullet, Start);
    Projectile::Start();
    move = true;
    // A row without a control value lobs at the construction's 45 (a reused object's last angle
    // is not this row's).
    const auto& rule = ControlPointRule();
    startAngle = !rule.empty() && !rule[0].empty() ? rule[0][0] : 45.0f;
    ChooseEndPoint();
    engine::Transform* t = Transform();
    if (!t) return;
    // Measured after ChooseEndPoint, because it is the full length against which Move compares the
    // remaining distance.
    distanceToTarget = engine::Vector3::Distance(t->Position(), targetPos);
    t->LookAt(targetPos);
    ProjectilePaths::SyncPose(*this);
}

void ParabolaBullet::ChooseEndPoint() {
    IBattleFlowLinks& flow = BattleLinks::Flow();
    ICharacter* sender = senderCharacter.Get();
    engine::GameObject* go = GameObject();
    const std::int32_t gameType = flow.gameType();
    engine::Transform* wall = flow.isHavWall() ? flow.curWallTran() : nullptr;
    // When this holds, the wall decides the end point and the row's own end rule is not read.
    if (wall && go && (!sender || !sender->IsHuangUpMode()) && gameType != BattleModes::NeutralCity_PVE &&
        gameType != BattleModes::NeutralCity_PVP) {
        const engine::Vector3 own = Transform() ? Transform()->Position() : Position();
        // x is kept, so the shot runs straight along z. With the wall at z 50, an Enemy layer
        // bullet that draws 10 aims at z 40, and one on another layer aims at 55.
        if (go->Layer() == FastLayerMask::Enemy_LayerValue())
            targetPos = {own.x, 0.0f, wall->Position().z - static_cast<float>(engine::Random::Range(2, 30))};
        else
            targetPos = {own.x, 0.0f, wall->Position().z + 5.0f};
        return;
    }
    const TDProjectilePoint* rule = EndPointRule();
    if (!rule) return;
    ICharacter* reference = nullptr;
    switch (rule->enept) {
        case EndPointType::Self:
            reference = sender;
            break;
        case EndPointType::Target:
            reference = target.Get();
            break;
        default:
            // The end point keeps its earlier value, and the bullet still flies there.
            DebugMgr::LogWarning("目标终点类型不对");
            return;
    }
    // Without a live reference the end point stays where Init put it.
    if (reference && !reference->IsNull())
        targetPos = ProjectilePaths::EndPointFrom(*reference, *rule, EndHeight());
}

void ParabolaBullet::Move() {
    RW_PATCH(ParabolaBullet, Move);
    engine::Transform* t = Transform();
    if (!move || !t) return;
    const float d = engine::Vector3::Distance(t->Position(), targetPos);
    if (d < 0.1f) {
        move = false;
        // The target may be gone by now; a null ends the flight without a unit to hit.
        DestorySelf(target.Get());
        return;
    }
    // Facing the end point again wipes out the last step's pitch; without this the rotations below
    // would add up from step to step.
    t->LookAt(targetPos);
    t->Rotate(engine::Vector3::Right(), ProjectilePaths::ParabolaPitch(d, distanceToTarget, startAngle));
    // Capped at the remaining distance: with 0.3 left and a full step of 0.5, it moves 0.3 along
    // the pitched forward.
    t->Translate(engine::Vector3::Forward() * std::min(d, Speed() * ProjectilePaths::PhysicsStep()));
    ProjectilePaths::SyncPose(*this);
}

void ParabolaBullet::OnDestroyClearCache() {
    RW_PATCH(ParabolaBullet, OnDestroyClearCache);
    Projectile::OnDestroyClearCache();
}

void ParabolaBullet::OnAddFastCache() {
    RW_PATCH(ParabolaBullet, OnAddFastCache);
    Projectile::OnAddFastCache();
}

void ParabolaBullet::OnDestroyFastCaster() {
    RW_PATCH(ParabolaBullet, OnDestroyFastCaster);
    Projectile::OnDestroyFastCaster();
}
