// The damage formula in the case form: each case a hit on real fighters with its draws given, its
// result checked where the formula's rules show (miss line, invincibility, crit counters, defence
// clamps, level, double crit, casters that cannot crit, negative factors, the minimum of 1, the
// damage-over-time types, overkill, team-skill damage, restraint, the mended faults), the engine
// generator's determinism, and bad cases naming their field.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battlesim/core/damage_case.h"

namespace {

using nlohmann::json;
using Out = nlohmann::ordered_json;

Out RunCase(const std::string& text) {
    // Text that is not valid JSON throws the library's own parse error here, before the runner
    // sees it. Cases meant to end in a CaseError must therefore still be well-formed JSON.
    return battlesim::RunDamageCase(json::parse(text));
}

// The value of the last term of that step and name; none when there is none.
std::optional<float> Term(const Out& result, const std::string& step, const std::string& name) {
    // Optional, so that a term of value 0 (the miss line of a sure hit) can be told from a term
    // the run did not write.
    std::optional<float> value;
    for (const auto& t : result["terms"])
        if (t["step"] == step && t["name"] == name) value = t["value"].get<float>();
    return value;
}

// The sum booked to that unit's field, and how many times it was booked.
struct Booked {
    float amount = 0.0f;
    int times = 0;
};
Booked Stat(const Out& result, const std::string& unit, const std::string& field) {
    // An amount of 0 can mean a booking of 0 or no booking at all; tests that need the second
    // check times instead.
    Booked b;
    for (const auto& s : result["statistics"])
        if (s["unit"] == unit && s["field"] == field) {
            b.amount += s["amount"].get<float>();
            ++b.times;
        }
    return b;
}

int Counter(const Out& result, const std::string& unit, const std::string& name) {
    // The result is const, so operator[] cannot add a key: a unit or counter name must be spelled
    // exactly as the output has it, or the look-up is undefined rather than 0.
    return result["counters"][unit][name].get<int>();
}

float Damage(const Out& result) {
    // The JSON number is held as a double, which carries a float32 exactly, so reading it back as
    // float loses nothing and exact comparisons are meaningful.
    return result["damage"].get<float>();
}

// A character caster of attack 100 that can crit (its second owner is itself) and a target that
// changes nothing (no defence, multiplier 1, level 1); the extra fields go into the case.
std::string Hit(const std::string& draws, const std::string& casterAttrs = "",
                const std::string& targetAttrs = "", const std::string& casterMore = "",
                const std::string& targetMore = "", const std::string& more = "") {
    // Each extra fragment must begin with a comma, since it is pasted after existing fields. A
    // repeated key is allowed and its last value wins: an extra attBase of 0.3 replaces the 100.
    // The harmReduceProp of 1 is needed because attributes left out are 0 and this one multiplies
    // the harm.
    return R"({"entry": "GetRealHarm", "draws": )" + draws +
           R"(, "team": {"mCriticalCorrect": 1, "mAntiRiotCorrect": 0},
              "caster": {"attrs": {"attBase": 100, "hitProp": 1, "criDamProp": 1.5)" +
           casterAttrs + R"(}, "secondOwner": "owner")" + casterMore + R"(},
              "target": {"attrs": {"harmReduceProp": 1)" +
           targetAttrs + R"(}, "hp": 1000, "maxHp": 1000)" + targetMore + "}" + more + "}";
}

TEST(DamageCase, MissLineOfHitOneAndEvasionZeroMissesOnlyOnADrawOfZero) {
    // Draws: r1 (no double crit), r2 (crit chance 0: criProp 0), r3.
    const Out miss = RunCase(Hit("[0.5, 0.5, 0]"));
    // Hit 1 and evasion 0 put the line at 0, and the draw of 0 still misses, so the comparison
    // includes the line itself. The draw of 1e-7 below is just above it and lands.
    EXPECT_EQ(Term(miss, "3", "missLine"), 0.0f);
    EXPECT_EQ(Damage(miss), 0.0f);
    EXPECT_EQ(Counter(miss, "target", "MissNum"), 1);
    EXPECT_EQ(Counter(miss, "caster", "BMissNum"), 1);

    const Out hit = RunCase(Hit("[0.5, 0.5, 1e-7]"));
    EXPECT_EQ(Damage(hit), 100.0f);
    EXPECT_EQ(Counter(hit, "target", "MissNum"), 0);
}

TEST(DamageCase, InvincibleTargetTakesNothingAndIsNoMiss) {
    // All three draws are still listed because a draw left over is an error: the hit test is drawn
    // for an invincible target too.
    const Out r = RunCase(Hit("[0.5, 0.5, 0.5]", "", "", "", R"(, "invincible": true)"));
    EXPECT_EQ(Damage(r), 0.0f);
    EXPECT_EQ(Counter(r, "target", "MissNum"), 0);
    EXPECT_EQ(Counter(r, "caster", "BMissNum"), 0);
    EXPECT_EQ(Stat(r, "target", "TakeDamage").amount, 0.0f);
}

TEST(DamageCase, CritDecidedBeforeTheHitTestCountsOnAMiss) {
    // A double crit (r1 0.5 < 1), then a miss (r3 0).
    const Out r = RunCase(Hit("[0.5, 0]", R"(, "doubleCritHurtProp": 1)"));
    // Two draws are enough because a double crit settles the crit question, so r2 is not drawn and
    // the 0 goes to the hit test. The crit flags and counters stay set although the damage ends at
    // 0.
    EXPECT_TRUE(r["bCrit"].get<bool>());
    EXPECT_TRUE(r["doubleCrit"].get<bool>());
    EXPECT_EQ(Damage(r), 0.0f);
    EXPECT_EQ(Counter(r, "caster", "CritNum"), 1);
    EXPECT_EQ(Counter(r, "target", "BCritNum"), 1);
    EXPECT_EQ(Counter(r, "target", "MissNum"), 1);
}

TEST(DamageCase, DefenceRatioClampsAndLevelZeroCountsAsOne) {
    struct Row {
        const char* defence;
        const char* level;
        float damage;
        int levelAfter;
    };
    // The ratio is defence x 0.2 / (target level x 55), held between -1 and 0.9, and the harm is
    // 100 x (1 - ratio). Huge defences of either sign reach the two limits. Level 0 would make the
    // divisor 0, so it is raised to 1, and the counters show the raised level after the hit.
    const Row rows[] = {
        {R"(, "defBase": 1e9)", R"(, "level": 3)", 10.0f, 3},    // factor 1 - 0.9
        {R"(, "defBase": -1e9)", R"(, "level": 3)", 200.0f, 3},  // factor 1 - (-1)
        {R"(, "defBase": 55)", R"(, "level": 0)", 80.0f, 1},     // 55 x 0.2 / (1 x 55) = 0.2
        {R"(, "defBase": 55)", R"(, "level": 2)", 90.0f, 2},     // 11 / 110 = 0.1
    };
    for (const Row& row : rows) {
        const Out r = RunCase(Hit("[0.5, 0.5, 0.5]", "", row.defence, "", row.level));
        // Compared with a tolerance of a few float steps, as factors such as 0.9 and 0.1 have no
        // exact float form.
        EXPECT_FLOAT_EQ(Damage(r), row.damage) << row.defence << row.level;
        EXPECT_EQ(Counter(r, "target", "level"), row.levelAfter) << row.defence << row.level;
    }
}

TEST(DamageCase, DoubleCritDoublesWhateverTheCritDamage) {
    const Out r = RunCase(Hit("[0.2, 0.5]", R"(, "doubleCritHurtProp": 0.3, "criDamProp": 3)"));
    EXPECT_TRUE(r["bCrit"].get<bool>());
    EXPECT_TRUE(r["doubleCrit"].get<bool>());
    // r1 0.2 is below 0.3, so the double crit takes a fixed factor of 2 and the criDamProp of 3
    // plays no part: 100 x 2.
    EXPECT_EQ(Damage(r), 200.0f);
    // A plain crit (chance 1 x 1 / (0 + 1 + 0)) takes criDamProp.
    const Out crit =
        RunCase(Hit("[0.9, 1, 0.5]", R"(, "doubleCritHurtProp": 0.3, "criProp": 1, "criDamProp": 3)"));
    EXPECT_TRUE(crit["bCrit"].get<bool>());
    EXPECT_FALSE(crit["doubleCrit"].get<bool>());
    // Here r1 0.9 is not below 0.3, so r2 is drawn. Its value 1 equals the chance of 1 and still
    // crits, which shows that this comparison includes the limit; 100 x 3 follows.
    EXPECT_EQ(Damage(crit), 300.0f);
}

TEST(DamageCase, TheHarmBeforeTheCritFactorIsATermOfItsOwn) {
    // Base 100 plus ice 2 against 2 (1): 101 before the crit, 303 after it.
    const Out crit =
        RunCase(Hit("[0.9, 1, 0.5]", R"(, "criProp": 1, "criDamProp": 3, "iceAtk": 2)", R"(, "iceDef": 2)"));
    EXPECT_EQ(Term(crit, "4.3", "base"), 100.0f);
    // An element adds attack x attack / (attack + defence), here 2 x 2 / (2 + 2) = 1. It joins the
    // harm before the crit factor, so it is tripled as well: (100 + 1) x 3 = 303.
    EXPECT_EQ(Term(crit, "4.4", "element"), 1.0f);
    EXPECT_EQ(Term(crit, "4.4", "harm"), 101.0f);
    EXPECT_EQ(Term(crit, "4.5", "harm"), 303.0f);
    std::vector<std::string> order;
    for (const auto& t : crit["terms"])
        order.push_back(t["step"].get<std::string>() + " " + t["name"].get<std::string>());
    // Gives the place of a term in the output, or end() when it is absent. It refers to the order
    // vector, which must not change between the calls being compared.
    const auto at = [&](const std::string& term) { return std::find(order.begin(), order.end(), term); };
    EXPECT_LT(at("4.4 element"), at("4.4 harm"));
    EXPECT_LT(at("4.4 harm"), at("4.5 harm"));
    // A missing term sits at end(), after each one found, so "element before harm" would hold even
    // with no harm term. This rules that out.
    ASSERT_NE(at("4.4 harm"), order.end());
    for (const auto& t : crit["terms"]) {
        if (t["step"] == "4.4" && t["name"] == "harm") {
            // 101 is 1.578125 x 2^6: exponent field 133 and fraction bits 0x4a0000 give this text.
            EXPECT_EQ(t["bits"], "0x42ca0000");
        }
    }
    // A miss has no such term.
    EXPECT_FALSE(Term(RunCase(Hit("[0.5, 0.5, 0]")), "4.4", "harm").has_value());
}

TEST(DamageCase, ForcedCritIsUsedOnce) {
    // The forced crit spares one draw: two are listed where an ordinary hit without a double crit
    // takes three.
    const Out r = RunCase(Hit("[0.9, 0.5]", "", "", R"(, "isForceOneCrit": true)"));
    EXPECT_TRUE(r["bCrit"].get<bool>());
    // The factor is the criDamProp of 1.5 from Hit, not the 2 of a double crit.
    EXPECT_EQ(Damage(r), 150.0f);
}

TEST(DamageCase, CasterWithoutACharacterSecondOwnerNeverCritsNorStealsLife) {
    // One draw only: the hit test. The owner would steal life, the caster's crit chance is 1.
    const std::string plain = R"({"entry": "GetRealHarm", "draws": [0.5],
        "team": {"mCriticalCorrect": 1},
        "caster": {"character": false, "attrs": {"attBase": 100, "hitProp": 1, "criProp": 1, "doubleCritHurtProp": 1}},
        "owner": {"bBloodSucking": true, "bloodAttackOrHit": true, "bloodSuckingFactor": 0.5, "hp": 10, "maxHp": 1000},
        "target": {"attrs": {"harmReduceProp": 1}, "hp": 1000}})";
    const Out r = RunCase(plain);
    // doubleCritHurtProp is 1, so a draw of 0.5 would be a double crit if the crit test ran at
    // all. No crit and just one draw used show that the whole step is skipped.
    EXPECT_FALSE(r["bCrit"].get<bool>());
    EXPECT_EQ(Damage(r), 100.0f);
    EXPECT_EQ(Stat(r, "owner", "Treatment").times, 0);
    EXPECT_EQ(Stat(r, "owner", "Damage").amount, 100.0f);  // booked to the caster's owner

    // A character caster without a second owner: the same.
    const Out noSecond = RunCase(R"({"entry": "GetRealHarm", "draws": [0.5],
        "caster": {"secondOwner": null, "attrs": {"attBase": 100, "hitProp": 1, "criProp": 1, "doubleCritHurtProp": 1},
                   "bBloodSucking": true, "bloodAttackOrHit": true, "bloodSuckingFactor": 0.5},
        "target": {"attrs": {"harmReduceProp": 1}}})");
    EXPECT_FALSE(noSecond["bCrit"].get<bool>());
    // The life-steal switches are on the caster itself here, and it is its own owner, so the
    // missing second owner alone is what stops the healing.
    EXPECT_EQ(Stat(noSecond, "caster", "Treatment").times, 0);
}

