/*
 * Fades an audio source's volume linearly over one simulated second in quarter-second frames,
 * checking it half-way and at the end, then checks that a fade whose object was destroyed does not
 * complete.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/tween/audio_fade.h"
#include "platform/tween/ease.h"

namespace {

TEST(AudioFadeTest, FadesTheVolumeAndDiesWithTheSource) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.25;
    engine::Player player(settings);
    auto* obj = engine::GameObject::Create("s");
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->SetVolume(0.8f);
    auto fade = engine::DOFade(source, 0.0f, 1.0f);
    fade->SetEase(engine::Ease::Linear);
    // Two frames are 0.5 s, so 0.8 has fallen by half to 0.4.
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    player.RunFrames(2);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_TRUE(fade->IsComplete());
    auto again = engine::DOFade(source, 1.0f, 1.0f);
    engine::Destroy(obj);
    player.RunFrames(2);
    EXPECT_FALSE(again->IsComplete());
}

}  // namespace
