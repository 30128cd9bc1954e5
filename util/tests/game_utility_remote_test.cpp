// Remote content of GameUtility against real servers on 127.0.0.1: python's own file server for
// files that are there or not, and the HTTP client's test server for a reply slower than the
// time-out or another status. Remote images go through the stand-in sprite cache, which downloads
// every time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/http/http_client.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/graphic.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility.h"
#include "util/game_utility_content_links.h"
#include "util/tests/static_file_server.h"

#include "platform/testing/http_test_server.h"
#include "platform/testing/run_frames_until.h"

namespace {

// Has no behaviour of its own; it gives the download routines a live component to run on, and
// destroying its object ends them.
class EntryComponent : public engine::MonoBehaviour {};

class EntryHost : public IGameEntryHost {
public:
    // Reads the Ref at each call instead of keeping a raw pointer, because one test destroys the
    // entry object while the host stays installed.
    engine::MonoBehaviour* Instance() const override { return entry.Get(); }
    engine::Ref<EntryComponent> entry;
};

// The file folder and both servers are shared by the whole suite, while the player, the entry
// object and the links are fresh for each test. The player is a member, so it already exists when
// SetUp creates the first game object.
class RemoteContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_files = std::make_unique<engine::test::ScratchDir>();
        // Unequal sides reveal swapped width and height, and the two marked pixels sit in opposite
        // corners, so a flipped or mirrored image would be noticed. The alpha of 128 shows whether
        // transparency survives the PNG round trip.
        engine::Texture2D picture(3, 2);
        picture.SetPixel(0, 0, engine::Color32{255, 0, 0, 255});
        picture.SetPixel(2, 1, engine::Color32{0, 0, 255, 128});
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        // Built from an iterator range because PNG data contains zero bytes, at which a C string
        // would end.
        s_files->Write("head.png", std::string(png.begin(), png.end()));
        // Serves two purposes: the text that the static file test expects, and a successful reply
        // whose body is not an image.
        s_files->Write("notes.txt", "版本 1.2.3\nline two");
        s_server = std::make_unique<util_test::StaticFileServer>(s_files->Path().string());
        s_slow = std::make_unique<engine::test::HttpTestServer>();
    }
    static void TearDownTestSuite() {
        // The servers stop before the scratch folder goes away, as the file server still works
        // from that folder while it runs.
        s_server.reset();
        s_slow.reset();
        s_files.reset();
    }

    void SetUp() override {
        host = std::make_shared<EntryHost>();
        host->entry = engine::GameObject::Create("GameEntry")->AddComponent<EntryComponent>();
        GameUtilityContentLinks::SetGameEntry(host);
    }
    // Drops the links and the static player head so that the next test starts without them. Settle
    // then runs the frames that unfinished requests and routines still need, while the player is
    // alive.
    void TearDown() override {
        GameUtilityContentLinks::Reset();
        GameUtility::spPlayerHead = nullptr;
        Settle();
    }

    // A disabled image (so enabling shows) already showing a sprite of its own.
    engine::Image* MakeImage(const char* name) {
        auto* image = engine::GameObject::Create(name)->AddComponent<engine::Image>();
        image->SetEnabled(false);
        // Tests compare the sprite pointer with placeholder to tell an untouched image from one
        // that received a download.
        image->SetSprite(placeholder);
        return image;
    }
    // The downloaded head.png: 3 x 2, pivot at the centre, its pixels kept.
    static void ExpectHeadSprite(const std::shared_ptr<engine::Sprite>& sprite) {
        // A failed ASSERT leaves only this helper, not the test that called it; here it guards the
        // dereferences below.
        ASSERT_TRUE(sprite);
        const engine::Rect rect = sprite->GetRect();
        EXPECT_EQ(rect.x, 0.0f);
        EXPECT_EQ(rect.y, 0.0f);
        EXPECT_EQ(rect.width, 3.0f);
        EXPECT_EQ(rect.height, 2.0f);
        EXPECT_EQ(sprite->Pivot().x, 0.5f);
        EXPECT_EQ(sprite->Pivot().y, 0.5f);
        ASSERT_TRUE(sprite->Texture());
        EXPECT_EQ(sprite->Texture()->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
        EXPECT_EQ(sprite->Texture()->GetPixel(2, 1), (engine::Color32{0, 0, 255, 128}));
    }

    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }
    // Every request finished and every routine ended.
    bool Settle() { return engine::test::SettleFrames(player); }

    // The suite-level setup is static and so are these. As inline members they need no separate
    // definition outside the class.
    static inline std::unique_ptr<engine::test::ScratchDir> s_files;
    static inline std::unique_ptr<util_test::StaticFileServer> s_server;
    static inline std::unique_ptr<engine::test::HttpTestServer> s_slow;

    // Declared before host and placeholder, so it is destroyed after them; members go in reverse
    // order of declaration.
    engine::Player player;
    std::shared_ptr<EntryHost> host;
    std::shared_ptr<engine::Sprite> placeholder = engine::Sprite::Create(
        std::make_shared<engine::Texture2D>(1, 1), engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, engine::Vector2{});
};