TEST(DamageCase, NegativeHarmFactorDealsItsSizeWithoutLifeStealOrThorns) {
    const std::string sucking =
        R"(, "bBloodSucking": true, "bloodAttackOrHit": true, "bloodSuckingFactor": 0.1)";
    const std::string thorns = R"(, "bThorns": true, "thornsFactor": 0.5)";
    // 100 x 0.5 = 50 lands; life steal returns 50 x 0.1 = 5 and thorns reflect 50 x 0.5 = 25. The
    // same hit with -0.5 also deals 50, but neither follow-up is booked, not even with an amount
    // of 0.
    const Out positive = RunCase(Hit("[0.5, 0.5, 0.5]", "", "", sucking, thorns, R"(, "harmFactor": 0.5)"));
    const Out negative = RunCase(Hit("[0.5, 0.5, 0.5]", "", "", sucking, thorns, R"(, "harmFactor": -0.5)"));
    EXPECT_EQ(Damage(positive), 50.0f);
    EXPECT_EQ(Damage(negative), 50.0f);
    EXPECT_EQ(Stat(positive, "caster", "Treatment").amount, 5.0f);
    EXPECT_EQ(Stat(positive, "target", "Damage").amount, 25.0f);  // the reflection
    EXPECT_EQ(Stat(negative, "caster", "Treatment").times, 0);
    EXPECT_EQ(Stat(negative, "target", "Damage").times, 0);
}

