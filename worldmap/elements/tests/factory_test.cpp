// The element factory's kind table and registry, and SceneThingsData's creation paths over a small
// buildings table: obstacles, both road forms, building ids and server records with their model-id
// rules, and the road spacing text (bad pieces logged and left out).

#include <gtest/gtest.h>

#include "config/generated/records/buildings.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/key_value.h"
#include "platform/base/debug_log.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scene_element_factory.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/tests/chain_fixture.h"
#include "worldmap/elements/village.h"

namespace {

using GameMap::Things::SceneElementFactory;

// A minimal element class for building data. The inherited constructor is all the factory needs to
// make one.
class FactoryInnerCity : public ElementBase<BuildingData> {
public:
    using ElementBase<BuildingData>::ElementBase;
};
// Used for both road class names, so the two road forms differ in their data and not in their
// class.
class FactoryRoad : public ElementBase<RoadPathData> {
public:
    using ElementBase<RoadPathData>::ElementBase;
};

// Fills the process-wide registries and DataManager tables with a small known set for one test.
// The destructor has to undo this, because those singletons outlive the fixture.
class FactoryTest : public chain_test::ChainFixture {
protected:
    FactoryTest() {
        WorldmapElements::RegisterElementClasses();
        SceneElementFactory::RegisterClass<FactoryInnerCity>("InternalCity");
        SceneElementFactory::RegisterClass<Scenery>("DefualtThings");
        SceneElementFactory::RegisterClass<FactoryRoad>("RoadPath");
        SceneElementFactory::RegisterClass<FactoryRoad>("OldRoadPath");
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        // Appends one buildings row. The mask is 8 for all rows, and the priority stays 0 unless a
        // row passes it.
        auto add = [&](std::int32_t id, std::int32_t type, std::int32_t sub, std::int32_t res,
                       std::int32_t show, std::int32_t modelCome, std::int32_t priority = 0) {
            auto b = std::make_unique<::buildings>();
            b->Id = id;
            b->type = type;
            b->subtype = sub;
            b->ResId = res;
            b->showBuilding = show;
            b->modelCome = modelCome;
            b->CullPriority = priority;
            b->CullMask = 8;
            rows->push_back(std::move(b));
        };
        // The city's model takes two steps: row 100 names 110 as its shown building, and row 110
        // holds model 777. A result of 777 therefore proves that the link was followed.
        add(100, 1, 1, chain_test::kTintedRes, 110, 0);    // main city, shown as 110
        add(110, 1, 1, 777, 0, 0);                         // the city's level model row
        // modelCome 1 sends the model lookup elsewhere. It finds nothing here, so this row's own
        // ResId is the fallback.
        add(200, 2, 1, chain_test::kTintedRes, 0, 1);      // village: city-building model, no row
        add(300, 1, 20, chain_test::kTintedRes, 0, 0, 3);  // monster, shown through the queue
        add(400, 16, 1, chain_test::kTintedRes, 0, 0);     // wonder
        add(500, 99, 1, chain_test::kTintedRes, 0, 0);     // no kind
        add(600, 5, 1, chain_test::kTintedRes, 0, 0);      // scenery
        add(700, 9, 1, chain_test::kTintedRes, 0, 0);      // world boss
        // The road rows have no type and serve only for their ResId: a road given an explicit
        // position and size gets 501, the other form 502.
        add(9301, 0, 0, 501, 0, 0);
        add(9302, 0, 0, 502, 0, 0);
        DataManager& dm = DataManager::Instance();
        dm.buildingsData = rows;
        auto kv = std::make_shared<DataIndex::RowList<::key_value>>();
        auto v = std::make_unique<::key_value>();
        v->Id = 1;
        v->name = "map_road_interval";
        // Pieces are separated by semicolons, and each is start_end_value: from 0 to 100 the value
        // is 1, from 100 to 300 it is 2.
        v->values = "0_100_1;100_300_2";
        kv->push_back(std::move(v));
        dm.keyValueData = kv;
        auto skins = std::make_shared<DataIndex::RowList<::citySkin>>();
        auto skin = std::make_unique<::citySkin>();
        skin->Id = 1;
        skin->skinId = 3;
        skin->buildingId = 999;  // another building: skin 3 has no row for the city
        skin->ResId = {40};
        skins->push_back(std::move(skin));
        dm.citySkinData = skins;
        // The parsed list is cached statically, so a list left by an earlier test would hide the
        // text set above.
        SceneThingsData::ForgetRoadIntervalForTests();
    }
    // Registering nullptr under a name takes that class out again, and the tables are released so
    // that later tests do not read these rows.
    ~FactoryTest() override {
        for (const char* name : {"InternalCity", "DefualtThings", "RoadPath", "OldRoadPath"})
            SceneElementFactory::RegisterClass(name, nullptr);
        SceneThingsData::ForgetRoadIntervalForTests();
        SceneElementRegistry::Clear();
        DataManager& dm = DataManager::Instance();
        dm.buildingsData = nullptr;
        dm.keyValueData = nullptr;
        dm.citySkinData = nullptr;
    }
    SceneThingsData& Things() { return SceneThingsData::Instance(); }
};

// Creation goes from kind to class name to registered class, and then to the type the caller asked
// for. A failure at any of these steps gives null.
TEST_F(FactoryTest, KindTableMakesTheRegisteredClassOrNothing) {
    SceneElementFactory& f = SceneElementFactory::Inst();
    EXPECT_EQ(f.RowCount(), 19u);
    // A kind and its class need not share a name: Wonder is built by the class registered as
    // InternalCity.
    EXPECT_EQ(f.ClassOf(SceneElementType::Wonder), "InternalCity");
    EXPECT_NE(dynamic_cast<FactoryInnerCity*>(
                  f.GetPosInfo<WorldMapSystem::SceneEntityBase>(SceneElementType::Wonder).get()),
              nullptr);
    EXPECT_EQ(f.GetPosInfo<WorldMapSystem::SceneEntityBase>(SceneElementType::ScaleThings), nullptr);
    EXPECT_EQ(f.GetPosInfo<WorldMapSystem::SceneEntityBase>(SceneElementType::None), nullptr);
    EXPECT_NE(f.GetPosInfo<MainCity>(SceneElementType::MainCity), nullptr);
    // The kind is valid and its class is registered, but the object made is not a Village, so the
    // typed request returns null.
    EXPECT_EQ(f.GetPosInfo<Village>(SceneElementType::MainCity), nullptr);  // another class
    // Every element shares the factory's one transform.
    auto a = f.GetPosInfo<Village>(SceneElementType::Village);
    auto b = f.GetPosInfo<GameMap::Things::Monster>(SceneElementType::Monster);
    // Sharing one transform means an element's position cannot be kept in it between uses;
    // whatever is written there for one element is visible through all others.
    EXPECT_EQ(a->PosTramsform(), b->PosTramsform());
    EXPECT_EQ(a->PosTramsform(), f.elementPosTramsform().get());

    engine::LogCapture log;
    EXPECT_EQ(f.GetPosInfo<WorldMapSystem::SceneEntityBase>(SceneElementType::TowerCity), nullptr);
    EXPECT_EQ(f.GetPosInfo<WorldMapSystem::SceneEntityBase>(SceneElementType::TowerCity), nullptr);
    // Both calls return null, but the second one is silent, so a kind that is asked for repeatedly
    // does not flood the log.
    EXPECT_EQ(log.CountContaining("TowerCity"), 1u);  // unregistered: logged once per kind
}

TEST_F(FactoryTest, ObstaclesAndRoadsArePlacedFromTheirRows) {
    Game::DB::map_obstacle ob;
    ob.id = 1;
    ob.res = 600;
    ob.cx = 10.0f;
    ob.cy = 20.0f;
    ob.angle = 90;
    SceneThing thing = Things().CreateElement(ob);
    ASSERT_TRUE(thing);
    // Map rows count y downwards in world space: cy 20 becomes z -20, and the height stays 0.
    EXPECT_EQ(thing.entity->PivotPos(), (engine::Vector3{10.0f, 0.0f, -20.0f}));
    auto* data = dynamic_cast<DefaultData*>(thing.entity->Data());
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->angle, 90.0f);
    EXPECT_EQ(data->ElementType(), SceneElementType::DefualtThings);
    EXPECT_EQ(thing.entity->CullObject(), thing.cullObject.get());

