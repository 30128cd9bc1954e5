// The head bars: one template load for two shows, the HP number and fills (0 for a missing
// maximum), the player's bar hidden at HP 0, the monster bar's hurt-only setting, the place 70
// above the entity and the buff icons passed on.
#include <gtest/gtest.h>

#include "assets/image_cache.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_buffs_container.h"
#include "modes/action/act_head_module.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"

namespace {

// Builds by hand the object a finished load would deliver. The monster bar binds just an HP fill,
// while the player bar binds six parts in sequence: HP number, HP fill, morale fill, name, career
// transform and buff list.
engine::GameObject* MakeBar(bool player) {
    engine::GameObject* root = engine::GameObject::Create("Bar");
    root->AddComponent<engine::RectTransform>();
    auto* widget = root->AddComponent<UIWidget>();
    auto child = [root](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(root->GetTransform(), false);
        return go;
    };
    if (!player) {
        widget->Bind(child("HP")->AddComponent<ImageCache>());
        return root;
    }
    widget->Bind(child("HPText")->AddComponent<engine::Text>());
    widget->Bind(child("HP")->AddComponent<ImageCache>());
    widget->Bind(child("Morale")->AddComponent<ImageCache>());
    widget->Bind(child("Name")->AddComponent<engine::Text>());
    widget->Bind(child("Career")->GetTransform());
    engine::GameObject* buffs = child("Buffs");
    // The object stays inactive until buff_Template is set, so the list is never active without
    // its template.
    buffs->SetActive(false);
    auto* list = buffs->AddComponent<PlayerBuffsContainer>();
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->GetTransform()->SetParent(buffs->GetTransform(), false);
    list->buff_Template = icon->AddComponent<engine::Image>();
    buffs->SetActive(true);
    widget->Bind(list);
    return root;
}

// Fixture that puts the test in charge of loading. LoadBar is replaced by a function that records
// the address in loads and parks the callback in waiting, and a bar arrives when the test calls
// Load. This lets a test act between the request and the arrival. The entity is a plain member
// with hand-set model values, not one made by the entity service.
class ActHeadTest : public action_test::ActionFixture {
protected:
    ActHeadTest() {
        MapCsUpdateMgr::Instance().Reset();
        engine::GameObject* root = engine::GameObject::Create("ActBattleUI");
        // Inactive until HeadContainer is assigned, so the UI becomes active with its container in
        // place.
        root->SetActive(false);
        engine::GameObject* heads = engine::GameObject::Create("Heads");
        heads->AddComponent<engine::RectTransform>();
        auto* ui = root->AddComponent<ActBattleUI>();
        ui->HeadContainer = heads->GetTransform();
        root->SetActive(true);
        ActHeadBarModule::LoadBar = [this](const std::string& url,
                                           std::function<void(engine::GameObject*)> done) {
            loads.push_back(url);
            waiting.push_back(std::move(done));
        };
        ActSceneLinks::Get().worldToUIPoint = [](engine::Vector3 w, engine::Transform*) {
            return engine::Vector2{w.x, w.z};
        };
        entity.transform = engine::GameObject::Create("Entity")->GetTransform();
        entity.transform->SetPosition({3.0f, 0.0f, 5.0f});
        entity.Model->maxHp = 2000000;
        entity.Model->initHp = 1234567;
        // A maximum of 0 with a current value of 10 makes the morale fill a division by zero
        // unless the module handles it.
        entity.Model->maxShiQi = 0;
        entity.Model->shiQi = 10;
        entity.Model->nikeName = "Hero";
        ActGameConfig::IsShowHurtMonsterHead = false;
    }
    ~ActHeadTest() override {
        // The hook is static and its lambda captures this fixture, so it must be cleared before
        // the fixture is gone.
        ActHeadBarModule::LoadBar = nullptr;
        ActGameConfig::IsShowHurtMonsterHead = false;
        MapCsUpdateMgr::Instance().Reset();
    }
    void Load(bool player) {
        // The callbacks are moved out first, so one that requests another bar adds to the emptied
        // list and not to the one being walked.
        auto done = std::move(waiting);
        waiting.clear();
        for (auto& d : done)
            d(MakeBar(player));
    }
    std::vector<std::string> loads;
    std::vector<std::function<void(engine::GameObject*)>> waiting;
    ActPlayerEntity entity;
};

TEST_F(ActHeadTest, PlayerBarShowsHpMoraleNameAndHidesAtZero) {
    ActHeadModule head;
    head.OnInit(&entity);
    head.Show();
    // The second Show comes while the first load is still pending and must not request another
    // bar.
    head.Show();
    ASSERT_EQ(loads, (std::vector<std::string>{"Assets/Art/Prefab/ActFight/ActPlayerHead.prefab"}));
    Load(true);
    ASSERT_TRUE(head.gameObject);
    EXPECT_EQ(head.gameObject->GetTransform()->Parent(), ActBattleUI::Inst()->HeadContainer.Get());
    EXPECT_EQ(head.HPText->text(), ActGameConfig::ConvertText(1234567, true));
    EXPECT_FLOAT_EQ(head.HPFill->FillAmount(), 1234567.0f / 2000000.0f);
    EXPECT_FLOAT_EQ(head.MoraleFill->FillAmount(), 0.0f) << "no maximum: empty, not NaN";
    EXPECT_EQ(head.HPFill->spriteName, ActBattlingAtlasKey::img_jindu_shang01) << "own team";
    EXPECT_TRUE(head.gameObject->ActiveSelf());
    entity.Model->initHp = 0;
    head.RefreshHead();
    EXPECT_FALSE(head.gameObject->ActiveSelf());
    // Hiding at HP 0 is not final: the next refresh with HP above 0 brings the same bar back.
    entity.Model->initHp = 5;
    head.RefreshHead();
    EXPECT_TRUE(head.gameObject->ActiveSelf());
    // The bar is placed in LateUpdate. The projected y is 5, and the offset of 70 makes it 75.
    head.LateUpdate(0.0f);
    EXPECT_EQ(head.gameObject->GetComponent<engine::RectTransform>()->AnchoredPosition3D(),
              (engine::Vector3{3.0f, 75.0f, 0.0f}));
    // Buff icons reach the list; hiding empties it.
    ::Arpg_SkillBuff row;
    row.ID = 3;
    row.BuffIcon = "stun";
    BufferInfo info;
    info.bufferId = 3;
    // buffCfg points at the local row, so the row has to outlive the use of info.
    info.buffCfg = &row;
    head.OnAddOrDelBuff(info, true);
    EXPECT_EQ(head.Buffs_PlayerBuffsContainer->Items().size(), 1u);
    head.Hide();
    EXPECT_TRUE(head.Buffs_PlayerBuffsContainer->Items().empty());
    EXPECT_FALSE(head.gameObject->ActiveSelf());
    head.Show();
    EXPECT_EQ(loads.size(), 1u) << "the bar stays loaded";
    head.Dispose();
    EXPECT_FALSE(head.IsStartLoading);
}

TEST_F(ActHeadTest, MonsterBarOnlyWhenHurtWithTheSetting) {
    ActGameConfig::IsShowHurtMonsterHead = true;
    // Starts at full HP, the upper limit of the hurt-only rule: with the setting on, the bar shows
    // while HP is above 0 and below the maximum.
    entity.Model->initHp = entity.Model->maxHp;
    ActMonsterHeadModule head;
    head.OnInit(&entity);
    head.TryShow();
    Load(false);
    ASSERT_TRUE(head.gameObject);
    EXPECT_FALSE(head.gameObject->ActiveSelf()) << "full HP";
    // One point below the maximum already counts as hurt.
    entity.Model->initHp -= 1;
    head.RefreshHead();
    EXPECT_TRUE(head.gameObject->ActiveSelf());
    entity.Model->initHp = 0;
    head.RefreshHead();
    EXPECT_FALSE(head.gameObject->ActiveSelf());
    // HP and maximum are now both 0, where a plain division would give NaN.
    entity.Model->maxHp = 0;
    head.RefreshHead();
    EXPECT_FLOAT_EQ(head.HPFill->FillAmount(), 0.0f);
}

TEST_F(ActHeadTest, MonsterBarsOffWhenTheSettingIsCleared) {
    ActGameConfig::IsShowMonsterHead = false;
    ActMonsterHeadModule head;
    head.OnInit(&entity);
    head.TryShow();
    // The flag is static and this fixture's destructor resets only IsShowHurtMonsterHead, so the
    // test restores it here, once TryShow has run.
    ActGameConfig::IsShowMonsterHead = true;
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(head.IsShowing);
}

}  // namespace