TEST(DamageCase, LandedHitOfLessThanOneBecomesOneAndZeroStays) {
    const Out small = RunCase(Hit("[0.5, 0.5, 0.5]", R"(, "attBase": 0.3)"));
    // The attack of 0.3 replaces Hit's 100 and is raised to 1 at this step. An attack of 0 is left
    // alone, so a hit without harm does not turn into damage of 1.
    EXPECT_EQ(Term(small, "4.10", "harm"), 1.0f);
    EXPECT_EQ(Damage(small), 1.0f);
    const Out zero = RunCase(Hit("[0.5, 0.5, 0.5]", R"(, "attBase": 0)"));
    EXPECT_EQ(Damage(zero), 0.0f);
    // The reductions after it may bring the 1 back below 1.
    const Out reduced = RunCase(Hit("[0.5, 0.5, 0.5]", R"(, "attBase": 0.3)", R"(, "harmReduceProp": 0.5)"));
    // The order matters: 0.3 becomes 1 first and is then halved. Taking the minimum after the
    // reduction would give 1.
    EXPECT_EQ(Damage(reduced), 0.5f);
}

TEST(DamageCase, DamageOverTimeTypes) {
    struct Row {
        int type;
        float damage;
    };
    // Owner HP 400 of 800, target HP 1500 of 2000, ratio 0.05; type 0 is the raw hit (100).
    const Row rows[] = {{0, 100.0f}, {1, 20.0f}, {2, 40.0f}, {3, 75.0f}, {4, 100.0f}, {9, 0.0f}};
    for (const Row& row : rows) {
        // Only type 0 runs the raw hit and draws. Types 0 and 4 both end at 100, so the empty list
        // is what proves that type 4 does not go through the hit.
        const std::string draws = row.type == 0 ? "[0.5, 0.5, 0.5]" : "[]";
        const Out r = RunCase(R"({"entry": "NewGetRealDotHarm", "type": )" + std::to_string(row.type) +
                              R"(, "ratio": 0.05, "harmFactor": 1, "draws": )" + draws + R"(,
            "caster": {"attrs": {"attBase": 100, "hitProp": 1}, "secondOwner": "owner", "hp": 400, "maxHp": 800},
            "target": {"attrs": {"harmReduceProp": 1}, "hp": 1500, "maxHp": 2000}})");
        EXPECT_FLOAT_EQ(Damage(r), row.damage) << row.type;
    }
    // The older entry: 2000 x 0.01 + the raw hit x 0.5.
    const Out old =
        RunCase(R"({"entry": "GetRealDotHarm", "damgeMaxProHp": 0.01, "mSpec1": 0.5, "draws": [0.5, 0.5, 0.5],
        "caster": {"attrs": {"attBase": 100, "hitProp": 1}, "secondOwner": "owner"},
        "target": {"attrs": {"harmReduceProp": 1}, "maxHp": 2000}})");
    // 2000 x 0.01 = 20 from the maximum HP plus 100 x 0.5 = 50 from the raw hit.
    EXPECT_FLOAT_EQ(Damage(old), 70.0f);
}

