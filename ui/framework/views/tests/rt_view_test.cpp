// Model views: handing out, the camera and texture settings, loading with stored placement,
// drag turning, parking and reuse, backdrops, each open view at its own place (its camera's
// picture holds only its own model), and the scripts' surface on a real Lua VM.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "assets/tests/pool_fixture.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/rt_entity.h"
#include "ui/framework/views/rt_manager.h"
#include "ui/framework/views/view_scripts.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Opens model views through the shared RTManager, lets frames pass until the model has loaded, and
// checks the view, its camera, its texture and its image. The action given to CreateRT runs inside
// that call, before anything is made, and is where a test stores placement and sets the callback
// that later hands it the model. Dispose parks a view, and the next CreateRT may hand the same one
// out again with its stored placement. Because the manager outlives a test, the fixture clears it
// at the end. Positions and angles are compared with this small tolerance, as they pass through
// float rotations.
bool Near(Vector3 a, Vector3 b) {
    return (a - b).Magnitude() < 1e-3f;
}

class RTViewTest : public asset_test::PoolFixture {
protected:
    // The names are set before a test opens a view, since the camera's culling mask is expected to
    // hold exactly these three layers.
    RTViewTest() {
        engine::LayerMask::SetLayerName(18, "UIModel");
        engine::LayerMask::SetLayerName(21, "Taizi");
        engine::LayerMask::SetLayerName(30, "RTRander");
    }
    ~RTViewTest() override {
        // The manager is a singleton, so a view parked by one test would otherwise be handed out
        // in the next one with the old placement. It is cleared first, while the texture state its
        // views use is still in place.
        RTManager::Instance().ClearAll();
        engine::RenderTextureState::Reset();
        engine::LayerMask::ResetProjectLayers();
    }

    static engine::RawImage* MakeImage(float w = 200, float h = 200) {
        GameObject* go = GameObject::Create("ModelImage");
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({w, h});
        auto* image = go->AddComponent<engine::RawImage>();
        // A grey, mostly transparent start makes it visible that showing a view sets the image to
        // opaque white.
        image->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.2f});
        return image;
    }
    // A model seen by the view's camera: a box of side 2 in `color` added when it has loaded.
    static void AddBox(GameObject* model, engine::Color color) {
        auto mesh = std::make_shared<engine::Mesh>();
        // No triangles are set. Two opposite corners span the box from -1 to 1 on each axis, and
        // the pixel counts rest on that alone.
        mesh->SetVertices({Vector3{-1, -1, -1}, Vector3{1, 1, 1}});
        model->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto material = std::make_shared<engine::Material>(nullptr);
        material->SetColor(color);
        model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // Gives loading at most five frames and checks the condition before each, so nothing runs if
    // it already holds. It does not fail when the frames run out, so callers assert the result
    // themselves.
    template <class F>
    void RunUntil(F done) {
        for (int i = 0; i < 5 && !done(); ++i)
            player.RunFrame();
    }
    // Counts pixels of the colour in the view's texture.
    static int CountOf(RTEntity* view, engine::Color32 colour) {
        // The view must have a texture, since the pointer is dereferenced, and its camera must
        // have rendered, or the count says nothing. The match is exact in all channels.
        const engine::Texture2D& pixels = engine::RenderTextureState::Pixels(*view->RenderTexture());
        int n = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                n += pixels.GetPixel(x, y) == colour ? 1 : 0;
        return n;
    }
};

