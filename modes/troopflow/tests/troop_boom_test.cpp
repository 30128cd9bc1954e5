// The bolt's explosion: its clip by the bolt's type, at speed 2, and its end, which removes the
// object and lowers the manager's explosion count.
#include <gtest/gtest.h>

#include <memory>

#include "modes/troopflow/troop_boom_animation.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

// The idle clip loops and carries no event, so it never ends the explosion by itself. Each bullet
// clip fires OnAnimComplete by name at 0.5 s, its full length, and that call starts the clean-up.
std::shared_ptr<engine::RuntimeAnimatorController> TroopBoomClips() {
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("TroopBoom");
    auto idle = std::make_shared<engine::AnimationClip>("idle");
    idle->SetLength(1.0f);
    idle->SetWrapMode(engine::WrapMode::Loop);
    controller->AddState("idle", idle);
    for (const char* name : {"bullet1", "bullet2"}) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(0.5f);
        clip->AddEvent({0.5f, "OnAnimComplete", 0, 0.0f, ""});
        controller->AddState(name, clip);
    }
    return controller;
}

class TroopBoomTest : public ::testing::Test {
protected:
    TroopBoomTest() : player(Settings()) {
        go = engine::GameObject::Create("TroopBoom");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(TroopBoomClips());
        animator->SetTriggerEntersState(true);
        boom = go->AddComponent<TroopBoomAnimation>();
        // The count is static and outlives a single test, so it gets a known start value here.
        // Starting from 3 makes one decrement read as 2.
        TroopEnemyManager::animBoomNum = 3;
    }
    static engine::Player::Settings Settings() {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.05;
        return s;
    }
    engine::Player player;
    engine::GameObject* go = nullptr;
    engine::Animator* animator = nullptr;
    TroopBoomAnimation* boom = nullptr;
};

TEST_F(TroopBoomTest, IndexZeroIsStoredButPlaysNothing) {
    EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
    boom->PlayBulletAnim({1.0f, 0.0f, 2.0f}, 0);
    EXPECT_EQ(boom->boomPos, (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(boom->animIdx, 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // Twenty frames of 0.05 s are one second, well past the 0.25 s a bullet clip lasts at speed 2.
    // An unchanged count therefore means that no bullet clip was started.
    player.RunFrames(20);
    EXPECT_EQ(TroopEnemyManager::animBoomNum, 3);
}

TEST_F(TroopBoomTest, TheClipsEndRemovesTheObjectAndLowersTheCount) {
    boom->PlayBulletAnim({0.0f, 0.0f, 0.0f}, 2);
    // One frame advances the clip by 0.05 s times 2, or 0.1 s, so the state is entered but the
    // event at 0.5 s is still ahead.
    player.RunFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("bullet2"));
    EXPECT_EQ(TroopEnemyManager::animBoomNum, 3);
    player.RunFrames(10);  // 0.5 s at speed 2 is twice the clip
    EXPECT_EQ(TroopEnemyManager::animBoomNum, 2);
    EXPECT_EQ(engine::GameObject::Find("TroopBoom"), nullptr) << "destroyed, not pooled";
}

// Destruction is deferred to the end of the frame, so the component still exists for the second
// call. It has to remember that it already finished, or the count would drop to 1.
TEST_F(TroopBoomTest, TwoEndsInOneFrameLowerTheCountOnce) {
    boom->OnAnimComplete();
    boom->OnAnimComplete();
    EXPECT_EQ(TroopEnemyManager::animBoomNum, 2);
}

}  // namespace
