/*
 * Runs one explosion from trigger to removal: Awake caches the components and sets the clip speed,
 * PlayBulletAnim starts a clip, and the clip's end event leads through OnAnimComplete to
 * DestorySelf. The shared TroopEnemyManager::animBoomNum drops by one per instance, however often
 * the end is reported.
 */
#include "modes/troopflow/troop_boom_animation.h"

#include <string>

#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

void TroopBoomAnimation::Awake() {
    RW_PATCH(TroopBoomAnimation, Awake);
    engine::GameObject* go = GetGameObject();
    if (!go) return;
    spriteR = engine::Ref<engine::SpriteRenderer>(go->GetComponent<engine::SpriteRenderer>());
    animator = engine::Ref<engine::Animator>(go->GetComponent<engine::Animator>());
    if (engine::Animator* a = animator.Get()) a->SetSpeed(kBoomSpeed);
}

void TroopBoomAnimation::Start() {
    RW_PATCH(TroopBoomAnimation, Start);
    inited = true;
}

bool TroopBoomAnimation::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    // Returning false marks other event names as not handled here.
    if (event.functionName != "OnAnimComplete") return false;
    OnAnimComplete();
    return true;
}

void TroopBoomAnimation::PlayBulletAnim(engine::Vector3 pos, std::int32_t idx) {
    RW_PATCH(TroopBoomAnimation, PlayBulletAnim, pos, idx);
    boomPos = pos;
    animIdx = idx;
    curFrame = 0;
    // The position and index are stored even for an index below 1, but no trigger is set. An index
    // of 2 sets "bullet2".
    if (idx < 1) return;
    // Covers a call made before Awake has filled the reference, so the speed must be set again
    // here too.
    if (!animator.Get()) {
        engine::GameObject* go = GetGameObject();
        animator = engine::Ref<engine::Animator>(go ? go->GetComponent<engine::Animator>() : nullptr);
        if (engine::Animator* a = animator.Get()) a->SetSpeed(kBoomSpeed);
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("bullet" + std::to_string(idx));
}

void TroopBoomAnimation::OnAnimComplete() {
    RW_PATCH(TroopBoomAnimation, OnAnimComplete);
    DestorySelf();
}

void TroopBoomAnimation::DestorySelf() {
    RW_PATCH(TroopBoomAnimation, DestorySelf);
    // A second end (a late event) must not lower the count twice.
    if (m_destroyed) return;
    // Set before the destroy call, so a repeated call stops at the check above.
    m_destroyed = true;
    engine::Object::Destroy(GetGameObject());
    TroopEnemyManager::animBoomNum -= 1;
}
