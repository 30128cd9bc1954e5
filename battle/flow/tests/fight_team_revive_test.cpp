// The revive: the full revive over the saved team that resumes the fight once every slot has
// answered (in whatever order the loads come back), the single revive of a fallen hero where it
// fell, and the heal of the player side in and outside the tower climb.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/units/i_audio_links.h"
#include "platform/base/random.h"
#include "platform/core/transform.h"

namespace {

using GT = GameCtrl::GameType;
using GS = GameCtrl::GameStatus;
using over_test::Hook;

// The slot models' loads, held until the test answers them.
struct Load {
    SlotModel* model;
    std::int32_t tid;
    // Stays false for loads that come through Init and copies the argument for those through
    // InitModels, so a test can tell that a born animation was asked for.
    bool bornAni;
    SlotModel::InitCallback callback;
};

// Replaces the slot models' loading, the march, the over check and the slot effect with recorders,
// so a test decides when and in what order a revive's loads are answered.
class FightTeamReviveTest : public over_test::OverFixture {
protected:
    FightTeamReviveTest()
        : init("SlotModel", "Init", 0,
               [this](SlotModel* m, std::int32_t tId, std::int32_t, bool, std::int32_t, std::int32_t,
                      std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool,
                      std::shared_ptr<SlotModel::AttrTable>, std::shared_ptr<std::vector<SkillLevel>>,
                      SlotModel::InitCallback callback, float hp) {
                   // Checked on each hooked Init, empty slots included: a full revive has to ask
                   // for an hp value of 1.
                   EXPECT_FLOAT_EQ(hp, 1.0f);
                   // The hook runs in place of the real Init, so the model's id has to be stored
                   // here.
                   m->modelTid = tId;
                   // An empty slot answers at once, as the real one does.
                   if (tId == 0)
                       callback(0, nullptr, m);
                   else
                       loads.push_back({m, tId, false, std::move(callback)});
               }),
          initModels("SlotModel", "InitModels", 0,
                     [this](SlotModel* m, std::int32_t tid, std::int32_t, bool, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, std::int32_t, SlotModel::InitCallback callback,
                            bool bornAni) {
                         loads.push_back({m, tid, bornAni, std::move(callback)});
                     }),
          startMove("FightTeam", "StartMove", 0,
                    [this](FightTeam*, bool, bool, bool) { marches.push_back(engine::Time::GetTime()); }),
          check("FightTeam", "CheckFightOver", 0,
                [this](FightTeam*, bool) {
                    // Counts the calls and answers 0, which is also the value the script test
                    // reads back.
                    ++checks;
                    return 0;
                }),
          effect("SlotModel", "PlayEffect", 0, [this](SlotModel* m, const std::string& name, bool) {
              effects.push_back(std::to_string(m->slotId) + name);
          }) {
        // One saved row per slot, with ids from 1. The rows hold no soldier until a test sets
        // _soldierId, so by default each slot counts as empty and answers inside Init.
        team->teamData.resize(static_cast<std::size_t>(slots));
        for (std::size_t i = 0; i < team->teamData.size(); ++i) {
            team->teamData[i].id = static_cast<std::int32_t>(i + 1);
            team->slotTemplate[i]->slotModel->slotId = static_cast<std::int32_t>(i + 1);
        }
    }
    // Slot ids start at 1 and the templates at 0, so slot 7 is slotTemplate[6]. The id has to lie
    // between 1 and the number of slots.
    SlotModel& ModelOf(std::int32_t slotId) {
        return *team->slotTemplate[static_cast<std::size_t>(slotId - 1)]->slotModel;
    }
    // A figure standing under the slot's model anchor, as a finished load leaves it.
    engine::GameObject* Figure(std::int32_t slotId, const std::string& name) {
        // Has to be called before the load's callback is run, because the callback's handling
        // moves what stands under the anchor over to the player side.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(ModelOf(slotId).GetTransform(), false);
        return go;
    }

    // The records are declared before the hooks that write to them, so they are built first and
    // destroyed last.
    std::vector<Load> loads;
    std::vector<float> marches;
    int checks = 0;
    std::vector<std::string> effects;
    Hook<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, std::int32_t, std::int32_t, bool, std::shared_ptr<SlotModel::AttrTable>,
              std::shared_ptr<std::vector<SkillLevel>>, SlotModel::InitCallback, float)>
        init;
    Hook<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, std::int32_t, SlotModel::InitCallback, bool)>
        initModels;
    Hook<void(FightTeam*, bool, bool, bool)> startMove;
    Hook<std::int32_t(FightTeam*, bool)> check;
    Hook<void(SlotModel*, const std::string&, bool)> effect;
};

