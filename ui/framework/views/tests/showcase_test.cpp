// Showcase scenes: the god-hero switch, the current recruitment scene and the keyed ones, the
// recruit button's effect, backdrop layers turned by drag, by themselves and to a building, and
// materials shown by path.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/tests/asset_fixture.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/god_hero_cfg_control.h"
#include "ui/framework/views/mesh_renderer_show_control.h"
#include "ui/framework/views/recruit_scene.h"
#include "ui/framework/views/ui_easter_egg_mono.h"
#include "ui/framework/views/ui_scene_drag_control.h"
#include "ui/framework/views/view_scripts.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds showcase objects by hand, drives them by direct calls, queued touches or Lua, and runs
// frames where the work is spread over time. Input, screen size and the keyed scene map are global
// state, so the destructor resets them, and the fixtures derived from this one add their own
// clean-up where they change more. Components that look up their neighbours when they are added
// get those neighbours first. Lists and weights that a control takes from its configuration are
// filled in by the test.
class ShowcaseTest : public engine::testing::PlayerTest {
protected:
    ~ShowcaseTest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        RecruitSceneMapZT::mMaping().clear();
    }
};

TEST_F(ShowcaseTest, GodHeroSwitchShowsOneNodeWithItsCameraAndController) {
    GameObject* go = GameObject::Create("GodCamera");
    go->AddComponent<engine::Camera>();
    go->AddComponent<engine::Animator>();
    // Added after the camera and the animator, because it takes both from its own object when it
    // is added.
    auto* control = go->AddComponent<GodHeroCfgControl>();
    EXPECT_NE(control->camera, nullptr) << "taken from its own object";
    GameObject* guan = GameObject::Create("Guan");
    GameObject* zhao = GameObject::Create("Zhao");
    GameObject::Create("Spear")->GetTransform()->SetParent(zhao->GetTransform(), false);
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("Zhao");
    // An entry holds the hero's id, camera position, field of view, root node and animator
    // controller. Hero 1 has no controller.
    control->arr = {{1, {1, 2, 3}, 30.0f, engine::Ref<GameObject>(guan), nullptr},
                    {2, {4, 5, 6}, 50.0f, engine::Ref<GameObject>(zhao), controller}};
    {
        engine::LogCapture log;
        // No hero is chosen yet, so there is no node to search: the call logs and returns null.
        EXPECT_EQ(control->GetCurrHeroNodeChildByName("Spear"), nullptr);
        EXPECT_TRUE(log.Contains("神将场景未添加该神将的根节点，请检查相机节点上的配置"));
        // An unknown id with no earlier choice is reported, and the nodes stay hidden.
        control->SwitchGodHero(9);
        EXPECT_TRUE(log.Contains("没有找到heroId：9的神将配置"));
    }
    EXPECT_FALSE(guan->ActiveSelf()) << "every node is hidden first";
    control->SwitchGodHero(2);
    EXPECT_FALSE(guan->ActiveSelf());
    EXPECT_TRUE(zhao->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (Vector3{4, 5, 6}));
    EXPECT_EQ(control->camera->FieldOfView(), 50.0f);
    EXPECT_EQ(control->animator->Controller(), controller);
    EXPECT_EQ(control->GetCurrHeroNodeChildByName("Spear")->GetGameObject()->Name(), "Spear");
    // A fresh capture, so that the message logged for id 9 cannot be mistaken for one about id 7.
    engine::LogCapture quiet;
    // Id 7 is unknown too, but hero 2 was chosen before, so that choice stays and nothing is
    // logged.
    control->SwitchGodHero(7);
    EXPECT_TRUE(zhao->ActiveSelf()) << "the earlier choice is shown again";
    EXPECT_FALSE(quiet.Contains("没有找到"));
    // Moved away first, so that the position read below must have been put back from hero 2's
    // entry.
    go->GetTransform()->SetLocalPosition({});
    control->RsetCameraPos();
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (Vector3{4, 5, 6}));
    control->SetCurrHeroRootNodeActive(false);
    EXPECT_FALSE(zhao->ActiveSelf());
}

