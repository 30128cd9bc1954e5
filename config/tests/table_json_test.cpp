// Rows written as JSON (what tablec compiles): type and range checks that name file, row and
// column; defaults for columns left out; the table files read back through the generated Readers.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/TDLimited.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/table_json.h"
#include "config/tests/tablec_fixture.h"
#include "platform/testing/test_paths.h"

namespace {

using nlohmann::json;

// The cast is unchecked, so the caller must pair S with the id, as in skillSerialize with
// TableID::skill. The returned pointer owns the table, which must outlive any row reference taken
// from it.
template <class S>
std::unique_ptr<S> ReadAs(TableID id, const std::vector<std::uint8_t>& bytes) {
    auto table = FindTable(id)->Read(bytes);
    return std::unique_ptr<S>(static_cast<S*>(table.release()));
}

// Only TableJsonError is turned into text; any other exception escapes and fails the test. A row
// set that compiles yields "no error", which then shows up in the comparison as a readable
// mismatch. The file name is just a label for messages, since the rows are already parsed.
std::string ErrorOf(const char* table, const json& rows) {
    try {
        FindTable(table)->WriteJsonRows(rows, "rows.json");
    } catch (const TableJsonError& e) {
        return e.what();
    }
    return "no error";
}

TEST(TableJson, BadRowsAreRejectedNamingFileRowAndColumn) {
    struct Case {
        const char* table;
        const char* rows;
        const char* message;
    };
    // Whole messages are compared, so wording is part of the contract. Rows count from 0, and a
    // place inside a column is spelled with dots and brackets: in [[[1, true]]] the bad value is
    // environmentRule[0][0][1]. Column names are case-sensitive, which is why limitType is unknown
    // although limittype exists. The numbers sit outside their types: -2147483649 is one below the
    // int32 minimum, and 1e39 exceeds the float32 maximum of about 3.4e38.
    const Case cases[] = {
        {"TDLimited", R"([{"id": 1}, {"id": 2, "limitType": 3}])",
         "rows.json: row 1, column \"limitType\": unknown column of TDLimited"},
        {"TDLimited", R"([{"id": "7"}])",
         "rows.json: row 0, column \"id\": expected int32, got string \"7\""},
        {"TDLimited", R"([{"id": 3000000000}])",
         "rows.json: row 0, column \"id\": 3000000000 is out of range for int32"},
        {"TDLimited", R"([{"id": -2147483649}])",
         "rows.json: row 0, column \"id\": -2147483649 is out of range for int32"},
        {"TDLimited", R"([{"id": 1.5}])", "rows.json: row 0, column \"id\": expected int32, got number 1.5"},
        {"TDLimited", R"([{}, {}, {"detailed": 5}])",
         "rows.json: row 2, column \"detailed\": expected string, got number 5"},
        {"TDLimited", R"([7])", "rows.json: row 0: expected an object, got number 7"},
        {"TDLimited", R"({"id": 1})", "rows.json: expected an array of rows, got an object"},
        {"skill", R"([{"Form": {"rows": [1, "x"]}}])",
         "rows.json: row 0, column \"Form.rows[1]\": expected int32, got string \"x\""},
        {"skill", R"([{"Form": {"mActionFormType": "Circle"}}])",
         "rows.json: row 0, column \"Form.mActionFormType\": \"Circle\" is not a member of ActionFormType"},
        {"skill", R"([{"Form": {"size": 1}}])",
         "rows.json: row 0, column \"Form.size\": unknown column of TDSkillForm"},
        {"skill", R"([{"Form": [1]}])",
         "rows.json: row 0, column \"Form\": expected TDSkillForm, got an array"},
        {"skill", R"([{"HitDamagePer": 1e39}])",
         "rows.json: row 0, column \"HitDamagePer\": 1e+39 is out of range for float32"},
        {"skill", R"([{"RepeatAttack": 3}])",
         "rows.json: row 0, column \"RepeatAttack\": expected an array, got number 3"},
        {"fb", R"([{"chapterPos": [1, 2]}])",
         "rows.json: row 0, column \"chapterPos\": expected vector3, got an array"},
        {"fb", R"([{"environmentRule": [[[1, true]]]}])",
         "rows.json: row 0, column \"environmentRule[0][0][1]\": expected int32, got boolean true"},
        {"skill", R"([{"blendFunTime": [{"timeStop": 1}]}])",
         "rows.json: row 0, column \"blendFunTime[0].timeStop\": expected bool, got number 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.table, json::parse(c.rows)), c.message) << c.rows;
}

// A column left out and a row given as null are different things: the first row exists with zero,
// empty or null columns, while the second is a null pointer that still counts as a row.
TEST(TableJson, ColumnsLeftOutTakeTheDefault) {
    auto bytes = FindTable("skill")->WriteJsonRows(json::parse(R"([{"Id": 5}, null])"), "rows.json");
    auto table = ReadAs<skillSerialize>(TableID::skill, bytes);
    ASSERT_EQ(table->mskills.size(), 2u);
    const skill& s = *table->mskills[0];
    EXPECT_EQ(s.Id, 5);
    EXPECT_EQ(s.level, 0);
    EXPECT_TRUE(s.name.empty());
    EXPECT_EQ(s.FirstTarget, nullptr);
    EXPECT_TRUE(s.HitDamageTime.empty());
    EXPECT_EQ(table->mskills[1], nullptr);  // a JSON null is a null row
}

TEST(TableJson, ValuesArriveInTheReadRows) {
    // An enum column takes a member's name or its number, even mixed within one array: [1,
    // "Soldier"] arrives as Hero and Soldier, ["Cavalry", 3] as Cavalry and Archer. Nested records
    // may be null inside an array, and Form is left out to show that its pointer stays null.
    json rows = json::parse(R"([{
        "Id": 100100, "name": "龙胆突刺", "HitDamagePer": 1.2, "RepeatAttack": [1, 0],
        "FirstTarget": {"_targetCampType": "Enemy", "_targetTypes": [1, "Soldier"], "_targetSoldierKind": ["Cavalry", 3]},
        "CenterPoint": {"mActionCenterType": 2, "centerRange": 1.5},
        "HitDamageTime": [{"time": 0.45, "args": "1.2"}, null],
        "blendFunTime": [{"timeStop": true, "audioId": 601}]
    }])");
    auto table =
        ReadAs<skillSerialize>(TableID::skill, FindTable("skill")->WriteJsonRows(rows, "skill.json"));
    const skill& s = *table->mskills.at(0);
    EXPECT_EQ(s.name, "龙胆突刺");
    EXPECT_EQ(s.HitDamagePer, 1.2f);
    EXPECT_EQ(s.RepeatAttack, (std::vector<std::int32_t>{1, 0}));
    ASSERT_NE(s.FirstTarget, nullptr);
    EXPECT_EQ(s.FirstTarget->_targetCampType, SkillTargetCampType::Enemy);
    EXPECT_EQ(s.FirstTarget->_targetTypes,
              (std::vector<SkillTargetType>{SkillTargetType::Hero, SkillTargetType::Soldier}));
    EXPECT_EQ(s.FirstTarget->_targetSoldierKind,
              (std::vector<GlobalData::SoldierKind>{GlobalData::SoldierKind::Cavalry,
                                                    GlobalData::SoldierKind::Archer}));
    EXPECT_EQ(s.CenterPoint->mActionCenterType, ActionCenterType::Self);
    EXPECT_EQ(s.CenterPoint->centerRange, 1.5f);
    ASSERT_EQ(s.HitDamageTime.size(), 2u);
    EXPECT_EQ(s.HitDamageTime[0]->args, "1.2");
    EXPECT_EQ(s.HitDamageTime[1], nullptr);
    EXPECT_TRUE(s.blendFunTime.at(0)->timeStop);
    EXPECT_EQ(s.Form, nullptr);

    // A vector3 may be an array of exactly three numbers or an object with named parts. In the
    // object form a missing part becomes 0, so {"x": 4, "z": 6} reads back with y = 0, whereas an
    // array of two is refused.
    auto fbBytes = FindTable("fb")->WriteJsonRows(
        json::parse(R"([{"chapterPos": [1, 2.5, -3]}, {"chapterPos": {"x": 4, "z": 6}}])"), "fb.json");
    auto fbs = ReadAs<fbSerialize>(TableID::fb, fbBytes);
    EXPECT_EQ(fbs->mfbs[0]->chapterPos.y, 2.5f);
    EXPECT_EQ(fbs->mfbs[0]->chapterPos.z, -3.0f);
    EXPECT_EQ(fbs->mfbs[1]->chapterPos.x, 4.0f);
    EXPECT_EQ(fbs->mfbs[1]->chapterPos.y, 0.0f);
}

TEST(TableJson, RowsExportAndCompileBackToTheSameBytes) {
    json rows = json::parse(R"([{"Id": 3003, "Prob": 0.5, "appointhero": [{"type": 2, "args": [1]}],
        "Form": {"mActionFormType": 1, "formAgrs1": 5.0}, "Type": "Shield", "Attr7": "2"}])");
    auto bytes = FindTable("buff")->WriteJsonRows(rows, "buff.json");
    auto table = ReadAs<buffSerialize>(TableID::buff, bytes);
    // The exporter works on one record, so the row is wrapped in an array to become input for the
    // compiler again. Enums come out as member names, here "Shield".
    json exported = json::array({TableJson::RecordToJson(*table->mbuffs[0])});
    EXPECT_EQ(exported[0]["Type"], "Shield");
    EXPECT_EQ(exported[0]["FindTargetRange"], nullptr);
    // Comparing bytes covers every column at once, including those not named in the input.
    // FindTargetRange is JSON null in the recompiled row, so equal bytes also show that an
    // explicit null compiles like a column left out.
    EXPECT_EQ(FindTable("buff")->WriteJsonRows(exported, "export.json"), bytes);
    EXPECT_EQ(table->mbuffs[0]->Attr7_Int(), 2);
}

