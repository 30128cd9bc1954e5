// The downloaded-image sprite cache against the HTTP client's test server on 127.0.0.1 (pictures
// written by the texture tests' generator), and its sweeps in game time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/sprite_merizer.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/http/http_client.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/run_frames_until.h"
#include "util/game_utility_content_links.h"

namespace {

using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

// Adds nothing to its base. SetUp only needs a concrete component type to put on the "GameEntry"
// object.
class EntryComponent : public engine::MonoBehaviour {};

// Stands in for the boot entry: Instance() hands out whatever component the reference holds, and a
// test can take the whole host away with SetGameEntry(nullptr).
class EntryHost : public IGameEntryHost {
public:
    engine::MonoBehaviour* Instance() const override { return entry.Get(); }
    engine::Ref<EntryComponent> entry;
};

// The HTTP server is started once and shared by the suite, while the player, the host and the
// cache are new for each test, so no cached sprite carries over from one test to the next.
class SpriteMerizerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<engine::test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        host->entry = engine::GameObject::Create("GameEntry")->AddComponent<EntryComponent>();
        GameUtilityContentLinks::SetGameEntry(host);
    }
    void TearDown() override {
        // Runs pending downloads to their end while the game entry is still installed; only then
        // are the links reset.
        Settle();
        GameUtilityContentLinks::Reset();
    }

    static std::string Url(const std::string& path) { return s_server->Url(path); }
    // The callback keeps a reference to the vector, so the vector must outlive every answer that
    // can still arrive. TearDown runs more frames after a test's locals are gone.
    SpriteMerizer::SpriteCallback Into(Sprites& got) {
        return [&got](std::shared_ptr<engine::Sprite> s) { got.push_back(std::move(s)); };
    }

    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }
    // Every request finished and every routine ended.
    bool Settle() { return engine::test::SettleFrames(player); }

    static inline std::unique_ptr<engine::test::HttpTestServer> s_server;

    // Declared first and therefore destroyed last, after the cache and the host.
    engine::Player player;
    std::shared_ptr<EntryHost> host = std::make_shared<EntryHost>();
    SpriteMerizer cache;
};

// Follows one URL through a miss, the download and a hit. The miss answers false and calls back on
// a later frame; the hit answers true and calls back inside the call.
TEST_F(SpriteMerizerTest, APictureBecomesACachedSpriteOfItsSize) {
    const std::string url = Url("/png/rgba8");  // 6 x 9
    Sprites got;
    EXPECT_FALSE(cache.TryGetValue(url, Into(got)));
    EXPECT_TRUE(got.empty());  // later, on a frame
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    ASSERT_TRUE(got[0]);
    const engine::Rect rect = got[0]->GetRect();
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.y, 0.0f);
    EXPECT_EQ(rect.width, 6.0f);
    EXPECT_EQ(rect.height, 9.0f);
    EXPECT_EQ(got[0]->Pivot().x, 0.5f);
    EXPECT_EQ(got[0]->Pivot().y, 0.5f);
    ASSERT_EQ(cache.DicSpriteMerizer.count(url), 1u);

    // Cached: the callback runs before TryGetValue answers.
    bool calledBeforeReturn = false;
    Sprites again;
    // Sets a flag inside the callback, because the vector alone, read after the call, would not
    // say in so many words that the callback came first.
    const bool hit = cache.TryGetValue(url, [&](std::shared_ptr<engine::Sprite> s) {
        calledBeforeReturn = true;
        again.push_back(std::move(s));
    });
    EXPECT_TRUE(calledBeforeReturn);
    EXPECT_TRUE(hit);
    ASSERT_EQ(again.size(), 1u);
    // Compares pointers: the hit hands out the very sprite the download made, not an equal copy.
    EXPECT_EQ(again[0], got[0]);
    // A hit accepts a null callback and still reports true, which the sweep test below relies on.
    EXPECT_TRUE(cache.TryGetValue(url, nullptr));
}

// Each path is a different way for a picture not to arrive. In every case the call answers false,
// the callback stays silent even after all work has ended, and no entry is left behind.
TEST_F(SpriteMerizerTest, FailedDownloadsCallNothingAndCacheNothing) {
    // A limit of 0.3 s against an answer that takes 5 s makes the slow path a failure without a
    // long wait.
    engine::ScopedSetting timeout("content.remoteImageTimeoutSeconds", "0.3");
    for (const char* path : {"/status/304", "/status/404", "/hello", "/big?bytes=70000&length=1",
                             "/png/rgba8?cut=60", "/slow?seconds=5", "/png/rgba8-nothing-here"}) {
        SCOPED_TRACE(path);
        Sprites got;
        EXPECT_FALSE(cache.TryGetValue(Url(path), Into(got)));
        // Waits for everything to end before looking, since an empty vector checked too early
        // would prove nothing.
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(got.empty());
        EXPECT_TRUE(cache.DicSpriteMerizer.empty());
    }
}

TEST_F(SpriteMerizerTest, WithoutABootEntryNothingIsDownloaded) {
    // Replaces the host that SetUp installed. TearDown resets the links afterwards, so the change
    // stays within this test.
    GameUtilityContentLinks::SetGameEntry(nullptr);
    Sprites got;
    EXPECT_FALSE(cache.TryGetValue(Url("/png/rgb8"), Into(got)));
    // Checked before any frame runs: neither a request nor a coroutine was started by the call
    // itself, so nothing could come later either.
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0u);
    EXPECT_EQ(player.Coroutines().Count(), 0u);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(got.empty());
}

