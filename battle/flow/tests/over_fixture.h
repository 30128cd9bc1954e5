#pragma once
// The end of a fight against a real Lua VM and the units fixture's physics-step frames: a controller and a
// formation, the two sides' roots with units made in the test, stage rows, and seams that keep what the
// fight-over, walk-back and revive steps told the battle log, the PVP rounds, the tower climb and the audio.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/battle_links.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace over_test {

struct LogSpy : TargetingLinks {
    void FightLogFinishRound(engine::Transform*, engine::Transform*) override { calls.push_back("finish"); }
    void FightLogReport(std::int32_t round, bool isEnd, std::int32_t result, bool isRepeat) override {
        calls.push_back("report " + std::to_string(round) + "," + std::to_string(isEnd) + "," +
                        std::to_string(result) + "," + std::to_string(isRepeat));
    }
    void FightLogRevive(std::int32_t type) override { calls.push_back("revive " + std::to_string(type)); }
    void FightLogStartRound(engine::Transform*, engine::Transform*) override { calls.push_back("start"); }
    std::vector<std::string> calls;
};

struct TowerSpy : ITowerLinks {
    std::int32_t CheckBabelFightOver(bool) override { return babelResult; }
    void CheckBabelBattleArrayOver() override { ++babelArrayOvers; }
    bool CheckHasInspireSkill(bool) override { return inspire; }
    std::int32_t babelResult = 0;
    int babelArrayOvers = 0;
    bool inspire = false;
};

// Counts the calls of one patchable operation (and keeps its original from running) while alive.
template <class Sig>
class Hook {
public:
    template <class F>
    Hook(const char* cls, const char* op, int overload, F&& fn) {
        m_slot = Rw::Patch::Registry::Instance().Find(cls, op, overload);
        EXPECT_NE(m_slot, nullptr) << cls << "." << op;
        if (m_slot) m_slot->Set<Sig>(std::forward<F>(fn));
    }
    ~Hook() {
        if (m_slot) m_slot->Clear();
    }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

private:
    Rw::Patch::SlotBase* m_slot = nullptr;
};

// The units' ends, recorded instead of run: "<object> die <isCheckOver><isSkillRevive>" and
// "<object> clone end".
class Ends {
public:
    Ends()
        : m_hero("Hero", "GotoDie", 0,
                 [this](Hero* h, bool check, bool revive) { Add(h->Transform(), "die", check, revive); }),
          m_enemy("Enemy", "GotoDie", 0,
                  [this](Enemy* e, bool check, bool revive) { Add(e->Transform(), "die", check, revive); }),
          m_clone("Hero", "ClonedTimeEnd", 0, [this](Hero* h) {
              list.push_back(h->Transform()->GetGameObject()->Name() + " clone end");
          }) {}
    std::vector<std::string> list;

private:
    void Add(engine::Transform* t, const char* what, bool check, bool revive) {
        list.push_back(t->GetGameObject()->Name() + " " + what + " " + (check ? "1" : "0") +
                       (revive ? "1" : "0"));
    }
    Hook<void(Hero*, bool, bool)> m_hero;
    Hook<void(Enemy*, bool, bool)> m_enemy;
    Hook<void(Hero*)> m_clone;
};

class OverFixture : public flow_test::FlowFixture {
protected:
    OverFixture() {
        BattleLinks::SetTargeting(log);
        BattleLinks::SetTower(tower);
        TimerManager::GetInstance();  // the game makes it at start-up
        ctrl = MakeCtrl();
        team = MakeTeam(slots);
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        ctrl->SetGameType(GameCtrl::GameType::PVE, 0);
        team->curGuan = 1;
        Stages({1});
    }
    ~OverFixture() override {
        // The timers are class-wide: none of this test may fire in the next one.
        for (const auto& timer : TimerManager::TimerList())
            TimerManager::StopTimer(timer.get());
        for (const auto& timer : TimerManager::AddList())
            TimerManager::StopTimer(timer.get());
        BattleLinks::ResetAll();
    }

    // Stage rows 1.. with these wave counts.
    void Stages(const std::vector<std::int32_t>& combatNums,
                const std::function<void(std::size_t, ::fb&)>& fill = {}) {
        auto list = std::make_shared<DataIndex::RowList<::fb>>();
        for (std::size_t i = 0; i < combatNums.size(); ++i) {
            auto row = std::make_unique<::fb>();
            row->Id = static_cast<std::int32_t>(i + 1);
            row->combatNum = combatNums[i];
            if (fill) fill(i, *row);
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        dm.mFbMaping = {};
        Use(dm.fbData, DataIndex::BoundList<::fb>(list));
    }
    Hero* AddHero(const std::string& name, std::int32_t slotId = 1) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(team->playerSpawn.Get(), false);
        Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
        hero->slotId = slotId;
        return hero;
    }
    // A hero of a row of that type (20: a god).
    Hero* AddTypedHero(const std::string& name, std::int32_t type, std::int32_t slotId = 1) {
        Hero* hero = AddHero(name, slotId);
        auto row = std::make_unique<::hero>();
        row->type = type;
        hero->tbHero = row.get();
        rows.push_back(std::move(row));
        return hero;
    }
    Enemy* AddEnemy(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
        return FakeBehaviourManager::AddComponent<Enemy>(go);
    }
    // Runs frames until the game clock has reached t.
    void RunUntil(float t) {
        while (engine::Time::GetTime() < t - 1e-4f)
            player.RunFrame();
    }
    // The fired messages without their values, "|"-joined.
    std::string Names() {
        std::string all = Fired(), out;
        std::size_t at = 0;
        while (at <= all.size()) {
            std::size_t end = all.find('|', at);
            if (end == std::string::npos) end = all.size();
            std::string one = all.substr(at, end - at);
            if (!one.empty()) out += (out.empty() ? "" : "|") + one.substr(0, one.find(','));
            at = end + 1;
        }
        return out;
    }

    static constexpr int slots = 49;
    std::shared_ptr<LogSpy> log = std::make_shared<LogSpy>();
    // The rounds' results the check hands to the fight team (kept, not run).
    std::vector<std::int32_t> pvpResults;
    Hook<void(FightTeam*, std::int32_t)> m_pvpResult{
        "FightTeam", "addPvpResult", 0, [this](FightTeam*, std::int32_t val) { pvpResults.push_back(val); }};
    std::shared_ptr<TowerSpy> tower = std::make_shared<TowerSpy>();
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    std::vector<std::unique_ptr<::hero>> rows;
};

}  // namespace over_test
