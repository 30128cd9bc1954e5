// Table files written by a second, independent encoder (data/tablecodec.py, from the schema files
// alone) read back through our Readers, and our Writers give the same bytes again.

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/buff_add.h"
#include "config/generated/records/hero_tower.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/wushenskillTemplate.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

namespace {

// Carries the exit status along with the bytes, so that a test can expect the encoder to refuse
// its input.
struct Encoded {
    int exitCode = 0;
    std::vector<std::uint8_t> bytes;
};

// Takes the rows as text and passes them on unparsed, so the encoder sees exactly what the test
// wrote, including rows it must reject. A failure is returned and not reported here: each caller
// decides whether it is expected.
Encoded Encode(std::string_view table, std::string_view rows) {
    const engine::test::ScratchDir dir;
    const auto rowsFile = dir.Write("rows.json", rows);
    const auto out = dir / "out.bytes";
    // The encoder's error output is dropped because some tests make it fail on purpose.
    const std::string command = "python3 '" + std::string(engine::test::TestDataDir()) +
                                "/tablecodec.py' --schema-dir '" + engine::test::SourceDir() +
                                "/config/schema' --table " + std::string(table) + " --rows '" +
                                rowsFile.string() + "' --out '" + out.string() + "' 2>/dev/null";
    Encoded e;
    // This is the status from std::system, which on POSIX need not equal the program's own exit
    // code, so compare it only with 0.
    e.exitCode = std::system(command.c_str());
    std::ifstream in(out, std::ios::binary);
    // The empty braces are the end-of-stream iterator. When the encoder wrote no file, bytes stays
    // empty.
    e.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return e;
}

// The table name also becomes the name of the test instance.
struct CodecCase {
    const char* table;
    const char* rows;
};

class TableCodec : public testing::TestWithParam<CodecCase> {};

// Three routes must agree on one file: the encoder's bytes, our own compilation of the same JSON,
// and the encoder's bytes read and written again. The second finds a fault in turning JSON into
// values, the third one in the Readers or Writers.
TEST_P(TableCodec, OurReaderReadsTheFileAndOurWritersGiveItsBytes) {
    const CodecCase& c = GetParam();
    const Encoded e = Encode(c.table, c.rows);
    ASSERT_EQ(e.exitCode, 0);
    ASSERT_FALSE(e.bytes.empty());
    const TableDescriptor* table = FindTable(c.table);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->WriteJsonRows(nlohmann::json::parse(c.rows), c.table), e.bytes);
    std::unique_ptr<TableDataBase> read = table->Read(e.bytes);
    EXPECT_EQ(TableIO::WriteTableFile(*read), e.bytes);
}

// Together the cases cover enumerations given by name and by number, nested records including a
// null one, arrays up to three levels deep with empty ones among them, and null rows. The lambda
// names each instance after its table, and gtest needs those names to be unique, so a second case
// for the same table would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableCodec,
    testing::Values(CodecCase{"TDLimited",
                              R"([{"id": 1, "limittype": 2, "detailed": "ab"}, null, {"id": 2}])"},
                    CodecCase{"hero_tower", R"([
            {"Id": 1001, "range": 6.5, "target": "All", "type": -1, "find_target": "HpMin",
             "skills": [100101, 100102], "heroshowskills": []},
            {"Id": 1002, "target": 2, "type": "Ranger", "find_target": 0, "morale": 0.25}])"},
                    CodecCase{"projectile", R"([
            {"Id": 7, "type": 2, "firePoint": "eff_firepoint",
             "startPoint": {"enept": "Self", "angle": 15, "offset": 0.5}, "endPoint": null,
             "controlPoint": [[30, 0.5], [], [1]], "speed": [12, -0.5],
             "FindTargetRange": {"_targetCampType": "Enemy", "_targetTypes": [0, 1], "_targetSoldierKind": []},
             "CenterDestroy": {"mActionCenterType": 0, "centerAngle": 90, "centerRange": 1},
             "FormDestroy": {"mActionFormType": 1, "formAgrs1": 2, "rows": [1, 2], "columns": [3]},
             "buff": [0], "buffDestroy": [5001, 5002], "attachmentTargets": "1&3&A|2"}])"},
                    CodecCase{"wushenskillTemplate", R"([
            {"Id": 1, "remarks": "说明", "hreoid": 1001, "material": "wushen_gold", "skillid": "100101",
             "enlarge": "", "position": "0|0|-3", "leaveTime": "4"}])"},
                    CodecCase{"buff_add", R"([
            {"Id": 1, "TargetBuffId": 9001, "TriggerBuffId": 9000, "BaseTypes": ["DieTrigger", 0, "Counter"],
             "BaseIDs": []},
            {"Id": 2, "TargetBuffId": 9003, "TriggerBuffId": 9000, "BaseIDs": [77, 78]}])"},
                    CodecCase{"monster", R"([
            {"Id": 5001, "name": "山贼", "model": "m_bandit", "soldierOrder": 2, "type": 2, "kind": 3,
             "radius": 0.6, "attBase": 120.5, "moraleStart": [10, 20], "skills": [500101],
             "career": 4, "diffmoraleRise": [[3, 40], [3, 60]], "diffmoraleStart": [[[3], [5, 9]], [[7]]],
             "tenacity": 0.15, "dieSound": 12},
            null,
            {"Id": 5002, "diffmoraleStart": [], "dieSound": -1}])"},
                    CodecCase{"Arpg_Skill", R"([
            {"ID": 1001, "SkillId": 10, "SkillLevel": 1, "SkillName": "冲锋", "ReleaseType": 806,
             "ShiftDis": 600, "ShiftSpeed": 1200, "BallSpeed": -7, "IsForward": true, "LockTime2": 500},
            {"ID": 1002, "SkillName": "", "IsForward": false}])"}),
    [](const testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.table); });

