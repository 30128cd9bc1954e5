// Sorting orders of renderers shown in the UI and the clip rectangle of effects in scroll views,
// with the scripts' surface on a real Lua VM.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/particle_mask.h"
#include "ui/framework/views/render_order.h"
#include "ui/framework/views/view_scripts.h"

namespace {

using engine::GameObject;
using engine::Renderer;

// Builds small trees of renderers, adds a component that changes their sorting order or clipping,
// and reads the result back from the renderers. The order tests set the starting values before the
// component is added, so the component meets them as the defaults. The clipping tests derive from
// this fixture and read the renderer's property block through Use and Clip, mostly after running a
// frame, because the mask sets itself up during one. The last test drives the same components from
// Lua and checks them on the C++ side.
class RenderOrderTest : public engine::testing::PlayerTest {
protected:
    // A null parent leaves the new object at the root, which is how the clipping tests get a
    // renderer outside a scroll view.
    static Renderer* AddRenderer(GameObject* parent, const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        Renderer* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSortingOrder(order);
        return renderer;
    }
    // Reads the renderer's own property block rather than its material, since the clip is written
    // per renderer. The tests expect 1 while clipping is on and 0 after it is turned off.
    static float Use(const Renderer* r) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetFloat("_UseClipRect");
    }
    // The four numbers are two corners: left and bottom, then right and top.
    static engine::Vector4 Clip(const Renderer* r) {
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        return block.GetVector("_ClipRect");
    }
};

TEST_F(RenderOrderTest, LayersControllerShiftsToABaseKeepingGapsAndResetsOnce) {
    GameObject* root = GameObject::Create("Effect");
    Renderer* a = AddRenderer(root, "a", 5);
    Renderer* b = AddRenderer(root, "b", 7);
    Renderer* c = AddRenderer(root, "c", 10);
    // Switched off before the controller is added, so the controller has to gather it while it is
    // inactive.
    c->GetGameObject()->SetActive(false);
    auto* controller = root->AddComponent<RendererLayersController>();
    EXPECT_EQ(controller->minimumLayer, 5);
    // The lowest order, 5, moves to the given base and the gaps stay: 7 becomes 7 - 5 + 100 = 102
    // and 10 becomes 105.
    controller->SetLayersValue(100);
    EXPECT_EQ(a->SortingOrder(), 100);
    EXPECT_EQ(b->SortingOrder(), 102);
    EXPECT_EQ(c->SortingOrder(), 105) << "inactive renderers are gathered too";
    controller->ResetDefaultLayersValue();
    EXPECT_EQ((std::vector<int>{a->SortingOrder(), b->SortingOrder(), c->SortingOrder()}),
              (std::vector<int>{5, 7, 10}));
    // A value set by hand after the reset tells the two cases apart: a second reset that still
    // wrote would bring back 5.
    a->SetSortingOrder(50);
    controller->ResetDefaultLayersValue();
    EXPECT_EQ(a->SortingOrder(), 50) << "a second reset does nothing";
    // Shifting to base 0 puts b at 7 - 5 = 2, so the 7 read below must come from the restore. Only
    // the component is destroyed; the renderers live on and can be read.
    controller->SetLayersValue(0);
    GameObject::DestroyImmediate(controller);
    EXPECT_EQ(b->SortingOrder(), 7) << "destroying restores the defaults";
}

TEST_F(RenderOrderTest, ParticleOrderRenderOrderAndRendererOrder) {
    GameObject* canvasGo = GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvasGo);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(4);
    GameObject* effect = GameObject::Create("Effect");
    Renderer* own = effect->AddComponent<engine::MeshRenderer>();
    Renderer* child = AddRenderer(effect, "child", 0);
    Renderer* hidden = AddRenderer(effect, "hidden", 0);
    hidden->GetGameObject()->SetActive(false);
    // The canvas is assigned after the component was added, and the order is worked out in the
    // first frame: the canvas's 4 plus one gives 5.
    effect->AddComponent<ParticleOrder>()->canvas = engine::Ref<engine::Canvas>(canvas);
    EXPECT_EQ(own->SortingOrder(), 0) << "before its first frame";
    player.RunFrames(1);
    EXPECT_EQ(own->SortingOrder(), 5);
    EXPECT_EQ(child->SortingOrder(), 5);
    EXPECT_EQ(hidden->SortingOrder(), 0) << "active renderers only";

    auto* fixed = child->GetGameObject()->AddComponent<RenderOrder>();
    // The order is assigned once the component already exists, so switching it off and on is what
    // makes it apply the 9, with no frame in between.
    fixed->order = 9;
    fixed->SetEnabled(false);
    fixed->SetEnabled(true);
    EXPECT_EQ(child->SortingOrder(), 9) << "on enabling";

    // SetOrder writes the given value at once to the active renderers, negative numbers included.
    // It also overwrites the 9 that the child got from its own RenderOrder.
    effect->AddComponent<RendererOrder>()->SetOrder(-3);
    EXPECT_EQ(own->SortingOrder(), -3);
    EXPECT_EQ(child->SortingOrder(), -3);
    EXPECT_EQ(hidden->SortingOrder(), 0);
}

// The pointers stay null until MakeList is called. A test calls it itself, so it can first try a
// renderer that has no scroll view above it.
class ParticleMaskTest : public RenderOrderTest {
protected:
    // A scroll view at (100, 50), 200 x 300, with a stencil mask, and an effect inside it.
    void MakeList() {
        view = GameObject::Create("List");
        auto* rect = engine::RectTransform::GetOrAdd(view);
        // With the pivot at the lower left corner the position is that corner, so the rectangle
        // runs from (100, 50) to (300, 350).
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 300});
        view->GetTransform()->SetPosition({100, 50, 0});
        scroll = view->AddComponent<engine::ScrollRect>();
        view->AddComponent<engine::Image>();
        stencil = view->AddComponent<engine::Mask>();
        effect = AddRenderer(view, "Effect", 0);
        // The mask gives up on a renderer without a material, so the effect needs one for the
        // setup to get as far as clipping.
        effect->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    }
    GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Mask* stencil = nullptr;
    Renderer* effect = nullptr;
};

