// Gates: a multiplying gate copies every fresh own fighter (never the same fighter twice, copies
// skip the gate that made them), a counting-down gate kills fighters while its count runs down and
// then goes, enemies pass, bar heights and colours follow the record and row, and a use flashes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/CutVxBuilding.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/cutvx_tally.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"

namespace {

using CutVx::ColorCampType;
using CutVx::CutVx_Player;

// Adds the model container to the registry links. The fixture fills in this pointer and the
// inherited controller before it installs the level, because ownership is handed over at that
// point.
class CutVxTallyLevel : public CutVx::CutVxRegistryLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    engine::Transform* container = nullptr;
};

// The step of 0.125 s is exact in binary and longer than the 0.1 s flash, so a single frame is
// enough to end one.
engine::Player::Settings CutVxTallyFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.125;
    return s;
}

class CutVxTallyTest : public ::testing::Test {
protected:
    CutVxTallyTest() : player(CutVxTallyFrames()) {
        auto owned = std::make_unique<CutVxTallyLevel>();
        owned->container = engine::GameObject::Create("ModelContainer")->GetTransform();
        // The level holds a plain pointer to a member of the fixture, so it has to be uninstalled
        // before the controller is destroyed.
        owned->controller = &controller;
        CutVx::CutVxLevelLinks::Install(std::move(owned));
    }
    // The order matters: the controller releases its units while the level links are still
    // installed, then the level goes, and the class pools are emptied last, after units have had
    // the chance to return to them.
    ~CutVxTallyTest() override {
        controller.Release();
        CutVx::CutVxLevelLinks::Install(nullptr);
        Pool::ClassObjPool<CutVx_Player>::Clear();
        Pool::ClassObjPool<CutVx::CutVx_Tally>::Clear();
    }

    // A gate object as a model brings it: trigger box, count text and bar below it.
    CutVxTally* Gate(int subtype, int num, std::string colors = "", float width = 2.0f) {
        auto* go = engine::GameObject::Create("gate");
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* text = engine::GameObject::Create("count")->AddComponent<engine::TextMesh>();
        text->GetTransform()->SetParent(go->GetTransform());
        auto* bar = engine::GameObject::Create("bar")->AddComponent<engine::MeshRenderer>();
        bar->GetTransform()->SetParent(go->GetTransform());
        // The depth of 0.4 differs from the other two axes, so a later check can show that the
        // gate sets width and height but leaves z alone.
        bar->GetTransform()->SetLocalScale({1.0f, 1.0f, 0.4f});
        auto* gate = go->AddComponent<CutVxTally>();
        gate->tallyCount = text;
        gate->tallyBG = bar;
        // The gate receives a raw pointer to its row. Each row sits in its own allocation, so the
        // pointer stays valid when a later gate makes the vector grow.
        rows.push_back(std::make_unique<CutVxBuilding>());
        rows.back()->subtype = subtype;
        rows.back()->bgColors = std::move(colors);
        auto rec = std::make_shared<CutVx::DTallyObstacle>();
        rec->Num = num;
        rec->Width = width;
        rec->MoveRange = 4.0f;
        rec->_Position = {1.0f, 0.0f, 10.0f};
        // Must run before SetData, which needs what Start has prepared.
        player.RunFrame();  // Start: the collider and the clone id
        gate->SetData(rec, rows.back().get());
        return gate;
    }
    CutVx_Player* Fighter(ColorCampType camp) {
        auto rec = std::make_shared<CutVx::DSoldierObstacle>();
        rec->CampType = camp;
        rec->formations = {{0.0f, 0.0f, 0.0f}};
        // Units draw their index from this static counter, which holds the last one given out.
        // With the counter at 10000 the new fighter becomes 10001, so the index has to be worked
        // out before the fighter is made. The single formation entry above yields a single
        // fighter.
        const std::int32_t first = CutVx::CutVx_UnitBase::HasCodeIndex + 1;
        if (camp == ColorCampType::MySelf)
            controller.ClonePlayer(rec, {}, 0);
        else
            controller.InitPlayers({rec});
        return controller.GetPlayerById(first);
    }
    // Raises the trigger event by hand, so a fighter enters a gate wherever both stand and no
    // physics step is needed.
    static void Enter(CutVxTally* gate, CutVx_Player* p) {
        engine::PhysicsEvents::TriggerEnter(gate->GetGameObject()->GetComponent<engine::BoxCollider>(),
                                            p->gameObject()->GetComponent<engine::SphereCollider>());
    }
    // Counts the fighters of the own camp including copies, which is how the tests see what a gate
    // produced.
    int OwnCount() { return static_cast<int>(controller.GetEntityDomain(ColorCampType::MySelf)->size()); }
    // The gate's colour is read back from the renderer's property block, the place where the gate
    // puts it.
    static engine::Color BarColor(CutVxTally* gate) {
        engine::MaterialPropertyBlock block;
        gate->tallyBG->GetPropertyBlock(block);
        return block.GetColor(CutVxTally::_Color());
    }

