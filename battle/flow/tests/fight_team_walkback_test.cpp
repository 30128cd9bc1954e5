// The walk back to the slots between waves: the survivors sent to their slots' anchors, a unit
// whose slot id has no slot left behind without stopping the others, the arrival check that
// starts the next march, and the time-outs of a walk that never ends (through the units' seam).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_tower_links.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

using GT = GameCtrl::GameType;
using over_test::Hook;

class FightTeamWalkbackTest : public over_test::OverFixture {
protected:
    FightTeamWalkbackTest()
        : startMove("FightTeam", "StartMove", 0, [this](FightTeam*, bool a, bool b, bool c) {
              moves.push_back(std::string(a ? "1" : "0") + (b ? "1" : "0") + (c ? "1" : "0"));
          }) {}

    Hero* Walker(const std::string& name, std::int32_t slotId) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(team->playerSpawn.Get(), false);
        go->AddComponent<engine::NavMeshAgent>();
        Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
        hero->slotId = slotId;
        hero->maxHp = 100.0f;
        hero->SetHp(100.0f);  // alive, so its own states do not end it
        return hero;
    }
    engine::Vector3 Anchor(std::int32_t slotId) {
        return team->slotTemplate[static_cast<std::size_t>(slotId - 1)]->modelTran->Position();
    }
    // The walk of the survivors, started as the wave advance starts it.
    void WalkBack() {
        const float start = engine::Time::GetTime();
        team->StartCoroutine(team->ToBattleArray());
        RunUntil(start + 0.15f);
    }

    std::vector<std::string> moves;
    Hook<void(FightTeam*, bool, bool, bool)> startMove;
};

TEST_F(FightTeamWalkbackTest, SurvivorsWalkToTheirSlotsAndAStrayOneIsLeftBehind) {
    team->tfArray->SetPosition({0.0f, 0.0f, 100.0f});
    team->curGuan = 31;
    Hero* front = Walker("front", 1);
    front->initPos = {0.5f, 0.0f, -0.5f};
    Hero* stray = Walker("stray", 60);
    Hero* back = Walker("back", 7);
    team->SetbToBattleArray(false);
    const float begun = engine::Time::GetTime();
    WalkBack();

    EXPECT_EQ(Fired(), "ShowActiveSkills,false");
    EXPECT_EQ(BattleLinks::Audio().Music(), "battle_go");
    EXPECT_TRUE(team->bToBattleArray());
    EXPECT_NEAR(team->m_bToBattleArrayStartTime, begun + 0.1f, 0.03f);
    EXPECT_EQ(front->lastMovtoPos, Anchor(1) + front->initPos);
    EXPECT_EQ(back->lastMovtoPos, Anchor(7));
    EXPECT_EQ(stray->lastMovtoPos, engine::Vector3::Zero()) << "slot 60 has no slot: it stays";
    for (Hero* walker : {front, back}) {
        EXPECT_FLOAT_EQ(walker->Agent()->Speed(), 15.0f);
        EXPECT_FLOAT_EQ(walker->Agent()->Radius(), 0.1f) << "past stage 30 the walkers squeeze past";
        EXPECT_FALSE(walker->bArrivalArray);
    }
}

