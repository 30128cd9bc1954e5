// Animation clips and the legacy Animation component as kept state.

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::WrapMode;

TEST(AnimationClip, EventsStayInTimeOrder) {
    AnimationClip clip("attack");
    clip.AddEvent({0.5f, "OnEvent", 2, 0.0f, ""});
    clip.AddEvent({0.1f, "OnEvent", 1, 0.0f, ""});
    clip.AddEvent({0.5f, "OnHit", 0, 1.5f, "spear"});
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].intParameter, 1);
    EXPECT_EQ(clip.Events()[1].intParameter, 2);  // equal times: in the order added
    EXPECT_EQ(clip.Events()[2].functionName, "OnHit");
    EXPECT_EQ(clip.Events()[2].stringParameter, "spear");

    // The new list replaces the old one and is sorted too: "A" at 1.0 s comes first, though the
    // earlier events began at 0.1 s.
    clip.SetEvents({{2.0f, "B", 0, 0.0f, ""}, {1.0f, "A", 0, 0.0f, ""}});
    EXPECT_EQ(clip.Events().front().functionName, "A");

    // A negative length is held at 0.
    clip.SetLength(-1.0f);
    EXPECT_EQ(clip.Length(), 0.0f);
}

// A quarter second is exact in binary, so frame counts meet clip lengths without rounding: 2
// frames are exactly 0.5 s.
engine::Player::Settings QuarterSecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.25;
    return s;
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    clip->SetWrapMode(mode);
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    // Members are initialized in this order: the player exists before the object is created, and
    // the object before its component is added.
    engine::Player player{QuarterSecondFrames()};
    engine::GameObject* go = engine::GameObject::Create("unit");
    Animation* animation = go->AddComponent<Animation>();
};

TEST_F(AnimationTest, AClipPlaysForItsLengthUnlessItLoops) {
    animation->AddClip(Clip("idle", 1.0f, WrapMode::Loop), "idle");
    animation->AddClip(Clip("attack", 0.5f), "attack");
    EXPECT_EQ(animation->GetClipCount(), 2);

    EXPECT_TRUE(animation->Play("attack"));
    EXPECT_TRUE(animation->IsPlaying("attack"));
    EXPECT_FALSE(animation->IsPlaying("idle"));
    // 2 frames of 0.25 s use up the whole 0.5 s of "attack", which does not loop.
    player.RunFrames(2);
    EXPECT_FALSE(animation->IsPlaying());

    animation->CrossFade("idle");
    // 5 s, five lengths of "idle": its own Loop mode keeps it playing.
    player.RunFrames(20);
    EXPECT_EQ(animation->PlayingClipName(), "idle");

    // The component's wrap mode serves a clip that has none of its own.
    animation->SetWrapMode(WrapMode::Loop);
    // "attack" has WrapMode::Default, so the component's Loop now carries it through 5 s, ten
    // times its length.
    animation->Play("attack");
    player.RunFrames(20);
    EXPECT_TRUE(animation->IsPlaying("attack"));
    animation->Stop("idle");  // not the one playing
    EXPECT_TRUE(animation->IsPlaying());
    animation->Stop("attack");
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, AnUnknownClipIsNotPlayed) {
    // Has to exist before the Play call whose message it captures.
    engine::LogCapture log;
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(log.Contains("missing"));
    EXPECT_FALSE(animation->Play());  // no default clip
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenTheComponentBecomesActive) {
    animation->SetClip(Clip("spawn", 1.0f));
    go->SetActive(false);
    EXPECT_FALSE(animation->Play());  // inactive: refused
    // Activation alone starts the default clip; no frame has to run first.
    go->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("spawn"));
    animation->SetEnabled(false);
    EXPECT_FALSE(animation->IsPlaying());

    // Has to come before enabling, which would otherwise start the clip again.
    animation->SetPlayAutomatically(false);
    animation->SetEnabled(true);
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
