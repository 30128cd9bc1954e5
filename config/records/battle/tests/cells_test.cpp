/*
 * Fixes the text format of battle cells: enum members, numbers, target rules, passive types and
 * projectile attachments. Well-formed texts are checked field by field. For malformed ones a
 * LogCapture counts the errors and checks that the report names the table, row, column and text.
 * The attachment tests also use object addresses to show when a cached list is reused.
 */
#include <gtest/gtest.h>

#include "config/generated/table_enums.h"
#include "config/records/battle/projectile_attachments.h"
#include "config/records/battle/skill_cells.h"
#include "platform/base/debug_log.h"

namespace {

using namespace BattleCells;

// These labels are what the reports print, so the ids 1001, 1002 and 7 and the column names must
// match the strings the tests below search for.
const CellSource kSkill{"skill", 1001, "FindTarget"};
const CellSource kPassive{"skill", 1002, "PassiveType"};
const CellSource kProjectile{"projectile", 7, "attachmentTargets"};

// EnumByValue is given decimal text, while EnumByNameOrValue must accept the name or the number.
// The -1 cases show that negative members are found too.
TEST(BattleRecordsEnums, TheFourTableEnumsByValueAndByName) {
    EXPECT_EQ(EnumByValue<BuffTypeEnum>("45"), BuffTypeEnum::DieTrigger);
    EXPECT_EQ(EnumByNameOrValue<BuffTypeEnum>("DieTrigger"), BuffTypeEnum::DieTrigger);
    EXPECT_EQ(EnumByNameOrValue<BuffTypeEnum>("45"), BuffTypeEnum::DieTrigger);
    EXPECT_EQ(static_cast<int>(BuffTypeEnum::DieTrigger), 45);
    EXPECT_EQ(EnumByValue<TDHeroPlace>("-1"), TDHeroPlace::All);
    EXPECT_EQ(EnumByNameOrValue<TDHeroPlace>("All"), TDHeroPlace::All);
    EXPECT_EQ(EnumByNameOrValue<TDHeroPlace>("Ranger"), TDHeroPlace::Ranger);
    EXPECT_EQ(EnumByValue<TDHeroTarget>("-1"), TDHeroTarget::All);
    EXPECT_EQ(EnumByNameOrValue<TDHeroTarget>("Walker"), TDHeroTarget::Walker);
    EXPECT_EQ(EnumByValue<TDHeroSerach>("1"), TDHeroSerach::HpMin);
    EXPECT_EQ(EnumByNameOrValue<TDHeroSerach>("Nearest"), TDHeroSerach::Nearest);
}

TEST(BattleRecordsEnums, OnlyTheExactDecimalTextFindsAMemberByValue) {
    // 4294967299 is 2^32 + 3, so a lookup that cut the number to 32 bits would wrongly find member
    // 3. "Random" is a valid name but not a value, so it must fail here as well.
    for (const char* text : {"03", " 3", "3 ", "+3", "", "3.0", "Random", "4294967299"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EnumByValue<SkillTargetSelecteRule>(text), std::nullopt);
    }
    EXPECT_EQ(EnumByValue<SkillTargetSelecteRule>("3"), SkillTargetSelecteRule::Random);
    EXPECT_EQ(EnumByNameOrValue<SkillTargetSelecteRule>("Random"), SkillTargetSelecteRule::Random);
    EXPECT_EQ(EnumByNameOrValue<AttrEnum>("fireAtk"), AttrEnum::fireAtk);
    EXPECT_EQ(EnumByNameOrValue<AttrEnum>("27"), AttrEnum::fireAtk);
    // Names are case-sensitive: "fireatk" does not find fireAtk.
    EXPECT_EQ(EnumByNameOrValue<AttrEnum>("fireatk"), std::nullopt);
}

TEST(BattleRecordsCells, NumbersAreWholeTextsOnly) {
    // Surrounding spaces and a leading plus are accepted, but the rest of the text must be a
    // finite number: "1.5x", the unfinished "1e", "inf" and "nan" give nothing.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"0.3", 0.3f},         {" -2.5 ", -2.5f},   {"1e3", 1000.0f},      {"+4", 4.0f},
        {".5", 0.5f},          {"", std::nullopt},  {"abc", std::nullopt}, {"1.5x", std::nullopt},
        {"--1", std::nullopt}, {"e", std::nullopt}, {"1e", std::nullopt},  {"inf", std::nullopt},
        {"nan", std::nullopt}};
    for (const auto& [text, expected] : floats)
        EXPECT_EQ(Float(text), expected) << text;
    // 2147483648 is one more than the largest 32-bit signed integer, so it must be refused rather
    // than wrapped to a negative number.
    const std::pair<const char*, std::optional<std::int32_t>> ints[] = {
        {"12", 12},        {"-3", -3}, {" 7", 7}, {"1.5", std::nullopt}, {"2147483648", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(Int32(text), expected) << text;
    // An empty piece is dropped, but one piece that is no number fails the whole list instead of
    // returning the readable part.
    EXPECT_EQ(Int32List("1|2||3", '|'), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Int32List("1|b", '|'), std::nullopt);
}

TEST(BattleRecordsCells, FindTargetForms) {
    engine::LogCapture log;
    struct Case {
        const char* text;
        SkillTargetSelecteRule rule;
        const char* first;
        const char* second;
    };
    // The parts after the rule number fill the two special values. With '|' forms a missing second
    // value reads "0", as in "6|1001"; the ':' form "2:5" leaves both empty.
    for (const Case& c : {Case{"3", SkillTargetSelecteRule::Random, "", "0"},
                          Case{"6|1001", SkillTargetSelecteRule::SpecialFirst, "1001", "0"},
                          Case{"6|1001|2", SkillTargetSelecteRule::SpecialFirst, "1001", "2"},
                          Case{"2:5", SkillTargetSelecteRule::HpLeftMin, "", ""},
                          Case{"999", SkillTargetSelecteRule::NoNeedTarget, "", "0"}}) {
        SCOPED_TRACE(c.text);
        const auto cell = ParseFindTarget(c.text, kSkill);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->rule, c.rule);
        EXPECT_EQ(cell->specialValue1, c.first);
        EXPECT_EQ(cell->specialValue2, c.second);
    }
    // Counts lines of any level, so even a warning for a valid form fails the test.
    EXPECT_EQ(log.Count(), 0u);
}

TEST(BattleRecordsCells, AMalformedFindTargetIsReportedAndGivesNothing) {
    // The four texts fail in different ways: a rule that is no number, a leading zero, no rule at
    // all, and a number that belongs to no member.
    for (const char* text : {"x|3", "03", "|", "17"}) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that the count starts from zero for each text.
        engine::LogCapture log;
        EXPECT_EQ(ParseFindTarget(text, kSkill), std::nullopt);
        // An ASSERT is needed here because the next statement reads the first captured line.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        const std::string line = log.Lines()[0].text;
        for (const std::string& part : {std::string("\"skill\""), std::string("Id 1001"),
                                        std::string("\"FindTarget\""), "\"" + std::string(text) + "\""})
            EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }
    // An empty cell means no rule and is not an error: it gives nothing, like a malformed one, but
    // without a report.
    engine::LogCapture log;
    EXPECT_EQ(ParseFindTarget("", kSkill), std::nullopt);
    EXPECT_EQ(log.Count(), 0u);
}

