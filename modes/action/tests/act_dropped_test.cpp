// The dropped items: drop points with and without a boss, the landing arc, the pick-up reach and
// phases, one request an item, the floating text of a pick-up, and table icon names kept inside
// the item atlas folder.
#include <gtest/gtest.h>

#include "assets/res_cache_manager.h"

#include "config/generated/records/item.h"
#include "config/generated/records/languageTable.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/tests/act_scene_fixture.h"
#include "platform/io/text_asset.h"
#include "platform/math/color_utility.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/testing/test_paths.h"
#include "util/game_entry.h"

namespace {

using action_test::Log;

// Turns each pick-up request into a line such as "pick 7001", so a test can count the requests
// sent for an item.
class DropRecordingMgr : public action_test::RecordingMgr {
public:
    void SendPickUpItem(std::int32_t itemId) override {
        Log().lines.push_back("pick " + std::to_string(itemId));
    }
};

class ActDroppedTest : public action_test::SceneFixture {
protected:
    ActDroppedTest() {
        DataManager& dm = DataManager::Instance();
        Use(dm.itemData, dmtest::ListOf<::item>(
                             [](::item& r) {
                                 r.Id = 7001;
                                 r.name = "Gold";
                                 r.quality = 5;
                                 r.icon = "gold";
                             },
                             [](::item& r) {
                                 // This row has a quality beyond the usual ones and an icon path
                                 // that climbs out of the atlas folder; both must be survivable.
                                 r.Id = 7002;
                                 r.name = "Odd";
                                 r.quality = 9;
                                 r.icon = "../../secret";
                             }));
        ActDroppedMgr::LoadTemplate = [](const std::string&, std::function<void(engine::GameObject*)> done) {
            engine::GameObject* go = engine::GameObject::Create("ActDroppedItem");
            engine::GameObject* label = engine::GameObject::Create("Name");
            label->GetTransform()->SetParent(go->GetTransform(), false);
            auto* item = go->AddComponent<ActDroppedItem>();
            item->nameText = label->AddComponent<engine::TextMesh>();
            done(go);
        };
        me = ReadyWithRole(1, 900);
        // The recorder goes in after the scene is ready, and the log is then emptied, so the lines
        // of the setup do not mix with those of the test.
        ActScene::ActLuaMgr = std::make_unique<DropRecordingMgr>();
        Log().lines.clear();
    }
    ~ActDroppedTest() override {
        // The items on the ground belong to a process-wide manager and would otherwise still be
        // listed in the next test.
        ActDroppedMgr::Inst().Clear();
        ActDroppedMgr::LoadTemplate = nullptr;
    }
    ActDroppedItem* Drop(std::int32_t id, engine::Vector3 landing) {
        ActDroppedMgr::Inst().CreateDropped(0, id, 3, {60.0f, 0.0f, -60.0f});
        ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems.back().Get();
        // The landing point is scattered at random, so it is overwritten with a fixed one; the
        // distances in the tests can then be exact.
        item->TargetPosition = landing;
        return item;
    }
    // Moves the role and runs one pick-up check directly, without a frame, so nothing flies or
    // lands in between.
    void MoveTo(engine::Vector3 p) {
        me->_Position = p;
        ActDroppedMgr::Inst().OnPickUp();
    }
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }

    ActEntity* me = nullptr;
};

TEST_F(ActDroppedTest, DropPointsTowardsTheArenaCentre) {
    ActDroppedMgr& mgr = ActDroppedMgr::Inst();
    // With no boss the drop point is the arena centre, (60, 0, -60). The prompt point lies 14 away
    // from it, and as there is no direction to follow from the centre itself, it goes along
    // negative x.
    ExpectNear(mgr.GetDropPosition(), {60.0f, 0.0f, -60.0f});
    ExpectNear(mgr.GetPromptDropPosition(), {46.0f, 0.0f, -60.0f});
    // The server's 6000 and 3000 become x = 60 and z = -30: divided by 100, with the second axis
    // negated. The prompt point then lies 14 from the boss towards the centre, at z = -44.
    ActScene::EntityService->CreateHero(ArpgSpriteType::BossSprite,
                                        Object(9, ArpgSpriteType::BossSprite, 2, 6000, 3000), 1);
    ExpectNear(mgr.GetDropPosition(), {60.0f, 0.0f, -30.0f});
    ExpectNear(mgr.GetPromptDropPosition(), {60.0f, 0.0f, -44.0f});
    ExpectNear(mgr.GetLatelyPosition(4.0f), {60.0f, 0.0f, -60.0f});
}

