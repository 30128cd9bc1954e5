// The hit counter: the own role's count in one pooled item, given back at 0 or when the list has
// no own role, parked off screen while none shows, and following its entity 50 above.
#include <gtest/gtest.h>

#include "assets/g_object_pool.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_ui_module.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"

namespace {

// Builds the smallest interface the module needs: a panel template whose slot 0 is Top, where the
// counter hangs, and an item template whose slot 0 is its text. The tests read both through these
// slot numbers, so the order of the Bind calls matters.
class ActUIModuleTest : public action_test::ActionFixture {
protected:
    ActUIModuleTest() {
        UIWidget::RegisterCopyRedirect();  // copies of templates point at their own slots
        MapCsUpdateMgr::Instance().Reset();
        engine::GameObject* root = engine::GameObject::Create("ActBattleUI");
        // Kept inactive until both templates are assigned, so ActBattleUI does not start with
        // empty fields.
        root->SetActive(false);
        engine::GameObject* panels = engine::GameObject::Create("Panels");
        panels->AddComponent<engine::RectTransform>();
        engine::GameObject* panel = engine::GameObject::Create("ActEntityUI");
        panel->AddComponent<engine::RectTransform>();
        panel->GetTransform()->SetParent(panels->GetTransform(), false);
        engine::GameObject* top = engine::GameObject::Create("Top");
        top->AddComponent<engine::RectTransform>();
        top->GetTransform()->SetParent(panel->GetTransform(), false);
        panel->AddComponent<UIWidget>()->Bind(top->GetTransform());
        engine::GameObject* item = engine::GameObject::Create("ActBehitItem");
        item->AddComponent<UIWidget>()->Bind(item->AddComponent<engine::Text>());
        auto* ui = root->AddComponent<ActBattleUI>();
        ui->ActEntityUI = panel->GetTransform();
        ui->ActBehitItem = item->GetTransform();
        root->SetActive(true);
        // Maps world x and z straight to interface x and y, so the entity at (4, 0, 6) appears at
        // (4, 6).
        ActSceneLinks::Get().worldToUIPoint = [](engine::Vector3 w, engine::Transform*) {
            return engine::Vector2{w.x, w.z};
        };
        // Lists passed to SetBetHitNum hold pairs of role index and count; only pairs with index 3
        // belong to the own role.
        ActGameModel::MyRoleIndex = 3;
        entityObj = engine::GameObject::Create("Entity");
        entity.transform = entityObj->GetTransform();
        entityObj->GetTransform()->SetPosition({4.0f, 0.0f, 6.0f});
        module.OnInit(&entity);
        module.Show();
    }
    ~ActUIModuleTest() override {
        // Hidden while the entity and the registry can still be used, before the members go.
        module.Hide();
        MapCsUpdateMgr::Instance().Reset();
    }
    engine::Vector3 PanelAt() const {
        return module.uiTransform->GetGameObject()
            ->GetComponent<engine::RectTransform>()
            ->AnchoredPosition3D();
    }
    std::string Count() const {
        return module.atkBitHit->widget->TryFindComponent<engine::Text>(0, "Text")->text();
    }

    engine::GameObject* entityObj = nullptr;
    // Declared before the module, which keeps a pointer to it, so the module is destroyed first.
    ActPlayerEntity entity;
    ActUIModule module;
};

TEST_F(ActUIModuleTest, OwnRolesCountInOneItemGivenBackAtZero) {
    ASSERT_TRUE(module.gameObject);
    module.SetBetHitNum({{5, 9}});
    EXPECT_FALSE(module.IsNeedUpdate()) << "no own role in the list";
    module.SetBetHitNum({{5, 9}, {3, 3}});
    ASSERT_TRUE(module.atkBitHit);
    // The address is kept to tell a reused item from a new one, also after the module has given it
    // up.
    ActBehitItem* first = module.atkBitHit.get();
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(first->gameObject->GetTransform()->Parent(), module.widget->Get(0)->GetTransform());
    // A new count rewrites the text of the item already showing and takes no second one from the
    // pool.
    module.SetBetHitNum({{3, 5}});
    EXPECT_EQ(module.atkBitHit.get(), first);
    EXPECT_EQ(Count(), "5");
    module.SetBetHitNum({{3, 0}});
    EXPECT_FALSE(module.atkBitHit);
    EXPECT_FALSE(first->gameObject->ActiveSelf()) << "back in the pool";
    module.SetBetHitNum({{3, 2}});
    EXPECT_EQ(module.atkBitHit.get(), first) << "taken from the pool again";
    // A list that leaves the own role out ends the count just as a 0 does.
    module.SetBetHitNum({{7, 2}});
    EXPECT_FALSE(module.atkBitHit);
}

TEST_F(ActUIModuleTest, ParkedWhileNoneShowsAndFollowsFiftyAbove) {
    module.LateUpdate(0.0f);
    EXPECT_EQ(PanelAt(), (engine::Vector3{0.0f, -1000.0f, 0.0f}));
    module.SetBetHitNum({{3, 1}});
    module.LateUpdate(0.0f);
    // x is taken over as it is, and y is the mapped 6 plus 50.
    EXPECT_EQ(PanelAt(), (engine::Vector3{4.0f, 56.0f, 0.0f}));
    module.Hide();
    EXPECT_FALSE(module.IsNeedUpdate());
    // Called by hand, since a hidden module asks for no updates; the panel must go back to its
    // parking place and not stay at the last position.
    module.LateUpdate(0.0f);
    EXPECT_EQ(PanelAt(), (engine::Vector3{0.0f, -1000.0f, 0.0f}));
}

}  // namespace
