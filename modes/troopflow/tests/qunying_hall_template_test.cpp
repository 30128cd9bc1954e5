// The demo's hero hall template: the controller's camera and four tables, the turntable's angles,
// each table's body on the layer "QunyingTable" with its collider, its five gems, its effects and
// its hero, whose display holds the 13 slots; a copy's references point into the copy.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "modes/troopflow/qunying_hall_ctrl.h"
#include "modes/troopflow/qunying_hero.h"
#include "modes/troopflow/qunying_rotate.h"
#include "modes/troopflow/qunying_table.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"
#include "platform/types/component_types.h"
#include "ui/framework/widgets/widget_template_fields.h"
#include "util/ui_widget.h"

namespace qunying_hall_template_test {
namespace {

constexpr const char* kHallTemplatePath = "Assets/Art/Prefab/QunyingHall/QunyingHall.prefab";
constexpr int kHallTemplateLayer = 28;  // "QunyingTable" among the client's layers

void RegisterHallTemplateTypes() {
    // The static's initialiser runs once per process, so several tests may call this. It has to
    // run before the template is loaded, since loading needs the component types by name.
    static const bool registered = [] {
        engine::ComponentTypes::Register<UIWidget>("UIWidget");
        RegisterWidgetTemplateFields();
        UIWidget::RegisterCopyRedirect();
        QunyingHall::RegisterTemplates();
        return true;
    }();
    (void)registered;
}

// Walks up from `t` itself, so a node counts as below itself; a null `t` gives false.
bool HallTemplateBelow(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->Parent())
        if (t == root) return true;
    return false;
}

// The tables of the hall below `root`, with what each must hold.
void ExpectHallParts(engine::GameObject* root) {
    // Runs on the loaded template and again on its copy. A failed ASSERT leaves this helper but
    // not the test that called it, so the caller's next lines still run.
    auto* ctrl = root->GetComponent<QunyingHallCtrl>();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_NE(ctrl->camera.Get(), nullptr);
    // Compared with the camera found below this very root: a copy that still points to the
    // template's camera fails here.
    EXPECT_EQ(ctrl->camera->GetTransform(), root->GetTransform()->Find("QunyingHallCamera"));
    engine::Transform* turntable = root->GetTransform()->Find("Turntable");
    ASSERT_NE(turntable, nullptr);
    auto* rotate = turntable->GetGameObject()->GetComponent<QunyingRotate>();
    ASSERT_NE(rotate, nullptr);
    // The tables stand a quarter turn apart and the bounds lie halfway between them: 45 separates
    // the tables at 0 and 90. Past 315 the table at 0 is in front again.
    EXPECT_EQ(rotate->degrees, (std::vector<float>{0, 90, 180, 270}));
    EXPECT_EQ(rotate->degreeLimit, (std::vector<float>{0, 45, 135, 225, 315}))
        << "one bound a table after the unread first";
    ASSERT_EQ(ctrl->tableList.size(), 4u);
    ASSERT_EQ(rotate->tables.size(), 4u);
    for (std::size_t i = 0; i < ctrl->tableList.size(); ++i) {
        SCOPED_TRACE(i);
        QunyingTable* table = ctrl->tableList[i].Get();
        ASSERT_NE(table, nullptr);
        // The controller and the turntable must list the same tables in the same order, because
        // one table number is used with both.
        EXPECT_EQ(rotate->tables[i].Get(), table);
        EXPECT_EQ(table->GetTransform()->Parent(), turntable);
        ASSERT_NE(table->selfRender.Get(), nullptr);
        engine::GameObject* body = table->selfRender->GetGameObject();
        // The layer and the collider have to be on the same object for a tap to find it.
        EXPECT_EQ(body->Layer(), kHallTemplateLayer) << "taps hit the body";
        EXPECT_NE(body->GetComponent<engine::BoxCollider>(), nullptr);
        ASSERT_EQ(table->baoshiRender.size(), 5u);
        for (const auto& gem : table->baoshiRender)
            EXPECT_NE(gem.Get(), nullptr);
        EXPECT_NE(table->effYellow.Get(), nullptr);
        EXPECT_NE(table->effRed.Get(), nullptr);
        EXPECT_NE(table->effCollection.Get(), nullptr);
        QunyingHero* hero = table->m_oCurHero.Get();
        ASSERT_NE(hero, nullptr);
        // The hero hangs directly below its table and the display directly below the hero, so both
        // follow the table as it turns.
        EXPECT_EQ(hero->GetTransform()->Parent(), table->GetTransform());
        ASSERT_NE(hero->widget.Get(), nullptr);
        EXPECT_EQ(hero->widget->GetTransform()->Parent(), hero->GetTransform());
        // Asserted before the loop, so that the slots read below exist.
        ASSERT_EQ(hero->widget->Size(), 13);
        for (int k = 0; k < 13; ++k)
            EXPECT_NE(hero->widget->Get(k), nullptr) << "slot " << k;
    }
}

TEST(QunyingHallTemplateTest, TheDemoHallHoldsFourTablesWithHeroesAndDisplaysAndCopiesReferToTheirOwn) {
    // The player has to exist before the load, because its frames carry the load on.
    engine::Player player;
    RegisterHallTemplateTypes();
    const std::filesystem::path demo = std::filesystem::path(engine::test::SourceDir()) / "demo";
    engine::ResourceComponent resources(demo, engine::AssetFolder::ReadOn::Caller);
    // Both results are captured by reference and are declared before the callbacks that write
    // them. `failure` becomes the text of the assertion below.
    engine::GameObject* loaded = nullptr;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        // An asset that is not a game object leaves `loaded` null, and the test stops at the
        // assertion.
        loaded = dynamic_cast<engine::GameObject*>(asset);
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                            const std::any&) { failure = message; };
    resources.LoadAsset(kHallTemplatePath, engine::AssetKind::GameObject, callbacks);
    // The callback may come in a later frame. The loop stops at the first result of either kind
    // and gives up after three frames, so a load that does not answer cannot hang the test.
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    ASSERT_NE(loaded, nullptr) << failure;
    ExpectHallParts(loaded);

