// Delayed calls by name: they run once after their game time, cancel by name or all at once, and
// never run once their component is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/invoke_repeating.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine {
namespace {

class InvokeHost : public MonoBehaviour {};

// An eighth of a second is exact in binary, so adding up frame times brings no rounding and due
// times fall on whole frames: 0.25 s is two frames, 0.5 s four.
Player::Settings EighthSecondFrames() {
    Player::Settings s;
    s.mode = Player::Mode::FixedDelta;
    s.fixedDeltaTime = 0.125;
    s.fixedTimestep = 0.125;
    return s;
}

TEST(MonoBehaviourInvoke, RunsOnceAfterItsTimeAndCancelsByName) {
    Player player{EighthSecondFrames()};
    InvokeHost* host = GameObject::Create("host")->AddComponent<InvokeHost>();
    std::vector<std::string> ran;
    host->Invoke("A", 0.25f, [&] { ran.push_back("A"); });
    host->Invoke("B", 0.25f, [&] { ran.push_back("B"); });
    host->Invoke("C", 0.5f, [&] { ran.push_back("C"); });
    EXPECT_TRUE(host->IsInvoking("A"));
    host->CancelInvoke("B");
    EXPECT_FALSE(host->IsInvoking("B"));
    // A is due in frame 2 and C in frame 4; the frames beyond would show a call that runs a second
    // time.
    player.RunFrames(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(host->IsInvoking("A"));

    ran.clear();
    host->Invoke("A", 0.25f, [&] { ran.push_back("A"); });
    host->Invoke("C", 0.25f, [&] { ran.push_back("C"); });
    host->CancelInvoke();
    player.RunFrames(4);
    EXPECT_TRUE(ran.empty());
}

TEST(MonoBehaviourInvoke, ACallOfADestroyedComponentNeverRuns) {
    enum class Way { Component, Object, Deactivated };
    for (Way way : {Way::Component, Way::Object, Way::Deactivated}) {
        SCOPED_TRACE(static_cast<int>(way));
        Player player{EighthSecondFrames()};
        GameObject* go = GameObject::Create("host");
        InvokeHost* host = go->AddComponent<InvokeHost>();
        int runs = 0;
        host->Invoke("Later", 0.25f, [&] { ++runs; });
        // One frame of the two the call waits for, so it is still pending when its component goes.
        player.RunFrame();
        if (way == Way::Component) Object::Destroy(host);
        if (way == Way::Object) Object::Destroy(go);
        if (way == Way::Deactivated) go->SetActive(false);
        player.RunFrames(2);
        // Activated again only after the due time has passed: coming back must not bring the call
        // back, as deactivating drops it rather than holding it.
        if (way == Way::Deactivated) go->SetActive(true);
        player.RunFrames(4);
        EXPECT_EQ(runs, 0);
    }
}

TEST(MonoBehaviourInvoke, ARepeatingCallRunsAfterItsDelayThenAtItsRateUntilCancelled) {
    Player player{EighthSecondFrames()};
    InvokeHost* host = GameObject::Create("host")->AddComponent<InvokeHost>();
    std::vector<int> frames;
    // Delay, then rate: due at 0.25 s and 0.75 s, frames 2 and 6, hence 2 frames after start and 4
    // apart. The third, at 1.25 s, would be frame 10, beyond the eight run here.
    InvokeRepeating(*host, "Tick", 0.25f, 0.5f,
                    [&] { frames.push_back(static_cast<int>(Time::FrameCount())); });
    const int start = static_cast<int>(Time::FrameCount());
    player.RunFrames(8);  // 1 s: the calls at 0.25 s and 0.75 s
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 4);
    EXPECT_EQ(frames[0] - start, 2);
    EXPECT_TRUE(host->IsInvoking("Tick"));

    // Time standing still holds the calls; a cancel from inside the call ends them.
    Time::SetTimeScale(0.0f);
    player.RunFrames(8);
    EXPECT_EQ(frames.size(), 2u);
    Time::SetTimeScale(1.0f);
    host->CancelInvoke("Tick");
    int runs = 0;
    InvokeRepeating(*host, "Self", 0.125f, 0.125f, [&] {
        // Due each frame, so eight frames leave room for five more runs if the cancel from inside
        // the third did not hold.
        if (++runs == 3) host->CancelInvoke("Self");
    });
    player.RunFrames(8);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(host->IsInvoking("Self"));

    // No rate: once.
    runs = 0;
    InvokeRepeating(*host, "Once", 0.125f, 0.0f, [&] { ++runs; });
    // Six frames for a call due in the first: a zero rate must not make it due again each frame.
    player.RunFrames(6);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
