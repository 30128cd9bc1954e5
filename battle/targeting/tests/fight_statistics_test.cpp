// Fight statistics: losses by id, HP lost in percent, the id conversion, per-unit entries (clones
// credited to their original, every id stored) and the history, which keeps copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/targeting/damage_formula.h"
#include "battle/targeting/fight_statistics.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/data_manager.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/hero.h"

namespace {

using targeting_test::TargetingFixture;
using targeting_test::Unit;
using Soldier = FightStatistics::Soldier;

// Runs the shared FightStatistics instance on hand-made records and units. Most tests fill the
// start and end lists themselves and read back the losses; the others book numbers through
// per-unit entries, and the last ones go through the battle flow and the damage formula.
class FightStatisticsTest : public TargetingFixture {
protected:
    // Starts from an empty constant table, no entries, no history and no id conversion. Tests that
    // need a conversion call Constants afterwards without another reset, so they depend on the
    // conversion not having been read from the empty table before that.
    FightStatisticsTest() {
        Constants({});
        Stats().ClearAll();
        Stats().ClearHeightFightData();
        Stats().ResetConvertCharacterConfigIds();
    }
    ~FightStatisticsTest() override {
        Stats().ClearAll();
        Stats().ClearHeightFightData();
        Stats().ResetConvertCharacterConfigIds();
    }

    static FightStatistics& Stats() { return FightStatistics::Instance(); }

    // Replaces the whole constant table with the given name and value pairs. The static vector
    // keeps earlier tables alive, so that a new one cannot get the address of a freed one and be
    // mistaken for it; Held() is taken before the move empties the local list.
    static void Constants(const std::vector<std::pair<std::string, std::string>>& values) {
        static std::vector<std::shared_ptr<const void>> kept;  // indexes remember lists by address
        auto list = std::make_shared<DataIndex::RowList<::constant>>();
        for (const auto& [name, value] : values) {
            auto row = std::make_unique<::constant>();
            row->name = name;
            row->values = value;
            list->push_back(std::move(row));
        }
        DataIndex::BoundList<::constant> bound(list);
        kept.push_back(bound.Held());
        DataManager::Instance().constantData = std::move(bound);
    }

    // The record comes from the shared pool and must not be deleted. A pointer stays usable after
    // Soldier::Reset, but the next GetInstance calls fill the same records with other values.
    static Soldier* Rec(std::int32_t id, std::int32_t type = 1, std::int32_t hp = 100) {
        return Soldier::GetInstance(id, type, 0, 0, hp, 0, 0, 0);
    }

    // Ids whose group has become empty stay in the result with 0, so a test can tell "nothing
    // lost" from "was not there at the start".
    static std::map<std::int32_t, std::size_t> Counts(const FightStatistics::LoseTable& lose) {
        std::map<std::int32_t, std::size_t> counts;
        for (const auto& [id, list] : lose)
            counts[id] = list.size();
        return counts;
    }

