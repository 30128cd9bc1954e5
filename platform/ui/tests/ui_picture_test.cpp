// The picture of the UI: boxes, images and labels drawn from the rectangle tree, canvases in
// sorting order, canvas groups, masks (drawing and pointer filters), a camera's canvases in its
// render texture, and the frame saved as PNG read back by an independent decoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/screen.h"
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
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_picture.h"

namespace engine::testing {
namespace {

// All four are opaque, so a pixel that matches one must have alpha 255 as well, even on the empty
// background.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Fixture with a 120 x 80 screen, helpers that place elements by pixel, and a standard scene that
// several tests draw by different routes and check against the same points.
class UIPictureTest : public PlayerTest {
protected:
    void SetUp() override {
        // The expected points are written for this size, so it is set before a test makes and
        // refreshes its canvases.
        Screen::SetResolution(120, 80);
        UIPicture::Install();
    }
    // The screen size, the camera painter and the render texture state are static; without these
    // resets they would carry over into the next test.
    void TearDown() override {
        RenderTextureState::Reset();
        CameraPicture::SetPainter(nullptr);
        Screen::Reset();
    }

    Canvas* MakeCanvas(int sortingOrder, Camera* camera = nullptr) {
        GameObject* go = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(go);
        Canvas* canvas = go->AddComponent<Canvas>();
        // Without a camera the canvas is an overlay on the screen; with one it is drawn by that
        // camera.
        canvas->SetRenderMode(camera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(sortingOrder);
        // Refresh comes last so that it works from the mode, camera and order set above.
        canvas->Refresh();
        return canvas;
    }
    // A rectangle at (x, y) from the parent's lower-left corner, w by h.
    template <class T>
    T* Add(Component* parent, float x, float y, float w, float h, Color color) {
        GameObject* go = GameObject::Create("Element");
        // False keeps the local values and not the world position, so the element is placed
        // relative to its parent.
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        // Both anchors on the parent's lower-left corner leave no stretch, so the size delta is
        // the size itself. With the pivot at the element's own lower-left corner, the anchored
        // position is the offset between the two corners.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, y});
        T* graphic = go->AddComponent<T>();
        graphic->SetColor(color);
        return graphic;
    }
    // Three boxes (red, half-transparent green over it, blue in a later canvas) and a label "HI".
    void MakeScene(Camera* camera = nullptr) {
        // The front canvas gets its box before the back canvas gets the red one, so drawing in
        // order of creation would leave red on top. Red and blue share x 10 to 40 and y 10 to 30;
        // green spans x 30 to 60 and y 20 to 40. At (35, 25) all three overlap and the opaque blue
        // wins.
        Canvas* back = MakeCanvas(0, camera);
        Canvas* front = MakeCanvas(5, camera);
        Add<Image>(front, 10, 10, 30, 20, Color{0, 0, 1, 1});  // sorted above the later-made canvas
        Add<Image>(back, 10, 10, 30, 20, Color{1, 0, 0, 1});
        Add<Image>(back, 30, 20, 30, 20, Color{0, 1, 0, 0.5f});
        // The label spans x 10 to 70 and y 50 to 66.
        Add<Text>(back, 10, 50, 60, 16, Color{1, 1, 1, 1})->SetText("HI");
    }
    static Color32 At(const Texture2D& t, int x, int y) { return t.GetPixel(x, y); }
    // A cube of side `size` at `centre`, in `color`.
    static MeshRenderer* MakeBox(Vector3 centre, float size, Color color) {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform()->SetPosition(centre);
        auto mesh = std::make_shared<Mesh>();
        const float h = size * 0.5f;
        // Two opposite corners are enough to span the cube. The mesh gets no triangles, so what is
        // drawn for it can rest only on this extent, the transform and the material's colour.
        mesh->SetVertices({Vector3{-h, -h, -h}, Vector3{h, h, h}});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>(nullptr);
        material->SetColor(color);
        renderer->SetSharedMaterial(material);
        return renderer;
    }
};

// Points of the scene (bottom-left origin) and what they show.
struct PicturePoint {
    int x, y;
    Color32 colour;
    const char* what;
};
// The green value follows from the blend: 0.5 * 255 = 127.5, rounded to 128, over black. The
// crossbar point follows from the label's top at y 66: at scale 2, row 3 covers y 58 and 59, and
// column 1 covers x 12 and 13.
const PicturePoint kScenePoints[] = {
    {5, 5, kBlack, "background"},
    {15, 15, kBlue, "blue box of the higher sorting order covers the red one"},
    {45, 25, {0, 128, 0, 255}, "half green over the black background"},
    {10, 58, kWhite, "label box, left edge"},
    {12, 58, kWhite, "H crossbar (column 1, row 3 at scale 2)"},
    {12, 62, kBlack, "inside the H, above its crossbar"},
    {40, 58, kBlack, "right of the text, inside the box"},
    {69, 58, kWhite, "label box, right edge"},
};

// The text in `how` names the route by which the picture was obtained, since the same points are
// checked for several. Mismatches do not stop the loop, so one run shows every wrong point.
void ExpectScene(const Texture2D& frame, const char* how) {
    for (const PicturePoint& p : kScenePoints)
        EXPECT_EQ(frame.GetPixel(p.x, p.y), p.colour) << how << ": " << p.what << " at " << p.x << "," << p.y;
}

TEST_F(UIPictureTest, FrameShowsBoxesAndLabelInSortingOrder) {
    MakeScene();
    const Texture2D frame = UIPicture::Frame();
    // The size is asserted first because the points below are valid only inside a 120 x 80
    // picture.
    ASSERT_EQ(frame.Width(), 120);
    ASSERT_EQ(frame.Height(), 80);
    ExpectScene(frame, "overlay");
    // The red box shows where the blue one does not reach, under the green one.
    EXPECT_EQ(At(frame, 35, 25), (Color32{0, 0, 255, 255})) << "blue over red, green under blue";

    // Without an active render texture ReadPixels reads the screen's picture.
    Texture2D fromScreen(120, 80);
    RenderTextureState::ReadPixels(fromScreen, Rect{0, 0, 120, 80}, 0, 0);
    ExpectScene(fromScreen, "screen read back");
}

TEST_F(UIPictureTest, SavedFrameReadsBackThroughAnIndependentDecoder) {
    MakeScene();
    const std::vector<std::uint8_t> png = UIPicture::Frame().EncodeToPNG();
    // The directory object has to live until the decoder has finished reading the file.
    test::ScratchDir dir;
    const auto file = dir.Write("frame.png", std::string(png.begin(), png.end()));
    std::string command =
        "python3 '" + std::string(test::TestDataDir()) + "/png_pixels.py' '" + file.string() + "'";
    // The script is asked for rows counted from the top, while the points count from the bottom.
    // In a picture 80 high, y becomes 79 - y: point (5, 5) is requested as 5,74.
    for (const PicturePoint& p : kScenePoints)
        command += " " + std::to_string(p.x) + "," + std::to_string(79 - p.y);
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // Reads until the child closes its output, so the whole answer is in before pclose waits for
    // the exit status.
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // A missing interpreter or a failing script ends the test here, with the command shown, before
    // its output is parsed.
    ASSERT_EQ(::pclose(pipe), 0) << command << "\n" << out;
    std::istringstream lines(out);
    int w = 0, h = 0;
    // The output holds width and height first, then one r g b a group for each point, in the order
    // the points were passed.
    lines >> w >> h;
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 80);
    for (const PicturePoint& p : kScenePoints) {
        int r = -1, g = -1, b = -1, a = -1;
        lines >> r >> g >> b >> a;
        EXPECT_EQ((Color32{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                           static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)}),
                  p.colour)
            << p.what;
    }
}

TEST_F(UIPictureTest, CameraRendersItsCanvasesIntoItsTextureAndReadPixelsCopiesThem) {
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    // An opaque black clear stands in for the empty screen, so the background points of the table
    // hold here too.
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    CameraPicture::SetBackgroundColor(*camera, Color{0, 0, 0, 1});
    MakeScene(camera);
    // Same size as the screen, so the scene's points keep their coordinates in the texture.
    RenderTexture target(120, 80, "target");
    camera->SetTargetTexture(&target);
    ASSERT_TRUE(camera->Render());
    ExpectScene(RenderTextureState::Pixels(target), "camera texture");

    // A region of the active texture: (5, 50) to (75, 70) into a texture at (2, 3).
    RenderTextureState::SetActive(&target);
    Texture2D copy(80, 30);
    // The region takes in the label's left part and the background beside it, so a shifted copy
    // would show. It lands in x 2 to 71 and y 3 to 22 of the 80 x 30 texture and leaves a border
    // untouched.
    RenderTextureState::ReadPixels(copy, Rect{5, 50, 70, 20}, 2, 3);
    // Asserts here, unlike the point checks: the first wrong pixel ends the test and spares up to
    // 1400 messages.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(copy.GetPixel(2 + x, 3 + y), RenderTextureState::Pixels(target).GetPixel(5 + x, 50 + y))
                << x << "," << y;
    // The source is opaque black at its background, so a zero alpha proves that nothing was
    // written to this pixel.
    EXPECT_EQ(copy.GetPixel(0, 0), (Color32{0, 0, 0, 0})) << "outside the copied region";
}

TEST_F(UIPictureTest, CameraWithoutUIShowsItsClearAndSkipsCanvasesOffItsCullingMask) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    CameraPicture::SetBackgroundColor(*camera, Color{0, 0, 1, 1});
    RenderTexture target(120, 80);
    camera->SetTargetTexture(&target);
    Canvas* canvas = MakeCanvas(0, camera);
    // The image fills the whole target, so the centre pixel alone tells whether the canvas was
    // drawn.
    Add<Image>(canvas, 0, 0, 120, 80, Color{1, 0, 0, 1});
    // Only the canvas's object is given the layer here, not the image's. The canvas's layer
    // therefore decides for its content: the image is skipped with it under the first mask and
    // drawn with it under the second.
    canvas->GetGameObject()->SetLayer(5);
    camera->SetCullingMask(~(1 << 5));
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(60, 40), kBlue);
    camera->SetCullingMask(1 << 5);
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(60, 40), kRed);
}

