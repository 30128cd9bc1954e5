// Damage numbers: the queue of four per parent, the sign and template by type, the budget of a
// physics step, skipped types, the rise and pop over half a second, and the zoom limit.

#include "worldmap/battle/battle_floating_text_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/game_entry.h"
#include "util/ui_widget.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/world_map_battle_ui.h"

namespace {

class BattleFloatingTextTest : public ::testing::Test {
protected:
    BattleFloatingTextTest() {
        UIFramework::Startup();
        // Each template holds its text as the first entry of its widget, which is where TextOf
        // looks for it. The object name equals the file name, so a clone's name tells which
        // template it came from.
        for (const char* name :
             {"WorldMapFloatingGrayText", "WorldMapFloatingRedText", "WorldMapFloatingGreenText"})
            dir.Write(std::string("Assets/Art/Prefab/UI/") + name + ".prefab",
                      std::string(R"({"name": ")") + name +
                          R"(", "components": ["RectTransform", {"type": "UIWidget", "array": ["txt:Text"]}],
                              "children": [{"name": "txt", "components": ["RectTransform", "Text"]}]})");
        // The files are read on the calling thread, which leaves just the frames run by Physics to
        // wait for.
        resource =
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        GameEntry::SetResource(resource);
        engine::GameObject* hud = engine::GameObject::Create("WorldMapBattleUI");
        for (const char* name : {"gray", "red", "green"}) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->GetTransform()->SetParent(hud->GetTransform(), false);
            containers.push_back(c->GetTransform());
        }
        auto* ui = hud->AddComponent<WorldMapBattleUI>();
        ui->HurtGrayTextContainer = containers[0];
        ui->HurtRedTextContainer = containers[1];
        ui->HurtGreenTextContainer = containers[2];
        // Called once the three containers are set, so that the HUD has them when it sets itself
        // up.
        ui->Awake();
        // The manager is a singleton: texts or a switched-off state from an earlier test would
        // otherwise carry over into this one.
        Mgr().Clear();
        Mgr().IsEnable = true;
    }
    ~BattleFloatingTextTest() override {
        // The texts are dropped first, while the HUD and the resource component they came from are
        // still there.
        Mgr().Clear();
        WorldMapBattleUI::ResetInst();
        GameEntry::SetResource(nullptr);
        MBattleData::ResetDefaults();
        UIFramework::Reset();
    }
    // The physics-step start, then the frames the template loads finish in.
    void Physics() {
        Mgr().FixedUpdate();
        player.RunFrames(2);
    }
    static BattleFloatingTextMgr& Mgr() { return BattleFloatingTextMgr::Instance(); }
    engine::Transform* Parent(const std::string& name = "head") {
        return engine::GameObject::Create(name)->GetTransform();
    }
    static std::string TextOf(const BattleFloatingTextMgr::FloatingTextObj& obj) {
        return obj.widget->TryFindComponent<engine::Text>(0, "Text")->text();
    }
    static std::string TemplateOf(const BattleFloatingTextMgr::FloatingTextObj& obj) {
        return obj.entity->Name();
    }

    // Declared first and therefore destroyed last, after the scratch directory and the resource
    // component.
    engine::Player player{engine::Player::Settings{}};
    engine::test::ScratchDir dir;
    std::shared_ptr<engine::ResourceComponent> resource;
    std::vector<engine::Transform*> containers;
};

TEST_F(BattleFloatingTextTest, FourWaitPerParentAndHealingShowsGreenWithAPlus) {
    engine::Transform* head = Parent();
    // The values 10 to 14 are queued for one parent; the fifth finds four waiting and is dropped.
    for (int i = 0; i < 5; ++i)
        Mgr().Create(head, 10 + i, AttackType::Hit);
    EXPECT_EQ(Mgr().Waiting(head), 4u);
    Physics();
    // A parent starts one text per physics step, and the oldest goes first, so "10" is the one
    // shown.
    ASSERT_EQ(Mgr().PlayingTextList().size(), 1u);
    EXPECT_EQ(TextOf(Mgr().PlayingTextList()[0]), "10");
    EXPECT_EQ(Mgr().PlayingTextList()[0].entity->GetTransform()->Parent(), containers[0]);

    struct Case {
        std::int64_t hp;
        AttackType type;
        std::string text;
        std::string templ;
    };
    // Sign and template are decided separately. -120 is healing and shows its absolute value with
    // a plus on green; 0 also gets the plus but keeps the red template of its type; 7 is damage
    // and has no sign.
    for (const Case& c : {Case{-120, AttackType::Skill, "+120", "WorldMapFloatingGreenText(Clone)"},
                          Case{0, AttackType::Skill, "+0", "WorldMapFloatingRedText(Clone)"},
                          Case{7, AttackType::WuShenSkill, "7", "WorldMapFloatingRedText(Clone)"}}) {
        // A new parent for each case, so its queue holds this text alone and the text starts in
        // the very next step.
        engine::Transform* p = Parent();
        Mgr().Create(p, c.hp, c.type);
        Physics();
        const auto& list = Mgr().PlayingTextList();
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(TextOf(list.back()), c.text);
        EXPECT_EQ(TemplateOf(list.back()), c.templ);
    }
}

