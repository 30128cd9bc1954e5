// The entity base's life cycle on the shared PrefabLoader, with the scripts' parts manager
// recording each call in a real Lua VM.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "worldmap/core/map/tests/map_fixture.h"
#include "worldmap/elements/culling/world_element_cull_group_controller.h"

namespace map_test {
namespace {

using Entity = WorldMapSystem::SceneEntityBase;

// An instance counts as returned when it hangs under the loader's recycle root and is switched
// off. A null object or one without a parent gives false.
bool GivenBack(engine::GameObject* go) {
    engine::Transform* p = go ? go->GetTransform()->Parent() : nullptr;
    return p && p->GetGameObject()->Name() == "LoadRecycleRoot" && !go->ActiveSelf();
}

// Instances parked in the shared loader whose name starts with prefix.
int Parked(const std::string& prefix) {
    engine::Transform* parkedRoot =
        WorldMapSystem::AssetLoad::ResCacheBase::LoadRecycleRoot()->GetTransform();
    int n = 0;
    // Searching backwards from index 0 can only match at the start, so "City" counts CityA but not
    // OldCity.
    for (int i = 0; i < parkedRoot->ChildCount(); ++i)
        n += parkedRoot->GetChild(i)->GetGameObject()->Name().rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

class SceneEntityTest : public MapFixture {};

// A show registers the entity and creates its parts at once, but the model comes some frames
// later; only then is it placed and are the parts told "show".
TEST_F(SceneEntityTest, AShowLoadsTheModelPlacesItAndTellsTheParts) {
    auto e = MakeEntity(7, kCityRes);
    EXPECT_EQ(e->Path(), kCity);
    EXPECT_EQ(e->GridSize(), (engine::Vector2Int{2, 3}));
    EXPECT_TRUE(e->OnShow(root.Get()));
    EXPECT_TRUE(e->IsShow());
    EXPECT_FALSE(e->IsLoaded());
    EXPECT_TRUE(e->IsLoading());
    EXPECT_EQ(SceneActiveElementRegistry::Get(7), e.get());
    // Parts returns the calls recorded since it was last read, so each check sees only the newest
    // ones.
    EXPECT_EQ(Parts(), std::string("create 1 7 907 7 ") + kCity);
    Frames(2);
    ASSERT_TRUE(e->IsLoaded());
    ASSERT_NE(e->Entity(), nullptr);
    engine::GameObject* model = e->Entity()->Obj();
    EXPECT_EQ(model->GetTransform()->Parent(), root.Get());
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(model->GetTransform()->LocalPosition(), e->Pos());
    EXPECT_EQ(e->Entity()->bounds().Size(), e->Size());
    EXPECT_EQ(e->loadedHooks, 1);
    EXPECT_EQ(Parts(), "show 7");
    ASSERT_NE(e->GetNode(1), nullptr);
    EXPECT_EQ(e->GetNode(1)->GetGameObject()->Name(), "Top");
    EXPECT_EQ(e->GetNode(0), nullptr);

    e->OnHide();
    EXPECT_TRUE(GivenBack(model));
    EXPECT_EQ(e->Entity(), nullptr);
    // IsLoaded does not promise a model: after a hide it is still true while Entity() is null.
    EXPECT_TRUE(e->IsLoaded());  // kept until the next show
    EXPECT_EQ(SceneActiveElementRegistry::Get(7), nullptr);
    EXPECT_EQ(Parts(), "hide 7");
}

// With no path there is nothing to wait for, so the loaded hook and the parts' "show" both run
// inside OnShow, before any frame.
TEST_F(SceneEntityTest, AnEmptyPathCountsAsLoadedAtTheShow) {
    auto e = MakeEntity(8, 0);
    EXPECT_TRUE(e->Path().empty());
    e->OnShow(root.Get());
    EXPECT_TRUE(e->IsLoaded());
    EXPECT_FALSE(e->IsLoading());
    EXPECT_EQ(e->loadedHooks, 1);
    EXPECT_EQ(Parts(), "create 1 8 908 8 ; show 8");
}

// Showing an entity that already holds its model only moves the model to the new parent. The hook
// still runs again, so it counts completed shows, not loads, while the number of requests stays
// the same.
TEST_F(SceneEntityTest, AHeldModelIsReparentedWithoutALoad) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    Frames(2);
    const int reads = resource->GetCounts().requests;
    engine::GameObject* model = e->Entity()->Obj();
    engine::Transform* other = engine::GameObject::Create("Other")->GetTransform();
    e->OnShow(other);
    EXPECT_TRUE(e->IsLoaded());
    EXPECT_FALSE(e->IsLoading());
    EXPECT_EQ(e->Entity()->Obj(), model);
    EXPECT_EQ(model->GetTransform()->Parent(), other);
    EXPECT_EQ(e->loadedHooks, 2);
    EXPECT_EQ(resource->GetCounts().requests, reads);
}

// A hide does not stop the load. The model arrives for an entity no longer shown, so it goes to
// the loader with no hook run and no "show" sent.
TEST_F(SceneEntityTest, AModelArrivingAfterAHideGoesBackToTheLoader) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    e->OnHide();
    EXPECT_EQ(Parts(), std::string("create 1 7 907 7 ") + kCity);  // never loaded: no hide call
    Frames(2);
    EXPECT_FALSE(e->IsLoading());
    EXPECT_FALSE(e->IsLoaded());
    EXPECT_EQ(e->Entity(), nullptr);
    EXPECT_EQ(e->loadedHooks, 0);
    // The instance is the loader's again: the next show gets it back at once.
    e->OnShow(root.Get());
    ASSERT_TRUE(e->IsLoaded());
    EXPECT_TRUE(e->Entity()->Obj()->ActiveSelf());
}

// The first request is still under way when the path changes. Its City model must not be taken for
// the new one, so it goes back and the hook runs once, for Fort alone.
TEST_F(SceneEntityTest, AReplacementDuringALoadIsKeptAndTheOldInstanceGoesBack) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    e->ReplaceModel(std::string(kFort));
    EXPECT_EQ(e->Path(), kFort);
    // Longer than the usual two frames, as two models are loaded here.
    Frames(4);
    ASSERT_TRUE(e->IsLoaded());
    EXPECT_EQ(e->Entity()->Obj()->Name().rfind("Fort", 0), 0u);
    EXPECT_EQ(e->loadedHooks, 1);
    // The City instance went back under its own path: the next City request reuses it.
    EXPECT_EQ(Parked("City"), 1);
    // The Fort instance is in use by the entity, so it is not parked.
    EXPECT_EQ(Parked("Fort"), 0);
    engine::GameObject* city = nullptr;
    loader->LoadPrefab<engine::GameObject>(
        kCity, [&](engine::GameObject* go) { city = go; }, eResCachePolicy::SceneCache);
    // Checked with no frame in between: a parked instance is handed over before LoadPrefab
    // returns.
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(GivenBack(city));  // the parked one, not a new copy
}

