/*
 * Checks playback of a baked clip on an Instance and the bookkeeping of a Registry. The playback
 * test looks a clip up by name, advances it by hand and reads the frame it stopped on. The
 * registry test links three instances as parent and attachments, then removes the parent and reads
 * what is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/instancing_layer.h"

namespace engine::instancing {
namespace {

// Ten frames at 20 a second, so the clip lasts half a second at normal speed.
std::shared_ptr<BakedAnimation> Baked(WrapMode mode) {
    auto baked = std::make_shared<BakedAnimation>();
    AnimationInfo clip;
    clip.animationName = "die";
    clip.totalFrame = 10;
    clip.fps = 20;
    clip.wrapMode = mode;
    baked->clips.push_back(clip);
    return baked;
}

TEST(InstancingRegistry, AClipThatDoesNotLoopHoldsItsLastFrameAndStops) {
    auto baked = Baked(WrapMode::Once);
    Instance unit;
    unit.baked = baked;
    unit.aniInfo = &baked->clips;
    EXPECT_FALSE(unit.PlayClip("run"));
    ASSERT_TRUE(unit.PlayClip("die"));
    unit.speedParmaeterEx = 2.0f;
    unit.Advance(0.1f);  // 2 x 0.1 x 20 = 4 frames
    EXPECT_FLOAT_EQ(unit.curFrame, 4.0f);
    // Another 8 frames would reach 12; the frame is held at 9, the last of ten counted from 0.
    unit.Advance(0.2f);
    EXPECT_FLOAT_EQ(unit.curFrame, 9.0f);
    EXPECT_FALSE(unit.isPlaying);
}

TEST(InstancingRegistry, RemovingAParentFreesItsAttachmentsAndDrawsCountTheVisible) {
    Registry registry;
    Instance rider, horse, banner;
    for (Instance* i : {&rider, &horse, &banner}) {
        registry.AddBoundingSphere(*i);
        registry.AddInstance(*i);
        registry.AddInstance(*i);  // once only
        i->visible = true;
    }
    Registry::Attach(horse, rider);
    Registry::Attach(horse, banner);
    Registry::Attach(rider, banner);  // moves
    EXPECT_EQ(horse.listAttachment.size(), 1u);
    EXPECT_EQ(banner.parentInstance, &rider);
    banner.visible = false;
    EXPECT_EQ(registry.Draw(), 2);
    // The horse's bounding sphere goes with it, which leaves two of each.
    registry.RemoveInstance(horse);
    EXPECT_EQ(rider.parentInstance, nullptr);
    EXPECT_EQ(registry.Instances().size(), 2u);
    EXPECT_EQ(registry.BoundingSpheres().size(), 2u);
    EXPECT_EQ(registry.DrawPasses(), 1);
}

}  // namespace
}  // namespace engine::instancing