TEST_F(FightTeamReviveTest, AFullReviveResumesTheFightOnceTheLastOfItsSlotsHasAnswered) {
    // Starts from a lost battle, so that the change to Fighting marks the moment the revive is
    // complete.
    ctrl->curGameStatus = GS::EndFail;
    // Includes the first slot and the last, 49, so a count that is off by one at either end would
    // show.
    for (std::int32_t slot : {1, 7, 12, 30, 49}) {
        team->teamData[static_cast<std::size_t>(slot - 1)]._soldierId = 1000 + slot;
        team->teamData[static_cast<std::size_t>(slot - 1)]._soldierLv = 3;
    }
    ModelOf(7).modelType = 1;  // a hero
    team->SetReviveType(7);
    team->ReviveAll();
    ASSERT_EQ(loads.size(), 5u) << "the 44 empty slots answered at once";
    EXPECT_NE(team->m_slotIndex, nullptr);
    // The list is already empty while five loads are still open, so its being empty is no sign
    // that the revive is complete.
    EXPECT_TRUE(team->m_slotIndex->empty());

    // The loads come back in their own order.
    Figure(7, "hero7");
    // Leaves loads[2] for the end, so completion cannot hang on the load that was requested last,
    // loads[4], which answers third here.
    for (std::size_t i : {3u, 1u, 4u, 0u}) {
        loads[i].callback(loads[i].tid, nullptr, loads[i].model);
        EXPECT_EQ(ctrl->curGameStatus, GS::EndFail) << "still waiting for a slot";
    }
    EXPECT_EQ(team->playerSpawn->ChildCount(), 1) << "slot 7's figure joined the player side";
    EXPECT_EQ(Fired().find("UpdateHeroDeadAll"), std::string::npos);
    EXPECT_NE(Fired().find("UpdateHeroDead,1007"), std::string::npos);
    loads[2].callback(loads[2].tid, nullptr, loads[2].model);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    const std::string fired = Fired();
    // Equal first and last positions mean at most one match, and would also hold with no match at
    // all; the comparison of the tail below rules that out.
    EXPECT_EQ(fired.find("UpdateHeroDeadAll"), fired.rfind("UpdateHeroDeadAll")) << "once";
    EXPECT_EQ(fired.substr(fired.size() -
                           std::string("UpdateAliveSoldiers|UpdateAliveSoldiers|UpdateHeroDeadAll").size()),
              "UpdateAliveSoldiers|UpdateAliveSoldiers|UpdateHeroDeadAll");
    // The 7 is the value given to SetReviveType, and the revive is logged before the start.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"revive 7", "start"}));

    // No enemy is left: the march starts 1 s later and the check follows at once.
    const float revived = engine::Time::GetTime();
    // Looks at 0.9 and 1.1 seconds to pin the march to one second after the revive.
    RunUntil(revived + 0.9f);
    EXPECT_TRUE(marches.empty());
    RunUntil(revived + 1.1f);
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(checks, 1);
}

TEST_F(FightTeamReviveTest, AnEmptySavedTeamResumesAtOnceAndEachReviveCountsItsOwnSlots) {
    // With no saved rows no slot will ever answer, so the revive has to complete inside the call
    // itself.
    team->teamData.clear();
    ctrl->curGameStatus = GS::EndFail;
    team->ReviveAll();
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting) << "no slot to wait for";
    EXPECT_EQ(Fired().find("UpdateHeroDeadAll"), Fired().rfind("UpdateHeroDeadAll"));
    EXPECT_NE(Fired().find("UpdateHeroDeadAll"), std::string::npos);

    // A second revive while the first still loads: each runs its after-step once its own slots
    // have answered, never early and never for the other.
    team->teamData.resize(static_cast<std::size_t>(slots));
    for (std::int32_t slot : {3, 8})
        team->teamData[static_cast<std::size_t>(slot - 1)]._soldierId = 1000 + slot;
    // Counts the completed revives by their closing message. The messages are not cleared in this
    // test, so the count starts at 1 from the empty revive above.
    const auto afterSteps = [this] {
        std::size_t n = 0;
        const std::string fired = Fired();
        for (std::size_t at = fired.find("UpdateHeroDeadAll"); at != std::string::npos;
             at = fired.find("UpdateHeroDeadAll", at + 1))
            ++n;
        return n;
    };
    ctrl->curGameStatus = GS::EndFail;
    team->ReviveAll();
    team->ReviveAll();
    // Two soldiers in each of two revives: loads 0 and 1 belong to the first, 2 and 3 to the
    // second.
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(afterSteps(), 1u);
    // The later revive is answered first. With one counter shared by both, these two answers could
    // not be told from the first revive's.
    for (std::size_t i : {2u, 3u})
        loads[i].callback(loads[i].tid, nullptr, loads[i].model);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting) << "the second revive is complete";
    EXPECT_EQ(afterSteps(), 2u);
    // Set back so that the first revive's own completion shows as a new change to Fighting.
    ctrl->curGameStatus = GS::EndFail;
    loads[0].callback(loads[0].tid, nullptr, loads[0].model);
    EXPECT_EQ(afterSteps(), 2u) << "the first revive still waits for a slot";
    loads[1].callback(loads[1].tid, nullptr, loads[1].model);
    EXPECT_EQ(afterSteps(), 3u);
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    // Runs a callback that has already been answered: the revive's count is past its end and must
    // not trigger the closing step again.
    loads[1].callback(loads[1].tid, nullptr, loads[1].model);
    EXPECT_EQ(afterSteps(), 3u) << "a slot answering twice runs no after-step again";
}

