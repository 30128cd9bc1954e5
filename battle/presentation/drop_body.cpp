/*
 * Moves dropped coins and item boxes to the ground frame by frame, then passes them to the script
 * and back to the model pool. Init supplies the positions, Drop starts the fall and each Update
 * advances it through StepFall until it reports the landing. A coin then rests until Fly hands it
 * to the script, whose callback leads to DestroyCoin. A box waits, plays its closing tween and is
 * pooled in OnDisappeared. UpDown is separate and only needs its start position.
 */
#include "battle/presentation/drop_body.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "assets/pool_manager.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "script/script_call.h"
#include "util/asset_utility.h"
#include "util/p.h"

// --- the fall

float DropBody::FallTime() const {
    // Solves height = yAcce * t * t / 2 for t: a height of 4 with yAcce 8 takes 1 second. The
    // negated comparisons below also return 0 for NaN.
    RW_PATCH(DropBody, FallTime);
    const float height = initPos.y - targetPos.y;
    // A start at (or below) the landing height falls no time at all, and a zero acceleration
    // never divides.
    if (!(height > 0.0f) || !(yAcce > 0.0f)) return 0.0f;
    return std::sqrt(2.0f * height / yAcce);
}

void DropBody::StartFall() {
    RW_PATCH(DropBody, StartFall);
    // A reused body still holds the speed of its last fall.
    ySpeed = 0.0f;
    // Lies at the landing height, so the distance below is purely horizontal.
    const engine::Vector3 above{initPos.x, targetPos.y, initPos.z};
    const float d = engine::Vector3::Distance(above, targetPos);
    const float T = FallTime();
    // With no fall time the approach is immediate (xSpeed 0 marks nothing to divide).
    xSpeed = T > 0.0f ? d / T * xSpeedFactor : 0.0f;
    BattleLinks::Audio().PlaySound(kDropSound, 1.0f);
    engine::DOScale(GetTransform(), engine::Vector3::One(), T)->SetEase(engine::Ease::Linear);
}

bool DropBody::StepFall(float dt) {
    RW_PATCH(DropBody, StepFall, dt);
    engine::Vector3 p = GetTransform()->Position();
    // Computed from the fixed end points, not the current position, so the answer stays the same
    // throughout a fall.
    if (FallTime() <= 0.0f) {
        // Landed on the first frame.
        GetTransform()->SetPosition(targetPos);
        return true;
    }
    // xSpeed acts as a share of the remaining gap per second, not a distance. A horizontal
    // distance of 4, a fall time of 1 and the factor 0.5 give 2, so a frame of 0.02 s closes 4% of
    // the gap. The clamp stops a long frame from overshooting.
    const float t = std::clamp(xSpeed * dt, 0.0f, 1.0f);
    // Uses the speed from before this frame, so it must come before the update below. With yAcce 8
    // and frames of 0.1 s the body drops 0.04, then 0.12, which matches 0.16 for 0.2 s of free
    // fall. The maximum keeps it from sinking below the landing height.
    const float y = std::max(targetPos.y, p.y - (ySpeed * dt + yAcce * 0.5f * dt * dt));
    ySpeed += yAcce * dt;
    p.x += (targetPos.x - p.x) * t;
    p.z += (targetPos.z - p.z) * t;
    p.y = y;
    GetTransform()->SetPosition(p);
    // The horizontal gap shrinks but does not close exactly, so within 0.1 units counts as landed.
    // In the example with distance 4 the body touches the ground after 1 s and slides on until
    // about 1.8 s.
    return (targetPos - p).SqrMagnitude() < 0.01f;
}

lua::LuaRef DropBody::FindScript() {
    RW_PATCH_STATIC(DropBody, FindScript);
    return ScriptCall::Find(kScriptTable, kScriptFunction);
}

// --- coins

std::int32_t DropCoin::PoolKey() {
    RW_PATCH_STATIC(DropCoin, PoolKey);
    return PoolManager::KeyHash(AssetUtility::GetModelPrefabAsset(kModelName));
}

