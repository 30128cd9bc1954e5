// The script window's screen captures: the rectangle, the files they go to, and the media scanner.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/host/android_host.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/windows/lua_window_base.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"

namespace {

constexpr const char* kCaptureScreenFile = "Screenshot.jpg";
constexpr float kCaptureScanDelay = 0.1f;

// Replaces an existing file. The stream is closed before it is tested, so a failed final flush
// counts as a failure too; a file that could not be opened also returns false.
bool CaptureWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

namespace {

// The capture area kept on the screen: a script's rectangle may be huge, negative or not a number.
engine::Rect OnScreen(const engine::Rect& r, int sw, int sh) {
    // The finite test has to come first, since std::clamp returns a NaN unchanged and converting
    // that to int later would be undefined. Width and height are limited by what remains after the
    // origin: on a 1000 pixel wide screen, x 300 and width 900 give width 700.
    auto inside = [](float v, float high) { return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0.0f; };
    const float x = inside(r.x, static_cast<float>(sw));
    const float y = inside(r.y, static_cast<float>(sh));
    return engine::Rect{x, y, inside(r.width, static_cast<float>(sw) - x),
                        inside(r.height, static_cast<float>(sh) - y)};
}

// A picture side for an on-screen extent (one pixel more, as the floor drops a part).
int PictureSide(float extent) {
    // An extent of 0 gives 1, 719.5 gives 720 and 720 gives 721, so a texture side is never zero;
    // kMaxSize caps it.
    return std::min(static_cast<int>(std::floor(extent)) + 1, engine::Texture2D::kMaxSize);
}

}  // namespace

// On a 1080 x 1920 screen with w 500, h 400, s 2 and y 100: x0 is (1080 - 1000) / 2 = 40, width
// 1000, height 800, and y0 is 960 + 200 - 400 = 760. A rectangle wider than the screen gives a
// negative x0, which OnScreen cuts afterwards.
engine::Rect LuaWindowBase::CaptureRect(int sw, int sh, float w, float h, float s, float y) {
    const float x0 = (static_cast<float>(sw) - w * s) / 2.0f;
    const float width = static_cast<float>(sw) - 2.0f * x0;
    const float height = h * s;
    const float y0 = static_cast<float>(sh) / 2.0f + y * s - height / 2.0f;
    return engine::Rect{x0, y0, width, height};
}

std::string LuaWindowBase::PhotoFileName(const std::tm& local) {
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 become "2025" and "3". With day 5
    // and time 7:08:09 the name is "tamrel202535789.jpg".
    return "tamrel" + std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) +
           std::to_string(local.tm_mday) + std::to_string(local.tm_hour) + std::to_string(local.tm_min) +
           std::to_string(local.tm_sec) + ".jpg";
}

std::string LuaWindowBase::PhotoFolder(const std::string& persistentDataPath) {
    const std::size_t android = persistentDataPath.find("Android");
    if (android == std::string::npos) return {};
    // The prefix keeps its trailing slash: "/sdcard/Android/data" gives "/sdcard/", and the
    // doubled slash in the joined path still names the same folder.
    const std::string prefix = persistentDataPath.substr(0, android);
    std::error_code ec;
    const std::string screenshots = prefix + "/DCIM/Screenshots";
    // The error_code overloads do not throw; a folder that cannot be examined counts as absent.
    if (std::filesystem::is_directory(screenshots, ec)) return screenshots;
    const std::string camera = prefix + "/DCIM/Camera";
    // The result is not checked here; if the folder is missing, the later write fails and
    // SaveImg's routine logs it.
    std::filesystem::create_directories(camera, ec);
    return camera;
}

std::string LuaWindowBase::FreePhotoPath(const std::string& folder, const std::string& name) {
    // Names without zero padding collide ("2025 1 11" and "2025 11 1"): never replace a photo.
    std::error_code ec;
    std::string path = folder + "/" + name;
    // Cuts four characters for ".jpg". With "a.jpg" and "a_1.jpg" taken, the loop ends at
    // "a_2.jpg".
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    for (int n = 1; std::filesystem::exists(path, ec); ++n)
        path = folder + "/" + stem + "_" + std::to_string(n) + ".jpg";
    return path;
}

