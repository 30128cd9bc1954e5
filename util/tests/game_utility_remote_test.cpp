// Remote content of GameUtility against real servers on 127.0.0.1: python's own file server for
// files that are there or not, and the HTTP client's test server for a reply slower than the
// time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/mono_behaviour.h"
#include "platform/player.h"
#include "platform/raw_image.h"
#include "platform/settings.h"
#include "platform/tests/scratch_dir.h"
#include "platform/texture.h"
#include "util/game_utility.h"
#include "util/game_utility_content_links.h"
#include "util/tests/static_file_server.h"

// The HTTP client's test server script lives with the platform's tests.
#undef RW_TEST_DATA_DIR
#define RW_TEST_DATA_DIR RW_SOURCE_DIR "/platform/tests/data"
#include "platform/tests/http_test_server.h"

namespace {

class EntryComponent : public engine::MonoBehaviour {};

class EntryHost : public IGameEntryHost {
public:
    engine::MonoBehaviour* Instance() const override { return entry.Get(); }
    engine::Ref<EntryComponent> entry;
};

class RemoteContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_files = std::make_unique<engine::test::ScratchDir>();
        engine::Texture2D picture(3, 2);
        picture.SetPixel(0, 0, engine::Color32{255, 0, 0, 255});
        picture.SetPixel(2, 1, engine::Color32{0, 0, 255, 128});
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        s_files->Write("head.png", std::string(png.begin(), png.end()));
        s_files->Write("notes.txt", "版本 1.2.3\nline two");
        s_server = std::make_unique<util_test::StaticFileServer>(s_files->Path().string());
        s_slow = std::make_unique<engine::test::HttpTestServer>();
    }
    static void TearDownTestSuite() {
        s_server.reset();
        s_slow.reset();
        s_files.reset();
    }

    void SetUp() override {
        host = std::make_shared<EntryHost>();
        host->entry = engine::GameObject::Create("GameEntry")->AddComponent<EntryComponent>();
        GameUtilityContentLinks::SetGameEntry(host);
    }
    void TearDown() override {
        GameUtilityContentLinks::Reset();
        Settle();
    }

    // Runs frames until `done` holds; the cap only keeps a broken build from hanging.
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            player.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Every request finished and every routine ended.
    bool Settle() {
        return RunUntil([this] {
            return engine::HttpClient::Shared().InFlight() == 0 && player.Coroutines().Count() == 0;
        });
    }

    static inline std::unique_ptr<engine::test::ScratchDir> s_files;
    static inline std::unique_ptr<util_test::StaticFileServer> s_server;
    static inline std::unique_ptr<engine::test::HttpTestServer> s_slow;

    engine::Player player;
    std::shared_ptr<EntryHost> host;
};

TEST_F(RemoteContentTest, StaticFileContentArrivesOnStatus200Only) {
    std::vector<std::string> got;
    GameUtility::GetRemoteStaticFileContent(s_server->Url("/notes.txt"),
                                            [&](const std::string& t) { got.push_back(t); });
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"版本 1.2.3\nline two"});

    // A missing file (404) and a success other than 200 produce no call.
    GameUtility::GetRemoteStaticFileContent(s_server->Url("/missing.txt"),
                                            [&](const std::string& t) { got.push_back(t); });
    GameUtility::GetRemoteStaticFileContent(s_slow->Url("/status/204"),
                                            [&](const std::string& t) { got.push_back(t); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(RemoteContentTest, StaticFileReplySlowerThanTheTimeOutProducesNoCall) {
    engine::ScopedSetting timeout("content.staticFileTimeoutSeconds", "0.3");
    bool called = false;
    GameUtility::GetRemoteStaticFileContent(s_slow->Url("/slow?seconds=2"),
                                            [&](const std::string&) { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
}

TEST_F(RemoteContentTest, StaticFileRoutineStoppedWithItsComponentReleasesTheRequest) {
    bool called = false;
    GameUtility::GetRemoteStaticFileContent(s_slow->Url("/slow?seconds=1"),
                                            [&](const std::string&) { called = true; });
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 1u);
    engine::Object::Destroy(host->entry->GetGameObject());
    player.RunFrame();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
}

TEST_F(RemoteContentTest, StaticFileWithoutTheBootEntryDoesNothing) {
    GameUtilityContentLinks::Reset();
    bool called = false;
    GameUtility::GetRemoteStaticFileContent(s_server->Url("/notes.txt"),
                                            [&](const std::string&) { called = true; });
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0u);
    EXPECT_EQ(player.Coroutines().Count(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(RemoteContentTest, RawImageGetsTheDownloadedTexture) {
    auto* image = engine::GameObject::Create("icon")->AddComponent<engine::RawImage>();
    engine::RawImage* calledWith = nullptr;
    GameUtility::GetRemoteRawImg(s_server->Url("/head.png"), image,
                                 [&](engine::RawImage* i) { calledWith = i; });
    ASSERT_TRUE(RunUntil([&] { return calledWith != nullptr; }));
    EXPECT_EQ(calledWith, image);
    ASSERT_TRUE(image->Texture());
    EXPECT_EQ(image->Texture()->Width(), 3);
    EXPECT_EQ(image->Texture()->Height(), 2);
    EXPECT_EQ(image->Texture()->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->Texture()->GetPixel(2, 1), (engine::Color32{0, 0, 255, 128}));
}

TEST_F(RemoteContentTest, RawImageFailuresChangeNothing) {
    auto* image = engine::GameObject::Create("icon")->AddComponent<engine::RawImage>();
    int calls = 0;
    // 404, a body that is not an image, a reply slower than the time-out.
    engine::ScopedSetting timeout("http.timeoutSeconds", "0.3");
    for (const std::string& url :
         {s_server->Url("/missing.png"), s_server->Url("/notes.txt"), s_slow->Url("/slow?seconds=2")})
        GameUtility::GetRemoteRawImg(url, image, [&](engine::RawImage*) { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(image->Texture());

    // An icon destroyed while the image was on its way.
    auto* gone = engine::GameObject::Create("gone")->AddComponent<engine::RawImage>();
    GameUtility::GetRemoteRawImg(s_server->Url("/head.png"), gone, [&](engine::RawImage*) { ++calls; });
    engine::Object::Destroy(gone->GetGameObject());
    player.RunFrame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
}

}  // namespace
