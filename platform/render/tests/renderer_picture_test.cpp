// Renderers on a camera's picture: the box their bounds cover in their colour, only on the layers
// the camera culls in, ordered by sorting layer, sorting order and distance; the sorting layer
// table.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/camera_picture.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_picture.h"
#include "platform/render/sorting_layer.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

// Equal to the background MakeCamera sets, so in these tests it means that nothing was drawn at
// the pixel.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// Layer names, sorting layers and render texture state are static, so TearDown restores all three.
// Layer 30 is named in SetUp because the culling test reaches it both by name and by number.
class RendererPictureTest : public PlayerTest {
protected:
    void SetUp() override { LayerMask::SetLayerName(30, "RTRander"); }
    void TearDown() override {
        RenderTextureState::Reset();
        SortingLayer::Reset();
        LayerMask::ResetProjectLayers();
    }

    // A camera at the origin looking along +Z with a 90 degree view into a 100 x 100 texture.
    Camera* MakeCamera() {
        Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
        // A solid clear wipes the target at each Render, so a picture never shows boxes from the
        // one before it.
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        CameraPicture::SetBackgroundColor(*camera, Color{0, 0, 0, 0});
        // The camera is given the address of a fixture member, which lives until the end of the
        // test.
        camera->SetTargetTexture(&target);
        return camera;
    }
    // A cube of side `size` at `centre` in `color`.
    MeshRenderer* MakeBox(const std::string& name, Vector3 centre, float size, Color color) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(centre);
        auto mesh = std::make_shared<Mesh>();
        const float h = size * 0.5f;
        // Two opposite corners are enough, since the picture is drawn from the bounds and no
        // triangles are needed.
        mesh->SetVertices({Vector3{-h, -h, -h}, Vector3{h, h, h}});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        // The material has no shader; its colour is kept as a property all the same.
        auto material = std::make_shared<Material>(nullptr);
        material->SetColor(color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    Color32 At(int x, int y) { return RenderTextureState::Pixels(target).GetPixel(x, y); }

    RenderTexture target{100, 100};
};

TEST_F(RendererPictureTest, ABoxFillsWhatItsBoundsCoverInItsColour) {
    Camera* camera = MakeCamera();
    // 2 wide at distance 10 with a half view of 10: the middle tenth of the picture.
    MakeBox("Box", Vector3{0, 0, 10}, 2.0f, Color{1, 0, 0, 1});
    ASSERT_TRUE(camera->Render());
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(45, 45), kRed) << "the near face spans 44.4..55.6";
    // The near face is at z = 9 with a half width of 1, so it reaches 50 / 9 = 5.6 pixels to each
    // side of the centre at 50. Pixel 43 ends at 44, just short of the edge at 44.4.
    EXPECT_EQ(At(43, 50), kClear);
    EXPECT_EQ(At(10, 10), kClear);
}

// The colour is looked up in the property block first, then in the material, and falls back to
// white.
TEST_F(RendererPictureTest, PropertyBlockColourWinsAndUnsetMaterialColourIsWhite) {
    Camera* camera = MakeCamera();
    MeshRenderer* box = MakeBox("Box", Vector3{0, 0, 10}, 2.0f, Color{1, 0, 0, 1});
    MaterialPropertyBlock block;
    block.SetColor(Material::kColor, Color{0, 1, 0, 1});
    box->SetPropertyBlock(block);
    camera->Render();
    EXPECT_EQ(At(50, 50), kGreen);
    box->SetPropertyBlock(MaterialPropertyBlock{});
    // The block is removed first, as it would otherwise still hide the material. The new material
    // has had no colour set, and the renderer's colour is then white, not the clear colour a
    // material itself returns for an unset one.
    box->SetSharedMaterial(std::make_shared<Material>(nullptr));
    EXPECT_EQ(RendererPicture::ColorOf(*box), Color::White());
}

