/*
 * Checks how owned map slots become drawn borders, and how saved meshes are read back. Slot
 * squares are merged into closed rings, the rings are laid out on pooled objects under one group
 * per token, and each ring becomes a band mesh. An update merges away from the main thread and
 * lays out later, so tests note LayoutCount, call AreaUpdate, then run frames until the count
 * rises. The slot table and the manager are reached through singletons, so each test sets them up
 * and takes them down again. The last tests need no manager: they read mesh bytes and load a list
 * of road meshes.
 */
#include "worldmap/core/map/area_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets/tests/asset_fixture.h"
#include "config/area_data.h"
#include "config/serialize_help.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/test_paths.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "util/log_value.h"
#include "util/p.h"
#include "worldmap/core/map/area.h"
#include "worldmap/core/map/area_mesh_file.h"
#include "worldmap/core/map/map_config_assets.h"
#include "worldmap/core/map/map_overlays.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map_config_mgr.h"

namespace {

// A square slot polygon of side 100 area units (10 world units) with its lower-left corner at
// (x, y) in units of 100.
std::string AreaSquare(int id, int x, int y) {
    // AreaSquare(2, 1, 0) gives (100, 0), (200, 0), (200, 100), (100, 100). Its left edge has
    // exactly the numbers of slot 1's right edge, and that equality is what lets two neighbours
    // merge without a seam.
    const int x0 = x * 100, y0 = y * 100, x1 = x0 + 100, y1 = y0 + 100;
    return "{\"id\": " + std::to_string(id) + ", \"points\": [[" + std::to_string(x0) + ", " +
           std::to_string(y0) + "], [" + std::to_string(x1) + ", " + std::to_string(y0) + "], [" +
           std::to_string(x1) + ", " + std::to_string(y1) + "], [" + std::to_string(x0) + ", " +
           std::to_string(y1) + "]]}";
}

// Shoelace area of a ring in world units, signed.
double AreaOfRing(const AreaManager::Ring& ring) {
    // The modulo joins the last point to the first, so a ring need not repeat its first point. An
    // empty ring gives 0, as the loop body with the modulo never runs. The sign tells the winding,
    // which the hole case below relies on.
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % ring.size()];
        sum += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return sum / 2;
}

// Fixture with a live AreaManager, its two root objects and a table of eleven slots. Tests wait
// through Settle or Update, because an AreaUpdate has not drawn anything yet when it returns.
class AreaManagerTest : public asset_test::AssetFixture {
protected:
    AreaManagerTest() {
        // The constructor runs for every test, while the static local lets the type registration
        // run once per process.
        static const bool once = [] {
            WorldmapMap::RegisterMapOverlayTypes();
            return true;
        }();
        (void)once;
        // Slots 1, 2 side by side; 3 apart; 11..19 a 3 x 3 block at (10, 10) without its centre 15.
        std::string areas = AreaSquare(1, 0, 0) + ", " + AreaSquare(2, 1, 0) + ", " + AreaSquare(3, 3, 0);
        // Ids run row by row: i = 5 gives slot 16 at column 12, row 11. Skipping i = 4 leaves out
        // id 15 at (11, 11), the square that becomes the hole when the other eight are merged.
        for (int i = 0; i < 9; ++i)
            if (i != 4) areas += ", " + AreaSquare(11 + i, 10 + i % 3, 10 + i / 3);
        MapConfigMgr::Instance().AreaData = AreaData::Parse("{\"areas\": [" + areas + "]}");
        dir.Write(AreaManager::areaPrefabPath,
                  R"({"name": "Area", "components": ["MeshFilter", "MeshRenderer", "Area"]})");
        Reopen();
        engine::GameObject* go = engine::GameObject::Create("AreaManager");
        allianceObj = engine::GameObject::Create("alliance");
        resourceObj = engine::GameObject::Create("resourceRoot");
        // The object is inactive while the component is added and its roots are set, so whatever
        // the manager does on becoming active finds both roots in place.
        go->SetActive(false);
        manager = go->AddComponent<AreaManager>();
        manager->allianceRoot = allianceObj->GetTransform();
        manager->resourceRoot = resourceObj->GetTransform();
        go->SetActive(true);
    }
    ~AreaManagerTest() override {
        // The manager is held by a Ref and tested first, so one that is already gone is not
        // destroyed again. The frame and the drain come before AreaData is cleared, so work still
        // queued for the main thread runs while the slot table exists.
        if (AreaManager* m = manager.Get()) engine::Destroy(m->GetGameObject());
        player.RunFrame();
        engine::MainThread::Drain();
        MapConfigMgr::Instance().AreaData = nullptr;
    }

