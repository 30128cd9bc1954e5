// The events a step sends are those of the clip when the step found them, whatever the steps
// before sent, and whatever a receiver does meanwhile: changes the clip or steps the animator again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"

namespace engine {
namespace {

// Texts longer than a short string's inline room, so a reused copy keeps heap storage.
std::string DueText(const std::string& tag) {
    return tag + " of a text well beyond the inline room of a short string";
}

struct DueRecorder : MonoBehaviour, AnimationEventReceiver {
    std::vector<std::string> heard;  // each event's function and parameters, as heard
    std::function<void(const AnimationEvent&)> onHeard;
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        heard.push_back(event.functionName + "/" + std::to_string(event.intParameter) + "/" +
                        event.stringParameter);
        if (onHeard) onHeard(event);
        return true;
    }
};

AnimationEvent DueEvent(float time, const std::string& tag, int parameter) {
    return {time, DueText(tag), parameter, 0.0f, DueText(tag + " text")};
}

std::string DueHeard(const std::string& tag, int parameter) {
    return DueText(tag) + "/" + std::to_string(parameter) + "/" + DueText(tag + " text");
}

TEST(AnimatorDueEvents, EachStepSendsTheEventsItPassedAsTheClipHeldThem) {
    struct Case {
        const char* name;
        std::vector<AnimationEvent> events;  // the clip's, 1 s long, played once
        std::vector<float> steps;            // the seconds of each step
        // What the receiver does on hearing an event (the animator, its clip).
        std::function<void(const AnimationEvent&, Animator&, AnimationClip&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a step after one with more events sends only its own",
         {DueEvent(0.1f, "a", 1), DueEvent(0.1f, "b", 2), DueEvent(0.1f, "c", 3), DueEvent(0.5f, "d", 4),
          DueEvent(0.9f, "e", 5)},
         {0.2f, 0.4f, 0.1f, 0.3f},
         nullptr,
         {DueHeard("a", 1), DueHeard("b", 2), DueHeard("c", 3), DueHeard("d", 4), DueHeard("e", 5)}},
        {"a step with more events than the one before sends them all",
         {DueEvent(0.1f, "a", 1), DueEvent(0.5f, "b", 2), DueEvent(0.5f, "c", 3), DueEvent(0.5f, "d", 4)},
         {0.2f, 0.4f},
         nullptr,
         {DueHeard("a", 1), DueHeard("b", 2), DueHeard("c", 3), DueHeard("d", 4)}},
        {"a receiver that replaces the clip's events leaves the step's as they were",
         {DueEvent(0.1f, "a", 1), DueEvent(0.1f, "b", 2), DueEvent(0.5f, "c", 3)},
         {0.2f, 0.4f},
         [](const AnimationEvent& e, Animator&, AnimationClip& clip) {
             if (e.intParameter == 1) clip.SetEvents({DueEvent(0.5f, "x", 7), DueEvent(0.5f, "y", 8)});
         },
         {DueHeard("a", 1), DueHeard("b", 2), DueHeard("x", 7), DueHeard("y", 8)}},
        {"a receiver that steps the animator again hears the inner step's events in between",
         {DueEvent(0.1f, "a", 1), DueEvent(0.1f, "b", 2), DueEvent(0.3f, "c", 3), DueEvent(0.3f, "d", 4),
          DueEvent(0.3f, "e", 5), DueEvent(0.7f, "f", 6)},
         {0.2f, 0.6f},
         [](const AnimationEvent& e, Animator& animator, AnimationClip&) {
             if (e.intParameter == 1) animator.Update(0.2f);
         },
         {DueHeard("a", 1), DueHeard("c", 3), DueHeard("d", 4), DueHeard("e", 5), DueHeard("b", 2),
          DueHeard("f", 6)}},
    };
    for (const Case& c : cases) {
        Player player{Player::Settings{}};
        GameObject* go = GameObject::Create("hero");
        auto* recorder = go->AddComponent<DueRecorder>();
        auto* animator = go->AddComponent<Animator>();
        auto clip = std::make_shared<AnimationClip>("attack");
        clip->SetLength(1.0f);
        clip->SetEvents(c.events);
        auto controller = std::make_shared<RuntimeAnimatorController>("hero");
        controller->AddClip(clip);
        animator->SetController(controller);
        recorder->onHeard = [&](const AnimationEvent& e) {
            if (c.act) c.act(e, *animator, *clip);
        };
        for (const float dt : c.steps)
            animator->Update(dt);
        EXPECT_EQ(recorder->heard, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace engine
