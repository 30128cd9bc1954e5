/*
 * Tests the process-wide table that records assets by name with one or more policies, and the
 * sweeps that drop them. A test records textures under fresh names, moves the real-time clock,
 * runs a sweep and asks whether the asset can still be had. A Scene sweep empties an entry and
 * starts its wait; a later Reference sweep drops it once the wait is over, unless an organizer
 * still has handles. Other tests cover what a sweep sets off: key callbacks, memory release,
 * organizers and refused calls from inside it.
 */
#include "assets/res_cache_policy_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/classify_res_cache_policy.h"
#include "assets/resource_manager.h"
#include "assets/tests/asset_fixture.h"
#include "platform/resource/resources.h"

namespace {

using asset_test::AssetFixture;
using P = eResCachePolicy;

// Unique names: the cache is one per process.
std::string Fresh(const std::string& stem) {
    static int n = 0;
    return "Assets/Cache/" + stem + "_" + std::to_string(++n);
}

// True when the table can hand out a live asset; an entry whose asset was destroyed answers false.
bool Cached(const std::string& name) {
    engine::Object* asset = nullptr;
    return ResCachePolicyMgr::TryCacheAsset(name, asset);
}

bool Recorded(const std::string& name) {
    ResCachePolicy* entry = nullptr;
    return ResCachePolicyMgr::GetCachePolicy(name, entry);
}

class ResCachePolicyMgrTest : public AssetFixture {
protected:
    // The fixture owns the texture and the table is given a raw pointer. Each texture sits in its
    // own allocation, so pointers handed out earlier stay valid when the vector grows.
    engine::Texture2D* NewAsset() {
        assets.push_back(std::make_unique<engine::Texture2D>(1, 1));
        return assets.back().get();
    }
    std::vector<std::unique_ptr<engine::Texture2D>> assets;
};

// The automatic ReferenceCache sweep runs on real time, so it runs under time scale 0 too.
class ResCachePolicyMgrFrozenTest : public ResCachePolicyMgrTest {
protected:
    ResCachePolicyMgrFrozenTest() { engine::Time::SetTimeScale(0.0f); }
};

TEST_F(ResCachePolicyMgrFrozenTest, AutomaticSweepAfter120SecondsThenEvery60) {
    const std::string early = Fresh("early");
    ResCachePolicyMgr::AddCachePolicy(early, NewAsset(), P::ReferenceCache);
    RunUntil(120.0);
    EXPECT_TRUE(Cached(early)) << "120 s is not more than 120 s";
    RunUntil(121.0);
    EXPECT_FALSE(Recorded(early));
    // The first sweep set this to its own time, from which the 60 s interval counts: 181 is
    // exactly 60 s later and does not sweep, 182 is 61 s later and does.
    EXPECT_EQ(ResCachePolicyMgr::m_ExpireTime, 121.0);

    const std::string late = Fresh("late");
    ResCachePolicyMgr::AddCachePolicy(late, NewAsset(), P::ReferenceCache);
    RunUntil(181.0);
    EXPECT_TRUE(Cached(late));
    RunUntil(182.0);
    EXPECT_FALSE(Recorded(late));
    EXPECT_EQ(engine::Time::GetTime(), 0.0f) << "game time stood still";
}

// The waits count real time to the fraction however long the client has run (a float clock counts
// whole seconds after 100 days).
TEST_F(ResCachePolicyMgrTest, WaitsHoldToTheFractionAfterDaysOfUptime) {
    // Matches the 60 s wait of an entry, so one `kept` value serves both checks: 59.9 s is inside
    // the limit, 60.1 s is past it.
    ResCachePolicyMgr::AutoReleaseInterval = 60.0f;
    for (const double uptime : {0.4, 10 * 3600.0 + 0.4, 100 * 86400.0 + 0.4}) {
        SCOPED_TRACE(uptime);
        for (const double after : {59.9, 60.1}) {
            SCOPED_TRACE(after);
            const bool kept = after < 60.0;
            // A reference into the player's clocks: assigning to it jumps the time without running
            // a frame, so no automatic sweep comes between.
            auto& realtime = engine::Player::Current()->Clocks().realtime;

            // An entry's wait restarts with the Scene sweep that empties it.
            const std::string scene = Fresh("scene");
            ResCachePolicyMgr::AddCachePolicy(scene, NewAsset(), P::SceneCache);
            realtime = uptime;
            ResCachePolicyMgr::UnloadCachePolicy(P::SceneCache, false, std::nullopt);
            realtime = uptime + after;
            ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, false, std::nullopt);
            EXPECT_EQ(Cached(scene), kept) << "the entry's wait";

            // The automatic sweep's interval.
            const std::string reference = Fresh("reference");
            ResCachePolicyMgr::AddCachePolicy(reference, NewAsset(), P::ReferenceCache);
            // Stands for an automatic sweep at `uptime`. The check is passed 0 and no frame runs,
            // so only the real clock can make the next one due.
            ResCachePolicyMgr::m_ExpireTime = uptime;
            ResCachePolicyMgr::CheckCacheUnload(0.0f);
            EXPECT_EQ(Cached(reference), kept) << "the automatic sweep";
            ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, true, std::nullopt);
        }
    }
}