TEST_F(ShowcaseTest, AMissingCameraOrAnimatorIsReported) {
    // Has to be in place before the component is added, since the report is made at that moment.
    engine::LogCapture log;
    GameObject::Create("Bare")->AddComponent<GodHeroCfgControl>();
    EXPECT_TRUE(log.Contains("未找到主相机或动画控制器组件！！！"));
}

TEST_F(ShowcaseTest, TheEarlierRecruitSceneComesBackWhenTheCurrentGoes) {
    auto* a = GameObject::Create("A")->AddComponent<RecruitScene>();
    auto* b = GameObject::Create("B")->AddComponent<RecruitScene>();
    auto* c = GameObject::Create("C")->AddComponent<RecruitScene>();
    // A newly added scene becomes the current one and remembers the one it displaced: b remembers
    // a, and c remembers b.
    EXPECT_EQ(RecruitScene::instance().Get(), c);
    GameObject::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(RecruitScene::instance().Get(), c) << "not the current one: nothing changes";
    // With b gone, c has nothing to fall back on. The scene a is still alive but was known to b
    // only, so the current scene becomes null.
    GameObject::DestroyImmediate(c->GetGameObject());
    EXPECT_EQ(RecruitScene::instance().Get(), nullptr) << "c's queue held only b, which is gone";
    auto* d = GameObject::Create("D")->AddComponent<RecruitScene>();
    (void)d;
    auto* e = GameObject::Create("E")->AddComponent<RecruitScene>();
    // Here the displaced scene d is still alive, so it becomes current again.
    GameObject::DestroyImmediate(e->GetGameObject());
    EXPECT_EQ(RecruitScene::instance().Get(), d);
    // With no container set, the scene's own transform serves as one.
    EXPECT_EQ(a->GetContainer(), a->GetTransform());
}

TEST_F(ShowcaseTest, SceneLookupFindsARootOrAChildOfTheRootNamedAfterTheScene) {
    // Outside a loaded scene of that name nothing is found.
    EXPECT_EQ(RecruitScene::GetSceneChildByName("Map_Recruit", "anims"), nullptr);
}

TEST_F(ShowcaseTest, KeyedRecruitScenesAndAFailingLookup) {
    auto* zt = GameObject::Create("ZT")->AddComponent<RecruitSceneMapZT>();
    zt->recruitScene = 3;
    zt->SetScene(3);
    EXPECT_EQ(RecruitSceneMapZT::GetScene(3), zt);
    EXPECT_EQ(RecruitSceneMapZT::instance().Get(), zt);
    // An unknown key throws instead of giving null, so callers must know that the scene is
    // registered.
    EXPECT_THROW(RecruitSceneMapZT::GetScene(4), std::out_of_range);
    // Destroying the scene takes its key out of the map, so a later lookup throws rather than
    // returning a pointer to a dead object.
    GameObject::DestroyImmediate(zt->GetGameObject());
    EXPECT_THROW(RecruitSceneMapZT::GetScene(3), std::out_of_range);
}

TEST_F(ShowcaseTest, TheRecruitButtonEventPlaysTheEffectBesideIt) {
    GameObject* button = GameObject::Create("btn_recruit");
    GameObject* anim = GameObject::Create("anim");
    anim->GetTransform()->SetParent(button->GetTransform(), false);
    // The event sits on anim, goes up to the button and down again to this sibling and its child
    // lizi. The objects are found by name, so renaming one breaks the path.
    GameObject* eff = GameObject::Create("Eff_ui_zhaomu");
    eff->GetTransform()->SetParent(button->GetTransform(), false);
    GameObject* lizi = GameObject::Create("lizi");
    lizi->GetTransform()->SetParent(eff->GetTransform(), false);
    auto* particles = lizi->AddComponent<engine::ParticleSystem>();
    anim->AddComponent<AniEvent>()->PlayRecruitBtnEffect();
    EXPECT_TRUE(particles->IsPlaying());
    GameObject::Create("Orphan")->AddComponent<AniEvent>()->PlayRecruitBtnEffect();  // no parent: nothing
}