TEST_F(RTViewTest, AViewIsConfiguredFirstThenShowsItsModelInItsOwnTexture) {
    engine::RawImage* image = MakeImage();
    std::vector<std::string> order;
    GameObject* loaded = nullptr;
    // The lambdas capture order and loaded by reference. The load callback runs in a later frame,
    // so both have to stay alive until RunUntil has finished.
    RTEntity* view = RTManager::Instance().CreateRT(
        image, "X", enRtSizeType::S_512_512, RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            order.push_back("action");
            EXPECT_EQ(e->RenderTexture(), nullptr) << "before anything is made";
            // There is no model to turn yet, so the angle is stored and applied when the model
            // arrives.
            e->SetRTRotaion(0, 90, 0);
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&](GameObject* go) {
                order.push_back("loaded");
                loaded = go;
            }));
        }));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject()->Name(), "RT_X");
    EXPECT_EQ(view->rtName, "RT_X");
    // Views hang under the manager's pool object while they are in use as well.
    EXPECT_EQ(view->GetTransform()->Parent(), RTManager::Instance().RTPool()->GetTransform());
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    // Texture, image and camera are ready as soon as CreateRT returns; only the model is still to
    // come.
    ASSERT_NE(view->RenderTexture(), nullptr);
    EXPECT_EQ(view->RenderTexture()->Width(), 512);
    EXPECT_EQ(view->RenderTexture()->Name(), "RTEntity");
    EXPECT_EQ(image->ShownRenderTexture(), view->RenderTexture());
    EXPECT_EQ(image->GetColor(), engine::Color::White());

    engine::Camera* camera = view->RtCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject()->Name(), "RTCamera");
    EXPECT_EQ(camera->GetTransform()->Parent(), view->GetTransform());
    EXPECT_EQ(camera->FieldOfView(), 42.0f);
    EXPECT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_EQ(camera->FarClipPlane(), 50.0f);
    EXPECT_EQ(camera->Depth(), -2.0f);
    // The three layers named in the fixture as bits: 262144 + 2097152 + 1073741824 = 1076101120.
    // Objects on other layers are not drawn into the view.
    EXPECT_EQ(camera->CullingMask(), (1 << 18) | (1 << 21) | (1 << 30));
    EXPECT_EQ(camera->GetGameObject()->Layer(), 30);
    EXPECT_EQ(camera->TargetTexture(), view->RenderTexture());

    RunUntil([&] { return loaded != nullptr; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "loaded"}));
    EXPECT_EQ(view->Target(), loaded);
    EXPECT_EQ(loaded->GetTransform()->Parent(), view->GetTransform());
    EXPECT_TRUE(Near(loaded->GetTransform()->LocalPosition(), Vector3{})) << "a zero position is not set";
    EXPECT_TRUE(Near(loaded->GetTransform()->EulerAngles(), Vector3{0, 90, 0})) << "absolute before loading";
    // The model is moved to layer 30, one of those in the camera's mask, so the camera can draw
    // it.
    EXPECT_EQ(loaded->Layer(), 30);
    // The same call now adds to the model's angle: 90 from the stored rotation plus 90 makes 180.
    view->SetRTRotaion(0, 90, 0);
    EXPECT_TRUE(Near(loaded->GetTransform()->EulerAngles(), Vector3{0, 180, 0})) << "relative once shown";
    view->SetRTPos(0, 1, 5);
    EXPECT_TRUE(Near(loaded->GetTransform()->LocalPosition(), Vector3{0, 1, 5}));
}

TEST_F(RTViewTest, DraggingTurnsAboutTheVerticalAxisUnlessSwitchedOff) {
    GameObject* loaded = nullptr;
    RTEntity* view = RTManager::Instance().CreateRT(
        MakeImage(), "X", enRtSizeType::S_512_512, RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&](GameObject* go) { loaded = go; }));
        }));
    RunUntil([&] { return loaded != nullptr; });
    ASSERT_NE(loaded, nullptr);
    engine::PointerEventData drag;
    // The y part is there to show that it has no effect: the model turns about the vertical axis
    // by the x part alone.
    drag.delta = {50, 7};
    view->SetRTDrop(false);
    view->AddDary(drag);
    EXPECT_TRUE(Near(loaded->GetTransform()->EulerAngles(), Vector3{}));
    view->SetRTDrop(true);
    // A factor of 0 would leave the model still, so the drag puts the default 0.2 in its place: 50
    // * -0.2 = -10 degrees, read back as 350.
    view->dropSpeedFactor = 0;
    view->AddDary(drag);
    EXPECT_EQ(view->dropSpeedFactor, 0.2f);
    EXPECT_TRUE(Near(loaded->GetTransform()->EulerAngles(), Vector3{0, 350, 0})) << "-0.2 degree a pixel";
    // The drag reaches the view through the image's event trigger.
    auto* trigger = view->rawImage->GetGameObject()->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The same drag sent through the trigger turns the model by another -10 degrees, from 350 to
    // 340.
    trigger->OnDrag(drag);
    EXPECT_TRUE(Near(loaded->GetTransform()->EulerAngles(), Vector3{0, 340, 0}));
}

