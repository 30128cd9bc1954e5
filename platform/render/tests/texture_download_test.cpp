// Textures by address: downloads from the test HTTP server on 127.0.0.1 (pictures, error statuses,
// bodies that are no picture, cut files, the pixel limit) and files confined to the persistent
// data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/render/texture_download.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The HTTP server is started once for the whole suite and shared by its tests, while each test
// gets a scratch folder of its own with a persistent data folder inside it.
class TextureDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::HttpTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // The persistent path is application-wide state, so the old value is kept before it is
        // replaced and put back in TearDown; otherwise later tests would look for files in a
        // folder of this test.
        savedPersistent = Application::PersistentDataPath();
        Application::SetPersistentDataPath((dir / "persistent").string());
        std::filesystem::create_directories(dir / "persistent");
    }
    void TearDown() override { Application::SetPersistentDataPath(savedPersistent); }

    // Turns the callback form of Get into a plain call: it starts the download, drains until the
    // callback has filled `got`, and hands that result back.
    static TextureDownloadResult Fetch(const std::string& url) {
        std::optional<TextureDownloadResult> got;
        // True only while Get is running, so a callback made from inside Get itself, before the
        // caller has moved on, fails the test.
        bool insideCall = true;
        TextureDownload::Get(url, engine::Unowned([&](TextureDownloadResult r) {
                                 EXPECT_FALSE(insideCall) << "the answer comes on a later drain";
                                 got = std::move(r);
                             }));
        insideCall = false;
        EXPECT_TRUE(test::DrainUntil([&] { return got.has_value(); }));
        // With no answer in time the failed expectation is already recorded, and an empty result
        // goes back instead of a read from an empty optional.
        return got ? std::move(*got) : TextureDownloadResult{};
    }
    std::string FileUrl(const std::string& path) const { return "file://" + path; }

    static inline test::HttpTestServer* server = nullptr;
    test::ScratchDir dir;
    std::string savedPersistent;
};

TEST_F(TextureDownloadTest, PictureDownloadsAndDecodes) {
    const TextureDownloadResult r = Fetch(server->Url("/png/rgba8"));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.texture->Width(), 6);
    EXPECT_EQ(r.texture->Height(), 9);
    // Load returns its result directly, with no drain, and must decode just as Get does.
    const TextureDownloadResult blocking = TextureDownload::Load(server->Url("/png/rgb8"));
    ASSERT_TRUE(blocking.Succeeded()) << blocking.error;
    EXPECT_EQ(blocking.texture->Width(), 7);
}

struct DownloadFailureCase {
    const char* path;
    int status;
    const char* error;
};
// Status 201 fails for its body, not its status, so the code is not refused as an error the way
// 404 and 500 are. The cut picture still answers 200 and is found out only by the PNG decoder.
const DownloadFailureCase kDownloadFailures[] = {
    {"/status/404", 404, "HTTP status 404"},           {"/status/500", 500, "HTTP status 500"},
    {"/status/201", 201, "not a PNG or JPEG picture"}, {"/hello", 200, "not a PNG or JPEG picture"},
    {"/png/rgba8?cut=60", 200, "PNG decode failed"},
};

TEST_F(TextureDownloadTest, ErrorStatusesAndBodiesThatAreNoPictureFail) {
    for (const DownloadFailureCase& c : kDownloadFailures) {
        const TextureDownloadResult r = Fetch(server->Url(c.path));
        EXPECT_FALSE(r.Succeeded()) << c.path;
        // A failure leaves no texture behind but still reports the HTTP status it got, so a caller
        // can tell a 404 from a bad body.
        EXPECT_EQ(r.texture, nullptr) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_THAT(r.error, HasSubstr(c.error)) << c.path;
    }
}

TEST_F(TextureDownloadTest, PictureAboveThePixelLimitIsRefused) {
    ScopedSetting limit("render.maxTexturePixels", "53");  // rgba8 has 6 x 9 = 54
    const TextureDownloadResult r = Fetch(server->Url("/png/rgba8"));
    EXPECT_FALSE(r.Succeeded());
    EXPECT_THAT(r.error, HasSubstr("render.maxTexturePixels"));
}

TEST_F(TextureDownloadTest, FilesBelowThePersistentFolderLoad) {
    Texture2D picture(3, 2);
    picture.SetPixel(1, 1, Color32{10, 20, 30, 255});
    const auto png = picture.EncodeToPNG();
    // The name holds a space on disk and %20 in the address below, so the load works only if the
    // path is percent-decoded.
    const auto file = dir.Write("persistent/cache/a b.png", std::string(png.begin(), png.end()));
    const TextureDownloadResult r = Fetch(FileUrl((dir / "persistent/cache/a%20b.png").string()));
    ASSERT_TRUE(r.Succeeded()) << r.error;
    // No HTTP exchange takes place for a file, so the status stays 0 even on success.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.texture->GetPixel(1, 1), (Color32{10, 20, 30, 255}));
    EXPECT_FALSE(Fetch(FileUrl((dir / "persistent/cache/missing.png").string())).Succeeded());
}

TEST_F(TextureDownloadTest, FileAddressesEscapingThePersistentFolderAreRefused) {
    Texture2D picture(2, 2);
    const auto png = picture.EncodeToPNG();
    // The files outside the folder are real pictures, so a refusal can't come from content that
    // fails to decode.
    const auto outside = dir.Write("outside.png", std::string(png.begin(), png.end()));
    // This sibling folder begins with the same characters as the persistent one: a plain string
    // prefix test would let it through.
    dir.Write("persistent-other/x.png", std::string(png.begin(), png.end()));
    // The link's own path lies inside the folder but its target doesn't, so links have to be
    // resolved before the comparison.
    std::filesystem::create_symlink(outside, dir / "persistent/link.png");
    const std::string p = (dir / "persistent").string();
    // In order: a plain outside path, a parent step, the same step percent-encoded, the link, the
    // sibling folder, the folder itself, an address with a host part instead of an absolute path,
    // and an encoded zero byte.
    const std::string escapes[] = {
        FileUrl(outside.string()),     FileUrl(p + "/../outside.png"), FileUrl(p + "/%2e%2e/outside.png"),
        FileUrl(p + "/link.png"),      FileUrl(p + "-other/x.png"),    FileUrl(p),
        "file://relative/outside.png", FileUrl(p + "/x%00.png"),
    };
    for (const std::string& url : escapes) {
        const TextureDownloadResult r = Fetch(url);
        EXPECT_FALSE(r.Succeeded()) << url;
        std::string error;
        // LocalPath is asked directly as well, to show that the address itself is refused with a
        // reason, and not merely that a later read failed.
        EXPECT_TRUE(TextureDownload::LocalPath(url, error).empty()) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
}

}  // namespace
}  // namespace engine