// Four layers with weights 1, 2, 4 and 8 on a screen 1000 wide. A drag of one screen width turns a
// layer by its weight in degrees, except layer 0, which a drag leaves alone.
class DragControlTest : public ShowcaseTest {
protected:
    DragControlTest() {
        engine::Screen::SetResolution(1000, 500);
        root = GameObject::Create("Backdrop");
        for (int i = 0; i < 4; ++i) {
            GameObject* layer = GameObject::Create("layer" + std::to_string(i));
            layer->GetTransform()->SetParent(root->GetTransform(), false);
            layers.push_back(layer->GetTransform());
        }
        control = root->AddComponent<UISceneDragControl>();
        for (engine::Transform* t : layers)
            control->layerTransforms.emplace_back(t);
        control->layerWeights = {1, 2, 4, 8};
        // The layers and weights were filled in after the component was added, so Awake is called
        // by hand to work out the limits from them.
        control->Awake();
    }
    // Angles are read as 0 to 360, so 350 is turned into -10 here, which lets them be compared
    // with limits below zero.
    static float Yaw(engine::Transform* t) {
        const float y = t->LocalEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    // Position and movement are given separately and need not agree. The movement is what turns
    // the layers, and each call takes one frame.
    void Touch(engine::TouchPhase phase, float x, float dx) {
        engine::Input::QueueTouches({{0, engine::Vector2{x, 250}, engine::Vector2{dx, 0}, phase}});
        player.RunFrame();
    }
    GameObject* root = nullptr;
    std::vector<engine::Transform*> layers;
    UISceneDragControl* control = nullptr;
};

TEST_F(DragControlTest, LimitsFollowTheReferenceLayerAndAPassedMaximumTurnsTheIdleSwingBack) {
    ASSERT_EQ(control->boundaryAngles.size(), 4u);
    // Layer 3 is the reference, and the others get its limits scaled by weight: layer 1 ends at 42
    // * 2 / 8 = 10.5.
    EXPECT_EQ(control->boundaryAngles[3], (std::pair<float, float>{-36.0f, 42.0f}));
    Touch(engine::TouchPhase::Began, 0, 0);
    Touch(engine::TouchPhase::Moved, 1000, 1000);  // one screen width: layer i by its weight
    EXPECT_NEAR(Yaw(layers[1]), 2.0f, 1e-3f);
    EXPECT_NEAR(Yaw(layers[3]), 8.0f, 1e-3f);
    EXPECT_NEAR(Yaw(layers[0]), 0.0f, 1e-3f) << "layer 0 does not turn by drag";
    // Six more widths would take layer 3 to 8 + 48 = 56 and layer 1 to 2 + 12 = 14, so both are
    // held at their maximum.
    Touch(engine::TouchPhase::Moved, 7000, 6000);
    EXPECT_NEAR(Yaw(layers[3]), 42.0f, 1e-3f) << "stops at its maximum";
    EXPECT_NEAR(Yaw(layers[1]), 10.5f, 1e-3f);
    EXPECT_EQ(control->autoFace, -1);
    Touch(engine::TouchPhase::Ended, 7000, 0);
    EXPECT_FALSE(control->IsStartMove);
}

TEST_F(DragControlTest, AfterFiveSecondsWithoutATouchTheLayersSwingByThemselves) {
    // At 0.02 seconds a frame, 400 frames are 8 seconds: enough for the five seconds to pass, with
    // an end if the swing does not start.
    for (int i = 0; i < 400 && !control->AutoMove(); ++i)
        player.RunFrame();
    ASSERT_TRUE(control->AutoMove());
    // Measured over a single frame, because the frame in which the swing began may already have
    // turned the layers. The expected step is -0.0048 degrees.
    const float before = Yaw(layers[3]);
    player.RunFrame();
    // autoSpeed 0.03 screen widths a second, face -1, direction -1: y - 0.03 * dt * -1 * 8 * -1.
    EXPECT_NEAR(Yaw(layers[3]) - before, -0.03f * 0.02f * 8.0f, 1e-4f);
    Touch(engine::TouchPhase::Began, 500, 0);
    EXPECT_FALSE(control->AutoMove()) << "a touch stops the swing";
}

TEST_F(DragControlTest, ATouchThatBeginsOnTheUITurnsNothingUntilItEnds) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvasGo);
    canvasGo->AddComponent<engine::Canvas>()->Refresh();
    GameObject* button = GameObject::Create("Button");
    button->GetTransform()->SetParent(canvasGo->GetTransform(), false);
    // Far larger than the screen of 1000 x 500, so the touch hits the button wherever the canvas
    // places it.
    engine::RectTransform::GetOrAdd(button)->SetSizeDelta({2000, 2000});
    button->AddComponent<engine::Image>();
    Touch(engine::TouchPhase::Began, 500, 0);
    EXPECT_TRUE(control->isClickedUI);
    // Half a screen width would turn layer 3 by 4 degrees if the touch counted. Where the touch
    // began decides, not where it is now.
    Touch(engine::TouchPhase::Moved, 600, 500);
    EXPECT_NEAR(Yaw(layers[3]), 0.0f, 1e-3f);
    Touch(engine::TouchPhase::Ended, 600, 0);
    EXPECT_FALSE(control->isClickedUI);
}