    // Members go in reverse order: the rows first, then the controller, then the player. By then
    // the destructor body has already released the controller's units.
    engine::Player player;
    CutVx::CutVxPlayerController controller;
    std::vector<std::unique_ptr<CutVxBuilding>> rows;
};

TEST_F(CutVxTallyTest, TimesGateCopiesEachFreshFighterOnceAndCopiesSkipTheirOwnGate) {
    CutVxTally* x3 = Gate(1, 3);
    CutVxTally* x1 = Gate(1, 1);
    CutVxTally* other = Gate(1, 2);
    EXPECT_EQ(x3->tallyCount->Text(), "x3");
    EXPECT_TRUE(x3->IsMoveing);
    ASSERT_NE(x3->HashCode, 0);

    CutVx_Player* own = Fighter(ColorCampType::MySelf);
    ASSERT_NE(own, nullptr);
    // A gate of one adds 1 - 1 = 0 fighters, but it still writes its HashCode into the fighter's
    // CloneId, the mark that tells a gate whom it has already handled.
    Enter(x1, own);
    EXPECT_EQ(OwnCount(), 1) << "x1 marks the fighter but makes no copy";
    EXPECT_EQ(own->CloneId, x1->HashCode);
    EXPECT_FALSE(x1->IsMoveing) << "an entered gate stops for good";

    // The mark is now that of x1, so x3 sees a fresh fighter and adds 3 - 1 = 2 copies, three
    // fighters in all. The second entry finds x3's own mark and does nothing.
    Enter(x3, own);
    EXPECT_EQ(OwnCount(), 3);
    Enter(x3, own);
    EXPECT_EQ(OwnCount(), 3) << "the same fighter is not multiplied twice";
    CutVx_Player* copy = nullptr;
    // Any copy will do; the loop keeps the last one it meets that is not the original.
    for (const auto& [index, p] : *controller.GetEntityDomain(ColorCampType::MySelf))
        if (p != own) copy = p;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CloneId, x3->HashCode);
    // Copies appear within 0.2 of the gate on x and on z, and the small extra allows for rounding.
    // The gate has no parent, so its local position is also its world position.
    const engine::Vector3 d = copy->Position() - x3->GetTransform()->LocalPosition();
    EXPECT_LE(std::abs(d.x), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(d.z), 0.2f + 1e-5f);
    Enter(x3, copy);
    EXPECT_EQ(OwnCount(), 3) << "a copy never triggers the gate that made it";
    // A gate of two adds one, 3 + 1 = 4, since the copy carries the mark of x3 and not of this
    // gate.
    Enter(other, copy);
    EXPECT_EQ(OwnCount(), 4) << "but it does trigger another gate";
}