    // Frames (with the main-thread queue) until done holds.
    bool Settle(const std::function<bool()>& done) {
        // The sleep gives a worker time to finish, so giving up takes at least about two seconds.
        // The condition is tested after the drain and again after the frame, so no extra frame
        // runs once it holds. False means time ran out, and callers must assert on it.
        for (int i = 0; i < 2000; ++i) {
            engine::MainThread::Drain();
            if (done()) return true;
            player.RunFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // One handle is held per ring, so the number of handles is the number of rings drawn for the
    // token.
    std::size_t Rings(std::int32_t token) { return manager->GetObj(token).asyncs.size(); }
    // The count is read before the call, so a layout cannot slip past unseen. The ASSERT leaves
    // only this helper, not the test that called it, which is why tests check Rings afterwards.
    // The wait also means that each call here has to end in a layout, even one with no slots.
    void Update(std::int32_t token, std::vector<std::int32_t> slots) {
        const std::int32_t before = manager->LayoutCount();
        manager->AreaUpdate(token, std::move(slots), {1, 0, 0, 1});
        ASSERT_TRUE(Settle([&] { return manager->LayoutCount() > before; }));
    }

    engine::Ref<AreaManager> manager;
    engine::GameObject* allianceObj = nullptr;
    engine::GameObject* resourceObj = nullptr;
};

TEST_F(AreaManagerTest, CompositeDissolvesSharedBordersAndKeepsHoles) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> slots;
        std::size_t rings;
        double area;  // world units, holes negative in the sum of signed areas
        bool logged;
    };
    // A slot is 10 x 10 world units, so 100 in area. Slots 1 and 2 share the edge at x = 100 and
    // become one 20 x 10 ring. The eight slots around 15 give an outer ring of 900 and a hole of
    // 100, together 800. Id 999 is skipped with a log line and slot 1 is still merged.
    const std::vector<Case> cases = {
        {"adjacent", {1, 2}, 1, 200.0, false},
        {"apart", {1, 3}, 2, 200.0, false},
        {"around an unowned slot", {11, 12, 13, 14, 16, 17, 18, 19}, 2, 800.0, false},
        {"unknown id", {1, 999}, 1, 100.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, otherwise a message from an earlier case would count for a later
        // one.
        log.Clear();
        const auto rings = manager->Composite(c.slots);
        ASSERT_EQ(rings.size(), c.rings);
        double outer = 0, total = 0;
        for (const auto& ring : rings) {
            // Signed areas are added, so a hole has to wind against its outer ring: 900 - 100 =
            // 800. With both wound the same way the sum would be 1000 and the case would fail.
            total += AreaOfRing(ring);
            outer = std::max(outer, std::abs(AreaOfRing(ring)));
        }
        // The absolute value is taken because the test fixes only that holes wind the other way,
        // not which way the outer ring goes.
        EXPECT_NEAR(std::abs(total), c.area, 1e-3);
        EXPECT_EQ(log.Contains("区域范围合并的SlotId不存在：999"), c.logged);
    }
    // The ring's points are (X / 10, 0, -Y / 10).
    const auto one = manager->Composite({1});
    // Slot 1 spans 0 to 100 on both axes, which gives x of 0 or 10 and z of 0 or -10. A point in
    // the middle of an edge would fail these checks too.
    ASSERT_EQ(one.size(), 1u);
    for (const auto& p : one[0]) {
        EXPECT_TRUE(p.x == 0.0f || p.x == 10.0f);
        EXPECT_TRUE(p.z == 0.0f || p.z == -10.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST_F(AreaManagerTest, UpdatesReuseRingsAndGiveSurplusBackLastFirst) {
    // Five rings: five apart slots of the block's corners and sides.
    Update(7, {11, 13, 17, 19, 1});
    // Slots 11, 13, 17 and 19 have a gap of one slot between them and slot 1 lies far off, so
    // nothing merges and each slot keeps its own ring.
    ASSERT_EQ(Rings(7), 5u);
    // The raw pointers are kept to compare identity later: a reused ring must be the very same
    // object, not an equal one.
    std::vector<engine::GameObject*> objects;
    for (const auto& h : manager->GetObj(7).asyncs)
        objects.push_back(h->GetResult());
    for (engine::GameObject* obj : objects) {
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetTransform()->Parent(), manager->GetObj(7).go->GetTransform());
        EXPECT_FALSE(obj->GetComponent<Area>()->Positions().empty());
    }
    // Going from five rings to three keeps the first three handles with their objects and returns
    // the last two to the pool.
    Update(7, {11, 13, 17});
    ASSERT_EQ(Rings(7), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager->GetObj(7).asyncs[i]->GetResult(), objects[i]);
    EXPECT_EQ(manager->Pool->IdleCount(AreaManager::areaPrefabPath), 2u);
    // A returned object is switched off and moved from the group to the manager, so it neither
    // shows nor follows the group.
    EXPECT_FALSE(objects[3]->ActiveSelf());
    EXPECT_EQ(objects[3]->GetTransform()->Parent(), manager->GetTransform());
    // Given back last first: the next two handed out are rings 3 then 4 (the queue's order).
    auto first = manager->Pool->Create(AreaManager::areaPrefabPath);
    // Index 4 went back before index 3 and the pool hands out the object that has waited longest,
    // so the first one out is objects[4].
    EXPECT_EQ(first->GetResult(), objects[4]);
    // Disposing the handle puts the object back. Without it the idle count at the end would be 4
    // instead of 5.
    first->Dispose();
    // None gives every ring back.
    Update(7, {});
    // An empty slot list still ends in a layout, which Update waited for. The three rings left
    // join the two idle ones, making five.
    EXPECT_EQ(Rings(7), 0u);
    EXPECT_EQ(manager->Pool->IdleCount(AreaManager::areaPrefabPath), 5u);
}

TEST_F(AreaManagerTest, AReplacedUpdateLaysOutNothingWhileTheNewerOneDoes) {
    // Two updates for one token follow with no frame between them, so the second arrives before
    // the first can be laid out.
    const std::int32_t before = manager->LayoutCount();
    manager->AreaUpdate(9, {1, 3}, {1, 0, 0, 1});
    manager->AreaUpdate(9, {1}, {0, 1, 0, 1});
    ASSERT_TRUE(Settle([&] { return manager->LayoutCount() > before; }));
    // Settle stops at the first layout. These frames give a late result of the replaced update its
    // chance to appear, which would raise the count by two.
    for (int i = 0; i < 20; ++i) {
        player.RunFrame();
        engine::MainThread::Drain();
    }
    // Exactly one layout ran, and the group holds one set of rings (never the handles of two).
    EXPECT_EQ(manager->LayoutCount(), before + 1);
    // {1, 3} makes two rings and {1} makes one, so either number is a single set. Three would mean
    // that the handles of both updates were kept.
    const std::size_t rings = Rings(9);
    EXPECT_TRUE(rings == 1u || rings == 2u);
    for (const auto& h : manager->GetObj(9).asyncs)
        EXPECT_EQ(h->GetResult()->GetTransform()->Parent(), manager->GetObj(9).go->GetTransform());
    // A hide cancels: an update hidden before its merge returns lays out nothing.
    const std::int32_t hidden = manager->LayoutCount();
    manager->AreaUpdate(10, {1}, {1, 1, 1, 1});
    // Hide follows at once, with no frame or drain in between, so the update is still pending when
    // it is cancelled.
    manager->Hide(10);
    for (int i = 0; i < 20; ++i) {
        // Twenty waits of 2 ms give the merge time to finish, so an unchanged count comes from the
        // hide and not from a slow worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        player.RunFrame();
    }
    EXPECT_EQ(manager->LayoutCount(), hidden);
    EXPECT_EQ(Rings(10), 0u);
    // Hiding keeps the token's group object and only switches it off, so GetObj(10) still has one
    // to look at.
    EXPECT_FALSE(manager->GetObj(10).go->ActiveSelf());
}

TEST_F(AreaManagerTest, TheWorkersMergeRunsNoHookAndUnknownSlotsAreLoggedOnTheMainThread) {
    // A hook runs script code: the worker-side merge must not carry one, nor log through one.
    EXPECT_EQ(Rw::Patch::Registry::Instance().Find("AreaManager", "Composite", 1), nullptr);
    // This slot is filled with a recording hook below, so the test stops here if the method has
    // none.
    auto* logSlot = Rw::Patch::Registry::Instance().Find("P", "LogErrorFormat");
    ASSERT_NE(logSlot, nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    std::vector<std::string> texts;
    logSlot->Set<void(P*, std::string_view, std::span<const LogValue>)>(
        [&](P*, std::string_view format, std::span<const LogValue> args) {
            // The thread has to be read inside the hook, the one place that runs on whichever
            // thread does the logging.
            threads.push_back(std::this_thread::get_id());
            texts.push_back(FormatComposite(format, args));
        });
    const std::int32_t before = manager->LayoutCount();
    manager->AreaUpdate(5, {1, 77}, {1, 0, 0, 1});
    const bool laidOut = Settle([&] { return manager->LayoutCount() > before; });
    // The hook captures the two vectors by reference. It is cleared before the ASSERT, since a
    // failing ASSERT returns at once and would leave a hook that points at dead locals.
    logSlot->Clear();
    ASSERT_TRUE(laidOut);
    // Comparing the whole vector checks the count as well: the unknown slot 77 is logged exactly
    // once.
    EXPECT_EQ(texts, std::vector<std::string>{"区域范围合并的SlotId不存在：77"});
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], mainThread);
    EXPECT_EQ(Rings(5), 1u) << "the known slot is still drawn";
}

TEST_F(AreaManagerTest, TypesColoursAndTheSecondManager) {
    EXPECT_EQ(manager->areaType, AreaType::Alliance);
    EXPECT_TRUE(allianceObj->ActiveSelf());
    // None switches the alliance root off but leaves areaType at Alliance. The field therefore
    // does not tell whether the areas are showing.
    manager->SetAreaType(AreaType::None);
    EXPECT_FALSE(allianceObj->ActiveSelf());
    EXPECT_EQ(manager->areaType, AreaType::Alliance);
    manager->SetAreaType(AreaType::Alliance);
    EXPECT_TRUE(allianceObj->ActiveSelf());

    // The bytes are red, green, blue, alpha from the highest down: FF is 1.0, the two zero bytes
    // are 0, and 80 is 128 of 255.
    const engine::Color c = AreaManager::UintToColor(0xFF000080u);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);

    log.Clear();
    // A second manager only logs the repeat; Instance goes on returning the first one.
    engine::GameObject::Create("second")->AddComponent<AreaManager>();
    EXPECT_TRUE(log.Contains("重复注册！"));
    EXPECT_EQ(AreaManager::Instance(), manager.Get());
}

TEST_F(AreaManagerTest, AScriptUpdatesHidesAndTypesTheAreasThroughTheManager) {
    lua::LuaEnv env;
    ScriptBindings::BindAll(env);
    // AreaManager has its own binding step, which has to come before the first chunk that names
    // CS.AreaManager.
    AreaManager::BindScript(env.Binder());
    const std::int32_t before = manager->LayoutCount();
    // group and rings are globals on purpose: the later chunks read them, while the local areas
    // ends with its chunk. Composite answers within the script, but the AreaUpdate is laid out
    // only in the wait that follows.
    env.DoString(R"(
        local areas = CS.AreaManager.Instance
        areas:AreaUpdate(7, {1, 2, 3}, CS.AreaManager.UintToColor(0x00FF00FF))
        group = areas:GetObj(7).go
        rings = #areas:Composite({11, 12, 13, 14, 16, 17, 18, 19})
    )",
                 "areas");
    ASSERT_TRUE(Settle([&] { return manager->LayoutCount() > before; }));
    EXPECT_EQ(Rings(7), 2u) << "slots 1 and 2 merge; 3 stands apart";
    EXPECT_EQ(env.DoString("return rings", "rings")[0].As<std::int32_t>(), 2) << "the block and its hole";
    EXPECT_EQ(env.DoString("return group", "group")[0].As<engine::GameObject*>(),
              manager->GetObj(7).go.Get());
    env.DoString(R"(
        local areas = CS.AreaManager.Instance
        areas:HideList({7})
        areas:SetAreaType(CS.AreaType.None)
        kind = areas.areaType
    )",
                 "hide");
    EXPECT_FALSE(manager->GetObj(7).go->ActiveSelf());
    EXPECT_FALSE(allianceObj->ActiveSelf());
    // The script sees the enum as a number, and again the value stays Alliance after a call with
    // None.
    EXPECT_EQ(env.DoString("return kind", "kind")[0].As<std::int32_t>(),
              static_cast<int>(AreaType::Alliance));
    env.DoString("CS.AreaManager.Instance:DeleteAll()", "delete");
    // DeleteAll empties the table during the call, with no frame needed.
    EXPECT_TRUE(manager->dic.empty());
}