void DropCoin::Init(engine::Vector3 initPos_, engine::Vector3 targetPos_, engine::Vector3 flyTargetPos_) {
    RW_PATCH(DropCoin, Init, initPos_, targetPos_, flyTargetPos_);
    initPos = initPos_;
    targetPos = targetPos_;
    flyTargetPos = flyTargetPos_;
    mCoinPhase = CoinPhase::None;
    // Needed on every reuse: with the flag still set, DestroyCoin would refuse to pool the coin
    // again.
    m_pooled = false;
}

void DropCoin::Drop() {
    RW_PATCH(DropCoin, Drop);
    mCoinPhase = CoinPhase::Drop;
    StartFall();
}

void DropCoin::TakeRenderer() {
    RW_PATCH(DropCoin, TakeRenderer);
    // A model without a child leaves the renderer empty, and Fly tries again.
    if (GetTransform()->ChildCount() == 0) return;
    mMeshRenderer = GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = mMeshRenderer.Get())
        if (auto material = r->GetMaterial()) mColor = material->GetColor();
}

void DropCoin::Start() {
    RW_PATCH(DropCoin, Start);
    TakeRenderer();
    mluaStartDropCoinFly = FindScript();
}

void DropCoin::Update() {
    RW_PATCH(DropCoin, Update);
    if (mCoinPhase != CoinPhase::Drop) return;
    // None after the landing means the coin lies still until Fly is called.
    if (StepFall(engine::Time::DeltaTime())) mCoinPhase = CoinPhase::None;
}

void DropCoin::Fly() {
    RW_PATCH(DropCoin, Fly);
    if (mCoinPhase == CoinPhase::Fly) return;
    // Only when missing, because reading the colour again after a flight has made it transparent
    // would lose the original alpha.
    if (!mMeshRenderer) TakeRenderer();
    if (!mluaStartDropCoinFly.IsFunction()) mluaStartDropCoinFly = FindScript();
    // Returns before the phase or colour changes, so without the script the coin stays visible and
    // Fly can be called again.
    if (!mluaStartDropCoinFly.IsFunction()) return;
    mCoinPhase = CoinPhase::Fly;
    BattleLinks::Audio().PlaySound(kPickupSound, 1.0f);
    if (engine::MeshRenderer* r = mMeshRenderer.Get())
        if (auto material = r->GetMaterial())
            material->SetColor((engine::Color{mColor.r, mColor.g, mColor.b, 0.0f}));
    // The script may call back after the coin is gone; the callback then does nothing.
    engine::Ref<DropCoin> self(this);
    const auto done = Delegate<void()>::FromCallable([self] {
        if (DropCoin* coin = self.Get()) coin->DestroyCoin();
    });
    try {
        mluaStartDropCoinFly.Call<void>(GetTransform(), done);
    } catch (const std::exception& e) {
        P::LogError(e.what());
    }
}

