// Team queries, slot hints and seats: the fighter count, the hero places, the steady hint with
// its load in flight, the merge hint, the filter, the seats and counts, and the recycle switches.
#include <gtest/gtest.h>

#include "battle/flow/slot.h"
#include "battle/flow/slot_effects.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/formation_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_ui_framework_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace formation_test {
namespace {

// Stands in for a merge routine that is still running: its wait is far longer than the test lasts.
engine::Coroutine Idle() {
    co_await engine::WaitForSeconds(100.0f);
}

class QueriesTest : public FormationFixture {
protected:
    // Counts the hint objects on the plate, including one that is switched off; HintShown asks
    // whether it is lit.
    int Hints(int id) { return formation.EffectsNamed(id, "Eff_hecheng_on_1"); }
    bool HintShown(int id) {
        engine::GameObject* fx = SlotEffects::Find(formation.Plate(id), "Eff_hecheng_on_1");
        return fx && fx->ActiveSelf();
    }
};

TEST_F(QueriesTest, FighterCountsAndHeroPlaces) {
    const std::int32_t fly = static_cast<std::int32_t>(GlobalData::SoldierKind::Fly);
    const std::int32_t infantry = static_cast<std::int32_t>(GlobalData::SoldierKind::Infantry);
    Put(1, 1001, kHero, 5);
    Put(2, 121, kSoldier, 3, infantry);
    Put(3, 121, kSoldier, 12, infantry);
    Put(4, 5, kSoldier, 12, fly);
    Put(5, 901, kGod, 1);
    // The hero counts 1. Soldiers count by level up to numMax, so level 3 gives 3 and level 12
    // gives 9. The flying unit counts 1 in spite of its level 12, and the kGod unit adds nothing.
    EXPECT_EQ(team->GetSoldierAndHeroUnitNumber(), 1 + 3 + 9 + 1);
    // Counts occupied slots, not fighters: slots 2, 3 and 4.
    EXPECT_EQ(team->GetSoldierUnitNumber(), 3);
    EXPECT_EQ(team->GetHeroUnitNumber(false), 1);
    EXPECT_EQ(team->GetHeroUnitNumber(true), 1);
    EXPECT_EQ(team->GetCurFightTeamHeroLst(), std::vector<std::int32_t>{1001});
    // A kind appears once however many slots have it: two infantry slots give one entry. The 0 is
    // the default kind that Put writes.
    EXPECT_EQ(team->GetTeamDataHeroKindIds(), (std::vector<std::int32_t>{0, infantry, fly}));

    // One hero is placed and no hero slot is open, so the team is full; with two open slots the
    // same hero leaves room.
    team->heroSlotOpenNum = 0;
    EXPECT_TRUE(team->FightHeroIsFull());
    EXPECT_TRUE(team->SlotIsFull(true));
    team->SetHeroSlotOpenNum(2);
    EXPECT_FALSE(team->FightHeroIsFull());
    EXPECT_FALSE(team->SlotIsFull(false)) << "open slots remain";
    EXPECT_EQ(team->GetHeroJsBySeat(0), nullptr);
    EXPECT_EQ(team->GetHeroJsBySeat(50), nullptr);
    // Put wrote a record only, so the seat is occupied but has no figure to return.
    EXPECT_EQ(team->GetHeroJsBySeat(1), nullptr) << "no figure under the model root";
}

TEST_F(QueriesTest, BattleWalksFindTheHeroesAndADeformedHerosOwner) {
    engine::GameObject* spawn = engine::GameObject::Create("playerSpawn");
    team->playerSpawn = spawn->GetTransform();
    // Hangs a Hero straight under playerSpawn, where the battle walks look; the formation's slots
    // play no part here.
    const auto add = [&](const char* name, std::int32_t tid) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(spawn->GetTransform(), false);
        Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
        hero->tbHero = Row(tid);
        return hero;
    };
    Hero* owner = add("owner", 1001);
    owner->maxHp = 1000.0f;
    owner->SetHp(900.0f);
    Hero* soldier = add("soldier", 121);
    Hero* form = add("form", 250);
    form->m_IsDeformers = true;
    form->SetDeformersOwner(owner);
    form->maxHp = 500.0f;
    form->SetHp(300.0f);
    owner->GameObject()->GetTransform()->SetSiblingIndex(2);  // the form comes first
    // The children are now soldier, form, owner. The walk meets the form before the owner, yet has
    // to return the owner, and copies the form's 300 HP over the owner's 900 on the way.
    EXPECT_EQ(team->GetBattleHeroJs(1001), owner);
    EXPECT_FLOAT_EQ(owner->Hp(), 300.0f) << "the owner takes the form's HP";
    EXPECT_EQ(team->GetBattleHeroJs(121), soldier);
    EXPECT_EQ(team->GetBattleHeroJs(7), nullptr);
    soldier->bCloned = true;
    EXPECT_EQ(team->GetBattleHeroJs(121), nullptr) << "a clone is not the hero";
    // The ids come in the order of the children, so the form precedes its owner.
    EXPECT_EQ(team->GetCurFightHeroLst(), (std::vector<std::int32_t>{Row(250)->heroID, Row(1001)->heroID}));
}