TEST_F(FightTeamReviveTest, StandingEnemiesGoBackAndAnInspireChoiceShortensTheWait) {
    Enemy* standing = AddEnemy("standing");
    // With an inspire choice made, the march comes within 0.15 seconds and not after the full
    // second.
    tower->inspire = true;
    team->ReviveAll();
    // The saved rows hold no soldiers, so the revive completes inside the call and the wait is
    // measured from here.
    ASSERT_TRUE(loads.empty());
    EXPECT_EQ(team->_lastCountByEnemy, 1);
    EXPECT_NE(standing, nullptr);
    const float revived = engine::Time::GetTime();
    RunUntil(revived + 0.2f);
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_LT(marches[0] - revived, 0.15f);
    // With no enemy left, the first test sees one check after the march; here the standing enemy
    // means there is none.
    EXPECT_EQ(checks, 0) << "an enemy still stands";
}

TEST_F(FightTeamReviveTest, ASingleReviveBringsTheHeroBackWhereItFell) {
    // Without a slot id the hero is picked from the recorded dead; with no record nothing is
    // loaded.
    team->ReviveHero();
    EXPECT_TRUE(loads.empty()) << "nobody to revive";

    team->HeroDeadHeroSoltIdList[4] = {3.0f, 2.0f, 9.0f};
    team->ReviveHero(4);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(team->HeroDeadHeroSoltIdList.count(4), 0u) << "slot 4 holds no soldier: the record goes";

    // Slot 5 is row 4 of the saved team. Unlike slot 4 above it holds a soldier, so its record
    // leads to a load.
    ModelOf(5).modelTid = 2005;
    team->teamData[4]._soldierId = 2005;
    team->HeroDeadHeroSoltIdList[5] = {3.0f, 2.0f, 9.0f};
    team->ReviveHero(5);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0].bornAni);
    engine::GameObject* figure = Figure(5, "hero5");
    loads[0].callback(2005, nullptr, loads[0].model);
    EXPECT_EQ(figure->GetTransform()->Parent(), team->playerSpawn.Get());
    // The hero returns to the recorded x and z but at height 0: (3, 2, 9) becomes (3, 0, 9).
    EXPECT_EQ(figure->GetTransform()->Position(), (engine::Vector3{3.0f, 0.0f, 9.0f}));
    EXPECT_EQ(team->HeroDeadHeroSoltIdList.count(5), 0u);
    EXPECT_EQ(Fired(), "UpdateHeroDead,2005");
}

TEST_F(FightTeamReviveTest, TheRandomReviveCanChooseEachRecordedHero) {
    for (std::int32_t slot : {2, 9, 20}) {
        ModelOf(slot).modelTid = 3000 + slot;
        team->teamData[static_cast<std::size_t>(slot - 1)]._soldierId = 3000 + slot;
    }
    // The fixed seed makes the picks the same on each run. With even odds, 40 picks among three
    // heroes would miss one of them less than once in a million runs.
    engine::Random::InitState(5);
    std::set<std::int32_t> chosen;
    for (int i = 0; i < 40; ++i) {
        // Each pass starts from the same three records and an empty load list, so loads[0] is this
        // pass's pick.
        team->HeroDeadHeroSoltIdList = {{2, {}}, {9, {}}, {20, {}}};
        loads.clear();
        team->ReviveHero();
        ASSERT_EQ(loads.size(), 1u);
        chosen.insert(loads[0].model->slotId);
    }
    EXPECT_EQ(chosen, (std::set<std::int32_t>{2, 9, 20}));
}