// The first call fixes the answer for that object: "x" gives 0, and the later "5" is not parsed.
// Code that sets Attr7 must do so before the first Attr7_Int call. Empty text gives -1, which sets
// it apart from text that is not a number. Two objects are used because the cached value belongs
// to the object.
TEST(BuffExtra, Attr7IntParsesOnce) {
    buff b;
    EXPECT_EQ(b.Attr7_Int(), -1);  // empty
    buff c;
    c.Attr7 = "x";
    EXPECT_EQ(c.Attr7_Int(), 0);
    c.Attr7 = "5";
    EXPECT_EQ(c.Attr7_Int(), 0);  // cached for the rest of the run
}

// Every demo table must compile against its schema and read back.
TEST(DemoTables, CompileAndReadBack) {
    std::filesystem::path dir = std::filesystem::path(engine::test::SourceDir()) / "demo" / "tables";
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The file name without its extension is the table name, so other kinds of file are
        // skipped before the lookup.
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        const TableDescriptor* d = FindTable(name);
        // ASSERT ends the test here, because d is dereferenced a few lines below.
        ASSERT_NE(d, nullptr) << name << " has no schema";
        std::ifstream in(entry.path());
        json rows = json::parse(in);
        // The full path goes in as the label, so a bad row in a demo table is reported with the
        // file to open.
        auto table = d->Read(d->WriteJsonRows(rows, entry.path().string()));
        EXPECT_EQ(table->RowCount(), rows.size()) << name;
        ++n;
    }
    // Without this check an empty folder would pass, as the loop body would not run.
    EXPECT_GT(n, 0);
}