TEST(DamageCase, OverkillAndTeamSkillBooking) {
    struct Row {
        const char* more;
        const char* field;
        float damage, overkill, taken;
    };
    // Harm is split at the target's HP: of 150 on 100 HP, 100 is dealt and 50 is overkill. On -5
    // HP nothing is dealt and the overkill is 150, not 155. The last row leaves no overkill and
    // books to the team-skill field.
    const Row rows[] = {
        {R"("hp": 100)", "Damage", 100.0f, 50.0f, 100.0f},
        {R"("hp": -5)", "Damage", 0.0f, 150.0f, 0.0f},
        {R"("hp": 1000)", "WuShenDamage", 150.0f, 0.0f, 150.0f},
    };
    for (const Row& row : rows) {
        // skillType takes a name or a number, so the name carries its own JSON quotes while the 0
        // is bare.
        const std::string type = std::string(row.field) == "WuShenDamage" ? R"("TeamSKill")" : "0";
        const Out r = RunCase(R"({"entry": "CollectFightHarm", "harm": 150, "skillType": )" + type + R"(,
            "caster": {}, "target": {)" +
                              row.more + "}}");
        EXPECT_EQ(Stat(r, "caster", row.field).amount, row.damage) << row.more;
        EXPECT_EQ(Stat(r, "caster", "InvulnerDamage").amount, row.overkill) << row.more;
        EXPECT_EQ(Stat(r, "target", "TakeDamage").amount, row.taken) << row.more;
    }
    // A target owner in hang-up books nothing.
    const Out idle = RunCase(
        R"({"entry": "CollectFightHarm", "harm": 150, "caster": {}, "target": {"isHangUpMode": true}})");
    // Checks for no entries at all, since entries with an amount of 0 would pass a check on the
    // sums.
    EXPECT_TRUE(idle["statistics"].empty());
}