// One box meets all conditions, and each of the other four breaks exactly one: layer, far plane,
// being in front of the camera, or being enabled.
TEST_F(RendererPictureTest, OnlyLayersOfTheCullingMaskInFrontWithinTheClipPlanesAreDrawn) {
    Camera* camera = MakeCamera();
    camera->SetCullingMask(LayerMask::GetMask({"RTRander"}));
    camera->SetFarClipPlane(50.0f);
    MeshRenderer* seen = MakeBox("Seen", Vector3{0, 0, 10}, 2.0f, Color{1, 0, 0, 1});
    seen->GetGameObject()->SetLayer(LayerMask::NameToLayer("RTRander"));
    MakeBox("OtherLayer", Vector3{-6, 0, 10}, 2.0f, Color{0, 1, 0, 1});
    // At distance 60 the half view is also 60, so a height of 30 is well within the view and only
    // the far plane at 50 rules the box out.
    MeshRenderer* far = MakeBox("Far", Vector3{0, 30, 60}, 2.0f, Color{0, 1, 0, 1});
    far->GetGameObject()->SetLayer(30);
    MeshRenderer* behind = MakeBox("Behind", Vector3{0, 0, -10}, 2.0f, Color{0, 1, 0, 1});
    behind->GetGameObject()->SetLayer(30);
    MeshRenderer* off = MakeBox("Disabled", Vector3{6, 0, 10}, 2.0f, Color{0, 1, 0, 1});
    off->GetGameObject()->SetLayer(30);
    off->SetEnabled(false);
    // The gathered list is checked directly, because a wrongly accepted box could lie where no
    // pixel is read.
    const std::vector<RendererPicture::Item> items = RendererPicture::Gather(*camera, Rect{0, 0, 100, 100});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].renderer, seen);
    camera->Render();
    // The near face of the box at x = -6 would cover pixels 11 to 22, so x = 20 would be green if
    // the mask were ignored.
    EXPECT_EQ(At(20, 50), kClear) << "the default layer is not in the mask";
}

// Both boxes cover the centre pixel, so its colour tells which was drawn last. The keys are
// compared in turn: sorting layer, then order, then distance, with the farther box first.
TEST_F(RendererPictureTest, SortingLayerThenOrderThenFarthestFirst) {
    SortingLayer::SetProjectLayers({"Back", "Default", "Front"});
    Camera* camera = MakeCamera();
    struct Case {
        const char* firstLayer;
        int firstOrder;
        float firstDistance;
        const char* secondLayer;
        int secondOrder;
        float secondDistance;
        Color32 expected;  // the red box is the first, the green one the second
    };
    const Case cases[] = {
        {"Default", 0, 10, "Default", 0, 20, kRed},    // the nearer is drawn last
        {"Default", 0, 10, "Default", 1, 20, kGreen},  // a higher order over a nearer box
        {"Front", -5, 20, "Default", 9, 10, kRed},     // a later layer over any order
        {"Back", 3, 10, "Nowhere", 0, 20, kGreen},     // an unknown layer draws in Default
    };
    for (const Case& c : cases) {
        // The side grows with the distance, so both boxes look equally large: side 2 at 10 has its
        // near face at 9, side 4 at 20 at 18, and 1 / 9 equals 2 / 18. Neither can show around the
        // other.
        MeshRenderer* red =
            MakeBox("Red", Vector3{0, 0, c.firstDistance}, c.firstDistance / 5, Color{1, 0, 0, 1});
        red->SetSortingLayerName(c.firstLayer);
        red->SetSortingOrder(c.firstOrder);
        MeshRenderer* green =
            MakeBox("Green", Vector3{0, 0, c.secondDistance}, c.secondDistance / 5, Color{0, 1, 0, 1});
        green->SetSortingLayerName(c.secondLayer);
        green->SetSortingOrder(c.secondOrder);
        camera->Render();
        EXPECT_EQ(At(50, 50), c.expected)
            << c.firstLayer << c.firstOrder << " / " << c.secondLayer << c.secondOrder;
        // Destroyed at once, so that the boxes of one case are gone before the next one is
        // rendered.
        GameObject::DestroyImmediate(red->GetGameObject());
        GameObject::DestroyImmediate(green->GetGameObject());
    }
}

// A layer's value is its place in the table minus the place of Default: Sky is 0 - 1 = -1 and Top
// is 3 - 1 = 2.
TEST_F(RendererPictureTest, SortingLayerValuesCountFromDefault) {
    EXPECT_EQ(SortingLayer::Layers(), (std::vector<std::string>{"Default"}));
    SortingLayer::SetProjectLayers({"Sky", "Default", "UI", "Top"});
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Sky"), -1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Top"), 2);
    // An unknown name gives the same 0 as Default, so IsValid is needed to tell the two apart.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Missing"), 0);
    EXPECT_FALSE(SortingLayer::IsValid("Missing"));
    SortingLayer::SetProjectLayers({"Effects"});
    // A table that leaves Default out gets it added in front.
    EXPECT_EQ(SortingLayer::Layers(), (std::vector<std::string>{"Default", "Effects"}));
    // Duplicate and empty names are refused with an exception, and the table set before stays in
    // force.
    EXPECT_THROW(SortingLayer::SetProjectLayers({"A", "A"}), std::invalid_argument);
    EXPECT_THROW(SortingLayer::SetProjectLayers({""}), std::invalid_argument);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Effects"), 1) << "a refused table leaves the old one";
}

}  // namespace
}  // namespace engine::testing
