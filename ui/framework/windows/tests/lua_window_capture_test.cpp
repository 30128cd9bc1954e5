// The script window's screen captures: the rectangle, the photo names and folders (the usual
// Android path's double slash, no "Android" writing nothing, a taken name kept), the PNG written
// under ".jpg" with the capture's size, and the media scanner's call on the host.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/host/android_host.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_picture.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace window_test {
namespace {

// std::tm counts years from 1900 and months from 0, so this is 14 March 2025, 9:05:07, and the
// parts 2025, 3, 14, 9, 5, 7 are simply joined. Without padding, different dates can run together:
// 11 January and 1 November both start with 2025111. Names can therefore collide, which
// FreePhotoPath has to handle.
TEST(LuaWindowCaptureNames, PhotoNameHasNoZeroPadding) {
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 14;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    EXPECT_EQ(LuaWindowBase::PhotoFileName(t), "tamrel2025314957.jpg");
}

TEST(LuaWindowCaptureNames, RectangleIsCentredAcrossTheScreenWhereverTheElementStands) {
    // The scale of 2 makes 400 x 300 into 800 x 600. Across, (1080 - 800) / 2 = 140. Upwards, half
    // the screen is 960, the offset of 100 is scaled to 200, and half the height, 300, is taken
    // off, giving 860.
    const engine::Rect r = LuaWindowBase::CaptureRect(1080, 1920, 400, 300, 2, 100);
    EXPECT_FLOAT_EQ(r.x, 140);
    EXPECT_FLOAT_EQ(r.width, 800);
    EXPECT_FLOAT_EQ(r.height, 600);
    EXPECT_FLOAT_EQ(r.y, 960 + 200 - 300);
}

TEST(LuaWindowCaptureNames, PhotoFolderFollowsTheStorageRootAndTakenNamesGetASuffix) {
    engine::test::ScratchDir dir;
    // The root keeps its trailing slash. PhotoFolder adds "/DCIM/..." to what stands before
    // "Android", which gives the double slash checked below.
    const std::string root = dir.Path().string() + "/storage/emulated/0/";
    const std::string persistent = root + "Android/data/com.example.game/files";
    EXPECT_EQ(LuaWindowBase::PhotoFolder(dir.Path().string() + "/files"), "") << "no Android: no folder";
    const std::string camera = LuaWindowBase::PhotoFolder(persistent);
    EXPECT_EQ(camera, root + "/DCIM/Camera");
    EXPECT_NE(camera.find("0//DCIM"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(camera)) << "made when missing";
    // Camera is asked for first, while no Screenshots folder exists. Once Screenshots is there it
    // wins, although Camera exists by now as well, so these steps cannot be swapped.
    std::filesystem::create_directories(root + "/DCIM/Screenshots");
    EXPECT_EQ(LuaWindowBase::PhotoFolder(persistent), root + "/DCIM/Screenshots");

    EXPECT_EQ(LuaWindowBase::FreePhotoPath(camera, "tamrel2025111.jpg"), camera + "/tamrel2025111.jpg");
    // Write takes a path relative to the scratch folder, hence the conversion. Each file written
    // takes one more name, and the number goes before the extension: first _1, then _2.
    dir.Write(std::filesystem::relative(camera + "/tamrel2025111.jpg", dir.Path()).string(), "earlier");
    EXPECT_EQ(LuaWindowBase::FreePhotoPath(camera, "tamrel2025111.jpg"), camera + "/tamrel2025111_1.jpg");
    dir.Write(std::filesystem::relative(camera + "/tamrel2025111_1.jpg", dir.Path()).string(), "earlier");
    EXPECT_EQ(LuaWindowBase::FreePhotoPath(camera, "tamrel2025111.jpg"), camera + "/tamrel2025111_2.jpg");
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The signature takes 8 bytes and the header chunk's length and type 8 more, so width starts
    // at byte 16 and height at 20, and 24 bytes are needed. The result {-1, -1} matches no size
    // expected here.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {-1, -1};
    // PNG numbers are big-endian: the bytes 0, 0, 1, 145 give 256 + 145 = 401. The casts keep a
    // byte above 127 from turning negative where char is signed.
    const auto be = [&bytes](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Holds a window and an element to capture. The data path, render texture state and painter are
// shared by the whole process, so the destructor puts them back for the next test.
class LuaWindowCaptureTest : public WindowFixture {
protected:
    LuaWindowCaptureTest() {
        engine::UIPicture::Install();
        savedPersistent = engine::Application::PersistentDataPath();
        window = engine::GameObject::Create("CaptureWindow")->AddComponent<LuaWindowBase>();
        engine::GameObject* element = engine::GameObject::Create("Shot");
        rect = engine::RectTransform::GetOrAdd(element);
        // The fractions are deliberate input for the rounding rule: the integer part plus one
        // gives a picture of 401 x 301.
        rect->SetSizeDelta({400.5f, 300.25f});
    }
    ~LuaWindowCaptureTest() override {
        engine::Application::SetPersistentDataPath(savedPersistent);
        engine::RenderTextureState::Reset();
        engine::CameraPicture::SetPainter(nullptr);
    }
    // Runs frames until the action came or 10 frames passed; the path it got.
    std::string Capture(bool toPhotos) {
        // Stays empty both when the action never comes and when it comes with an empty path, so a
        // caller cannot tell these two apart.
        std::string got;
        const auto action =
            LuaWindowBase::CaptureAction::FromCallable([&got](std::string path) { got = path; });
        if (toPhotos)
            window->SaveImg(rect, {}, action);
        else
            window->CaptureScreen(rect, {}, action);
        // The action may come some frames after the request. The limit of 10 lets a test without
        // an answer end instead of hanging.
        for (int i = 0; i < 10 && got.empty(); ++i)
            player.RunFrame();
        return got;
    }

    std::string savedPersistent;
    LuaWindowBase* window = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(LuaWindowCaptureTest, CaptureScreenWritesScreenshotJpgHoldingAPng) {
    engine::Application::SetPersistentDataPath(dir.Path().string());
    const std::string path = Capture(false);
    EXPECT_EQ(path, dir.Path().string() + "/Screenshot.jpg");
    EXPECT_EQ(PngSize(engine::test::ScratchDir::Read(path)), std::make_pair(401, 301)) << "integer part + 1";
}

TEST_F(LuaWindowCaptureTest, ARectangleBeyondTheScreenIsCapturedWithinIt) {
    engine::Application::SetPersistentDataPath(dir.Path().string());
    const int sw = engine::Screen::Width();
    const int sh = engine::Screen::Height();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vector2 size;
        std::pair<int, int> picture;
    };
    // Finite sizes are limited to the screen and then get the usual one pixel more, so 1e12 gives
    // sw + 1. Negative, NaN and infinite sizes count as 0 and give 1; infinity is not treated as a
    // very large size. 3e9 does not fit a 32-bit int, so the limit has to be applied before the
    // conversion.
    for (const Case& c : {Case{{1e12f, 3e9f}, {sw + 1, sh + 1}}, Case{{nan, 300.25f}, {1, 301}},
                          Case{{-50.0f, 1e9f}, {1, sh + 1}},
                          Case{{std::numeric_limits<float>::infinity(), 300.25f}, {1, 301}}}) {
        // Names the failing size, as all cases share the same checks.
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        rect->SetSizeDelta(c.size);
        const std::string path = Capture(false);
        ASSERT_FALSE(path.empty()) << "the action is told";
        EXPECT_EQ(PngSize(engine::test::ScratchDir::Read(path)), c.picture);
    }
}

TEST_F(LuaWindowCaptureTest, SaveImgWritesThePhotoAndTellsTheMediaScanner) {
    engine::AndroidHost host;
    using K = engine::HostArgKind;
    // Declares the Java method with its argument kinds on the test host, so the call can be
    // recorded and examined below.
    host.Offer("android.media.MediaScannerConnection", "scanFile",
               {K::Activity, K::TextArray, K::TextArray, K::Object}, engine::HostResultKind::None);
    const std::string root = dir.Path().string() + "/sdcard/";
    engine::Application::SetPersistentDataPath(root + "Android/data/com.example.game/files");
    const std::string path = Capture(true);
    ASSERT_FALSE(path.empty());
    // rfind with position 0 tests for a prefix. The rest of the name comes from the current time
    // and cannot be compared.
    EXPECT_EQ(path.rfind(root + "/DCIM/Camera/tamrel", 0), 0u) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto calls = host.CallsOf("android.media.MediaScannerConnection", "scanFile");
    // Must stop the test on failure, because calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    // Argument 0 is the activity, 1 the paths, 2 the MIME types and 3 the listener. An empty
    // optional stands for a null Java array, which differs from an array with no elements.
    const auto& paths = std::get<std::optional<std::vector<std::string>>>(calls[0].args[1]);
    ASSERT_TRUE(paths.has_value());
    EXPECT_EQ(*paths, std::vector<std::string>{path});
    EXPECT_FALSE(std::get<std::optional<std::vector<std::string>>>(calls[0].args[2]).has_value())
        << "no MIME types";
    EXPECT_EQ(std::get<std::shared_ptr<engine::JavaObject>>(calls[0].args[3]), nullptr) << "no listener";
    // Besides the scanFile call, one scanner object is created, and it must be released by the end
    // of the save.
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->ClassName(), "android.media.MediaScannerConnection");
    EXPECT_EQ(objects[0]->Args().size(), 2u) << "the activity and no client";
    EXPECT_TRUE(objects[0]->Released());
}

TEST_F(LuaWindowCaptureTest, SaveImgWithoutAndroidInThePathWritesNothing) {
    engine::Application::SetPersistentDataPath(dir.Path().string() + "/files");
    // PhotoFolder gives an empty folder for this path, so Capture runs through its 10 frames and
    // returns "".
    EXPECT_EQ(Capture(true), "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DCIM"));
}

}  // namespace
}  // namespace window_test