TEST_F(QueriesTest, TheFigureOfASeatOrAHero) {
    // Loads through the pool, which answers at once, so unlike after Put there is a figure to
    // find.
    team->SetSlotModelBySlotId(2, 1001, 3, 1, 0, 1, 0);
    Hero* figure = team->GetHeroJsBySeat(2);
    // Must stop here on null: the next check would also hold if both lookups found nothing.
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(team->GetHeroJsByHeroId(1001), figure);
    EXPECT_EQ(team->GetHeroJsByHeroId(250), nullptr);
    EXPECT_EQ(team->GetHeroJsBySeat(3), nullptr);
}

TEST_F(QueriesTest, SeatsAndSlotCounts) {
    // Makes 15 slots usable out of 49, so a free slot can lie outside the grid.
    Grid(3, 5);
    for (int id = 1; id <= 49; ++id)
        Put(id, 121, kSoldier, 1);
    formation.SlotOf(20).status = kNoModel;
    EXPECT_EQ(team->GetEmptySeatId(false, false), 0) << "slot 20 lies beyond the 15 usable";
    // The count of empty slots keeps to the same 15, so slot 20 is missing from it as well.
    EXPECT_EQ(team->GetEmptySlotNum(), 0);
    formation.SlotOf(12).status = kNoModel;
    formation.SlotOf(49).status = kLock;
    EXPECT_EQ(team->GetEmptySeatId(false, false), 12);
    EXPECT_EQ(team->GetEmptySlotNum(), 1);
    // Open slots are counted over all 49, whatever the grid: only the locked slot 49 is left out.
    EXPECT_EQ(team->GetOpenSlotNum(), 48);
    EXPECT_EQ(team->GetEmptySeatId(false, true), 0) << "no god slots";
    EXPECT_TRUE(team->SlotIsFull(false) == false);

    // Unlocks the slot: it goes from locked to open and empty, and two effects are requested for
    // it.
    team->AddSlot(49, true);
    EXPECT_EQ(Status(49), kNoModel);
    EXPECT_EQ(heldEffects.Count("Eff_team_new"), 1u);
    EXPECT_EQ(heldEffects.Count("Eff_team_up"), 1u);
}

TEST_F(QueriesTest, TheSteadyHintLoadsOnceAndAClearedLoadGoesBack) {
    heldEffects.hold = true;
    ::Slot* slot = &formation.SlotOf(3);
    team->OnToggleEff_hecheng_on_1(slot, true);
    // The second and third calls find the load running and make no request of their own.
    team->OnToggleEff_hecheng_on_1(slot, true);
    team->OnToggleEff_hecheng_on_1(slot, false);
    ASSERT_EQ(heldEffects.requests.size(), 1u) << "one load in flight";
    heldEffects.Answer(0);
    EXPECT_TRUE(HintShown(3)) << "the load keeps the value of the call that started it";
    // With the object on the plate, the switch works at once and hides it without removing it.
    team->OnToggleEff_hecheng_on_1(slot, false);
    EXPECT_FALSE(HintShown(3));

    // Cleared while loading: the object goes back to the pool on arrival.
    ::Slot* other = &formation.SlotOf(4);
    team->OnToggleEff_hecheng_on_1(other, true);
    // Comes while the load for slot 4 is open, so the arrival below has to notice that it is out
    // of date.
    team->ClearSlotEffects(false, false);
    heldEffects.Answer(1);
    EXPECT_EQ(Hints(4), 0);
    // Slot 3 still held its hidden object; clearing removes that one too instead of just switching
    // it off.
    EXPECT_EQ(Hints(3), 0) << "cleared from the plate too";
}

TEST_F(QueriesTest, TheFilterLightsTheSlotsHoldingTheUnit) {
    Put(1, 121, kSoldier, 2);
    Put(2, 5, kSoldier, 2);
    Put(3, 121, kSoldier, 4);
    team->SelectSoliderFilter(121);
    EXPECT_EQ(team->mSelectSoliderFilterModelTid, 121);
    EXPECT_TRUE(HintShown(1));
    EXPECT_FALSE(HintShown(2));
    EXPECT_TRUE(HintShown(3));
    // -1 selects no unit and puts out the lights of the former selection.
    team->SelectSoliderFilter(-1);
    EXPECT_FALSE(HintShown(1));
    EXPECT_FALSE(HintShown(3));
    team->bSpecialTeamMode = true;
    team->SelectSoliderFilter(121);
    EXPECT_FALSE(HintShown(1)) << "nothing in special team mode";
}

