// The fighter in combat: hit points and their maximum, the shield, invincibility and the
// hit-point floor, fight start and stop with the per-second routines, skill damage delivered to
// the targets' receivers, life steal, thorns, hit-triggered buffs and the buff triggers, attribute
// adjustments, and the script calls (gem attributes, the kill broadcast) on a real Lua VM.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/units/damage_manager.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/tests/recording_entry.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/restraint.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldierOrder.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

// "%g" of a float, for readable records.
std::string G(float v) {
    char buf[32];
    // Six significant digits without trailing zeros, so 30.0f reads "30" and 0.5f reads "0.5".
    // That keeps the expected strings in the tables short, and the longest %g result fits well
    // within the 32 bytes.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// A fighter whose identity and harm the test sets, counting the hooks the combat state calls.
class CombatFighter : public units_test::TestFighter {
public:
    std::int32_t ModelId() override { return model; }
    bool BHero() override { return hero; }
    std::int32_t GetCharacterKind() override { return kind; }
    // Harm is 100 times the factor, so an attack with factor 0.5 shows up as 50 at the receiver.
    // Only critTarget gets a critical hit. Each target asked about is kept in harmed, which lets a
    // test prove that skipped targets were not computed at all.
    float GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) override {
        bCrit = target == critTarget;
        doubleCrit = false;
        harmed.push_back(target);
        return harmFactor * 100.0f;
    }
    // The three hooks only count their calls. The tests use the counts to tell a path that ran its
    // hook from one that changed the value silently.
    void AddHpSpec() override { ++addHpSpecs; }
    void ShowHpPanel() override { ++panels; }
    void OnResetHpSlider() override { ++sliders; }

    // A non-owning handle: the releaser and buff manager are only tested for presence.
    void GiveReleaser() {
        // The deleter does nothing, because the pointer leads into the unit itself and not to a
        // heap object.
        skillReleaser = std::shared_ptr<::SkillReleaser>(Dummy<::SkillReleaser>(), [](auto*) {});
    }
    void GiveBuffManager() {
        mBuffManager = std::shared_ptr<BuffManager>(Dummy<BuffManager>(), [](auto*) {});
    }
    // Writes both fields directly, past the cap, the notices and the hooks. That lets a test start
    // from states such as -5 hit points or a negative maximum without disturbing its counters.
    void Life(float hpValue, float max) {
        maxHp = max;
        _hp = hpValue;
    }

    std::int32_t model = 0;
    bool hero = false;
    std::int32_t kind = 0;
    // Compared by address in GetTargetHarm. Set it before the attack, or the hits on real targets
    // come out without a crit.
    ICharacter* critTarget = nullptr;
    std::vector<ICharacter*> harmed;
    int addHpSpecs = 0, panels = 0, sliders = 0;

private:
    template <class T>
    T* Dummy() {
        // Just a non-null address inside this unit. No T lives there, so nothing may be read or
        // called through it; the tests rely on the work going to the recording links instead.
        return reinterpret_cast<T*>(&m_byte);
    }
    unsigned char m_byte = 0;
};

// The value-change listener: keeps what it hears, or throws.
class Listener {
public:
    void Hear(std::int32_t key, float value, float max, std::int32_t) {
        // The entry is stored before anything else happens, so heard is complete whatever the rest
        // of the call does.
        heard.push_back(Heard{key, value, max});
        if (throws) throw std::runtime_error("panel gone");
    }
    // The delegate is bound to this object and does not own it, so the listener has to be alive
    // whenever the unit sends a notice.
    ValueChange AsDelegate() { return ValueChange(this, &Listener::Hear); }
    // Counts the notices under the hp key alone, so a notice about another value would not upset
    // the expected numbers.
    std::size_t HpNotices() const {
        std::size_t n = 0;
        for (const Heard& h : heard)
            n += h.key == static_cast<std::int32_t>(AttrEnum::hp);
        return n;
    }

    struct Heard {
        std::int32_t key;
        float value, max;
    };
    std::vector<Heard> heard;
    bool throws = false;
};

// Turns each call into a short string in calls, so one vector comparison checks which calls came,
// how often and in what order. Morale gains go to a list of their own, since they come from a
// timed routine and would otherwise mix with the start and stop calls.
class RecordingSkills : public ISkillsLinks {
public:
    void SkillReleaseEnable(ICharacter&, bool isRelease) override {
        calls.push_back(isRelease ? "enable+release" : "enable");
    }
    void SkillReleaseDisable(ICharacter&) override { calls.push_back("disable"); }
    void AddMorale(ICharacter&, std::int32_t addValue) override { morale.push_back(addValue); }
    void ResetAllSkillCastCD(ICharacter&) override { calls.push_back("reset all"); }
    void ResetSkillCastCD(ICharacter&, std::int32_t skillId) override {
        calls.push_back("reset " + std::to_string(skillId));
    }
    std::vector<std::string> calls;
    std::vector<std::int32_t> morale;
};

// Answers the buff calls from two presets, immune and noBuff, and records what was asked. A test
// can thereby steer the fighter through the warded or refused path without a real buff system.
class RecordingBuffs : public IBuffsLinks {
public:
    bool TryTiggerImmune(ICharacter&, std::int32_t buffType) override {
        immuneAsked.push_back(buffType);
        return immune;
    }
    void TiggerCounter(ICharacter&, std::int32_t skillType, ICharacter* attacker) override {
        // Only the presence of an attacker is recorded, as the suffix " by attacker"; a null
        // attacker gives the bare "counter 2".
        calls.push_back("counter " + std::to_string(skillType) + (attacker ? " by attacker" : ""));
    }
    void TriggerByCharDie(ICharacter&) override { calls.push_back("die"); }
    void SetShieldBaseValue(ICharacter&, float value) override { calls.push_back("shield " + G(value)); }
    bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy, ICharacter& target,
                   std::int32_t skillId, bool triggerDamage) override {
        // A refused id returns false and leaves no entry, so applied lists successes only. A test
        // sees a refusal through what the fighter does next: stop, or go on to the following id.
        if (noBuff.contains(buffId)) return false;
        // Caster, row and target are kept as plain pointers, so the tests check identity and not
        // merely equal content.
        applied.push_back(Applied{buffId, &caster, formSkill, spy, &target, skillId, triggerDamage});
        return true;
    }
    struct Applied {
        std::int32_t buffId;
        ICaster* caster;
        const skill* formSkill;
        bool spy;
        ICharacter* target;
        std::int32_t skillId;
        bool triggerDamage;
    };
    bool immune = false;
    std::set<std::int32_t> noBuff;
    std::vector<std::int32_t> immuneAsked;
    std::vector<std::string> calls;
    std::vector<Applied> applied;
};