TEST_F(FightTeamReviveTest, TheHealFillsUpOutsideTheTowerClimbAndAddsAThirdInside) {
    struct Case {
        GT type;
        float expected;
    };
    // Both heroes start at 100 of 1000: in Babel they end at 500, in PVE at the full 1000.
    for (const Case c : {Case{GT::Babel, 500.0f}, Case{GT::PVE, 1000.0f}}) {
        ctrl->SetGameType(c.type, 0);
        effects.clear();
        // Both heroes share slot 3, which is what makes one effect per slot differ from one per
        // hero.
        Hero* a = AddHero("a", 3);
        Hero* b = AddHero("b", 3);
        for (Hero* h : {a, b}) {
            h->maxHp = 1000.0f;
            h->SetHp(100.0f);
        }
        // Switched off beforehand, so the check below shows that the heal turns the slot's object
        // back on.
        team->slotTemplate[2]->gameObject->SetActive(false);
        team->RecoverAll();
        EXPECT_FLOAT_EQ(a->Hp(), c.expected);
        EXPECT_FLOAT_EQ(b->Hp(), c.expected);
        EXPECT_EQ(effects, (std::vector<std::string>{"3Eff_buff_sm"})) << "one effect per slot";
        EXPECT_TRUE(team->slotTemplate[2]->gameObject->ActiveSelf());
        EXPECT_EQ(BattleLinks::Audio().PlayedSounds().back(), "battle_cured");
        // Takes the healed pair out of the slot, so that the next game type starts with its own
        // two heroes.
        for (Hero* h : {a, b})
            h->Transform()->SetParent(nullptr, false);
    }
}

}  // namespace

namespace {

// Uses the plain fixture without the hooks, so the real slot models do the answering.
class FightTeamReviveEndsTest : public over_test::OverFixture {};

TEST_F(FightTeamReviveEndsTest, AFullReviveEndsWhenTheRealSlotModelsAnswerEverySlot) {
    // Soldiers without a hero row: each slot model answers at once with no figure.
    team->teamData.resize(static_cast<std::size_t>(slots));
    for (std::int32_t slot : {2, 6, 11, 25, 40})
        team->teamData[static_cast<std::size_t>(slot - 1)]._soldierId = 7000 + slot;
    ctrl->curGameStatus = GS::EndFail;
    team->ReviveAll();
    // Checked without running a frame: the real answers all come back inside ReviveAll.
    EXPECT_EQ(ctrl->curGameStatus, GS::Fighting);
    const std::string fired = Fired();
    EXPECT_NE(fired.find("UpdateHeroDeadAll"), std::string::npos);
    EXPECT_EQ(fired.find("UpdateHeroDeadAll"), fired.rfind("UpdateHeroDeadAll"));
    // Empty slots count too: the total is the number of slots, not the five soldiers.
    EXPECT_EQ(team->haveRevivedCount, slots);
}

}  // namespace

namespace {

TEST_F(FightTeamReviveTest, TheScriptsTakeTheOfferThroughTheBindings) {
    ModelOf(5).modelTid = 2005;
    team->teamData[4]._soldierId = 2005;
    team->HeroDeadHeroSoltIdList[5] = {};
    // The three values the chunk returns arrive in results in the same order, from index 0.
    auto results = ZluaMgr::Instance().LuaEnv()->DoString(R"(
        local t = CS.FightTeam.instance
        t:SetReviveType(3)
        t:ReviveHero(5)
        t:ReviveHero()
        t:RecoverAll()
        return t.reviveType, t.bCanRevive, t:CheckFightOver(false)
    )",
                                                          "revive from the scripts");
    EXPECT_EQ(team->reviveType, 3);
    // Both loads are for slot 5. The hooks hold the first one unanswered, and the record goes when
    // a load answers, so the pick without an id still finds it.
    ASSERT_EQ(loads.size(), 2u) << "slot 5 by id, then the only record left at random";
    EXPECT_EQ(loads[0].model->slotId, 5);
    EXPECT_EQ(results[0].As<int>(), 3);
    EXPECT_TRUE(results[1].As<bool>());
    EXPECT_EQ(results[2].As<int>(), 0) << "the hooked check";
}

}  // namespace