TEST(DamageCase, RestraintSumsTheFourLookUps) {
    const std::string rows = R"(, "restraint": [
        {"restraintAtt": "1|1", "restraintDef": "1|2", "restraintNum": 0.2},
        {"restraintAtt": "2|3", "restraintDef": "1|2", "restraintNum": 0.1},
        {"restraintAtt": "2|3", "restraintDef": "1|2", "restraintNum": 5}])";
    // A key is "1|kind" or "2|career". Attacker keys 1|1 and 2|3 are each looked up against target
    // keys 1|2 and 2|4. Two pairs have a row, 0.2 + 0.1 = 0.3, and the harm becomes 100 x 1.3. The
    // third row repeats a pair already present; its 5 is not used, so the first row wins.
    const Out r = RunCase(
        Hit("[0.5, 0.5, 0.5]", "", "", R"(, "kind": 1, "career": 3)", R"(, "kind": 2, "career": 4)", rows));
    EXPECT_FLOAT_EQ(*Term(r, "N1", "restraint"), 0.3f);
    EXPECT_FLOAT_EQ(Damage(r), 130.0f);
    // A plain caster has no career key: only the kind rows count.
    const Out plain = RunCase(R"({"entry": "GetRealHarm", "attackerKind": 1, "draws": [0.5],
        "caster": {"character": false, "attrs": {"attBase": 100, "hitProp": 1}},
        "target": {"attrs": {"harmReduceProp": 1}, "kind": 2})" +
                              rows + "}");
    // attackerKind 1 against kind 2 finds the 0.2 row. The two career rows need attacker key 2|3,
    // which this caster does not have.
    EXPECT_FLOAT_EQ(*Term(plain, "N1", "restraint"), 0.2f);
}

