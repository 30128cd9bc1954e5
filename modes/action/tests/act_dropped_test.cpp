// The dropped items: drop points with and without a boss, the landing arc, the pick-up reach and
// phases, one request an item, the floating text of a pick-up, and table icon names kept inside
// the item atlas folder.
#include <gtest/gtest.h>

#include "config/generated/records/item.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/tests/act_scene_fixture.h"
#include "platform/math/color_utility.h"
#include "platform/render/text_mesh.h"

namespace {

using action_test::Log;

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
        ActScene::ActLuaMgr = std::make_unique<DropRecordingMgr>();
        Log().lines.clear();
    }
    ~ActDroppedTest() override {
        ActDroppedMgr::Inst().Clear();
        ActDroppedMgr::LoadTemplate = nullptr;
    }
    ActDroppedItem* Drop(std::int32_t id, engine::Vector3 landing) {
        ActDroppedMgr::Inst().CreateDropped(0, id, 3, {60.0f, 0.0f, -60.0f});
        ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems.back().Get();
        item->TargetPosition = landing;
        return item;
    }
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
    ExpectNear(mgr.GetDropPosition(), {60.0f, 0.0f, -60.0f});
    ExpectNear(mgr.GetPromptDropPosition(), {46.0f, 0.0f, -60.0f});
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
    EXPECT_LE((item->TargetPosition - centre).Magnitude(), ActDroppedItem::DropCircleFar + 1e-3f);
    EXPECT_EQ(item->nameText->Text(), "Gold x" + ActGameConfig::ConvertText(12345, true));
    engine::Color gold;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString("#FFD200", gold));
    EXPECT_EQ(item->nameText->GetColor(), gold);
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
    MoveTo({15.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Log().lines.empty()) << "exactly 5 away is out of reach";
    MoveTo({14.99f, 0.0f, 0.0f});
    MoveTo({14.99f, 0.0f, 0.0f});
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"pick 7001"})) << "once, and the item stays";
    EXPECT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 2u);
    scene->CurState = ActGameState::PickUp;
    MoveTo({10.0f, 0.0f, 0.5f});
    EXPECT_EQ(Log().Count("pick 7001"), 2u) << "the second item's request; the first was sent";
    EXPECT_TRUE(ActDroppedMgr::Inst().droppedItems.empty()) << "both fly to the role";
    (void)a, (void)b;
    player.RunFrames(20);
    EXPECT_EQ(ActDroppedMgr::PickedCount, 2);
}

TEST_F(ActDroppedTest, UnknownItemsAndUnsafeIconNames) {
    ActDroppedMgr::Inst().CreateDropped(0, 4040, 1, {60.0f, 0.0f, -60.0f});
    ASSERT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 1u) << "still listed";
    ActDroppedItem* unknown = ActDroppedMgr::Inst().droppedItems[0].Get();
    EXPECT_FALSE(unknown->GetGameObject()->ActiveSelf());
    ExpectNear(unknown->TargetPosition, {0.0f, 0.0f, 0.0f});
    scene->CurState = ActGameState::GameSettlement;
    MoveTo({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"pick 4040"}));
    ActDroppedMgr::Inst().CreateDropped(0, 7002, 1, {60.0f, 0.0f, -60.0f});
    EXPECT_FALSE(ActDroppedMgr::Inst().droppedItems.back()->GetGameObject() == nullptr);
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
    ASSERT_EQ(ActDroppedMgr::Inst().droppedItems.size(), 1u);
    ActDroppedItem* item = ActDroppedMgr::Inst().droppedItems[0].Get();
    EXPECT_EQ(item->itemCount, 2);
    // Dropped at the prompt point (46, 0, -60): it lands 14 further towards the centre, scattered.
    EXPECT_LE((item->TargetPosition - engine::Vector3{60.0f, 0.0f, -60.0f}).Magnitude(),
              ActDroppedItem::DropCircleFar + 1e-3f);
}

}  // namespace