TEST_F(ResCachePolicyMgrTest, SweepsFollowThePolicies) {
    ResCachePolicyMgr::AutoReleaseInterval = 1e9f;  // only the sweeps of the table run
    struct Sweep {
        double at;  // real time of the sweep
        P policy;
        bool force;
        std::optional<std::string> window;
        bool keptAfter;
    };
    struct Case {
        const char* name;
        // All recorded under one name and so gathered in one entry. Must not be empty, because
        // recording again uses the first element.
        std::vector<P> record;
        std::vector<std::string> windows;
        // Goes into the static ResourceManager::IsMemoryUnload before the entry is made. It
        // decides the case of an entry without windows: on, any window's close drops it; off, it
        // stays.
        bool memoryUnload;
        bool activeUnload;
        bool recordAgain;  // after SetActiveUnload
        std::vector<Sweep> sweeps;
    };
    // Waits must be passed, not just reached. Where a Scene sweep restarts the wait, the sweep at
    // 61 s begins a new 60 s: at 121 s exactly 60 have gone by and the entry stays, at 122 s it
    // goes. A Reference sweep that finds the wait running does not restart it, so an entry kept at
    // 30 s still goes at 61 s. With windows w1 and w2, closing w1 leaves w2 as a user and closing
    // w2 then drops the entry; with memory unload off, closing an unrecorded w3 drops nothing.
    const std::vector<Case> cases = {
        {"Permanent and Scene survive every sweep",
         {P::PermanentCache, P::SceneCache},
         {},
         true,
         false,
         false,
         {{70, P::SceneCache, false, {}, true},
          {71, P::ReferenceCache, true, {}, true},
          {200, P::SceneCache, true, {}, true}}},
        {"Reference only goes with the next Reference sweep",
         {P::ReferenceCache},
         {},
         true,
         false,
         false,
         {{70, P::SceneCache, false, {}, true}, {71, P::ReferenceCache, false, {}, false}}},
        {"Reference only within 60 s of start waits",
         {P::ReferenceCache},
         {},
         true,
         false,
         false,
         {{30, P::ReferenceCache, false, {}, true}, {61, P::ReferenceCache, false, {}, false}}},
        {"A Scene sweep of an empty entry restarts its wait",
         {P::ReferenceCache},
         {},
         true,
         false,
         false,
         {{30, P::ReferenceCache, false, {}, true},
          {61, P::SceneCache, false, {}, true},
          {121, P::ReferenceCache, false, {}, true},
          {122, P::ReferenceCache, false, {}, false}}},
        {"Scene only: kept by its sweep, gone more than 60 s later",
         {P::SceneCache},
         {},
         true,
         false,
         false,
         {{70, P::SceneCache, false, {}, true},
          {130, P::ReferenceCache, false, {}, true},
          {131, P::ReferenceCache, false, {}, false}}},
        {"Two windows, memory unload on",
         {P::UIWindow},
         {"w1", "w2"},
         true,
         false,
         false,
         {{70, P::UIWindow, false, "w1", true}, {71, P::UIWindow, false, "w2", false}}},
        {"Two windows, memory unload off",
         {P::UIWindow},
         {"w1", "w2"},
         false,
         false,
         false,
         {{70, P::UIWindow, false, "w3", true},
          {71, P::UIWindow, false, "w1", true},
          {72, P::UIWindow, false, "w2", false}}},
        {"No window recorded, memory unload on: any close",
         {P::UIWindow},
         {},
         true,
         false,
         false,
         {{70, P::UIWindow, false, "other", false}}},
        {"No window recorded, memory unload off: kept",
         {P::UIWindow},
         {},
         false,
         false,
         false,
         {{70, P::UIWindow, false, "other", true}}},
        {"Active unload drops even Permanent",
         {P::PermanentCache},
         {},
         true,
         true,
         false,
         {{70, P::ReferenceCache, false, {}, false}}},
        {"Recording again clears the active unload",
         {P::PermanentCache},
         {},
         true,
         true,
         true,
         {{70, P::SceneCache, false, {}, true}}},
        {"A Permanent sweep changes nothing",
         {P::ReferenceCache},
         {},
         true,
         false,
         false,
         {{70, P::PermanentCache, true, {}, true}, {71, P::ReferenceCache, false, {}, false}}},
        {"None goes only with a None sweep",
         {P::None},
         {},
         true,
         false,
         false,
         {{70, P::ReferenceCache, true, {}, true}, {71, P::None, false, {}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts at zero, so `at` is the time since the recording; the clock may jump
        // back here from the previous case.
        engine::Player::Current()->Clocks().realtime = 0.0;
        ResourceManager::IsMemoryUnload = c.memoryUnload;
        const std::string name = Fresh("case");
        for (P p : c.record)
            ResCachePolicyMgr::AddCachePolicy(name, NewAsset(), p);
        ResCachePolicy* entry = nullptr;
        ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(name, entry));
        for (const auto& w : c.windows)
            entry->AddRefUIWindow(w);
        // Order matters: recording again clears the active unload, so it has to come after the
        // flag is set.
        if (c.activeUnload) entry->SetActiveUnload(true);
        if (c.recordAgain) ResCachePolicyMgr::AddCachePolicy(name, NewAsset(), c.record.front());
        for (const auto& s : c.sweeps) {
            engine::Player::Current()->Clocks().realtime = s.at;
            ResCachePolicyMgr::UnloadCachePolicy(s.policy, s.force, s.window);
            EXPECT_EQ(Cached(name), s.keptAfter) << "after the sweep at " << s.at;
        }
    }
    ResourceManager::IsMemoryUnload = true;
}

TEST_F(ResCachePolicyMgrTest, TryCacheAssetMisses) {
    const std::string noCache = Fresh("nocache");
    const std::string null = Fresh("null");
    const std::string destroyed = Fresh("destroyed");
    ResCachePolicyMgr::AddCachePolicy(noCache, NewAsset(), P::NoCache);
    ResCachePolicyMgr::AddCachePolicy(null, nullptr, P::SceneCache);
    // Owned here and not by the fixture, so that it can be destroyed while its entry is still in
    // the table.
    auto gone = std::make_unique<engine::Texture2D>(1, 1);
    ResCachePolicyMgr::AddCachePolicy(destroyed, gone.get(), P::SceneCache);
    EXPECT_TRUE(Cached(destroyed));
    gone.reset();
    for (const auto& name : {noCache, null, destroyed, Fresh("never")}) {
        SCOPED_TRACE(name);
        // Never dereferenced: a non-null start shows that a miss writes null to the output.
        engine::Object* asset = reinterpret_cast<engine::Object*>(1);
        EXPECT_FALSE(ResCachePolicyMgr::TryCacheAsset(name, asset));
        EXPECT_EQ(asset, nullptr);
    }
    EXPECT_FALSE(Recorded(noCache));
    EXPECT_FALSE(Recorded(null));
}

TEST_F(ResCachePolicyMgrTest, SceneSweepRunsKeyCallbacksAndAsksForMemoryOnce) {
    static std::vector<std::string> told;
    told.clear();
    struct Listener {
        static void OnCleared(const std::string& asset, const std::string& key) {
            told.push_back(asset + "|" + key);
        }
    };
    const std::string name = Fresh("scene");
    ResCachePolicyMgr::AddCachePolicy(name, NewAsset(), P::SceneCache);
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(name, entry));
    entry->AddCacheKey("model", CacheKeyCallback(&Listener::OnCleared));
    entry->AddCacheKey("model", CacheKeyCallback(&Listener::OnCleared));  // once per key
    entry->AddCacheKey("effect", CacheKeyCallback(&Listener::OnCleared));

    // The counters are read first because only the rise of one matters; earlier sweeps may already
    // have moved them.
    const int pool = GameEntry::ObjectPool().ReleaseAllUnusedCount();
    const int unloads = engine::Resources::UnloadUnusedAssetsCount();
    const int collections = engine::GC::CollectionCount();
    ResCachePolicyMgr::UnloadCachePolicy(P::SceneCache, false, std::nullopt);
    EXPECT_EQ(told, (std::vector<std::string>{name + "|model", name + "|effect"}));
    EXPECT_TRUE(Cached(name)) << "its wait starts now";
    EXPECT_EQ(GameEntry::ObjectPool().ReleaseAllUnusedCount(), pool + 1);
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(engine::GC::CollectionCount(), collections + 1);
    ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, false, std::nullopt);
    EXPECT_EQ(engine::GC::CollectionCount(), collections + 1) << "only the Scene sweep asks";
}

