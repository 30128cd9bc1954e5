// DataManager's table export as JSON and its battle-mode lookups over lists bound in the test.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/records/CutVxLevel.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/tower_fb.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/base/format_exception.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"

namespace {

using dmtest::ListOf;

// Holds a DataManager whose hero table has two rows. The framework builds a new fixture for each
// test, so a test may overwrite rows or rebind lists without affecting the next one.
class DataManagerExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Row 7 must stay first: the column test edits the row at index 0 and then reads it back
        // as id "7".
        dm.heroData = ListOf<hero>(
            [](hero& r) {
                r.Id = 7;
                r.type = 2;
            },
            [](hero& r) { r.Id = 8; });
    }
    DataManager dm;
};

TEST_F(DataManagerExport, TableNamesAndIds) {
    // Zero, empty and negative ids all ask for the whole table, which comes back as an array of
    // two; a positive id gives a single object or null.
    for (const char* all : {"0", "", "-3"}) {
        const auto rows = dm.GetConfigByTableNameAndId("hero", all);
        ASSERT_TRUE(rows.is_array()) << all;
        EXPECT_EQ(rows.size(), 2u) << all;
    }
    EXPECT_EQ(dm.GetConfigByTableNameAndId("hero", "8").at("Id"), 8);
    // "07" has the numeric value 7 but does not find row 7, so leading zeros matter. Text that is
    // no number at all, such as "x7" below, throws instead of giving null.
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("hero", "07").is_null());
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("hero", "9").is_null());
    // Table names are case sensitive, and an unknown name gives null rather than an exception.
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("Hero", "").is_null());
    EXPECT_TRUE(dm.GetConfigByTableNameAndId("skill", "").is_null()) << "not bound";
    EXPECT_THROW(dm.GetConfigByTableNameAndId("hero", "x7"), Rw::FormatException);
    // One soldier out of two hero rows shows that the method filters the table; only row 7 is
    // given a type.
    EXPECT_EQ(dm.GetSoldiers().size(), 1u);
}

TEST_F(DataManagerExport, FloatsAndVectorsAsTextInColumnOrder) {
    // The column is found by its type in the record's metadata, so the test does not depend on a
    // column name. The returned pointer is used after the loop, so the columns must outlive the
    // call to RecordInfo().
    const auto* floatColumn = [] {
        for (const TableColumnInfo& c : hero::RecordInfo().columns)
            if (c.type == "float32") return &c;
        // The cast gives both return statements one type; a bare nullptr would make the lambda's
        // return type deduction fail.
        return static_cast<const TableColumnInfo*>(nullptr);
    }();
    const auto* vectorColumn = [] {
        for (const TableColumnInfo& c : hero::RecordInfo().columns)
            if (c.type == "vector3") return &c;
        return static_cast<const TableColumnInfo*>(nullptr);
    }();
    ASSERT_NE(floatColumn, nullptr);
    ASSERT_NE(vectorColumn, nullptr);
    // Writing through const_cast is well defined here because ListOf creates each row as a
    // non-const object.
    hero& row = const_cast<hero&>(*(*dm.heroData)[0]);
    // 1.5 has an exact binary form, so the expected text needs no rounding.
    floatColumn->set(row, 1.5);
    vectorColumn->set(row, nlohmann::json::array({1, 2, 3}));
    const auto json = dm.GetConfigByTableNameAndId("hero", "7");
    // Both cells are exported as strings, not as JSON numbers or arrays: the vector [1, 2, 3] is
    // joined with bars into "1|2|3".
    EXPECT_EQ(json.at(std::string(floatColumn->name)), "1.5");
    EXPECT_EQ(json.at(std::string(vectorColumn->name)), "1|2|3");

    // python3 reads the export and finds the record's own column order.
    engine::test::ScratchDir dir;
    const auto file = dir.Path() / "hero.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before python3 opens it.
    std::ofstream(file) << json.dump();
    std::string names;
    // Every name is followed by a comma, including the last, which is why the script adds one
    // comma after its own join.
    for (const TableColumnInfo& c : hero::RecordInfo().columns)
        names += std::string(c.name) + ",";
    // A python dict keeps the order in which keys were read, so comparing the joined keys checks
    // the order in the file. Path and names sit in single quotes and must not contain one
    // themselves.
    const std::string command =
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
        "sys.exit(0 if ','.join(d.keys())+',' == sys.argv[2] else 1)\" '" +
        file.string() + "' '" + names + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(DataManagerMode, TowerClimbSeatsAndMaxLayer) {
    DataManager dm;
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(1), 9999);
    // A bound but empty list gives -1, and asking again gives the same answer.
    dm.babelFbs = std::make_shared<DataIndex::RowList<tower_fb>>();
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), -1);
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), -1);
    auto fb = [](std::int32_t layer, std::int32_t seat) {
        // Captures by copy, since layer and seat are gone once the outer lambda has returned.
        return [=](tower_fb& r) {
            r.layer = layer;
            r.seatNum = seat;
        };
    };
    dm.babelFbs = ListOf<tower_fb>(fb(5, 2), fb(3, 2), fb(8, 4));
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(2), 9999) << "the seat map is filled by a tower lookup";
    // This call must stand between the two seat checks: it reads the newly bound list and also
    // fills the seat map used by the next line.
    EXPECT_EQ(dm.GetTowerFbMaxLayer(), 8);
    // Layers 5 and 3 both carry seat 2; the later row with layer 3 does not replace 5.
    EXPECT_EQ(dm.GetTownFbSeatUnLockLayer(2), 5);
    EXPECT_EQ(dm.GetTownFbByLayer(3)->seatNum, 2);
}

