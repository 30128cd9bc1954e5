#pragma once
// The battle analytics log against a real Lua VM, a real preference store in a scratch folder, a
// clock the test sets (GameUtility.GetCurrentTimestamp patched), a flow whose team values the test
// sets, the two sides' parents with units under them, and a sink that keeps every report.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"

namespace fightlog_test {

using TbqStatistic::FightLog;

class LogFlow : public targeting_test::FlowState {
public:
    std::int32_t gameType() const override { return type; }
    std::int32_t userId() const override { return user; }
    bool bAutoRelease() const override { return autoRelease; }
    float GetGameSpeed() const override { return gameSpeed; }
    std::vector<std::string> GetBuyBuffList() override { return buyBuffs; }
    std::int32_t curGuan() const override { return guan; }
    std::int32_t m_opponentUserId() const override { return opponent; }
    std::vector<std::vector<std::vector<std::int32_t>>> environmentalRule() const override { return rules; }

    std::int32_t type = 1;
    std::int32_t user = 77;
    bool autoRelease = true;
    float gameSpeed = 1.0f;
    std::vector<std::string> buyBuffs;
    std::int32_t guan = 0;
    std::int32_t opponent = 0;
    std::vector<std::vector<std::vector<std::int32_t>>> rules;
};

class HaloSkills : public ISkillsLinks {
public:
    std::optional<std::vector<std::int32_t>> GetHaloSkillIds(ICharacter&, std::int32_t skillType) override {
        if (skillType != 4) return std::vector<std::int32_t>{};
        return ids;
    }
    std::optional<std::vector<std::int32_t>> ids;
};

class FightLogFixture : public targeting_test::TargetingFixture {
protected:
    FightLogFixture() {
        engine::Application::SetPersistentDataPath(dir.Path().string());
        engine::PlayerPrefs::Close();
        ZluaMgr::Instance().Init();
        BattleLinks::SetFlow(logFlow);
        BattleLinks::SetSkills(halo);
        clock = Rw::Patch::Registry::Instance().Find("GameUtility", "GetCurrentTimestamp");
        clock->Set<std::int64_t(GameUtility*)>([this](GameUtility*) { return now; });
        own = engine::GameObject::Create("playerSpawn");
        enemies = engine::GameObject::Create("enemySpawn");
        FightLog::SetReportSink([this](const std::string& text) { reports.push_back(text); });
        Log().Clear();
    }
    ~FightLogFixture() override {
        engine::test::DrainUntil([] { return FightLog::Instance().PendingReports() == 0; });
        FightLog::SetReportSink(nullptr);
        Log().Clear();
        clock->Clear();
        BattleLinks::SetSkills(nullptr);
        engine::PlayerPrefs::Close();
        // The units are the base fixture's to destroy: they leave their parents first.
        for (engine::GameObject* parent : {own, enemies}) {
            engine::Transform* t = parent->GetTransform();
            while (t->ChildCount() > 0)
                t->GetChild(0)->SetParent(nullptr);
            engine::Object::DestroyImmediate(parent);
        }
    }

    static FightLog& Log() { return FightLog::Instance(); }
    void Lua(std::string_view chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "test"); }

    // A unit of a side under its parent.
    targeting_test::Unit* Put(bool hero, std::int32_t model, std::int32_t slot, std::int32_t index = 0) {
        targeting_test::Unit* u = Make(engine::Vector3{}, {.hero = hero, .slot = slot});
        u->model = model;
        u->slotIndex = index;
        u->SetHp(100.0f);
        u->GameObject()->GetTransform()->SetParent((hero ? own : enemies)->GetTransform());
        return u;
    }
    engine::Transform* Own() { return own->GetTransform(); }
    engine::Transform* Enemies() { return enemies->GetTransform(); }

    // A PVE battle of three rounds, armed and with its first round started.
    void StartPve(std::int32_t maxRound = 3) {
        Log().Init(1, 5, maxRound, "Map1", "0", 0, 0, false);
        Log().StartRound(Own(), Enemies());
    }

    // The reports handed over once every one asked for has been handed over.
    std::vector<nlohmann::ordered_json> Reports() {
        EXPECT_TRUE(engine::test::DrainUntil([] { return FightLog::Instance().PendingReports() == 0; }));
        std::vector<nlohmann::ordered_json> docs;
        for (const std::string& r : reports)
            docs.push_back(nlohmann::ordered_json::parse(r));
        return docs;
    }

    engine::test::ScratchDir dir;
    std::shared_ptr<LogFlow> logFlow = std::make_shared<LogFlow>();
    std::shared_ptr<HaloSkills> halo = std::make_shared<HaloSkills>();
    Rw::Patch::SlotBase* clock = nullptr;
    std::int64_t now = 1'700'000'000'000;
    engine::GameObject* own = nullptr;
    engine::GameObject* enemies = nullptr;
    std::vector<std::string> reports;
};

}  // namespace fightlog_test
