/*
 * Exercises the loading front end from request to answer: plain callback loads, awaitable loads,
 * sprite atlases, readiness queries and unloads. A request is answered at once if the policy table
 * holds the asset; otherwise it goes to the resource component, is answered in a later frame and
 * is recorded unless the policy is NoCache. Tests therefore run a frame between asking and
 * checking, and leave it out where an immediate answer is the point. IsWaitLoader is shared static
 * state, so the test that turns it off turns it on again.
 */
#include "assets/resource_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "assets/res_cache_policy_mgr.h"
#include "assets/tests/asset_fixture.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/io/text_asset.h"
#include "platform/render/sprite_atlas.h"

namespace {

using asset_test::AssetFixture;

class ResourceManagerTest : public AssetFixture {};

TEST_F(ResourceManagerTest, AFailedLoadIsLoggedByteForByteAndCalledBackWithNull) {
    bool called = false;
    // Starts non-null, so a callback that passes null can be told from one that leaves the
    // variable untouched.
    engine::Object* got = reinterpret_cast<engine::Object*>(1);
    ResourceManager::Load("Assets/none.txt", engine::Unowned([&](engine::Object* asset) {
                              called = true;
                              got = asset;
                          }),
                          eResCachePolicy::ReferenceCache);
    player.RunFrame();
    ASSERT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "资源加载失败  status ：NotExist   errorMessage : "
                                  "asset not found: Assets/none.txt   assetName:Assets/none.txt"),
              1u);
}

TEST_F(ResourceManagerTest, ALoadedAssetIsRecordedAndHandedOutFromTheCache) {
    engine::Object* first = nullptr;
    ResourceManager::Load("Assets/Text/a.txt", engine::Unowned([&](engine::Object* asset) { first = asset; }),
                          eResCachePolicy::SceneCache);
    player.RunFrame();
    ASSERT_NE(first, nullptr);
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy("Assets/Text/a.txt", entry));
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::SceneCache));

    // The count must not move below: an answer out of the table makes no request.
    const int reads = Resource().GetCounts().requests;
    engine::Object* second = nullptr;
    ResourceManager::Load("Assets/Text/a.txt",
                          engine::Unowned([&](engine::Object* asset) { second = asset; }),
                          eResCachePolicy::ReferenceCache);
    EXPECT_EQ(second, first) << "answered before Load returned";
    EXPECT_EQ(Resource().GetCounts().requests, reads);
    // A hit still adds the requested policy to the entry that the first load made.
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::ReferenceCache));

    // A cached asset of another class gives Load<T> null.
    bool called = false;
    ResourceManager::Load<engine::Texture2D>("Assets/Text/a.txt",
                                             engine::Unowned([&](engine::Texture2D* texture) {
                                                 // The flag is needed because the expectation below
                                                 // would be skipped unnoticed if the callback never
                                                 // ran.
                                                 called = true;
                                                 EXPECT_EQ(texture, nullptr);
                                             }),
                                             eResCachePolicy::ReferenceCache);
    EXPECT_TRUE(called);
}

TEST_F(ResourceManagerTest, AsyncLoadCompletesEveryWay) {
    // Loaded: completes a later frame with the asset.
    auto loading =
        ResourceManager::AsyncLoad<engine::TextAsset>("Assets/Text/a.txt", eResCachePolicy::SceneCache);
    EXPECT_FALSE(loading->IsCompleted());
    player.RunFrame();
    ASSERT_TRUE(loading->IsCompleted());
    ASSERT_NE(loading->GetResult(), nullptr);
    EXPECT_EQ(loading->GetResult()->Text(), "alpha");
    // Cached: completed on return.
    auto cached =
        ResourceManager::AsyncLoad<engine::TextAsset>("Assets/Text/a.txt", eResCachePolicy::SceneCache);
    EXPECT_TRUE(cached->IsCompleted());
    EXPECT_EQ(cached->GetResult(), loading->GetResult());
    // Failed or of another class: completes with null, so no wait hangs.
    auto missing =
        ResourceManager::AsyncLoad<engine::TextAsset>("Assets/none.txt", eResCachePolicy::SceneCache);
    // The text asset exists and is cached; the null comes from its class alone.
    auto mistyped =
        ResourceManager::AsyncLoad<engine::SpriteAtlas>("Assets/Text/a.txt", eResCachePolicy::NoCache);
    player.RunFrame();
    EXPECT_TRUE(missing->IsCompleted());
    EXPECT_EQ(missing->GetResult(), nullptr);
    EXPECT_TRUE(mistyped->IsCompleted());
    EXPECT_EQ(mistyped->GetResult(), nullptr);

    for (auto bad : {std::string()}) {
        // Written out instead of EXPECT_THROW because the message is checked too; reaching
        // ADD_FAILURE means nothing was thrown.
        try {
            ResourceManager::AsyncLoad<engine::TextAsset>(bad, eResCachePolicy::NoCache);
            ADD_FAILURE() << "empty path accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "ptah is null or empty !");
        }
        EXPECT_THROW(ResourceManager::Load<engine::TextAsset>(bad, nullptr, eResCachePolicy::NoCache),
                     std::invalid_argument);
    }
}