void LuaWindowBase::ScanFile(const std::vector<std::string>& paths) {
    RW_PATCH_STATIC(LuaWindowBase, ScanFile, paths);
    constexpr const char* kScanner = "android.media.MediaScannerConnection";
    const engine::HostActivity* activity = engine::android::CurrentActivity();
    // The connection object (the activity, no client) and the call are released, also on failure.
    std::shared_ptr<engine::JavaObject> scanner =
        engine::android::NewObject(kScanner, activity, std::shared_ptr<engine::JavaObject>());
    // Holds a reference to scanner, so it must be declared after it: its destructor then runs
    // first, also when the static call throws.
    struct ReleaseOnExit {
        std::shared_ptr<engine::JavaObject>& object;
        ~ReleaseOnExit() {
            if (object) object->Release();
        }
    } release{scanner};
    // The empty optional stands for no MIME types, which lets Android infer them from the file
    // extension; no completion callback is given.
    engine::android::CallStatic(kScanner, "scanFile", activity, paths,
                                std::optional<std::vector<std::string>>(),
                                std::shared_ptr<engine::JavaObject>());
}

void LuaWindowBase::CaptureScreen(engine::RectTransform* rectT, engine::Vector2 offset,
                                  const CaptureAction& action) {
    RW_PATCH(LuaWindowBase, CaptureScreen, rectT, offset, action);
    // Returns at once, and the result comes through action. The pointer is wrapped in a Ref
    // because the rectangle may be destroyed before the routine resumes.
    StartCoroutine(CaptureRoutine(engine::Ref<engine::RectTransform>(rectT), action, false));
}

void LuaWindowBase::SaveImg(engine::RectTransform* rectT, engine::Vector2 offset,
                            const CaptureAction& action) {
    RW_PATCH(LuaWindowBase, SaveImg, rectT, offset, action);
    // Runs the same routine as CaptureScreen; the flag selects the photo folder and the scan.
    StartCoroutine(CaptureRoutine(engine::Ref<engine::RectTransform>(rectT), action, true));
}

engine::Coroutine LuaWindowBase::CaptureRoutine(engine::Ref<engine::RectTransform> rectT,
                                                CaptureAction action, bool toPhotos) {
    auto endOfFrame = engine::WaitForEndOfFrame();
    // The pixels can be read only once the frame has been drawn, so nothing is measured before
    // this point.
    co_await endOfFrame;
    if (!rectT) co_return;
    const engine::Rect ui = rectT->GetRect();
    const engine::Canvas* canvas = GameUtilityUILinks::GameEntry()->Canvas();
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    const float y =
        GameUtility::TransformToCanvasLocalPosition(engine::Ref<engine::Transform>(rectT->GetTransform())).y;
    const int sw = engine::Screen::Width();
    const int sh = engine::Screen::Height();
    const engine::Rect area = OnScreen(CaptureRect(sw, sh, ui.width, ui.height, s, y), sw, sh);
    std::vector<std::uint8_t> png;
    {
        // The inner block frees the texture before any file work or further wait; only the PNG
        // bytes live on.
        engine::Texture2D picture(PictureSide(area.width), PictureSide(area.height),
                                  engine::TextureFormat::RGB24, false);
        engine::RenderTextureState::ReadPixels(picture, area, 0, 0);
        png = picture.EncodeToPNG();
    }
    std::string path;
    if (!toPhotos) {
        path = engine::Application::PersistentDataPath() + "/" + kCaptureScreenFile;
        if (!CaptureWrite(path, png)) {
            P::LogError("CaptureScreen: cannot write " + path);
            co_return;
        }
    } else {
        const std::string folder = PhotoFolder(engine::Application::PersistentDataPath());
        // Without a photo folder the routine ends and action is not called, as after a failed
        // write.
        if (folder.empty()) co_return;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        path = FreePhotoPath(folder, PhotoFileName(local));
        if (!CaptureWrite(path, png)) {
            P::LogError("SaveImg: cannot write " + path);
            co_return;
        }
        auto scanDelay = engine::WaitForSeconds(kCaptureScanDelay);
        co_await scanDelay;
        // The photo is already saved at this point, so a scanner failure is only logged and action
        // still gets the path.
        try {
            ScanFile({path});
        } catch (const std::exception& e) {
            P::LogError(std::string("SaveImg: the media scanner failed: ") + e.what());
        }
    }
    if (action) {
        // Any exception from the callback is reported here instead of escaping through the
        // coroutine.
        try {
            action(path);
        } catch (...) {
            Rw::ReportCallbackError(std::current_exception());
        }
    }
}