TEST_F(QueriesTest, TheMergeHintLightsTheSlotsThatCanTakeTheHeldUnit) {
    team->maxSoldierLevel = 5;
    Put(1, 121, kSoldier, 4);
    Put(2, 121, kSoldier, 4);
    Put(3, 121, kSoldier, 5);
    Put(4, 5, kSoldier, 4);
    // Put leaves slotId alone, and the check needs it to tell the held unit's own slot from the
    // others.
    formation.ModelOf(1).slotId = 1;
    // The merge effect is kept only if the press still lasts when it arrives, so this has to be
    // set before the check.
    team->bMouseDown = true;
    EXPECT_TRUE(team->CheckCanChange(&formation.ModelOf(1)));
    EXPECT_EQ(formation.EffectsNamed(2, "Eff_hecheng_on"), 1);
    EXPECT_EQ(formation.EffectsNamed(3, "Eff_hecheng_on"), 0) << "at the highest level";
    EXPECT_EQ(formation.EffectsNamed(4, "Eff_hecheng_on"), 0) << "another unit";
    EXPECT_EQ(formation.EffectsNamed(1, "Eff_hecheng_on"), 0) << "its own slot";

    // Arriving after the press ended: back to the pool, the steady hint instead.
    team->ClearSlotEffects(true, true);
    heldEffects.hold = true;
    // Index of the next request: the merge effect comes at this place, the steady hint that
    // replaces it at the next one.
    const std::size_t before = heldEffects.requests.size();
    EXPECT_TRUE(team->CheckCanChange(&formation.ModelOf(1)));
    // The press ends between the request and its answer, which is the case under test.
    team->bMouseDown = false;
    heldEffects.Answer(before);
    EXPECT_EQ(formation.EffectsNamed(2, "Eff_hecheng_on"), 0);
    heldEffects.Answer(before + 1);
    EXPECT_TRUE(HintShown(2));

    team->bSpecialTeamMode = true;
    EXPECT_FALSE(team->CheckCanChange(&formation.ModelOf(1)));
}

TEST_F(QueriesTest, ClearingTipsShowsTheOccupiedSlotsLabels) {
    Put(2, 121, kSoldier, 3);
    team->ClearSlotEffects(true, false);
    // There is one entry per slot, 49 in all, although a single slot is occupied.
    EXPECT_EQ(formation.tips->tips.size(), 49u);
    EXPECT_EQ(formation.tips->tips[0], "0:4:0:0");
}

TEST_F(QueriesTest, TheRecycleSwitchesAlwaysTellTheScripts) {
    team->recycle = engine::GameObject::Create("recycle");
    team->recycle_2 = engine::GameObject::Create("recycle_2");
    // Both start hidden, so an active object afterwards is the work of the call.
    team->recycle.Get()->SetActive(false);
    team->recycle_2.Get()->SetActive(false);
    team->ShowRecycle();
    EXPECT_FALSE(team->recycle.Get()->ActiveSelf()) << "bShowRecycle starts false";
    team->ShowRecycle_2();
    EXPECT_TRUE(team->recycle_2.Get()->ActiveSelf());
    // Both switches send the same message with true, even the first, whose object stayed hidden.
    EXPECT_EQ(Messages(), "ShowRecycle,true|ShowRecycle,true");
    team->SetNoClick(true);
    EXPECT_TRUE(team->forbidClick);
    team->SetIsSoldierBagFull(true);
    EXPECT_TRUE(team->isSoldierBagFull);

    // Mind the name: passing true makes IsInWorldMapScene true, and false leaves the scene.
    team->SetNoWorldMapScene(true);
    EXPECT_TRUE(team->IsInWorldMapScene());
    team->SetNoWorldMapScene(false);
    EXPECT_FALSE(team->IsInWorldMapScene());
    EXPECT_EQ(BattleLinks::UIFramework().Calls().back(), "WindowManager.OutWorldScene");
}

TEST_F(QueriesTest, TheAutomaticMergeStartsOnlyWhenSwitchedOnAndIdle) {
    // The first row is the one that starts. Each later row changes a single condition of it, so a
    // failure points at that condition.
    const struct {
        bool on, animating, special, running;
        bool starts;
    } cases[] = {{true, false, false, false, true},
                 {false, false, false, false, false},
                 {true, true, false, false, false},
                 {true, false, true, false, false},
                 {true, false, false, true, false}};
    for (const auto& c : cases) {
        team->bOpenAutoCompound = c.on;
        team->bAutoCompoundAni = c.animating;
        team->bSpecialTeamMode = c.special;
        const engine::CoroutineHandle before =
            c.running ? team->StartCoroutine(Idle()) : engine::CoroutineHandle{};
        // Starting puts a new handle into enumerator, so comparing it with the handle set here
        // shows whether a routine was started.
        team->enumerator = before;
        team->StartAutoCompound();
        EXPECT_EQ(!(team->enumerator == before), c.starts) << c.on << c.animating << c.special << c.running;
        // Ends both the idle routine and a merge that was started, so that the next row begins
        // with nothing running.
        team->StopAllCoroutines();
        team->enumerator = {};
    }
}

}  // namespace
}  // namespace formation_test
