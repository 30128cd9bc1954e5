/*
 * Tests how a skill chooses the unit it is cast at and the units its action hits. A skill row's
 * FindTarget text, such as "4|20", selects the rule. The fixture builds a caster and four
 * candidates, then replaces functions of the two target managers, through the shared patch
 * registry, with lambdas that log their arguments and return prepared answers. On the scan path
 * the skill gathers candidates and applies the rule itself; on the grid path it asks
 * FasterFindTargetMgr finders instead. A test sets field, answeringFilter or gridAnswer first,
 * runs the skill, then checks the chosen unit and the gathered or asked log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/skills/tests/skill_base_fixture.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "platform/physics/primitive_colliders.h"

namespace skills_test {
namespace {

using Units = std::vector<ICharacter*>;
using FTRT = FindTargetRangeType;

// std::to_string prints six decimals, so trailing zeros are cut and then a bare point: 1.5 goes
// from "1.500000" to "1.5", and 10000 from "10000.000000" through "10000." to "10000". The point
// stops the trimming, so zeros of the whole part survive.
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// A caster at the origin on the player side and four candidates: A near and a hero, B to the
// side with the least HP, C dead and nearest of all, D far behind with the most HP lost.
class SkillTargetsTest : public SkillBaseFixture {
protected:
    // Distances from the caster are about 2.24 for a, 3 for b, 0.5 for c and 6 for d; the HP lost
    // is 50, 80, 90 and 110. The expected picks follow from these numbers, so moving or healing
    // one candidate can change several tests.
    SkillTargetsTest() {
        caster = Unit({}, kSoldierLayer);
        caster->hero = true;
        a = Candidate({1, 0, 2}, 50, 100);
        a->type = 1;
        a->model = 5;
        b = Candidate({3, 0, 0}, 20, 100);
        b->model = 6;
        c = Candidate({0.5f, 0, 0}, 10, 100);
        c->dead = true;
        d = Candidate({0, 0, -6}, 90, 200);
        // The dead c is handed out with the rest, so passing it over is left to the skill. If it
        // counted, it would win both the nearest and the least-HP rule.
        field = {a, b, c, d};
        // No real range search runs here. Each call is logged as the filter's id plus its flags,
        // and the whole field is appended only when that id equals answeringFilter, which lets a
        // test decide which filter finds somebody.
        Rw::Patch::Registry::Instance()
            .Find("FindTargetMgr", "FindRangeTargets")
            ->Set<void(FindTargetMgr*, Units&, const FTRT&, ICaster*, bool, bool)>(
                [this](FindTargetMgr*, Units& out, const FTRT& range, ICaster*, bool cull, bool scan) {
                    gathered.push_back(std::to_string(range.mSourceDataStringId) + (cull ? " cull" : "") +
                                       (scan ? " scan" : ""));
                    if (range.mSourceDataStringId == answeringFilter)
                        out.insert(out.end(), field.begin(), field.end());
                });
        GridFinders();
    }
    // The lambdas capture this while the registry outlives the fixture, so a replacement left in
    // place would reach a destroyed object in a later test. A finder newly replaced in GridFinders
    // has to be added to this list as well.
    ~SkillTargetsTest() override {
        auto& reg = Rw::Patch::Registry::Instance();
        reg.Find("FindTargetMgr", "FindRangeTargets")->Clear();
        // Only the action target test replaces this one, with a lambda that refers to that test's
        // local variables. Clearing it here covers the case where an assertion ends the test
        // early.
        reg.Find("FindTargetMgr", "FindRangeAndFormTargets")->Clear();
        for (const char* op :
             {"FindMinDistanceTarget", "FindMaxDistanceTarget", "FindMinHpTarget", "FindMaxDamageTarget",
              "FindRandomTarget", "FindMaxZValueTarget", "FindMinXZValueWeightTarget", "FindAttributeTarget",
              "FindBuffIdOrBuffTypeTarget", "FindDiscreteMultiTarget", "FindMaxDensityTargetXiongMao",
              "FindMaxDensityTargetSpecialHeros"})
            reg.Find("FasterFindTargetMgr", op)->Clear();
    }

    BaseFighter* Candidate(engine::Vector3 at, float hp, float maxHp) {
        BaseFighter* u = Unit(at, kEnemyLayer);
        u->hp = hp;
        u->maxHp = maxHp;
        return u;
    }

    // Every grid finder records "name reach height [flags]" and answers gridAnswer.
    void GridFinders() {
        auto& reg = Rw::Patch::Registry::Instance();
        // The finders order their parameters differently: here cull comes before the reach, in
        // Plain and Texted after it. Since bool and float convert to each other silently, the
        // lambda's parameters must follow the signature exactly or the log would show wrong
        // values.
        reg.Find("FasterFindTargetMgr", "FindMinDistanceTarget")
            ->Set<ICharacter*(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t,
                              ICharacter*, bool, bool, bool, float, float, bool, bool, std::string_view)>(
                [this](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t slot,
                       ICharacter*, bool, bool cull, bool hero, float reach, float height, bool special,
                       bool x, std::string_view v) {
                    Asked("MinDistance", reach, height, slot, cull);
                    // The flags go onto the entry Asked has just pushed, so one call stays one
                    // entry. For example, rule "6|6,9" gives "MinDistance 3 1.5 special 6,9".
                    asked.back() += std::string(hero ? " hero" : "") + (special ? " special" : "") +
                                    (x ? " x" : "") + (v.empty() ? "" : " " + std::string(v));
                    return gridAnswer;
                });
        using Plain = ICharacter*(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t,
                                  ICharacter*, bool, float, bool, float);
        for (const char* op : {"FindMaxDistanceTarget", "FindMinHpTarget", "FindMaxDamageTarget",
                               "FindRandomTarget", "FindMaxZValueTarget"}) {
            // Drops the leading "Find" (4 letters) and the trailing "Target" (6), hence the size
            // less 10: "FindMaxDistanceTarget" has 21 letters and leaves the 11 of "MaxDistance".
            std::string name = std::string(op).substr(4, std::string(op).size() - 10);
            reg.Find("FasterFindTargetMgr", op)
                ->Set<Plain>([this, name](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*,
                                          std::int32_t slot, ICharacter*, bool, float reach, bool cull,
                                          float height) {
                    Asked(name, reach, height, slot, cull);
                    // Lets a test make a short reach fail and a longer one succeed. With
                    // maxDistanceFinds at 100, a reach of 20 finds nobody and 999999 finds
                    // gridAnswer; at the default 0 the finder answers at once.
                    return name == "MaxDistance" && reach < maxDistanceFinds ? nullptr : gridAnswer;
                });
        }
        using Texted = ICharacter*(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t,
                                   ICharacter*, bool, float, std::string_view, bool, float);
        for (const char* op :
             {"FindMinXZValueWeightTarget", "FindAttributeTarget", "FindBuffIdOrBuffTypeTarget"}) {
            std::string name = std::string(op).substr(4, std::string(op).size() - 10);
            reg.Find("FasterFindTargetMgr", op)
                ->Set<Texted>([this, name](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*,
                                           std::int32_t slot, ICharacter*, bool, float reach,
                                           std::string_view v, bool cull, float height) {
                    Asked(name, reach, height, slot, cull);
                    asked.back() += " " + std::string(v);
                    return gridAnswer;
                });
        }
        reg.Find("FasterFindTargetMgr", "FindDiscreteMultiTarget")
            ->Set<std::optional<Units>(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*,
                                       std::int32_t, ICharacter*, bool, float, std::int32_t, bool, float)>(
                [this](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t slot,
                       ICharacter*, bool, float reach, std::int32_t count, bool cull,
                       float height) -> std::optional<Units> {
                    Asked("DiscreteMulti", reach, height, slot, cull);
                    asked.back() += " count " + std::to_string(count);
                    // A null gridAnswer becomes an empty optional, which is how the finders that
                    // return a list report that nobody was found. Otherwise gridAnswer comes first
                    // in the list, and the tests expect the first unit to become the cast target.
                    if (!gridAnswer) return std::nullopt;
                    return Units{gridAnswer, b};
                });
        reg.Find("FasterFindTargetMgr", "FindMaxDensityTargetXiongMao")
            ->Set<std::optional<Units>(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*,
                                       std::int32_t, ICharacter*, bool, float, float, bool)>(
                [this](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t slot,
                       ICharacter*, bool, float reach, float release, bool cull) -> std::optional<Units> {
                    // The release value is logged in the place of the height, so "XiongMao 3 10"
                    // means reach 3 and release 10. The 1.5 passed to FindNewSkillCastTarget does
                    // not show up for this finder or for SpecialHeros.
                    Asked("XiongMao", reach, release, slot, cull);
                    if (!gridAnswer) return std::nullopt;
                    return Units{gridAnswer, d};
                });
        reg.Find("FasterFindTargetMgr", "FindMaxDensityTargetSpecialHeros")
            ->Set<ICharacter*(FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t,
                              ICharacter*, bool, float, float, bool, std::int32_t)>(
                [this](FasterFindTargetMgr*, const FTRT&, const FTRT&, ICharacter*, std::int32_t slot,
                       ICharacter*, bool, float reach, float release, bool cull, std::int32_t top) {
                    Asked("SpecialHeros", reach, release, slot, cull);
                    asked.back() += " top " + std::to_string(top);
                    return gridAnswer;
                });
    }
    // Checks the slot and the cull flag without a separate assertion: unless the slot is 3 and
    // cull is set, " ?" is added and the entry no longer equals the expected text.
    void Asked(const std::string& name, float reach, float height, std::int32_t slot, bool cull) {
        asked.push_back(name + " " + Num(reach) + " " + Num(height) + (slot == 3 && cull ? "" : " ?"));
    }

    // Made receives only the id, so whatever the skill is to read from the row must be written
    // there before that call.
    std::unique_ptr<Skill> Rule(const char* findTarget, std::int32_t id, float range = 3) {
        ::skill& r = BaseRow(id, range);
        r.FindTarget = findTarget;
        return Made(caster, id);
    }

    BaseFighter* caster = nullptr;
    BaseFighter *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Units field;
    // The rows built by Rule carry filter id 0, so the default makes them find the field. A value
    // no row uses, such as -1, makes every gathering come back empty.
    std::int32_t answeringFilter = 0;
    std::vector<std::string> gathered;
    std::vector<std::string> asked;
    // While this is null the grid finders report nobody, so a unit returned in that state must
    // have come from the scan.
    ICharacter* gridAnswer = nullptr;
    float maxDistanceFinds = 0;
};

// Runs each rule twice on the same skill, first scanning and then on the grid, so that the row
// text, the unit chosen and the finder asked can be read side by side.
TEST_F(SkillTargetsTest, EachRuleOnTheScanPathAndTheFinderItAsksOnTheGrid) {
    struct Case {
        const char* text;
        const char* scanName;  // the unit the scan path chooses ("-" none)
        const char* grid;      // the finder asked on the grid path
    };
    const Case cases[] = {
        {"0", "a", "MinDistance 3 1.5"},
        {"8", "a", "MinDistance 3 1.5"},
        {"1", "d", "MaxDamage 3 1.5"},
        {"2", "b", "MinHp 3 1.5"},
        {"3", "?", "Random 3 1.5"},
        {"4", "d", "MaxDistance 999999 10000"},
        {"5", "d", "MaxDistance 3 1.5"},
        {"6|6,9", "b", "MinDistance 3 1.5 special 6,9"},
        {"6", "a", "MinDistance 3 1.5 special"},
        {"7", "a", "MinDistance 3 1.5 hero"},
        {"9", "a", "MaxZValue 3 1.5"},
        {"10|0.1", "b", "MinXZValueWeight 3 1.5 0.1"},
        {"11|0.5", "d", "MinDistance 3 1.5 x 0.5"},
        {"13|1&2", "a", "Attribute 3 1.5 1&2"},
        {"14|5", "a", "BuffIdOrBuffType 3 1.5 5"},
        {"98", "a", "SpecialHeros 3 10 top 1"},
        {"99", "a", "SpecialHeros 3 10 top 1"},
        {"100", "a", "XiongMao 3 10"},
        {"899", "-", ""},
        {"999", "-", ""},
    };
    // Looking up an unknown name would insert a null and compare against that, so a new scanName
    // in the table needs its entry here. The "?" of the random rule is handled before the lookup.
    std::map<std::string, ICharacter*> names{{"a", a}, {"b", b}, {"d", d}, {"-", nullptr}};
    FightTeam* team = Team(false);
    std::int32_t id = 4000;
    for (const Case& c : cases) {
        auto s = Rule(c.text, id++);
        team->SetaiType(enFightTeamAIType::OldVersion);
        ICharacter* scanned = s->FindNewSkillCastTarget(false, 1.5f);
        if (std::string(c.scanName) == "?")
            EXPECT_TRUE(scanned == a || scanned == b || scanned == d) << c.text;
        else
            EXPECT_EQ(scanned, names[c.scanName]) << c.text << " (scan)";
        EXPECT_EQ(s->lastCastTarget.Get(), scanned) << c.text;
        // Four includes the dead c: the rule skips it when choosing, but it is not removed from
        // the gathered list.
        EXPECT_EQ(s->targets.size(), 4u) << c.text << ": the scan keeps its candidates";

        team->SetaiType(enFightTeamAIType::FastAIVersion);
        asked.clear();
        gridAnswer = b;
        // The scan has just stored its choice here. Without the reset the grid run would start
        // with a previous target, which can change what may be chosen.
        s->lastCastTarget = nullptr;
        ICharacter* grid = s->FindNewSkillCastTarget(false, 1.5f);
        const std::string expected = c.grid;
        if (expected.empty()) {
            EXPECT_TRUE(asked.empty()) << c.text;
            EXPECT_EQ(grid, nullptr) << c.text;
        } else {
            // Has to be an ASSERT, because the next line reads asked[0].
            ASSERT_EQ(asked.size(), 1u) << c.text;
            EXPECT_EQ(asked[0], expected) << c.text << " (grid)";
            EXPECT_EQ(grid, b) << c.text;
        }
        // The same skill still held four candidates from the scan, so this also shows that the
        // grid call empties the list.
        EXPECT_TRUE(s->targets.empty()) << c.text << ": the grid path gathers nothing itself";
        EXPECT_EQ(s->skillCanNoTarget, std::string(c.text) == "999") << c.text;
    }
}

// gridAnswer is left null, so b, the living unit with the least HP, can only come from the scan.
// The true passed as first argument is what marks the battle as idle.
TEST_F(SkillTargetsTest, TheIdleBattleScansEvenWithTheGridOn) {
    Team(true);
    auto s = Rule("2", 4100);
    EXPECT_EQ(s->FindNewSkillCastTarget(true, 0), b);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(gathered, (std::vector<std::string>{"0 cull scan"}))
        << "one gathering: both filters are one source";
}

// FirstTarget has id 7 and FindTargetRange id 8, and only 8 answers. The log must show 7 and then
// 8, which proves the order as well as the fallback.
TEST_F(SkillTargetsTest, TheDefaultFilterIsTriedWhenTheFirstFindsNobody) {
    ::skill& r = BaseRow(4200);
    r.FirstTarget = std::make_unique<TDSkillFindTagetRange>();
    r.FirstTarget->_sourceDataStringId = 7;
    r.FindTargetRange = std::make_unique<TDSkillFindTagetRange>();
    r.FindTargetRange->_sourceDataStringId = 8;
    answeringFilter = 8;
    auto s = Made(caster, 4200);
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), a);
    EXPECT_EQ(gathered, (std::vector<std::string>{"7 cull scan", "8 cull scan"}));
}

// An empty gathering must leave the skill's state alone: the call returns null, yet lastCastTarget
// still holds a and is not overwritten with that null.
TEST_F(SkillTargetsTest, NobodyFoundKeepsTheLastTargetAndTheNoTargetMark) {
    auto s = Rule("999", 4300);
    s->lastCastTarget = LiveRef<ICharacter>(a);
    s->skillCanNoTarget = true;
    answeringFilter = -1;
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), nullptr);
    EXPECT_EQ(s->lastCastTarget.Get(), a);
    EXPECT_TRUE(s->skillCanNoTarget);
}

TEST_F(SkillTargetsTest, ThePreviousTargetIsDroppedUnlessItMayBeChosenAgain) {
    auto s = Rule("0", 4400);
    s->lastCastTarget = LiveRef<ICharacter>(a);
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), b) << "a is left out, b is the nearest living one";
    // The call before stored b as the last target, so a has to be put back before each further
    // step.
    s->lastCastTarget = LiveRef<ICharacter>(a);
    s->canChoseLastTarget = true;
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), a);
    field = {a};
    s->canChoseLastTarget = false;
    s->lastCastTarget = LiveRef<ICharacter>(a);
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), a) << "a lone candidate may be chosen again";
}

// Two of the three entries are dead, so a pick that ignored death would return c about two times
// in three, and 64 draws would all but surely expose it. A list with only dead units, or an empty
// one, gives null.
TEST_F(SkillTargetsTest, TheRandomRuleNeverPicksADeadUnit) {
    auto s = Rule("3", 4500);
    const Units list{c, b, c};
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(s->FindRandomTarget(list), b);
    EXPECT_EQ(s->FindRandomTarget(Units{c}), nullptr);
    EXPECT_EQ(s->FindRandomTarget({}), nullptr);
}

// Depth is measured along z and its sign depends on the caster's side: for the player side a wins
// with z 2, for the enemy side d wins with z -6. Both casters stand at the origin, so only the
// layer differs.
TEST_F(SkillTargetsTest, TheDepthRuleLooksTowardTheEnemySide) {
    auto own = Rule("9", 4600);
    EXPECT_EQ(own->FindMaxZValueTarget(field), a);
    BaseFighter* enemy = Unit({}, kEnemyLayer);
    ::skill& r = BaseRow(4601);
    r.FindTarget = "9";
    EXPECT_EQ(Made(enemy, 4601)->FindMaxZValueTarget(field), d);
    EXPECT_EQ(own->FindMaxZValueTarget({}), nullptr);
}

// The 20 after the bar is the rule's own reach and is asked with the caller's height of 2. Only
// when that finds nobody does a second question follow, with reach 999999 and height 10000; a
// plain "4" asks that one directly, as the rule table shows.
TEST_F(SkillTargetsTest, TheFarthestRuleTriesItsOwnReachFirstOnTheGrid) {
    Team(true);
    gridAnswer = a;
    auto s = Rule("4|20", 4700);
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 2), a);
    EXPECT_EQ(asked, (std::vector<std::string>{"MaxDistance 20 2"}));
    asked.clear();
    maxDistanceFinds = 100;  // nothing within 20: the whole field
    EXPECT_EQ(s->FindNewSkillCastTarget(false, 2), a);
    EXPECT_EQ(asked, (std::vector<std::string>{"MaxDistance 20 2", "MaxDistance 999999 10000"}));
}

// The expected counts fit the smaller of the second number and the 5 given to Ctrl less the third
// number: "12|5|2" gives min(5, 5 - 2) = 3 and "12|2|1" gives min(2, 5 - 1) = 2. A missing third
// number counts as 0.
TEST_F(SkillTargetsTest, SpreadTargetsAreCappedByTheOpposingSpawnPoints) {
    Team(true);
    Ctrl(5);
    gridAnswer = a;
    struct Case {
        const char* text;
        const char* count;
    };
    for (const Case& c : {Case{"12|5|2", "count 3"}, Case{"12|5|0", "count 5"}, Case{"12|5", "count 5"},
                          Case{"12|2|1", "count 2"}}) {
        asked.clear();
        auto s = Rule(c.text, 4800);
        EXPECT_EQ(s->FindNewSkillCastTarget(false, 0), a) << c.text;
        ASSERT_EQ(asked.size(), 1u) << c.text;
        EXPECT_EQ(asked[0], std::string("DiscreteMulti 3 0 ") + c.count) << c.text;
        // The cast target is only the first unit found; the whole list is kept on the skill.
        EXPECT_EQ(s->mTempFindTargetByIntervalSkill, (Units{a, b})) << c.text;
    }
    gridAnswer = nullptr;
    auto none = Rule("12|5|2", 4801);
    EXPECT_EQ(none->FindNewSkillCastTarget(false, 0), nullptr);
    EXPECT_TRUE(none->mTempFindTargetByIntervalSkill.empty()) << "nothing found, nothing listed";
}

// The reach is target radius plus row range plus caster radius, here 2.5 + 4 + 0.5 = 7. For a
// general against this big target the range drops from 4 to 2, which makes 5.
TEST_F(SkillTargetsTest, TheReachAddsBothRadiiAndAnAgentlessTargetIsMeasuredByItsOwnBox) {
    ::skill& r = BaseRow(4900, 4);
    r.FindTarget = "0";
    caster->agent = caster->GameObject()->AddComponent<engine::NavMeshAgent>();
    caster->agent->SetRadius(0.5f);
    auto s = Made(caster, 4900);

    b->agent = b->GameObject()->AddComponent<engine::NavMeshAgent>();
    b->agent->SetRadius(2.5f);
    EXPECT_FLOAT_EQ(s->GetSkillRange(b), 2.5f + 4 + 0.5f);
    caster->general = true;
    EXPECT_FLOAT_EQ(s->GetSkillRange(b), 2.5f + 2 + 0.5f) << "a general reaches a big target 2 shorter";

    // Without an agent, half the box's depth plus 1.7 takes the place of the radius: 3 / 2 + 1.7 +
    // 4 + 0.5 = 7.7. Using d's box by mistake would give 10.7. The caster is still a general, yet
    // the full range of 4 counts here.
    a->GameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 3});
    d->GameObject()->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 9});
    caster->target = d;
    EXPECT_FLOAT_EQ(s->GetSkillRange(a), 1.5f + 1.7f + 4 + 0.5f) << "a's box, not the current target's";
}

TEST_F(SkillTargetsTest, ActionTargetsAreSearchedAroundTheTargetOrTheLastPosition) {
    struct Search {
        ICharacter* target;
        engine::Vector3 centre, forward, right;
    };
    std::vector<Search> searches;
    Rw::Patch::Registry::Instance()
        .Find("FindTargetMgr", "FindRangeAndFormTargets")
        ->Set<void(FindTargetMgr*, Units&, Units&, ICharacter*, engine::Vector3, engine::Vector3,
                   engine::Vector3, const FTRT&, const FormType&, const CenterPointType&, ICaster*,
                   const Units*, bool)>([&](FindTargetMgr*, Units&, Units& hit, ICharacter* target,
                                            engine::Vector3 centre, engine::Vector3 forward,
                                            engine::Vector3 right, const FTRT&, const FormType&,
                                            const CenterPointType&, ICaster*, const Units*, bool) {
            searches.push_back({target, centre, forward, right});
            hit.push_back(b);
        });
    auto plain = Rule("0", 5000);
    // Starts with a stale target so that the later check for exactly b proves the list is replaced
    // and not added to.
    caster->CurSkillActionTargets() = {d};
    caster->target = b;
    plain->FindNewActionTargets();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].target, b);
    EXPECT_FLOAT_EQ(searches[0].centre.x, 3);
    // The direction runs from the caster at the origin to b at x 3 and has length 1.
    EXPECT_FLOAT_EQ(searches[0].forward.x, 1);
    EXPECT_NEAR(searches[0].right.z, -1, 1e-5f) << "forward turned a quarter about the vertical";
    EXPECT_EQ(caster->CurSkillActionTargets(), (Units{b}));

    // With its target dead, the skill passes a null target and searches around skillLastPosition,
    // 4 ahead on z, facing that point.
    b->dead = true;
    plain->skillLastPosition = {0, 0, 4};
    plain->FindNewActionTargets();
    EXPECT_EQ(searches[1].target, nullptr);
    EXPECT_FLOAT_EQ(searches[1].centre.z, 4);
    EXPECT_FLOAT_EQ(searches[1].forward.z, 1);

    ::skill& r = BaseRow(5001, 3, 2);
    r.FindTarget = "0";
    auto area = Made(caster, 5001);
    // The previous search left b in the caster's list, so an empty list afterwards shows that it
    // is cleared even when no search is made.
    area->FindNewActionTargets();
    EXPECT_EQ(searches.size(), 2u) << "AttackType 2 searches nothing";
    EXPECT_TRUE(caster->CurSkillActionTargets().empty());
}

// Calls the list rules directly, without gathering, so that flags and texts can be combined freely
// and the order of the list controlled.
TEST_F(SkillTargetsTest, TheListRulesSkipTheDeadAndKeepTheEarlierOfEqualValues) {
    auto s = Rule("0", 5100);
    EXPECT_EQ(s->FindMinDistanceTarget(field, false, false, false, std::nullopt), a) << "c is dead";
    EXPECT_EQ(s->FindMinDistanceTarget(field, false, true, false, std::nullopt), a) << "no list: the nearest";
    // The text is the allowed sideways distance: with 0.1 only d at x 0 fits, since a is at 1 and
    // b at 3. With -1 nobody can fit, and the rule falls back to the nearest living unit.
    EXPECT_EQ(s->FindMinDistanceTarget(field, false, false, true, std::string("0.1")), d)
        << "d is straight ahead";
    EXPECT_EQ(s->FindMinDistanceTarget(field, false, false, true, std::string("-1")), a)
        << "nobody within reach sideways: the nearest";
    EXPECT_EQ(s->FindMinDistanceTarget({}, false, false, false, std::nullopt), nullptr);
    // The weight decides between a and b: in the rule table 0.1 picks b, here 2 picks a. Both
    // agree with a score of weight times x distance plus z distance, which gives a 2.1 against b
    // 0.3 at 0.1, and 4 against 6 at 2.
    EXPECT_EQ(s->FindMinXZValueWeightTarget(field, std::string("2")), a);
    BaseFighter* twin = Candidate({0, 0, -6}, 90, 200);
    // Both units have lost 110 HP, so only their place in the list can decide. Trying both orders
    // rules out a pass by chance.
    EXPECT_EQ(s->FindMaxDamageTarget(Units{d, twin}), d);
    EXPECT_EQ(s->FindMaxDamageTarget(Units{twin, d}), twin);
}

}  // namespace
}  // namespace skills_test
