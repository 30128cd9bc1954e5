/*
 * Turns a request to fire into a flying projectile in two stages. SpawnBullet checks the row and
 * its target and asks the pool for the effect object; OnDelivered runs when that object arrives,
 * which may be later, so sender and target travel as live references and are read again then.
 * OnDelivered places and turns the object, attaches the projectile class and calls Init. If the
 * delivery is late, the sender is gone or the type has no class, the object goes back to the pool
 * and nothing is counted as spawned.
 */
#include "battle/skills/projectile_factory.h"

#include <cmath>
#include <string>

#include "assets/pool_manager.h"
#include "battle/skills/projectile.h"
#include "battle/units/caster_ref.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_caster.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "config/data_manager.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/trail_renderer.h"
#include "util/asset_utility.h"
#include "util/debug_mgr.h"
#include "util/fast_utility.h"

namespace {

// Set and not destroyed (a light caster answers IsNull; an engine component reads null when gone).
bool Present(ICaster* caster) {
    if (!caster) return false;
    // A caster that is not an IFakeBehaviour has no IsNull to ask, so for it a set pointer is
    // enough.
    if (auto* b = dynamic_cast<IFakeBehaviour*>(caster)) return !b->IsNull();
    return true;
}

void PushBack(engine::GameObject* go, const std::string& assetKey) {
    // Must hash the same asset name the object was popped with, or it would be filed under another
    // key. Without a pool manager the object is left as it is.
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->PushHash(PoolManager::KeyHash(assetKey), go);
}

// The caster's scene node.
engine::Transform* NodeOf(ICaster* caster) {
    if (engine::GameObject* go = caster->GameObject()) return go->GetTransform();
    return caster->Transform();
}

bool IsZero(engine::Vector3 v) {
    // An exact comparison: (0, 0, 0) is read as no point given, while 0.001 on one axis already
    // counts as a point.
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

ProjectileFactory& ProjectileFactory::Instance() {
    static ProjectileFactory instance;  // kept for the process
    return instance;
}

bool ProjectileFactory::NeedTargetProjectileType(std::int32_t type) {
    RW_PATCH_STATIC(ProjectileFactory, NeedTargetProjectileType, type);
    return type == 1 || type == 4;
}

bool ProjectileFactory::OnGetFirePointTrans(EndPointType pointType, engine::Transform* curTarget,
                                            const std::string& firePoint, engine::Vector3& worldPostion) {
    RW_PATCH_STATIC(ProjectileFactory, OnGetFirePointTrans, pointType, curTarget, firePoint, worldPostion);
    worldPostion = {};
    if (!curTarget) return false;
    engine::Transform* model = curTarget->ChildCount() > 0 ? curTarget->GetChild(0) : nullptr;
    engine::Transform* first = nullptr;
    engine::Transform* second = nullptr;
    if (pointType == EndPointType::Self) {
        first = model;
        second = curTarget;
    } else if (pointType == EndPointType::Target) {
        first = curTarget;
        second = model;
    } else {
        return false;
    }
    // A unit without children has no model, so Self then goes straight to the unit itself, and
    // Target has no second place to look.
    engine::Transform* node = first ? first->Find(firePoint) : nullptr;
    if (!node && second) node = second->Find(firePoint);
    if (!node) return false;
    worldPostion = node->Position();
    return true;
}

void ProjectileFactory::SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* bulletSender,
                                    ICharacter* curTarget, engine::Vector3 curTargetPosition,
                                    std::int32_t casterKind, bool _isCrit, bool _spyState) {
    RW_PATCH(ProjectileFactory, SpawnBullet, skillId, bulletId, bulletSender, curTarget, curTargetPosition,
             casterKind, _isCrit, _spyState);
    const projectile* row = DataManager::Instance().GetProjectileById(bulletId);
    if (!row) return;
    // All the conditions must hold to refuse the shot. A type 4 row that ends at the target, with
    // no unit but the point (3, 0, 5), still fires.
    if (NeedTargetProjectileType(row->type) && !curTarget && row->endPoint &&
        row->endPoint->enept == EndPointType::Target && IsZero(curTargetPosition)) {
        DebugMgr::LogWarning("该类型目标点为空，无法生成子弹");
        return;
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const float requestTime = engine::Time::GetTime();
    // The row is captured as a plain pointer, so the table's records have to outlive the load.
    // Sender and target may vanish meanwhile; OnDelivered has to cope with either being null.
    pool->Pop(AssetUtility::GetEffectPrefabAsset(row->effectName),
              engine::Unowned([this, requestTime, skillId, row, sender = LiveRef<ICaster>(bulletSender),
                               target = LiveRef<ICharacter>(curTarget), curTargetPosition, casterKind,
                               _spyState](engine::GameObject* go) {
                  // A failed load delivers null, and then there is nothing to give back.
                  if (!go) return;
                  OnDelivered(go, requestTime, skillId, *row, sender.Get(), target.Get(), curTargetPosition,
                              casterKind, _spyState);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void ProjectileFactory::OnDelivered(engine::GameObject* go, float requestTime, std::int32_t skillId,
                                    const projectile& row, ICaster* bulletSender, ICharacter* curTarget,
                                    engine::Vector3 curTargetPosition, std::int32_t casterKind,
                                    bool spyState) {
    RW_PATCH(ProjectileFactory, OnDelivered, go, requestTime, skillId, row, bulletSender, curTarget,
             curTargetPosition, casterKind, spyState);
    const std::string assetKey = AssetUtility::GetEffectPrefabAsset(row.effectName);
    // 1-2: too late to be shown, or nobody left to fire it.
    if (engine::Time::GetTime() - requestTime > kLateDelivery) {
        // The test is strict: a request made at 10.0 still fires when delivered at 12.0, but at
        // 12.5 it ends here.
        DebugMgr::LogWarning("子弹获取延时太高，舍弃");
        PushBack(go, assetKey);
        return;
    }
    // Has to come before the start point is worked out, since that code uses the sender without
    // another check. A missing target is allowed and handled in the branches below.
    if (!Present(bulletSender)) {
        PushBack(go, assetKey);
        return;
    }
    // 3
    engine::Transform* t = go->GetTransform();
    if (PoolManager* pool = PoolManager::Instance.Get())
        if (engine::GameObject* root = pool->temporaryRoot()) t->SetParent(root->GetTransform(), true);
    // 4: the start point.
    engine::Vector3 fire{};
    const EndPointType start = row.startPoint ? row.startPoint->enept : EndPointType::None;
    // Set just in the branches where the row has a start point, so the block that applies angle
    // and offset can read row.startPoint without a null check.
    ICaster* baseUnit = nullptr;
    if (start == EndPointType::Self) {
        // When the node is not found, `fire` stays zero and is passed to Init like that, while the
        // object itself is placed at the unit's position.
        const bool found = OnGetFirePointTrans(EndPointType::Self, NodeOf(bulletSender), row.firePoint, fire);
        t->SetPosition(found ? fire : bulletSender->Position());
        baseUnit = bulletSender;
    } else if (start == EndPointType::Target && curTarget) {
        const bool found = OnGetFirePointTrans(EndPointType::Target, NodeOf(curTarget), row.firePoint, fire);
        t->SetPosition(found ? fire : curTarget->Position());
        baseUnit = curTarget;
    } else if (start == EndPointType::Target) {
        if (engine::Transform* from = NodeOf(bulletSender)) t->SetRotation(from->Rotation());
        DebugMgr::LogWarning("子弹出发点设置为目标偏移，但目标为空");
    } else {
        DebugMgr::LogWarning("目标起点类型不对");
    }
    if (baseUnit) {
        // The unit's forward turned about its own up. An angle of 180 makes (0, 0, 1) into (0, 0,
        // -1), and an offset of 2 then starts the bullet 2 units behind the chosen point.
        const engine::Vector3 dir =
            engine::Quaternion::AngleAxis(row.startPoint->angle, baseUnit->Up()) * baseUnit->Forward();
        // A zero direction cannot be normalised into a heading, so the object keeps the rotation
        // it has.
        if (dir.SqrMagnitude() > 0.0f) t->SetRotation(engine::Quaternion::LookRotation(dir.Normalized()));
        t->SetPosition(t->Position() + dir * row.startPoint->offset);
    }
    // 5: no streak from the object's previous flight.
    if (t->ChildCount() > 0)
        if (engine::Transform* model = t->GetChild(0); model->ChildCount() > 0)
            if (engine::GameObject* grandchild = model->GetChild(0)->GetGameObject())
                if (auto* trail = grandchild->GetComponent<engine::TrailRenderer>()) trail->Clear();
    // 6
    go->SetActive(true);
    // Recorded as loaded from its asset: a playback makes it again rather than look for it under
    // the pool's roots, which only the live battle filled.
    RecordedModel::RecordLoaded(go, assetKey);
    // 7: the class the row's type names; a type without one goes back to the pool.
    const FastUtility::BulletType type = FastUtility::GetBulletType(row.type);
    // A type without a light class leaves this null, which the check below treats like a failed
    // attach.
    Projectile* bullet =
        type.light ? FastCasterCacheExtend::FastGetOrAddBullet<Projectile>(go, *type.light) : nullptr;
    if (!bullet) {
        DebugMgr::LogWarning("ProjectileFactory.SpawnBullet: projectile type " + std::to_string(row.type) +
                             " names no projectile class; the object goes back to the pool");
        PushBack(go, assetKey);
        return;
    }
    // 8-10
    float hitDamagePer = 1.0f;
    // The factor stays 1 both for -1, meaning no skill, and for an id that has no row.
    if (skillId != -1)
        if (const ::skill* skillRow = DataManager::Instance().GetSkillById(skillId))
            hitDamagePer = skillRow->HitDamagePer;
    bullet->Init(hitDamagePer, &row, bulletSender, curTarget, curTargetPosition, casterKind, fire, skillId,
                 spyState);
    // Counted after Init; the matching end is counted by the projectile itself when it finishes.
    ++mCounts.spawned;
    if (!bullet->IsHangUpMode()) BattleLinks::Replay().SetRecord(go, true);
}