TEST_F(FightTeamWalkbackTest, WhenAllHaveArrivedTheNextMarchStarts) {
    Walker("a", 1);
    Walker("b", 2);
    BattleLinks::Audio().PlayBgMusic("battle_go");
    team->SetbToBattleArray(true);

    team->arriveBattleArrayNum = 1;
    BattleLinks::Tower().CheckBattleArrayOver();  // as a unit calls it on arrival
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(team->bToBattleArray());

    team->arriveBattleArrayNum = 2;
    BattleLinks::Tower().CheckBattleArrayOver();
    EXPECT_EQ(moves, (std::vector<std::string>{"001"}));
    EXPECT_EQ(Fired(), "SetFightRound|ShowActiveSkills,true");
    EXPECT_FALSE(team->bToBattleArray());
    EXPECT_EQ(team->arriveBattleArrayNum, 0);
    EXPECT_EQ(BattleLinks::Audio().Music(), "") << "the walking music stops";

    // An inspire choice on offer holds the march: its handler starts it.
    ClearFired();
    tower->inspire = true;
    team->arriveBattleArrayNum = 2;
    team->CheckBattleArrayOver();
    EXPECT_EQ(Fired(), "SetFightRound");
    EXPECT_EQ(moves.size(), 1u);

    // The tower climb ends its walk by its own rule.
    ctrl->SetGameType(GT::Babel, 0);
    team->CheckBattleArrayOver();
    EXPECT_EQ(tower->babelArrayOvers, 1);
}

TEST_F(FightTeamWalkbackTest, AWalkThatNeverEndsTimesOutByMode) {
    struct Case {
        GT type;
        float limit;
        const char* fired;    // at the time-out
        std::size_t marches;  // StartMove calls at the time-out
    };
    // Units without an agent never arrive; they still ask for the time-out every frame.
    AddHero("a", 1);
    AddHero("b", 2);
    for (const Case c : {Case{GT::PVE, 9.0f, "SetFightRound|ShowActiveSkills,true", 1},
                         Case{GT::Babel, 5.0f, "BabelBattleArrayOver", 0}, Case{GT::Boss, 0.0f, "", 0}}) {
        ctrl->SetGameType(c.type, 0);
        ClearFired();
        moves.clear();
        team->SetbToBattleArray(true);
        team->babelBattleStartMove = c.type == GT::Babel;
        team->arriveBattleArrayNum = 1;
        const float start = engine::Time::GetTime();
        team->m_bToBattleArrayStartTime = start;
        const float until = c.limit > 0.0f ? c.limit : 12.0f;
        RunUntil(start + until - 0.1f);
        BattleLinks::Tower().CheckBattleArrayTimeout();  // as every walking unit calls it per frame
        EXPECT_EQ(Fired(), "") << static_cast<int>(c.type);
        RunUntil(start + until + 0.02f);
        BattleLinks::Tower().CheckBattleArrayTimeout();
        EXPECT_EQ(Fired(), c.fired) << static_cast<int>(c.type);
        EXPECT_EQ(moves.size(), c.marches);
        if (c.limit > 0.0f) {
            EXPECT_FALSE(team->bToBattleArray());
            EXPECT_EQ(team->arriveBattleArrayNum, 0);
            EXPECT_FLOAT_EQ(team->m_bToBattleArrayStartTime, 0.0f);
            EXPECT_FALSE(team->babelBattleStartMove);
        } else {
            EXPECT_TRUE(team->bToBattleArray()) << "no time-out in other modes";
        }
    }
}

}  // namespace

namespace {

TEST_F(FightTeamWalkbackTest, ClonesSummonsAndFormsEndAndAFormsOwnerWalksInItsPlace) {
    over_test::Ends ends;
    Hero* owner = Walker("owner", 3);
    owner->Transform()->SetParent(nullptr, false);  // off the field while transformed
    Hero* form = Walker("form", 3);
    form->m_IsDeformers = true;
    form->SetDeformersOwner(owner);
    Walker("clone", 4)->bCloned = true;
    Walker("summon", 999)->bSummon = true;
    Hero* plain = Walker("plain", 5);
    // The units' own per-frame checks would end these too: only the walk back's ends are looked at.
    ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    WalkBack();
    // Visited from the last child to the first.
    EXPECT_EQ(ends.list, (std::vector<std::string>{"summon die 11", "clone clone end", "form die 01"}));
    EXPECT_EQ(owner->lastMovtoPos, Anchor(3));
    EXPECT_EQ(plain->lastMovtoPos, Anchor(5));
    EXPECT_EQ(form->lastMovtoPos, engine::Vector3::Zero());
}

}  // namespace