TEST_F(UIPictureTest, RenderersAndCameraCanvasesShareOneSortingOrder) {
    GameObject* camGo = GameObject::Create("Camera");
    Camera* camera = camGo->AddComponent<Camera>();
    // At 90 degrees the visible half height equals the distance. The box's near face lies at z = 8
    // and reaches 2 units from the axis, so it covers about 10 of the 40 pixels on each side of
    // the centre, which is the pixel tested.
    camera->SetFieldOfView(90.0f);
    RenderTexture target(80, 80);
    camera->SetTargetTexture(&target);
    Canvas* canvas = MakeCanvas(0, camera);
    Add<Image>(canvas, 0, 0, 1000, 1000, Color{0, 0, 1, 1});
    MeshRenderer* box = MakeBox(Vector3{0, 0, 10}, 4.0f, Color{1, 0, 0, 1});
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(40, 40), kRed) << "nearer than the canvas plane";
    // Box and canvas both had order 0 until now, so distance decided. From here the order
    // outweighs it: canvas 1 over box 0 gives blue, then box 2 over canvas 1 gives red.
    canvas->SetSortingOrder(1);
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(40, 40), kBlue)
        << "a higher canvas order covers it";
    box->SetSortingOrder(2);
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(40, 40), kRed);
    // The orders stay 2 and 1, so once both fall back to the same layer the box still wins.
    box->SetSortingLayerName("Missing");
    canvas->SetSortingLayerName("Missing");
    camera->Render();
    EXPECT_EQ(RenderTextureState::Pixels(target).GetPixel(40, 40), kRed)
        << "unknown layers both draw in Default";
}