class Loader : public engine::MonoBehaviour {
public:
    // The path is taken by value: the coroutine keeps its own copy across the suspension, while a
    // reference would point to the temporary string of the StartCoroutine line.
    engine::Coroutine Run(std::string path) {
        auto loading = ResourceManager::AsyncLoad<engine::Texture2D>(path, eResCachePolicy::ReferenceCache);
        auto wait = loading->GetAwaiter();
        // A failed load completes with null, so the routine gets past this line and sets `done` in
        // both outcomes.
        result = co_await wait;
        done = true;
    }
    engine::Texture2D* result = nullptr;
    bool done = false;
};

TEST_F(ResourceManagerTest, AsyncAssetIsAwaitedInARoutine) {
    auto* loader = engine::GameObject::Create("loader")->AddComponent<Loader>();
    auto* failing = engine::GameObject::Create("failing")->AddComponent<Loader>();
    loader->StartCoroutine(loader->Run("Assets/Art/Atlas/Hero/icons.png"));
    failing->StartCoroutine(failing->Run("Assets/Art/Atlas/Hero/missing.png"));
    player.RunFrames(3);
    ASSERT_TRUE(loader->done);
    ASSERT_NE(loader->result, nullptr);
    EXPECT_EQ(loader->result->Width(), 4);
    EXPECT_TRUE(failing->done);
    EXPECT_EQ(failing->result, nullptr);
}

TEST(AsyncAsset, CompletedTwiceLogsAndTakesTheSecond) {
    engine::LogCapture log;
    AsyncAsset<engine::Texture2D> asset;
    engine::Texture2D a(1, 1), b(2, 2);
    std::vector<int> order;
    asset.OnCompleted([&] { order.push_back(1); });
    asset.OnCompleted([&] { order.push_back(2); });
    // Runs the continuations inside this call, in the order they were added.
    asset.Completed(&a);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A second completion logs an error and replaces the result, but the continuations, already
    // used up, stay silent.
    asset.Completed(&b);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "重复设置"), 1u);
    EXPECT_EQ(asset.GetResult(), &b);
    EXPECT_EQ(order.size(), 2u) << "continuations run once";
}

TEST_F(ResourceManagerTest, AtlasesLoadUnderPermanentCacheAndAnswerTheEngine) {
    ResourceManager::EnsureInit();  // start-up's part
    engine::SpriteAtlas* atlas = nullptr;
    // The engine asks by bare name: "Hero" has to become
    // "Assets/Art/SpriteAtlas/Hero.spriteatlas", the name under which the entry is found below.
    // True means a handler took the request.
    EXPECT_TRUE(engine::SpriteAtlasManager::RequestAtlas("Hero", [&](engine::SpriteAtlas* a) { atlas = a; }));
    player.RunFrame();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 1);
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy("Assets/Art/SpriteAtlas/Hero.spriteatlas", entry));
    EXPECT_TRUE(entry->ContainsPolicy(eResCachePolicy::PermanentCache));

    bool called = false;
    // Unlike Load, which answers a failure with null, a failed atlas load logs an error and leaves
    // the callback uncalled.
    ResourceManager::LoadSpriteAtlas("Assets/Art/SpriteAtlas/Missing.spriteatlas",
                                     engine::Unowned([&](engine::SpriteAtlas*) { called = true; }));
    player.RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "未找到图集:Assets/Art/SpriteAtlas/Missing.spriteatlas"),
        1u);

    // Something that is not an atlas recorded under an atlas path.
    engine::Texture2D texture(1, 1);
    ResCachePolicyMgr::AddCachePolicy("Assets/Art/SpriteAtlas/Odd.spriteatlas", &texture,
                                      eResCachePolicy::SceneCache);
    // Answered from the table, so no frame is run; the wrong class ends like a missing file.
    ResourceManager::LoadSpriteAtlas("Assets/Art/SpriteAtlas/Odd.spriteatlas",
                                     engine::Unowned([&](engine::SpriteAtlas*) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "未找到图集:Assets/Art/SpriteAtlas/Odd.spriteatlas"),
        1u);
}

