// The alliance, camp, era, constant, text, shop and task tables: their column layouts byte for
// byte, the misspelt and odd-typed columns the scripts rely on, and the union table's names.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/chatImgDate.h"
#include "config/generated/records/era.h"
#include "config/generated/records/union.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/table_json.h"
#include "config/tests/hex_bytes.h"
#include "config/tests/table_load_fixture.h"
#include "config/tests/tablec_fixture.h"
#include "foundation/serialize/type_of.h"
#include "foundation/serialize/type_registry.h"
#include "platform/testing/test_paths.h"

namespace {

using configtest::Hex;
using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Throws for an unknown table instead of returning null, so a mistyped name fails the test with
// that name in the message and callers can use the reference without a check.
const TableRecordInfo& Info(std::string_view table) {
    const TableDescriptor* d = FindTable(table);
    if (!d) throw std::logic_error("no schema for " + std::string(table));
    return *d->record;
}

// One row's bytes after its row tag, from the columns a JSON object names.
Bytes RowBytes(std::string_view table, const json& row) {
    const TableRecordInfo& info = Info(table);
    auto record = info.create();
    // Sets just the columns present in the JSON; the others keep what create() gave them, which is
    // how a short row can stand for a full one.
    TableJson::SetRecordFromJson(*record, row);
    Bytes out;
    Rw::Serialize::RwBinaryWriter w(out);
    info.write(w, *record);
    // Flushed before out is returned, so that nothing the writer may still hold is lost from the
    // result.
    w.Flush();
    return out;
}

// Reads one row and insists the Reader took exactly the bytes given.
std::unique_ptr<TableData> ReadRow(std::string_view table, const Bytes& bytes) {
    Rw::Serialize::RwBinaryReader r(bytes);
    auto record = Info(table).read(r);
    // An EXPECT rather than an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Stopping short or running on both point to a column of the wrong width,
    // even if the values happen to look right.
    EXPECT_EQ(r.Offset(), bytes.size()) << table << ": the Reader stops where the row ends";
    return record;
}

// The columns a JSON object names, as read back.
json Named(const TableData& record, const json& row) {
    json all = TableJson::RecordToJson(record);
    // Filters the full record down to the keys of row, so a test can name a few columns and still
    // compare whole objects. The lookup uses at(), which throws for a key the record does not
    // have, so a misspelt column name in a test row cannot pass unnoticed.
    json out = json::object();
    for (auto it = row.begin(); it != row.end(); ++it)
        out[it.key()] = all.at(it.key());
    return out;
}

// A row paired with its expected bytes. Columns missing from the JSON still take up space in the
// bytes, as zeros, empty-text markers or zero counts.
struct Golden {
    const char* table;
    const char* row;    // JSON; columns left out hold their zero value
    std::string bytes;  // after the row tag
};

// Both directions: the row's columns give exactly these bytes, and these bytes give the columns.
void ExpectGolden(const Golden& g) {
    // Names the table and row in each failure below, since many rows go through the same few
    // checks.
    SCOPED_TRACE(std::string(g.table) + " " + g.row);
    json row = json::parse(g.row);
    Bytes expected = Hex(g.bytes);
    EXPECT_EQ(RowBytes(g.table, row), expected);
    // Reads the expected bytes, not the ones just written, so a mistake made alike by the Writer
    // and the Reader cannot cancel itself out.
    auto record = ReadRow(g.table, expected);
    EXPECT_EQ(Named(*record, row), row);
}

// An int32 is four bytes, or eight hex digits: Zeros(3) gives 24 digits, which stand for 12 bytes
// and so for three zero columns.
std::string Zeros(int int32s) {
    return std::string(static_cast<std::size_t>(int32s) * 8, '0');
}

// Spaces only group the columns.
const Golden kGolden[] = {
    {"languageTable", R"({"Id": 7, "Desc": "abc"})", "07000000 51 03 616263"},
    {"salesPack",
     R"({"Id": 2, "grouptype": "a", "sort": 1.5, "shopiddev": 7, "shopidprod": 8, "describe": "d"})",
     "02000000 51 01 61 000000000000F83F 07000000 08000000 50 50 50 51 01 64"},
    {"resdiscount", R"({"Id": 1, "resourceType": 3, "numberZone": 4, "realPrice": 2, "discount": 0.5})",
     "01000000 03000000 04000000 00000000 00000000 00000040 0000003F"},
    {"power_title_show",
     R"({"Id": 1, "powerMin": 0, "powerMax": 5000, "titleShow": 1.25, "bgColor": "#FF0000"})",
     "01000000 00000000 88130000 0000A03F 51 07 23464630303030"},
    {"musicControl",
     R"({"Id": 9, "Type": 2, "MusicAdd": "bgm", "SpatialBlend": 0.5, "minDistance": 1, "maxDistance": 20,
         "AttenuationTime": 0.25, "UseUrl": 1, "LowerVolumeRatio": 0.75, "cd": 2})",
     "09000000 02000000 50 50 50 00000000 00000000 00000000 51 03 62676D 00000000 00000000 00000000"
     " 0000003F 0000803F 0000A041 00000000 0000803E 01000000 0000403F 00000040"},
    {"activity_limit", R"({"Id": 1, "Limits": [5, 6], "TextTips": 9, "CfgExtend": ""})",
     "01000000 02000000 05000000 06000000 09000000 50"},
    {"activity_limit", R"({"Id": 1, "Limits": [], "TextTips": 9, "CfgExtend": "x"})",
     "01000000 00000000 09000000 51 01 78"},
    {"gift_bag", R"({"Id": 3, "code1": "", "memo1": ""})",
     "03000000 50 00000000 50 50 00000000 00000000 00000000 00000000 50 50 50 50 50 50"},
    {"noble", R"({"Id": 1, "name": 12, "exp": 100, "reward": "r", "vip_label": "v"})",
     "01000000 0C000000 64000000 00000000 51 01 72" + Zeros(19) + " 50" + Zeros(9) + " 50" + Zeros(3) +
         " 51 01 76"},
    {"type_union_badge", R"({"Id": 4, "res": "b4", "rgb1": 255, "rgb2": 128, "rgb3": 0, "unlockType": 1})",
     "04000000 51 02 6234 50 FF000000 80000000 00000000 01000000 50"},
};