TEST_F(BattleFloatingTextTest, APhysicsStepStartsFiftyParentsAndSkipsTypesWithoutATemplate) {
    // One text for each of sixty parents, because a single parent would start only one per step
    // and never reach the budget.
    for (int i = 0; i < 60; ++i)
        Mgr().Create(Parent(), 5, AttackType::Hit);
    Physics();
    EXPECT_EQ(Mgr().PlayingTextList().size(), 50u);
    Physics();
    // The ten parents left over from the first step get their turn in the second: 50 + 10.
    EXPECT_EQ(Mgr().PlayingTextList().size(), 60u);

    engine::Transform* p = Parent();
    // The first two types have no template. They are passed over within the same step, so the
    // third text does not have to wait two steps behind them.
    Mgr().Create(p, 3, AttackType::NewCri);
    Mgr().Create(p, 4, AttackType::Dropped);
    Mgr().Create(p, 9, AttackType::Cri);
    Physics();
    ASSERT_EQ(Mgr().PlayingTextList().size(), 61u);
    EXPECT_EQ(TextOf(Mgr().PlayingTextList().back()), "9");
}

TEST_F(BattleFloatingTextTest, ATextRisesAndPopsForHalfASecondThenTheNextReusesAPooledObject) {
    engine::Transform* a = Parent("a");
    engine::Transform* b = Parent("b");
    Mgr().Create(a, 1, AttackType::Hit);
    Physics();
    ASSERT_EQ(Mgr().PlayingTextList().size(), 1u);
    UIWidget* widget = Mgr().PlayingTextList()[0].widget.Get();
    // Reads the scale afresh at each call, so it can be used after every update.
    const auto scale = [&] { return widget->GetTransform()->LocalScale().x; };
    // The updates add up to 0.1, 0.25, 0.35, 0.45 and 0.5 seconds. The scale is 1.5 at the first
    // two and back to 1 at the third.
    Mgr().Update(0.1f);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    Mgr().Update(0.15f);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    Mgr().Update(0.1f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // The text rises 50 units per second: after 0.35 s it stands at 17.5.
    EXPECT_FLOAT_EQ(widget->tra()->AnchoredPosition().y, 50.0f * 0.35f);
    Mgr().Create(b, 2, AttackType::Hit);
    // The text waiting for b does not start here: updates only move and end the playing texts, and
    // new ones start in a physics step.
    Mgr().Update(0.1f);
    EXPECT_EQ(Mgr().PlayingTextList().size(), 1u);  // 0.45 s
    Mgr().Update(0.05f);
    EXPECT_TRUE(Mgr().PlayingTextList().empty());
    // A finished object is moved far out of view and kept for the pool, not destroyed.
    EXPECT_EQ(widget->GetTransform()->Position().x, -9999.0f);
    // b's text takes the pooled object of a's.
    Physics();
    ASSERT_EQ(Mgr().PlayingTextList().size(), 1u);
    EXPECT_EQ(Mgr().PlayingTextList()[0].widget.Get(), widget);
    EXPECT_EQ(TextOf(Mgr().PlayingTextList()[0]), "2");
}

TEST_F(BattleFloatingTextTest, ZoomingOutDropsWaitingTextsAndLetsPlayingOnesFinish) {
    engine::Transform* p = Parent();
    Mgr().Create(p, 1, AttackType::Hit);
    Physics();
    // The first text is already playing; these two are still queued when the zoom changes.
    Mgr().Create(p, 2, AttackType::Hit);
    Mgr().Create(p, 3, AttackType::Hit);
    Mgr().SetZoomType(MBattleData::BattleFloatingTextZoom + 1);
    EXPECT_FALSE(Mgr().IsEnable);
    EXPECT_EQ(Mgr().Waiting(p), 0u);
    EXPECT_EQ(Mgr().PlayingTextList().size(), 1u);
    // Updates go on while the manager is disabled; otherwise the playing text would stay on the
    // screen.
    Mgr().Update(0.5f);
    EXPECT_TRUE(Mgr().PlayingTextList().empty());
    // The limit itself still shows texts; one step beyond it does not.
    Mgr().SetZoomType(MBattleData::BattleFloatingTextZoom);
    EXPECT_TRUE(Mgr().IsEnable);

    // Clearing a parent drops its queue; the key is then skipped by the next physics step.
    Mgr().Create(p, 4, AttackType::Hit);
    Mgr().Clear(p);
    Physics();
    EXPECT_TRUE(Mgr().PlayingTextList().empty());
    // A null parent must be accepted; the test passes here if the call returns.
    Mgr().Clear(nullptr);
}

}  // namespace