TEST_F(DragControlTest, LocateTurnsEveryLayerToTheBuildingThenCallsBack) {
    GameObject* tower = GameObject::Create("Tower");
    // One angle for each layer, in the order of layerTransforms.
    control->listLocateData.push_back(
        {engine::Ref<engine::Transform>(tower->GetTransform()), {0, 10, 20, 30}});
    std::vector<std::string> heard;
    // This target is not in the list, so the callback must stay silent. Had it been called, its
    // key would show up in the comparison of heard further down.
    control->Locate(
        GameObject::Create("Elsewhere")->GetTransform(), "k", 0,
        UISceneDragControl::LocateCallback::FromCallable([&](std::string k) { heard.push_back(k); }));
    EXPECT_TRUE(control->isDragEnable()) << "no default entry: nothing happens";
    // Static entry point: it is given the backdrop's transform and reaches the control from there.
    // The 10 is the speed in degrees a second, so the turn needs about 50 of the 60 frames allowed
    // below.
    UISceneDragControl::StartLocate(
        root->GetTransform(), tower->GetTransform(), "ui_tower", 10,
        UISceneDragControl::LocateCallback::FromCallable([&](std::string k) { heard.push_back(k); }));
    // Dragging is locked while the layers turn, so a finger cannot pull them off course, and it is
    // allowed again at the end.
    EXPECT_FALSE(control->isDragEnable());
    // span 10 degrees at 10 a second: one second.
    for (int i = 0; i < 60 && heard.empty(); ++i)
        player.RunFrame();
    ASSERT_EQ(heard, (std::vector<std::string>{"ui_tower"}));
    EXPECT_NEAR(Yaw(layers[1]), 10.0f, 1e-3f);
    EXPECT_NEAR(Yaw(layers[3]), 30.0f, 1e-3f);
    EXPECT_TRUE(control->isDragEnable());
    EXPECT_EQ(UISceneDragControl::MaxSpan, 20.406f);
}