// An empty text is the single byte 50; any other is 51, its length and its bytes, so "abc" becomes
// 51 03 616263. Numbers are little-endian: 5000 is 88130000, and 1.5 in a float64 column takes
// eight bytes ending in F83F. In the noble row the zero runs of 19, 9 and 3 int32 columns are
// separated by the two texts left out, each a lone 50.
TEST(MetaRecordsGolden, RowsWriteAndReadTheirExactBytes) {
    for (const Golden& g : kGolden)
        ExpectGolden(g);
}

// era holds seven int32 arrays between plain columns, chatImgDate a string array at its end.
const Golden kArrays[] = {
    {"era",
     R"({"id": 1, "eraName": "秦", "eraTime": 3, "prestigeNum": 4, "policybuffNum": 5, "seasonEffect": 9})",
     "01000000 51 03 E7A7A6 03000000 04000000 00000000 00000000 00000000 00000000 05000000"
     " 00000000 00000000 00000000 00000000 09000000"},
    {"era", R"({"id": 2, "baseBuffNum": 2, "baseBuff": [101, -1], "baseBuff3": [7], "BGM": [3, 4, 5]})",
     "02000000 50 00000000 00000000 02000000 02000000 65000000 FFFFFFFF 00000000 01000000 07000000"
     " 00000000 00000000 00000000 00000000 03000000 03000000 04000000 05000000 00000000"},
    {"chatImgDate", R"({"Id": 1, "Key": "hi", "Des": []})", "01000000 51 02 6869 00000000"},
    {"chatImgDate", R"({"Id": 1, "Key": "hi", "Des": ["12", ""]})",
     "01000000 51 02 6869 02000000 51 02 3132 50"},
};

