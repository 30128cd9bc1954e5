// URL images against the test HTTP server on 127.0.0.1: the first load downloads and writes
// "<hash>.png" carrying its URL, a second one answers inside the call, a restart is served from
// disk with the server gone, failures leave nothing, and two URLs of one hash keep their own
// pictures. The text hash is checked against an independent python3 implementation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/http/http_client.h"
#include "platform/render/texture_download.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/misc/load_url_imag.h"
#include "ui/controls/misc/misc_scripts.h"

namespace {

std::vector<std::string> PythonHashes(const std::vector<std::string>& texts) {
    std::string command =
        "python3 '" + std::string(engine::test::SourceDir()) + "/ui/controls/misc/tests/data/text_hash.py'";
    for (const std::string& t : texts)
        command += " '" + t + "'";
    std::vector<std::string> out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[64];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        out.push_back(s);
    }
    ::pclose(pipe);
    return out;
}

TEST(LoadUrlImagHash, MatchesTheIndependentImplementation) {
    EXPECT_EQ(LoadUrlImag::TextHash(""), 0x162A16FE);
    std::vector<std::string> texts = {"abc", "a", "http://127.0.0.1:8080/png/rgba8",
                                      "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80x"};
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string t;
        const int n = static_cast<int>(random() % 40);
        for (int k = 0; k < n; ++k)
            t.push_back(static_cast<char>('0' + random() % 75));  // printable, no quote or backslash
        if (t.find('\'') == std::string::npos && t.find('\\') == std::string::npos) texts.push_back(t);
    }
    const std::vector<std::string> expected = PythonHashes(texts);
    ASSERT_EQ(expected.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(std::to_string(LoadUrlImag::TextHash(texts[i])), expected[i]) << texts[i];
}

class LoadUrlImagTest : public engine::testing::PlayerTest {
protected:
    static void SetUpTestSuite() { server = new engine::test::HttpTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    LoadUrlImagTest() {
        saved = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath(dir.Path().string());
        images = MakeComponent();
    }
    ~LoadUrlImagTest() override {
        LoadUrlImag::Instance = {};
        engine::Application::SetPersistentDataPath(saved);
    }
    static LoadUrlImag* MakeComponent() {
        return engine::GameObject::Create("LoadUrlImag")->AddComponent<LoadUrlImag>();
    }
    // LoadRes, then frames until the callback (at most until the request is surely over).
    engine::Sprite* Load(LoadUrlImag* component, const std::string& url, bool* called = nullptr) {
        engine::Sprite* got = nullptr;
        bool done = false;
        component->LoadRes(url, LoadUrlImag::CallBack::FromCallable([&](engine::Sprite* s) {
                               got = s;
                               done = true;
                           }));
        // Until the callback, or until no request is in flight and nothing waits to be run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < giveUp) {
            const bool busy =
                engine::HttpClient::Shared().InFlight() > 0 || engine::MainThread::Pending() > 0;
            player.RunFrame();
            if (!busy && engine::HttpClient::Shared().InFlight() == 0 && engine::MainThread::Pending() == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (called) *called = done;
        return got;
    }
    std::string FileOf(const std::string& url) const {
        return (dir.Path() / (std::to_string(LoadUrlImag::TextHash(url)) + ".png")).string();
    }

    static inline engine::test::HttpTestServer* server = nullptr;
    engine::test::ScratchDir dir;
    std::string saved;
    LoadUrlImag* images = nullptr;
};

TEST_F(LoadUrlImagTest, FirstLoadDownloadsAndWritesTheFileASecondAnswersInsideTheCall) {
    const std::string url = server->Url("/png/rgba8");
    engine::Sprite* first = Load(images, url);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRect().width, 6);
    EXPECT_EQ(first->GetRect().height, 9);
    EXPECT_EQ(LoadUrlImag::CachePath(url), FileOf(url));
    const std::string file = engine::test::ScratchDir::Read(FileOf(url));
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    EXPECT_EQ(LoadUrlImag::UrlChunk(bytes), url) << "the file carries its URL";
    EXPECT_EQ(engine::Texture2D::DecodePNG(bytes).Width(), 6);

    engine::Sprite* second = reinterpret_cast<engine::Sprite*>(1);
    images->LoadRes(url, LoadUrlImag::CallBack::FromCallable([&second](engine::Sprite* s) { second = s; }));
    EXPECT_EQ(second, first) << "answered from memory inside the call";
}

// The scripts reach the loader through its instance and get the sprite in their function.
TEST_F(LoadUrlImagTest, ScriptsLoadThroughTheInstance) {
    lua::LuaEnv env;
    env.Binder().Class<engine::Object>().Property("name",
                                                  [](engine::Object& o) { return std::string(o.Name()); });
    env.Binder().Class<engine::Sprite>().Base<engine::Object>();
    BindMiscControlScripts(env.Binder());
    const std::string url = server->Url("/png/rgba8");
    env.SetGlobal("url", url);
    env.DoString("CS.LoadUrlImag.Instance:LoadRes(url, function(sprite) got = sprite end)", "load");
    ASSERT_NE(Load(images, url), nullptr);
    // The scripts' request runs beside the test's own and may end after it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (env.Global("got").IsNil() && std::chrono::steady_clock::now() < giveUp) {
        const bool busy = engine::HttpClient::Shared().InFlight() > 0 || engine::MainThread::Pending() > 0;
        player.RunFrame();
        if (!busy) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(env.Global("got").IsNil());
    env.DoString("again = nil CS.LoadUrlImag.Instance:LoadRes(url, function(sprite) again = sprite end)",
                 "again");
    EXPECT_FALSE(env.Global("again").IsNil()) << "a memory hit answers inside the call";
}

TEST_F(LoadUrlImagTest, ARestartIsServedFromDiskWithTheServerGone) {
    std::string url;
    {
        engine::test::HttpTestServer own;
        url = own.Url("/png/rgb8");
        ASSERT_NE(Load(images, url), nullptr);
    }
    engine::Destroy(images->GetGameObject());
    player.RunFrame();
    LoadUrlImag* restarted = MakeComponent();
    engine::Sprite* again = Load(restarted, url);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRect().width, 7);
}