TEST(DamageCase, HeroSkillReductionsOnGenerals) {
    // A hero's active skill on a general: x (skillInjuryfree + 1) x actSkillharmReduceProp.
    const Out r = RunCase(Hit("[0.5, 0.5, 0.5]", "", R"(, "actSkillharmReduceProp": 0.5)",
                              R"(, "characterType": 1, "releasing": "ActiveSkills")",
                              R"(, "bWuJiang": true, "skillInjuryfree": -0.2)"));
    // 100 x (-0.2 + 1) x 0.5 = 40. The injury-free value is an offset to 1, so a negative number
    // reduces the harm, while actSkillharmReduceProp is a plain multiplier.
    EXPECT_FLOAT_EQ(Damage(r), 40.0f);
    // A passive skill: only the injury-free factor.
    const Out passive = RunCase(Hit("[0.5, 0.5, 0.5]", "", R"(, "actSkillharmReduceProp": 0.5)",
                                    R"(, "characterType": 1, "releasing": "PassiveSkill")",
                                    R"(, "bWuJiang": true, "skillInjuryfree": -0.2)"));
    // The 0.5 is still set on the target, so 80 rather than 40 shows that the skill type decides
    // whether it applies.
    EXPECT_FLOAT_EQ(Damage(passive), 80.0f);
}

TEST(DamageCase, BondFactorOfTwoGenerals) {
    const std::string team =
        R"(, "team": {"m_IsHeroTeamSkill": true, "m_HeroTeamSkillDataDic": {"7_8": 1.5}})";
    const Out r = RunCase(R"({"entry": "GetRealHarm", "draws": [0.5, 0.5, 0.5])" + team + R"(,
        "caster": {"attrs": {"attBase": 100, "hitProp": 1}, "bHero": true, "bWuJiang": true, "modelId": 7},
        "target": {"attrs": {"harmReduceProp": 1}, "bWuJiang": true, "modelId": 8}})");
    // The key 7_8 joins the caster's model and the target's model, in that order, and its value
    // multiplies the harm: 100 x 1.5.
    EXPECT_FLOAT_EQ(Damage(r), 150.0f);
}

// ---- the mended faults

TEST(DamageCase, CritChanceIsZeroWhenItsDivisorIsNotAboveZero) {
    // 0.1 / (-0.1 + 0.1 + 0) would be infinite: every draw a crit.
    const Out r = RunCase(Hit("[0.5, 0.5, 0.5]", R"(, "criProp": 0.1)", R"(, "defcriProp": -0.1)"));
    // The divisor -0.1 + 0.1 + 0 is 0, so the chance is set to 0 without dividing. r2 is still
    // drawn at that chance, which is why the case lists three draws.
    EXPECT_EQ(Term(r, "2.3", "chance"), 0.0f);
    EXPECT_FALSE(r["bCrit"].get<bool>());
    EXPECT_EQ(Damage(r), 100.0f);
}

TEST(DamageCase, ElementWhoseAttackAndDefenceSumIsNotAboveZeroAddsNothing) {
    // Fire 2 against -3 would add 4 / -1; ice 2 against 2 adds 1.
    const Out r =
        RunCase(Hit("[0.5, 0.5, 0.5]", R"(, "fireAtk": 2, "iceAtk": 2)", R"(, "fireDef": -3, "iceDef": 2)"));
    // The check is made per element: fire's sum 2 - 3 = -1 drops fire alone and ice keeps its 4 /
    // 4 = 1. Counting fire would give -4 + 1 = -3 and a damage of 97.
    EXPECT_EQ(Term(r, "4.4", "element"), 1.0f);
    EXPECT_EQ(Damage(r), 101.0f);
}

TEST(DamageCase, ThornsAreBookedOnceForTheTargetSide) {
    const Out r =
        RunCase(Hit("[0.5, 0.5, 0.5]", "", "", R"(, "hp": 30)", R"(, "bThorns": true, "thornsFactor": 0.5)"));
    EXPECT_EQ(Damage(r), 100.0f);
    // 50 reflected on 30 HP: 30 dealt, booked once.
    const Booked dealt = Stat(r, "target", "Damage");
    EXPECT_EQ(dealt.times, 1);
    EXPECT_EQ(dealt.amount, 30.0f);
    EXPECT_EQ(Stat(r, "target", "InvulnerDamage").times, 0);  // the reflection books what it dealt
    EXPECT_EQ(Stat(r, "caster", "TakeDamage").amount, 30.0f);
    // HP takes the full reflection, 30 - 50 = -20, and is not held at 0, while the statistics book
    // just the 30 that were there to lose.
    EXPECT_EQ(Counter(r, "caster", "hp"), -20);
}