// An array is an int32 count followed by its items, so [101, -1] is 02000000 65000000 FFFFFFFF and
// an empty one is just 00000000. A string array holds ordinary texts after its count: ["12", ""]
// ends in 51 02 3132 50. The length of a text counts UTF-8 bytes, not characters, which is why the
// single character in the first era row has length 03.
TEST(MetaRecordsArrays, CountsAndItemsSitBetweenThePlainColumns) {
    for (const Golden& g : kArrays)
        ExpectGolden(g);
}

TEST(MetaRecordsArrays, MissingArraysReadBackEmpty) {
    // This row names none of the seven arrays, so each is present in the bytes only as a zero
    // count.
    Bytes bytes = Hex(kArrays[0].bytes);
    Rw::Serialize::RwBinaryReader r(bytes);
    auto back = era::Reader(r);
    // Iterates over pointers so that the members are looked at in place instead of being copied
    // into the list.
    for (const auto* a : {&back->baseBuff, &back->baseBuff2, &back->baseBuff3, &back->policyBuff,
                          &back->policyBuff2, &back->policyBuff3, &back->BGM})
        EXPECT_TRUE(a->empty());
    // policybuffNum comes after three of the arrays and seasonEffect after all seven, so a count
    // that was skipped or read twice would show up as a wrong number here.
    EXPECT_EQ(back->policybuffNum, 5);
    EXPECT_EQ(back->seasonEffect, 9);

    // A missing string array is written as the count 0.
    chatImgDate c;
    // Id stays 0 and Des is never touched, which accounts for the first and last four zero bytes
    // expected below.
    c.Key = "hi";
    Bytes out;
    Rw::Serialize::RwBinaryWriter w(out);
    chatImgDate::Writer(w, c);
    w.Flush();
    EXPECT_EQ(out, Hex("00000000 51 02 6869 00000000"));
}

// The type text has to match in full, so asking for "int32" does not bring in "int32[]" columns.
// The result keeps the order of info.columns, which lets callers compare it with an ordered list.
std::vector<std::string> ColumnsOfType(const TableRecordInfo& info, std::string_view type) {
    std::vector<std::string> out;
    for (const TableColumnInfo& c : info.columns)
        if (c.type == type) out.emplace_back(c.name);
    return out;
}

