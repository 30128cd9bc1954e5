/*
 * Loads clips through AudioClipResourceManager from a live local HTTP server and checks the three
 * places a clip can end up: the callback, the manager's cache and the "Music" folder on disk. The
 * suite shares one folder of MP3s and one server, so request counts run on from test to test,
 * while each test has its own persistent folder and so starts with nothing saved. Downloads move
 * forward only while the player runs frames, which is why tests wait with Until before they check
 * a result.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_clip_resource_manager.h"
#include "audio/tests/audio_fixture.h"
#include "audio/tests/audio_tools.h"
#include "platform/base/application.h"
#include "platform/core/mono_behaviour.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"

namespace {

using audiotest::AudioTest;

// List and text requests go through the game entry, so a test that needs them installs this host
// around a bare component.
class EntryHost : public IGameEntryHost {
public:
    explicit EntryHost(engine::MonoBehaviour* entry) : m_entry(entry) {}
    engine::MonoBehaviour* Instance() const override { return m_entry.Get(); }

private:
    engine::Ref<engine::MonoBehaviour> m_entry;
};

class EntryComponent : public engine::MonoBehaviour {};

class ClipLoadingTest : public AudioTest {
protected:
    static void SetUpTestSuite() {
        // The folder comes first because MakeMp3 writes into it and the server takes its path when
        // it starts.
        served = std::make_unique<engine::test::ScratchDir>();
        for (const char* name : {"a", "b", "c"})
            audiotest::MakeMp3(served->Path(), name, 22050, 1, 0.5);
        server = std::make_unique<audiotest::DemoServer>(served->Path());
    }
    static void TearDownTestSuite() {
        // The server stops before the folder it serves is removed.
        server.reset();
        served.reset();
    }

    // Members are built before this body runs, so the folder already exists when its path is set.
    // AudioTest's start-up has run even earlier, before the path is known.
    ClipLoadingTest() { engine::Application::SetPersistentDataPath(persistent.Path().string()); }
    ~ClipLoadingTest() override { engine::Application::Reset(); }

    std::string Url() const { return server->Base() + "/audio/"; }
    AudioClipResourceManager& Manager() { return *AudioClipResourceManager::Instance(); }
    std::filesystem::path Saved(const std::string& name) const { return persistent.Path() / "Music" / name; }
    // Counts since the server started, other tests' requests included, so callers compare with an
    // earlier count and not with a fixed number.
    std::size_t Gets(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& got : server->AudioGets())
            n += got == name;
        return n;
    }
    // There is no matching clean-up here, as ~AudioTest resets GameUtilityContentLinks.
    void WithEntry() {
        auto* entry = engine::GameObject::Create("GameEntry")->AddComponent<EntryComponent>();
        GameUtilityContentLinks::SetGameEntry(std::make_shared<EntryHost>(entry));
    }
    bool Until(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }

    static inline std::unique_ptr<engine::test::ScratchDir> served;
    static inline std::unique_ptr<audiotest::DemoServer> server;
    engine::test::ScratchDir persistent;
};

TEST_F(ClipLoadingTest, FirstLoadDownloadsSavesAndCachesThenAnswersAtOnce) {
    // Other tests fetch a.mp3 from the same server, so this count may not start at 0.
    const std::size_t before = Gets("a.mp3");
    std::shared_ptr<engine::AudioClip> got;
    bool called = false;
    // A null return means no buffer was ready, and the clip arrives later through the callback.
    EXPECT_EQ(Manager().LoadAudioClip(Url(), "a.mp3",
                                      [&](std::shared_ptr<engine::AudioClip> c) {
                                          got = std::move(c);
                                          called = true;
                                      }),
              nullptr);
    ASSERT_TRUE(Until([&] { return called; }));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Name(), "a.mp3");
    EXPECT_EQ(got->Frequency(), 22050);
    EXPECT_EQ(Gets("a.mp3"), before + 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(Saved("a.mp3")));
    // Compares the saved bytes with the served ones, so the file on disk is the MP3 as downloaded
    // and not a re-encoded clip.
    EXPECT_EQ(audiotest::ReadAll(Saved("a.mp3")), audiotest::ReadAll(served->Path() / "a.mp3"));

    std::shared_ptr<engine::AudioClip> again;
    // No frame runs between this call and the checks, so `again` can be set only from inside the
    // call. Comparing the pointers then shows it is the same clip object, not a second decode.
    const IResBuffer* buffer = Manager().LoadAudioClip(
        Url(), "a.mp3", [&](std::shared_ptr<engine::AudioClip> c) { again = std::move(c); });
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->IsComplete());
    EXPECT_EQ(again, got) << "called back at once with the cached clip";
}

TEST_F(ClipLoadingTest, ALaterRunReadsTheLocalCopyAndWritesNothing) {
    bool called = false;
    Manager().LoadAudioClip(Url(), "b.mp3", [&](std::shared_ptr<engine::AudioClip>) { called = true; });
    ASSERT_TRUE(Until([&] { return called; }));
    // Both the write time and the request count are taken after the first load, so any later
    // rewrite or download would change one of them.
    const auto written = std::filesystem::last_write_time(Saved("b.mp3"));
    const std::size_t gets = Gets("b.mp3");
    // A new run: a new manager with an empty cache over the same persistent folder.
    engine::Object::Destroy(Manager().GetGameObject());
    // The destroyed manager is gone once a frame has run. Existing() then checks this without
    // making a new manager, which Manager() does further down.
    player.RunFrame();
    ASSERT_EQ(AudioClipResourceManager::Existing(), nullptr);
    std::shared_ptr<engine::AudioClip> got;
    called = false;
    Manager().LoadAudioClip(Url(), "b.mp3", [&](std::shared_ptr<engine::AudioClip> c) {
        got = std::move(c);
        called = true;
    });
    ASSERT_TRUE(Until([&] { return called; }));
    EXPECT_NE(got, nullptr);
    EXPECT_EQ(Gets("b.mp3"), gets) << "read through file://, not the network";
    EXPECT_EQ(std::filesystem::last_write_time(Saved("b.mp3")), written);
}

TEST_F(ClipLoadingTest, AFailedDownloadCallsBackWithNothingAndLogs) {
    audiotest::LogLines log;
    bool called = false;
    // Starts as a real clip so that finding null afterwards proves the callback passed null, and
    // not that `got` was never assigned.
    std::shared_ptr<engine::AudioClip> got = engine::AudioClip::Create("x", 1, 1, 1);
    Manager().LoadAudioClip(Url(), "missing.mp3", [&](std::shared_ptr<engine::AudioClip> c) {
        got = std::move(c);
        called = true;
    });
    ASSERT_TRUE(Until([&] { return called; }));
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.Has("DownAudioClip = "));
    EXPECT_TRUE(log.Has(" _path = " + Url() + "missing.mp3"));
    EXPECT_FALSE(std::filesystem::exists(Saved("missing.mp3")));
    EXPECT_EQ(Manager().CachedBuffer("missing.mp3"), nullptr);
}

TEST_F(ClipLoadingTest, AListDownloadsEveryFileInTurnAndCallsBackOnce) {
    WithEntry();
    int done = 0;
    Manager().LoadAudioClips(
        Url(), {"a.mp3", "b.mp3", "c.mp3"}, [&] { ++done; }, false);
    ASSERT_TRUE(Until([&] { return done > 0; }));
    // Until stops at the first callback, so further frames run here to let a second one show up in
    // the count.
    engine::test::SettleFrames(player);
    EXPECT_EQ(done, 1);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Saved(name))) << name;
        // With false as the last argument the files are saved, yet no clip stays in the cache.
        EXPECT_EQ(Manager().CachedBuffer(name), nullptr) << name;
    }
}

TEST_F(ClipLoadingTest, AListDoesNothingWithoutTheBootEntry) {
    bool done = false;
    Manager().LoadAudioClips(
        Url(), {"a.mp3"}, [&] { done = true; }, true);
    // Nothing is expected to happen, so there is no condition to wait for. The frames give a wrong
    // callback or download time to appear.
    engine::test::SettleFrames(player);
    EXPECT_FALSE(done);
    EXPECT_FALSE(std::filesystem::exists(Saved("a.mp3")));
}

TEST_F(ClipLoadingTest, ATextThatAnswers404NeverCallsBack) {
    WithEntry();
    bool called = false;
    Manager().VexaWebRequestTextByLua(
        server->Base() + "/audio/none.txt", [&](const std::string&) { called = true; }, "", false);
    engine::test::SettleFrames(player);
    EXPECT_FALSE(called);
    std::string text;
    // The same call with an address that answers shows that the silence above came from the 404
    // and not from a request that was never sent.
    Manager().VexaWebRequestTextByLua(
        server->Base() + "/sim/state", [&](const std::string& t) { text = t; }, "state.json", true);
    ASSERT_TRUE(Until([&] { return !text.empty(); }));
    EXPECT_EQ(audiotest::ReadAll(persistent.Path() / "state.json"),
              std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST_F(ClipLoadingTest, NamesAndSavePathsStayInThePersistentFolder) {
    WithEntry();
    audiotest::LogLines log;
    // In the last name the first ".." only cancels "a" and the second one climbs out, which leaves
    // "../x.mp3". The others climb directly, are empty, or are absolute.
    for (const char* name : {"../x.mp3", "", "/etc/x.mp3", "a/../../x.mp3"}) {
        bool called = false;
        std::shared_ptr<engine::AudioClip> got;
        Manager().LoadAudioClip(Url(), name, [&](std::shared_ptr<engine::AudioClip> c) {
            got = std::move(c);
            called = true;
        });
        // Checked without running a frame, since a refused name is answered with null inside the
        // call itself.
        EXPECT_TRUE(called) << name;
        EXPECT_EQ(got, nullptr) << name;
    }
    EXPECT_TRUE(log.Has("refused"));
    bool called = false;
    Manager().VexaWebRequestTextByLua(
        server->Base() + "/sim/state", [&](const std::string&) { called = true; }, "../escape.json", true);
    engine::test::SettleFrames(player);
    EXPECT_FALSE(called);
    // "../escape.json" would land beside the persistent folder, so that is where the test looks.
    EXPECT_FALSE(std::filesystem::exists(persistent.Path().parent_path() / "escape.json"));
}

TEST_F(ClipLoadingTest, TheCentrePlaysADownloadedRow) {
    Manager().InitUrl(Url());
    // The fixture's loader holds no clip "c", so a clip can come only from the server. The row and
    // the cache use the bare name, while the request and the clip's own name carry ".mp3".
    Rows(audiotest::Row(5001, 1, "c", [](musicControl& r) { r.UseUrl = 1; }));
    Centre().Play(5001, 0.65f);
    ASSERT_TRUE(Until([&] { return Centre().CachedClip("c") != nullptr; }));
    EXPECT_TRUE(Centre().GetAudioSource(1)->isPlaying());
    EXPECT_EQ(Centre().GetAudioSource(1)->MainAudioSource()->Clip()->Name(), "c.mp3");
}

}  // namespace