// Writes every booking as one line into a single log, so the tests also fix the order between
// different kinds of booking, for example that a kill comes after the hurt and harm entries.
class RecordingTargeting : public ITargetingLinks {
public:
    void AddTreatment(bool camp, ICharacter&, float amount) override {
        // A bool goes through std::to_string as 1 or 0, so "treatment 1 60" means camp true and a
        // heal of 60.
        log.push_back("treatment " + std::to_string(camp) + " " + G(amount));
    }
    void RegisterThornsDamagCharacter(std::int32_t ownerId, float damage, std::int32_t isFriend) override {
        log.push_back("thorns " + std::to_string(ownerId) + " " + G(damage) + " " + std::to_string(isFriend));
    }
    void RegisterHurtData(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId, float damage,
                          std::int32_t isFriend) override {
        log.push_back("hurt " + std::to_string(ownerId) + " " + std::to_string(targetId) + " " +
                      std::to_string(skillId) + " " + G(damage) + " " + std::to_string(isFriend));
    }
    void RegisterKillsTarget(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                             std::int32_t isFriend) override {
        log.push_back("kill " + std::to_string(ownerId) + " " + std::to_string(targetId) + " " +
                      std::to_string(skillId) + " " + std::to_string(isFriend));
    }
    void OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage,
                   float cure) override {
        // Units are written by role and not by id: the pointers are compared with source and
        // attackerUnit, and a "?" in the log exposes swapped or foreign units.
        log.push_back(std::string("damaged ") + (attacker == source ? "source" : "?") + ">" +
                      (target == attackerUnit ? "attacker" : "?") + " " + G(damage) + " " +
                      G(overflowDamage) + " " + G(cure));
    }
    void CollectFightHarm(ICharacter* caster, ICharacter* target, float harm,
                          std::int32_t skillType) override {
        log.push_back(std::string("harm ") + (caster == source ? "source" : "?") + ">" +
                      (target == attackerUnit ? "attacker" : "?") + " " + G(harm) + " " +
                      std::to_string(skillType));
    }
    // Both must be set before the action under test, since the log lines are composed at the
    // moment of the call.
    ICharacter* source = nullptr;
    ICharacter* attackerUnit = nullptr;
    std::vector<std::string> log;
};

class Winners : public ISimulationLinks {
public:
    // A side without an entry gives null, not an empty list, so the fighter has to cope with both.
    // The returned pointer leads into the map and holds only while that entry stays there.
    const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t side) override {
        const auto it = bySide.find(side);
        return it == bySide.end() ? nullptr : &it->second;
    }
    std::map<std::int32_t, std::vector<std::int32_t>> bySide;
};

class FighterCombatTest : public units_test::UnitsFixture {
protected:
    FighterCombatTest() {
        // The members are initialised before this body runs, so the links receive finished
        // recorders. The fixture keeps its own shared pointers to the same objects and reads from
        // them what the fighter called.
        BattleLinks::SetSkills(skills);
        BattleLinks::SetBuffs(buffs);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetSimulation(winners);
    }
    ~FighterCombatTest() override {
        // The tables hang on a singleton that outlives the test. Emptying them here keeps rows set
        // by one test from answering the lookups of the next, such as the "no table" check on
        // restraints.
        DataManager::Instance().skillData = nullptr;
        DataManager::Instance().attrcfgs = nullptr;
        DataManager::Instance().restraintData = nullptr;
    }

    // Each call makes a new game object with its own fighter, so counters and hit points start
    // fresh. The result is a plain pointer that the tests never delete.
    CombatFighter* Unit(const char* name = "unit") {
        return Attach<CombatFighter>(engine::GameObject::Create(name));
    }
    // Seconds of game time in 0.02 s frames.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // Callers compare the size before and after an action, because effects from earlier cases may
    // still be in the list.
    const std::deque<std::int32_t>& Shown() { return BattleLinks::Presentation().ShownEffects(); }

    std::shared_ptr<RecordingSkills> skills = std::make_shared<RecordingSkills>();
    std::shared_ptr<RecordingBuffs> buffs = std::make_shared<RecordingBuffs>();
    std::shared_ptr<RecordingTargeting> targeting = std::make_shared<RecordingTargeting>();
    std::shared_ptr<Winners> winners = std::make_shared<Winners>();
};

// --- hit points

TEST_F(FighterCombatTest, HitPointWritersKeepTheDeadDownAndTheMaximumAbove) {
    struct Case {
        const char* name;
        float hp, maxHp;
        std::function<void(CombatFighter&)> op;
        float wantHp;
        // wantSpecs counts runs of AddHpSpec and wantNotices counts hp notices. They are separate
        // because a call can run the hook without changing the hit points.
        int wantSpecs, wantNotices;
    };
    // The writers treat 0 and below differently. AddHp runs its hook in every row but leaves the
    // dead at 0, and UpdateHp ignores a unit that is already at or below 0. RefreshHp writes
    // regardless, so it can raise the dead. UpdateHp may itself take a live unit below 0, here
    // from 10 to -20. A notice goes out only where the value changed.
    const Case cases[] = {
        {"AddHp at full only runs the hook", 1000, 1000, [](CombatFighter& u) { u.AddHp(50); }, 1000, 1, 0},
        {"AddHp stops at the maximum", 900, 1000, [](CombatFighter& u) { u.AddHp(500); }, 1000, 1, 1},
        {"AddHp below the maximum", 400, 1000, [](CombatFighter& u) { u.AddHp(50); }, 450, 1, 1},
        {"AddHp never raises the dead", 0, 1000, [](CombatFighter& u) { u.AddHp(50); }, 0, 1, 0},
        {"UpdateHp at 0 stays 0", 0, 1000, [](CombatFighter& u) { u.UpdateHp(300); }, 0, 0, 0},
        {"UpdateHp below 0 stays", -5, 1000, [](CombatFighter& u) { u.UpdateHp(300); }, -5, 0, 0},
        {"UpdateHp of a live unit", 10, 1000, [](CombatFighter& u) { u.UpdateHp(-20); }, -20, 0, 1},
        {"RefreshHp is capped", 10, 1000, [](CombatFighter& u) { u.RefreshHp(1500); }, 1000, 0, 1},
        {"RefreshHp raises the dead", 0, 1000, [](CombatFighter& u) { u.RefreshHp(70); }, 70, 0, 1},
        {"RefreshHpPercent", 10, 1000, [](CombatFighter& u) { u.RefreshHpPercent(0.25f); }, 250, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatFighter* u = Unit();
        u->Life(c.hp, c.maxHp);
        Listener listener;
        // Attached after Life, so the notices counted belong to the operation alone.
        u->SetNotifyValueChange(listener.AsDelegate());
        c.op(*u);
        EXPECT_EQ(u->Hp(), c.wantHp);
        EXPECT_EQ(u->MaxHp(), c.maxHp);
        EXPECT_EQ(u->addHpSpecs, c.wantSpecs);
        EXPECT_EQ(listener.HpNotices(), static_cast<std::size_t>(c.wantNotices));
    }
}

TEST_F(FighterCombatTest, ResetHpAddsTheGainOrKeepsTheFractionAndNeverDividesByZero) {
    struct Case {
        const char* name;
        float hp, maxHp, hpBase;
        float wantHp, wantMax;
    };
    // A higher maximum adds the difference: 400 of 1000 with a new 1200 gives 400 + 200 = 600. A
    // lower one keeps the fraction: 400 / 1000 * 500 = 200. With an old maximum of 0 or less no
    // fraction can be formed, so it counts as 0 and the unit ends at 0 hit points, even when it
    // had 30.
    const Case cases[] = {
        {"a higher maximum adds the gain", 400, 1000, 1200, 600, 1200},
        {"the gain is capped", 1000, 1000, 1200, 1200, 1200},
        {"a lower maximum keeps the fraction", 400, 1000, 500, 200, 500},
        {"the same maximum", 400, 1000, 1000, 400, 1000},
        {"from a maximum of 0 the gain is added", 0, 0, 800, 800, 800},
        {"from a maximum of 0 down: the fraction is 0", 0, 0, -1, 0, -1},
        {"from a negative maximum down: the fraction is 0", 30, -10, -20, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatFighter* u = Unit();
        u->Life(c.hp, c.maxHp);
        // ResetHp takes the new maximum from hpBase, while the old one is still in the field that
        // Life filled.
        u->dictAttrsData.Set(AttrEnum::hpBase, c.hpBase);
        u->ResetHp();
        EXPECT_EQ(u->Hp(), c.wantHp);
        EXPECT_EQ(u->MaxHp(), c.wantMax);
        // The slider hook runs once in each row, also when the maximum did not change.
        EXPECT_EQ(u->sliders, 1);
    }

    // The listener hears the new maximum with a gain, the old one with a fraction kept.
    CombatFighter* u = Unit();
    Listener listener;
    u->SetNotifyValueChange(listener.AsDelegate());
    u->Life(400, 1000);
    // In numbers: 400 of 1000 becomes 600 of 1200, and the notice carries 1200. The drop to 600
    // then leaves 600 / 1200 * 600 = 300, but its notice still carries 1200.
    u->dictAttrsData.Set(AttrEnum::hpBase, 1200);
    u->ResetHp();
    u->dictAttrsData.Set(AttrEnum::hpBase, 600);
    u->ResetHp();
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].max, 1200);
    EXPECT_EQ(listener.heard[1].max, 1200);
    EXPECT_EQ(u->Hp(), 300);

    CombatFighter* bare = Unit();
    bare->Life(400, 1000);
    bare->ResetHp();
    EXPECT_EQ(bare->Hp(), 400) << "without hpBase nothing changes";
    EXPECT_EQ(bare->MaxHp(), 1000);
}