TEST_F(SceneEntityTest, AReplacementByResourceIdOnAHeldModelLoadsTheNewRow) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    Frames(2);
    engine::GameObject* city = e->Entity()->Obj();
    // Fetched before the replacement, because afterwards the entity has no model to look the node
    // up in.
    engine::GameObject* lod = e->GetNode(Entity::LODNode)->GetGameObject();
    e->ReplaceModel(kFortRes);
    EXPECT_TRUE(lod->ActiveSelf());  // hidden in the hierarchy already when asked to hide
    EXPECT_TRUE(GivenBack(city));
    EXPECT_EQ(e->Entity(), nullptr);
    EXPECT_TRUE(e->IsLoaded());  // kept meanwhile
    EXPECT_EQ(e->Path(), kFort);
    EXPECT_EQ(e->GridSize(), (engine::Vector2Int{1, 1}));  // InitData ran again for the new row
    Frames(2);
    ASSERT_NE(e->Entity(), nullptr);
    EXPECT_EQ(e->Entity()->Obj()->Name().rfind("Fort", 0), 0u);
}

// The position is the grid point less the centre offset, here 0.5 on x. A fixed position overrides
// both: moving to (5, 6) then changes GridPos but not Pos.
TEST_F(SceneEntityTest, PositionsFollowTheGridTheFixedPositionAndTheCentre) {
    auto e = MakeEntity(7, kCityRes);  // offsetX 0.5 from the row
    engine::Vector3 grid;
    transform->PosTransform({3, 4}, grid);
    EXPECT_EQ(e->Pos(), (grid - engine::Vector3{0.5f, 0.0f, 0.0f}));
    e->SetCenterPos({});
    EXPECT_EQ(e->Pos(), grid);
    e->SetcPos({10.0f, 0.0f, -20.0f});
    e->SetGridPos({5, 6});
    EXPECT_EQ(e->Pos(), (engine::Vector3{10.0f, 0.0f, -20.0f}));
    EXPECT_EQ(e->GridPos(), (engine::Vector2Int{5, 6}));
}