void DropCoin::DestroyCoin() {
    RW_PATCH(DropCoin, DestroyCoin);
    mCoinPhase = CoinPhase::None;
    // Restored before the push so that the next user of the pooled model does not get a
    // transparent coin.
    if (engine::MeshRenderer* r = mMeshRenderer.Get())
        if (auto material = r->GetMaterial()) material->SetColor(mColor);
    // A second push would put the same object in the pool twice, and two users could then receive
    // it.
    if (m_pooled) {
        engine::Transform* parent = GetTransform()->Parent();
        engine::Debug::LogWarning("回收错误，已经在对象池，parent.name:" +
                                  (parent ? parent->GetGameObject()->Name() : std::string()));
        return;
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    m_pooled = true;
    pool->PushHash(PoolKey(), GetGameObject());
}

// --- item boxes

std::int32_t DropItemBox::PoolKey() {
    RW_PATCH_STATIC(DropItemBox, PoolKey);
    return PoolManager::KeyHash(AssetUtility::GetModelPrefabAsset(kModelName));
}

void DropItemBox::Init(std::int32_t curDropIndex_, engine::Vector3 initPos_, engine::Vector3 targetPos_,
                       const std::string& args) {
    RW_PATCH(DropItemBox, Init, curDropIndex_, initPos_, targetPos_, args);
    curDropIndex = curDropIndex_;
    initPos = initPos_;
    targetPos = targetPos_;
    mArgs = args;
    mItemBoxPhase = ItemBoxPhase::None;
}

void DropItemBox::Drop() {
    RW_PATCH(DropItemBox, Drop);
    mItemBoxPhase = ItemBoxPhase::Drop;
    StartFall();
}

void DropItemBox::Start() {
    RW_PATCH(DropItemBox, Start);
    mluaDisappearItemBox = FindScript();
}

namespace {

// Both parameters are taken by value, so they live in the coroutine across the wait; the reference
// is checked afterwards because the box may be gone by then.
engine::Coroutine DestroyLater(engine::Ref<DropItemBox> box, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (DropItemBox* b = box.Get()) b->DestroyItemBox();
}

}  // namespace

void DropItemBox::Update() {
    RW_PATCH(DropItemBox, Update);
    if (mItemBoxPhase == ItemBoxPhase::Drop) {
        if (StepFall(engine::Time::DeltaTime())) mItemBoxPhase = ItemBoxPhase::WaitDisappear;
    } else if (mItemBoxPhase == ItemBoxPhase::WaitDisappear) {
        StartCoroutine(DestroyLater(engine::Ref<DropItemBox>(this), waitDisappearTime));
        // Leaving the phase at once makes sure that only one delayed destruction is started per
        // landing.
        mItemBoxPhase = ItemBoxPhase::None;
    }
}

void DropItemBox::DestroyItemBox() {
    RW_PATCH(DropItemBox, DestroyItemBox);
    engine::Ref<DropItemBox> self(this);
    mSequence = engine::DOTween::Sequence();
    // The tweens run one after the other: with the default times 0.3 s of bounce and 0.5 s of
    // swelling to 1.3, so OnDisappeared runs after 0.8 s.
    auto bounce = engine::DOScale(GetTransform(), engine::Vector3::One(), clickTime);
    bounce->SetEase(engine::Ease::OutBounce);
    auto swell =
        engine::DOScale(GetTransform(), (engine::Vector3{scaleFactor, scaleFactor, scaleFactor}), scaleTime);
    swell->SetEase(engine::Ease::Linear);
    mSequence->Append(bounce).Append(swell);
    mSequence->OnComplete(engine::Unowned([self] {
        DropItemBox* box = self.Get();
        if (!box) {
            P::LogError("DestroyItemBox Error--------------------------------------");
            return;
        }
        box->OnDisappeared();
    }));
}

void DropItemBox::OnDisappeared() {
    RW_PATCH(DropItemBox, OnDisappeared);
    mItemBoxPhase = ItemBoxPhase::Disappear;
    // The box's index, arguments and transform are still used after this push, so pushing must not
    // destroy the object.
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->PushHash(PoolKey(), GetGameObject());
    BattleLinks::Flow().RemoveBossDropItemIndex(curDropIndex);
    // Looked up again if Start found nothing, for instance because the script was not loaded yet.
    if (!mluaDisappearItemBox.IsFunction()) mluaDisappearItemBox = FindScript();
    if (!mluaDisappearItemBox.IsFunction()) return;
    try {
        mluaDisappearItemBox.Call<void>(GetTransform(), mArgs);
    } catch (const std::exception& e) {
        P::LogError(e.what());
    }
}

// --- bobbing

void UpDown::Start() {
    RW_PATCH(UpDown, Start);
    // Update offsets from this fixed position rather than the current one, so the motion cannot
    // drift.
    originPos = GetTransform()->LocalPosition();
}

void UpDown::Update() {
    RW_PATCH(UpDown, Update);
    // A zero period would make fmod return NaN and corrupt the position.
    if (!(duration > 0.0f)) return;
    const float phase = std::fmod(engine::Time::GetTime(), duration);
    // With range 10 and duration 2 the depth is 10 at phase 0, 5 at 0.5, 0 at 1 and 5 again at
    // 1.5. The phase comes from the global clock, so objects with equal durations bob in step.
    const float depth = range * std::fabs(phase - duration / 2.0f);
    GetTransform()->SetLocalPosition(originPos - engine::Vector3::Up() * depth);
}
