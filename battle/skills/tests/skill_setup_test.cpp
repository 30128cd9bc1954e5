/*
 * Checks how a skill turns a base id and a level into the data it works with. A test adds table
 * rows, makes a caster, has the skill set up and then reads back its row, reach, target rule and
 * timelines, which are the table's own or those of a private, amended copy. A row that cannot be
 * read leaves the skill inert instead of stopping the program. Hooks, the parameter cache and the
 * class registry are global: hooks must be set before the set-up that asks them and cleared before
 * what they capture is gone.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/skills/tests/skill_base_fixture.h"
#include "battle/units/i_skills_links.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/table_json.h"

namespace skills_test {
namespace {

// Fills a record through the same JSON reader the tables use, so the keys are the table's column
// names. Text that is not valid JSON throws and fails the test.
template <class T>
std::unique_ptr<T> FromJson(const char* json) {
    auto row = std::make_unique<T>();
    TableJson::SetRecordFromJson(*row, nlohmann::json::parse(json));
    return row;
}

// A parameter class of a skill kind: counts its parses.
class CountedParams : public TableSkillParse, public ITableDataParse<::skill> {
public:
    // Keeps the range of the row it was given, which tells a test whether the table's row or an
    // amended copy was parsed.
    void Init(const ::skill& row) override {
        ++parses;
        range = row.Range;
    }
    // Shared by all objects of the class and kept between tests, so a test sets it to 0 before
    // counting.
    static inline int parses = 0;
    float range = 0;
};

class SkillSetupTest : public SkillBaseFixture {
protected:
    // The hooks set by Amendments capture this fixture, so they are cleared here, while its
    // members still exist. The parsed parameters are cached outside the skills and would otherwise
    // be carried into the next test.
    ~SkillSetupTest() override {
        TableSkillParseMgr::Clear();
        for (const char* op : {"GetExclusiveEquip", "GetRuneWordsSkill"})
            Rw::Patch::Registry::Instance().Find("FightTeam", op)->Clear();
        Rw::Patch::Registry::Instance().Find("DataManager", "GetExclusiveSkillAmendmentConfig")->Clear();
    }

    // The general's amendment 30 and rune word 80 for every skill id the test names.
    void Amendments() {
        // Equipment and rune word add up. For a row with Range 5 and CoolTime 10 they give 5 + 1.5
        // + 1 = 7.5 and 10 - 2 + 1 = 9, and the damage factor becomes 1 + 0.25.
        amendment = FromJson<exclusive_skill_amendment>(
            R"({"Id": 30, "skillId": [1003], "damageRefersh": 0.25, "AddRange": 1.5, "AddCoolTime": -2,
                "AddprojectileTime": [{"time": 0.7, "args": "4"}]})");
        rune = FromJson<runeWords_skill>(R"({"Id": 80, "skillId": [1003], "AddRange": 1, "AddCoolTime": 1})");
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("FightTeam", "GetExclusiveEquip")
            ->Set<std::int32_t(FightTeam*, std::int32_t, std::int32_t, bool)>(
                [this](FightTeam*, std::int32_t model, std::int32_t id, bool) {
                    // Notes each question as model and row id, so that a test can also prove that
                    // nothing was asked.
                    asked.push_back(std::to_string(model) + ":" + std::to_string(id));
                    // Only row 1003 is amended; -1 stands for no equipment. Row 1001, the first
                    // level of the same skill, is left alone, and the tests use this to go from an
                    // amended level to a plain one.
                    return id == 1003 ? 30 : -1;
                });
        reg.Find("FightTeam", "GetRuneWordsSkill")
            ->Set<const runeWords_skill*(FightTeam*, std::int32_t, std::int32_t, bool)>(
                [this](FightTeam*, std::int32_t, std::int32_t id, bool) -> const runeWords_skill* {
                    return id == 1003 ? rune.get() : nullptr;
                });
        reg.Find("DataManager", "GetExclusiveSkillAmendmentConfig")
            ->Set<const exclusive_skill_amendment*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const exclusive_skill_amendment* {
                    return id == 30 ? amendment.get() : nullptr;
                });
    }

    // The hooks hand out bare pointers into this record and the next one, so the fixture owns both
    // and keeps them until the hooks are cleared.
    std::unique_ptr<exclusive_skill_amendment> amendment;
    std::unique_ptr<runeWords_skill> rune;
    std::vector<std::string> asked;
};

TEST_F(SkillSetupTest, TheLevelPicksItsRowAndFitsTheCasterToTheReach) {
    BaseRow(1001, 3);
    BaseRow(1003, 4.5f).skillType = static_cast<std::int32_t>(SkillTypeEnum::NomalAttack);
    BaseFighter* f = Unit({});
    engine::NavMeshAgent* agent = f->GameObject()->AddComponent<engine::NavMeshAgent>();
    agent->SetStoppingDistance(6);
    f->agent = agent;
    // Base id 1001 at level 3 gives row 1001 + 3 - 1 = 1003. The agent's stopping distance of 6 is
    // beyond that row's reach of 4.5 and would leave the unit standing too far away to strike, so
    // the set-up lowers it.
    auto s = Made(f, 1001, 3);
    EXPECT_EQ(s->realSkillId, 1003);
    ASSERT_NE(s->skillData, nullptr);
    EXPECT_EQ(s->skillData->Id, 1003);
    EXPECT_FLOAT_EQ(s->Range, 4.5f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 4.5f) << "lowered to the reach";
    EXPECT_FLOAT_EQ(f->CurNomalAttackRange(), 4.5f) << "a normal attack sets the unit's reach";
    EXPECT_FALSE(s->IsInert());

    // Set above the new reach of 3 on purpose: if a change of level fitted the agent as the first
    // set-up does, the 9 would drop to 3.
    agent->SetStoppingDistance(9);
    s->ReSetSkillLv(1);
    EXPECT_EQ(s->realSkillId, 1001);
    EXPECT_FLOAT_EQ(s->Range, 3.0f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 9.0f) << "a new level leaves the stopping distance";
}

// Level 4 would need row 1004, which does not exist. The skill object is made all the same, and
// its accessors have to answer without a row: 0 for reach and kind, -1 for the broadcast type,
// null or an empty list for the rest.
TEST_F(SkillSetupTest, ALevelWithoutARowLeavesTheSkillWithoutData) {
    BaseRow(1001);
    BaseFighter* f = Unit({});
    auto s = Made(f, 1001, 4);
    EXPECT_EQ(s->skillData, nullptr);
    EXPECT_FLOAT_EQ(s->Range, 0.0f);
    EXPECT_EQ(s->skillType(), 0);
    EXPECT_EQ(s->broadCastType(), -1);
    EXPECT_EQ(s->HitDamageTime(), nullptr);
    EXPECT_TRUE(s->GetEffectIdLst().empty());
}

// An amendment is worked into a copy, because the table's row is shared by every skill that uses
// it; written in place, it would reach other units and be added again at the next set-up. The test
// follows one skill up to the amended level 3 and back to level 1.
TEST_F(SkillSetupTest, BothAmendmentsChangeAPrivateCopyAndANewLevelStartsFromTheTable) {
    Team(false);
    Amendments();
    ::skill& table = BaseRow(1003, 5);
    table.CoolTime = 10;
    BaseRow(1001, 2);
    BaseFighter* f = Unit({});
    f->general = true;
    auto s = Made(f, 1001, 3);
    ASSERT_NE(s->skillData, nullptr);
    EXPECT_NE(s->skillData, &table) << "the skill reads its own copy";
    EXPECT_FLOAT_EQ(s->Range, 7.5f) << "5 + 1.5 from the equipment + 1 from the rune word";
    EXPECT_FLOAT_EQ(s->CoolTime(), 9.0f);
    EXPECT_FLOAT_EQ(s->GetExclusiveEquipDamageRectify(), 1.25f);
    EXPECT_EQ(s->mExclusiveEquip, 30);
    ASSERT_EQ(s->projectileTime()->size(), 1u);
    EXPECT_EQ(asked, std::vector<std::string>{"77:1003"}) << "asked by model and row id";
    EXPECT_FLOAT_EQ(table.Range, 5.0f) << "the table's row is never written";
    EXPECT_FLOAT_EQ(table.CoolTime, 10.0f);
    EXPECT_TRUE(table.projectileTime.empty());

    auto releaser = Releaser(f, {1001});
    f->releaser = releaser.get();
    // This skill starts at level 1 with nothing amended and gets its factor only through the
    // change of level, so the answer below also proves that a new level asks for amendments again.
    releaser->FindSkillBySkillID(1001)->ReSetSkillLv(3);
    EXPECT_EQ(BattleLinks::Skills().ExclusiveEquipDamageRectify(*f, 1001), 1.25f)
        << "the damage side's answer";
    // A skill the unit does not have gives no value at all, which callers can tell from a factor
    // of 1.
    EXPECT_EQ(BattleLinks::Skills().ExclusiveEquipDamageRectify(*f, 5), std::nullopt);

    s->ReSetSkillLv(1);
    // With nothing to amend no copy is made, and the skill points straight at the table's row.
    EXPECT_EQ(s->skillData, DataManager::Instance().GetSkillById(1001));
    EXPECT_FLOAT_EQ(s->Range, 2.0f);
    EXPECT_FLOAT_EQ(s->GetExclusiveEquipDamageRectify(), 1.0f) << "the factor starts again at 1";
    EXPECT_EQ(s->mExclusiveEquip, -1);
}

// The three fields are first set to values a fight could leave behind, so that each reset shows.
// The skill objects are not rebuilt, and pointers to them stay good over a new round.
TEST_F(SkillSetupTest, TheWalkBackStartsTheReleasersRoundAfresh) {
    BaseRow(1001);
    BaseFighter* f = Unit({});
    auto releaser = Releaser(f, {1001});
    f->releaser = releaser.get();
    releaser->bRoundStart = false;
    releaser->normalAttackCnt = 4;
    releaser->useSkillList = {1001, 1001};
    BattleLinks::Skills().RoundStartReset(*f);
    EXPECT_TRUE(releaser->bRoundStart);
    EXPECT_EQ(releaser->normalAttackCnt, 0);
    EXPECT_TRUE(releaser->useSkillList.empty());
    EXPECT_NE(releaser->FindSkillBySkillID(1001), nullptr) << "the skills stay";
}

TEST_F(SkillSetupTest, ParametersAreParsedOncePerRowAndAnAmendedCopyHasItsOwn) {
    Team(false);
    Amendments();
    BaseRow(1003, 5);
    CountedParams::parses = 0;
    auto first = Made(Unit({}), 1003);
    auto second = Made(Unit({}), 1003);
    // Both skills get the same object, not equal ones. Parameters are thus shared by the skills of
    // a row, and a skill must not change them for itself.
    EXPECT_EQ(first->GetSkillParams<CountedParams>(), second->GetSkillParams<CountedParams>());
    EXPECT_EQ(CountedParams::parses, 1);
    BaseFighter* general = Unit({});
    general->general = true;
    auto amended = Made(general, 1003);
    const std::shared_ptr<CountedParams> own = amended->GetSkillParams<CountedParams>();
    // The cache goes by the row object and not by its id: the copy also has Id 1003 but needs its
    // own parse, or the general would work with the unamended range of 5.
    EXPECT_NE(own, first->GetSkillParams<CountedParams>());
    EXPECT_FLOAT_EQ(own->range, 7.5f) << "parsed from the amended copy";
    EXPECT_EQ(CountedParams::parses, 2);
    EXPECT_EQ(Skill().GetSkillParams<CountedParams>(), nullptr) << "no row, no parameters";
}

// Two units fail the condition in different ways: one is no general, the other is a general in the
// idle battle. Neither even causes the question, so the row is settled without asking the team.
TEST_F(SkillSetupTest, OnlyAGeneralOutsideTheIdleBattleIsAmended) {
    Team(false);
    Amendments();
    BaseRow(1003, 5);
    BaseFighter* soldier = Unit({});
    EXPECT_FLOAT_EQ(Made(soldier, 1003)->Range, 5.0f);
    BaseFighter* idle = Unit({});
    idle->general = true;
    idle->hangUp = true;
    EXPECT_FLOAT_EQ(Made(idle, 1003)->Range, 5.0f);
    EXPECT_TRUE(asked.empty());
}

// Either question may throw. Each is caught and logged by itself, so a failure of the first does
// not skip the second, and the skill goes on with the table's row as if there were no amendment.
TEST_F(SkillSetupTest, ScriptsThatCannotAnswerLeaveTheTableRow) {
    Team(false);
    auto& reg = Rw::Patch::Registry::Instance();
    reg.Find("FightTeam", "GetExclusiveEquip")
        ->Set<std::int32_t(FightTeam*, std::int32_t, std::int32_t, bool)>(
            [](FightTeam*, std::int32_t, std::int32_t, bool) -> std::int32_t {
                throw std::runtime_error("script function ExclusiveEquipManager.GetHeroSkillId not found");
            });
    reg.Find("FightTeam", "GetRuneWordsSkill")
        ->Set<const runeWords_skill*(FightTeam*, std::int32_t, std::int32_t, bool)>(
            [](FightTeam*, std::int32_t, std::int32_t, bool) -> const runeWords_skill* {
                throw std::runtime_error(
                    "script function ExclusiveEquipManager.GetHeroRuneSkillId not found");
            });
    BaseRow(1003, 5);
    BaseFighter* f = Unit({});
    f->general = true;
    std::vector<std::string> logged;
    auto* log = reg.Find("P", "LogException", 1);
    log->Set<void(P*, const std::exception&)>(
        [&](P*, const std::exception& e) { logged.push_back(e.what()); });
    auto s = Made(f, 1003);
    // Cleared before the checks because the handler writes into a local list that ends with this
    // test.
    log->Clear();
    EXPECT_EQ(s->skillData, DataManager::Instance().GetSkillById(1003));
    EXPECT_EQ(s->mExclusiveEquip, -1);
    EXPECT_FALSE(s->IsInert());
    EXPECT_EQ(logged.size(), 2u) << "each failed question is logged";
}

TEST_F(SkillSetupTest, FindTargetTextsGiveTheRuleAndItsParameters) {
    struct Case {
        const char* text;
        SkillTargetSelecteRule rule;
        std::optional<std::string> first;
        std::optional<std::string> second;
    };
    // The number in front selects the rule and the parts after the bars are its parameters, kept
    // as text. A missing second part reads as 0, so 11|3.5 gives 3.5 and 0. The form with a colon
    // is different: 8:4|5 still selects rule 8 but leaves both parameters unset.
    const Case cases[] = {
        {"6", SkillTargetSelecteRule::SpecialFirst, std::nullopt, "0"},
        {"11|3.5", SkillTargetSelecteRule::XRangeFirst, "3.5", "0"},
        {"12|3|2", SkillTargetSelecteRule::DiscreteMulti, "3", "2"},
        {"8:4|5", SkillTargetSelecteRule::RangeTargetFirst, std::nullopt, std::nullopt},
        {"999", SkillTargetSelecteRule::NoNeedTarget, std::nullopt, "0"},
    };
    BaseFighter* f = Unit({});
    std::int32_t id = 2000;
    for (const Case& c : cases) {
        BaseRow(id).FindTarget = c.text;
        auto s = Made(f, id++);
        EXPECT_FALSE(s->IsInert()) << c.text;
        EXPECT_EQ(s->mSkillTargetSelecteRule, c.rule) << c.text;
        EXPECT_EQ(s->mSpecialValueStr, c.first) << c.text;
        EXPECT_EQ(s->mSpecialValueStr1, c.second) << c.text;
    }
}

// The first number of RepeatAttack is how often the skill performs, and the 1 after it lets it
// choose its last target again. Of PassiveType only the part before the bar is the type, so 3|1
// reads as 3.
TEST_F(SkillSetupTest, RepeatsAndTheSacrificeTypeComeFromTheRow) {
    ::skill& r = BaseRow(2100);
    r.RepeatAttack = {3, 1};
    r.PassiveType = "3|1";
    r.IsChanting = 1;
    auto s = Made(Unit({}), 2100);
    EXPECT_EQ(s->skillTimes, 3);
    EXPECT_TRUE(s->canChoseLastTarget);
    EXPECT_TRUE(s->isSacrificeSkill);
    EXPECT_EQ(s->isChanting, 1);
    EXPECT_EQ(s->GetPassiveType(), "3");
}

TEST_F(SkillSetupTest, AMalformedRowIsReportedOnceAndLeavesTheSkillInert) {
    struct Case {
        const char* name;
        const char* passive;
        const char* findTarget;
        std::vector<std::int32_t> repeat;
        const char* column;
    };
    // Each case spoils a single column and keeps the others well formed, so the one report
    // expected can only name that column.
    const Case cases[] = {
        {"empty passive type", "", "0", {1, 0}, "PassiveType"},
        {"no passive type of that value", "77", "0", {1, 0}, "PassiveType"},
        {"no target rule of that value", "0", "55", {1, 0}, "FindTarget"},
        {"a word for the sideways reach", "0", "11|near", {1, 0}, "FindTarget"},
        {"a count that is no whole number", "0", "12|2.5|1", {1, 0}, "FindTarget"},
        {"one repeat entry", "0", "0", {2}, "RepeatAttack"},
    };
    BaseFighter* f = Unit({});
    std::int32_t id = 3000;
    for (const Case& c : cases) {
        ::skill& r = BaseRow(id);
        r.PassiveType = c.passive;
        r.FindTarget = c.findTarget;
        r.RepeatAttack = c.repeat;
        // Made anew for each case, before the first set-up, so that its count starts at nothing.
        LoggedErrors errors;
        auto s = Made(f, id);
        // The second skill reads the same bad row. It must become inert as well, but without
        // another report, or each unit with this skill would repeat the message.
        auto again = Made(f, id);
        const std::string where = "row Id " + std::to_string(id) + ", column \"" + c.column + "\"";
        EXPECT_EQ(errors.Count(where), 1u) << c.name << ": one report for two set-ups";
        EXPECT_EQ(errors.lines.size(), 1u) << c.name;
        EXPECT_TRUE(s->IsInert()) << c.name;
        EXPECT_TRUE(again->IsInert()) << c.name;
        EXPECT_FALSE(s->CanUseSkill()) << c.name;
        // Neither set-up reached the row's filters: each skill reads the default ones.
        const FindTargetRangeType fallback;
        for (Skill* k : {s.get(), again.get()}) {
            for (bool spy : {false, true}) {
                // The spy state decides which range the filters are read from, so both states are
                // tried: two skills, two states and two filters make eight reads for each case.
                k->SpyState = spy;
                for (const FindTargetRangeType* range :
                     {&k->GetSkillFindTargetRangeType(), &k->GetSkillFindFirstTargetRangeType()}) {
                    EXPECT_TRUE(range->RangeEquels(fallback)) << c.name;
                    EXPECT_EQ(range->mTargetTypeTags, fallback.mTargetTypeTags) << c.name;
                    EXPECT_EQ(range->mSkillTargetCampType, SkillTargetCampType::Both) << c.name;
                }
            }
        }
        ++id;
    }
}

// The three ranges carry the ids 1, 2 and 3 so that a filter shows where it came from. Normally
// the two filters read 1 and 2; as a spy both read 3, and the switch works at once, without a new
// set-up.
TEST_F(SkillSetupTest, ASpyReadsBothFiltersFromItsAbsoluteRange) {
    ::skill& r = BaseRow(2200);
    r.FindTargetRange =
        FromJson<TDSkillFindTagetRange>(R"({"_sourceDataStringId": 1, "_targetCampType": 1})");
    r.FirstTarget = FromJson<TDSkillFindTagetRange>(R"({"_sourceDataStringId": 2, "_targetCampType": 1})");
    r.AbsFindTargetRange =
        FromJson<TDSkillFindTagetRange>(R"({"_sourceDataStringId": 3, "_targetCampType": 2})");
    auto s = Made(Unit({}), 2200);
    EXPECT_EQ(s->GetSkillFindTargetRangeType().mSourceDataStringId, 1);
    EXPECT_EQ(s->GetSkillFindFirstTargetRangeType().mSourceDataStringId, 2);
    s->SpyState = true;
    EXPECT_EQ(s->GetSkillFindTargetRangeType().mSourceDataStringId, 3);
    EXPECT_TRUE(s->GetSkillFindTargetRangeType().RangeEquels(s->GetSkillFindFirstTargetRangeType()));
}

TEST_F(SkillSetupTest, TimelineEntriesAreAppendedToACopy) {
    ::skill& table = BaseRow(2300);
    table.projectileTime.push_back(FromJson<TDSkillFrameData>(R"({"time": 0.1, "args": "1"})"));
    auto s = Made(Unit({}), 2300);
    std::vector<std::unique_ptr<TDSkillFrameData>> more;
    more.push_back(FromJson<TDSkillFrameData>(R"({"time": 0.5, "args": "2"})"));
    // The type of the list decides which timeline grows. The first call adds to the projectiles, 1
    // from the table plus 1 new, and the second to the buffs. Both end up in the same copy, so the
    // second call must not start again from the table's row.
    s->RefreshSkillEvent(&more);
    std::vector<std::unique_ptr<TDBuffTime>> buffs;
    buffs.push_back(FromJson<TDBuffTime>(R"({"time": 0.6, "id": 9})"));
    s->RefreshSkillEvent(&buffs);
    ASSERT_EQ(s->projectileTime()->size(), 2u);
    EXPECT_EQ((*s->projectileTime())[1]->args, "2");
    ASSERT_EQ(s->buffTime()->size(), 1u);
    EXPECT_EQ((*s->buffTime())[0]->id, 9);
    EXPECT_EQ(table.projectileTime.size(), 1u) << "the table's row keeps its timeline";
    EXPECT_TRUE(table.buffTime.empty());
}

TEST_F(SkillSetupTest, EffectIdsAreDistinctAndTheDamageGoesToTheOtherSide) {
    ::skill& r = BaseRow(2400);
    for (const char* args : {"5", "", "7", "5"})
        r.effTime.push_back(
            FromJson<TDSkillFrameData>((std::string(R"({"time": 0.1, "args": ")") + args + "\"}").c_str()));
    // The ids keep the order of their first appearance, and the repeated 5 is listed once.
    EXPECT_EQ(Made(Unit({}, kSoldierLayer), 2400)->GetEffectIdLst(), (std::vector<std::string>{"5", "7"}));
    EXPECT_EQ(Made(Unit({}, kSoldierLayer), 2400)->GetDamageLayer(), kEnemyLayer);
    EXPECT_EQ(Made(Unit({}, kEnemyLayer), 2400)->GetDamageLayer(), kSoldierLayer);
    // A unit on neither of the two sides has no opponent layer and gets -1, which must not be used
    // as a layer number.
    EXPECT_EQ(Made(Unit({}, 0), 2400)->GetDamageLayer(), -1);
}

TEST_F(SkillSetupTest, TheEnergyConstantIsReadByEverySkillAndAMissingOneLeavesTheSkillsInert) {
    // The constant is read when a skill is constructed, so the hook set below affects only skills
    // made after it.
    EXPECT_EQ(Skill().activeSkillEnergy, 300);
    auto* slot = Rw::Patch::Registry::Instance().Find("DataManager", "GetConstantByName");
    slot->Set<std::string(DataManager*, const std::string&)>(
        [](DataManager*, const std::string&) { return ""; });
    LoggedErrors errors;
    EXPECT_EQ(Skill().activeSkillEnergy, 0);
    EXPECT_EQ(Skill().activeSkillEnergy, 0);
    // At most one, not exactly one: an earlier test in the same process may already have caused
    // the report.
    EXPECT_LE(errors.Count("heroEnergyCs"), 1u) << "reported once per process, not per skill";
    BaseRow(2500);
    const auto skill = Made(Unit({}), 2500);
    // The row alone is not enough. A skill without the energy constant is treated like one with a
    // malformed row and refuses to be used.
    EXPECT_TRUE(skill->IsInert()) << "a well-formed row, but no energy constant";
    EXPECT_FALSE(skill->On_CanUseSkill_Default());
}

TEST_F(SkillSetupTest, TheBaseClassServesEveryPlainAttackTypeUntilAVariantTakesItOver) {
    SkillClassRegistry::Clear();
    SkillClassRegistry::RegisterBaseSkill();
    for (std::int32_t type : {0, 1, 2, 7, 10, 15, 17}) {
        std::unique_ptr<Skill> made = SkillClassRegistry::Create(type);
        ASSERT_NE(made, nullptr) << type;
        const Skill& object = *made;
        // The exact class is compared, since a cast to Skill would also succeed for a variant
        // derived from it.
        EXPECT_EQ(typeid(object), typeid(Skill)) << type;
    }
    EXPECT_FALSE(SkillClassRegistry::IsRegistered(8)) << "the idle battle's classes are their own";
    EXPECT_FALSE(SkillClassRegistry::IsRegistered(9));
    SkillClassRegistry::Register(10, [] { return std::make_unique<TestSkill>(); });
    // Registered a second time after the variant. The variant first took type 10 over from the
    // base class, and now the base class must not take it back, so the order of registration does
    // not matter.
    SkillClassRegistry::RegisterBaseSkill();
    std::unique_ptr<Skill> variant = SkillClassRegistry::Create(10);
    EXPECT_NE(dynamic_cast<TestSkill*>(variant.get()), nullptr) << "a variant keeps its type";
}

TEST_F(SkillSetupTest, AnAttackTypeNoVariantClaimsGetsThePlainSkill) {
    SkillClassRegistry::Clear();
    EXPECT_EQ(SkillClassRegistry::Create(18), nullptr) << "nothing before the base class is registered";
    SkillClassRegistry::RegisterBaseSkill();
    // Types the table does not name fall back to the plain class, and this has no bounds: 250 and
    // -1 are served just like 18. The fallback exists only after RegisterBaseSkill.
    for (std::int32_t type : {18, 19, 250, -1}) {
        std::unique_ptr<Skill> made = SkillClassRegistry::Create(type);
        ASSERT_NE(made, nullptr) << type;
        const Skill& object = *made;
        EXPECT_EQ(typeid(object), typeid(Skill)) << type;
    }
    EXPECT_FALSE(SkillClassRegistry::IsRegistered(18))
        << "served, not registered: a variant may still take it";
    SkillClassRegistry::Register(18, [] { return std::make_unique<TestSkill>(); });
    EXPECT_NE(dynamic_cast<TestSkill*>(SkillClassRegistry::Create(18).get()), nullptr);
    // The table's own variants are never served by the plain class.
    EXPECT_EQ(SkillClassRegistry::Create(8), nullptr);
    // Type 3 is a type of its own, like 8. Once its class is removed nothing is made for it,
    // whereas an unnamed type such as 18 would get the plain skill.
    SkillClassRegistry::Unregister(3);
    EXPECT_EQ(SkillClassRegistry::Create(3), nullptr);
}

}  // namespace
}  // namespace skills_test