TEST_F(CutVxTallyTest, CountingDownGateKillsWhileItCountsAndIsThenRemoved) {
    CutVxTally* gate = Gate(2, 3, "#ff0000");
    EXPECT_EQ(gate->tallyCount->Text(), "-3");
    // The gate's unit as the registry holds it.
    CutVx::CutVx_Tally* bound = Pool::ClassObjPool<CutVx::CutVx_Tally>::Get();
    bound->index = 777001;
    controller.mOthers.Add(bound->index, bound);
    // Binding ties the component to its registered unit. Without it the gate would have no unit to
    // take out of mOthers once its count is used up.
    gate->BindObstacle(bound);

    // An enemy is left alive and also uses up none of the count, so the three own fighters below
    // meet the full 3.
    CutVx_Player* enemy = Fighter(ColorCampType::Enemy);
    Enter(gate, enemy);
    EXPECT_FALSE(enemy->IsDead) << "enemies pass";
    EXPECT_EQ(gate->num, 3);

    std::vector<std::string> texts;
    // Each fighter costs one: 3 goes to 2, 1 and 0. The label puts a minus before the count,
    // except at zero, which reads "0" and not "-0".
    for (int i = 0; i < 3; ++i) {
        CutVx_Player* own = Fighter(ColorCampType::MySelf);
        Enter(gate, own);
        EXPECT_TRUE(own->IsDead);
        texts.push_back(gate->tallyCount->Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-2", "-1", "0"}));
    EXPECT_EQ(controller.mOthers.Count(), 0) << "an exhausted gate is removed";
    // The component made by the test is still there after its unit left the registry, so it can be
    // entered again. With num at 0 it must let the fighter through.
    CutVx_Player* fourth = Fighter(ColorCampType::MySelf);
    Enter(gate, fourth);
    EXPECT_FALSE(fourth->IsDead) << "nothing left to kill with";
}

TEST_F(CutVxTallyTest, BarHeightsAndColoursFollowTheCountAndTheRow) {
    struct Case {
        int subtype, num;
        const char* colors;
        float height;
        engine::Color color;
    };
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The multiplying rows choose a colour by counting the parts from 0, so Num 2 takes the third,
    // blue, and Num 3 runs past the list and ends in black. In the third row part 1 is "#zz",
    // which is no colour and gives black too. The counting-down rows use their one colour whatever
    // the count.
    const Case cases[] = {
        {1, 2, "#ff0000|#00ff00|#0000ff", 0.01f, blue},                    // Times: part Num of the list
        {1, 3, "#ff0000|#00ff00|#0000ff", 0.01f, engine::Color::Black()},  // past the list
        {1, 1, "nonsense|#zz", 0.01f, engine::Color::Black()},
        {2, 3, "#ff0000", 0.015f, red},                  // HurtCount: num x 0.005
        {2, 1, "#ff0000", 0.01f, red},                   // never below 0.01
        {7, 2, "#ff0000|#00ff00|#0000ff", 0.01f, blue},  // other subtypes multiply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subtype) + " " + std::to_string(c.num) + " " + c.colors);
        CutVxTally* gate = Gate(c.subtype, c.num, c.colors, 3.0f);
        engine::Transform* bar = gate->tallyBG->GetTransform();
        // For the counting-down gate 3 x 0.005 gives 0.015, while 1 x 0.005 gives 0.005 and is
        // raised to 0.01.
        EXPECT_FLOAT_EQ(bar->LocalScale().y, c.height);
        EXPECT_FLOAT_EQ(bar->LocalScale().x, 3.0f);
        EXPECT_FLOAT_EQ(bar->LocalScale().z, 0.4f);
        // Half the height lifts the bar so that its lower edge rests at zero, and the text sits
        // 0.001 above its top. A height of 0.015 puts them at 0.0075 and 0.016.
        EXPECT_FLOAT_EQ(bar->LocalPosition().y, c.height * 0.5f);
        EXPECT_FLOAT_EQ(gate->tallyCount->GetTransform()->LocalPosition().y, c.height + 0.001f);
        EXPECT_EQ(BarColor(gate), c.color);
        // The trigger box takes the record's width as well, so the area that reacts matches the
        // bar on screen.
        EXPECT_FLOAT_EQ(gate->mCollider->Size().x, 3.0f);
    }
}

TEST_F(CutVxTallyTest, AUseFlashesWhiteForATenthOfASecond) {
    CutVxTally* gate = Gate(1, 2, "#ff0000|#00ff00|#0000ff");
    Enter(gate, Fighter(ColorCampType::MySelf));
    EXPECT_TRUE(gate->IsStepOn);
    EXPECT_EQ(BarColor(gate), engine::Color::White());
    // A second use during the flash must not take white for the bar's own colour, or the last
    // check would not find blue again.
    gate->TallyStepOn();  // already flashing
    player.RunFrame();    // 0.125 s > 0.1 s
    EXPECT_FALSE(gate->IsStepOn);
    EXPECT_EQ(BarColor(gate), (engine::Color{0, 0, 1, 1}));
}

TEST_F(CutVxTallyTest, TheRegistryMakesGatesFromTheirRecordsAndNothingWithoutARow) {
    // Static, so the lambda below can return its address without capturing anything.
    static CutVxBuilding row;
    row.Id = 3;
    row.subtype = 1;
    row.ResUrl = "Assets/Art/Prefab/CutVx/NoSuchGate.prefab";
    auto* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetCutVxBuildingById");
    ASSERT_NE(slot, nullptr);
    // Stands in for the configuration lookup: id 3 finds the row, and any other id, such as the
    // orphan's 99, finds null.
    slot->Set<const ::CutVxBuilding*(DataManager*, std::int32_t)>(
        [](DataManager*, std::int32_t id) -> const ::CutVxBuilding* { return id == 3 ? &row : nullptr; });
    auto gate = std::make_shared<CutVx::DTallyObstacle>();
    gate->buildId = 3;
    auto orphan = std::make_shared<CutVx::DTallyObstacle>();
    orphan->buildId = 99;
    controller.InitPlayers({gate, orphan});
    // Cleared right after its one use and ahead of the ASSERT, which would leave the test early
    // and keep the replacement in the registry for later tests.
    slot->Clear();
    ASSERT_EQ(controller.mOthers.Count(), 1) << "the gate without a row makes nothing";
    for (const auto& [index, other] : controller.mOthers.Coms()) {
        EXPECT_NE(dynamic_cast<CutVx::CutVx_Tally*>(other), nullptr);
        EXPECT_EQ(other->cfg, &row);
        controller.RemoveOther(index);
        // RemoveOther changes the container this loop is walking, so the loop has to end at once.
        break;
    }
    EXPECT_EQ(controller.mOthers.Count(), 0);
}

TEST_F(CutVxTallyTest, GateUnitHandsItsRecordToTheComponentAndSizesTheRootCollider) {
    CutVx::CutVx_Tally unit;
    EXPECT_FALSE(unit.ShowAfterRender()) << "no instance yet";
    auto rec = std::make_shared<CutVx::DTallyObstacle>();
    rec->Width = 2.5f;
    rec->Num = 4;
    CutVxBuilding row;
    row.subtype = 1;
    unit.Conf = rec;
    unit.cfg = &row;
    auto* go = engine::GameObject::Create("gate model");
    go->AddComponent<engine::BoxCollider>();
    // The gate component sits on a child while the box collider is on the root. ShowAfterRender
    // therefore has to search below Obj for the gate, yet apply the record's width of 2.5 to the
    // root's collider.
    auto* child = engine::GameObject::Create("gate");
    child->GetTransform()->SetParent(go->GetTransform());
    auto* gate = child->AddComponent<CutVxTally>();
    auto* text = engine::GameObject::Create("count")->AddComponent<engine::TextMesh>();
    // No bar is assigned here, and the set-up still succeeds with the text alone.
    gate->tallyCount = text;
    unit.Obj = go;
    EXPECT_TRUE(unit.ShowAfterRender());
    EXPECT_EQ(gate->obstacle, &unit);
    EXPECT_EQ(gate->tallyObstacle2, rec);
    EXPECT_EQ(text->Text(), "x4");
    EXPECT_FLOAT_EQ(go->GetComponent<engine::BoxCollider>()->Size().x, 2.5f);
    // The model was made by hand for this test, so the unit lets go of it before its own
    // destructor runs.
    unit.Obj = nullptr;
}

}  // namespace
