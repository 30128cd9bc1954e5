// Flying reward icons from a village's tips node: the icon count per amount, one load per icon
// from an empty pool, landed icons back through the UI's city seam and reused, destroyed pooled
// objects skipped, no start node or no item row flying nothing, and the icon path cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "city/tests/city_core_fixture.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/item.h"
#include "platform/core/object.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/controls/misc/misc_scripts.h"
#include "ui/framework/ui_links.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/base/net_element_data_base.h"

namespace city_core_test {
namespace {

constexpr std::int32_t kFlyVillage = 9401;  // resource 8
constexpr std::int32_t kFlyOdd = 9402;      // resource "gold" (no integer)
constexpr std::int32_t kFlyNoItem = 9403;   // resource 77 (no item row)
constexpr std::int32_t kFlyRes = 314;
constexpr const char* kFlyModel = "Assets/Art/Prefab/Map/FlyVillage.prefab";

// Sets up three kinds of village that differ in their resource text alone, one item row and a
// model with a tips node. Pools and paths can then be followed from the building row through the
// item to the flying icon.
class ItemsFlyTest : public CityCoreFixture {
protected:
    ItemsFlyTest() {
        // The prefab written below names a FlyItem component, so the control types are registered
        // before anything loads it.
        RegisterMiscControlTypes();
        ModuleCenter::SetprefabLoader(nullptr);  // a fresh template cache over this test's files
        auto& dm = DataManager::Instance();
        auto kinds = std::make_shared<DataIndex::RowList<::buildings>>();
        for (const auto& kept : *dm.buildingsData)
            kinds->push_back(std::make_unique<::buildings>(*kept));
        auto addKind = [&](std::int32_t id, const char* resource) {
            auto row = std::make_unique<::buildings>();
            row->Id = id;
            row->isCollect = 1;
            row->resource = resource;
            kinds->push_back(std::move(row));
        };
        addKind(kFlyVillage, "8");
        addKind(kFlyOdd, "gold");
        addKind(kFlyNoItem, "77");
        dm.buildingsData = kinds;
        dm.mbuildingDict = {};
        // The item table is replaced and not extended: item 8 is its one row, which is what leaves
        // resource 77 without an item.
        auto items = std::make_shared<DataIndex::RowList<::item>>();
        auto gold = std::make_unique<::item>();
        gold->Id = 8;
        gold->flyEffect = "FlyGold";
        gold->icon = "gold";
        items->push_back(std::move(gold));
        dm.itemData = items;
        dm.mitemMaping = {};
        auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        for (const auto& kept : *dm.worldMapResData)
            res->push_back(std::make_unique<::worldMapRes>(*kept));
        auto row = std::make_unique<::worldMapRes>();
        row->Id = kFlyRes;
        row->buildModel = kFlyModel;
        row->width = 1;
        row->height = 1;
        res->push_back(std::move(row));
        dm.worldMapResData = res;
        dm.worldMapResDict = {};
        dir.Write(kFlyModel, R"({"name": "FlyVillage", "children": [{"name": "ShowNode", "children": [
            {"name": "ModelNode", "children": [{"name": "TipsNode", "position": [1, 2, 3]}]}]}]})");
        // The file name is the item's flyEffect placed in the effect folder, so it has to match
        // the "FlyGold" set in the row above.
        dir.Write("Assets/Art/Effect/Prefab/FlyGold.prefab",
                  R"({"name": "FlyGold", "components": ["FlyItem"]})");
        Reopen();
        target = engine::GameObject::Create("Bag")->GetTransform();
        fly = &ItemsFlyManager::Instance();
    }
    ~ItemsFlyTest() override {
        // The loader is dropped again, so templates cached from this test's files do not serve a
        // later test.
        ModuleCenter::SetprefabLoader(nullptr);
        for (std::int32_t id : registered)
            SceneActiveElementRegistry::Unregister(id);
        // The item table goes back to null together with its lookup, which would otherwise still
        // answer for the rows just released.
        DataManager::Instance().itemData = nullptr;
        DataManager::Instance().mitemMaping = {};
    }

    // A shown village of that kind on a model (the fly model: with its tips node), registered
    // as active under its id.
    std::unique_ptr<chain_test::TintedElement<NetElementDataBase>> Village(std::int32_t id, std::int32_t kind,
                                                                           std::int32_t resId = kFlyRes) {
        auto e = std::make_unique<chain_test::TintedElement<NetElementDataBase>>(transform);
        e->Data()->SetId(id);
        e->Data()->SetConfig(DataManager::Instance().GetBuildingById(kind), SceneElementType::Village);
        e->Data()->SetWorldMapResId(resId);
        e->SetGridPos({3, 4});
        e->InitData(false);
        e->OnShow(root.Get());
        // The model loads during this frame. Without it TipsNode would look for the start node on
        // an entity that has not arrived.
        Frames(1);
        // The manager is given an id and no element, so the village has to be registered under
        // that id to be found.
        SceneActiveElementRegistry::Register(id, e.get());
        registered.push_back(id);
        return e;
    }
    static engine::Transform* TipsNode(WorldMapSystem::SceneEntityBase& e) {
        return e.Entity()->Item(ItemsFlyManager::kStartNodePath);
    }
    std::size_t Pooled(std::int32_t itemId) { return fly->GetPoolByItemId(itemId).size(); }
    // Counts the direct children that carry a FlyItem, so other children of the node do not
    // disturb the number.
    static std::size_t Flying(engine::Transform* layer) {
        std::size_t n = 0;
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (layer->GetChild(i)->GetGameObject()->GetComponent<FlyItem>()) ++n;
        return n;
    }

    engine::Transform* target = nullptr;
    ItemsFlyManager* fly = nullptr;
    std::vector<std::int32_t> registered;
};