TEST_F(ParticleMaskTest, AStencilMaskIsReplacedByARectangleMaskWhoseCornersClip) {
    MakeList();
    auto* clip = effect->GetGameObject()->AddComponent<ParticleMask>();
    player.RunFrames(1);
    EXPECT_FALSE(stencil->Enabled());
    // Asserted rather than expected, because the next line goes through the pointer.
    ASSERT_NE(clip->mask2d, nullptr);
    EXPECT_EQ(clip->mask2d->GetGameObject(), view);
    EXPECT_EQ(Use(effect), 1.0f);
    EXPECT_EQ(Clip(effect), (engine::Vector4{100, 50, 300, 350}));
    // Every change of the scroll position writes the clip again.
    view->GetTransform()->SetPosition({0, 0, 0});
    // Raised by hand with no frame run after the move, so the new rectangle must come from the
    // listener: (0, 0) plus 200 x 300.
    scroll->onValueChanged.Invoke(engine::Vector2{0, 0.5f});
    EXPECT_EQ(Clip(effect), (engine::Vector4{0, 0, 200, 300}));
}

TEST_F(ParticleMaskTest, DisablingTurnsClippingOffAndEnablingSetsUpAtTheEndOfThatFrame) {
    MakeList();
    auto* clip = effect->GetGameObject()->AddComponent<ParticleMask>();
    player.RunFrames(1);
    // Turning off takes effect at once, while turning on only raises isDelayRefresh and leaves the
    // clip at 0 until the next frame has run.
    clip->SetEnabled(false);
    EXPECT_EQ(Use(effect), 0.0f);
    clip->SetEnabled(true);
    EXPECT_TRUE(clip->isDelayRefresh);
    EXPECT_EQ(Use(effect), 0.0f) << "not before the end of the frame";
    player.RunFrames(1);
    EXPECT_FALSE(clip->isDelayRefresh);
    EXPECT_EQ(Use(effect), 1.0f);
}

TEST_F(ParticleMaskTest, OutsideAScrollViewNothingChangesAndAMissingMaterialIsReported) {
    Renderer* loose = AddRenderer(nullptr, "Loose", 0);
    loose->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    loose->GetGameObject()->AddComponent<ParticleMask>();
    player.RunFrames(1);
    // Checks that no block exists at all, which is stricter than finding a block with clipping set
    // to 0.
    EXPECT_FALSE(loose->HasPropertyBlock());

    MakeList();
    effect->SetSharedMaterial(nullptr);
    // The capture has to exist before the frame in which the message is logged.
    engine::LogCapture log;
    effect->GetGameObject()->AddComponent<ParticleMask>();
    player.RunFrames(1);
    EXPECT_TRUE(log.Contains("Effect节点特效材质丢失，快去找美术！！！"));
    EXPECT_TRUE(stencil->Enabled()) << "stops before touching the mask";
}

TEST_F(RenderOrderTest, ScriptsShiftLayersAndWriteTheMaterialsRectangle) {
    UIViews::Startup();
    lua::LuaEnv env;
    ScriptBindings::BindUiEvents(env.Binder());
    UIViews::BindScripts(env.Binder());
    GameObject* root = GameObject::Create("Effect");
    Renderer* a = AddRenderer(root, "a", 3);
    Renderer* b = AddRenderer(root, "b", 4);
    // Added after a and b were parented, so both are among its renderers and 3 is the minimum.
    env.SetGlobal("controller", root->AddComponent<RendererLayersController>());
    env.SetGlobal("order", root->AddComponent<RendererOrder>());
    auto* rectGo = GameObject::Create("Rect");
    auto* rect = engine::RectTransform::GetOrAdd(rectGo);
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({10, 20});
    rectGo->GetTransform()->SetPosition({1, 2, 0});
    auto* maskRect = rectGo->AddComponent<ParticleMaskRect>();
    // The test and myMaterials share ownership, so the material can still be read here after the
    // script has written to it.
    auto material = std::make_shared<engine::Material>(nullptr);
    maskRect->myMaterials.push_back(material);
    env.SetGlobal("rect", rect);
    // The flag is copied into a global while the shift is in force, because the second script
    // resets the controller.
    env.DoString(R"(
        controller:SetLayersValue(20)
        shifted = controller.isChanged
        CS.ParticleMaskRect.instance:SetMaterialsRect(rect)
    )",
                 "layers");
    EXPECT_EQ(a->SortingOrder(), 20);
    EXPECT_EQ(b->SortingOrder(), 21);
    EXPECT_TRUE(env.Global("shifted").As<bool>());
    // The order differs from _ClipRect: both x values come first, 1 and 1 + 10, then both y
    // values, 2 and 2 + 20.
    EXPECT_EQ(material->GetVector("_Rect"), (engine::Vector4{1, 11, 2, 22})) << "left, right, bottom, top";
    // The reset brings back 3 and 4, then SetOrder gives both renderers the same 8, so the gap
    // between them is lost.
    env.DoString("controller:ResetDefaultLayersValue() order:SetOrder(8)", "reset");
    EXPECT_EQ(a->SortingOrder(), 8);
    EXPECT_EQ(b->SortingOrder(), 8);
}

}  // namespace