// Checks how the band is mitred. A width of 6 puts 3 on each side of the ring, and a corner moved
// by 3 on both axes keeps the two edges that meet there at full width.
TEST(AreaBandTest, ASquareOfWidthSixHasCornersThreeOffOnBothAxes) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("ring");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    Area* area = go->AddComponent<Area>();
    EXPECT_EQ(area->Width(), 6.0f);
    // The points have the form Composite gives, x and negative z. The mesh can be read directly
    // afterwards, with no frame in between.
    area->SetPositions({{0, 0, 0}, {10, 0, 0}, {10, 0, -10}, {0, 0, -10}});
    const auto& v = area->mesh()->Vertices();
    // Each of the four edges has its own quad: 4 x 4 = 16 vertices and 4 x 2 x 3 = 24 triangle
    // indices.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(area->mesh()->Triangles().size(), 24u);
    // Quad 0 runs from corner (0, 0): one vertex 3 outside on both axes, one 3 inside.
    const engine::Vector3 a = v[0], b = v[1];
    EXPECT_EQ(std::abs(a.x), 3.0f);
    EXPECT_EQ(std::abs(a.z), 3.0f);
    EXPECT_EQ(std::abs(b.x), 3.0f);
    EXPECT_EQ(std::abs(b.z), 3.0f);
    // The checks above fix only the distance. Opposite signs put the two vertices on opposite
    // sides of the corner, such as (-3, 3) and (3, -3), without fixing which comes first.
    EXPECT_EQ(a.x, -b.x);
    EXPECT_EQ(a.z, -b.z);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->SharedMesh(), area->mesh());
    // Smooth corners are refused with an exception rather than ignored.
    EXPECT_THROW(area->SetIsAngleSmooth(true), std::logic_error);
    engine::Destroy(go);
}