TEST_F(ItemsFlyTest, IconCountIsOnePerThreeHundredUpToTheCap) {
    // The count is rounded up: 300 gives 1 and 301 gives 2. 5000 would give 17 and is cut to 10,
    // while zero and negative amounts give none.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{300, 1}, {301, 2}, {5000, 10},
                                                           {0, 0},   {-40, 0}, {1, 1}};
    for (const auto& [count, icons] : cases)
        EXPECT_EQ(fly->GetFlyCount(count), icons) << count;
    fly->SetMaxFlyCount(3);
    // The lower cap cuts 17 to 3 but leaves the 2 icons of 301 alone, since it is a limit and not
    // a fixed number.
    EXPECT_EQ(fly->GetFlyCount(5000), 3);
    EXPECT_EQ(fly->GetFlyCount(301), 2);
}

TEST_F(ItemsFlyTest, AnEmptyPoolLoadsOncePerIconAndLandedIconsAreReused) {
    auto village = Village(31, kFlyVillage);
    engine::Transform* node = TipsNode(*village);
    ASSERT_NE(node, nullptr);
    fly->ShowVillageResFly(31, 5000, target);
    Frames(1);  // loaded; the quickest may have landed already
    // Icons in flight and icons already landed are added up, because a flight may end within the
    // frame that loaded it. The sum stays 10 either way.
    EXPECT_EQ(Flying(node) + Pooled(8), 10u);
    Frames(4);  // every flight lands and hands its icon back through the seam
    EXPECT_EQ(Flying(node), 0u);
    ASSERT_EQ(Pooled(8), 10u);
    engine::GameObject* first = fly->GetPoolByItemId(8).front().Get();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);

    // 900 needs 3 icons, so 7 of the 10 stay pooled. No frame runs before the checks, which is how
    // they prove that the icons came from the pool and were not loaded.
    fly->ShowVillageResFly(31, 900, target);
    EXPECT_EQ(Flying(node), 3u);  // taken from the pool at once: no load
    EXPECT_EQ(Pooled(8), 7u);
    // The icon at the front of the pool is among those taken. It has to be made active and put
    // below the start node again, undoing what the landing did to it.
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), node);
    Frames(4);
    EXPECT_EQ(Pooled(8), 10u);
}

