/*
 * Carries a stone from launch to its one strike. Start fixes what the flight needs (damage,
 * radius, start angle, full distance), then each Move re-aims the stone and advances it one
 * stretch. Move also ends the flight, by calling OnDamage and destroying the stone. Start has to
 * run first, because the pitch is scaled by the distance it measures.
 */
#include "modes/troopflow/parabola_troop_flow_bullet.h"

#include <algorithm>

#include "battle/presentation/effect_mgr.h"
#include "battle/skills/projectile_path_support.h"
#include "battle/units/hero.h"
#include "config/data_manager.h"
#include "config/generated/records/troop_bullet.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_bullet_support.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"

ParabolaTroopFlowBullet::ParabolaTroopFlowBullet() {
    RW_PATCH_CTOR(ParabolaTroopFlowBullet);
}

ParabolaTroopFlowBullet::~ParabolaTroopFlowBullet() = default;

float ParabolaTroopFlowBullet::Pitch(float d, float distanceToTarget, float startAngle) {
    if (!(distanceToTarget > 0.0f)) return 0.0f;
    const float t = std::min(1.0f, d / distanceToTarget);
    const float lo = 3.0f - startAngle;
    const float hi = startAngle - 3.0f;
    // With startAngle 45 the result is held within -42 to 42: the full distance gives -45, cut to
    // -42, half of it gives -22.5, and at the target the pitch reaches 0. A startAngle under 3
    // puts lo above hi, and std::clamp needs ordered bounds, hence the min and max.
    return std::clamp(-t * startAngle, std::min(lo, hi), std::max(lo, hi));
}

void ParabolaTroopFlowBullet::Start() {
    RW_PATCH(ParabolaTroopFlowBullet, Start);
    TroopEnemyManager::GetInstance().stoneCount += 1;
    TroopBullets::PlaySound("attack_toushiche");
    move = true;
    bullet_cfg = DataManager::Instance().GetBulletCfg(kBulletRow);
    const auto& rule = ControlPointRule();
    startAngle = !rule.empty() && !rule[0].empty() ? rule[0][0] : 45.0f;
    engine::Transform* t = Transform();
    const engine::Vector3 p = t ? t->Position() : Position();
    // Measured before the lift below, so the first stretches can be longer than this; Pitch caps
    // the ratio at 1.
    distanceToTarget = engine::Vector3::Distance(p, targetPos);
    range = TroopBullets::DrawRange(bullet_cfg);
    if (auto* hero = dynamic_cast<Hero*>(senderCharacter.Get())) {
        heroDamage = TroopBullets::MachinePower(*hero);
    } else {
        static bool logged = false;
        if (!logged)
            engine::Debug::LogWarning("ParabolaTroopFlowBullet: the sender is not a hero, its stones deal 0");
        logged = true;
        heroDamage = 0.0f;
    }
    if (t) {
        t->SetPosition(p + engine::Vector3{0.0f, 10.0f, -3.0f});
        ProjectilePaths::SyncPose(*this);
    }
}

void ParabolaTroopFlowBullet::Move() {
    RW_PATCH(ParabolaTroopFlowBullet, Move);
    engine::Transform* t = Transform();
    if (!move || !t) return;
    const float d = engine::Vector3::Distance(t->Position(), targetPos);
    const float s = Speed() * ProjectilePaths::PhysicsStep();
    // A stone with nothing to fly (its target is where it started) strikes at once.
    if (!(distanceToTarget > 0.0f) || d < s || t->Position().y <= 0.0f) {
        // Cleared first so that a further Move does nothing. OnDamage reads the Transform, so it
        // has to come before DestorySelf.
        move = false;
        OnDamage();
        DestorySelf(nullptr);
        return;
    }
    // LookAt sets the facing afresh on each step, so the pitch added next does not pile up over
    // the flight.
    t->LookAt(targetPos);
    t->Rotate(engine::Vector3::Right(), Pitch(d, distanceToTarget, startAngle));
    t->Translate(mBornForward * std::min(s, d));
    ProjectilePaths::SyncPose(*this);
}

void ParabolaTroopFlowBullet::OnDamage() {
    RW_PATCH(ParabolaTroopFlowBullet, OnDamage);
    TroopBullets::PlaySound("die_enemy3");
    const engine::Vector3 p = Transform() ? Transform()->Position() : Position();
    damagePos = {p.x, 0.0f, p.z};
    const std::vector<TroopEnemySprite*> enemies = TroopBullets::EnemiesInSphere(damagePos, range);
    if (enemies.empty()) return;
    std::int32_t killed = 0;
    const std::int32_t delay = bullet_cfg ? bullet_cfg->delayFrame : 0;
    for (TroopEnemySprite* enemy : enemies) {
        // Tells this strike's kills from enemies already down: with one dead before, one killed
        // now and one surviving, killed becomes 2 while killCount rises by 1.
        const bool wasAlive = enemy->Hp() > 0.0f;
        enemy->OnDamage(heroDamage, Transform(), delay);
        // An enemy already dead counts too (its death effect is sized by the strike).
        if (enemy->Hp() <= 0.0f) ++killed;
        if (wasAlive && enemy->Hp() <= 0.0f) TroopEnemyManager::GetInstance().killCount += 1;
    }
    TroopBullets::PlaySound("hit_toushiche");
    EffectMgr::SetDieNum(killed);
    if (bullet_cfg) EffectMgr::ShowEffect(bullet_cfg->dieEffect, Transform(), Transform());
}

// The flat offset from damagePos to the character, not normalised; zero for a null character.
engine::Vector3 ParabolaTroopFlowBullet::ColliderDir(ICharacter* mCharacter, engine::Vector3 damagePos) {
    if (!mCharacter) return {};
    const engine::Vector3 p = mCharacter->Position();
    return {p.x - damagePos.x, 0.0f, p.z - damagePos.z};
}