// Checks the total number of columns and then chosen positions, because an inserted or dropped
// column moves the ones behind it. Names are matched as spelt, odd forms such as conditiontType
// included; correcting one would change the name scripts look up.
TEST(MetaRecordsShapes, ColumnCountsAndTheColumnsTheScriptsReadByName) {
    struct Column {
        std::size_t index;
        const char* name;
        const char* type;
    };
    // The index in each entry of at counts from 0, so noble's vip_label at 38 is the last of 39
    // columns.
    struct Shape {
        const char* table;
        std::size_t columns;
        std::vector<Column> at;
    };
    // Like-named columns do not always share a type or spelling: mapId is a string in trialcity
    // but an int32 in camp_monster, and camp_city spells its columns ID and mapID.
    const Shape shapes[] = {
        {"noble", 39, {{1, "name", "int32"}, {4, "reward", "string"}, {38, "vip_label", "string"}}},
        {"emperor_season_quiz_task", 6, {{5, "reward", "string"}}},
        {"camp_task", 7, {{5, "reward", "string"}, {6, "ratio", "int32"}}},
        {"emperor_task", 7, {{5, "reward", "string"}, {6, "ratio", "int32"}}},
        {"miniCamp_task", 7, {{5, "reward", "string"}, {6, "ratio", "int32"}}},
        {"sale", 39, {{36, "cdn_addr", "string"}, {37, "png_1", "string"}, {38, "png_2", "string"}}},
        {"salepng",
         5,
         {{1, "name", "string"}, {2, "cdn_addr", "string"}, {3, "png_1", "string"}, {4, "png_2", "string"}}},
        {"musicControl", 20, {{0, "Id", "int32"}, {12, "SpatialBlend", "float32"}, {19, "cd", "float32"}}},
        {"mainTask",
         33,
         {{10, "client", "int32"},
          {11, "taskName", "string"},
          {12, "desc", "string"},
          {32, "chapterBigReward", "string"}}},
        {"camp_city", 7, {{0, "ID", "int32"}, {1, "mapID", "int32"}}},
        {"camp_monster", 13, {{6, "mapId", "int32"}}},
        {"capitalWarAward", 5, {{3, "_type", "int32"}}},
        {"era", 14, {{4, "baseBuffNum", "int32"}, {8, "policybuffNum", "int32"}, {12, "BGM", "int32[]"}}},
        {"era_popularity", 8, {{6, "OnePopularity", "int32"}, {7, "SuperiorLimit", "int32"}}},
        {"trialcity", 9, {{4, "mapId", "string"}}},
        {"type_union_skillLevel", 8, {{1, "line", "int32"}, {2, "level", "int32"}}},
        {"union", 10, {{9, "functionText", "string"}}},
        {"miniCamp_integral_index", 7, {{4, "winIndex1", "float32"}, {5, "lostIndex1", "float32"}}},
        {"activity_limit", 4, {{1, "Limits", "int32[]"}, {2, "TextTips", "int32"}}},
        {"chatImgDate", 3, {{2, "Des", "string[]"}}},
        {"common_unlock", 7, {{3, "conditiontType", "int32"}}},
        {"sign_in", 13, {{1, "type_sign_in", "int32"}}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.table);
        const TableRecordInfo& info = Info(s.table);
        // Fatal, because the indexes below would run past the end of a shorter list. A failure
        // here also ends the test, so later tables and the typed lists go unchecked until it is
        // put right.
        ASSERT_EQ(info.columns.size(), s.columns);
        for (const Column& c : s.at) {
            EXPECT_EQ(info.columns[c.index].name, c.name) << c.index;
            EXPECT_EQ(info.columns[c.index].type, c.type) << c.name;
        }
    }

    // Columns of one type, exactly and in file order.
    struct Typed {
        const char* table;
        const char* type;
        std::vector<std::string> columns;
    };
    // Each list is complete for its type, so a new column of that type, a changed type or a
    // swapped order fails, even where the shapes above do not name the column.
    const Typed typed[] = {
        {"noble", "string", {"reward", "dailyReward", "commodityimage", "vip_label"}},
        {"musicControl",
         "float32",
         {"SpatialBlend", "minDistance", "maxDistance", "AttenuationTime", "LowerVolumeRatio", "cd"}},
        {"salesPack", "float64", {"sort"}},
        {"resdiscount", "float32", {"standarPrice", "unitPrice", "realPrice", "discount"}},
        {"power_title_show", "float32", {"titleShow"}},
        {"era",
         "int32[]",
         {"baseBuff", "baseBuff2", "baseBuff3", "policyBuff", "policyBuff2", "policyBuff3", "BGM"}},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(ColumnsOfType(Info(t.table), t.type), t.columns) << t.table << " " << t.type;
    // Together with the four string columns listed above, these 35 account for all 39 columns of
    // noble, leaving no room for a third type.
    EXPECT_EQ(ColumnsOfType(Info("noble"), "int32").size(), 35u);
    // The first string column directly follows client, an int32 at index 10, so none of the eleven
    // columns before taskName may turn into a string.
    EXPECT_EQ(ColumnsOfType(Info("mainTask"), "string").front(), "taskName");
}

// Drives both the round-trip test and the demo-source test, so a name added here needs a
// registered schema and a source in the demo folder. The spelling has to match the registry
// exactly, as in diaglo_text and vip_previlege.
constexpr const char* kMetaTables[] = {
    "capitalWarAward",
    "Contribute",
    "ImperialWarReward",
    "type_union_Authority",
    "type_union_badge",
    "type_union_shop",
    "type_union_skill",
    "type_union_skillLevel",
    "union",
    "camp_city",
    "camp_contribution_rank",
    "camp_monster",
    "camp_reward",
    "camp_task",
    "emperor_contribution_rank",
    "emperor_grade",
    "emperor_map",
    "emperor_post_season_rank",
    "emperor_season_integral_rank",
    "emperor_season_quiz_task",
    "emperor_task",
    "king_battle_rank",
    "king_damage_rank",
    "king_integral_rank",
    "miniCamp_integral_index",
    "miniCamp_level",
    "miniCamp_rank",
    "miniCamp_task",
    "era",
    "era_hero",
    "era_popularity",
    "grabcity",
    "noble",
    "noble_disc",
    "power_title_show",
    "prestige",
    "trialcity",
    "trialcity_box",
    "chatImgDate",
    "diaglo_text",
    "headFrame",
    "headIcon",
    "headIcon_new",
    "jumpTo",
    "key_value",
    "languageTable",
    "musicControl",
    "progressTips",
    "static_guide",
    "tips",
    "auction_house",
    "gift_bag",
    "jishi",
    "point",
    "resdiscount",
    "sale",
    "saleactivities",
    "salepng",
    "salesPack",
    "shop",
    "vip_previlege",
    "activity_limit",
    "activity_sorting",
    "arena_high",
    "common_set",
    "common_unlock",
    "dailytask",
    "denseanswer",
    "dispatchlv",
    "dispatchtask",
    "homePage_task",
    "mainTask",
    "rank",
    "sign_in",
    "type_config_reward",
    "type_update_mail",
};

// A value unlike its neighbours' for every column, so a column read into the wrong member shows.
json DistinctRow(const TableRecordInfo& info) {
    json row = json::object();
    // Raised before use, so values start from 1 and no numeric column is left at the zero an
    // unread member would show.
    int i = 0;
    for (const TableColumnInfo& c : info.columns) {
        ++i;
        // Odd positions get large positive numbers and even ones small negatives: 1000003, -2,
        // 3000009. Even position 39 gives 39000117, well inside int32. The fraction 0.25 used for
        // float32 is exact in binary, so the comparison after reading needs no tolerance. Every
        // third position gets an empty text if it is a string, which puts both text forms into
        // tables with enough columns.
        if (c.type == "int32")
            row[std::string(c.name)] = i % 2 ? i * 1000003 : -i;
        else if (c.type == "float32")
            row[std::string(c.name)] = i + 0.25;
        else if (c.type == "float64")
            row[std::string(c.name)] = i + 0.1;
        else if (c.type == "string")
            row[std::string(c.name)] = i % 3 ? "列" + std::to_string(i) : "";
        else if (c.type == "int32[]")
            row[std::string(c.name)] = json::array({i, -i, 0});
        else if (c.type == "string[]")
            row[std::string(c.name)] = json::array({"s" + std::to_string(i), ""});
        else
            ADD_FAILURE() << info.name << "." << c.name << ": unexpected type " << c.type;
    }
    // A column of an unknown type is reported but left out of the row, and the loop carries on, so
    // one run reports all such columns.
    return row;
}

// Takes each table through a single row, a clone and a whole file. A missing schema is fatal and
// ends the loop, while a value mismatch is only recorded and the next table still runs.
TEST(MetaRecordsRoundTrip, EveryColumnOfEveryTableComesBack) {
    for (const char* name : kMetaTables) {
        SCOPED_TRACE(name);
        const TableDescriptor* d = FindTable(name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->record->name, name);
        json row = DistinctRow(*d->record);
        auto record = ReadRow(name, RowBytes(name, row));
        // Compares the complete record, not just named columns, which works because DistinctRow
        // fills in every column it knows.
        EXPECT_EQ(TableJson::RecordToJson(*record), row);
        EXPECT_EQ(TableJson::RecordToJson(*record->DepthClone()), row);

        // The whole file, with a null row behind the record, reads into the table's row list.
        auto bytes = d->WriteJsonRows(json::array({row, nullptr}), name);
        auto table = d->Read(bytes);
        // Fatal because the lines below dereference row 0. The null row counts towards the size
        // and has to keep its place as a null pointer, so anyone walking the rows must expect one.
        ASSERT_EQ(table->RowCount(), 2u);
        EXPECT_EQ(TableJson::RecordToJson(*table->RowAt(0)), row);
        EXPECT_EQ(table->RowAt(1), nullptr);
        // Compares addresses: the table and the registry have to share one record description, not
        // hold equal copies.
        EXPECT_EQ(&table->RowInfo(), d->record);
        // Writing the table that was read must give the same file again, null row included.
        EXPECT_EQ(TableIO::WriteTableFile(*table), bytes);
    }
}

class MetaRecordsUnion : public loadtest::TableLoadTest {};

// Follows the union table from its registry entry to the list the game code holds. The C++ name
// needs its trailing underscore because union is a keyword, while the record name, the type name
// and the file name go without it.
TEST_F(MetaRecordsUnion, LoadsFromUnionSerializeIntoMunions) {
    const TableDescriptor* d = FindTable("union");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, TableID::union_);
    // Lookup by number and by name must lead to the same descriptor object, not merely an equal
    // one.
    EXPECT_EQ(FindTable(TableID::union_), d);
    EXPECT_EQ(d->record->name, "union");
    EXPECT_EQ(Rw::Reflection::TypeOf<union_>().fullName, "union");
    // The name with ",config" after it must resolve to the very same type object, so the addresses
    // are compared.
    EXPECT_EQ(Rw::Reflection::TypeRegistry::Instance().FindByName("union,config"),
              &Rw::Reflection::TypeOf<union_>());

    auto bytes = d->WriteJsonRows(json::parse(R"([
        {"Id": 1, "level": 1, "needexp": 0, "number": 20, "badge": "badge_1"},
        {"Id": 2, "level": 2, "needexp": 5000, "number": 25, "elders": 2, "functionUnlock": 3,
         "functionText": "开启联盟商店"}])"),
                                  "union.json");
    // The file has to be in place before StartLoad. The string is built from a pair of iterators
    // because the bytes contain zeros, at which a C string would end.
    scratch.Write("Assets/Art/TableAsset/unionSerialize.bytes", std::string(bytes.begin(), bytes.end()));
    TableMgr::Instance().StartLoad();
    RunLoad();
    // Fatal, since the rows examined below exist only after a finished load; the failure message
    // says what stopped it.
    ASSERT_TRUE(TableMgr::Instance().IsReady()) << TableMgr::Instance().FailureMessage();

    const auto& held = binder->dm.unions;
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->size(), 2u);
    // Two dereferences: held points to the list, and the list holds its rows by pointer.
    const union_& first = *(*held)[0];
    EXPECT_EQ(first.badge, "badge_1");
    EXPECT_EQ(first.functionText, "") << "a missing text reads back as the empty text";
    EXPECT_EQ((*held)[1]->needexp, 5000);
    EXPECT_EQ((*held)[1]->functionText, "开启联盟商店");
}