TEST_F(RTViewTest, ParkingReleasesTextureAndModelAndReuseKeepsStoredPlacement) {
    GameObject* first = nullptr;
    RTEntity* view = RTManager::Instance().CreateRT(
        MakeImage(), "X", enRtSizeType::S_512_512, RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            // Position and scale are stored here for the first model, and the second half of the
            // test finds them again on another one.
            e->SetRTPos(0, 0, 5);
            e->SetRTLocalScale(2, 2, 2);
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&](GameObject* go) { first = go; }));
        }));
    RunUntil([&] { return first != nullptr; });
    ASSERT_NE(first, nullptr);
    // Taken before parking, so the image can be checked whatever becomes of the view's own
    // reference to it.
    engine::RawImage* image = view->rawImage.Get();
    // After the model is destroyed the raw pointer must not be used, while a Ref can still be
    // compared with null.
    const engine::Ref<GameObject> model(first);
    RTManager::Instance().Dispose(view);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->RenderTexture(), nullptr);
    EXPECT_EQ(engine::RenderTextureState::FreeTemporaryCount(), 1) << "back in the temporary pool";
    EXPECT_EQ(image->ShownRenderTexture(), nullptr);
    EXPECT_EQ(view->RtCamera()->TargetTexture(), nullptr);
    EXPECT_EQ(view->Target(), nullptr);
    // The view drops its model at once, but the check on the object itself waits for a frame to
    // carry out the destruction.
    player.RunFrame();
    EXPECT_EQ(model, nullptr) << "destroyed, not pooled";
    EXPECT_EQ(RTManager::Instance().ParkedCount(), 1u);
    // A view parked twice could be handed out to two callers at the same time, so the count has to
    // stay at 1.
    RTManager::Instance().Dispose(view);
    EXPECT_EQ(RTManager::Instance().ParkedCount(), 1u) << "parking twice is refused";

    GameObject* second = nullptr;
    // This action sets no placement, so the position and scale checked below can only come from
    // the first use of the view.
    RTEntity* again = RTManager::Instance().CreateRT(
        MakeImage(), "Y", enRtSizeType::S_900_900, RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&](GameObject* go) { second = go; }));
        }));
    EXPECT_EQ(again, view);
    EXPECT_EQ(again->GetGameObject()->Name(), "RT_Y");
    EXPECT_EQ(again->RenderTexture()->Width(), 900);
    RunUntil([&] { return second != nullptr; });
    ASSERT_NE(second, nullptr);
    // rfind from position 0 is a test for a prefix, so the name may carry something after the Y.
    EXPECT_EQ(second->Name().rfind("Y", 0), 0u);
    EXPECT_TRUE(Near(second->GetTransform()->LocalPosition(), Vector3{0, 0, 5})) << "from its previous use";
    EXPECT_TRUE(Near(second->GetTransform()->LocalScale(), Vector3{2, 2, 2}));
}

TEST_F(RTViewTest, AModelArrivingAfterParkingIsThrownAway) {
    bool called = false;
    RTEntity* view = RTManager::Instance().CreateRT(
        MakeImage(), "X", enRtSizeType::S_512_512, RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&](GameObject*) { called = true; }));
        }));
    // Parked before a frame has run, while the model is still on its way.
    RTManager::Instance().Dispose(view);
    // The frames give the load time to finish, so the checks below cover a model that arrives, not
    // one that is still pending.
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(view->Target(), nullptr);
    EXPECT_EQ(view->GetTransform()->ChildCount(), 1) << "the camera only";
}

TEST_F(RTViewTest, SizeClassesAndAViewWithoutImage) {
    // Gets a view without an image or a texture, so the test can call OnCreateTexture on its own
    // with different images.
    RTEntity* view = RTManager::Instance().OnGetRtObject("X", RTManager::EntityAction{});
    // The sides are cut to whole pixels, not rounded: 300.7 gives 300 and 200.2 gives 200.
    view->rawImage = engine::Ref<engine::RawImage>(MakeImage(300.7f, 200.2f));
    view->OnCreateTexture(enRtSizeType::S_SameImage);
    ASSERT_NE(view->RenderTexture(), nullptr);
    EXPECT_EQ(view->RenderTexture()->Width(), 300);
    EXPECT_EQ(view->RenderTexture()->Height(), 200);
    // Releases the texture of the case before. Without this the null check that follows could meet
    // the old one.
    view->RecycleScense();
    view->OnCreateTexture(static_cast<enRtSizeType>(7));
    EXPECT_EQ(view->RenderTexture(), nullptr) << "no texture for an unknown size class";
    // An image whose sides are no texture sides (past its range, or not numbers) gets none.
    for (const engine::Vector2 size :
         {engine::Vector2{1e12f, 200.0f}, engine::Vector2{std::numeric_limits<float>::quiet_NaN(), 200.0f}}) {
        view->rawImage = engine::Ref<engine::RawImage>(MakeImage(size.x, size.y));
        // Converting a float that is out of range or not a number to an integer is undefined in
        // C++, so such sides must be turned away before the conversion.
        view->OnCreateTexture(enRtSizeType::S_SameImage);
        EXPECT_EQ(view->RenderTexture(), nullptr) << size.x;
        view->RecycleScense();
    }

    bool acted = false;
    // Without an image the action still runs and the view is active, but the steps that make the
    // camera and load the model are left out.
    RTEntity* empty = RTManager::Instance().CreateRT(
        nullptr, "X", enRtSizeType::S_512_512,
        RTManager::EntityAction::FromCallable([&](RTEntity*) { acted = true; }));
    EXPECT_TRUE(acted);
    EXPECT_TRUE(empty->GetGameObject()->ActiveSelf());
    EXPECT_EQ(empty->RtCamera(), nullptr) << "nothing loads without an image";
}