// An organizer whose handles keep the asset until it says otherwise.
class Organizer : public IResCacheOrganizer {
public:
    // The entry's question whether its handles allow the asset to go; false holds it back even in
    // a forced sweep.
    bool IsNotCache(eResCachePolicy, bool) override { return free; }
    void Release() override { ++released; }
    bool free = false;
    int released = 0;
};

TEST_F(ResCachePolicyMgrTest, ReleasingAnEntryUnloadsItsAssetAndOrganizer) {
    engine::Object* loaded = nullptr;
    const std::string path = "Assets/Text/a.txt";
    // Loaded through the manager and not recorded by hand, so the resource component has an asset
    // to let go when the entry is released.
    ResourceManager::Load(path, engine::Unowned([&](engine::Object* a) { loaded = a; }), P::ReferenceCache);
    player.RunFrame();
    ASSERT_NE(loaded, nullptr);
    // Reads null once the object is gone, which a plain pointer could not show.
    engine::Ref<engine::Object> held = loaded;
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(path, entry));
    Organizer organizer;
    // Registered by raw pointer, so the organizer has to live until the sweep below has released
    // the entry.
    entry->AddOrganizer(&organizer);
    ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, true, std::nullopt);
    EXPECT_TRUE(Cached(path)) << "the organizer has live handles";
    organizer.free = true;
    ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, false, std::nullopt);
    EXPECT_FALSE(Recorded(path));
    EXPECT_EQ(organizer.released, 1);
    EXPECT_EQ(held.Get(), nullptr) << "the resource component let it go";
}