// A miss does not join a download already under way for the same URL. Both calls answer false,
// both callbacks run with different sprites, and the later result takes the single entry.
TEST_F(SpriteMerizerTest, TwoRequestsBeforeTheDownloadEndsDownloadTwice) {
    const std::string url = Url("/png/rgb8");
    Sprites got;
    EXPECT_FALSE(cache.TryGetValue(url, Into(got)));
    EXPECT_FALSE(cache.TryGetValue(url, Into(got)));
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_NE(got[0], got[1]);  // each download its own sprite
    ASSERT_EQ(cache.DicSpriteMerizer.size(), 1u);
    EXPECT_EQ(cache.DicSpriteMerizer.at(url).sprite, got[1]);  // the one that ended last
}

// Uses pictures of different widths, 7 and 11, so that a hit served from the wrong entry would
// show in the sprite's rectangle.
TEST_F(SpriteMerizerTest, TwoUrlsNeverShareAnEntry) {
    const std::string wide = Url("/png/rgb8");      // 7 x 5
    const std::string tall = Url("/png/palette4");  // 11 x 6
    Sprites got;
    cache.TryGetValue(wide, Into(got));
    // Waits for the first picture before asking for the second, so the two downloads do not
    // overlap.
    ASSERT_TRUE(RunUntil([&] { return got.size() == 1; }));
    cache.TryGetValue(tall, Into(got));
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    ASSERT_EQ(cache.DicSpriteMerizer.size(), 2u);
    Sprites hits;
    EXPECT_TRUE(cache.TryGetValue(wide, Into(hits)));
    EXPECT_TRUE(cache.TryGetValue(tall, Into(hits)));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->GetRect().width, 7.0f);
    EXPECT_EQ(hits[1]->GetRect().width, 11.0f);
}

// A sweep counts as expired when more than 200 s have passed since the entry was last stored,
// swept or hit. In the second case the sweep at 401 comes 100 s after the one at 301, so the count
// falls back to 0; 602 is 201 s later and counts 1, and the fourth in a row, at 1205, removes the
// entry.
TEST_F(SpriteMerizerTest, AnEntryGoesAfterFourExpiredSweepsInARow) {
    // Each step: the game time (seconds after the entry was stored), whether a cache hit or a
    // bare sweep comes then, and what is left afterwards.
    struct Step {
        double after;
        bool hit;
        bool present;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"four expired sweeps",
         {{201, false, true, 1}, {402, false, true, 2}, {603, false, true, 3}, {804, false, false, 0}}},
        {"a sweep within 200 s starts the count again",
         {{100, false, true, 0},
          {301, false, true, 1},
          {401, false, true, 0},
          {602, false, true, 1},
          {803, false, true, 2},
          {1004, false, true, 3},
          {1205, false, false, 0}}},
        {"a hit starts the count again",
         {{201, false, true, 1}, {402, false, true, 2}, {603, true, true, 0}, {804, false, true, 1}}},
        {"exactly 200 s later is not expired", {{200, false, true, 0}}},
    };
    // Built in memory and stored directly, so no picture is downloaded and the URL serves only as
    // a key.
    const auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1),
                                               engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, engine::Vector2{});
    const std::string url = "http://cdn.invalid/head.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteMerizer sweeps;
        const double stored = 1000.0;
        // The clock is set by hand and no frame runs, which lets a step land exactly on the 200 s
        // limit.
        player.Clocks().time = stored;
        sweeps.OnSaveSpriteInfo(url, sprite);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.after);
            player.Clocks().time = stored + step.after;
            if (step.hit) {
                EXPECT_TRUE(sweeps.TryGetValue(url, nullptr));
            } else {
                // One call is one sweep, so the count can rise by at most one per step.
                sweeps.Clear();
            }
            const auto it = sweeps.DicSpriteMerizer.find(url);
            ASSERT_EQ(it != sweeps.DicSpriteMerizer.end(), step.present);
            if (step.present) {
                EXPECT_EQ(it->second.count, step.count);
            }
        }
        // Holds after every case, whether or not its last sweep removed the entry.
        EXPECT_TRUE(sweeps.clearData.empty());
    }
}

// The request must not depend on the cache object that started it: the inner block destroys the
// cache before any frame runs, and the sprite still arrives.
TEST_F(SpriteMerizerTest, ADownloadThatOutlivesItsCacheStillCallsBack) {
    Sprites got;
    {
        SpriteMerizer gone;
        gone.TryGetValue(Url("/png/gray2"), Into(got));
    }
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0]->GetRect().width, 9.0f);
}

TEST_F(SpriteMerizerTest, GameUtilityRemoteImagesGoThroughTheInstalledCache) {
    // The test keeps its own shared pointer, so it can look into the map after the download. The
    // fixture's cache takes no part here.
    auto installed = std::make_shared<SpriteMerizer>();
    GameUtilityContentLinks::SetSpMerizer(installed);
    Sprites got;
    GameUtilityContentLinks::SpMerizer()->TryGetValue(Url("/png/rgb8"), Into(got));
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
    EXPECT_EQ(installed->DicSpriteMerizer.size(), 1u);
}

}  // namespace
