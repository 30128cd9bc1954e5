// LoadUrlImag's camera captures.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_texture_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/controls/misc/load_url_imag.h"
#include "util/p.h"

namespace {
constexpr const char* kCameraCaptureFile = "CameraScreenshot.jpg";
}  // namespace

// Projects the world position to the screen and back into the canvas's rectangle, with the same
// camera for both steps. A null argument gives (0, 0), which a caller cannot tell from a transform
// at the origin.
engine::Vector2 LoadUrlImag::TransformToCanvasLocal(engine::Canvas* canvas, engine::Transform* current) {
    RW_PATCH_STATIC(LoadUrlImag, TransformToCanvasLocal, canvas, current);
    if (!canvas || !current) return {};
    const engine::Camera* camera = canvas->WorldCamera();
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, current->Position());
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvas->GetGameObject()->GetComponent<engine::RectTransform>(), screen, camera, local);
    return local;
}

void LoadUrlImag::CaptureCamera(engine::Camera* camera, engine::Canvas* canvas, engine::RectTransform* rectT,
                                const CaptureAction& action) {
    RW_PATCH_OVERLOAD(LoadUrlImag, CaptureCamera, 0, camera, canvas, rectT, action);
    // The capture runs later, so the pointers become Refs that can be checked then, and the
    // routine takes its own copy of action.
    StartCoroutine(CaptureRoutine(engine::Ref<engine::Camera>(camera), engine::Ref<engine::Canvas>(canvas),
                                  engine::Ref<engine::RectTransform>(rectT), action));
}

void LoadUrlImag::CaptureCamera(engine::Camera* camera, engine::Canvas* canvas, engine::GameObject* obj,
                                const CopyAction& action, const CaptureAction& callback) {
    RW_PATCH_OVERLOAD(LoadUrlImag, CaptureCamera, 1, camera, canvas, obj, action, callback);
    // Returns without calling either delegate.
    if (!obj || !canvas) return;
    engine::GameObject* copy = engine::Object::Instantiate(obj);
    // False keeps the copy's local values instead of its world placement; the position is then
    // reset once the pivot is centred.
    copy->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(copy);
    rect->SetPivot({0.5f, 0.5f});
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    // Filling happens before the capture is started, so the changes are in place when the camera
    // renders at the frame's end.
    if (action) action(copy);
    CaptureCamera(camera, canvas, rect, callback);
}

engine::Coroutine LoadUrlImag::CaptureRoutine(engine::Ref<engine::Camera> camera,
                                              engine::Ref<engine::Canvas> canvas,
                                              engine::Ref<engine::RectTransform> rectT,
                                              CaptureAction action) {
    auto endOfFrame = engine::WaitForEndOfFrame();
    co_await endOfFrame;
    // Checked after the wait, since any of the three may have been destroyed during it. The
    // capture then ends with no file and no call.
    if (!camera || !canvas || !rectT) co_return;
    const engine::Rect ui = rectT->GetRect();
    const float s = canvas->ScaleFactor();
    const float ly = TransformToCanvasLocal(canvas.Get(), rectT->GetTransform()).y;
    const int sw = engine::Screen::Width();
    const int sh = engine::Screen::Height();
    // Canvas units become pixels through the scale, and ly is measured from the middle of the
    // screen. For a 1920 x 1080 screen, scale 1.5, a 400 x 200 rectangle and ly = 100, the area
    // starts at (660 + 3, 540 + 150 - 150) = (663, 540) and measures 600 x 300.
    const engine::Rect area{(static_cast<float>(sw) - ui.width * s) / 2.0f + 3.0f,
                            static_cast<float>(sh) / 2.0f + ly * s - ui.height * s / 2.0f, ui.width * s,
                            ui.height * s};
    std::vector<std::uint8_t> png;
    {
        // Lives only to the end of this block, so the camera and the active state must let go of
        // it before then.
        engine::RenderTexture target(sw, sh, "CameraCapture");
        engine::RenderTexture* previous = camera->TargetTexture();
        camera->SetTargetTexture(&target);
        camera->Render();
        // ReadPixels reads from the active target, so this must come before it.
        engine::RenderTextureState::SetActive(&target);
        // The example above gives 597 x 299. The lower bound of 0 keeps a tiny rectangle from
        // asking for a negative size.
        engine::Texture2D picture(std::max(0, static_cast<int>(std::floor(area.width - 3.0f))),
                                  std::max(0, static_cast<int>(std::floor(area.height - 1.0f))),
                                  engine::TextureFormat::RGB24, false);
        engine::RenderTextureState::ReadPixels(picture, area, 0, 0);
        // Restored before encoding, so the early return after a failed encode leaves the camera on
        // its former target.
        camera->SetTargetTexture(previous);
        engine::RenderTextureState::SetActive(nullptr);
        try {
            png = picture.EncodeToPNG();
        } catch (const std::exception& e) {
            P::LogError(std::string("CaptureCamera: ") + e.what());
            co_return;
        }
    }
    const std::string path = engine::Application::PersistentDataPath() + "/" + kCameraCaptureFile;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the stream, so the check below also sees errors from the last bytes.
    out.close();
    if (!out) {
        P::LogError("CaptureCamera: cannot write " + path);
        co_return;
    }
    // Reached only after a complete write; on a failed encode or write the error is logged and
    // action is not called.
    if (action) {
        try {
            action(path);
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
    }
}
