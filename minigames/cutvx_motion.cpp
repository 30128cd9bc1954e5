/*
 * Animates transforms frame by frame from DeltaTime. The swing reads a shared record, so its
 * Update does nothing until SetData has stored one; its plane is loaded through a callback, and
 * the cache handle is held until OnDestroy. The hop alternates between a timed wait and a flight
 * under gravity, both driven from LateUpdate.
 */
#include "minigames/cutvx_motion.h"

#include "assets/res_cache_manager.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace {

// An unknown layer name (-1) leaves the layers as they are.
void CutVxMotionSetLayerAll(engine::Transform* t, int layer) {
    if (layer < 0) return;
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        CutVxMotionSetLayerAll(t->GetChild(i), layer);
}

}  // namespace

void CutVxMove::SetData(std::shared_ptr<const CutVx::DMoveBuildObstacle> data,
                        const CutVxBuilding* building) {
    RW_PATCH(CutVxMove, SetData, data, building);
    tallyObstacle = std::move(data);
    if (!engine::Player::Current() || !tallyObstacle) return;  // outside play mode: the record only
    GetTransform()->SetLocalPosition(tallyObstacle->Position());
    IsMoveing = true;
    ShowMovePlane();
}

void CutVxMove::ShowMovePlane() {
    RW_PATCH(CutVxMove, ShowMovePlane);
    if (!tallyObstacle) return;
    if (!tallyObstacle->IsMovePlane) {
        if (Obj) Obj->SetActive(false);
        return;
    }
    if (engine::GameObject* plane = Obj.Get()) {
        plane->GetTransform()->SetLocalScale({tallyObstacle->MoveRange, 0.02f, tallyObstacle->Width});
        plane->SetActive(true);
        plane->GetTransform()->SetParent(GetTransform());
        return;
    }
    if (resCache) return;  // the plane is on its way
    // The load may finish after this component is gone, so the callback holds a Ref instead of a
    // bare pointer and gives the cache straight back when the Ref is empty.
    engine::Ref<CutVxMove> self(this);
    resCache = ResCacheManager::LoadPrefab(
        kMovePlaneUrl,
        [self](IResCache* cache) {
            if (CutVxMove* owner = self.Get())
                owner->OnCreateModelCallback(cache);
            else
                cache->Recycle(true);
        },
        nullptr, eResCachePolicy::SceneCache, 60.0f);
}

void CutVxMove::OnCreateModelCallback(IResCache* cache) {
    RW_PATCH(CutVxMove, OnCreateModelCallback, cache);
    engine::GameObject* plane = cache ? cache->Instanc() : nullptr;
    if (!plane || !tallyObstacle) return;
    Obj = plane;
    CutVxMotionSetLayerAll(plane->GetTransform(), engine::LayerMask::NameToLayer("WorldMap"));
    engine::Transform* t = plane->GetTransform();
    t->SetLocalScale({tallyObstacle->MoveRange * 0.5f, 0.02f, tallyObstacle->Width * 0.5f});
    plane->SetActive(true);
    // Here the plane becomes a sibling, so it does not follow the swing. The local position is set
    // after the parent because it is measured in the parent's space.
    t->SetParent(GetTransform()->Parent());
    t->SetLocalPosition(GetTransform()->LocalPosition() - engine::Vector3{0.0f, 0.03f, 0.0f});
}

void CutVxMove::Update() {
    RW_PATCH(CutVxMove, Update);
    if (!tallyObstacle || tallyObstacle->MoveRange <= tallyObstacle->Width || !IsMoveing) return;
    const float step = DeltaTime() * tallyObstacle->MoveSpeed;
    const float half = tallyObstacle->Width * 0.5f;
    // The limit is tested after the step, so moveVal can pass it by up to one step. With Width 4
    // and a step of 0.3 it goes 1.8, 2.1, then back to 1.8.
    if (isMoveRight) {
        moveVal += step;
        if (moveVal >= half) isMoveRight = false;
    } else {
        moveVal -= step;
        if (moveVal <= -half) isMoveRight = true;
    }
    // Computed from the record each frame rather than added to the transform, so errors do not
    // build up and a local position set elsewhere is overwritten.
    GetTransform()->SetLocalPosition(tallyObstacle->Position() + engine::Vector3{1.0f, 0.0f, 0.0f} * moveVal);
}

void CutVxMove::OnDestroy() {
    RW_PATCH(CutVxMove, OnDestroy);
    engine::GameObject* plane = Obj.Get();
    if (plane) plane->SetActive(false);
    if (resCache) ResCacheManager::Recycle(resCache, true);
    if (plane) engine::Object::Destroy(plane);
    Obj = nullptr;
}

void CutVxSpringback::Start() {
    RW_PATCH(CutVxSpringback, Start);
    moveDirection = engine::Vector3::Up();
}

void CutVxSpringback::SetData(float delay_, float startForce_, float loop_) {
    RW_PATCH(CutVxSpringback, SetData, delay_, startForce_, loop_);
    // Must come first: Reset zeroes delay and would wipe the new value.
    Reset();
    delay = delay_;
    startForce = startForce_;
    loop = loop_;
}

void CutVxSpringback::Reset() {
    RW_PATCH(CutVxSpringback, Reset);
    engine::Vector3 p = GetTransform()->Position();
    p.y = 0.0f;
    GetTransform()->SetPosition(p);
    verticalSpeed = 0.0f;
    delay = 0.0f;
    readTime = 0.0f;
}

void CutVxSpringback::LateUpdate() {
    RW_PATCH(CutVxSpringback, LateUpdate);
    const float dt = DeltaTime();
    readTime += dt;
    if (delay > readTime) return;
    engine::Transform* t = GetTransform();
    // The rise is a constant startForce while verticalSpeed grows more negative. With startForce 2
    // and gravity -9.8 the object peaks near 0.2 after about 0.2 seconds and passes -0.2 after
    // about 0.5.
    engine::Vector3 p = t->Position() + moveDirection * (dt * startForce);
    verticalSpeed += gravity * dt;
    p.y += verticalSpeed * dt;
    // The object dips below its rest height before it snaps back to 0. From here loop replaces
    // delay, so the delay given to SetData applies to the first hop only; a loop of 0 hops again
    // on the next frame.
    if (p.y < loopVal) {
        p.y = 0.0f;
        verticalSpeed = 0.0f;
        delay = loop;
        readTime = 0.0f;
    }
    t->SetPosition(p);
}

void CutVxRotation::LateUpdate() {
    RW_PATCH(CutVxRotation, LateUpdate);
    // The angle accumulates in angleV3 and replaces the whole local rotation, so a tilt must be
    // set there, not on the transform.
    angleV3.y += speed * DeltaTime();
    GetTransform()->SetLocalRotation(engine::Quaternion::Euler(angleV3));
}