    Game::DB::map_road road;
    road.id = 3;
    road.width = 30.7f;
    road.height = 12.2f;
    road.center = {8.9f, 0.0f, -4.2f};
    SceneThing old = Things().CreateElement(road);
    ASSERT_TRUE(old);
    // The size is the road's own plus 15, with the fraction dropped: 30.7 + 15 gives 45 and 12.2 +
    // 15 gives 27.
    EXPECT_EQ(old.entity->GridSize(), (engine::Vector2Int{45, 27}));
    // The centre is cut towards zero, so -4.2 becomes -4; rounding down would give -5.
    EXPECT_EQ(old.entity->GridPos(), (engine::Vector2Int{8, -4}));
    EXPECT_EQ(old.entity->Data()->WorldMapResId(), 502);
    EXPECT_EQ(dynamic_cast<RoadPathData*>(old.entity->Data())->roadCfg.id, 3);
    SceneThing whole = Things().CreateElement(road, {50, -60}, {100, 120});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.entity->Data()->WorldMapResId(), 501);
    // With an explicit size the grid is taken as given, without the margin added in the other
    // form.
    EXPECT_EQ(whole.entity->GridSize(), (engine::Vector2Int{100, 120}));
    // Both roads are culled where they lie, at their size: the sphere is taken after the grid.
    for (const SceneThing* made : {&old, &whole}) {
        const Game::SceneCull::CullBound sphere = made->cullObject->Bounds();
        const engine::Vector3 at = made->entity->Pos();
        // The culling plane is flat: the sphere's second coordinate is the world z, not the
        // height.
        EXPECT_EQ(sphere.pos, (engine::Vector2{at.x, at.z}));
        EXPECT_FLOAT_EQ(sphere.Radius, made->entity->Size().Magnitude() * 0.7f);
        // Needed beside the equality above, which would also hold if both the size and the radius
        // were 0.
        EXPECT_GT(sphere.Radius, 0.0f);
    }

    // Only the obstacle path reports a missing buildings row.
    engine::LogCapture log;
    ob.res = 4242;
    EXPECT_FALSE(Things().CreateElement(ob));
    EXPECT_FALSE(SceneThingsData::CreateElement(4242, {1, 1}, {}));
    // All three paths return an empty result for the unknown id 4242, so callers must test what
    // they get. Two of them fail without a log entry.
    EXPECT_FALSE(SceneThingsData::CreateEntityElement(1, 4242, SimpleElementData{}));
    EXPECT_EQ(log.CountContaining("buildingsSerialize.asset资源类型不存在，id：4242"), 1u);
    // Counts errors of any text, so a differently worded message from one of the silent paths
    // would be caught too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Runs the model choice through its order of precedence, then checks that the record's position,