TEST_F(ActDroppedTest, AnItemLandsScatteredWithItsColouredNameAndQueues) {
    ActDroppedMgr::Inst().CreateDropped(2, 7001, 12345, {60.0f, 0.0f, -60.0f});
    ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems.back().Get();
    ASSERT_NE(item, nullptr);
    const engine::Vector3 centre{46.0f, 0.0f, -60.0f};
    // The landing is random within a circle around the point 14 further on, so its distance is
    // checked and not its place. The small margin allows for float rounding.
    EXPECT_LE((item->TargetPosition - centre).Magnitude(), ActDroppedItem::DropCircleFar + 1e-3f);
    EXPECT_EQ(item->nameText->Text(), "Gold x" + ActGameConfig::ConvertText(12345, true));
    engine::Color gold;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#FFD200", gold));
    EXPECT_EQ(item->nameText->GetColor(), gold);
    // Each place in a batch owns three queues: icon at 3005, backing at 3006 and name at 3007,
    // plus 3 for every place. Here 2 * 3 + 3007 = 3013, so a later item draws wholly after an
    // earlier one.
    EXPECT_EQ(item->nameText->GetMaterial()->RenderQueue(), 2 * 3 + 3007);
    player.RunFrames(20);  // the 0.5 s arc
    ExpectNear(item->GetTransform()->LocalPosition(), item->TargetPosition);
}

TEST_F(ActDroppedTest, PickUpReachAndPhases) {
    ActDroppedItem* a = Drop(7001, {10.0f, 0.0f, 0.0f});
    ActDroppedItem* b = Drop(7001, {10.0f, 0.0f, 1.0f});
    scene->CurState = ActGameState::Game;
    MoveTo({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Log().lines.empty()) << "never in Game";
    scene->CurState = ActGameState::GameSettlement;
    // From x = 15 the first item is exactly 5 away and the second about 5.1, and the limit is
    // strict. At 14.99 the first comes to 4.99 while the second is still about 5.09 away, so a
    // single request goes out.
    MoveTo({15.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Log().lines.empty()) << "exactly 5 away is out of reach";
    MoveTo({14.99f, 0.0f, 0.0f});
    // Repeated on purpose: an item that has been requested must not be requested again while it
    // lies there.
    MoveTo({14.99f, 0.0f, 0.0f});
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"pick 7001"})) << "once, and the item stays";
    EXPECT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 2u);
    scene->CurState = ActGameState::PickUp;
    // Both items are now 0.5 away. In PickUp they leave the list, but the request is sent just for
    // the one that had none yet.
    MoveTo({10.0f, 0.0f, 0.5f});
    EXPECT_EQ(Log().Count("pick 7001"), 2u) << "the second item's request; the first was sent";
    EXPECT_TRUE(ActDroppedMgr::Inst().droppedItems.empty()) << "both fly to the role";
    (void)a, (void)b;
    // PickedCount is read after the flight, which needs frames to run.
    player.RunFrames(20);
    EXPECT_EQ(ActDroppedMgr::PickedCount, 2);
}

TEST_F(ActDroppedTest, UnknownItemsAndUnsafeIconNames) {
    ActDroppedMgr::Inst().CreateDropped(0, 4040, 1, {60.0f, 0.0f, -60.0f});
    // An id with no row still makes an entry, but a hidden one whose landing point stays at the
    // origin. It can be requested like any other, as the move to within 1 of it shows.
    ASSERT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 1u) << "still listed";
    ActDroppedItem* unknown = ActDroppedMgr::Inst().droppedItems[0].Get();
    EXPECT_FALSE(unknown->GetGameObject()->ActiveSelf());
    ExpectNear(unknown->TargetPosition, {0.0f, 0.0f, 0.0f});
    scene->CurState = ActGameState::GameSettlement;
    MoveTo({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"pick 4040"}));
    // The row's icon name is refused, yet the drop itself must still come into being.
    ActDroppedMgr::Inst().CreateDropped(0, 7002, 1, {60.0f, 0.0f, -60.0f});
    EXPECT_FALSE(ActDroppedMgr::Inst().droppedItems.back()->GetGameObject() == nullptr);
    // Parent steps, a leading slash or backslash and a drive letter are refused, while a plain
    // subfolder is allowed.
    for (const char* bad : {"../x", "/etc/passwd", "\\x", "C:x", ""})
        EXPECT_FALSE(ActDroppedItem::IsSafeIconName(bad)) << bad;
    for (const char* good : {"gold", "sub/gold_01"})
        EXPECT_TRUE(ActDroppedItem::IsSafeIconName(good)) << good;
}

}  // namespace