TEST(AreaMeshFileTest, EmptyWrittenAndOutOfRangeFiles) {
    engine::LogCapture log;
    // A file of the single byte 1 is valid and gives a mesh with no vertices. A null result is
    // kept for a file that is refused.
    const std::vector<std::uint8_t> empty{1};
    auto mesh = AreaMeshFile::Read(empty, "1");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Vertices().empty());

    engine::Mesh tri("t");
    tri.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    tri.SetTriangles({0, 1, 2});
    // Not const, because one byte of it is changed further down to make a file that must be
    // refused.
    auto bytes = VexaLib::SerializeHelp::Serialize(&tri);
    auto back = AreaMeshFile::Read(bytes, "2");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Triangles(), (std::vector<int>{0, 1, 2}));

    // The demo's colour meshes, written by tools/area_mesh/area_mesh.py (struct), read back.
    for (const char* id : {"1", "2"}) {
        std::ifstream file(
            std::string(engine::test::SourceDir()) + "/demo/Assets/Art/Art_WorldMap/Mesh/" + id + ".txt",
            std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them this line would
        // declare a function named written instead of a vector.
        const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)),
                                                std::istreambuf_iterator<char>());
        auto demo = AreaMeshFile::Read(written, id);
        ASSERT_NE(demo, nullptr) << id;
        EXPECT_EQ(demo->Vertices().size(), 4u);
        EXPECT_EQ(demo->Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
        // Writing the mesh again must give the same bytes, so reading neither loses nor changes
        // anything in the file.
        EXPECT_EQ(VexaLib::SerializeHelp::Serialize(demo.get()), written) << id;
    }

    // The vertex count 3 at offset 2; the triangles follow the 36 vertex bytes: index 2 becomes 7.
    bytes[2 + 4 + 36 + 1 + 4 + 8] = 7;
    EXPECT_EQ(AreaMeshFile::Read(bytes, "Assets/Art/Art_WorldMap/Mesh/3.txt"), nullptr);
    EXPECT_TRUE(log.Contains("Assets/Art/Art_WorldMap/Mesh/3.txt is refused: triangle index 7"));
}