TEST_F(FighterCombatTest, ChangeAttrsAddsOrReplacesThenResetsTheHitPoints) {
    CombatFighter* u = Unit();
    u->dictAttrsData.Set(AttrEnum::attBase, 100);
    u->dictAttrsData.Set(AttrEnum::defBase, 50);
    u->dictAttrsData.Set(AttrEnum::hpBase, 1000);
    u->Life(400, 1000);
    // With true the values are added: attack 100 + 10, defence 50 + 5, hpBase 1000 + 200. The
    // reset that follows raises the maximum by 200, so the hit points go from 400 to 600.
    u->ChangeAttrs(10, 5, 200, true);
    EXPECT_EQ(u->GetAtk(), 110);
    EXPECT_EQ(u->GetDef(), 55);
    EXPECT_EQ(u->GetHP(), 1200);
    EXPECT_EQ(u->Hp(), 600);
    // With false the values replace the old ones. The maximum falls from 1200 to 600, and the unit
    // keeps its half: 600 / 1200 * 600 = 300.
    u->ChangeAttrs(7, 3, 600, false);
    EXPECT_EQ(u->GetAtk(), 7);
    EXPECT_EQ(u->GetDef(), 3);
    EXPECT_EQ(u->MaxHp(), 600);
    EXPECT_EQ(u->Hp(), 300);
}

// --- shield, invincibility, floor