TEST(DamageCase, NoCasterOwnerSkipsLifeStealAndThorns) {
    // A caster that can crit (its second owner is a character) but fights for no one.
    const Out r = RunCase(R"({"entry": "GetRealHarm", "draws": [0.5, 0.5, 0.5],
        "caster": {"character": false, "secondOwner": "target", "attrs": {"attBase": 100, "hitProp": 1}},
        "target": {"attrs": {"harmReduceProp": 1}, "bThorns": true, "thornsFactor": 0.5}})");
    // Three draws are used because the crit test looks at the second owner, which is the target
    // here. Life steal and thorns look at the owner, which is absent, so the armed thorns do
    // nothing.
    EXPECT_EQ(Damage(r), 100.0f);
    EXPECT_TRUE(r["statistics"].empty());  // no attacker to book either
}

TEST(DamageCase, OneSeedGivesTheSameResultsTwice) {
    const std::string kase = R"({"entry": "GetRealHarm", "seed": 1234, "team": {"mCriticalCorrect": 1},
        "caster": {"attrs": {"attBase": 100, "hitProp": 0.6, "criProp": 0.5, "criDamProp": 2, "doubleCritHurtProp": 0.2},
                   "secondOwner": "owner"},
        "target": {"attrs": {"harmReduceProp": 1, "evaBaseProp": 0.1}}})";
    // With no draws given, the engine's generator supplies them. The second run can only match if
    // the seed is applied anew for each case, whatever the first run consumed.
    const Out first = RunCase(kase);
    const Out second = RunCase(kase);
    // Compares the whole objects, terms and their bits included, so a difference in any draw shows
    // even when the damage agrees.
    EXPECT_EQ(first, second);
    // The draws are themselves written as terms, and the double-crit draw comes first.
    EXPECT_EQ(first["terms"][0]["name"], "r1");
}

TEST(DamageCase, BadCasesNameTheirField) {
    struct Row {
        const char* kase;
        const char* field;
    };
    // Each expected text ends in a colon and a space, so a longer path such as "target.level"
    // cannot pass for "target". A wrong number of draws is reported against the list, a draw
    // outside 0 to 1 against its own index.
    const Row rows[] = {
        {R"({"entry": "Hit", "caster": {}, "target": {}})", "entry: "},
        {R"({"entry": "GetRealHarm", "draws": [0.5], "caster": {"attrs": {"attBse": 1}}, "target": {}})",
         "caster.attrs.attBse: "},
        {R"({"entry": "GetRealHarm", "draws": [], "caster": {"attrs": {"attBase": 1}}, "target": {}})",
         "draws: "},
        {R"({"entry": "GetRealHarm", "draws": [0.5, 0.5], "caster": {"attrs": {"attBase": 1}}, "target": {}})",
         "draws: "},
        {R"({"entry": "GetRealHarm", "draws": [2], "caster": {}, "target": {}})", "draws[0]: "},
        {R"({"entry": "GetRealHarm", "caster": {}, "target": {"level": "x"}})", "target.level: "},
        {R"({"entry": "GetRealHarm", "caster": {"releasing": "Sing"}, "target": {}})", "caster.releasing: "},
        {R"({"entry": "GetRealHarm", "caster": {}, "target": {}, "restraint": [{"restraintAtt": 1}]})",
         "restraint[0].restraintAtt: "},
        {R"({"entry": "GetRealHarm", "caster": {}})", "target: "},
        {R"({"entry": "GetRealHarm", "caster": {}, "target": {}, "tema": {}})", "tema: "},
    };
    for (const Row& row : rows) {
        try {
            RunCase(row.kase);
            // Non-fatal, so the rows after a case that wrongly succeeds are still tried.
            ADD_FAILURE() << "no error for " << row.kase;
        } catch (const battlesim::CaseError& e) {
            // rfind with position 0 can match only at the start of the message, so this is a
            // prefix test; the wording after the field is free to change.
            EXPECT_EQ(std::string(e.what()).rfind(row.field, 0), 0u) << e.what();
        }
    }
}

TEST(DamageCase, FloatBitsAreEightHexDigits) {
    EXPECT_EQ(battlesim::FloatBits(1.0f), "0x3f800000");
    // 0.1 has no exact float form and is rounded up to the nearest one, hence the final d.
    EXPECT_EQ(battlesim::FloatBits(0.1f), "0x3dcccccd");
    // -0.0 equals 0.0 when compared as a number; only the bits show the sign.
    EXPECT_EQ(battlesim::FloatBits(-0.0f), "0x80000000");
}

}  // namespace