TEST_F(ResourceManagerTest, WithoutMergingLoadsGoStraightToTheComponent) {
    // Set before both loads and restored as soon as they are made: the count of 2 shows each went
    // out on its own, before a frame ran.
    ResourceManager::IsWaitLoader = false;
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        ResourceManager::Load("Assets/Art/Atlas/Hero/icons.png",
                              engine::Unowned([&](engine::Object* a) { answers += a != nullptr; }),
                              eResCachePolicy::NoCache);
    ResourceManager::IsWaitLoader = true;
    EXPECT_EQ(Resource().GetCounts().requests, 2);
    player.RunFrame();
    EXPECT_EQ(answers, 2);
}

TEST_F(ResourceManagerTest, UnloadsAndReadinessPassThrough) {
    ResourceManager::UnLoadAsset(nullptr);
    ResourceManager::UnloadAssetResource("");
    // Zero means nothing left to fetch, and an unknown path gives it too, so it does not prove
    // that the asset exists.
    EXPECT_EQ(ResourceManager::GetNoReadyResource("Assets/Text/a.txt"), 0);
    EXPECT_EQ(ResourceManager::GetNoReadyResource("Assets/none.txt"), 0);

    {
        engine::test::ScratchDir src;
        src.Write("Assets/Packed/p.txt", "in a pack");
        std::filesystem::create_directories(dir / "Packs");
        // Changes into the scratch folder first, so names inside the pack start with "Assets/", as
        // the list below has them. The quotes keep paths with spaces whole; the step needs a shell
        // and the zip tool.
        const std::string zip = "cd '" + src.Path().string() + "' && zip -q -r '" +
                                (dir / "Packs/base.zip").string() + "' Assets";
        ASSERT_EQ(std::system(zip.c_str()), 0);
        // The list states the pack's real size; the two other packs are listed but never created.
        const auto length = std::filesystem::file_size(dir / "Packs/base.zip");
        dir.Write("ResourceList.json", R"({"resources": [
            {"name": "Packs/base.zip", "length": )" +
                                           std::to_string(length) +
                                           R"(, "assets": ["Assets/Packed/p.txt"]},
            {"name": "Packs/hero.zip", "length": 2000000000, "assets": ["Assets/Hero/h.txt"],
             "dependencies": ["Packs/skin.zip", "Packs/base.zip"]},
            {"name": "Packs/skin.zip", "length": 2000000000, "assets": []}]})");
        Reopen();
    }
    // Two absent packs of 2e9 each: the sum needs 64 bits.
    EXPECT_EQ(ResourceManager::GetNoReadyResource("Assets/Hero/h.txt"), 4000000000LL);
    // Not ready while hero.zip and its skin.zip are absent, though base.zip, its other dependency,
    // is there.
    EXPECT_FALSE(ResourceManager::CheckAssetReadyByName("Assets/Hero/h.txt"));
    EXPECT_TRUE(ResourceManager::CheckAssetReadyByName("Assets/Packed/p.txt"));
    // The asset's own pack and its two dependencies.
    ASSERT_EQ(ResourceManager::GetResourceInfosByName("Assets/Hero/h.txt")->size(), 3u);

    engine::Object* packed = nullptr;
    ResourceManager::Load("Assets/Packed/p.txt", engine::Unowned([&](engine::Object* a) { packed = a; }),
                          eResCachePolicy::NoCache);
    player.RunFrame();
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(packed)->Text(), "in a pack");
    engine::Ref<engine::Object> held = packed;
    ResourceManager::UnloadAssetResource("Assets/Packed/p.txt");
    // Unloading takes effect within the call: the reference is already null with no frame run.
    EXPECT_EQ(held.Get(), nullptr);

    // Loads once more, now for the unload of everything; `packed` points to a destroyed object
    // until this callback replaces it.
    ResourceManager::Load("Assets/Packed/p.txt", engine::Unowned([&](engine::Object* a) { packed = a; }),
                          eResCachePolicy::NoCache);
    player.RunFrame();
    held = packed;
    ResourceManager::UnloadAllResource();
    EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