TEST_F(FighterCombatTest, TheShieldAbsorbsDamageAndTakesItsLossOutOfTheShieldBuffs) {
    struct Case {
        float shield, damage;
        bool buffManager;
        // wantLeft is the return value, the part of the damage that gets past the shield and is
        // left for the hit points.
        float wantShield, wantLeft;
        std::vector<std::string> wantBuffCalls;
    };
    // The shield takes the smaller of itself and the damage: 20 against 30 leaves 10 to pass and
    // tells the buffs -20, the amount really lost. Without a buff manager the shield still falls
    // but nobody is told. A shield of 0 or below absorbs nothing, keeps its value and causes no
    // call.
    const Case cases[] = {
        {50, 30, true, 20, 0, {"shield -30"}},
        {20, 30, true, 0, 10, {"shield -20"}},
        {30, 30, true, 0, 0, {"shield -30"}},
        {50, 30, false, 20, 0, {}},
        {0, 30, true, 0, 30, {}},
        {-5, 30, true, -5, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shield " + G(c.shield) + " damage " + G(c.damage));
        buffs->calls.clear();
        CombatFighter* u = Unit();
        if (c.buffManager) u->GiveBuffManager();
        // The false asks for the plain write, which reaches no shield buff, so the calls compared
        // below come from the damage alone.
        u->SetShieldValue(c.shield, false);
        EXPECT_EQ(u->SetDamageShieldBaseValue(c.damage), c.wantLeft);
        EXPECT_EQ(u->ShieldValue(), c.wantShield);
        EXPECT_EQ(buffs->calls, c.wantBuffCalls);
    }

    CombatFighter* u = Unit();
    u->GiveBuffManager();
    buffs->calls.clear();
    u->SetShieldValue(40.0f);  // the property: a rise reaches no buff
    // A fall, but through the plain write, so the buffs hear nothing of it either.
    u->SetShieldValue(25.0f, false);
    EXPECT_TRUE(buffs->calls.empty());
    EXPECT_EQ(u->panels, 3) << "the property shows the panel twice, the plain write once";

    u->AddShieldEffect(0.4f, 77);
    EXPECT_EQ(u->MShieldReductionFactor(), 0.4f);
    EXPECT_EQ(u->particleGodId, 77);
    // Hiding puts both the factor and the particle id back to 0; a factor left behind would go on
    // reducing damage with no effect to be seen.
    u->HideShieldEffect();
    EXPECT_EQ(u->MShieldReductionFactor(), 0.0f);
    EXPECT_EQ(u->particleGodId, 0);
}

TEST_F(FighterCombatTest, InvincibilityLastsToTheLatestEndInEngineGameTime) {
    // Moves the clock off its start, so the ends below are set relative to a running time.
    Frames(5);
    const float now = engine::Time::GetTime();
    CombatFighter* u = Unit();
    u->SetInvincible(now + 1.0f, 7);
    EXPECT_TRUE(u->BInvincible());
    u->SetInvincible(now + 0.5f, 8);
    EXPECT_EQ(u->bInvincibleTime, now + 1.0f) << "an earlier end never shortens it";
    EXPECT_EQ(u->AbsolutelyInvincibleEffectId, 7);
    // The comparison is strict: an equal end replaces neither the time nor the effect id, so the
    // effect that came first keeps its place.
    u->SetInvincible(now + 1.0f, 9);
    EXPECT_EQ(u->AbsolutelyInvincibleEffectId, 7) << "nor does an equal one";
    EXPECT_TRUE(u->GetInvincible());
    Seconds(0.6f);
    EXPECT_TRUE(u->GetInvincible());
    // Together 1.2 s have passed since now, so the end at now + 1.0 is behind. The plain flag
    // still says true until GetInvincible compares it with the clock.
    Seconds(0.6f);
    EXPECT_TRUE(u->BInvincible()) << "the flag is refreshed only when read or written";
    EXPECT_FALSE(u->GetInvincible());
    // The stored end at now + 1.0 is past as well, so the flag is false whichever of the two ends
    // counts.
    u->SetInvincible(engine::Time::GetTime() - 1.0f, 3);
    EXPECT_FALSE(u->BInvincible()) << "an end already past";
}

TEST_F(FighterCombatTest, TheHitPointFloorHoldsOnlyWhileSet) {
    struct Case {
        float floor, hp, want;
        bool shows;
    };
    // The floor acts only when it is above 0 and the new value lies below it: 50 under a floor of
    // 100 becomes 100 and shows the effect. Exactly 100 needs no lifting, so nothing is shown. A
    // floor of 0 or -1 lets -50 through.
    const Case cases[] = {
        {0, -50, -50, false},   {-1, -50, -50, false},  {100, 50, 100, true},
        {100, 150, 150, false}, {100, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + G(c.floor) + " hp " + G(c.hp));
        CombatFighter* u = Unit();
        u->SetHpChangeImmuneValue(c.floor);
        u->SetHpChangeImmuneEffectId(45);
        const std::size_t before = Shown().size();
        EXPECT_EQ(u->HpChangeImmune(c.hp), c.want);
        EXPECT_EQ(Shown().size() - before, c.shows ? 1u : 0u);
    }
}

// --- entering and leaving the fight

TEST_F(FighterCombatTest, StartAndStopFightSwitchSkillReleaseAndTheRoutines) {
    struct Case {
        const char* name;
        bool general, releaser, dead, hangUp;
        std::vector<std::string> wantStart;
        bool wantInto, wantRoutines;
    };
    // Two gates, one behind the other. A releaser and a living unit are needed to enter the fight
    // at all. The routines further need a general outside hang-up mode.
    const Case cases[] = {
        {"a general", true, true, false, false, {"enable+release"}, true, true},
        {"not a general: no routines", false, true, false, false, {"enable+release"}, true, false},
        {"in hang-up: no routines", true, true, false, true, {"enable+release"}, true, false},
        {"no releaser: nothing", true, false, false, false, {}, false, false},
        {"dead: nothing", true, true, true, false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skills->calls.clear();
        skills->morale.clear();
        CombatFighter* u = Unit();
        u->general = c.general;
        if (c.releaser) u->GiveReleaser();
        u->bDead = c.dead;
        u->SetIsHangUpMode(c.hangUp);
        // Lets some time pass first, so the clock value compared below is not simply the start of
        // the run.
        Frames(3);
        const float clock = FakeBehaviourManager::time;
        u->StartFight(true);
        EXPECT_EQ(u->StartFightTime(), clock) << "the clock is taken in every case";
        EXPECT_EQ(skills->calls, c.wantStart);
        EXPECT_EQ(u->IntoFighter(), c.wantInto);
        EXPECT_EQ(u->mAddMoraleRoutine.IsRunning(), c.wantRoutines);
        EXPECT_EQ(u->mAddBloodRoutine.IsRunning(), c.wantRoutines);

        Frames(3);
        // Starting again three frames later must not move the stored time, and this holds even for
        // the rows in which the fight was never entered.
        u->StartFight(false);
        EXPECT_EQ(u->StartFightTime(), clock) << "the first start's clock stays";
        u->StopFight();
        EXPECT_FALSE(u->IntoFighter());
        EXPECT_FALSE(u->mAddMoraleRoutine.IsRunning());
        EXPECT_FALSE(u->mAddBloodRoutine.IsRunning());
        // Rows that never enter the fight expect no calls at all, and back() on an empty vector is
        // undefined, hence the condition.
        if (c.wantInto) {
            EXPECT_EQ(skills->calls.back(), "disable");
        }
        // Long enough to pass the one second mark, so a routine that survived StopFight would show
        // up in morale.
        Seconds(1.5f);
        EXPECT_TRUE(skills->morale.empty()) << "stopped before the first second";
    }
}

TEST_F(FighterCombatTest, TheMoraleRoutineGainsTruncatedMoraleEachSecond) {
    struct Case {
        float god;
        std::optional<float> rise;
        std::int32_t want;
    };
    // The rows fit rise * (1 + god), with a rise of 1 when the attribute is absent, cut towards
    // zero. Thus 1.5 * 1.5 = 2.25 gives 2, 0.2 * 2 = 0.4 gives 0, and -1.5 gives -1, not -2. A
    // result of 0 is still delivered as a call.
    const Case cases[] = {
        {0.5f, 1.5f, 2}, {0.0f, std::nullopt, 1}, {0.0f, 2.9f, 2}, {1.0f, 0.2f, 0}, {0.0f, -1.5f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("god " + G(c.god) + " rise " + (c.rise ? G(*c.rise) : "none"));
        skills->morale.clear();
        CombatFighter* u = Unit();
        u->general = true;
        u->GiveReleaser();
        u->mGodAddMorale = c.god;
        if (c.rise) u->dictAttrsData.Set(AttrEnum::moraleRise, *c.rise);
        u->StartFight(false);
        // The checks fall at 0.5, 1.5 and 2.5 s, halfway between the ticks, so rounding in the
        // summed frame times cannot tip them.
        Seconds(0.5f);
        EXPECT_TRUE(skills->morale.empty()) << "the first gain comes after a second";
        Seconds(1.0f);
        EXPECT_EQ(skills->morale, std::vector<std::int32_t>{c.want});
        Seconds(1.0f);
        EXPECT_EQ(skills->morale, (std::vector<std::int32_t>{c.want, c.want}));
        // All cases share one morale recorder; a routine left running would add its gains to the
        // next case.
        u->StopFight();
    }

    skills->morale.clear();
    CombatFighter* hidden = Unit();
    hidden->general = true;
    hidden->GiveReleaser();
    hidden->StartFight(false);
    // Hidden only after the start, so the routine is already running. It skips its tick at 1 s and
    // keeps its rhythm, so the tick at 2 s is the single gain found at 2.5 s.
    hidden->SetIsDeformersSelf(true);
    Seconds(1.5f);
    EXPECT_TRUE(skills->morale.empty()) << "a unit hidden in its form gains nothing";
    hidden->SetIsDeformersSelf(false);
    Seconds(1.0f);
    EXPECT_EQ(skills->morale.size(), 1u) << "and goes on once it is back";
}

TEST_F(FighterCombatTest, TheLifeRoutineHealsAShareOfTheMaximumEachSecond) {
    CombatFighter* u = Unit();
    u->general = true;
    u->GiveReleaser();
    u->Life(500, 1000);
    // The share is taken of the maximum, not of the current value: 0.1 * 1000 heals 100 per tick,
    // from 500 to 600.
    u->dictAttrsData.Set(AttrEnum::bloodRise, 0.1f);
    u->StartFight(false);
    Seconds(1.5f);
    EXPECT_EQ(u->Hp(), 600);
    EXPECT_EQ(u->panels, 1);
    // The next tick would give 950 + 100 = 1050, which the maximum cuts to 1000.
    u->Life(950, 1000);
    Seconds(1.0f);
    EXPECT_EQ(u->Hp(), 1000) << "capped at the maximum";

    // The flag alone decides here: with 100 hit points left and a rise of 0.1 the tick would
    // otherwise heal.
    u->bDead = true;
    u->Life(100, 1000);
    Seconds(1.0f);
    EXPECT_EQ(u->Hp(), 100) << "not while dead";
    u->bDead = false;
    // A rise of 0 makes the tick do nothing but does not end the routine, so a rise gained later
    // in the fight can take effect.
    u->dictAttrsData.Set(AttrEnum::bloodRise, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(u->Hp(), 100) << "nothing without a positive rise";
    EXPECT_TRUE(u->mAddBloodRoutine.IsRunning());

    // A unit taken off its host ends its routines at their next tick.
    FakeBehaviourManager::Destroy(u);
    // Runs past the next tick with the unit gone. Nothing is compared; the point is that the
    // routine ends without using the unit, and u is not touched again either.
    Seconds(1.5f);
}

TEST_F(FighterCombatTest, PeakPvpWinnerBuffsGoOnTheUnitBySide) {
    // A hero takes the list of side 1, other units that of side 2. Id 0 stands in the middle and
    // is refused by the recorder, yet 502 must follow: unlike the buffs of a hit skill, this walk
    // goes on after an id without a buff.
    winners->bySide[1] = {501, 0, 502};
    winners->bySide[2] = {601};
    buffs->noBuff = {0};
    struct Case {
        bool hero, hangUp;
        std::vector<std::int32_t> want;
    };
    const Case cases[] = {{true, false, {501, 502}}, {false, false, {601}}, {true, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero ? "hero" : "enemy") + (c.hangUp ? " in hang-up" : ""));
        buffs->applied.clear();
        CombatFighter* u = Unit();
        u->hero = c.hero;
        u->GiveReleaser();
        u->SetIsHangUpMode(c.hangUp);
        u->StartFight(true);
        std::vector<std::int32_t> ids;
        for (const auto& a : buffs->applied) {
            ids.push_back(a.buffId);
            // The unit is both caster and target. The casts bring the pointers to the recorded
            // base types, so the comparison is between like pointers.
            EXPECT_EQ(a.caster, static_cast<ICaster*>(u));
            EXPECT_EQ(a.target, static_cast<ICharacter*>(u));
            EXPECT_EQ(a.formSkill, nullptr);
            EXPECT_FALSE(a.spy);
            EXPECT_EQ(a.skillId, 0);
        }
        EXPECT_EQ(ids, c.want);
    }
    winners->bySide.clear();
    buffs->applied.clear();
    Unit()->StartFight(true);
    EXPECT_TRUE(buffs->applied.empty()) << "no result, no buff";
}

// --- skill damage

TEST_F(FighterCombatTest, AttackHarmDeliversToEveryLiveTargetThroughItsReceiver) {
    CombatFighter* attacker = Unit("attacker");
    CombatFighter* dead = Unit("dead");
    CombatFighter* bare = Unit("bare");
    CombatFighter* first = Unit("first");
    CombatFighter* second = Unit("second");
    dead->bDead = true;
    std::vector<std::string> got;
    for (CombatFighter* t : {dead, first, second}) {
        t->damageManager = std::make_unique<DamageManager>(t);
        t->damageManager->OnDamage.AddListener(
            engine::Unowned([&got, t, attacker](DamageManager*, const DamageEventArgs& e) {
                got.push_back(t->Name() + " " + G(e.damage) + " skill " + std::to_string(e.skillId) +
                              (e.bCrit ? " crit" : "") + (e.bQLYJBuff ? " special" : "") +
                              (e.IsTrigger ? " trigger" : "") +
                              (e.damageSender == attacker ? " from attacker" : "") +
                              (e.skillReleaseTime > 0 ? " stamped" : ""));
            }));
    }
    attacker->critTarget = second;
    // Holds the awkward entries first: a null, a dead unit with a receiver and a live one without.
    // The walk has to step over all three and still reach the last two.
    const ICharacter::Units targets{nullptr, dead, bare, first, second};

    struct Case {
        const char* name;
        std::function<void()> attack;
        std::vector<std::string> want;
    };
    // The rows cover the three ways to call AttackHarm: the stored action targets, a passed list
    // and a single unit. The casts in the last four rows select the single unit form, also for
    // null. With 100 harm per factor, 0.5 arrives as 50 and 2.0 as 200.
    const Case cases[] = {
        {"the action's targets",
         [&] {
             attacker->curSkillActionTargets = targets;
             attacker->AttackHarm(31, 0.5f);
         },
         {"first 50 skill 31 trigger from attacker stamped",
          "second 50 skill 31 crit trigger from attacker stamped"}},
        {"a list",
         [&] { attacker->AttackHarm(32, 2.0f, targets); },
         {"first 200 skill 32 trigger from attacker stamped",
          "second 200 skill 32 crit trigger from attacker stamped"}},
        {"one target",
         [&] { attacker->AttackHarm(33, 1.0f, static_cast<ICharacter*>(second)); },
         {"second 100 skill 33 crit trigger from attacker stamped"}},
        {"one dead target", [&] { attacker->AttackHarm(34, 1.0f, static_cast<ICharacter*>(dead)); }, {}},
        {"one target without receiver",
         [&] { attacker->AttackHarm(35, 1.0f, static_cast<ICharacter*>(bare)); },
         {}},
        {"no target", [&] { attacker->AttackHarm(36, 1.0f, static_cast<ICharacter*>(nullptr)); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        attacker->harmed.clear();
        c.attack();
        EXPECT_EQ(got, c.want);
        // harmed lists the units GetTargetHarm was asked about. Equal sizes mean that the dead,
        // the null and the one without a receiver were dropped before that call.
        EXPECT_EQ(attacker->harmed.size(), c.want.size()) << "the harm is computed for live receivers only";
    }

    // A receiver that replaces the action's targets (the list moves) does not disturb the walk over them.
    got.clear();
    first->damageManager->OnDamage.AddListener(
        engine::Unowned([attacker](DamageManager*, const DamageEventArgs&) {
            // Assigning 64 entries makes the vector take new storage, which invalidates iterators
            // into the old one. The walk must therefore not run on the member itself.
            attacker->curSkillActionTargets.assign(64, nullptr);
        }));
    attacker->curSkillActionTargets = targets;
    attacker->AttackHarm(37, 1.0f);
    // The second unit is hit although the stored list held only nulls by the time its turn came.
    EXPECT_EQ(got.size(), 2u);
}

// --- life steal and thorns

TEST_F(FighterCombatTest, LifeStealHealsAndBooksTheWholeHeal) {
    struct Case {
        bool active;
        std::int32_t effectId;
        float hp, want;
        std::vector<std::string> wantLog;
        std::size_t wantShown;
    };
    // The heal is 100 * 0.5 + 10 = 60. From 980 only 20 fit below the maximum, but the whole 60
    // are booked. A unit at 0 is not raised, though its treatment is booked and the effect shown.
    // Effect id -1 shows none, and an inactive life steal does nothing at all.
    const Case cases[] = {
        {false, 33, 500, 500, {}, 0},
        {true, 33, 500, 560, {"treatment 1 60"}, 1},
        {true, -1, 980, 1000, {"treatment 1 60"}, 0},
        {true, 33, 0, 0, {"treatment 1 60"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("active " + std::to_string(c.active) + " hp " + G(c.hp));
        targeting->log.clear();
        CombatFighter* u = Unit();
        u->hero = true;
        u->Life(c.hp, 1000);
        u->SetBBloodSucking(c.active);
        u->SetBloodSuckingFactor(0.5f);
        u->SetBloodSuckingValue(10);
        u->SetBloodSuckingEffectId(c.effectId);
        const std::size_t before = Shown().size();
        // The return value says whether life steal was active, not whether any hit points were
        // gained.
        EXPECT_EQ(u->BloodSucking(100), c.active);
        EXPECT_EQ(u->Hp(), c.want);
        EXPECT_EQ(targeting->log, c.wantLog);
        EXPECT_EQ(Shown().size() - before, c.wantShown);
        EXPECT_EQ(u->panels, c.active ? 1 : 0);
    }
}

TEST_F(FighterCombatTest, ThornsReflectDamageTimesFactorAndBookTheHitOnTheSource) {
    struct Case {
        const char* name;
        float hp, floor;
        bool hangUp, immune, buffManager;
        float wantHp;
        std::vector<std::string> wantLog;
        std::size_t wantShown;
    };
    // The reflection is 100 * 0.5 = 50. Against 30 hit points the unit falls to -20, and the
    // bookings split this into 30 that counted and 20 overflow. A kill is booked only when the hit
    // points really drop below, so a floor of 5 prevents it and shows one more effect. In the hurt
    // line the hit unit comes first, in the thorns and kill lines the source.
    const Case cases[] = {
        {"a reflection beyond the hit points",
         30,
         0,
         false,
         false,
         true,
         -20,
         {"thorns 7001 30 1", "hurt 8002 7001 555 30 2", "damaged source>attacker 30 20 0",
          "harm source>attacker 30 0", "kill 7001 8002 555 1"},
         1},
        {"a reflection within them",
         80,
         0,
         false,
         false,
         true,
         30,
         {"thorns 7001 50 1", "hurt 8002 7001 555 50 2", "damaged source>attacker 50 0 0",
          "harm source>attacker 50 0"},
         1},
        {"the floor holds",
         30,
         5,
         false,
         false,
         true,
         5,
         {"thorns 7001 30 1", "hurt 8002 7001 555 30 2", "damaged source>attacker 30 20 0",
          "harm source>attacker 30 0"},
         2},
        {"in hang-up only the thorns are booked", 30, 0, true, false, true, -20, {"thorns 7001 30 1"}, 1},
        {"an immune charge wards it off", 30, 0, false, true, true, 30, {}, 0},
        {"immunity needs a buff manager",
         30,
         0,
         false,
         true,
         false,
         -20,
         {"thorns 7001 30 1", "hurt 8002 7001 555 30 2", "damaged source>attacker 30 20 0",
          "harm source>attacker 30 0", "kill 7001 8002 555 1"},
         1},
        {"a dead attacker only shows the effect", 0, 0, false, false, true, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatFighter* source = Unit("source");
        // The model ids are what the bookings print, so 7001 and 8002 in the expected lines tell
        // the two sides apart.
        source->model = 7001;
        source->hero = true;
        source->SetThornsSkillId(555);
        CombatFighter* attacker = Unit("attacker");
        attacker->model = 8002;
        attacker->Life(c.hp, 100);
        attacker->SetIsHangUpMode(c.hangUp);
        attacker->SetHpChangeImmuneValue(c.floor);
        // Its own effect for the floor, which explains the count of 2 in the floor row.
        attacker->SetHpChangeImmuneEffectId(46);
        if (c.buffManager) attacker->GiveBuffManager();
        // The recorders serve all rows, so the preset and the lists are set anew before each one.
        buffs->immune = c.immune;
        buffs->immuneAsked.clear();
        targeting->log.clear();
        targeting->source = source;
        targeting->attackerUnit = attacker;
        const std::size_t before = Shown().size();

        // The flat value of the source's thorns has no part in the reflection.
        attacker->BThorns(100, 0.5f, 1000, 90, source);
        EXPECT_EQ(attacker->Hp(), c.wantHp);
        EXPECT_EQ(targeting->log, c.wantLog);
        EXPECT_EQ(Shown().size() - before, c.wantShown);
        // The immunity question comes early: it is asked in hang-up and for the dead attacker too,
        // and dropped only when there is no buff manager.
        EXPECT_EQ(buffs->immuneAsked,
                  c.buffManager ? std::vector<std::int32_t>{16} : std::vector<std::int32_t>{});
        // The panel is refreshed only where hit points were taken, so neither a warded reflection
        // nor a dead attacker shows it.
        EXPECT_EQ(attacker->panels, c.immune && c.buffManager ? 0 : c.hp > 0 ? 1 : 0);
    }
}

// --- buff triggers

TEST_F(FighterCombatTest, AHitSkillAppliesItsBuffsToTheHitUnitUntilOneYieldsNone) {
    DataManager::Instance().skillData = dmtest::ListOf<skill>(
        [](skill& s) { s.Id = 9001; }, [](skill& s) { s.Id = 9002; }, [](skill& s) { s.Id = 9003; });
    // Kept to compare addresses later: the buff must receive the row of the table itself.
    const skill* row = DataManager::Instance().GetSkillById(9001);
    ASSERT_NE(row, nullptr);
    CombatFighter* attacker = Unit("attacker");
    CombatFighter* target = Unit("target");
    CombatFighter* excluded = Unit("excluded");
    target->model = 300;
    excluded->model = 301;
    attacker->TriggerBuffBySkillId()[9001] = {601, 602, 603};
    // An empty list under a known skill, as opposed to 9003, which has no entry. Both must end
    // without a buff.
    attacker->TriggerBuffBySkillId()[9002] = {};
    // A list for a skill that the table does not know. The buff is still applied, with a null row.
    attacker->TriggerBuffBySkillId()[4242] = {701};
    // The exclusion goes by model id, so it strikes the unit with model 301 and leaves the one
    // with 300 alone.
    attacker->TriggerBuffByTargets()[301] = true;
    // 601 is applied and 602 refused, and the walk ends there, so 603 is never tried.
    buffs->noBuff = {602};

    struct Case {
        const char* name;
        ICharacter* target;
        std::int32_t skillId;
        std::vector<std::int32_t> want;
    };
    const Case cases[] = {
        {"stops at the first id without a buff", target, 9001, {601}},
        {"an excluded target", excluded, 9001, {}},
        {"an empty list", target, 9002, {}},
        {"no list", target, 9003, {}},
        {"a skill without a row", target, 4242, {701}},
        {"no target", nullptr, 9001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffs->applied.clear();
        attacker->TryTriggerBuffByHitSkill(c.target, c.skillId);
        std::vector<std::int32_t> ids;
        for (const auto& a : buffs->applied) {
            ids.push_back(a.buffId);
            EXPECT_EQ(a.caster, static_cast<ICaster*>(attacker));
            EXPECT_EQ(a.target, c.target);
            EXPECT_EQ(a.skillId, c.skillId);
            EXPECT_FALSE(a.triggerDamage) << "hit buffs trigger no damage";
            EXPECT_EQ(a.formSkill, c.skillId == 9001 ? row : nullptr);
        }
        EXPECT_EQ(ids, c.want);
    }
}

TEST_F(FighterCombatTest, CounterDeathAndCoolDownTriggersNeedTheirManagers) {
    DataManager::Instance().skillData = dmtest::ListOf<skill>([](skill& s) {
        s.Id = 9101;
        s.skillType = 2;
    });
    const skill* row = DataManager::Instance().GetSkillById(9101);
    CombatFighter* u = Unit();
    CombatFighter* other = Unit("other");
    // First round without a buff manager or releaser: each of the four calls must return quietly
    // and reach no link.
    u->TiggerCounter(row, other);
    u->TriggerByCharDie();
    u->ResetAllSkillCastCD();
    u->ResetSkillCastCD(5);
    EXPECT_TRUE(buffs->calls.empty());
    EXPECT_TRUE(skills->calls.empty());

    u->GiveBuffManager();
    u->GiveReleaser();
    u->TiggerCounter(row, other);
    // A null row has no skill type to pass on, so this call leaves no trace in the list below.
    u->TiggerCounter(nullptr, other);
    // A null attacker does not stop the trigger; it gives the entry without the suffix.
    u->TiggerCounter(row, nullptr);
    u->TriggerByCharDie();
    u->ResetAllSkillCastCD();
    u->ResetSkillCastCD(5);
    EXPECT_EQ(buffs->calls, (std::vector<std::string>{"counter 2 by attacker", "counter 2", "die"}));
    EXPECT_EQ(skills->calls, (std::vector<std::string>{"reset all", "reset 5"}));

    // The silence flags and the weakness ratio are plain values of the unit. The ratio is 1.0
    // until set, which leaves a product unchanged.
    u->RefreshSilenceActiveState(true);
    u->RefreshSilenceNomalAttackState(true);
    EXPECT_TRUE(u->GetSilenceActiveState());
    EXPECT_TRUE(u->GetSilenceNomalAttackState());
    u->RefreshSilenceActiveState(false);
    EXPECT_FALSE(u->GetSilenceActiveState());
    EXPECT_EQ(u->GetWeaknessRatio(), 1.0f);
    u->SetWeaknessRatio(0.7f);
    EXPECT_EQ(u->GetWeaknessRatio(), 0.7f);
}

// --- attributes and tables

TEST_F(FighterCombatTest, SoldierOrderAddsTheRowOfTheUnitsKind) {
    DataManager::Instance().attrcfgs = dmtest::ListOf<attribute>(
        [](attribute& a) {
            // The row names two different attributes on purpose, so the result shows which of the
            // two keys is used.
            a.Id = 11;
            a.luakey = AttrEnum::attBase;
            a.cskey = AttrEnum::defBase;
        },
        [](attribute& a) {
            a.Id = 12;
            a.luakey = AttrEnum::hpBase;
        },
        [](attribute& a) {
            a.Id = 13;
            a.luakey = AttrEnum::defBase;
        });
    soldierOrder order;
    // Would raise defBase if it were read. The check that defBase stays absent proves that none of
    // the three kinds takes this list.
    order.highProperty1 = {{13, 1}};
    // Entries add up: 5 + 2 raise the attack of kind 2 from 100 to 107. The 40 create hpBase,
    // which the unit did not hold. Id 99 has no row and {11} has no value, so both are passed
    // over.
    order.highProperty2 = {{11, 5}, {12, 40}, {99, 7}, {11}, {11, 2}};
    for (std::int32_t kind : {0, 2, 6}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CombatFighter* u = Unit();
        u->kind = kind;
        u->dictAttrsData.Set(AttrEnum::attBase, 100);
        u->UpdateSoldierOrder(&order);
        // A null order must change nothing, not even undo or repeat the order applied just before.
        u->UpdateSoldierOrder(nullptr);
        EXPECT_EQ(u->GetAtk(), kind == 2 ? 107 : 100) << "by the row's luakey";
        EXPECT_EQ(u->GetHP(), kind == 2 ? 40 : 0);
        EXPECT_FALSE(u->dictAttrsData.ContainsKey(AttrEnum::defBase));
    }
}

TEST_F(FighterCombatTest, RestraintAndKindReductionLookups) {
    EXPECT_EQ(FakeCharacter::GetRestrain("a", "b"), 0.0f) << "no table";
    DataManager::Instance().restraintData = dmtest::ListOf<restraint>(
        [](restraint& r) {
            r.restraintAtt = "a";
            r.restraintDef = "c";
            r.restraintNum = 0.1f;
        },
        [](restraint& r) {
            r.restraintAtt = "a";
            r.restraintDef = "b";
            r.restraintNum = 0.2f;
        },
        [](restraint& r) {
            r.restraintAtt = "a";
            r.restraintDef = "b";
            r.restraintNum = 0.3f;
        });
    EXPECT_EQ(FakeCharacter::GetRestrain("a", "b"), 0.2f) << "the first match";
    // The lookup has a direction: a row for a against b says nothing about b against a.
    EXPECT_EQ(FakeCharacter::GetRestrain("b", "a"), 0.0f);

    CombatFighter* u = Unit();
    EXPECT_EQ(u->GetCharaterKindHarmReduce(3), 0.0f);
    u->dictCharaterKindHarmReduce[3] = 0.25f;
    EXPECT_EQ(u->GetCharaterKindHarmReduce(3), 0.25f);

    auto shared = std::make_shared<GlobalData::AttrTable>();
    // A copy of the pointer, so the later check tells whether the unit still holds the same map.
    const auto initial = u->dictAttrsInitData;
    u->SetInitAttribute(nullptr);
    // The map is still empty at this point and is refused just like null. Once it has an entry,
    // the same object is accepted.
    u->SetInitAttribute(shared);
    EXPECT_EQ(u->dictAttrsInitData, initial) << "null or empty maps change nothing";
    (*shared)[AttrEnum::attBase] = 5;
    u->SetInitAttribute(shared);
    EXPECT_EQ(u->dictAttrsInitData, shared) << "the map itself, not a copy";
}

// --- a throwing listener

TEST_F(FighterCombatTest, AThrowingListenerIsLoggedAndTheRoutinesGoOn) {
    engine::LogCapture log;
    CombatFighter* u = Unit();
    u->general = true;
    u->GiveReleaser();
    u->Life(500, 1000);
    u->dictAttrsData.Set(AttrEnum::bloodRise, 0.1f);
    // Throws on every notice, so each write of hit points below goes through the failing path.
    u->SetNotifyValueChange(
        [](std::int32_t, float, float, std::int32_t) { throw std::runtime_error("panel gone"); });
    u->UpdateHp(400);
    EXPECT_EQ(u->Hp(), 400) << "the write stands";
    u->StartFight(false);
    // Ticks at 1 s and 2 s heal 100 each, from 400 to 600. Had an exception escaped from the first
    // tick, the second would not have come.
    Seconds(2.5f);
    EXPECT_EQ(u->Hp(), 600) << "two ticks, each notifying a throwing listener";
    // One entry from UpdateHp and one from each of the two ticks.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Exception, "panel gone"), 3u);
}

// --- the script calls, on a real Lua VM

class FighterScriptTest : public FighterCombatTest {
protected:
    FighterScriptTest() {
        // Selected before Init, so that the VM starts with the recording scripts and Fired() is
        // there to be called.
        units_test::UseRecordingEntry();
        ZluaMgr::Instance().Init();
    }
    // The VM belongs to a singleton and keeps its globals after the test. Clearing them stops a
    // gem script, a failing handler or old messages from reaching the next one.
    ~FighterScriptTest() override { Run("GemMedalMgr = nil; failMessages = nil; MessageManager.fired = {}"); }

    lua::LuaEnv& Env() { return *ZluaMgr::Instance().LuaEnv(); }
    void Run(const std::string& chunk) { Env().DoString(chunk, "test"); }
    // DoString returns the list of the chunk's results; the first one is the recorded messages as
    // a single string, empty when none were sent.
    std::string Fired() { return Env().DoString("return Fired()", "fired")[0].As<std::string>(); }
};

TEST_F(FighterScriptTest, GemAttributesChangeOnlyTheAttributesTheUnitHolds) {
    // The script notes its arguments before it can fail, so the test can check them in each case.
    // The globals failGems and noTable choose between an error, a number instead of a table, and a
    // proper table.
    Run(R"(
GemMedalMgr = {}
function GemMedalMgr.getHeroGemAttr(modelId, isHero)
  asked = tostring(modelId) .. "," .. tostring(isHero)
  if failGems then error('gem table broken') end
  if noTable then return 5 end
  return { [10] = 0.2, [21] = 0.5, [90] = 0.25, [1] = 50, [3] = 7, [0] = 9 }
end
)");
    struct Case {
        const char* name;
        const char* setup;
        bool applies;
        std::size_t wantLogged;
    };
    const Case cases[] = {
        {"a table", "", true, 0},
        {"not a table", "noTable = true", false, 0},
        {"a failing script is logged", "noTable = nil; failGems = true", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals stay set from one case to the next, which is why the last setup also clears
        // noTable.
        Run(c.setup);
        // A new capture per case, so an error logged by one is not counted in another.
        engine::LogCapture log;
        CombatFighter* u = Unit();
        u->model = 204;
        u->hero = true;
        u->dictAttrsData.Set(AttrEnum::harmReduceProp, 1.0f);
        u->dictAttrsData.Set(AttrEnum::actSkillharmReduceProp, 2.0f);
        u->dictAttrsData.Set(AttrEnum::tenacity, 1.0f);
        u->dictAttrsData.Set(AttrEnum::attBase, 100.0f);
        // Held attributes change in their own way. The 2.0 with a gem value of 0.5 becomes 2.0 *
        // (1 + 0.5) = 3.0, a product and not a sum, while tenacity falls from 1.0 to 0.75.
        u->UpdateHeroGemAttr();
        EXPECT_EQ(Env().Global("asked").As<std::string>(), "204,true");
        EXPECT_FLOAT_EQ(u->GetAttrByName(AttrEnum::harmReduceProp), c.applies ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(u->GetAttrByName(AttrEnum::actSkillharmReduceProp), c.applies ? 3.0f : 2.0f);
        EXPECT_FLOAT_EQ(u->GetAttrByName(AttrEnum::tenacity), c.applies ? 0.75f : 1.0f);
        EXPECT_FLOAT_EQ(u->GetAtk(), c.applies ? 150.0f : 100.0f);
        EXPECT_FALSE(u->dictAttrsData.ContainsKey(AttrEnum::defBase)) << "an attribute the unit lacks";
        // Table entries for attributes the unit does not hold must create nothing, so the count
        // stays at the four set above.
        EXPECT_EQ(u->dictAttrsData.Count(), 4u);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Exception, "gem table broken"), c.wantLogged);
    }

    // With the script table gone the call has nothing to ask and must leave the attack at 100.
    Run("GemMedalMgr = nil");
    CombatFighter* u = Unit();
    u->dictAttrsData.Set(AttrEnum::attBase, 100.0f);
    u->UpdateHeroGemAttr();
    EXPECT_EQ(u->GetAtk(), 100.0f) << "without the script no gem applies";
}

TEST_F(FighterScriptTest, AThornsKillIsBroadcastAndAFailingHandlerIsOnlyLogged) {
    CombatFighter* source = Unit("source");
    source->model = 7001;
    source->SetThornsSkillId(555);
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "a failing handler" : "a handler");
        Run(fail ? "failMessages = true" : "failMessages = nil");
        engine::LogCapture log;
        targeting->log.clear();
        CombatFighter* attacker = Unit("attacker");
        attacker->model = 8002;
        // Only the attacker is a hero, so the two flags at the end of the broadcast differ and a
        // swap would be noticed.
        attacker->hero = true;
        attacker->Life(30, 100);
        // Reflects 100 * 0.5 = 50 against 30 hit points, which kills the attacker and so leads to
        // the broadcast.
        attacker->BThorns(100, 0.5f, 0, -1, source);
        EXPECT_EQ(attacker->Hp(), -20);
        EXPECT_EQ(Fired(), fail ? "" : "FightBattleBroadcast,1,7001,8002,false,true");
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Exception, "message handler failed"), fail ? 1u : 0u);
        // The final 2 stands for a source that is not a hero; in the thorns test above the hero
        // source gave 1. The booking and the panel refresh must happen even when the handler
        // failed.
        EXPECT_EQ(targeting->log.back(), "kill 7001 8002 555 2") << "the kill is booked either way";
        EXPECT_EQ(attacker->panels, 1);
        // Without this the broadcast of the first round would still be in the list when the
        // failing round expects an empty string.
        Run("MessageManager.fired = {}");
    }
}

}  // namespace