TEST_F(ItemsFlyTest, ADestroyedPooledIconIsSkipped) {
    auto village = Village(32, kFlyVillage);
    fly->ShowVillageResFly(32, 600, target);
    Frames(5);
    ASSERT_EQ(Pooled(8), 2u);
    // Destroy takes effect at the end of a frame, so one has to run before the pooled reference
    // counts as gone.
    engine::Object::Destroy(fly->GetPoolByItemId(8).front().Get());
    Frames(1);
    fly->ShowVillageResFly(32, 600, target);
    // 600 asks for 2 icons. Right after the call, with no frame run, one is flying: the live one
    // from the pool. The destroyed entry has been taken out as well, which leaves the pool empty.
    EXPECT_EQ(Flying(TipsNode(*village)), 1u);
    EXPECT_EQ(Pooled(8), 0u);
}

// Each call fails at a different step: no target, a model without the tips node, an id that is not
// registered, a resource that is no integer, an item without a row, and a building of a city that
// is not laid out.
TEST_F(ItemsFlyTest, NothingFliesWithoutTargetStartNodeElementOrItemRow) {
    auto noNode = Village(33, kFlyVillage, chain_test::kTintedRes);
    auto odd = Village(34, kFlyOdd);
    auto noItem = Village(35, kFlyNoItem);
    auto good = Village(36, kFlyVillage);
    fly->ShowVillageResFly(36, 5000, nullptr);
    fly->ShowVillageResFly(33, 5000, target);
    fly->ShowVillageResFly(99, 5000, target);
    fly->ShowVillageResFly(34, 5000, target);
    fly->ShowVillageResFly(35, 5000, target);
    fly->ShowBuildingResFly(1, 5000, target);  // no own city laid out
    Frames(5);
    // A pool may have been created on the way, so the test asks for empty pools and not for an
    // empty dictionary.
    for (const auto& [itemId, pool] : fly->m_PoolDic)
        EXPECT_TRUE(pool.empty()) << itemId;
    EXPECT_EQ(Flying(TipsNode(*good)), 0u);
    EXPECT_EQ(log.CountContaining("resource \"gold\""), 1u);
}

TEST_F(ItemsFlyTest, HandBackResetAndIconPaths) {
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->GetTransform()->SetParent(target, false);
    // The seam used by the UI and the direct call further down have to reach the same pool, or the
    // second hand-back would not be noticed as a duplicate.
    UILinks::CityItemsFly().RecycelItem(8, *icon);
    EXPECT_EQ(Pooled(8), 1u);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(icon->GetTransform()->Parent(), nullptr);
    // Keeping the icon twice would let one object be handed out for two flights at the same time.
    fly->RecycelItem(8, icon);  // twice: reported, kept once
    EXPECT_EQ(Pooled(8), 1u);
    EXPECT_EQ(log.CountContaining("given back twice"), 1u);
    fly->Reset();
    EXPECT_TRUE(fly->m_PoolDic.empty());
    // Had the reset called Destroy, the icon would still be there until the frame ended, so a
    // frame has to run before its survival means anything.
    Frames(1);
    EXPECT_NE(engine::Ref<engine::GameObject>(icon).Get(), nullptr);  // not destroyed by the reset

    // The path comes from the item row's icon name "gold", reached through the building's resource
    // 8, and the lookup leaves one entry in the cache.
    EXPECT_EQ(fly->GetResPathByBuildingId(kFlyVillage), "Assets/Art/Atlas/Item/gold.png");
    EXPECT_EQ(fly->m_ResPathDic.size(), 1u);
    EXPECT_EQ(fly->GetResPathByBuildingId(kFlyNoItem), std::nullopt);
    EXPECT_EQ(fly->GetResPathByBuildingId(1), std::nullopt);
    EXPECT_EQ(fly->Item(kFlyVillage), nullptr);
}

}  // namespace
}  // namespace city_core_test