TEST(TableCodecValues, TheSpecWorkedExampleAndTheCellsReadBack) {
    const Encoded limited = Encode("TDLimited", R"([{"id": 1, "limittype": 2, "detailed": "ab"}])");
    // Integers are written low byte first: id 1 is 01 00 00 00 and limittype 2 is 02 00 00 00. The
    // text ab is 61 62 with its length 02 ahead of it.
    EXPECT_EQ(limited.bytes, (std::vector<std::uint8_t>{0x51, 0x01, 0, 0, 0, 0x51, 0x01, 0, 0, 0, 0x02, 0, 0,
                                                        0, 0x51, 0x02, 0x61, 0x62, 0x1E}));

    const Encoded towers =
        Encode("hero_tower", R"([{"Id": 3, "target": "All", "type": "All", "find_target": 1}])");
    auto table = FindTable("hero_tower")->Read(towers.bytes);
    // The reference points into the loaded table, so table must stay alive while tower is used.
    const auto& tower = *dynamic_cast<hero_towerSerialize&>(*table).mhero_towers.at(0);
    EXPECT_EQ(tower.target, TDHeroTarget::All);
    // The name All belongs to two enumerations, and each column looks it up in its own; for type
    // it stands for -1.
    EXPECT_EQ(static_cast<std::int32_t>(tower.type), -1);
    EXPECT_EQ(tower.type, TDHeroPlace::All);
    EXPECT_EQ(tower.find_target, TDHeroSerach::HpMin);

    const Encoded adds = Encode("buff_add", R"([{"Id": 4, "BaseTypes": ["DieTrigger", 12]}])");
    auto addTable = FindTable("buff_add")->Read(adds.bytes);
    const auto& add = *dynamic_cast<buff_addSerialize&>(*addTable).mbuff_adds.at(0);
    // Names and numbers may be mixed within one array: DieTrigger is looked up as 45, and 12 is
    // the number of ChgAttribs.
    EXPECT_EQ(add.BaseTypes, (std::vector<BuffTypeEnum>{BuffTypeEnum::DieTrigger, BuffTypeEnum::ChgAttribs}));
    EXPECT_EQ(static_cast<std::int32_t>(add.BaseTypes[0]), 45);
}

TEST(TableCodecValues, TheEncoderRefusesWhatOurCompilerRefuses) {
    // In order: a name the enumeration does not have, a fraction in an integer column, a column
    // the schema does not know, and an array element one above the largest int32.
    for (const char* rows : {R"([{"Id": 1, "target": "Everyone"}])", R"([{"Id": 1.5}])", R"([{"Idd": 1}])",
                             R"([{"Id": 1, "skills": [2147483648]}])"}) {
        SCOPED_TRACE(rows);
        EXPECT_NE(Encode("hero_tower", rows).exitCode, 0);
        // Both sides must refuse the same rows, otherwise the encoder would no longer be a fair
        // measure of our compiler.
        EXPECT_ANY_THROW(FindTable("hero_tower")->WriteJsonRows(nlohmann::json::parse(rows), "hero_tower"));
    }
}

}  // namespace