    // A copy below an inactive holder (nothing wakes): every reference moved into the copy.
    engine::GameObject* holder = engine::GameObject::Create("HallHolder");
    // Switched off before the copy is made; a copy below an active parent would wake as soon as it
    // is created.
    holder->SetActive(false);
    engine::GameObject* copy = engine::Object::Instantiate(loaded, holder->GetTransform(), false);
    ASSERT_NE(copy, nullptr);
    // Shows that the copy is complete; the checks that follow show whom its references belong to.
    ExpectHallParts(copy);
    const auto* ctrl = copy->GetComponent<QunyingHallCtrl>();
    EXPECT_TRUE(HallTemplateBelow(ctrl->camera->GetTransform(), copy->GetTransform()));
    for (const auto& ref : ctrl->tableList) {
        EXPECT_TRUE(HallTemplateBelow(ref->GetTransform(), copy->GetTransform()));
        const QunyingHero* hero = ref->m_oCurHero.Get();
        ASSERT_NE(hero, nullptr);
        // Checked against the table and not just the hall, so a reference that slipped to a
        // neighbouring table is found as well.
        EXPECT_TRUE(HallTemplateBelow(ref->selfRender->GetTransform(), ref->GetTransform()));
        EXPECT_TRUE(HallTemplateBelow(hero->GetTransform(), ref->GetTransform()));
        for (int k = 0; k < hero->widget->Size(); ++k)
            EXPECT_TRUE(HallTemplateBelow(hero->widget->Get(k)->GetTransform(), hero->GetTransform()))
                << "slot " << k << " of the copy's display lies outside the copy";
    }
}

}  // namespace
}  // namespace qunying_hall_template_test
