// Events that game code adds to and takes off shared clips: the approximate time match, removal by
// int parameter, and an animator rebound to its controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/math/mathf.h"

namespace engine {
namespace {

TEST(ClipEvents, HasEventMatchesTimeWithinARelativeMillionth) {
    AnimationClip clip("attack");
    clip.SetLength(2.0f);
    clip.AddEvent({0.5f, "OnSkillAniDamageEvent", 1003, 0.0f, "1.2"});
    struct Case {
        const char* function;
        int intParameter;
        float time;
        bool found;
    };
    const std::vector<Case> cases = {
        {"OnSkillAniDamageEvent", 1003, 0.5f, true},
        {"OnSkillAniDamageEvent", 1003, 0.5f * (1.0f + 4e-7f), true},  // inside the tolerance
        {"OnSkillAniDamageEvent", 1003, 0.5f * (1.0f + 4e-6f), false},
        {"OnSkillAniDamageEvent", 1004, 0.5f, false},
        {"OnSkillAniBuffEvent", 1003, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clip.HasEvent(c.function, c.intParameter, c.time), c.found) << c.function << " " << c.time;
    // The string parameter counts only when it is given.
    const std::string same = "1.2", other = "0.8";
    EXPECT_TRUE(clip.HasEvent("OnSkillAniDamageEvent", 1003, 0.5f, &same));
    EXPECT_FALSE(clip.HasEvent("OnSkillAniDamageEvent", 1003, 0.5f, &other));
    // Near zero a few denormals still match.
    clip.AddEvent({0.0f, "OnStart", 7, 0.0f, ""});
    EXPECT_TRUE(clip.HasEvent("OnStart", 7, 1e-44f));
}

// The look-up reads only the events near the asked time: it must answer what a walk of every event
// answers, at the tolerance's edges, among many events of equal and close times, for negative,
// tiny and huge times, and with an event at a NaN time among them (whose order says nothing).
TEST(ClipEvents, HasEventAnswersAsAWalkOfEveryEvent) {
    const auto walked = [](const AnimationClip& clip, const std::string& function, int intParameter,
                           float time) {
        return std::any_of(clip.Events().begin(), clip.Events().end(), [&](const AnimationEvent& e) {
            return e.intParameter == intParameter && Mathf::Approximately(e.time, time) &&
                   e.functionName == function;
        });
    };
    const float times[] = {-3.0f, -1e-30f, 0.0f, 1e-44f, 1e-38f,       0.1f,  0.1f, 0.1000001f,
                           0.5f,  0.5f,    0.5f, 1.0f,   1.0f + 1e-6f, 7.25f, 1e6f, 3e38f};
    struct Case {
        const char* name;
        bool nanEvent;   // an event at a NaN time added among them
        bool setAtOnce;  // SetEvents rather than AddEvent one by one
    };
    const Case cases[] = {
        {"added", false, false}, {"set", false, true}, {"nan added", true, false}, {"nan set", true, true}};
    for (const Case& c : cases) {
        AnimationClip clip("attack");
        std::vector<AnimationEvent> events;
        for (int i = 0; i < static_cast<int>(std::size(times)); ++i)
            events.push_back(
                {times[i], i % 2 ? "OnSkillAniBuffEvent" : "OnSkillAniDamageEvent", 100 + i % 3, 0.0f, ""});
        if (c.nanEvent)
            events.insert(events.begin() + 5,
                          {std::numeric_limits<float>::quiet_NaN(), "OnSkillAniDamageEvent", 100, 0.0f, ""});
        if (c.setAtOnce) {
            clip.SetEvents(events);
        } else {
            for (const AnimationEvent& e : events)
                clip.AddEvent(e);
        }
        int matched = 0;
        for (const float t : times) {
            // Each event time, a few float steps around it and around its tolerance's edges.
            std::vector<float> asked = {t, std::numeric_limits<float>::infinity(), std::nanf("")};
            for (const float scale : {1.0f + 9e-7f, 1.0f + 1.1e-6f, 1.0f - 9e-7f, 1.0f - 1.1e-6f}) {
                // Two float steps either side of the scaled time.
                const float q = t * scale;
                const float below = std::nextafter(q, -INFINITY), above = std::nextafter(q, INFINITY);
                asked.insert(asked.end(), {std::nextafter(below, -INFINITY), below, q, above,
                                           std::nextafter(above, INFINITY)});
            }
            for (const float q : asked)
                for (const char* function : {"OnSkillAniDamageEvent", "OnSkillAniBuffEvent"})
                    for (int intParameter = 100; intParameter < 103; ++intParameter) {
                        const bool expected = walked(clip, function, intParameter, q);
                        matched += expected ? 1 : 0;
                        EXPECT_EQ(clip.HasEvent(function, intParameter, q), expected)
                            << c.name << " " << function << " " << intParameter << " at " << q;
                    }
        }
        EXPECT_GT(matched, 0) << c.name;
    }
    // An event removed leaves the look-up reading the rest in order; a NaN one removed too.
    AnimationClip clip("attack");
    clip.AddEvent({std::numeric_limits<float>::quiet_NaN(), "A", 1, 0.0f, ""});
    clip.AddEvent({0.25f, "A", 2, 0.0f, ""});
    clip.AddEvent({0.75f, "A", 2, 0.0f, ""});
    clip.RemoveEventsByIntParameter(1);
    EXPECT_TRUE(clip.HasEvent("A", 2, 0.25f));
    EXPECT_TRUE(clip.HasEvent("A", 2, 0.75f * (1.0f + 5e-7f)));
    EXPECT_FALSE(clip.HasEvent("A", 2, 0.5f));
}

TEST(ClipEvents, RemoveByIntParameterKeepsTheOthersInOrder) {
    AnimationClip clip("attack");
    clip.AddEvent({0.1f, "A", 1, 0.0f, "a"});
    clip.AddEvent({0.2f, "B", 2, 0.0f, "b"});
    clip.AddEvent({0.3f, "C", 1, 0.0f, "c"});
    clip.AddEvent({0.3f, "D", 3, 0.0f, "d"});
    EXPECT_EQ(clip.RemoveEventsByIntParameter(1), 2u);
    ASSERT_EQ(clip.Events().size(), 2u);
    EXPECT_EQ(clip.Events()[0].functionName, "B");
    EXPECT_EQ(clip.Events()[1].functionName, "D");
    EXPECT_EQ(clip.RemoveEventsByIntParameter(9), 0u);
}

struct Heard : MonoBehaviour, AnimationEventReceiver {
    std::vector<std::string> calls;
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        calls.push_back(event.functionName);
        return true;
    }
};

TEST(ClipEvents, RebindReturnsToTheFirstStateAndSeesNewEvents) {
    Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    Player player(settings);
    auto controller = std::make_shared<RuntimeAnimatorController>("unit");
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->SetLength(1.0f);
    auto attack = std::make_shared<AnimationClip>("attack");
    attack->SetLength(1.0f);
    controller->AddClip(idle);
    controller->AddClip(attack);
    GameObject* go = GameObject::Create("model");
    auto* heard = go->AddComponent<Heard>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play("attack");
    player.RunFrames(3);
    animator->SetTrigger("kept");

    idle->AddEvent({0.15f, "OnIdle", 0, 0.0f, ""});
    animator->Rebind();
    EXPECT_EQ(animator->RebindCount(), 1);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetTrigger("kept"));
    player.RunFrames(2);
    EXPECT_EQ(heard->calls, std::vector<std::string>{"OnIdle"});
}

struct Thrower : MonoBehaviour, AnimationEventReceiver {
    bool ReceiveAnimationEvent(const AnimationEvent&) override {
        throw std::runtime_error("receiver failed");
    }
};

TEST(ClipEvents, ReceiversFollowTheObjectsComponents) {
    Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    Player player(settings);
    auto controller = std::make_shared<RuntimeAnimatorController>("unit");
    auto clip = std::make_shared<AnimationClip>("attack");
    clip->SetLength(1.0f);
    clip->SetWrapMode(WrapMode::Loop);
    clip->AddEvent({0.05f, "OnHit", 0, 0.0f, ""});
    controller->AddClip(clip);
    GameObject* go = GameObject::Create("model");
    go->AddComponent<Thrower>();
    auto* first = go->AddComponent<Heard>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    LogCapture log;
    animator->Update(0.1f);  // a throwing receiver is logged; the next one is still told
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(log.CountContaining("receiver failed"), 1u);

    auto* second = go->AddComponent<Heard>();  // joins from the next event on
    animator->Update(1.0f);
    EXPECT_EQ(first->calls.size(), 2u);
    EXPECT_EQ(second->calls.size(), 1u);

    Destroy(first);
    player.RunFrames(1);  // the destroy takes effect at the end of the frame
    const std::size_t before = second->calls.size();
    animator->Update(1.0f);
    EXPECT_EQ(second->calls.size(), before + 1);
    EXPECT_EQ(animator->DroppedEventCount(), 0);
    go->SetActive(false);
    animator->Update(1.0f);  // an inactive object takes no event
    EXPECT_EQ(animator->DroppedEventCount(), 1);
}

}  // namespace
}  // namespace engine