TEST_F(SceneEntityTest, VisionChangesReachThePartsOnlyWhenTheyChangeUnlessAlwaysAsked) {
    auto e = MakeEntity(7, 0);
    e->OnShow(root.Get());
    // Drops the records of the show, so that the checks below see vision calls only.
    Parts();
    EXPECT_TRUE(e->IsInVision());
    // The result tells whether the vision changed; it is still in view here, so the parts hear
    // nothing.
    EXPECT_FALSE(e->OnChangedVision());
    links->outOfVision.insert(7);
    EXPECT_TRUE(e->OnChangedVision());
    EXPECT_FALSE(e->IsInVision());
    EXPECT_EQ(Parts(), "vision 7");
    // With this static switch on, an unchanged state is reported as a change as well.
    Entity::IsVisionAlwaysChanged = true;
    EXPECT_TRUE(e->OnChangedVision());
    EXPECT_EQ(Parts(), "vision 7");
}

// A new id above zero with a row always brings the new path, but the grid size follows only if the
// old id was positive. From 0 to Fort the path is Fort's and the size stays (0, 0).
TEST_F(SceneEntityTest, RefreshModelResIdRerunsInitDataOnlyForANewIdAfterAPositiveOne) {
    struct Case {
        std::int32_t first;
        std::int32_t next;
        const char* path;
        engine::Vector2Int size;
    };
    const Case cases[] = {
        {kCityRes, kFortRes, kFort, {1, 1}},     // changed: the new row's footprint
        {kCityRes, kCityRes, kCity, {2, 3}},     // the current id
        {0, kFortRes, kFort, {0, 0}},            // the old id was 0: path only
        {kCityRes, kMissingRes, kCity, {2, 3}},  // no row: the path stays
    };
    for (const Case& c : cases) {
        auto e = MakeEntity(7, c.first);
        e->RefreshModelResId(c.next);
        EXPECT_EQ(e->Path(), c.path) << c.first << " -> " << c.next;
        EXPECT_EQ(e->GridSize(), c.size) << c.first << " -> " << c.next;
    }
}

TEST_F(SceneEntityTest, ABossClearRowHangsUnderTheClearRootAndNoRowGivesLayer8Priority1) {
    buildings row;
    row.bossClear = 1;
    row.CullMask = 5;
    row.CullPriority = 6;
    engine::Transform* clearRoot = engine::GameObject::Create("Clear")->GetTransform();
    // Set before the show, since the parent is chosen there: the boss is given root but ends up
    // under clearRoot.
    Game::SceneCull::WorldElementCullGroupController::clearRoot = clearRoot;
    auto boss = MakeEntity(7, 0, &row);
    boss->OnShow(root.Get());
    EXPECT_EQ(boss->parent(), clearRoot);
    EXPECT_EQ(boss->CullLayer(), 5);
    EXPECT_EQ(boss->CullPriority(), 6);
    // The pointer is static, so it is cleared to keep it from reaching later entities.
    Game::SceneCull::WorldElementCullGroupController::clearRoot = nullptr;
    auto plain = MakeEntity(8, 0);
    EXPECT_EQ(plain->CullLayer(), 8);
    EXPECT_EQ(plain->CullPriority(), 1);
    EXPECT_FALSE(plain->IsWaitHide());
}