using RoadMeshAssetTest = asset_test::AssetFixture;

TEST_F(RoadMeshAssetTest, TheListLoadsWithItsMeshFilesAndLeavesOutTheOnesThatFail) {
    engine::LogCapture log;
    engine::Mesh tri("t");
    tri.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    tri.SetTriangles({0, 1, 2});
    const auto good = VexaLib::SerializeHelp::Serialize(&tri);
    auto bad = good;
    // 2 bytes, the 4-byte vertex count, 3 x 12 vertex bytes, 1 byte and 4 bytes come before the
    // indices; 8 more skip two indices. That is offset 55, the low byte of the third index, so 2
    // becomes 7 with three vertices present.
    bad[2 + 4 + 36 + 1 + 4 + 8] = 7;  // a triangle index past the vertices
    dir.Write("Assets/Art/Art_WorldMap/Mesh/40.txt", std::string(good.begin(), good.end()));
    dir.Write("Assets/Art/Art_WorldMap/Mesh/41.txt", std::string(bad.begin(), bad.end()));
    // Only the first entry is good. 41 has a bad index, 42 has no file, 43 names none, and the
    // last repeats key 40. Each failure is logged in its own way and must not stop the others.
    dir.Write("Assets/Configs/Map/roadMeshes.asset", R"({"list": [
        {"id": 40, "mesh": "Assets/Art/Art_WorldMap/Mesh/40.txt"},
        {"id": 41, "mesh": "Assets/Art/Art_WorldMap/Mesh/41.txt"},
        {"id": 42, "mesh": "Assets/Art/Art_WorldMap/Mesh/42.txt"},
        {"id": 43, "mesh": ""},
        {"id": 40, "mesh": "Assets/Art/Art_WorldMap/Mesh/40.txt"}]})");
    // An entry without its mesh field spoils the whole list: the callback gets null, not a list
    // with one entry less.
    dir.Write("Assets/Configs/Map/broken.asset", R"({"list": [{"id": 40}]})");
    Reopen();
    int calls = 0;
    std::shared_ptr<MapRoadMeshConfigs> meshes;
    // The callbacks write to locals by reference, so the frames that deliver them have to run
    // before this test returns.
    LoadMapConfigAsset<MapRoadMeshConfigs>(
        "Assets/Configs/Map/roadMeshes.asset",
        engine::Unowned([&calls, &meshes](std::shared_ptr<MapRoadMeshConfigs> m) {
            ++calls;
            meshes = std::move(m);
        }));
    // Starts false, so a callback that never comes fails the test just as a config that is not
    // null does.
    bool brokenIsNull = false;
    LoadMapConfigAsset<MapRoadMeshConfigs>(
        "Assets/Configs/Map/broken.asset",
        engine::Unowned(
            [&brokenIsNull](std::shared_ptr<MapRoadMeshConfigs> m) { brokenIsNull = m == nullptr; }));
    player.RunFrames(3);
    EXPECT_EQ(calls, 1) << "handed over once, after the last mesh file";
    ASSERT_NE(meshes, nullptr);
    EXPECT_EQ(meshes->Count(), 1u) << "a refused, a missing and an unnamed mesh leave their entries out";
    ASSERT_NE(meshes->Item(40), nullptr);
    ASSERT_NE(meshes->Item(40)->mesh, nullptr);
    EXPECT_EQ(meshes->Item(40)->mesh->Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(log.Contains("MapRoadMeshConfigs: key 40 is repeated"));
    EXPECT_TRUE(log.Contains("41.txt is refused: triangle index 7"));
    EXPECT_TRUE(log.Contains("no mesh file Assets/Art/Art_WorldMap/Mesh/42.txt"));
    EXPECT_TRUE(log.Contains("road mesh 43 names no mesh file"));
    EXPECT_TRUE(brokenIsNull);
    EXPECT_TRUE(log.Contains("broken.asset is no saved config"));

    lua::LuaEnv env;
    ScriptBindings::BindAll(env);
    BindMapRoadScripts(env.Binder());
    env.DoString(R"(
        CS.MapRoadMeshConfigs.LoadAsset("Assets/Configs/Map/roadMeshes.asset", function(m)
            read = m.Count .. " " .. tostring(m:ContainsKey(40)) .. " " .. tostring(m:get_Item(41))
            mesh = m:get_Item(40)
        end)
    )",
                 "road meshes");
    // The script's callback also comes in a later frame, so its globals can be read only after
    // these frames, and env has to live until then.
    player.RunFrames(3);
    // One entry, key 40 present, and nil for the refused key 41: asking for a key that was left
    // out is no script error.
    EXPECT_EQ(env.DoString("return read", "read")[0].As<std::string>(), "1 true nil");
    EXPECT_FALSE(env.DoString("return mesh", "mesh")[0].IsNil());
}

}  // namespace