TEST_F(RemoteContentTest, StaticFileContentArrivesOnStatus200Only) {
    // A list rather than a flag, so that a second call for the same download would show up as an
    // extra entry.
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
    // The callbacks hold a reference to the local list, so both requests have to finish before the
    // test returns. The size then still being 1 counts the first download alone.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(RemoteContentTest, StaticFileReplySlowerThanTheTimeOutProducesNoCall) {
    // The reply is held for 2 seconds against a limit of 0.3, which leaves a wide margin on a slow
    // machine.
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
    // The request is already in flight when the call returns, before any frame has run. Without
    // this check the test could pass simply because nothing had started.
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 1u);
    // Destroy takes effect at the end of a frame, so RunFrame is needed before the entry and its
    // routine are gone. The server holds the reply for a second, which keeps it from arriving
    // first.
    engine::Object::Destroy(host->entry->GetGameObject());
    player.RunFrame();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(called);
}

TEST_F(RemoteContentTest, StaticFileWithoutTheBootEntryDoesNothing) {
    // Undoes the entry link made in SetUp. The three checks below run without a frame in between,
    // so they show that neither a request nor a routine was ever started.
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
    // The null start value doubles as the wait condition below. Once it changes, the texture is
    // checked without further frames, so it must be in place when the callback runs.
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
    // The three requests are started together and one Settle waits for them all. The time-out of
    // 0.3 seconds is set under a different key than the one for static file content.
    for (const std::string& url :
         {s_server->Url("/missing.png"), s_server->Url("/notes.txt"), s_slow->Url("/slow?seconds=2")})
        GameUtility::GetRemoteRawImg(url, image, [&](engine::RawImage*) { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(image->Texture());

    // An icon destroyed while the image was on its way.
    auto* gone = engine::GameObject::Create("gone")->AddComponent<engine::RawImage>();
    // Uses the picture that downloads successfully elsewhere, so the missing callback can be put
    // down to the destroyed icon. The pointer must not be used after the destroy below.
    GameUtility::GetRemoteRawImg(s_server->Url("/head.png"), gone, [&](engine::RawImage*) { ++calls; });
    // Gone at once: a deferred destroy would let an answer that came before the frame's end in.
    engine::Object::DestroyImmediate(gone->GetGameObject());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
}

// ---- UI images from URLs ---------------------------------------------------------------------

TEST_F(RemoteContentTest, RemoteImageBecomesTheIconsSpriteAndEnablesIt) {
    engine::Image* image = MakeImage("icon");
    engine::Image* calledWith = nullptr;
    GameUtility::GetRemoteImg(s_server->Url("/head.png"), image, [&](engine::Image* i) { calledWith = i; });
    EXPECT_EQ(image->Sprite(), placeholder);  // nothing before the download completes
    ASSERT_TRUE(RunUntil([&] { return calledWith != nullptr; }));
    EXPECT_EQ(calledWith, image);
    ExpectHeadSprite(image->Sprite());
    EXPECT_TRUE(image->Enabled());
    EXPECT_FALSE(GameUtility::spPlayerHead);  // not asked to keep it

    // With the player-head flag the sprite is kept too; no callback is fine.
    engine::Image* head = MakeImage("head");
    // Without a callback the test has to watch the sprite itself, waiting until it is no longer
    // the placeholder.
    GameUtility::GetRemoteImg(s_server->Url("/head.png"), head, true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return head->Sprite() != placeholder; }));
    ExpectHeadSprite(head->Sprite());
    // The kept head and the icon hold the same sprite object, not two sprites made from one
    // download.
    EXPECT_EQ(GameUtility::spPlayerHead, head->Sprite());
}