// The type before '|' decides which variant member holds the parameter: a float for 4 and 5, an
// integer for 2 and 10. std::get throws on the wrong member, so these lines check the stored type
// as well as the number.
TEST(BattleRecordsCells, PassiveTypeScalars) {
    const auto probability = ParsePassiveType("5|0.3", kPassive);
    ASSERT_TRUE(probability);
    EXPECT_EQ(probability->type, PassiveTypeEnum::Probability);
    EXPECT_EQ(std::get<float>(probability->param), 0.3f);
    EXPECT_EQ(std::get<std::int32_t>(ParsePassiveType("2|4", kPassive)->param), 4);
    EXPECT_EQ(std::get<std::int32_t>(ParsePassiveType("10|3", kPassive)->param), 3);
    EXPECT_EQ(std::get<float>(ParsePassiveType("4|0.5", kPassive)->param), 0.5f);
    // types that read no param
    for (const char* text : {"0", "1|x", "3", "6|2", "14|anything"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ParsePassiveType(text, kPassive)->param)) << text;
}

TEST(BattleRecordsCells, PassiveTypeNeutralRules) {
    // A parameter of -1 and a missing parameter must give the same neutral rule.
    for (const char* text : {"9|-1", "9"}) {
        const auto cell = ParsePassiveType(text, kPassive);
        ASSERT_TRUE(cell);
        const auto& rule = std::get<TriggerRule>(cell->param);
        EXPECT_EQ(rule.camp, SkillTargetCampType::Both);
        EXPECT_FALSE(rule.immediate);
        EXPECT_EQ(rule.time, 0.0f);
        EXPECT_EQ(rule.phase, SkillPhase::None);
        EXPECT_EQ(rule.probability, 1.0f);
        EXPECT_EQ(rule.soldierTypes, std::vector<std::int32_t>{0});
        EXPECT_EQ(rule.soldierKinds, std::vector<std::int32_t>{0});
        EXPECT_EQ(rule.skillIds, std::vector<std::int32_t>{-1});
    }
    // Neutral values differ between rules: the observer's probability is an integer that starts at
    // 0, while the trigger and tolerance rules start at 1.0.
    const auto observer = std::get<ValueObserverRule>(ParsePassiveType("12|-1", kPassive)->param);
    EXPECT_EQ(observer.attr, AttrEnum::None);
    EXPECT_EQ(observer.observer, ObserverValueType::Change);
    EXPECT_EQ(observer.specType, SpecValueType::Value);
    EXPECT_EQ(observer.probability, 0);
    const auto tolerance = std::get<ToleranceRule>(ParsePassiveType("15", kPassive)->param);
    EXPECT_EQ(tolerance.buffIds, std::vector<std::int32_t>{-1});
    EXPECT_EQ(tolerance.probability, 1.0f);
}