// id and building reached the data and that the registry knows the element.
TEST_F(FactoryTest, ServerRecordsPickTheirModelAndRegister) {
    struct Case {
        const char* what;
        std::int32_t building, skin, broken;
        std::int32_t model;
    };
    // The first row sets both a skin and a broken model to show which wins: 900 is used and skin 5
    // is ignored. The third shows that a skin without a matching row gives 0 and does not fall
    // back to the level model.
    const Case cases[] = {
        {"broken village first", 200, 5, 900, 900},
        {"skin 1 is the level model", 100, 1, 0, 777},
        {"skin 3 without a row keeps no model", 100, 3, 0, 0},
        {"city: the shown building's model", 100, 0, 0, 777},
        {"non-city lookup 0 falls back to ResId", 200, 0, 0, chain_test::kTintedRes},
    };
    std::int32_t id = 10;
    for (const Case& c : cases) {
        SimpleElementData record;
        record.skinId = c.skin;
        record.brokenVillageResId = c.broken;
        record.x = 5;
        record.y = 7;
        // The id is raised before use, so the cases run as 11 to 15 and no two share a registry
        // entry.
        auto entity = SceneThingsData::CreateEntityElement(++id, c.building, record);
        ASSERT_NE(entity, nullptr) << c.what;
        EXPECT_EQ(entity->Data()->WorldMapResId(), c.model) << c.what;
        // The record's y is negated on the way to the grid, so 7 is stored as -7.
        EXPECT_EQ(entity->GridPos(), (engine::Vector2Int{5, -7})) << c.what;
        EXPECT_EQ(entity->Data()->Id(), id) << c.what;
        EXPECT_EQ(entity->Data()->BuildingId(), c.building) << c.what;
        EXPECT_EQ(SceneElementRegistry::Get(id), entity.get()) << c.what;
        // The entry is removed while the entity still exists, so the registry is not left pointing
        // at an object that ends with this round.
        SceneElementRegistry::Unregister(id);
    }
    SimpleElementData boss;
    boss.resId = 66;
    SceneThing wrapped = SceneThingsData::CreateElementById(50, 700, boss);
    ASSERT_TRUE(wrapped);
    auto* bossData = dynamic_cast<WorldMapBossData*>(wrapped.entity->Data());
    ASSERT_NE(bossData, nullptr);
    // The boss keeps the record's own resId, 66, in its data, separate from the ResId of buildings
    // row 700.
    EXPECT_EQ(bossData->resId, 66);
    EXPECT_EQ(wrapped.entity->CullObject(), wrapped.cullObject.get());
    SceneElementRegistry::Unregister(50);
    // Row 500 exists, so this failure comes from its type and subtype and not from a missing row.
    EXPECT_FALSE(SceneThingsData::CreateElementById(51, 500, boss));  // no kind for the pair
}