class MaterialShowTest : public asset_test::AssetFixture {
protected:
    MaterialShowTest() {
        dir.Write("Assets/Art/Materials/Gem.mat", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
        // Comes after the write, so that the assets are opened with the material file already
        // there.
        Reopen();
        GameObject* go = GameObject::Create("Pedestal");
        renderer = go->AddComponent<engine::MeshRenderer>();
        control = go->AddComponent<MeshRendererShowControl>();
    }
    engine::MeshRenderer* renderer = nullptr;
    MeshRendererShowControl* control = nullptr;
};

TEST_F(MaterialShowTest, TheSamePathLoadsOnceAndTheLaterCallbackIsTheOneCalled) {
    std::vector<int> heard;
    control->SetResPath("Assets/Art/Materials/Gem.mat",
                        MeshRendererShowControl::ShowCallback::FromCallable([&] { heard.push_back(1); }));
    // Kept for comparison: an unchanged pointer after the second call shows that no second load
    // was started.
    IResCache* first = control->cache;
    // The load is still pending, so this call only replaces the callback. The first one is
    // dropped, and heard ends as {2}, not {1, 2}.
    control->SetResPath("Assets/Art/Materials/Gem.mat",
                        MeshRendererShowControl::ShowCallback::FromCallable([&] { heard.push_back(2); }));
    EXPECT_EQ(control->cache, first) << "loaded once";
    for (int i = 0; i < 3 && heard.empty(); ++i)
        player.RunFrame();
    EXPECT_EQ(heard, (std::vector<int>{2}));
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->GetColor(), (engine::Color{1, 0, 0, 1}));
    control->SetResPath("", MeshRendererShowControl::ShowCallback{});
    EXPECT_EQ(control->cache, nullptr);
    EXPECT_EQ(control->_resPath, "");
}

TEST_F(MaterialShowTest, AMaterialThatFailsClearsThePathAndLeavesTheRenderer) {
    control->SetResPath("Assets/Art/Materials/Missing.mat", MeshRendererShowControl::ShowCallback{});
    // The failure too is only known after some frames; until then the path and the cache are still
    // set.
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    EXPECT_EQ(control->_resPath, "");
    EXPECT_EQ(control->cache, nullptr);
    // The renderer began without a material, so null here means that the failed load assigned
    // nothing.
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    control->SetActive(false);
    EXPECT_FALSE(control->GetGameObject()->ActiveSelf());
}

TEST_F(ShowcaseTest, ScriptsSwitchHeroesAndLocate) {
    UIViews::Startup();
    lua::LuaEnv env;
    ScriptBindings::BindUiEvents(env.Binder());
    UIViews::BindScripts(env.Binder());
    GameObject* go = GameObject::Create("GodCamera");
    go->AddComponent<engine::Camera>();
    go->AddComponent<engine::Animator>();
    auto* control = go->AddComponent<GodHeroCfgControl>();
    GameObject* node = GameObject::Create("Node");
    // One hero with the id 5, whose field of view of 40 is what shows below that the script's
    // switch reached the camera.
    control->arr = {{5, {0, 1, 0}, 40.0f, engine::Ref<GameObject>(node), nullptr}};
    auto* zt = GameObject::Create("ZT")->AddComponent<RecruitSceneMapZT>();
    env.SetGlobal("god", control);
    env.SetGlobal("zt", zt);
    // The failing lookup is wrapped in pcall, which turns the error into false. Without it the
    // error would end the script.
    env.DoString(R"(
        god:SwitchGodHero(5)
        zt:SetScene(8)
        same = CS.RecruitSceneMapZT.GetScene(8) == zt
        ok = pcall(function() return CS.RecruitSceneMapZT.GetScene(9) end)
    )",
                 "showcase");
    EXPECT_EQ(control->camera->FieldOfView(), 40.0f);
    EXPECT_TRUE(env.Global("same").As<bool>());
    EXPECT_FALSE(env.Global("ok").As<bool>()) << "an unknown key fails the lookup";
}

}  // namespace

