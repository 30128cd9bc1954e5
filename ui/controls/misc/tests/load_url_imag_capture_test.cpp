// LoadUrlImag's camera capture: a 400 x 300 element on a canvas of scale factor 2 gives a
// 797 x 599 picture of what the camera renders there, written as "CameraScreenshot.jpg"; the
// template form captures a copy left under the canvas.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_picture.h"
#include "ui/controls/misc/load_url_imag.h"

namespace {

// Fixture of a 1080 x 1920 screen, a camera and a camera-space canvas at scale 2, built afresh for
// each test. A 400 x 300 element therefore covers 800 x 600 pixels, and the expected picture is 3
// pixels narrower and 1 lower than that.
class LoadUrlImagCaptureTest : public engine::testing::PlayerTest {
protected:
    LoadUrlImagCaptureTest() {
        engine::Screen::SetResolution(1080, 1920);
        engine::UIPicture::Install();
        // Read before it is overwritten, since the destructor puts this value back.
        saved = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath(dir.Path().string());
        engine::GameObject* camGo = engine::GameObject::Create("UICamera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        // Opaque black, so that a picture reaching past the red element shows it at its corners.
        engine::CameraPicture::SetBackgroundColor(*camera, engine::Color{0, 0, 0, 1});
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvasGo);
        canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetScaleFactor(2.0f);
        // Comes after the mode, the camera and the scale, so that it works from all three.
        canvas->Refresh();
        images = engine::GameObject::Create("LoadUrlImag")->AddComponent<LoadUrlImag>();
    }
    // The screen size, data path, painter and instance are static and would carry over into the
    // next test. This body runs before the members are destroyed, so the data path is restored
    // while the scratch directory object still exists.
    ~LoadUrlImagCaptureTest() override {
        LoadUrlImag::Instance = {};
        engine::RenderTextureState::Reset();
        engine::CameraPicture::SetPainter(nullptr);
        engine::Application::SetPersistentDataPath(saved);
        engine::Screen::Reset();
    }
    // A red 400 x 300 element centred on the canvas.
    engine::GameObject* MakeElement() {
        engine::GameObject* go = engine::GameObject::Create("Element");
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({400, 300});
        go->AddComponent<engine::Image>()->SetColor(engine::Color{1, 0, 0, 1});
        return go;
    }
    // The capture's callback fills got while frames run, hence the reference. At most five frames
    // are run, and an empty result means the callback has not come by then.
    std::string RunUntilWritten(std::string& got) {
        for (int i = 0; i < 5 && got.empty(); ++i)
            player.RunFrame();
        return got;
    }

    engine::test::ScratchDir dir;
    std::string saved;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    LoadUrlImag* images = nullptr;
};

TEST_F(LoadUrlImagCaptureTest, ElementOnAScaledCanvasGivesTheNarrowedPicture) {
    engine::GameObject* element = MakeElement();
    std::string got;
    // The callback keeps a reference to got, so got has to live until the frames below have run.
    images->CaptureCamera(camera, canvas, element->GetComponent<engine::RectTransform>(),
                          LoadUrlImag::CaptureAction::FromCallable([&got](std::string path) { got = path; }));
    ASSERT_EQ(RunUntilWritten(got), dir.Path().string() + "/CameraScreenshot.jpg");
    const std::string file = engine::test::ScratchDir::Read(got);
    // The name ends in .jpg, yet the bytes are decoded as PNG.
    const engine::Texture2D picture =
        engine::Texture2D::DecodePNG(std::vector<std::uint8_t>(file.begin(), file.end()));
    EXPECT_EQ(picture.Width(), 797);
    EXPECT_EQ(picture.Height(), 599);
    // The first and last pixels, 796 = 797 - 1 and 598 = 599 - 1, and one near the middle. Red in
    // opposite corners shows that the picture does not reach past the element.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{796, 598}, std::pair{398, 300}})
        EXPECT_EQ(picture.GetPixel(x, y), (engine::Color32{255, 0, 0, 255})) << x << "," << y;
    EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera's target is given back";
}

TEST_F(LoadUrlImagCaptureTest, TemplateFormCapturesACopyLeftUnderTheCanvas) {
    engine::GameObject* element = MakeElement();
    // Taken off the canvas, so the parent checked below can only come from the capture call.
    element->GetTransform()->SetParent(nullptr, false);
    element->GetTransform()->SetLocalPosition({300, 200, 0});
    engine::GameObject* filled = nullptr;
    std::string got;
    images->CaptureCamera(
        camera, canvas, element,
        LoadUrlImag::CopyAction::FromCallable([&filled](engine::GameObject* copy) { filled = copy; }),
        LoadUrlImag::CaptureAction::FromCallable([&got](std::string path) { got = path; }));
    // No frame has run yet, so the copy callback must have been called inside CaptureCamera.
    ASSERT_NE(filled, nullptr);
    EXPECT_NE(filled, element);
    EXPECT_EQ(filled->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_FALSE(RunUntilWritten(got).empty());
    EXPECT_EQ(filled->GetTransform()->Parent(), canvas->GetTransform()) << "the copy stays";
}

}  // namespace