TEST_F(FactoryTest, RoadIntervalIsParsedOnceAndBadPiecesAreLeftOut) {
    const auto& list = SceneThingsData::RoadIntervals();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (SceneThingsData::RoadInterval{0.0f, 100.0f, 1}));
    EXPECT_EQ(list[1], (SceneThingsData::RoadInterval{100.0f, 300.0f, 2}));
    // An interval includes its start and excludes its end: 100 belongs to the second one, and 300
    // to none, which gives nullopt and not a default number.
    EXPECT_EQ(SceneThingsData::RoadIntervalAt(100.0f), 2);
    EXPECT_EQ(SceneThingsData::RoadIntervalAt(300.0f), std::nullopt);
    DataManager::Instance().keyValueData = nullptr;  // parsed once: a later change is not read
    EXPECT_EQ(SceneThingsData::RoadIntervals().size(), 2u);

    engine::LogCapture log;
    // Three pieces are bad: x is not a number, 5_6 has too few fields and 7_8_9_1 too many. The
    // empty piece between the two semicolons is skipped without a log entry, hence three messages
    // and two results.
    const auto parsed = SceneThingsData::ParseRoadInterval("0_100_1;x_2_3;5_6;;7_8_9_1;10_20_4");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1], (SceneThingsData::RoadInterval{10.0f, 20.0f, 4}));
    EXPECT_EQ(log.CountContaining("map_road_interval"), 3u);
    EXPECT_TRUE(log.Contains("\"x_2_3\""));

    // Missing: logged, and roads are still made.
    SceneThingsData::ForgetRoadIntervalForTests();
    // The row list was already dropped above; the dictionary is cleared as well so that the key
    // cannot be found there.
    DataManager::Instance().dictKeyValue = {};
    Game::DB::map_road road;
    road.id = 4;
    // A road with no interval text must still be created: the setting is optional for creation
    // even though its absence is logged.
    EXPECT_TRUE(Things().CreateElement(road));
    EXPECT_TRUE(SceneThingsData::RoadIntervals().empty());
    EXPECT_TRUE(log.Contains("map_road_interval has no value"));
}

// Dropping streamed elements at a scene reset hides a shown one at once: a registered element's
// hide would otherwise wait in the show queue for an element that is gone.
TEST_F(FactoryTest, ResetHidesTheShownElementsItDrops) {
    using Game::SceneCull::ElementsShowQueue;
    SimpleElementData record;
    record.x = 3;
    record.y = 4;
    SceneThing thing = SceneThingsData::CreateElementById(60, 300, record);
    ASSERT_TRUE(thing);
    // Showing is requested here, but the element counts as shown only after the frame that
    // follows.
    thing.cullObject->OnShow(root.Get());
    Frames(1);
    // The raw pointer is taken while thing still owns the entity; the move into Stream below
    // empties it. It must not be used after Reset, which drops the entity.
    WorldMapSystem::SceneEntityBase* monster = thing.entity.get();
    ASSERT_TRUE(monster->IsShow());
    ElementsShowQueue::OnHide(thing.cullObject.get());
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 1u);  // registered: its hide waits
    ASSERT_TRUE(Things().Stream(std::move(thing), static_cast<std::int32_t>(eElementCullType::Block)));
    EXPECT_EQ(Things().Streamed().size(), 1u);
    Things().Reset();
    EXPECT_TRUE(Things().Streamed().empty());
    // The waiting hide has to leave the queue together with the element, or a later frame would
    // process an entry whose object is gone.
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 0u);
    EXPECT_EQ(SceneElementRegistry::Get(60), nullptr);
    // Season changes and the queue's next steps never reach the dropped element.
    SeasonMgr::Instance().SeasonChange(SeasonEnum::Winter);
    // Several frames run so that anything still queued or subscribed would get its turn and touch
    // the dropped element.
    Frames(5);
    // An empty thing is refused, so a failed creation can be passed on without putting a null
    // entry in the streamed list.
    EXPECT_FALSE(Things().Stream(SceneThing{}, 0));
}

}  // namespace
