/*
 * Checks how skill events get onto animation clips, which receiver answers which event name, and
 * how state speeds are shared between models. Clips belong to a controller that the models of a
 * test share, so work done by one model's Start is visible to the next, and the tests look for
 * exactly that sharing. Components that act in Start need a player frame before anything can be
 * asserted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/animation_speed_state.h"
#include "battle/presentation/enemy_animator_event.h"
#include "battle/presentation/player_animator_event.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

struct AnimTest : ::testing::Test {
    engine::Player player;
    std::shared_ptr<engine::RuntimeAnimatorController> controller =
        std::make_shared<engine::RuntimeAnimatorController>("Enemy");
    // Registers the clip with the shared controller and returns it, so a test can inspect the very
    // object that the components change. Clips have to be added before StartEnemy, whose frame
    // runs the Start that gives them events.
    std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetLength(length);
        controller->AddClip(clip);
        return clip;
    }
    EnemyAnimatorEvent* StartEnemy() {
        engine::GameObject* unit = engine::GameObject::Create("EnemyUnit");
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->GetTransform()->SetParent(unit->GetTransform(), false);
        model->AddComponent<engine::Animator>()->SetController(controller);
        auto* events = model->AddComponent<EnemyAnimatorEvent>();
        player.RunFrame();  // Start
        return events;
    }
};

// All 1000 enemies share the controller, so a Start that added events blindly would leave 2000 on
// each clip instead of 2.
TEST_F(AnimTest, AttackSkillAndDeathClipsGetBothEventsOnceHoweverManyEnemiesStart) {
    auto attack = Clip("attack", 1.0f);
    auto die = Clip("die", 2.0f);
    auto run = Clip("run", 1.0f);
    for (int i = 0; i < 1000; ++i)
        StartEnemy();
    ASSERT_EQ(attack->Events().size(), 2u);
    EXPECT_EQ(attack->Events()[0].functionName, "OnSkillAniatorEvent");
    EXPECT_EQ(attack->Events()[0].time, 0.66f);
    EXPECT_EQ(attack->Events()[1].functionName, "OnSkillAniEndEvent");
    EXPECT_EQ(attack->Events()[1].stringParameter, "attack");
    EXPECT_EQ(attack->Events()[1].time, 1.0f);
    ASSERT_EQ(die->Events().size(), 2u);
    // The event time scales with the clip: 0.66 of a length of 2 seconds is 1.32, not a fixed
    // 0.66.
    EXPECT_EQ(die->Events()[0].time, 0.66f * 2.0f);
    EXPECT_TRUE(run->Events().empty()) << "other clips get nothing";
}

TEST_F(AnimTest, AClipAlreadyHoldingOneEventGetsOnlyTheOther) {
    struct Case {
        const char* existing;
        float time;
        std::size_t added;
        const char* addedName;
    };
    // The first event counts as present only at its own time, 0.66 of the length: one at 0.5 does
    // not, so both are added and the clip ends with three. An end event counts even at 0.2,
    // although a new one would go at 1.0.
    const Case table[] = {
        {"OnSkillAniatorEvent", 0.66f, 1, "OnSkillAniEndEvent"},
        {"OnSkillAniEndEvent", 0.2f, 1, "OnSkillAniatorEvent"},
        {"OnSkillAniatorEvent", 0.5f, 2, nullptr},  // at another time: both are added
    };
    for (const Case& c : table) {
        engine::AnimationClip clip("skill1");
        clip.SetLength(1.0f);
        engine::AnimationEvent e;
        e.functionName = c.existing;
        e.time = c.time;
        clip.AddEvent(e);
        EnemyAnimatorEvent::AddSkillEvents(clip);
        EXPECT_EQ(clip.Events().size(), 1 + c.added) << c.existing;
        if (c.addedName) {
            bool found = false;
            // The time check makes sure the match is the added event and not the one put there by
            // the test.
            for (const auto& ev : clip.Events())
                found |= ev.functionName == c.addedName && ev.time != c.time;
            EXPECT_TRUE(found) << c.existing;
        }
    }
}

// No frame is run and no Animator is added, so the answer depends on the function name alone.
TEST_F(AnimTest, ReceiversAnswerTheirNamesOnly) {
    auto* enemy = engine::GameObject::Create("e")->AddComponent<EnemyAnimatorEvent>();
    auto* hero = engine::GameObject::Create("h")->AddComponent<PlayerAnimatorEvent>();
    engine::AnimationEvent e;
    for (const char* name : {"OnSkillAniEndEvent", "ScorpionReleaseEvent", "OnZhuGeLiangReleaseEvent"}) {
        e.functionName = name;
        EXPECT_TRUE(enemy->ReceiveAnimationEvent(e)) << name;
    }
    e.functionName = "OnSkillAniatorEvent";
    EXPECT_FALSE(enemy->ReceiveAnimationEvent(e)) << "no component receives it";
    EXPECT_FALSE(hero->ReceiveAnimationEvent(e));
    e.functionName = "OnSkillBlendFunEvent";
    EXPECT_TRUE(hero->ReceiveAnimationEvent(e));
    e.functionName = "ScorpionReleaseEvent";
    EXPECT_FALSE(hero->ReceiveAnimationEvent(e));
}

// The speed table is static and goes by state name: setting "attack" through a changes b as soon
// as b plays that state.
TEST_F(AnimTest, ASpeedSetOnOneModelReachesEveryModelInThatState) {
    Clip("attack", 1.0f);
    Clip("stay", 1.0f);
    auto make = [&](float speed) {
        engine::GameObject* go = engine::GameObject::Create("Soldier");
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // Must come before AddComponent: the component remembers the animator's speed as it wakes,
        // and that is the value b returns to at the end.
        animator->SetSpeed(speed);
        go->AddComponent<AnimationSpeedState>();
        return animator;
    };
    engine::Animator* a = make(1.5f);
    engine::Animator* b = make(0.5f);
    a->GetGameObject()->GetComponent<AnimationSpeedState>()->SetSpeed("attack", 2.0f);
    a->Play("attack");
    b->Play("stay");
    player.RunFrame();
    EXPECT_EQ(a->Speed(), 2.0f);
    EXPECT_EQ(b->Speed(), 0.5f) << "its speed when it woke";
    b->Play("attack");
    player.RunFrame();
    EXPECT_EQ(b->Speed(), 2.0f);
    engine::Object::DestroyImmediate(b->GetGameObject()->GetComponent<AnimationSpeedState>());
    EXPECT_EQ(b->Speed(), 0.5f) << "back to its own speed";
    // The table outlives the test, and a leftover "attack" entry would change models in later
    // ones.
    AnimationSpeedState::dic().clear();
}

}  // namespace
