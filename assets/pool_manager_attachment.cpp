// Projectile attachments: arrows left in a target's shield or in the ground near it, taken from
// and given back to the effect pools, with a cap and a spacing for ground arrows.
#include <cmath>
#include <utility>

#include "assets/pool_manager.h"
#include "assets/projectile_attachment.h"
#include "config/generated/records/projectile.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh.h"
#include "util/asset_utility.h"
#include "util/fps_mgr.h"

namespace {

// A target with no nav mesh within this distance of the sampled point gets no ground arrow.
constexpr float kGroundSampleRadius = 8.0f;

// Height is left out, so spots on a slope are compared by their ground plan: (0, 5, 0) and (3, 9,
// 4) are 5 apart.
float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Without an FPSMgr instance no arrow is added either. One row can list several attachments, and
// each is handled on its own by its type.
void PoolManager::AddAttachment(const projectile& row, engine::Vector3 born, IAttachmentFighter* target) {
    RW_PATCH(PoolManager, AddAttachment, row, born, target);
    // Arrows are for frames to spare: none while the rate is low (showAttachment holds).
    if (FPSMgr* fps = FPSMgr::instance(); !fps || fps->showAttachment()) return;
    for (const ProjectileAttachment& attachment : ProjectileAttachment::Resolver(row.attachmentTargets)) {
        if (attachment.type == enProjectileAttachment::Shield)
            OnShieldInsertion(attachment, born, target);
        else if (attachment.type == enProjectileAttachment::Ground)
            OnGroundInsertion(attachment, born, target);
    }
}

// The map is keyed by instance id, so an arrow that comes out of the pool again keeps its one
// entry. OnPushEffect does not erase that entry itself; OnDestroyAttachment later goes through the
// map.
void PoolManager::PlaceRecorded(engine::GameObject& go) {
    RW_PATCH(PoolManager, PlaceRecorded, go);
    go.SetActive(true);
    mAttachmentMaping.try_emplace(go.InstanceId(), &go);
}

// The checks here run before Pop is asked for an arrow. The callback holds references and tests
// them again, so a pool, arrow or anchor that is gone by then ends it without effect.
void PoolManager::OnShieldInsertion(const ProjectileAttachment& attachment, engine::Vector3 born,
                                    IAttachmentFighter* target) {
    RW_PATCH(PoolManager, OnShieldInsertion, attachment, born, target);
    engine::GameObject* body = target ? target->gameObject() : nullptr;
    if (!body || body->IsMarkedForDestroy()) return;
    auto* anchor = body->GetComponentInChildren<ProjectileAttachmentAnchor>(true);
    // An anchor with two children still takes another arrow; one with three takes none.
    if (!anchor || anchor->GetTransform()->ChildCount() > 2) return;
    const std::string path = AssetUtility::GetEffectPrefabAsset(attachment.effectName);
    Pop(path,
        engine::Unowned([self = engine::Ref<PoolManager>(this),
                         anchorRef = engine::Ref<ProjectileAttachmentAnchor>(anchor), path,
                         attachment](engine::GameObject* arrow) {
            ProjectileAttachmentAnchor* anchor = anchorRef.Get();
            if (!self || !arrow || !anchor) return;
            engine::Transform* at = anchor->GetTransform();
            // The parent is set first because the rotation, position and scale that follow are
            // relative to the anchor. Every arrow placed starts its own give-back timer.
            const auto place = [&](engine::GameObject& go) {
                engine::Transform* t = go.GetTransform();
                t->SetParent(at, false);
                t->SetLocalRotation(engine::Quaternion::Euler(
                    -5.0f, static_cast<float>(engine::EffectsRandom::Range(130, 160)), 0.0f));
                t->SetLocalPosition({engine::EffectsRandom::Range(0.1f, 0.2f),
                                     engine::EffectsRandom::Range(-0.2f, 0.2f), -0.2f});
                t->SetLocalScale(engine::Vector3::One());
                self->PlaceRecorded(go);
                self->StartCoroutine(self->GiveBackAfter(path, &go, attachment));
            };
            // An empty anchor is filled up to minCount at once: with minCount 3 the loop makes two
            // copies and the popped arrow is the third. The child limit tested above is not
            // applied again here.
            if (at->ChildCount() == 0 && attachment.minCount >= 2)
                for (int i = 1; i < attachment.minCount; ++i)
                    place(*engine::Object::Instantiate(arrow));
            // The popped arrow goes last, so the copies are made from it before it is parented,
            // recorded and timed.
            place(*arrow);
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// A ground arrow must pass the count per time window, then find nav mesh near the target, then lie
// far enough from the last accepted spot.
void PoolManager::OnGroundInsertion(const ProjectileAttachment& attachment, engine::Vector3 born,
                                    IAttachmentFighter* target) {
    RW_PATCH(PoolManager, OnGroundInsertion, attachment, born, target);
    if (!target) return;
    const float now = engine::Time::GetTime();
    // mLastGroundTime holds the end of the current window, not the time of the last arrow; a
    // negative value means no window has been opened.
    if (mLastGroundTime < 0.0f) {
        mLastGroundTime = now + mGroundTimeInterval;
        mLastGroundCount = 0;
    }
    // The call that finds the window over or full opens a new one and places nothing itself. With
    // a limit of 3, calls one to three go on, the fourth restarts the count and the fifth goes on
    // again.
    if (now >= mLastGroundTime || mLastGroundCount >= mGroundCountInTime) {
        mLastGroundTime = now + mGroundTimeInterval;
        mLastGroundCount = 0;
        return;
    }
    // Counted before the nav mesh and spacing tests, so an arrow they turn down still uses up a
    // place in the window.
    ++mLastGroundCount;
    const engine::Vector3 p = target->position();
    const engine::Vector3 forward = engine::Vector3{p.x - born.x, 0.0f, p.z - born.z}.Normalized();
    engine::NavMeshHit hit;
    // The sample takes the target's x and z but the height of the launch point.
    if (!engine::NavMesh::SamplePosition({p.x, born.y, p.z}, hit, kGroundSampleRadius,
                                         engine::NavMesh::AllAreas))
        return;
    // Half the interval distance is enough here: with an interval of 2, a spot less than 1 from
    // the last one is dropped.
    if (HorizontalDistance(hit.position, mLastGroundInsertionPoint) < mGroundInsertionIntervalDistance * 0.5f)
        return;
    // Stored before Pop, so a following call already measures from this spot even if the arrow has
    // not been placed yet.
    mLastGroundInsertionPoint = hit.position;
    const std::string path = AssetUtility::GetEffectPrefabAsset(attachment.effectName);
    Pop(path,
        engine::Unowned([self = engine::Ref<PoolManager>(this), path, attachment, forward,
                         point = hit.position](engine::GameObject* arrow) {
            if (!self || !arrow) return;
            engine::Transform* t = arrow->GetTransform();
            // A launch point straight above or below the target gives no direction to look along;
            // the arrow then keeps the rotation it came with.
            if (forward.SqrMagnitude() > 0.0f) t->SetRotation(engine::Quaternion::LookRotation(forward));
            t->SetLocalScale(engine::Vector3::One());
            // The tilt is about the arrow's own x axis, so it has to follow the turn towards the
            // target.
            t->Rotate(static_cast<float>(engine::EffectsRandom::Range(45, 70)), 0.0f, 0.0f,
                      engine::Space::Self);
            t->SetPosition(point);
            // Forward is read after both rotations, so the shift runs along the tilted arrow.
            t->SetPosition(t->Position() + t->Forward() * engine::EffectsRandom::Range(0.1f, 0.2f));
            self->PlaceRecorded(*arrow);
            self->StartCoroutine(self->GiveBackAfter(path, arrow, attachment));
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// The arguments are taken by value because the coroutine outlives the call that started it. An
// arrow destroyed during the wait reads as null in OnPushEffect.
engine::Coroutine PoolManager::GiveBackAfter(std::string path, engine::Ref<engine::GameObject> go,
                                             ProjectileAttachment attachment) {
    auto wait = engine::WaitForSeconds(attachment.destroyTime);
    co_await wait;
    OnPushEffect(path, go, attachment.destroyTime, attachment);
}

void PoolManager::OnPushEffect(const std::string& path, const engine::Ref<engine::GameObject>& go,
                               float destroyTime, const ProjectileAttachment& attachment) {
    RW_PATCH(PoolManager, OnPushEffect, path, go, destroyTime, attachment);
    engine::GameObject* object = go.Get();
    if (!object || object->IsMarkedForDestroy()) return;
    if (attachment.type == enProjectileAttachment::Ground) {
        const engine::Vector3 at = object->GetTransform()->Position();
        mLastGroundInsertionPoint.y = at.y;
        // When the arrow going back stood near the last recorded spot, that record is reset so the
        // place can be used again. The full interval counts here, against half of it on insertion.
        if (HorizontalDistance(at, mLastGroundInsertionPoint) <= mGroundInsertionIntervalDistance)
            mLastGroundInsertionPoint = engine::Vector3{};
    }
    PushHash(KeyHash(path), object);
}

void PoolManager::OnDestroyAttachment() {
    RW_PATCH(PoolManager, OnDestroyAttachment);
    // The map is emptied before anything is destroyed, so entries added meanwhile go into the new
    // map and cannot disturb the loop.
    auto old = std::exchange(mAttachmentMaping, {});
    for (auto& [id, ref] : old)
        if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
}
