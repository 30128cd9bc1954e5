/*
 * Replaces the config lookups for skills and constants with values held by the fixture, so a test
 * can describe a skill and run a real SkillReleaser over it. Row fills the map that the patched
 * lookup reads, Fighter makes the caster, and Releaser joins the two; a row has to exist before
 * anything looks it up, since an unknown id reads as null. TestSkill writes casts to a log shared
 * by the whole process, while script messages are gathered in a Lua table that FiredMessages
 * drains. The patches point into the fixture object, so its destructor takes them out again.
 */
#pragma once
// Skill rows made in the test and served by the config lookups, a test skill class that logs its
// casts and finishes on request, and a fighter whose state the rules read is set by the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/table_data_parse_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace skills_test {

// Every use and finish of the test skills, as "use <id>" / "end <id>".
inline std::vector<std::string>& Log() {
    // A static inside an inline function is one object for every source file that includes this
    // header. It outlives a single test, which is why the fixture's constructor clears it.
    static std::vector<std::string> log;
    return log;
}

class TestSkill : public Skill {
public:
    // With usable false the default rules are not even run.
    bool CanUseSkill() override { return usable && On_CanUseSkill_Default(); }
    // A cast as the releaser sees it: announced, then running until finished (no approach).
    void UseSkill(bool) override {
        Log().push_back("use " + std::to_string(skillId));
        // A skill without an owner script skips the notice but still runs. Listeners are told
        // before this cast sets isRunning.
        if (characterScript)
            TriggerSkillNotifyManager::Instance().NotifyReleaseSkill(
                characterScript->CharacterType(), characterScript->GetCharacterKind(),
                static_cast<std::int32_t>(GetSkillType()), skillId, characterScript, SkillPhase::None);
        isRunning = true;
        mSkillPhase = SkillPhase::Skilling;
        lastCastTime = time();
        // Must stay last: the finish then meets a cast whose running flag, phase and cast time are
        // already set.
        if (finishAtOnce) SkillFinished(true, nullptr);
    }
    void BindSkillCastAnimatorEvent() override { ++binds; }
    // Ends the running cast.
    void Finish(bool complete) { SkillFinished(complete, nullptr); }

    bool usable = true;
    bool finishAtOnce = false;
    int binds = 0;
};

// Answers the rules' questions from plain public fields. Hang-up and silence are fixed to false,
// so they play no part in the result of a test.
class SkillFighter : public units_test::TestFighter {
public:
    bool BHero() override { return hero; }
    bool IntoFighter() override { return into; }
    bool InHangUp() override { return false; }
    bool IsTeamSkill() override { return avatar; }
    bool GetSilenceActiveState() override { return false; }
    bool GetSilenceNomalAttackState() override { return false; }
    bool BBoss() override { return boss; }
    bool IsGod() override { return god; }
    float Hp() override { return hp; }
    float MaxHp() override { return maxHp; }
    std::int32_t Morale() override { return morale; }
    void SetMorale(std::int32_t value) override { morale = value; }
    // The constant 77 turns up again in the expected messages, as in "UpdateMorale,20,530,77".
    std::int32_t ModelId() override { return 77; }
    void GotoDie(bool isCheckOver, bool isSkillRevive) override {
        // Each flag becomes one digit: GotoDie(true, false) appends "10".
        died.push_back(std::to_string(isCheckOver) + std::to_string(isSkillRevive));
    }

    bool hero = false, into = true, avatar = false, boss = false, god = false;
    float hp = 100, maxHp = 100;
    std::int32_t morale = 0;
    std::vector<std::string> died;
};

class SkillsFixture : public units_test::UnitsFixture {
protected:
    SkillsFixture() {
        BattleSkills::Startup();
        SkillClassRegistry::Register(0, [] { return std::make_unique<TestSkill>(); });
        SkillClassRegistry::Register(4, [] { return std::make_unique<TestSkill>(); });
        // The lambda captures the fixture and hands out pointers that rows still owns; callers
        // must not free them.
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetSkillById")
            ->Set<const ::skill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::skill* {
                    const auto it = rows.find(id);
                    return it == rows.end() ? nullptr : it->second.get();
                });
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetConstantByName")
            ->Set<std::string(DataManager*, const std::string&)>(
                [this](DataManager*, const std::string& name) {
                    // levelMax is read at the time of the call, so a test may change it after
                    // construction. Names other than these two give an empty string.
                    if (name == "heroEnergyCs") return std::string("300");
                    return name == "skill_level_max" ? levelMax : std::string();
                });
        Log().clear();
    }
    // rows is destroyed after this body has run, so the patches go first; the static registries
    // outlive the fixture and are emptied too.
    ~SkillsFixture() override {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetSkillById")->Clear();
        Rw::Patch::Registry::Instance().Find("DataManager", "GetConstantByName")->Clear();
        TableSkillPasstiveParseMgr::Clear();
        SkillClassRegistry::Clear();
        BattleSkills::Reset();
    }

    // A row: kind, passive cell ("0" when empty), priority, AttackType; target rule 0, one repeat.
    ::skill& Row(std::int32_t id, SkillTypeEnum kind, std::string passive = "", float priority = 0,
                 std::int32_t attackType = 0) {
        auto row = std::make_unique<::skill>();
        row->Id = id;
        row->skillType = static_cast<std::int32_t>(kind);
        row->PassiveType = passive.empty() ? "0" : std::move(passive);
        row->FindTarget = "0";
        row->RepeatAttack = {1, 0};
        row->priority = priority;
        row->AttackType = attackType;
        ::skill& r = *row;
        // Moving the unique_ptr leaves the row at its address, so r stays valid. Using an id again
        // destroys the former row and every reference to it, so skills still pointing there must
        // be gone.
        rows[id] = std::move(row);
        return r;
    }

    SkillFighter* Fighter(int layer = 8) {
        engine::GameObject* go = engine::GameObject::Create("fighter");
        go->SetLayer(layer);
        return Attach<SkillFighter>(go);
    }

    // A releaser for the fighter, initialised with the ids at level 1.
    std::unique_ptr<SkillReleaser> Releaser(SkillFighter* f, std::vector<std::int32_t> ids) {
        // The caller owns the releaser; the fighter is only borrowed.
        auto r = std::make_unique<SkillReleaser>();
        r->SkillReleaserInit(ids, f);
        return r;
    }

    // Null when the skill is of another class or is itself null.
    static TestSkill* As(Skill* s) { return dynamic_cast<TestSkill*>(s); }

    std::map<std::int32_t, std::unique_ptr<::skill>> rows;
    std::string levelMax = "5";
};

// The scripts' message handler: every message with its values, joined by ","; FiredMessages()
// reads and forgets them. UseMessageEntry() makes it the entry module of every script environment
// made after it.
inline constexpr const char* kMessageEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  local parts = { id }
  for i = 1, #args do parts[#parts + 1] = tostring(args[i]) end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() local t = table.concat(MessageManager.fired, "|"); MessageManager.fired = {}; return t end
)";

// The static flag lets any number of fixtures call this while the setup is added once per process.
inline void UseMessageEntry() {
    static const bool once = [] {
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.DoString(
                std::string("package.preload['Common/entry'] = function() ") + kMessageEntry + " end",
                "skills test message entry");
        });
        return true;
    }();
    (void)once;
}

// Messages are joined by "|" and the result is empty when none were fired. Because reading also
// forgets, a call whose result is ignored throws away the messages of the set-up.
inline std::string FiredMessages() {
    return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
}

}  // namespace skills_test