TEST_F(RTViewTest, ABackdropArrivesBeforeTheModelInOneTexture) {
    GameObject* model = nullptr;
    RTEntity* view = nullptr;
    // The first name is the backdrop and the second the model. The view is picked up inside the
    // action, so the return value is not used.
    RTManager::Instance().CreateMapRT(
        MakeImage(), "Y", "X", enRtSizeType::S_512_512,
        RTManager::EntityAction::FromCallable([&](RTEntity* e) {
            view = e;
            // The pointer e is copied because this callback runs after the action has returned,
            // when the action's parameter is gone.
            e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable([&model, e](GameObject* go) {
                // Checked inside the callback, because once both have loaded the order can no
                // longer be told.
                EXPECT_NE(e->Scense(), nullptr) << "the backdrop came first";
                model = go;
            }));
        }));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RenderTexture(), nullptr) << "the texture comes with the model's show";
    RunUntil([&] { return model != nullptr; });
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view->Scense(), nullptr);
    EXPECT_EQ(view->Scense()->Name(), "Y");
    EXPECT_EQ(view->Scense()->Layer(), 30);
    EXPECT_EQ(view->Scense()->GetTransform()->Parent(), view->GetTransform());
    EXPECT_NE(view->RenderTexture(), nullptr);
    RTManager::Instance().Dispose(view);
    EXPECT_EQ(view->Scense(), nullptr);
}

TEST_F(RTViewTest, ViewsOpenTogetherEachSeeOnlyTheirOwnModel) {
    const engine::Color32 red{255, 0, 0, 255};
    const engine::Color32 green{0, 255, 0, 255};
    auto open = [&](engine::Color color) {
        // Both views load the same model at the same offset and differ only in colour, so a view
        // placed on top of the other would show up as the wrong colour.
        return RTManager::Instance().CreateRT(MakeImage(), "X", enRtSizeType::S_512_512,
                                              RTManager::EntityAction::FromCallable([color](RTEntity* e) {
                                                  e->SetRTPos(0, 0, 5);
                                                  // The colour is captured by value, since the
                                                  // parameter of open is gone by the time the model
                                                  // arrives.
                                                  e->SetLoadFinishAction(RTEntity::LoadFinish::FromCallable(
                                                      [color](GameObject* go) { AddBox(go, color); }));
                                              }));
    };
    RTEntity* a = open(engine::Color{1, 0, 0, 1});
    RTEntity* b = open(engine::Color{0, 1, 0, 1});
    RunUntil([&] { return a->Target() && b->Target(); });
    ASSERT_TRUE(a->Target() && b->Target());
    EXPECT_FALSE(Near(a->GetTransform()->Position(), b->GetTransform()->Position())) << "each its own place";
    // Rendering is asked for directly, so the pictures hold the boxes added on load and do not
    // depend on when a frame last drew.
    ASSERT_TRUE(a->RtCamera()->Render());
    ASSERT_TRUE(b->RtCamera()->Render());
    EXPECT_GT(CountOf(a, red), 0);
    // The zero counts are the point of the test; the counts above zero only rule out empty
    // pictures.
    EXPECT_EQ(CountOf(a, green), 0);
    EXPECT_GT(CountOf(b, green), 0);
    EXPECT_EQ(CountOf(b, red), 0);
}

TEST_F(RTViewTest, ScriptsOpenConfigureAndParkAView) {
    UIViews::Startup();
    lua::LuaEnv env;
    ScriptBindings::BindUiEvents(env.Binder());
    UIViews::BindScripts(env.Binder());
    env.SetGlobal("image", MakeImage());
    // The Lua functions take the place of the C++ callbacks. The load callback leaves the model in
    // a global, which the test polls while it runs frames, so the script is split in two around
    // the loading.
    env.DoString(R"(
        view = CS.RTManager.Instance:CreateRT(image, "X", 0, function(e)
            e:SetRTPos(0, 0, 3)
            e:SetRTDrop(false)
            e:SetLoadFinishAction(function(go) loaded = go end)
        end)
        name = view.rtName
    )",
                 "open");
    EXPECT_EQ(env.Global("name").As<std::string>(), "RT_X");
    RunUntil([&] { return !env.Global("loaded").IsNil(); });
    // The comparison with the loaded model is made before Dispose, since parking clears Target and
    // the script then sees nil.
    env.DoString(R"(
        shown = view.Target == loaded
        drop = view.m_drop
        CS.RTManager.Instance:Dispose(view)
        parked = view.Target == nil
    )",
                 "park");
    EXPECT_TRUE(env.Global("shown").As<bool>());
    EXPECT_FALSE(env.Global("drop").As<bool>());
    EXPECT_TRUE(env.Global("parked").As<bool>());
}

}  // namespace