#ifdef RW_TABLEC_PATH
class MetaRecordsTablec : public configtest::TablecTest {};

// A constant's name and a languageTable Id must be unique. Rows are numbered from 0 and null rows
// are counted, so in the second case the clash is between rows 2 and 0. A column left out counts
// as its zero value: two missing names clash as "" and two missing Ids as 0.
TEST_F(MetaRecordsTablec, RefusesARepeatedConstantNameOrLanguageIdNamingBothRows) {
    struct Case {
        const char* table;
        const char* rows;
        const char* says;  // after the file name
    };
    const Case cases[] = {
        {"constant",
         R"([{"Id": 1, "name": "moraleMax"}, {"Id": 2, "name": "x"}, {"Id": 3, "name": "moraleMax"}])",
         ": row 2, column \"name\": \"moraleMax\" repeats row 0"},
        {"constant", R"([{"Id": 1}, null, {"Id": 2, "name": ""}])",
         ": row 2, column \"name\": \"\" repeats row 0"},
        {"languageTable", R"([{"Id": 5, "Desc": "a"}, {"Id": 7}, {"Id": 8}, {"Id": 7, "Desc": "b"}])",
         ": row 3, column \"Id\": 7 repeats row 1"},
        {"languageTable", R"([{"Desc": "a"}, {"Desc": "b"}])", ": row 1, column \"Id\": 0 repeats row 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Kept as the full path because the error has to begin its report with the path of the
        // source, directly followed by the text in says.
        std::string in = (dir / (std::string(c.table) + ".json")).string();
        std::string out = (dir / "out" / (std::string(c.table) + "Serialize.bytes")).string();
        Write(std::string(c.table) + ".json", c.rows);
        std::string err;
        EXPECT_NE(Run(std::string("--table ") + c.table + " --in " + in + " --out " + out, &err), 0);
        EXPECT_NE(err.find(in + c.says), std::string::npos) << err;
        // A refused table must not leave an output file behind, which a later step could take for
        // a good one.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// Repeated names in key_value, Ids in mainTask and texts in languageTable are all accepted, so the
// uniqueness rule must stay tied to its own tables and columns. The second half then adds one bad
// source and expects the whole folder to be refused.
TEST_F(MetaRecordsTablec, KeysOtherTablesMayRepeatPassAndAFolderWithABadSourceGetsNoFile) {
    std::filesystem::create_directories(dir / "in");
    // Each stream is a temporary that closes at the end of its statement, so the sources are fully
    // written before the tool runs.
    std::ofstream(dir / "in" / "activity_sorting.json") << "[]";
    std::ofstream(dir / "in" / "key_value.json") << R"([{"Id": 1, "name": "a"}, {"Id": 2, "name": "a"}])";
    std::ofstream(dir / "in" / "mainTask.json") << R"([{"Id": 1}, {"Id": 1}])";
    std::ofstream(dir / "in" / "languageTable.json")
        << R"([{"Id": 1, "Desc": "同"}, {"Id": 2, "Desc": "同"}])";
    std::string args = "--all --in-dir " + (dir / "in").string() + " --out-dir " + (dir / "out").string();
    ASSERT_EQ(Run(args), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "mainTaskSerialize.bytes"));

    // Clears the output of the first run; otherwise its files would make the last check fail
    // whatever the second run did.
    std::filesystem::remove_all(dir / "out");
    std::ofstream(dir / "in" / "constant.json") << R"([{"name": "a"}, {"name": "a"}])";
    std::string err;
    EXPECT_NE(Run(args, &err), 0);
    EXPECT_NE(err.find("constant.json: row 1, column \"name\": \"a\" repeats row 0"), std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"))
        << "activity_sorting, compiled before constant, is not written either";
}

// Starts from the source directory, so the result does not depend on where the test is run. The
// exit code covers every source in the folder, and the loop then makes sure that each listed table
// really had one.
TEST_F(MetaRecordsTablec, TheDemoSourcesPass) {
    std::filesystem::path demo = std::filesystem::path(engine::test::SourceDir()) / "demo" / "tables";
    std::string err;
    ASSERT_EQ(Run("--all --in-dir " + demo.string() + " --out-dir " + (dir / "out").string(), &err), 0)
        << err;
    for (const char* name : kMetaTables)
        EXPECT_TRUE(std::filesystem::exists(dir / "out" / (std::string(name) + "Serialize.bytes"))) << name;
}
#endif

}  // namespace