// A failed load ends the loading state without running the hook or telling the parts "show". The
// parts were created before the load, so that call is still recorded.
TEST_F(SceneEntityTest, AFailedLoadLeavesTheEntityNotLoadedAndTheNextShowTriesAgain) {
    auto e = MakeEntity(7, 0);
    e->SetPath("Assets/Art/Prefab/Map/Missing.prefab");
    e->OnShow(root.Get());
    Frames(2);
    EXPECT_FALSE(e->IsLoading());
    EXPECT_FALSE(e->IsLoaded());
    EXPECT_EQ(e->loadedHooks, 0);
    EXPECT_EQ(Parts(), "create 1 7 907 7 Assets/Art/Prefab/Map/Missing.prefab");
    e->OnHide();
    EXPECT_EQ(Parts(), "");  // never loaded: no hide call
    e->OnShow(root.Get());
    Frames(2);
    EXPECT_FALSE(e->IsLoaded());
    EXPECT_EQ(e->loadedHooks, 0);
}

TEST_F(SceneEntityTest, DestroyHidesDropsTheDataAndALateModelGoesBack) {
    auto e = MakeEntity(7, kCityRes);
    e->OnShow(root.Get());
    e->Destroy();
    EXPECT_FALSE(e->IsShow());
    EXPECT_EQ(e->Data(), nullptr);
    // The request outlives the entity, so the arriving model must reach the loader without
    // touching the entity that asked for it.
    e.reset();  // gone before its model came
    Frames(2);
    EXPECT_EQ(Parked("City"), 1);
}

TEST_F(SceneEntityTest, NodeVisibilityTouchesOnlyNodesThatDiffer) {
    auto e = MakeEntity(7, kCityRes);
    e->SetNodeVisible(1, false);  // no model: nothing
    e->OnShow(root.Get());
    Frames(2);
    // No node has the id 55; it is skipped and the two others are still hidden.
    e->SetNodesVisible({1, Entity::LODNode, 55}, false);
    EXPECT_FALSE(e->GetNode(1)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(e->GetNode(Entity::LODNode)->GetGameObject()->ActiveSelf());
    e->SetLODNodeVisible(true);
    EXPECT_TRUE(e->GetNode(Entity::LODNode)->GetGameObject()->ActiveSelf());
}

// The click reaches the parts although the entity was never shown, and changing the editable flag
// sends them nothing.
TEST_F(SceneEntityTest, AClickTellsThePartsAndEditabilityIsKept) {
    auto e = MakeEntity(7, 0);
    e->OnTouchClick();
    e->SetIsEditable(true);
    EXPECT_TRUE(e->IsEditable());
    EXPECT_EQ(Parts(), "click 7");
}

TEST_F(SceneEntityTest, KindsWithoutScriptPartsCallNoParts) {
    // The kinds that have parts are listed here; with the list empty, show, vision and hide all
    // pass without a call.
    MapLuaNetBridge::PartCtrlTypes.clear();
    auto e = MakeEntity(7, 0);
    e->OnShow(root.Get());
    e->OnChangedVision();
    e->OnHide();
    EXPECT_EQ(Parts(), "");
}

TEST_F(SceneEntityTest, TheScriptsReachTheEntity) {
    auto e = MakeEntity(7, kCityRes);
    // The script finds the entity by its id, so it has to be registered first.
    SceneElementRegistry::Register(7, e.get());
    auto* env = ZluaMgr::Instance().LuaEnv();
    const auto out = env->DoString(R"(
        local e = CS.SceneElementRegistry.Get(7)
        e.Priority = 12
        e:SetIsEditable(true)
        return e.Path .. " " .. e.Priority .. " " .. tostring(e.IsEditable) .. " " .. e.CullLayer
    )",
                                   "entity");
    // The 12 and the true were written by the script and read back through the entity; 8 is the
    // layer of an entity without a row.
    EXPECT_EQ(out[0].As<std::string>(), std::string(kCity) + " 12 true 8");
    SceneElementRegistry::Clear();
}

}  // namespace
}  // namespace map_test