namespace {

// Stands in for the hero table through the patch registry, so no configuration has to be loaded.
// The record asks for two taps, and the camera sits on the Taizi layer, looking at a box five
// units ahead.
class EasterEggTest : public ShowcaseTest {
protected:
    EasterEggTest() {
        engine::Screen::SetResolution(200, 200);
        engine::LayerMask::SetLayerName(21, "Taizi");
        engine::LayerMask::SetLayerName(27, "EasterEgg");
        egg.oprTpe = 0;
        egg.oprNum = 2;
        // The registry is global and the replacement captures this fixture, so the destructor must
        // clear the slot. Otherwise later calls would reach a destroyed object.
        slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetHeroEgg");
        slot->Set<const ::type_HeroEasterEgg*(DataManager*, std::int32_t, std::int32_t)>(
            [this](DataManager*, std::int32_t hero, std::int32_t skin) -> const ::type_HeroEasterEgg* {
                // One record for hero 7 with skin 1; any other pair gives null, the case of a hero
                // without an egg.
                return hero == 7 && skin == 1 ? &egg : nullptr;
            });
        GameObject* cam = GameObject::Create("TaiziCamera");
        cam->SetLayer(21);
        cam->AddComponent<engine::Camera>();
        model = GameObject::Create("Hero");
        // Straight ahead of the camera, so the centre of the 200 x 200 screen, (100, 100), hits
        // the box and the corner (5, 5) misses it.
        model->GetTransform()->SetPosition({0, 0, 5});
        collider = model->AddComponent<engine::BoxCollider>();
        control = model->AddComponent<UIEasterEggMono>();
    }
    ~EasterEggTest() override {
        slot->Clear();
        engine::LayerMask::ResetProjectLayers();
    }
    // Touch down, touch up and an empty frame, so the next tap starts with no finger left over
    // from this one.
    void Tap(engine::Vector2 at) {
        engine::Input::QueueTouches({{0, at, {}, engine::TouchPhase::Began}});
        player.RunFrame();
        engine::Input::QueueTouches({{0, at, {}, engine::TouchPhase::Ended}});
        player.RunFrame();
        player.RunFrame();  // no finger any more
    }

    ::type_HeroEasterEgg egg;
    // The call inside decltype is not evaluated; it only supplies the pointer type.
    decltype(Rw::Patch::Registry::Instance().Find("", "")) slot = nullptr;
    GameObject* model = nullptr;
    engine::BoxCollider* collider = nullptr;
    UIEasterEggMono* control = nullptr;
};

TEST_F(EasterEggTest, TappingTheModelItsCountOfTimesFiresOnceAndRearms) {
    EXPECT_FALSE(collider->Enabled()) << "off until enabled";
    player.RunFrame();
    EXPECT_EQ(model->Layer(), 27);
    std::vector<const ::type_HeroEasterEgg*> heard;
    // Switching on looks up the record, enables the collider, finds the camera and loads the count
    // of taps with the record's 2.
    control->ToggleEasterEgg(
        true, 7, 1,
        UIEasterEggMono::EggCallback::FromCallable(
            [&](UIEasterEggMono*, const ::type_HeroEasterEgg* r) { heard.push_back(r); }));
    EXPECT_TRUE(collider->Enabled());
    ASSERT_NE(control->mCamera, nullptr);
    EXPECT_EQ(control->mClickNum, 2);
    Tap({100, 100});
    EXPECT_EQ(control->mClickNum, 1);
    // A miss neither counts nor starts the count over: it stays at 1.
    Tap({5, 5});  // beside the model: not a tap
    EXPECT_EQ(control->mClickNum, 1);
    // The second hit takes the count from 1 to 0, which fires the callback once and sets the count
    // back to 2.
    Tap({100, 100});
    ASSERT_EQ(heard.size(), 1u);
    // The callback receives the very record that the lookup returned, not a copy.
    EXPECT_EQ(heard[0], &egg);
    EXPECT_EQ(control->mClickNum, 2) << "re-armed";
    // Hero 8 has no record, so the collider goes off although the first argument asks for on.
    control->ToggleEasterEgg(true, 8, 1, UIEasterEggMono::EggCallback{});
    EXPECT_FALSE(collider->Enabled()) << "no record: no collider";
}

}  // namespace
