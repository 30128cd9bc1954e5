/*
 * Exercises instanced models from set-up to drawing: SetInstance picks materials, fills the level
 * records and registers the model with the manager, after which player frames advance and draw it.
 * Baked clips are kept by the manager's layer under a game object, so a model without them is not
 * ready for events or playback. Manager, quality settings, presentation seam and patch slots are
 * shared state, and a test that changes their switches puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/presentation_links.h"
#include "battle/presentation/tests/test_helpers.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/tests/units_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/render/lod_group.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace {

using AnimationInstancing::AnimationInstancingMgr;
using Instancing = AnimationInstancing::AnimationInstancing;

using presentation_test::Frames;

// The player steps 0.1 seconds a frame, which the frame arithmetic of the last test relies on. It
// is declared before mgr, so it is constructed before the manager is first asked for.
struct InstancingTest : ::testing::Test {
    engine::Player player{Frames(0.1)};
    AnimationInstancingMgr* mgr = AnimationInstancingMgr::Instance();

    // A soldier template: a skinned body with a material package of three sides, and its baked
    // clips registered under it.
    Instancing* Soldier(const std::string& name, bool withPackage = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(9);
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->GetTransform()->SetParent(go->GetTransform(), false);
        auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Soldier")));
        // The order of the package is its meaning: index 0 is the own side, 1 the enemy and 2 the
        // neutral one. Without a package SetInstance has to fall back on the body's own material.
        if (withPackage) {
            auto* package = body->AddComponent<AnimationInstancing::MaterialPackage>();
            for (const char* side : {"Own", "Enemy", "Neutral"})
                package->m_materials.push_back(
                    std::make_shared<engine::Material>(engine::Shader::Find(side)));
        }
        return go->AddComponent<Instancing>();
    }
    // Bakes one looping clip of 30 frames at 30 fps, so one second long. The hash has to come from
    // the same name as the clip. The returned pointer lets a test compare addresses with what the
    // model finds.
    std::shared_ptr<engine::instancing::BakedAnimation> Bake(Instancing* model) {
        auto baked = std::make_shared<engine::instancing::BakedAnimation>();
        engine::instancing::AnimationInfo attack;
        attack.animationName = "attack";
        attack.animationNameHash = engine::Animator::StringToHash("attack");
        attack.totalFrame = 30;
        attack.fps = 30;
        attack.wrapMode = engine::WrapMode::Loop;
        baked->clips.push_back(attack);
        // Registered under this one game object; a copy of the model is another object and does
        // not find the data by itself.
        mgr->layer.SetBaked(*model->GetGameObject(), baked);
        return baked;
    }
    static engine::SkinnedMeshRenderer* Body(Instancing* model) {
        return model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    }
};

TEST_F(InstancingTest, SetInstanceShowsTheSideOfThePackageAndRegistersTheModel) {
    struct Case {
        bool isEnemy, isNeutral;
        const char* shader;
    };
    // Neutral wins over enemy: with both flags set, the third material is shown.
    const Case table[] = {
        {false, false, "Own"}, {true, false, "Enemy"}, {true, true, "Neutral"}, {false, true, "Neutral"}};
    for (const Case& c : table) {
        Instancing* model = Soldier("Pikeman");
        model->SetInstance("ignored", c.isEnemy, c.isNeutral);
        EXPECT_EQ(Body(model)->SharedMaterial()->GetShader(), engine::Shader::Find(c.shader));
        // The renderer has to be off, or the body would be drawn twice, once by itself and once by
        // the layer.
        EXPECT_FALSE(Body(model)->Enabled()) << "the layer draws it";
        EXPECT_TRUE(model->visible);
        EXPECT_EQ(model->layer, 9);
        EXPECT_EQ(model->worldTransform.Get(), model->GetTransform());
        ASSERT_EQ(model->lodInfo.size(), 1u);
        EXPECT_EQ(model->lodInfo[0].skinnedMeshRenderer.size(), 1u);
        EXPECT_EQ(model->lodInfo[0].vertexCacheList.size(), 1u);
        EXPECT_TRUE(model->registered);
    }
    // The four models of the loop are never removed, so the list holds 4. The plain model makes it
    // 5, and its TryRemove brings it back to 4.
    EXPECT_EQ(mgr->aniInstancingList().size(), 4u);
    Instancing* plain = Soldier("Plain", false);
    const auto shared = Body(plain)->SharedMaterial();
    plain->SetInstance("", true, false);
    EXPECT_NE(Body(plain)->SharedMaterial(), shared) << "its own copy without a package";
    plain->TryRemove();
    EXPECT_FALSE(plain->registered);
    EXPECT_EQ(mgr->aniInstancingList().size(), 4u);
}

// One record is made per level of the group, in order. The far renderer has no mesh filter beside
// it, so its record lists the renderer and leaves meshFilter empty.
TEST_F(InstancingTest, ALodGroupGivesOneRecordPerLevelWithWhiteOwnMaterialsAndDisabledRenderers) {
    Instancing* model = Soldier("Cavalry", false);
    auto* near = Body(model);
    engine::GameObject* farObject = engine::GameObject::Create("Far");
    farObject->GetTransform()->SetParent(model->GetTransform(), false);
    auto* far = farObject->AddComponent<engine::MeshRenderer>();
    const auto shared = near->SharedMaterial();
    // A colour other than white, so that the test can tell the whitened copy from the shared
    // material. Writing to the shared one would tint each model that uses it.
    shared->SetColor(engine::Color{0.2f, 0.3f, 0.4f, 1.0f});
    auto* group = model->GetGameObject()->AddComponent<engine::LODGroup>();
    group->SetLODs({{0.5f, {near}}, {0.1f, {far}}});
    model->SetInstance("", true, false);
    ASSERT_EQ(model->lodInfo.size(), 2u);
    EXPECT_EQ(model->lodInfo[0].lodLevel, 0);
    EXPECT_EQ(model->lodInfo[0].skinnedMeshRenderer.size(), 1u);
    EXPECT_EQ(model->lodInfo[1].lodLevel, 1);
    EXPECT_EQ(model->lodInfo[1].meshRenderer.size(), 1u);
    EXPECT_TRUE(model->lodInfo[1].meshFilter.empty());
    EXPECT_EQ(near->GetMaterial()->GetColor(), engine::Color::White());
    EXPECT_EQ(shared->GetColor(), (engine::Color{0.2f, 0.3f, 0.4f, 1.0f})) << "the shared material is kept";
    EXPECT_FALSE(near->Enabled());
    EXPECT_FALSE(far->Enabled());
}

TEST_F(InstancingTest, BonesPerVertexFollowTheQualityAndInstancingOffHidesTheModel) {
    struct Case {
        engine::SkinWeights weights;
        int bones;
    };
    // A fresh model per case, because the bone count is checked as SetInstance leaves it under the
    // quality set just before.
    for (const Case& c : {Case{engine::SkinWeights::OneBone, 1}, Case{engine::SkinWeights::TwoBones, 2},
                          Case{engine::SkinWeights::FourBones, 4}}) {
        engine::QualitySettings::SetSkinWeights(c.weights);
        Instancing* model = Soldier("S");
        model->SetInstance("", false, false);
        EXPECT_EQ(model->bonePerVertex, c.bones);
    }
    // The quality setting and the instancing switch are global, so both are put back to what the
    // other tests expect.
    engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
    mgr->SetUseInstancing(false);
    Instancing* hidden = Soldier("Hidden");
    hidden->SetInstance("", false, false);
    // With instancing off, SetInstance deactivates the whole object and does not register it,
    // instead of leaving the ordinary renderer to draw it.
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->registered);
    mgr->SetUseInstancing(true);
}

// Walks through the refusals in turn: no baked data, an unknown clip, and a clip being played.
// Forcing overrides only the last, as the first two calls are forced and still fail.
TEST_F(InstancingTest, EventsGoOnBakedClipsOnlyWhenReadyAndNotPlayingUnlessForced) {
    Instancing* model = Soldier("Archer");
    EXPECT_FALSE(model->TryAddAnimationEvent("attack", "OnShoot", 0.5f, 0, 0, "", true)) << "nothing baked";
    EXPECT_EQ(model->GetAnimInfo("attack"), nullptr);
    auto baked = Bake(model);
    model->SetInstance("", false, false);
    EXPECT_FALSE(model->TryAddAnimationEvent("walk", "OnShoot", 0.5f, 0, 0, "", true)) << "no such clip";
    model->PlayAnimation("attack");
    ASSERT_TRUE(model->IsPlaying());
    EXPECT_FALSE(model->TryAddAnimationEvent("attack", "OnShoot", 0.5f, 1.5f, 3, "s", false));
    // A known clip without events gives an empty list, while an unknown clip gives null, as the
    // last line checks; callers have to tell the two apart.
    EXPECT_TRUE(model->GetAnimEventList("attack")->empty());
    EXPECT_TRUE(model->TryAddAnimationEvent("attack", "OnShoot", 0.5f, 1.5f, 3, "s", true));
    // Forcing stops playback before the event is added, and the model stays stopped, so a caller
    // that wants it to go on has to play the clip again.
    EXPECT_FALSE(model->IsPlaying()) << "forced: stopped first";
    const auto* events = model->GetAnimEventList("attack");
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ((*events)[0].function, "OnShoot");
    EXPECT_EQ((*events)[0].intParameter, 3);
    EXPECT_EQ((*events)[0].floatParameter, 1.5f);
    EXPECT_EQ((*events)[0].stringParameter, "s");
    EXPECT_EQ((*events)[0].time, 0.5f);
    EXPECT_EQ(model->GetAnimEventList("walk"), nullptr);
}

TEST_F(InstancingTest, APooledCopyFindsItsTemplatesBakedDataThroughTheSeam) {
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
    Instancing* original = Soldier("Template");
    auto baked = Bake(original);
    auto* copyObject = engine::Object::Instantiate(original->GetGameObject());
    auto* copy = copyObject->GetComponent<Instancing>();
    // Clears the link to the template, so that the copy cannot find baked data before the seam
    // call joins the two.
    copy->prototype = nullptr;
    EXPECT_FALSE(copy->IsReady());
    BattleLinks::Presentation().GatherAnimationIstancing(*copy, *original);
    EXPECT_TRUE(copy->IsReady());
    // Compares addresses, not contents: the copy shares the template's clip, so an event added
    // through one would show on the other.
    EXPECT_EQ(copy->GetAnimInfo("attack"), &baked->clips[0]) << "the template's own clip";
    BattleLinks::SetPresentation(nullptr);
}

// Replaces the body of ToogleBuffEffect through its patch slot and records the arguments, so the
// test sees what PresentationLinks hands over without needing real stone or ice materials.
TEST_F(InstancingTest, StoneAndIceLooksReachTheUnitsAvatar) {
    BattleLinks::SetPresentation(std::make_shared<PresentationLinks>());
    engine::GameObject* host = engine::GameObject::Create("unit");
    Instancing* avatar = Soldier("Soldier");
    avatar->GetTransform()->SetParent(host->GetTransform(), false);
    auto* unit = FakeBehaviourManager::AddComponent<units_test::TestFighter>(host);
    struct Look {
        Instancing* on;
        int type;
        engine::Texture2D* texture;
        bool enable;
    };
    std::vector<Look> looks;
    auto* slot =
        Rw::Patch::Registry::Instance().Find("AnimationInstancing.AnimationInstancing", "ToogleBuffEffect");
    ASSERT_NE(slot, nullptr);
    slot->Set<void(Instancing*, int, std::shared_ptr<engine::Texture2D>, bool)>(
        [&looks](Instancing* on, int type, std::shared_ptr<engine::Texture2D> texture, bool enable) {
            // Keeps the raw pointer for comparison. The shared_ptr received here has a deleter
            // that does nothing, so letting it go does not destroy the texture, which lives on the
            // test's stack.
            looks.push_back({on, type, texture.get(), enable});
        });
    engine::Texture2D ice(4, 4, "ice");
    IPresentationLinks& presentation = BattleLinks::Presentation();
    presentation.ToogleBuffEffect(*unit, 5, &ice, true);
    presentation.ToogleBuffEffect(*unit, 4, nullptr, false);
    auto* bare =
        FakeBehaviourManager::AddComponent<units_test::TestFighter>(engine::GameObject::Create("bare"));
    presentation.ToogleBuffEffect(*bare, 5, &ice, true);  // no avatar: nothing
    // Cleared before the ASSERT below, which leaves the test on failure: the slot outlives the
    // test, and its lambda holds a reference to the local looks.
    slot->Clear();
    BattleLinks::SetPresentation(nullptr);

    // Three calls but two records: the bare unit has no avatar, so its call ends before the slot.
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].on, avatar);
    EXPECT_EQ(looks[0].type, 5);
    EXPECT_EQ(looks[0].texture, &ice);
    EXPECT_TRUE(looks[0].enable);
    EXPECT_EQ(looks[1].type, 4);
    EXPECT_EQ(looks[1].texture, nullptr);
    EXPECT_FALSE(looks[1].enable);
}

TEST_F(InstancingTest, FramesAdvanceBySpeedsTimesFpsAndTheSwitchesHideAndDraw) {
    Instancing* a = Soldier("A");
    Bake(a);
    a->SetInstance("", false, false);
    a->PlayAnimation("attack");
    // 2.0 and 0.5 multiply to 1, which leaves the 1.5 of SetSpeedEx as the whole speed. One frame
    // then moves 1.5 * 0.1 s * 30 fps = 4.5 clip frames.
    a->playSpeed = 2.0f;
    a->speedParameter = 0.5f;
    a->SetSpeedEx(1.5f);
    player.RunFrame();
    EXPECT_NEAR(a->curFrame, 1.5f * 0.1f * 30.0f, 1e-4f);
    a->Pause();
    player.RunFrame();
    EXPECT_NEAR(a->curFrame, 4.5f, 1e-4f) << "paused";
    a->Resume();
    // Six more frames add 27 to 4.5, giving 31.5. That is past the 30 frames of the clip, so the
    // position has to wrap.
    for (int i = 0; i < 6; ++i)
        player.RunFrame();
    EXPECT_LT(a->curFrame, 30.0f) << "the clip loops";
    EXPECT_GE(mgr->layer.DrawnLastPass(), 1);
    Instancing* b = Soldier("B");
    b->SetInstance("", true, false);
    // Changes the manager's flag and also the visible flag of each registered model, so both are
    // checked.
    mgr->ToggleAllInstancVisible(false);
    EXPECT_FALSE(mgr->mShowAllInstancs);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(b->visible);
    // Counts passes rather than drawn models, since a pass that drew nothing would still raise it;
    // the pass itself has to be skipped.
    const long long passes = mgr->layer.DrawPasses();
    player.RunFrame();
    EXPECT_EQ(mgr->layer.DrawPasses(), passes) << "nothing drawn outside the world map with the switch off";
    // Switches drawing on again, as the manager's flag is shared.
    mgr->ShowAllInstancs(true);
    // An entry put in by hand on layer 0 shows that OnChangedLayer also rewrites cache entries
    // that exist already.
    mgr->vertexCachePool()["pikeman"] = {"pikeman", 0};
    mgr->OnChangedLayer(12);
    EXPECT_EQ(mgr->vertexCachePool()["pikeman"].layer, 12);
}

}  // namespace