TEST(DataManagerMode, FirstMissPerKeyFormationsAndCutGame) {
    engine::LogCapture log;
    DataManager dm;
    dm.mtype_soldierBagConfig_Attrs = ListOf<type_soldierBagConfig_Attr>([](type_soldierBagConfig_Attr& r) {
        r.Id = 3;
        r.page = -1;
    });
    EXPECT_NE(dm.GetSoldierBagConfig_Attr(3, -1), nullptr);
    // Page -1 is an ordinary key value, not a wildcard: the row does not answer for page 0. The
    // hit and this miss together cost one scan.
    EXPECT_EQ(dm.GetSoldierBagConfig_Attr(3, 0), nullptr);
    EXPECT_EQ(dm.mtype_soldierBagConfig_AttrMaping.Scans(), 1u);

    const auto& none = dm.GetType_fb_TroopFlowById(4);
    EXPECT_TRUE(none.empty());
    // The same address on the second call shows that the empty result is kept, so a caller holding
    // the reference sees one object.
    EXPECT_EQ(&dm.GetType_fb_TroopFlowById(4), &none);

    dm.formationLevelList = ListOf<formation_level>([](formation_level& r) {
        r.type = 1;
        r.level = 2;
    });
    EXPECT_NE(dm.GetFormationByLevel(1, 2), nullptr);
    EXPECT_EQ(dm.GetFormationByLevel(1, 3), nullptr);
    EXPECT_TRUE(log.Contains("formation_level配置表未找到该类型1该等级3的配置，找策划！！！"));
    // The only type 1 row has level 2, yet the answer is 1: this matches the number of rows, not
    // the highest level. A type without rows gives 0.
    EXPECT_EQ(dm.GetFormationMaxLevel(1), 1);
    EXPECT_EQ(dm.GetFormationMaxLevel(2), 0);

    dm.cvLevelsData = ListOf<CutVxLevel>([](CutVxLevel& r) {
        r.Id = 1;
        r.gameId = 6;
        r.num = 2;
    });
    // Both gameId and num must match; a known game with another num is as much a miss as an
    // unknown game.
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(6, 2)->Id, 1);
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(6, 3), nullptr);
    EXPECT_EQ(dm.GetCutVxGameByIdWithLevel(7, 2), nullptr);
}

}  // namespace