TEST_F(ResCachePolicyMgrTest, ChangesTriedInsideASweepAreRefused) {
    // Static so that the captureless callback below can reach them; both are set before the sweep
    // starts.
    static std::string added;
    static engine::Texture2D* addedAsset;
    added = Fresh("added");
    addedAsset = NewAsset();
    struct Meddler {
        // Runs inside the Scene sweep and calls back into the table twice, to add an entry and to
        // start a sweep. Each call must be refused with its own error, and the new entry must not
        // appear.
        static void OnCleared(const std::string&, const std::string&) {
            ResCachePolicyMgr::AddCachePolicy(added, addedAsset, P::SceneCache);
            ResCachePolicyMgr::UnloadCachePolicy(P::ReferenceCache, true, std::nullopt);
        }
    };
    const std::string name = Fresh("meddled");
    ResCachePolicyMgr::AddCachePolicy(name, NewAsset(), P::SceneCache);
    ResCachePolicy* entry = nullptr;
    ASSERT_TRUE(ResCachePolicyMgr::GetCachePolicy(name, entry));
    entry->AddCacheKey("k", CacheKeyCallback(&Meddler::OnCleared));
    ResCachePolicyMgr::UnloadCachePolicy(P::SceneCache, false, std::nullopt);
    EXPECT_FALSE(Recorded(added));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "cannot be recorded while a sweep runs"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "a sweep was asked for while a sweep runs"), 1u);
    // The flag did not stay set.
    ResCachePolicyMgr::AddCachePolicy(added, NewAsset(), P::SceneCache);
    EXPECT_TRUE(Recorded(added));
}

}  // namespace