TEST_F(LoadUrlImagTest, FailuresCallNothingAndCacheNothing) {
    for (const char* path : {"/status/404", "/hello", "/png/rgba8?cut=50"}) {
        const std::string url = server->Url(path);
        bool called = true;
        Load(images, url, &called);
        EXPECT_FALSE(called) << path;
        EXPECT_FALSE(std::filesystem::exists(FileOf(url))) << path;
        EXPECT_EQ(images->modelDIc.count(url), 0u) << path;
    }
}

TEST_F(LoadUrlImagTest, TwoUrlsOfOneHashKeepTheirOwnPictures) {
    // Two served URLs of one hash, found by a search here and confirmed by the python3 hash. The
    // URLs carry the server's port, so the search is long enough that some pair always turns up.
    std::unordered_map<std::int32_t, std::string> seen;
    std::string a, b;
    std::mt19937 random(11);
    const auto token = [&random] {
        std::string t;
        for (int k = 0; k < 12; ++k)
            t.push_back(static_cast<char>('a' + random() % 26));
        return t;
    };
    for (int i = 0; a.empty() && i < 1600000; ++i) {
        const std::string u = server->Url((i % 2 ? "/png/rgba8?v=" : "/png/rgb8?v=") + token());
        const auto [it, added] = seen.emplace(LoadUrlImag::TextHash(u), u);
        if (!added &&
            (it->second.find("rgba8") == std::string::npos) != (u.find("rgba8") == std::string::npos)) {
            a = it->second;
            b = u;
        }
    }
    ASSERT_FALSE(a.empty()) << "no colliding pair found";
    const std::vector<std::string> hashes = PythonHashes({a, b});
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_EQ(hashes[0], hashes[1]) << a << " " << b;

    engine::Sprite* first = Load(images, a);
    engine::Sprite* second = Load(images, b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetRect().width, second->GetRect().width) << "each URL its own picture";
    const float firstWidth = first->GetRect().width;  // the sprites go with their component
    // The file now holds b's picture; a fresh component downloads a again rather than serve b's.
    engine::Destroy(images->GetGameObject());
    player.RunFrame();
    LoadUrlImag* restarted = MakeComponent();
    engine::Sprite* again = Load(restarted, a);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRect().width, firstWidth);
    const std::string file = engine::test::ScratchDir::Read(FileOf(a));
    EXPECT_EQ(LoadUrlImag::UrlChunk(std::vector<std::uint8_t>(file.begin(), file.end())), a) << "replaced";
}

}  // namespace