TEST_F(RemoteContentTest, RemoteImageFailuresLeaveTheIconAsItWas) {
    // The requests below pass the player-head flag as true, so a failure that still stored
    // something would show in spPlayerHead. The image starts disabled and must stay so.
    engine::Image* image = MakeImage("icon");
    int calls = 0;
    // 404, a body that is not an image, a success other than 200.
    for (const std::string& url :
         {s_server->Url("/missing.png"), s_server->Url("/notes.txt"), s_slow->Url("/status/204")})
        GameUtility::GetRemoteImg(url, image, true, [&](engine::Image*) { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(image->Sprite(), placeholder);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(GameUtility::spPlayerHead);
}

TEST_F(RemoteContentTest, RemoteImageForAnIconDestroyedOnTheWaySetsNothing) {
    engine::Image* gone = MakeImage("gone");
    int calls = 0;
    // Both outcomes are watched: the callback count, and the kept player head that the flag asks
    // for. A destroyed icon therefore stops the keeping as well, not just the assignment to the
    // image.
    GameUtility::GetRemoteImg(s_server->Url("/head.png"), gone, true, [&](engine::Image*) { ++calls; });
    // Gone at once: a deferred destroy would let an answer that came before the frame's end in.
    engine::Object::DestroyImmediate(gone->GetGameObject());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(GameUtility::spPlayerHead);
}

TEST_F(RemoteContentTest, RemoteImageWithoutTheBootEntryDownloadsNothing) {
    // Removes the entry alone and leaves the other content links as they were, so the missing
    // download follows from the missing entry.
    GameUtilityContentLinks::SetGameEntry(nullptr);
    engine::Image* image = MakeImage("icon");
    GameUtility::GetRemoteImg(s_server->Url("/head.png"), image, nullptr);
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(image->Sprite(), placeholder);
}

// Answers from its cache at once, as the installed sprite cache does for a URL it holds.
class CachedSprites : public ISpriteMerizer {
public:
    // Runs the callback before returning, so a caller has its sprite without a frame being run.
    // The URL is copied into a string because the view need not outlive the call.
    bool TryGetValue(std::string_view url, SpriteCallback callback) override {
        asked.emplace_back(url);
        if (callback) callback(sprite);
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite;
    std::vector<std::string> asked;
};

TEST_F(RemoteContentTest, RemoteImagesComeFromTheSharedSpriteCache) {
    auto cache = std::make_shared<CachedSprites>();
    // At 4 x 4 this sprite cannot be confused with the 3 x 2 download or the 1 x 1 placeholder.
    cache->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                           engine::Rect{0.0f, 0.0f, 4.0f, 4.0f}, engine::Vector2{});
    GameUtilityContentLinks::SetSpMerizer(cache);
    engine::Image* image = MakeImage("icon");
    engine::Image* calledWith = nullptr;
    // Names under .invalid are reserved and do not resolve, so the sprite can have come from the
    // cache alone. The checks follow with no frame run in between.
    GameUtility::GetRemoteImg("http://cdn.invalid/a.png", image, true,
                              [&](engine::Image* i) { calledWith = i; });
    // A cached sprite is there before the call returns.
    EXPECT_EQ(calledWith, image);
    EXPECT_EQ(image->Sprite(), cache->sprite);
    EXPECT_EQ(GameUtility::spPlayerHead, cache->sprite);
    EXPECT_EQ(cache->asked, std::vector<std::string>{"http://cdn.invalid/a.png"});
}

// ---- player heads ------------------------------------------------------------------------------

class PreloadedIcons : public IPreLoadIcon {
public:
    // On a miss the out parameter is set to null and the result is false, so a sprite the caller
    // had there before does not linger. The key is recorded in both cases.
    bool TryGetModelIcon(std::string_view key, std::shared_ptr<engine::Sprite>& sprite) const override {
        asked.emplace_back(key);
        const auto it = icons.find(std::string(key));
        sprite = it == icons.end() ? nullptr : it->second;
        return it != icons.end();
    }
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> icons;
    // Mutable because the lookup is const but still has to note which keys were asked for.
    mutable std::vector<std::string> asked;
};

class PlayerHeadTest : public RemoteContentTest {
protected:
    // The base setup comes first since it installs the entry that remote heads need; the base
    // TearDown later resets this icon link too. The first sprite covers 40 x 30 of a 64 x 64
    // texture, so a size taken from the texture would be told apart from one taken from the
    // sprite.
    void SetUp() override {
        RemoteContentTest::SetUp();
        // 40 x 30 pixels at 100 per unit: 40 x 30 canvas units outside a canvas.
        icons->icons["head1001"] =
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(64, 64),
                                   engine::Rect{0.0f, 0.0f, 40.0f, 30.0f}, engine::Vector2{0.5f, 0.5f});
        icons->icons["headremote"] =
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2),
                                   engine::Rect{0.0f, 0.0f, 2.0f, 2.0f}, engine::Vector2{0.5f, 0.5f});
        GameUtilityContentLinks::SetPreLoadIcon(icons);
    }
    static engine::Vector2 SizeOf(engine::Image* image) {
        return engine::RectTransform::GetOrAdd(image->GetGameObject())->SizeDelta();
    }
    std::shared_ptr<PreloadedIcons> icons = std::make_shared<PreloadedIcons>();
};