TEST_F(UIPictureTest, FrameRendersTextureCamerasFirstForTheRawImagesShowingThem) {
    GameObject* camGo = GameObject::Create("ModelCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Zero alpha in the clear is what lets the screen show through around the model.
    CameraPicture::SetBackgroundColor(*camera, Color{0, 0, 0, 0});
    camera->SetDepth(-2);
    RenderTexture* texture = RenderTextureState::GetTemporary(40, 40);
    camera->SetTargetTexture(texture);
    MakeBox(Vector3{0, 0, 0}, 2.0f, Color{1, 0, 0, 1});
    Canvas* canvas = MakeCanvas(0);
    RawImage* view = Add<RawImage>(canvas, 0, 0, 40, 40, Color{1, 1, 1, 1});
    view->SetRenderTexture(texture);
    // The test never calls Render on the camera; Frame has to do it, and before it draws the raw
    // image, or the view would not show the model.
    const Texture2D frame = UIPicture::Frame();
    EXPECT_EQ(At(frame, 20, 20), kRed) << "the model in the middle of the view";
    EXPECT_EQ(At(frame, 2, 2), kBlack) << "the transparent clear shows what is below";
    EXPECT_EQ(camera->PixelWidth(), 40) << "a texture camera covers its texture";
    // Clearing the ordinary texture also drops the render texture, so the view does not keep
    // pointing at it.
    view->SetTexture(nullptr);
    EXPECT_EQ(view->ShownRenderTexture(), nullptr);
}

TEST_F(UIPictureTest, CanvasGroupAlphaAndInactiveElements) {
    Canvas* canvas = MakeCanvas(0);
    Image* faded = Add<Image>(canvas, 0, 0, 20, 20, Color{1, 1, 1, 1});
    // White at alpha 0.5 over the black screen gives 127.5, rounded to 128, and the screen itself
    // stays opaque.
    faded->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* hidden = Add<Image>(canvas, 40, 0, 20, 20, Color{1, 1, 1, 1});
    // The two ways of hiding differ: this one switches off the whole object, the one below only
    // the graphic component.
    hidden->GetGameObject()->SetActive(false);
    Image* off = Add<Image>(canvas, 80, 0, 20, 20, Color{1, 1, 1, 1});
    off->SetEnabled(false);
    const Texture2D frame = UIPicture::Frame();
    EXPECT_EQ(At(frame, 10, 10), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(At(frame, 50, 10), kBlack);
    EXPECT_EQ(At(frame, 90, 10), kBlack);
}

TEST_F(UIPictureTest, ImagesShowTheirSpriteRectAndRawImagesTheirTexture) {
    // A 4 x 2 texture: left half red, right half blue.
    auto texture = std::make_shared<Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, x < 2 ? kRed : kBlue);
    Canvas* canvas = MakeCanvas(0);
    // The white colour leaves the texture's colours unchanged. The sprite rectangle takes columns
    // 2 and 3, both blue, so the left edge at x = 2 would be red if the whole texture were shown.
    Add<Image>(canvas, 0, 0, 40, 20, Color{1, 1, 1, 1})
        ->SetSprite(Sprite::Create(texture, Rect{2, 0, 2, 2}, Vector2{0.5f, 0.5f}));
    // Four texels over 40 pixels make 10 pixels each: x = 52 is 2 pixels in, texel 0 and red; x =
    // 88 is 38 pixels in, texel 3 and blue.
    Add<RawImage>(canvas, 50, 0, 40, 20, Color{1, 1, 1, 1})->SetTexture(texture);
    const Texture2D frame = UIPicture::Frame();
    EXPECT_EQ(At(frame, 2, 10), kBlue) << "the sprite is the texture's right half";
    EXPECT_EQ(At(frame, 52, 10), kRed);
    EXPECT_EQ(At(frame, 88, 10), kBlue);
}

TEST_F(UIPictureTest, MasksClipTheirChildrenAndFilterPointers) {
    Canvas* canvas = MakeCanvas(0);
    // The box is fully transparent, so nothing of it can be mistaken for the child; the rect mask
    // clips all the same.
    Image* rectMaskBox = Add<Image>(canvas, 0, 0, 20, 20, Color{0, 0, 0, 0});
    rectMaskBox->GetGameObject()->AddComponent<RectMask2D>();
    // The child reaches from 10 to 40 on both axes while its parent ends at 20, so (15, 15) is in
    // both and (25, 25) only in the child. The second pair repeats this, shifted by 60 in x.
    Add<Image>(rectMaskBox, 10, 10, 30, 30, Color{1, 0, 0, 1});
    Image* maskBox = Add<Image>(canvas, 60, 0, 20, 20, Color{0, 0, 1, 1});
    Mask* mask = maskBox->GetGameObject()->AddComponent<Mask>();
    // Hiding the graphic must not switch off the clipping: its shape still limits the child.
    mask->SetShowMaskGraphic(false);
    Add<Image>(maskBox, 10, 10, 30, 30, Color{1, 0, 0, 1});

    const Texture2D frame = UIPicture::Frame();
    EXPECT_EQ(At(frame, 15, 15), kRed) << "inside the rect mask";
    EXPECT_EQ(At(frame, 25, 25), kBlack) << "clipped by the rect mask";
    EXPECT_EQ(At(frame, 75, 15), kRed) << "inside the mask";
    EXPECT_EQ(At(frame, 85, 25), kBlack) << "clipped by the mask";
    EXPECT_EQ(At(frame, 65, 5), kBlack) << "the mask's graphic is hidden";

    auto* rectMask = rectMaskBox->GetGameObject()->GetComponent<RectMask2D>();
    // The pointer filter must agree with the picture, so the same points are used. The canvas is
    // an overlay, hence no camera is passed.
    EXPECT_TRUE(rectMask->IsRaycastLocationValid({15, 15}, nullptr));
    EXPECT_FALSE(rectMask->IsRaycastLocationValid({25, 25}, nullptr));
    EXPECT_TRUE(mask->IsRaycastLocationValid({75, 15}, nullptr));
    EXPECT_FALSE(mask->IsRaycastLocationValid({85, 25}, nullptr));

    // A disabled mask clips nothing and lets every point through.
    mask->SetEnabled(false);
    const Texture2D unmasked = UIPicture::Frame();
    EXPECT_EQ(At(unmasked, 85, 25), kRed);
    // The mask's own graphic shows again although the show flag is still false: the flag counts
    // only while the mask is enabled.
    EXPECT_EQ(At(unmasked, 65, 5), kBlue);
    EXPECT_TRUE(mask->IsRaycastLocationValid({85, 25}, nullptr));
}

TEST_F(UIPictureTest, OtherCharactersAreBoxes) {
    Canvas* canvas = MakeCanvas(0);
    // A label 8 high is drawn at scale 1, where the 16 high label of the scene has scale 2. Its
    // top row is y = 47.
    Text* label = Add<Text>(canvas, 0, 40, 40, 8, Color{1, 1, 1, 1});
    // Three UTF-8 bytes make up one character, so exactly one box may appear before the dot.
    label->SetText("\xE4\xB8\xAD.");  // a CJK character, then '.'
    const Texture2D frame = UIPicture::Frame();
    // Scale 1: the box fills columns 0..4 and rows 1..7 from the top (y 47 .. 41).
    for (int y = 41; y <= 46; ++y)
        for (int x = 1; x <= 4; ++x)
            EXPECT_EQ(At(frame, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(At(frame, 6, 43), kBlack) << "the gap before '.'";
    // The first cell takes six columns, five for the box and one for the gap, so the dot's cell
    // starts at x = 6 and its column 2 is x = 8. Row 5 below the top row 47 is y = 42.
    EXPECT_EQ(At(frame, 8, 42), kWhite) << "'.' (columns 2, 3 of the cell, rows 5, 6)";
    EXPECT_EQ(At(frame, 8, 45), kBlack) << "above the '.'";
}

}  // namespace
}  // namespace engine::testing