    Unit* MakeUnit(std::int32_t model, bool hero = true) {
        Unit* u = Make(engine::Vector3{}, {.hero = hero});
        u->model = model;
        return u;
    }
};

TEST_F(FightStatisticsTest, LossesAreTheStartRecordsLeftOverPerId) {
    struct Case {
        std::vector<std::int32_t> start, end;
        std::map<std::int32_t, std::size_t> lost;
    };
    // In the first row one of the two 101s is matched by an end record and one is left, while the
    // 102 group stays behind empty. The constant table is empty here, so 501 counting as 250 does
    // not come from the conversion setting.
    const std::vector<Case> cases = {
        {{101, 101, 102}, {101, 102}, {{101, 1}, {102, 0}}},
        {{250, 250}, {501}, {{250, 1}}},  // 501 stands for 250
        {{7}, {8}, {{7, 1}}},             // an end id without a start group removes nothing
    };
    for (const Case& c : cases) {
        Stats().Init();
        for (std::int32_t id : c.start)
            Stats().ownTeamStart.push_back(Rec(id));
        for (std::int32_t id : c.end)
            Stats().ownTeamEnd.push_back(Rec(id));
        EXPECT_EQ(Counts(Stats().GetOwnTeamLose()), c.lost);
        // The enemy side computes the same from its own lists.
        Stats().enemyTeamStart = Stats().ownTeamStart;
        // The lists hold pointers, so both sides now refer to the same pool records; computing the
        // own losses must not have changed the start list, or the enemy result would differ.
        Stats().enemyTeamEnd = Stats().ownTeamEnd;
        EXPECT_EQ(Counts(Stats().GetEnemyTeamLose()), c.lost);
    }
}

TEST_F(FightStatisticsTest, TheFirstConversionEntryOfAnIdWins) {
    // Entries are split by & and each one by | into the id and what it becomes. 5 has two entries
    // and keeps the first, 6; 4 has none and comes back unchanged; 6 is just a target, so no
    // conversion exists for it.
    Constants({{"character_statistics_convert_id", "5|6&5|7&8|9"}});
    EXPECT_EQ(Stats().ConvertCharacterConfigId(5), 6);
    EXPECT_EQ(Stats().ConvertCharacterConfigId(8), 9);
    EXPECT_EQ(Stats().ConvertCharacterConfigId(4), 4);
    EXPECT_TRUE(Stats().ConvertCharacterConfigExist(5));
    EXPECT_FALSE(Stats().ConvertCharacterConfigExist(6));
}

// The end record 3 becomes 4 and cancels the start record 4, so the loss is 0. Without the
// conversion, 4 would be counted as lost once. The new id is stored in the record itself, so later
// readers of ownTeamEnd see 4.
TEST_F(FightStatisticsTest, EndIdsAreConvertedWhileABattleTeamExists) {
    Constants({{"character_statistics_convert_id", "3|4"}});
    struct TeamFlow : targeting_test::FlowState {
        bool HasFightTeam() const override { return true; }
    };
    BattleLinks::SetFlow(std::make_shared<TeamFlow>());
    Stats().ownTeamStart = {Rec(4)};
    Stats().ownTeamEnd = {Rec(3)};
    EXPECT_EQ(Counts(Stats().GetOwnTeamLose()), (std::map<std::int32_t, std::size_t>{{4, 0}}));
    EXPECT_EQ(Stats().ownTeamEnd[0]->id, 4) << "written into the end record";
}

TEST_F(FightStatisticsTest, HpLostInPercentPerType) {
    struct Case {
        std::vector<std::pair<std::int32_t, std::int32_t>> start, end;  // (type, hp)
        float hero, soldier;
    };
    // Index 0 is type 1 and index 1 is type 2. Soldiers: 300 + 100 = 400 at the start and 100 at
    // the end is 75 percent lost; the 9 HP of type 20 stay out of the sum. With empty lists the
    // result is 0, not a division by zero.
    const std::vector<Case> cases = {
        {{{1, 1000}}, {{1, 250}}, 75.0f, 0.0f},
        {{{1, 100}}, {{1, 400}}, 0.0f, 0.0f},                      // more HP at the end: none lost
        {{{2, 300}, {2, 100}, {20, 9}}, {{2, 100}}, 0.0f, 75.0f},  // gods are not counted
        {{}, {}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Stats().Init();
        for (auto [type, hp] : c.start)
            Stats().ownTeamStart.push_back(Rec(1, type, hp));
        for (auto [type, hp] : c.end)
            Stats().ownTeamEnd.push_back(Rec(1, type, hp));
        const auto percent = Stats().GetOwnDamagePercent();
        EXPECT_FLOAT_EQ(percent[0], c.hero);
        EXPECT_FLOAT_EQ(percent[1], c.soldier);
    }
}

// Needs the pool to stand at its first record when the test begins, which the clearing in the
// constructor provides. Pointers a and b are then the first two records, and the later calls must
// return these same addresses.
TEST_F(FightStatisticsTest, ThePoolHandsOutItsRecordsAgainAfterAReset) {
    Soldier* a = Rec(1);
    Soldier* b = Rec(2);
    Soldier::Reset();
    EXPECT_EQ(Rec(3), a);
    EXPECT_EQ(a->id, 3) << "refilled";
    // One record is in use, so going back by 5 would give -4; the index stops at 0 and the next
    // two calls return a and b again.
    Soldier::Reduce(5);
    EXPECT_EQ(Soldier::index, 0) << "never below the first";
    EXPECT_EQ(Rec(4), a);
    EXPECT_EQ(Rec(5), b);
}

// The hits of both units end up in one entry of the original's id, 40 + 2 = 42, and nothing is
// booked for the other camp.
TEST_F(FightStatisticsTest, AClonesHitsGoToItsOriginal) {
    Unit* original = MakeUnit(1001);
    Unit* clone = MakeUnit(1001);
    clone->SetBCloned(true);
    clone->SetRealitySelf(original);
    Stats().GetFightDataInfo(true, *clone).AddDamage(40.0f);
    Stats().GetFightDataInfo(true, *original).AddDamage(2.0f);
    const auto& table = Stats().GetCampFightDataCollection(true).Dic_FightTargetColletcion();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FLOAT_EQ(table.at(1001)->Data.Damage, 42.0f);
    EXPECT_TRUE(Stats().GetCampFightDataCollection(false).Dic_FightTargetColletcion().empty());
}

// The entry has to be stored even though the id is in no table. If a fresh one were handed out
// each time, the last read would give 0 instead of 5 + 6 = 11.
TEST_F(FightStatisticsTest, AnEntryOfAnIdNoTableKnowsIsStoredAndKeepsItsNumbers) {
    Unit* unit = MakeUnit(424242);
    Stats().GetFightDataInfo(false, *unit).AddTakeDamage(5.0f);
    Stats().GetFightDataInfo(false, *unit).AddTakeDamage(6.0f);
    EXPECT_FLOAT_EQ(Stats().GetFightDataInfo(false, *unit).Data.TakeDamage, 11.0f);
}

TEST_F(FightStatisticsTest, RestKeepsTeamSkillDamage) {
    FightDataInfo info(1, 0, 0, 0, 0, 0);
    info.AddDamage(1.0f);
    info.AddDamageByWuShen(2.0f);
    info.AddTreatment(3.0f);
    info.AddTakeDamage(4.0f);
    info.AddInvulnerDamage(5.0f);
    info.AddFullTreatment(6.0f);
    // Clears the counters between rounds of booking but leaves WuShenDamage as it was; the loop
    // below checks the five others.
    info.Rest();
    EXPECT_EQ(info.Data.WuShenDamage, 2.0f);
    for (float v : {info.Data.Damage, info.Data.Treatment, info.Data.TakeDamage, info.Data.InvulnerDamage,
                    info.Data.FullTreatment})
        EXPECT_EQ(v, 0.0f);
}

TEST_F(FightStatisticsTest, GetAllOrdersByDamageKeepingTheOrderOfEqualOnes) {
    FightDataCollection& c = Stats().GetCampFightDataCollection(true);
    const std::vector<std::pair<std::int32_t, float>> hits = {{1, 5.0f}, {2, 9.0f}, {3, 5.0f}, {4, 0.0f}};
    for (auto [model, damage] : hits)
        c.GetDataInfo(*MakeUnit(model)).AddDamage(damage);
    std::vector<std::int32_t> order;
    for (const FightDataInfo* info : c.GetAll())
        order.push_back(info->EntityId);
    // 1 and 3 have equal damage and keep their order, which calls for a stable sort. Unit 4 with
    // no damage is still listed, at the end.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 3, 4}));
}

TEST_F(FightStatisticsTest, TheHistoryKeepsCopiesThatTheNextBattleLeavesAlone) {
    Unit* unit = MakeUnit(101);
    Stats().GetFightDataInfo(true, *unit).AddDamage(30.0f);
    Stats().ownTeamStart = {Rec(101), Rec(102)};
    Stats().ownTeamEnd = {Rec(102)};
    // Stores the entries and also works out the losses: GetOwnTeamLose has not been called at this
    // point, yet the history has them below.
    Stats().AddHeightFightData();

    // The next battle: everything current is reset and refilled.
    Stats().RestFightCollection();
    Stats().Init();
    Stats().GetFightDataInfo(true, *unit).AddDamage(1.0f);
    // New records come from the same pool and may overwrite the ones used for 101 and 102. The
    // history therefore has to hold soldiers by value, as the access to lose->at(101)[0].id shows,
    // and not pointers into the pool.
    Stats().ownTeamStart = {Rec(777)};
    Stats().GetOwnTeamLose();

    const FightDataCollection* first = Stats().GetCampHeightFightDataCollection(true, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Dic_FightTargetColletcion().at(101)->Data.Damage, 30.0f);
    const FightStatistics::LoseTable* lose = Stats().GetHeightFightOwnTeamLose(true, 0);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(Counts(*lose), (std::map<std::int32_t, std::size_t>{{101, 1}, {102, 0}}));
    EXPECT_EQ(lose->at(101)[0].id, 101);
    // One battle was saved, so index 1 is past the end and gives null instead of a reference. The
    // enemy side of battle 0 exists even though nothing was booked for it.
    EXPECT_EQ(Stats().GetCampHeightFightDataCollection(true, 1), nullptr);
    EXPECT_EQ(Stats().GetHeightFightOwnTeamLose(false, 1), nullptr);
    ASSERT_NE(Stats().GetCampHeightFightDataCollection(false, 0), nullptr);
}

// Init asks the flow for a god hero of each side and adds a record with type 20, so ownTeamStart
// need not be empty after it. No value from the flow means no record, as on the enemy side here.
TEST_F(FightStatisticsTest, InitRecordsTheGodHeroesOfBothSides) {
    struct GodFlow : targeting_test::FlowState {
        std::optional<GodHeroRecord> GetGodCharacter(bool isHero) override {
            if (!isHero) return std::nullopt;  // the enemy's record has no "heroId"
            return GodHeroRecord{.heroId = 9001, .heroQuality = 5, .campId = 3};
        }
    };
    BattleLinks::SetFlow(std::make_shared<GodFlow>());
    Stats().Init();
    ASSERT_EQ(Stats().ownTeamStart.size(), 1u);
    const Soldier& god = *Stats().ownTeamStart[0];
    EXPECT_EQ(god.id, 9001);
    EXPECT_EQ(god.type, 20);
    EXPECT_EQ(god.quality, 5);
    EXPECT_EQ(god.degree, 1);
    EXPECT_EQ(god.CampId, 3);
    EXPECT_EQ(god.ShowType, 1);
    EXPECT_TRUE(Stats().enemyTeamStart.empty());
    Stats().ClearAll();
    // ClearAll empties the list and records the god anew: the size is 1, neither 0 nor 2.
    EXPECT_EQ(Stats().ownTeamStart.size(), 1u) << "a cleared pool still records the god";
}

TEST_F(FightStatisticsTest, TheTargetingSeamBooksHealing) {
    Unit* unit = MakeUnit(55, false);
    // Healing booked through the links must land in the same statistics instance that the test
    // reads directly, under the enemy camp that was passed in.
    BattleLinks::Targeting().AddTreatment(false, *unit, 12.5f);
    EXPECT_FLOAT_EQ(Stats().GetFightDataInfo(false, *unit).Data.Treatment, 12.5f);
}

TEST_F(FightStatisticsTest, TheEndRecordsAreTheLiveUnitsUnderTheSpawnPoints) {
    struct SpawnFlow : targeting_test::FlowState {
        engine::Transform* playerSpawn() override { return own; }
        engine::Transform* enemySpawn() override { return enemies; }
        engine::Transform* own = nullptr;
        engine::Transform* enemies = nullptr;
    };
    auto flow = std::make_shared<SpawnFlow>();
    BattleLinks::SetFlow(flow);
    // Units keep a plain pointer to their row. Holding rows by unique_ptr keeps those pointers
    // valid when the vector grows.
    std::vector<std::unique_ptr<::hero>> rows;
    std::vector<engine::GameObject*> made;
    auto place = [&](auto* unit, std::int32_t id, float hp, engine::Transform* parent) {
        rows.push_back(std::make_unique<::hero>());
        rows.back()->Id = id;
        unit->tbHero = rows.back().get();
        unit->SetHp(hp);
        unit->SetCharacterType(1);
        unit->GameObject()->GetTransform()->SetParent(parent, false);
        return unit;
    };
    // The unit type cannot be deduced from the arguments, so the calls below name it through
    // operator()<Hero> or operator()<Enemy>.
    auto unit = [&]<class T>(std::int32_t id, float hp, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("unit" + std::to_string(id));
        made.push_back(go);
        return place(FakeBehaviourManager::AddComponent<T>(go), id, hp, parent);
    };
    engine::GameObject* own = engine::GameObject::Create("playerSpawn");
    engine::GameObject* enemies = engine::GameObject::Create("enemySpawn");
    flow->own = own->GetTransform();
    flow->enemies = enemies->GetTransform();

    unit.operator()<Hero>(101, 80.9f, flow->own);
    unit.operator()<Hero>(102, 50.0f, flow->own)->GameObject()->SetActive(false);  // gone from the field
    unit.operator()<Hero>(103, 30.0f, flow->own)->SetIsHangUpMode(true);           // never recorded
    unit.operator()<Enemy>(201, 60.0f, flow->enemies);
    unit.operator()<Enemy>(202, 0.0f, flow->enemies)->bDead = true;
    // A leftover record from before. If the call added to the list instead of emptying it first,
    // the size below would be 2.
    Stats().ownTeamEnd = {Rec(999)};  // emptied first
    Stats().enemyTeamStart = {Rec(201), Rec(202)};

    Stats().GetFightResultStatistics();
    ASSERT_EQ(Stats().ownTeamEnd.size(), 1u);
    EXPECT_EQ(Stats().ownTeamEnd[0]->id, 101);
    EXPECT_EQ(Stats().ownTeamEnd[0]->hp, 80) << "truncated";
    ASSERT_EQ(Stats().enemyTeamEnd.size(), 1u);
    EXPECT_EQ(Stats().enemyTeamEnd[0]->id, 201);
    // The call fills enemyTeamLose as well: 201 is alive and matches its start record, while the
    // dead 202 has no end record and counts as one loss.
    EXPECT_EQ(Counts(Stats().enemyTeamLose), (std::map<std::int32_t, std::size_t>{{201, 0}, {202, 1}}));

    // The units go before the spawn points they hang under, so no pointer in made is used after
    // its parent is gone.
    for (engine::GameObject* go : made)
        engine::Object::DestroyImmediate(go);
    engine::Object::DestroyImmediate(own);
    engine::Object::DestroyImmediate(enemies);
}

// A hit the formula books reaches these statistics through the targeting seam: what passes the
// target's HP is the attacker's damage and the target's damage taken, the rest blocked damage; a
// team skill's hit is War God damage.
TEST_F(FightStatisticsTest, AHitTheFormulaBooksLandsInTheStatistics) {
    Unit* attacker = MakeUnit(1001, true);
    Unit* target = MakeUnit(9001, false);
    target->maxHp = 100.0f;
    target->SetHp(100.0f);
    // 150 against 100 HP: 100 go to the attacker's Damage and the target's TakeDamage, and the
    // remaining 50 to the attacker's InvulnerDamage.
    DamageFormula::CollectFightHarm(attacker, target, 150.0f, SkillTypeEnum::None);
    const FightData& dealt = Stats().GetFightDataInfo(true, *attacker).Data;
    EXPECT_FLOAT_EQ(dealt.Damage, 100.0f);
    EXPECT_FLOAT_EQ(dealt.InvulnerDamage, 50.0f);
    EXPECT_FLOAT_EQ(Stats().GetFightDataInfo(false, *target).Data.TakeDamage, 100.0f);

    // The team skill's 30 appear in WuShenDamage alone; Damage stays at the 100 of the first hit,
    // so the two are not counted twice.
    DamageFormula::CollectFightHarm(attacker, target, 30.0f, SkillTypeEnum::TeamSKill);
    EXPECT_FLOAT_EQ(Stats().GetFightDataInfo(true, *attacker).Data.WuShenDamage, 30.0f);
    EXPECT_FLOAT_EQ(Stats().GetFightDataInfo(true, *attacker).Data.Damage, 100.0f);
}

}  // namespace