TEST_F(PlayerHeadTest, RemoteHeadIsDownloadedAndNotKept) {
    engine::Image* image = MakeImage("head");
    // The icon name "remote" together with a URL selects the download. The preloaded icons are not
    // consulted, although a "headremote" entry exists, as the empty asked list shows.
    GameUtility::SetPlayerHead(image, "remote", s_server->Url("/head.png"), true);
    ASSERT_TRUE(RunUntil([&] { return image->Sprite() != placeholder; }));
    ExpectHeadSprite(image->Sprite());
    EXPECT_TRUE(image->Enabled());
    EXPECT_FALSE(GameUtility::spPlayerHead);
    EXPECT_TRUE(icons->asked.empty());
}

TEST_F(PlayerHeadTest, PreloadedHeadsByKey) {
    // The key is "head" followed by the icon name: "1001" asks for "head1001". Even "remote" goes
    // this way when its URL is empty, and asks for "headremote".
    struct Case {
        const char* what;
        const char* icon;
        const char* iconUrl;
        bool bNativeSize;
        const char* key;    // asked of the preloaded icons
        const char* shown;  // the icon whose sprite the image shows; null: its own sprite
    };
    const Case cases[] = {
        {"a preloaded icon", "1001", "", false, "head1001", "head1001"},
        {"a URL is only for remote heads", "1001", "http://cdn.invalid/h.png", false, "head1001", "head1001"},
        {"remote without a URL", "remote", "", false, "headremote", "headremote"},
        {"not preloaded", "2002", "", true, "head2002", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row so that the comparison below sees this row's single lookup and
        // nothing from earlier ones.
        icons->asked.clear();
        engine::Image* image = MakeImage("head");
        // Measured before the call and compared after it. The last row asks for the native size
        // but finds no sprite, so its size must stay as it was.
        const engine::Vector2 size = SizeOf(image);
        GameUtility::SetPlayerHead(image, c.icon, c.iconUrl, c.bNativeSize);
        EXPECT_EQ(icons->asked, std::vector<std::string>{c.key});
        EXPECT_EQ(image->Sprite(), c.shown ? icons->icons.at(c.shown) : placeholder);
        EXPECT_EQ(SizeOf(image).x, size.x);
        EXPECT_EQ(SizeOf(image).y, size.y);
        EXPECT_FALSE(image->Enabled());  // only remote heads enable the image
    }
    // Checked after all rows: the URL in the second row was ignored, not requested in the
    // background.
    EXPECT_EQ(engine::HttpClient::Shared().InFlight(), 0u);
}

TEST_F(PlayerHeadTest, PreloadedHeadAtItsNativeSize) {
    engine::Image* image = MakeImage("head");
    GameUtility::SetPlayerHead(image, "1001", "", true);
    EXPECT_EQ(image->Sprite(), icons->icons.at("head1001"));
    // The sprite is 40 x 30 pixels at 100 per unit, which gives a size of 40 x 30 here; the 64 x
    // 64 texture behind it plays no part.
    EXPECT_FLOAT_EQ(SizeOf(image).x, 40.0f);
    EXPECT_FLOAT_EQ(SizeOf(image).y, 30.0f);

    // An image that no longer exists is left alone.
    engine::Ref<engine::Image> gone(MakeImage("gone"));
    // The frame has to run before the object is really gone. The Ref itself is passed on, since it
    // can report the destroyed image where a raw pointer would dangle.
    engine::Object::Destroy(gone->GetGameObject());
    player.RunFrame();
    GameUtility::SetPlayerHead(gone, "1001", "", true);
    EXPECT_FALSE(gone);
}

}  // namespace