TEST(BattleRecordsCells, PassiveTypeRules) {
    const auto trigger =
        std::get<TriggerRule>(ParsePassiveType("9|0@1.5&1&1@2&3&2&5001@5002&5&0.4", kPassive)->param);
    EXPECT_TRUE(trigger.immediate);
    EXPECT_EQ(trigger.time, 1.5f);
    EXPECT_EQ(trigger.camp, SkillTargetCampType::Enemy);
    EXPECT_EQ(trigger.soldierTypes, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(trigger.soldierKinds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(trigger.skillType, SkillTypeEnum::ActiveSkills);
    EXPECT_EQ(trigger.skillIds, (std::vector<std::int32_t>{5001, 5002}));
    EXPECT_EQ(trigger.phase, SkillPhase::Skilling);
    EXPECT_EQ(trigger.probability, 0.4f);
    // Six fields are enough: the omitted phase and probability fall back to None and 1. The
    // leading 1 in "1@0" makes the rule not immediate.
    const auto shortTrigger = std::get<TriggerRule>(ParsePassiveType("9|1@0&2&0&0&1&-1", kPassive)->param);
    EXPECT_FALSE(shortTrigger.immediate);
    EXPECT_EQ(shortTrigger.phase, SkillPhase::None);
    EXPECT_EQ(shortTrigger.probability, 1.0f);

    const auto observer =
        std::get<ValueObserverRule>(ParsePassiveType("11|0@2&hpBase&3&1@0.25&60", kPassive)->param);
    EXPECT_TRUE(observer.immediate);
    EXPECT_EQ(observer.time, 2.0f);
    EXPECT_EQ(observer.attr, AttrEnum::hpBase);
    EXPECT_EQ(observer.observer, ObserverValueType::SmallOrEqualSpecValue);
    EXPECT_EQ(observer.specType, SpecValueType::Prop);
    EXPECT_EQ(observer.specValue, 0.25f);
    EXPECT_EQ(observer.probability, 60);

    // This rule uses other separators: the immediate flag and the time are separate '&' fields,
    // and buff ids are joined with '-'.
    const auto tolerance =
        std::get<ToleranceRule>(ParsePassiveType("15|2&0&3&0.5&7001-7002", kPassive)->param);
    EXPECT_EQ(tolerance.camp, SkillTargetCampType::Friend);
    EXPECT_TRUE(tolerance.immediate);
    EXPECT_EQ(tolerance.time, 3.0f);
    EXPECT_EQ(tolerance.probability, 0.5f);
    EXPECT_EQ(tolerance.buffIds, (std::vector<std::int32_t>{7001, 7002}));
}

TEST(BattleRecordsCells, AMalformedPassiveTypeIsReportedOnceAndGivesTheDefault) {
    // The flag separates two outcomes: an unknown type gives no cell, while a known type with a
    // bad parameter still gives a cell, holding that type's default.
    struct Case {
        const char* text;
        bool cell;  // a cell at all
    };
    for (const Case& c :
         {Case{"x|1", false}, Case{"16|1", false}, Case{"5|abc", true}, Case{"2|1.5", true},
          Case{"9|0@1&1", true}, Case{"11|0@1&nope&0&0@0&1", true}, Case{"15|1&0&x&1&2", true}}) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const auto cell = ParsePassiveType(c.text, kPassive);
        EXPECT_EQ(cell.has_value(), c.cell);
        // One error is expected per cell, and the report must quote the whole cell text rather
        // than just the field that failed.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.CountContaining("Id 1002, column \"PassiveType\""), 1u);
        EXPECT_EQ(log.CountContaining("\"" + std::string(c.text) + "\""), 1u);  // the whole cell
    }
    // a bad rule gives the neutral one
    engine::LogCapture log;
    EXPECT_EQ(std::get<TriggerRule>(ParsePassiveType("9|0@1&1", kPassive)->param).skillIds,
              std::vector<std::int32_t>{-1});
}

TEST(BattleRecordsCells, AttachmentTargets) {
    AttachmentTargetsCache cache;
    // The fields are type, destroy time and effect name, followed by optional minimum and maximum
    // counts that read 0 when left out.
    const ProjectileAttachments& list = cache.Get("1&3&A", kProjectile);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, enProjectileAttachment::Shield);
    EXPECT_EQ(list[0].destroyTime, 3);
    EXPECT_EQ(list[0].effectName, "A");
    EXPECT_EQ(list[0].minCount, 0);
    EXPECT_EQ(list[0].maxCount, 0);
    // The key is built in a separate string, so a matching address shows that the cache compares
    // text and not pointers, and that it returns the stored list instead of parsing again.
    EXPECT_EQ(&cache.Get(std::string("1&3&") + "A", kProjectile), &list);
    EXPECT_EQ(cache.Size(), 1u);

    // '|' separates attachments. The second one is just "1", so its destroy time falls back to 0.
    const ProjectileAttachments& two = cache.Get("2&5&ground_fx&1&4|1", kProjectile);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].type, enProjectileAttachment::Ground);
    EXPECT_EQ(two[0].effectName, "ground_fx");
    EXPECT_EQ(two[0].minCount, 1);
    EXPECT_EQ(two[0].maxCount, 4);
    EXPECT_EQ(two[1].type, enProjectileAttachment::Shield);
    EXPECT_EQ(two[1].destroyTime, 0);
    EXPECT_NE(&two, &list);

    EXPECT_TRUE(cache.Get("", kProjectile).empty());
    // Empty text gives the same empty list on repeated calls, and the size checked next stays at
    // 2, so it takes up no cache entry.
    EXPECT_EQ(&cache.Get("", kProjectile), &cache.Get("", kProjectile));
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(BattleRecordsCells, AMalformedAttachmentIsLeftOutAndReportedOnce) {
    AttachmentTargetsCache cache;
    engine::LogCapture log;
    // Three of the four pieces are bad: a destroy time that is no number, an unknown type and a
    // piece of empty fields. The good one is kept, and the failures share a single report for the
    // cell.
    const ProjectileAttachments& list = cache.Get("1&x&A|2&4|z|&&", kProjectile);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, enProjectileAttachment::Ground);
    EXPECT_EQ(list[0].destroyTime, 4);
    cache.Get("1&x&A|2&4|z|&&", kProjectile);  // cached: no second report
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.CountContaining("\"projectile\" row Id 7, column \"attachmentTargets\""), 1u);
}

}  // namespace
