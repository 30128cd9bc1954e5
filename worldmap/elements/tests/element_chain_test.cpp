// The tinted element chain on a loaded model: seasons, day and night, camp, highlights, fade,
// the press bounce, edit mode and clicks.

#include <gtest/gtest.h>

#include "platform/render/shader.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/elements/tests/chain_fixture.h"

namespace {

using chain_test::ChainFixture;
using chain_test::TintedElement;

// Adds nothing to ChainFixture, so the helpers these tests call, such as Shown, Renderers and
// Parts, are inherited from there. State belonging to one test stays inside its body.
class ElementChainTest : public ChainFixture {};

// Walks one element through three season blends and reads the result back from its renderers'
// property blocks. The blend ratio is the third argument, where 1 means the new season has fully
// arrived.
TEST_F(ElementChainTest, SnowMovesOnlyIntoOrOutOfWinter) {
    auto e = Shown<DefaultData>(5);
    auto rs = Renderers(*e);
    ASSERT_EQ(rs.size(), 2u);
    // The blocks are emptied first, so a property found later can only come from the season
    // changes below.
    for (engine::Renderer* r : rs)
        r->SetPropertyBlock({});
    e->SeasonChange(SeasonEnum::Spring, SeasonEnum::Summer, 0.5f);
    engine::MaterialPropertyBlock block = BlockOf(rs[0]);
    // Half way from spring {0.5, 1, 0.5} to summer {1, 1, 0}: red is (0.5 + 1) / 2 = 0.75 and blue
    // is (0.5 + 0) / 2 = 0.25.
    EXPECT_EQ(block.GetColor("_MainColor"), (engine::Color{0.75f, 1.0f, 0.25f, 1.0f}));
    EXPECT_FALSE(block.HasProperty("_Snow"));
    e->SeasonChange(SeasonEnum::Summer, SeasonEnum::Winter, 0.5f);
    // Entering winter at ratio 0.5 gives 0.375, so snow grows with the ratio instead of switching
    // on at once.
    EXPECT_FLOAT_EQ(BlockOf(rs[0]).GetFloat("_Snow"), 0.375f);
    e->SeasonChange(SeasonEnum::Winter, SeasonEnum::Spring, 1.0f);
    // Leaving winter at ratio 1 must write an explicit 0, or the last snow value would stay in the
    // block. The second renderer is read here to show that the change reaches both.
    EXPECT_FLOAT_EQ(BlockOf(rs[1]).GetFloat("_Snow"), 0.0f);
    EXPECT_EQ(BlockOf(rs[1]).GetColor("_MainColor"), (engine::Color{0.5f, 1.0f, 0.5f, 1.0f}));
}

// The element remembers the last season and day/night arguments and skips a call that repeats
// them. An emptied block is the probe: it stays empty if the call was skipped.
TEST_F(ElementChainTest, ARepeatedCallWritesOnceUntilRefreshChangeForgets) {
    auto e = Shown<DefaultData>(5);
    auto rs = Renderers(*e);
    e->SeasonChange(SeasonEnum::Spring, SeasonEnum::Autumn, 0.25f);
    e->DayNightChange(DayNightEnum::Night, 0.5f);
    rs[0]->SetPropertyBlock({});
    e->SeasonChange(SeasonEnum::Spring, SeasonEnum::Autumn, 0.25f);
    e->DayNightChange(DayNightEnum::Night, 0.5f);
    EXPECT_TRUE(BlockOf(rs[0]).IsEmpty());
    // RefreshChange drops the remembered arguments but also writes the colours itself, so the
    // block has to be emptied again before the repeated season call can be judged.
    e->RefreshChange(true);
    rs[0]->SetPropertyBlock({});
    e->SeasonChange(SeasonEnum::Spring, SeasonEnum::Autumn, 0.25f);
    EXPECT_TRUE(BlockOf(rs[0]).HasProperty("_MainColor"));
}

TEST_F(ElementChainTest, LamplightFollowsTheDayNightRatio) {
    auto e = Shown<DefaultData>(5);
    auto rs = Renderers(*e);
    e->DayNightChange(DayNightEnum::Night, 0.0f);
    // At ratio 0 the alpha is 0 as well as the colour, so the expected value is not opaque black.
    EXPECT_EQ(BlockOf(rs[0]).GetColor("_LamplightColor"), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    e->DayNightChange(DayNightEnum::Night, 1.0f);
    EXPECT_EQ(BlockOf(rs[0]).GetColor("_LamplightColor"), (engine::Color{1.0f, 0.875f, 0.5f, 1.0f}));
}

// Separates two groups of writes: season and camp colours skip a disabled renderer, while
// selection, rhythm and alpha still reach it.
TEST_F(ElementChainTest, ADisabledRendererFollowsOnlySelectionRhythmAndFade) {
    auto e = Shown<BuildingData>(5);
    auto rs = Renderers(*e);
    rs[1]->SetEnabled(false);
    rs[1]->SetPropertyBlock({});
    // Changing the camp in the data alone touches no renderer in this test; the refresh on the
    // next line carries it into the blocks.
    e->Data()->camp = CampEnum::Enemy;
    e->RefreshChange(true);
    e->SetIsSelected(true);
    e->SetIsRhythm(true);
    e->SetAlpha(0.5f);
    const engine::MaterialPropertyBlock off = BlockOf(rs[1]);
    EXPECT_FALSE(off.HasProperty("_MainColor"));
    EXPECT_FALSE(off.HasProperty("_ReplaceColor"));
    EXPECT_FLOAT_EQ(off.GetFloat("_Selected"), 1.0f);
    EXPECT_FLOAT_EQ(off.GetFloat("_Rhythm"), 1.0f);
    EXPECT_FLOAT_EQ(off.GetFloat("_Alpha"), 0.5f);
    // The enabled renderer is the control: it proves the enemy colour really was written, so its
    // absence from the disabled one means something.
    EXPECT_EQ(BlockOf(rs[0]).GetColor("_ReplaceColor"), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ElementChainTest, CampColoursOnlyForServerDataAndForeignPropertiesSurvive) {
    auto plain = Shown<DefaultData>(5);
    auto rs = Renderers(*plain);
    engine::MaterialPropertyBlock foreign;
    // Stands for a property that some other code put on the renderer. The element must add to the
    // existing block; replacing it with a fresh one would lose the 7.
    foreign.SetFloat("_Other", 7.0f);
    rs[0]->SetPropertyBlock(foreign);
    plain->RefreshChange(true);
    const engine::MaterialPropertyBlock block = BlockOf(rs[0]);
    EXPECT_FALSE(block.HasProperty("_ReplaceColor"));
    EXPECT_TRUE(block.HasProperty("_MainColor"));
    EXPECT_FLOAT_EQ(block.GetFloat("_Other"), 7.0f);
}

// Both statuses count as selected, but Move also turns the rhythm highlight on, so hiding has to
// clear one flag in the first round and two in the second.
TEST_F(ElementChainTest, HidingASelectedElementClosesTheWindowAndClearsTheHighlights) {
    for (const InternalCityStatus status : {InternalCityStatus::Selected, InternalCityStatus::Move}) {
        auto e = Shown<DefaultData>(5);
        e->SetStatus(status);
        EXPECT_TRUE(e->IsSelected());
        EXPECT_EQ(e->IsRhythm(), status == InternalCityStatus::Move);
        // The counter lives in the fixture and carries over between the two rounds, so the test
        // compares it with the value taken just before hiding.
        const int closes = city->closes;
        e->OnHide();
        EXPECT_FALSE(e->IsSelected());
        EXPECT_FALSE(e->IsRhythm());
        EXPECT_EQ(e->SurfaceStatus(), InternalCityStatus::Normal);
        EXPECT_EQ(city->closes, closes + 1);
        auto rs = Renderers(*e);
        EXPECT_TRUE(rs.empty());  // the model went back
    }
}

TEST_F(ElementChainTest, EditModeFocusesTwoFramesLaterAndNotForAGoneElement) {
    Rig();
    auto e = Shown<DefaultData>(5);
    e->InEditable();
    EXPECT_EQ(e->Status(), InternalCityStatus::Selected);
    e->InEditable();  // no status change, another focus
    // The focus is deferred: nothing has asked for a position yet, although the status has already
    // changed.
    EXPECT_EQ(city->positionAsks, 0);
    Frames(2);
    // Both InEditable calls are still served after two frames, so a second request does not
    // replace the first.
    EXPECT_EQ(city->positionAsks, 2);
    e->InEditable();
    // The element is destroyed while its focus is pending. The deferred step must notice this; the
    // count staying at 2 over three more frames shows that it did not run for the freed element.
    e.reset();
    Frames(3);
    EXPECT_EQ(city->positionAsks, 2);
}

TEST_F(ElementChainTest, ClicksAreIgnoredWhileAnotherActionHoldsTheMap) {
    MapCameraController* rig = Rig();
    auto e = Shown<DefaultData>(5);
    // Reading Parts() also empties it, so this call throws away what showing the element recorded.
    // Without it the comparison with an empty string below would fail.
    Parts();
    rig->BitState.AddStateByIdx(3);  // ActionOther, 8
    ASSERT_NE(rig->StateBits() & MapConstant::ActionOther, 0);
    e->OnTouchClick();
    EXPECT_EQ(Parts(), "");
    rig->BitState.RemoveStateByIdx(3);
    e->OnTouchClick();
    EXPECT_EQ(Parts(), "click 5");
}

TEST_F(ElementChainTest, DestroyDropsTheClassBlockAndTipsNode) {
    // The scene node is created under the class's own tips name before any element is shown, so
    // that TipsNode() has something to find.
    engine::GameObject::Create(DynamicChangeElement<DefaultData>::kTipsNodeName);
    auto a = Shown<DefaultData>(5);
    auto b = Shown<DefaultData>(6);
    EXPECT_NE(DynamicChangeElement<DefaultData>::TipsNode(), nullptr);
    EXPECT_TRUE(DynamicChangeElement<DefaultData>::HasSharedBlock());
    // The block and the tips node belong to the class, not to one element, so destroying a drops
    // them while b is still alive.
    a->Destroy();
    EXPECT_FALSE(DynamicChangeElement<DefaultData>::HasSharedBlock());
    EXPECT_EQ(DynamicChangeElement<DefaultData>::TipsNode(), nullptr);
    // The surviving element must not depend on the dropped block: its next write makes a new one.
    b->SetAlpha(0.4f);
    EXPECT_TRUE(DynamicChangeElement<DefaultData>::HasSharedBlock());
}

TEST_F(ElementChainTest, TheFadeRunsFromPointTwoToOneOverPointThreeSeconds) {
    auto e = Shown<DefaultData>(5);
    auto rs = Renderers(*e);
    auto tween = e->AlphaTween();
    // Asking again returns the same tween, so callers replay one object and do not stack several
    // fades on an element.
    EXPECT_EQ(e->AlphaTween(), tween);
    tween->Step(0.15f);
    // Half of the 0.3 seconds has passed: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(BlockOf(rs[0]).GetFloat("_Alpha"), 0.6f, 1e-5f);
    tween->Step(0.15f);
    EXPECT_FLOAT_EQ(BlockOf(rs[0]).GetFloat("_Alpha"), 1.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive());  // kept for replays
}

TEST_F(ElementChainTest, APressedInnerCityBuildingSwellsAndReturns) {
    auto e = Shown<DefaultData>(5);
    e->Data()->SetElementType(SceneElementType::InternalCity);
    engine::Transform* model = e->Entity()->Trans();
    // A rest scale other than 1 shows that the swell is relative to the model: the peak of 2.02 is
    // 2 * 1.01.
    model->SetLocalScale({2.0f, 2.0f, 2.0f});
    e->SetSurfaceStatus(InternalCityStatus::Selected);
    const engine::TweenPtr& bounce = e->BounceTween();
    ASSERT_TRUE(bounce);
    bounce->Step(0.1f);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2.02f);
    // The bounce is one tween played forwards for 0.1 seconds and then backwards for as long, so
    // it has already turned round at its peak.
    EXPECT_TRUE(bounce->IsBackwards());
    bounce->Step(0.05f);  // half way back (eased)
    EXPECT_GT(model->LocalScale().x, 2.0f);
    EXPECT_LT(model->LocalScale().x, 2.02f);
    bounce->Step(0.05f);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2.0f);
    EXPECT_FALSE(bounce->IsPlaying());

    // A second press in the middle of a bounce starts again from the rest scale.
    e->SetSurfaceStatus(InternalCityStatus::Normal);
    e->SetSurfaceStatus(InternalCityStatus::Selected);
    // Stops half way up, where the model is larger than at rest. If the next press took that scale
    // as its starting point, repeated presses would make the building grow.
    e->BounceTween()->Step(0.05f);
    e->SetSurfaceStatus(InternalCityStatus::Normal);
    e->SetSurfaceStatus(InternalCityStatus::Selected);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2.0f);
    e->BounceTween()->Step(0.1f);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 2.02f);
}

}  // namespace
