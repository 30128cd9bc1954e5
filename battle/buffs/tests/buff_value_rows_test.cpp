// The value buffs' rows read through their effect classes: malformed cells that fail the row,
// the readings the rows leave open, and the classes applied end to end (the special values, the
// one assigned immunity at a time, the weakness's end, a cleanse row).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_attr.h"
#include "battle/buffs/buff_guard.h"
#include "battle/buffs/buff_monitor.h"
#include "battle/buffs/buff_stage.h"
#include "battle/buffs/tests/buff_value_fixture.h"
#include "util/observer_dictionary.h"

namespace {

using targeting_test::Unit;

// Spawns buffs from rows of text cells and checks first what the cells parse to, then what the
// buffs do to a unit. The parsing tests stop at GetBuffParams, so no effect runs there. The later
// tests go through ApplyTo or call the unit's manager directly and read the result back from the
// unit. Row ids differ within a test because a second row of the same id would replace and destroy
// the first.
class BuffValueRowsTest : public buffs_test::ValueFixture {
protected:
    // The class spawned follows from the type string, while T only chooses the Parse type asked
    // for, so both must name the same class. False covers a failed spawn as well as unreadable
    // cells.
    template <class T>
    bool Reads(std::int32_t id, const std::string& type, std::vector<std::string> cells) {
        ValueRow(id, type, std::move(cells));
        Unit* caster = Put({0, 0, 0}, true);
        std::shared_ptr<Buff> buff = BuffFactory::SpawnBuff(id, caster, nullptr, nullptr, false);
        return buff && buff->GetBuffParams<typename T::Parse>() != nullptr;
    }
};

TEST_F(BuffValueRowsTest, MalformedCellsFailTheirRow) {
    // Must exist before the first row is read, since it collects only lines logged during its
    // lifetime.
    buffs_test::LogCapture errors;
    EXPECT_TRUE(Reads<ChgAttribs>(1, "ChgAttribs", {"attBase", "1", "0.1", ""}));
    EXPECT_FALSE(Reads<ChgAttribs>(2, "ChgAttribs", {"attBase", "2", "0.1"})) << "Attr2 neither 0 nor 1";
    EXPECT_FALSE(Reads<ChgAttribs>(3, "ChgAttribs", {"noSuchAttr", "0", "1"}));
    EXPECT_TRUE(Reads<ShieldBase>(4, "ShieldBase", {"200", "attBase|1|0|0.5", "", "1", "0"}));
    EXPECT_FALSE(Reads<ShieldBase>(5, "ShieldBase", {"200", "attBase|1|0", "", "1", "0"})) << "three items";
    EXPECT_FALSE(Reads<Superposition>(6, "Superposition", {"0", "1", ""})) << "a cap below 1";
    EXPECT_FALSE(Reads<Superposition>(7, "Superposition", {"2", "1", "91"})) << "a group of one";
    EXPECT_FALSE(Reads<Autocide>(8, "Autocide", {"7", "1"}));
    EXPECT_FALSE(Reads<StageExecution>(9, "StageExecution", {"", "", "", "", "0.5"}));
    EXPECT_FALSE(Reads<Immune>(10, "Immune", {"NoSuchKind"}));
    // One line for each of the eight rows expected to fail (2, 3 and 5 to 10). This shows they
    // failed in parsing and not in spawning.
    EXPECT_GE(errors.Count("its parameters cannot be read"), 8u);
}

TEST_F(BuffValueRowsTest, TheOpenReadingsOfTheRows) {
    ValueRow(20, "Immune", {"Vertigo|25", "", "", ""});
    ValueRow(21, "Immune", {"Vertigo", "", "", "x"});
    ValueRow(22, "MonitorAttribute",
             {"0-30|950|hpBase|0|5&20-10|950|hpBase|0|5&0-1|950|hpBase|0|5", "1", ""});
    Unit* caster = Put({0, 0, 0}, true);
    auto immune = Spawn<Immune>(20, caster)->GetBuffParams<Immune::Parse>();
    ASSERT_TRUE(immune);
    EXPECT_EQ(immune->maxCount, 9999999) << "empty: unlimited";
    // A kind may be given by name or by number: the 25 in "Vertigo|25" reads as Fear.
    EXPECT_EQ(immune->buffImmun, (std::vector<BuffTypeEnum>{BuffTypeEnum::Vertigo, BuffTypeEnum::Fear}));
    EXPECT_EQ(Spawn<Immune>(21, caster)->GetBuffParams<Immune::Parse>()->maxCount, 0) << "no number: 0";
    auto watch = Spawn<MonitorAttribute>(22, caster)->GetBuffParams<MonitorAttribute::Parse>();
    ASSERT_TRUE(watch);
    // Of 0-30, 20-10 and 0-1 only the first is kept: 20-10 stops the reading, so the well-formed
    // 0-1 after it is lost too.
    EXPECT_EQ(watch->_userData.size(), 1u) << "reading stops at the first entry whose end is below its start";
    EXPECT_TRUE(watch->_userData[0].IsHp);
    EXPECT_EQ(watch->userCount, 2147483647);
}

TEST_F(BuffValueRowsTest, SpecialValuesAreSetOrGrownByTheirShare) {
    ValueRow(30, "ChangeSpecValue", {"attBase", "1", "5"});
    ValueRow(31, "ChangeSpecValue", {"attBase", "0", "3"});
    Unit* unit = Put({0, 0, 0}, true);
    float v = 0.0f;
    ApplyTo(30, unit, {unit});
    ASSERT_TRUE(unit->CharacterSpecValueDict().TryGetValue(AttrEnum::attBase, v));
    EXPECT_FLOAT_EQ(v, 5.0f);
    ApplyTo(30, unit, {unit});
    unit->CharacterSpecValueDict().TryGetValue(AttrEnum::attBase, v);
    EXPECT_FLOAT_EQ(v, 10.0f);
    // The second cell picks the mode: row 30 with 1 adds 5 twice to reach 10, row 31 with 0
    // overwrites. Setting comes last so that 3 can't be mistaken for a sum, which would be 13.
    ApplyTo(31, unit, {unit});
    unit->CharacterSpecValueDict().TryGetValue(AttrEnum::attBase, v);
    EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(BuffValueRowsTest, OneAssignedImmunityAtATimeAndTheWeaknessEnds) {
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    // Taken before the effects start; both later checks lie 0.2 past an end, at 1.0 for the
    // weakness and 2.0 for the immunity.
    const float t0 = engine::Time::GetTime();
    m.ImmuneAssignIdBuff(1, 2.0f, 0, {3004, 3005}, 7);
    m.ImmuneAssignIdBuff(2, 2.0f, 0, {3006}, 7);
    // Two entries are the first call's 3004 and 3005; had 3006 been accepted as well, there would
    // be three.
    EXPECT_EQ(m.mImmuneAssignDictionary.size(), 2u) << "the second changes nothing";
    m.Weakness(5, 1.0f, 0, 0.5f, false);
    EXPECT_FLOAT_EQ(unit->GetWeaknessRatio(), 0.5f);
    EXPECT_TRUE(m.mBuffListById.contains(5));
    At(t0 + 1.2f);
    EXPECT_FLOAT_EQ(unit->GetWeaknessRatio(), 1.0f);
    EXPECT_FALSE(m.mBuffListById.contains(5));
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Weakness));
    At(t0 + 2.2f);
    EXPECT_TRUE(m.mImmuneAssignDictionary.empty());
}

TEST_F(BuffValueRowsTest, ACleanseRowEndsTheListedKindsOfItsTargets) {
    ValueRow(40, "CleanBuff", {"Stay|Vertigo", "0", "5", "0"}, 0.0f);
    Unit* unit = Put({0, 0, 0}, true);
    BuffManager& m = *unit->MBuffManager();
    // Lasts 10 and no frame runs before the check, so only the row can have ended it.
    m.Stay(1, 10.0f, 0, false);
    ApplyTo(40, unit, {unit});
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Stay));
}

}  // namespace