namespace {

// The scripts make drops and read the drop points through the manager's binding.
TEST_F(ActDroppedTest, TheScriptsCreateDropsAndReadThePoints) {
    ZluaMgr::Instance().LuaEnv()->DoString(R"(
local drops = CS.ActDroppedMgr.Inst
drops:CreateDropped(1, 7001, 2, drops:GetPromptDropPosition())
)",
                                           "action test");
    // Readable straight after the script, because the template of this fixture answers within the
    // call.
    ASSERT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 1u);
    ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems[0].Get();
    EXPECT_EQ(item->itemCount, 2);
    // Dropped at the prompt point (46, 0, -60): it lands 14 further towards the centre, scattered.
    EXPECT_LE((item->TargetPosition - engine::Vector3{60.0f, 0.0f, -60.0f}).Magnitude(),
              ActDroppedItem::DropCircleFar + 1e-3f);
}

}  // namespace

namespace {

// The scripts walk the own role to the items on the ground: they read them through the manager.
TEST_F(ActDroppedTest, TheScriptsSeeTheItemsOnTheGround) {
    Drop(7001, {10.0f, 0.0f, 0.0f});
    Drop(7002, {14.0f, 0.0f, -2.0f});
    scene->CurState = ActGameState::GameSettlement;
    // The first item is 1 away and gets its request. The second is 4 across and 3 deep, which is
    // exactly 5 and so out of reach; this is why isCanPick differs between the two.
    MoveTo({10.0f, 0.0f, 1.0f});
    lua::LuaEnv& lua = *ZluaMgr::Instance().LuaEnv();
    // The list keeps its zero-based index and its Count in Lua, while the table being filled
    // starts at 1. DoString returns the script's results as a list, so the first one is taken.
    const std::string seen = lua.DoString(R"lua(
local items, out = CS.ActScene.ActDropped.droppedItems, {}
for i = 0, items.Count - 1 do
    local it = items[i]
    out[#out + 1] = string.format("%d x%d %s", it.itemId, it.itemCount, tostring(it.isCanPick))
end
return table.concat(out, "; ")
)lua",
                                          "action test")[0]
                                 .As<std::string>();
    EXPECT_EQ(seen, "7001 x3 false; 7002 x3 true") << "requested once, still lying there";
    ExpectNear(lua.DoString("return CS.ActScene.ActDropped.droppedItems[1].TargetPosition", "action test")[0]
                   .As<engine::Vector3>(),
               {14.0f, 0.0f, -2.0f});
    scene->CurState = ActGameState::PickUp;
    // From here both items are about 2.24 away, and in this state being in reach takes them off
    // the list.
    MoveTo({12.0f, 0.0f, -1.0f});
    EXPECT_EQ(
        lua.DoString("return CS.ActScene.ActDropped.droppedItems.Count", "action test")[0].As<std::int32_t>(),
        0)
        << "both picked up";
}

// The demo's item template: its parts wired by path, materials of its own, the icon of the row
// from the item folder, the quality's colour and the render queues of its place in the batch.
class ActDroppedDemoTest : public ActDroppedTest {
protected:
    ActDroppedDemoTest() {
        const std::string demo = std::string(engine::test::SourceDir()) + "/demo";
        engine::ContentRoot::SetPath(demo);
        // Built-in resources are kept once loaded, so those from an earlier root are dropped after
        // the path changes, and again in the destructor before the path is reset.
        engine::Resources::UnloadBuiltIn();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(demo, engine::AssetFolder::ReadOn::Caller));
        ActDroppedMgr::LoadTemplate = nullptr;
        // The cache manager is made once a process and hooks its notices into the game entry's
        // updates then; an earlier test's entry reset dropped them.
        GameEntry::AddUpdateEvent(
            UpdateEvent(&ResCacheManager::Instance(), &ResCacheManager::NotifyResCache));
        Use(DataManager::Instance().itemData, dmtest::ListOf<::item>([](::item& r) {
                r.Id = 7002;
                r.name = "Crystal";
                r.quality = 4;
                r.icon = "item_7002";
            }));
    }
    ~ActDroppedDemoTest() override {
        ActDroppedMgr::Inst().Clear();
        // Gives the removal of the items two frames while the resource component is still
        // installed.
        player.RunFrames(2);
        GameEntry::SetResource(nullptr);
        engine::Resources::UnloadBuiltIn();
        engine::ContentRoot::Reset();
    }
};

