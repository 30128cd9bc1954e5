/*
 * Checks the components that drive shader values on a renderer: a dissolve sweep, a sprite sheet,
 * a texture flip and a swap of step textures. Dissolve and sprite values are read back from the
 * renderer's property block as well as from the components, because the two can differ: a write
 * may come a frame later or be skipped. Time moves only when a test runs frames, and random phases
 * come from PresentationRandom, which a test can seed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/presentation/breakthrough_effect_controller.h"
#include "battle/presentation/dissolve_effect_controller.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/presentation/frame_anim.h"
#include "battle/presentation/presentation_random.h"
#include "battle/presentation/tests/test_helpers.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

namespace {

using presentation_test::Frames;

// Returns what was last written to the renderer, which may lag behind the component's own field.
float BlockFloat(engine::Renderer* r, const char* name) {
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    return block.GetFloat(name);
}

TEST(DissolveEffect, HoldsThenSweepsLinearlyThenRestoresTheDefaultsThreeSecondsIn) {
    engine::Player player(Frames(0.25));
    engine::GameObject* go = engine::GameObject::Create("model");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* dissolve = go->AddComponent<DissolveEffectController>();
    // Both defaults differ from the values used during the effect (a threshold falling from 1
    // towards 0 and an edge of 0.1), so the restore at the end can be told from the sweep's last
    // step.
    dissolve->DefaultThresholdValue = 0.3f;
    dissolve->DefaultEdgeLengthValue = 0.05f;
    dissolve->StartShowDissolve();
    struct Sample {
        int frames;  // frames of 0.25 s run since the last row
        float threshold;
    };
    // The tweens step after the frame's Update, which writes what changed: the block shows the
    // value one frame later.
    const Sample table[] = {
        {1, 1.0f},  // 0.25 s: held at the start value
        {5, 1.0f},  // 1.5 s: the delay is over
        {3, 0.5f},  // 2.25 s: halfway, linear
        {2, 1.0f / 6.0f},
    };
    // The sweep runs from 1.5 s to 3.0 s. The rows add up to 1, 6, 9 and 11 frames; the last is
    // 2.75 s, where 1 - 1.25 / 1.5 = 1/6.
    for (const Sample& s : table) {
        player.RunFrames(s.frames);
        EXPECT_NEAR(dissolve->ThresholdValue, s.threshold, 1e-5f) << engine::Time::GetTime();
        EXPECT_TRUE(dissolve->UseDissove);
    }
    // The field is already at 1/6, while the block still has the value from 2.5 s: 1 - 1.0 / 1.5 =
    // 1/3.
    EXPECT_NEAR(BlockFloat(renderer, "_Threshold"), 1.0f / 3.0f, 1e-5f) << "the value of the frame before";
    EXPECT_NEAR(BlockFloat(renderer, "_EdgeLength"), 0.1f, 1e-6f);
    player.RunFrame();  // 3.0 s
    // The reset reaches the block in the same frame, without the one-frame lag of the sweep.
    EXPECT_NEAR(BlockFloat(renderer, "_Threshold"), 0.3f, 1e-6f);
    EXPECT_NEAR(BlockFloat(renderer, "_EdgeLength"), 0.05f, 1e-6f);
    EXPECT_FALSE(dissolve->UseDissove);
    EXPECT_EQ(dissolve->ThresholdValue, 0.3f);
    EXPECT_EQ(dissolve->OldEdgeLengthValue, 0.05f);
}

TEST(DissolveEffect, WithoutARendererNothingIsWrittenAndTheResetWaits) {
    engine::Player player(Frames(0.5));
    auto* dissolve = engine::GameObject::Create("bare")->AddComponent<DissolveEffectController>();
    dissolve->RefreshPropertyBlock(DissolveEffectController::Threshold_Id(), 0.5f);
    // Set by hand so that the reset has something to clear; finding it still true shows that the
    // reset gave up before touching the flag.
    dissolve->UseDissove = true;
    dissolve->ResetPropertyBlock();
    EXPECT_TRUE(dissolve->UseDissove) << "no renderer was found: the reset does nothing";
}

// The members are built in the order declared, and that order matters: the renderer must be on the
// object before the sprite component, which writes its values on waking.
struct SpriteFixture : ::testing::Test {
    engine::Player player{Frames(0.1)};
    engine::GameObject* go = engine::GameObject::Create("sprite");
    engine::MeshRenderer* renderer = go->AddComponent<engine::MeshRenderer>();
    ExSpriteShaderParamer* sprite = go->AddComponent<ExSpriteShaderParamer>();
    // Each call copies the renderer's current block, so a test must call it again after a change
    // to see the new values.
    engine::MaterialPropertyBlock Block() const {
        engine::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b;
    }
};

TEST_F(SpriteFixture, WakingWritesTheSheetAndTheStartFrame) {
    // x and y are the cells of the sheet, 4 * 8, z is the number of frames played, here all 32,
    // and w is the play speed.
    EXPECT_EQ(Block().GetVector("_whcs"), (engine::Vector4{4.0f, 8.0f, 32.0f, 10.0f}));
    EXPECT_TRUE(Block().HasProperty("_Start"));
    EXPECT_FALSE(Block().HasProperty("_StopTime")) << "the stop state did not change";
}

TEST_F(SpriteFixture, StartIndexChangesTheCountOnlyBelowTheCellsAndDrawsAPhaseUpToIt) {
    struct Case {
        int index, count;
        float frames;  // whcs.z afterwards
    };
    // The sheet has 32 cells. Counts of -1, 40 and 32 leave z at 32, as a count is taken only when
    // it is below the cells; 16 is taken.
    const Case table[] = {{5, -1, 32.0f}, {6, 40, 32.0f}, {7, 32, 32.0f}, {8, 16, 16.0f}};
    for (const Case& c : table) {
        // The phase is drawn at random, so each row is tried with 20 seeds to check its range
        // rather than one lucky value.
        for (int seed = 0; seed < 20; ++seed) {
            PresentationRandom::InitState(seed);
            // The index is put back because a call with the current index does nothing, which from
            // the second seed on would leave the old values in the block. z goes back to 32 so
            // that each call starts from the full sheet.
            sprite->StartIndex = 0;
            sprite->whcs.z = 32.0f;
            sprite->SetStartIndex(c.index, c.count);
            EXPECT_EQ(sprite->whcs.z, c.frames) << c.index;
            EXPECT_EQ(Block().GetVector("_whcs").z, c.frames) << c.index;
            EXPECT_EQ(Block().GetFloat("_Start"), static_cast<float>(c.index));
            const float phase = Block().GetFloat("_OffsetTime");
            EXPECT_GE(phase, 0.0f);
            // The upper bound is the count after the change: with 16 frames the phase must lie in
            // 0 to 16, both ends allowed.
            EXPECT_LE(phase, c.frames);
            // The cast to int and back leaves only whole numbers unchanged.
            EXPECT_EQ(phase, static_cast<float>(static_cast<int>(phase)));
        }
    }
}

TEST_F(SpriteFixture, TheCurrentStartIndexChangesNothingNotEvenThePhase) {
    sprite->SetStartIndex(5, -1);
    const float phase = Block().GetFloat("_OffsetTime");
    // Comparing the generator's state catches a draw even if it happened to give the same phase
    // again.
    const engine::RandomState before = PresentationRandom::State();
    for (int i = 0; i < 10; ++i)
        sprite->SetStartIndex(5, 16);
    EXPECT_EQ(Block().GetFloat("_OffsetTime"), phase);
    // With a new index the count of 16 would have been taken; with the current one it is ignored
    // too.
    EXPECT_EQ(sprite->whcs.z, 32.0f);
    EXPECT_EQ(PresentationRandom::State(), before) << "no draw was made";
}

TEST_F(SpriteFixture, StoppingTwiceWritesTheStopTimeOnceAndRunningClearsIt) {
    // Time must have moved on before the stop, or the recorded stop time would be 0, the same
    // value that running again writes.
    player.RunFrames(3);
    sprite->SetStopState(true);
    const float stoppedAt = Block().GetFloat("_StopTime");
    EXPECT_GT(stoppedAt, 0.0f);
    // Three more frames make the clock differ, so a second write would show as a later stop time.
    player.RunFrames(3);
    sprite->SetStopState(true);
    EXPECT_EQ(Block().GetFloat("_StopTime"), stoppedAt) << "the second stop wrote nothing";
    sprite->SetStopState(false);
    EXPECT_EQ(Block().GetFloat("_StopTime"), 0.0f);
    EXPECT_FALSE(sprite->preStopState);
}

TEST_F(SpriteFixture, PlaySpeedWritesOnlyANewWholeSpeed) {
    sprite->SetPlaySpeed(12);
    EXPECT_EQ(Block().GetVector("_whcs").w, 12.0f);
    // Emptying the block by hand makes a write visible: if the same speed were written again,
    // "_whcs" would be back.
    renderer->SetPropertyBlock(engine::MaterialPropertyBlock{});
    sprite->SetPlaySpeed(12);
    EXPECT_FALSE(Block().HasProperty("_whcs"));
    // The count comes from the component's own values, so the emptied block does not affect it.
    EXPECT_EQ(sprite->GetFrameCount(), 32);
}

TEST(FrameAnimTest, AdvancesOneTexturePerEngineFrameAndWraps) {
    engine::Player player(Frames(0.1));
    engine::GameObject* go = engine::GameObject::Create("flip");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>(engine::Shader::Find("Flip"));
    renderer->SetSharedMaterial(shared);
    auto* anim = go->AddComponent<FrameAnim>();
    anim->renderer2 = renderer;
    for (int i = 0; i < 4; ++i)
        anim->frames.push_back(std::make_shared<engine::Texture2D>(1, 1));
    // The fields can be filled after AddComponent because Start first reads them in the next
    // frame.
    anim->startIdx = 1;
    player.RunFrame();  // Start shows frame 1, then the first Update advances one
    ASSERT_TRUE(anim->material2);
    EXPECT_NE(anim->material2, shared) << "the renderer's own copy";
    EXPECT_EQ(shared->GetTexture("_Texture"), nullptr);
    EXPECT_EQ(anim->startIdx, 2) << "0.1 s is three frames of 1/30 s, but one advances";
    player.RunFrames(2);
    // With four textures the index goes 2, 3 and back to 0 in these two frames.
    EXPECT_EQ(anim->startIdx, 0);
    EXPECT_EQ(anim->material2->GetTexture("_Texture"), anim->frames[0]);
}

TEST(Breakthrough, ASwapNeedsRenderersTexturesAndAStepInRangeAndRestartsTheEffect) {
    engine::Player player(Frames(0.1));
    engine::GameObject* go = engine::GameObject::Create("effect");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Step")));
    auto* effect = go->AddComponent<BreakthroughEffectController>();
    EXPECT_FALSE(effect->changeStepTexture(0)) << "no renderers, no textures";
    effect->StepRenderers.push_back(renderer);
    EXPECT_FALSE(effect->changeStepTexture(0)) << "no textures";
    effect->StepTextures = {std::make_shared<engine::Texture2D>(1, 1),
                            std::make_shared<engine::Texture2D>(1, 1)};
    // Two textures make 0 and 1 the valid steps, so -1 and 2 are the nearest values outside on
    // either side. Neither may set a texture.
    for (int step : {-1, 2}) {
        effect->ShowBreakthroughStepEffect(step);
        EXPECT_EQ(renderer->SharedMaterial()->MainTexture(), nullptr) << step;
    }
    // Turned off first, so that the check below shows a valid step switching the object back on.
    go->SetActive(false);
    effect->ShowBreakthroughStepEffect(1);
    EXPECT_TRUE(go->ActiveSelf());
    // The texture is looked up on the renderer's own material, whereas the loop above looked at
    // the shared one.
    EXPECT_EQ(renderer->GetMaterial()->MainTexture(), effect->StepTextures[1]);
}

}  // namespace