#ifdef RW_TABLEC_PATH
// The real program: exit code, message and the file it writes.
class Tablec : public configtest::TablecTest {};

TEST_F(Tablec, CompilesOneTable) {
    Write("TDLimited.json", R"([{"id": 1, "limittype": 2, "detailed": "ab"}])");
    std::string in = (dir / "TDLimited.json").string(),
                out = (dir / "out" / "TDLimitedSerialize.bytes").string();
    ASSERT_EQ(Run("--table TDLimited --in " + in + " --out " + out), 0);
    // These are the same nineteen bytes that the table file tests read as one TDLimited row, so
    // the program's output and the generated Reader are held to one layout.
    EXPECT_EQ(ReadBytes(out), (std::vector<std::uint8_t>{0x51, 1, 0, 0, 0, 0x51, 1, 0, 0, 0, 2, 0, 0, 0, 0x51,
                                                         2, 'a', 'b', 0x1E}));
}

TEST_F(Tablec, RejectsABadRowAndWritesNothing) {
    // The first row is valid on purpose: a good start must not leave a partial file behind when a
    // later row fails. 3000000000 is above the int32 maximum of 2147483647.
    Write("TDLimited.json", R"([{"id": 1}, {"id": 3000000000}])");
    std::string in = (dir / "TDLimited.json").string(), out = (dir / "TDLimitedSerialize.bytes").string();
    std::string err;
    EXPECT_NE(Run("--table TDLimited --in " + in + " --out " + out, &err), 0);
    EXPECT_NE(err.find(in + ": row 1, column \"id\": 3000000000 is out of range for int32"),
              std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Text that is not JSON is refused naming the file, whatever the JSON reader's complaint.
TEST_F(Tablec, RejectsTextThatIsNotJsonNamingTheFile) {
    // Three ways to fail in the parser: text that ends too early, a number too large for a double,
    // and a byte that cannot start UTF-8 text. The JSON library begins its messages with
    // "[json.exception.", so the check holds for each kind of error without fixing the exact
    // wording.
    for (const char* text : {R"([{"id": 1,)", R"([{"id": 1e999}])", "\xff"}) {
        Write("TDLimited.json", text);
        const std::string in = (dir / "TDLimited.json").string();
        std::string err;
        EXPECT_NE(Run("--table TDLimited --in " + in + " --out " + (dir / "out.bytes").string(), &err), 0)
            << text;
        EXPECT_NE(err.find(in + ": [json.exception."), std::string::npos) << text << ": " << err;
        // The output path is the same in each pass and nothing creates it beforehand, so a file
        // found here was left by one of the refused inputs.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.bytes"));
    }
}

TEST_F(Tablec, CompilesAFolder) {
    std::filesystem::create_directories(dir / "in");
    // The temporary stream is destroyed at the end of the statement, which closes the file and
    // puts its contents on disk before the program runs.
    std::ofstream(dir / "in" / "constant.json") << R"([{"Id": 1, "name": "heroMaxLevel", "values": "100"}])";
    std::ofstream(dir / "in" / "TDLimited.json") << "[]";
    ASSERT_EQ(Run("--all --in-dir " + (dir / "in").string() + " --out-dir " + (dir / "out").string()), 0);
    auto bytes = ReadBytes(dir / "out" / "constantSerialize.bytes");
    auto table = ReadAs<constantSerialize>(TableID::constant, bytes);
    ASSERT_EQ(table->mconstants.size(), 1u);
    EXPECT_EQ(table->mconstants[0]->values, "100");
    // An empty JSON array becomes an empty list, count 0 and the end byte, and not the null list
    // marker.
    EXPECT_EQ(ReadBytes(dir / "out" / "TDLimitedSerialize.bytes"),
              (std::vector<std::uint8_t>{0x51, 0, 0, 0, 0, 0x1E}));

    std::string err;
    // The two good inputs are still in the folder, so one unknown name is enough to make the whole
    // run fail.
    std::ofstream(dir / "in" / "nosuchtable.json") << "[]";
    EXPECT_NE(Run("--all --in-dir " + (dir / "in").string() + " --out-dir " + (dir / "out").string(), &err),
              0);
    EXPECT_NE(err.find("'nosuchtable' has no schema"), std::string::npos) << err;
}
#endif

}  // namespace