TEST_F(ActDroppedDemoTest, TheTemplateWiresItsPartsAndTakesTheIcon) {
    ActDroppedMgr::Inst().CreateDropped(1, 7002, 2, {60.0f, 0.0f, -60.0f});
    // Here the template really loads, so the item is listed some frames later; the wait ends after
    // 20 frames at most.
    for (int i = 0; i < 20 && ActDroppedMgr::Inst().droppedItems.empty(); ++i)
        player.RunFrames(1);
    ASSERT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 1u);
    ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems[0].Get();
    ASSERT_NE(item, nullptr);
    engine::Transform* root = item->GetTransform();
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             item->itemRenderer.Get(), item->itemDiRenderer.Get(), item->nameText.Get()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetTransform()->Parent(), root) << "a part of this copy, not of the template";
    }
    // Render queue and icon are set per item. On a material shared with the asset they would
    // change every other item as well.
    ASSERT_NE(item->itemMaterial, nullptr);
    ASSERT_NE(item->itemDiMaterial, nullptr);
    EXPECT_EQ(item->itemMaterial, item->itemRenderer->SharedMaterial()) << "the renderer's own copy";
    EXPECT_NE(item->itemMaterial, engine::Resources::LoadShared<engine::Material>("Materials/ActDropIcon"));
    // Place 1 in the batch gives 3008, 3009 and 3010, directly after the 3005 to 3007 of place 0.
    EXPECT_EQ(item->itemMaterial->RenderQueue(), 1 * 3 + 3005);
    EXPECT_EQ(item->itemDiMaterial->RenderQueue(), 1 * 3 + 3006);
    EXPECT_EQ(item->nameText->GetMaterial()->RenderQueue(), 1 * 3 + 3007);
    EXPECT_EQ(item->nameText->Text(), "Crystal x2");
    engine::Color purple;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#FF25E8", purple));
    EXPECT_EQ(item->nameText->GetColor(), purple);
    // The icon is loaded separately and can arrive after the item, so it gets a wait of its own.
    for (int i = 0; i < 20 && !item->itemMaterial->GetTexture(engine::Material::kMainTexture); ++i)
        player.RunFrames(1);
    const auto icon = item->itemMaterial->GetTexture(engine::Material::kMainTexture);
    ASSERT_NE(icon, nullptr) << "Assets/Art/Atlas/Item/item_7002.png";
    EXPECT_EQ(icon->Width(), 8);
}

}  // namespace

namespace {

// A picked item's floating text is the language row with the item's name and count, a pick-up text
// (type 22, size 1) on the own role, shown when the item has flown into the role.
TEST_F(ActDroppedTest, APickedItemShowsItsLanguageRowOnTheOwnRole) {
    // In the row {0} takes the item's name and {1} its count, which makes the "Gold x3" expected
    // at the end.
    Use(DataManager::Instance().languages, dmtest::ListOf<::languageTable>([](::languageTable& r) {
            r.Id = 3500910;
            r.Desc = "获得{0} x{1}";
        }));
    std::vector<std::string> shown;
    // The patch slot takes the place of Create, so the test sees the arguments without any text
    // being loaded or shown.
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("ActBattleFloatingTextMgr", "Create");
    ASSERT_NE(slot, nullptr);
    slot->Set<void(ActBattleFloatingTextMgr*, engine::Transform*, const std::string&, std::int32_t, float,
                   ActBattleFloatingTextMgr::Callback)>(
        [&](ActBattleFloatingTextMgr*, engine::Transform* parent, const std::string& txt, std::int32_t type,
            float size, const ActBattleFloatingTextMgr::Callback&) {
            // The size is printed with six decimals, so the first three characters are enough:
            // 1.000000 becomes "1.0".
            shown.push_back(txt + " " + std::to_string(type) + " " + std::to_string(size).substr(0, 3) +
                            (parent == me->transform.Get() ? " on me" : " elsewhere"));
        });
    Drop(7001, {10.0f, 0.0f, 0.0f});
    scene->CurState = ActGameState::PickUp;
    MoveTo({10.0f, 0.0f, 1.0f});
    EXPECT_TRUE(shown.empty()) << "not before the item reached the role";
    player.RunFrames(20);
    // The handler holds references to locals of this test, so it is removed before they go out of
    // scope and before another test calls Create.
    slot->Clear();
    EXPECT_EQ(shown, (std::vector<std::string>{"获得Gold x3 22 1.0 on me"}));
}

}  // namespace
