// The world, city and technology tables byte for byte: column encodings at their place in the
// record, the sizes of empty records, the vector tag errors, the InitDataBase hook and its base
// stub, and the row lists named after the tables.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/buildings.h"
#include "config/generated/records/map.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/map_village.h"
#include "config/generated/records/worldMapRes.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/tests/hex_bytes.h"
#include "config/tests/record_bytes.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/serialize_binary.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using configtest::Hex;
using configtest::RecordBytes;
using nlohmann::json;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;

const TableRecordInfo& RecordInfoOf(std::string_view table) {
    const TableDescriptor* d = FindTable(table);
    EXPECT_NE(d, nullptr) << table;
    return *d->record;
}

std::unique_ptr<TableData> RowFrom(std::string_view table, const json& columns) {
    const TableRecordInfo& info = RecordInfoOf(table);
    std::unique_ptr<TableData> row = info.create();
    for (const auto& [name, value] : columns.items()) {
        const TableColumnInfo* column = info.FindColumn(name);
        EXPECT_NE(column, nullptr) << table << "." << name;
        if (column) column->set(*row, value);
    }
    return row;
}

// Where a column starts in a record whose strings and arrays are all empty, counted from the
// type words alone (the encodings of the column types, independent of the generated code).
std::size_t EmptyColumnSize(std::string_view type) {
    static const std::map<std::string_view, std::size_t> sizes{
        {"int32", 4},   {"float32", 4},  {"int64", 8},   {"float64", 8},  {"bool", 1},     {"string", 1},
        {"int32[]", 4}, {"string[]", 4}, {"vector2", 9}, {"vector3", 13}, {"vector3[]", 4}};
    auto it = sizes.find(type);
    EXPECT_NE(it, sizes.end()) << type;
    return it == sizes.end() ? 0 : it->second;
}

std::size_t OffsetOf(const TableRecordInfo& info, std::string_view column) {
    std::size_t at = 0;
    for (const TableColumnInfo& c : info.columns) {
        if (c.name == column) return at;
        at += EmptyColumnSize(c.type);
    }
    ADD_FAILURE() << "no column " << column;
    return 0;
}

// The bytes of an empty record with one column's bytes put in place of its empty form.
Bytes EmptyRecordWith(std::string_view table, std::string_view column, const Bytes& cell) {
    const TableRecordInfo& info = RecordInfoOf(table);
    Bytes bytes = RecordBytes(*info.create());
    const std::size_t at = OffsetOf(info, column);
    const std::size_t old = EmptyColumnSize(info.FindColumn(column)->type);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + old));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), cell.begin(), cell.end());
    return bytes;
}

Bytes TableFile(const Bytes& record) {
    Bytes file = Hex("51 01000000 51");
    file.insert(file.end(), record.begin(), record.end());
    file.push_back(0x1E);
    return file;
}

struct GoldenCell {
    const char* table;
    const char* column;
    json value;
    const char* hex;
};

TEST(WorldRecordsGolden, ColumnsHaveTheirBytesAtTheirPlaceBothWays) {
    const GoldenCell cases[] = {
        {"map_village", "cx", 2.5, "00002040"},
        {"map_village", "cy", -1.0, "000080BF"},
        {"map_effect", "Direction", json::array({0, 1, 0}), "5F 00000000 0000803F 00000000"},
        {"map_effect", "OffsetPosition", json::array({1, 2, 3}), "5F 0000803F 00000040 00004040"},
        {"worldMapGuide", "offestPos", json::array({1, 0.5}), "5E 0000803F 0000003F"},
        {"worldMapGuide", "tipOffsetPos", json::array({-1, 0}), "5E 000080BF 00000000"},
        {"map_fightSize", "powerMax", 4294967296LL, "00000000 01000000"},
        {"map_skill", "BasicsDamage", 1.5, "0000C03F"},
        {"map_skill", "SkillEffcet", "ab", "51 02 61 62"},
        {"map_skill", "Duration", 1500, "DC050000"},
        {"wildBuilding", "ResId", json::array({1, 2, 3}), "03000000 01000000 02000000 03000000"},
        {"wildBuilding", "ResId", json::array(), "00000000"},
        {"map_forceformation", "soldierPos", json::array({json::array({1, 0, 0})}),
         "01000000 5F 0000803F 00000000 00000000"},
        {"worldBoss_monster", "hp", 0.5, "0000003F"},
        {"food_spend_wm", "attackSpend", 0.25, "0000803E"},
        {"item_wm", "des", 7, "07000000"},
        {"cityBuilding", "Resources1Num", 0.5, "0000003F"},
        {"cityBuilding", "goldStorage", 5000000000LL, "00F2052A 01000000"},
        {"citySkin", "ResId", json::array({2900}), "01000000 540B0000"},
    };
    for (const GoldenCell& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.value.dump());
        const Bytes expected = EmptyRecordWith(c.table, c.column, Hex(c.hex));
        auto row = RowFrom(c.table, json{{c.column, c.value}});
        EXPECT_EQ(RecordBytes(*row), expected);

        RwBinaryReader r(expected);
        auto back = RecordInfoOf(c.table).read(r);
        EXPECT_EQ(r.Offset(), expected.size()) << "the record ends where its bytes end";
        EXPECT_EQ(RecordInfoOf(c.table).FindColumn(c.column)->get(*back), c.value);
    }
}

TEST(WorldRecordsGolden, AVillageRowIsThirteenBytes) {
    auto table = FindTable("map_village")->Read(Hex("51 01000000 51 01000000 00002040 000080BF 1E"));
    auto& rows = static_cast<map_villageSerialize&>(*table).mmap_villages;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Id, 1);
    EXPECT_EQ(rows[0]->cx, 2.5f);
    EXPECT_EQ(rows[0]->cy, -1.0f);
    EXPECT_EQ(TableIO::WriteTableFile(*table), Hex("51 01000000 51 01000000 00002040 000080BF 1E"));
}

TEST(WorldRecordsGolden, ATwoLetterSkillEffectGrowsTheRecordByThreeBytes) {
    const std::size_t empty = RecordBytes(*RecordInfoOf("map_skill").create()).size();
    EXPECT_EQ(RecordBytes(*RowFrom("map_skill", json{{"SkillEffcet", "ab"}})).size(), empty + 3);
}

TEST(WorldRecordsLayout, EmptyRecordsHaveTheirSizes) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"map", 117},          {"map_attribute", 28},      {"map_effect", 66},
        {"map_fightSize", 24}, {"map_forceformation", 42}, {"map_innerarea", 24},
        {"map_MultiKill", 27}, {"map_nameinfo", 24},       {"map_notice", 8},
        {"map_path", 16},      {"map_village", 12},        {"mini_map", 21},
        {"pvp_map", 17},       {"map_skill", 263},         {"map_skill_buff", 86},
        {"buildings", 102},    {"migrate_building", 16},   {"neutralEmbattle", 16},
        {"transmit", 17},      {"vision_wm", 8},           {"wildBuilding", 49},
        {"wonder", 36},        {"worldBoss_monster", 36},  {"worldBoss_rank", 17},
        {"worldMapRes", 45},   {"environmental", 6},       {"season", 79},
        {"weather", 27},       {"worldMapEvent", 35},      {"worldMapGuide", 121},
    };
    for (const auto& [table, size] : cases) {
        SCOPED_TRACE(table);
        const Bytes bytes = RecordBytes(*RecordInfoOf(table).create());
        EXPECT_EQ(bytes.size(), size);
        RwBinaryReader r(bytes);
        RecordInfoOf(table).read(r);
        EXPECT_EQ(r.Offset(), size);
    }
}

// The columns the scripts reach by name, spelt as the data has them.
TEST(WorldRecordsLayout, ColumnNamesAndOddTypesAreKept) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"worldMapGuide", "tiggerBeforeCmd", "int32"},
        {"worldMapGuide", "tiggerBeforeCmds", "string"},
        {"wildBuilding", "soldierlLevel", "string"},
        {"map_skill", "SkillEffcet", "string"},
        {"map_skill", "Skill3DEffcet", "string"},
        {"new_subTask_wm", "id", "int32"},
        {"migrate_building", "id", "int32"},
        {"worldBoss_monster", "hp", "float32"},
        {"cityBuilding", "Resources1Num", "float32"},
        {"cityBuilding", "Resources2Num", "int32"},
        {"cityBuilding", "resources1Max", "int32"},
        {"cityBuilding", "arpgCostStorage", "int64"},
        {"cityBuilding", "goldCstorage", "int32"},
        {"cityBuilding", "ResId", "string"},
        {"citySkin", "ResId", "int32[]"},
        {"item_wm", "des", "int32"},
        {"troopBoss_wm", "bornTime", "int32"},
        {"troopWave_wm", "borntime", "int32"},
        {"weather", "value", "float32"},
        {"map_forceformation", "soldierPos", "vector3[]"},
    };
    for (const auto& [table, column, type] : cases) {
        const TableColumnInfo* c = RecordInfoOf(table).FindColumn(column);
        ASSERT_NE(c, nullptr) << table << "." << column;
        EXPECT_EQ(c->type, type) << table << "." << column;
    }
    EXPECT_EQ(RecordInfoOf("new_subTask_wm").FindColumn("Id"), nullptr);
    EXPECT_EQ(RecordInfoOf("map_skill").columns.size(), 77u);
    EXPECT_EQ(RecordInfoOf("cityBuilding").columns.size(), 71u);
}

struct BadVector {
    const char* table;
    const char* column;
    const char* hex;
    SerializeException::Kind kind;
};

TEST(WorldRecordsPattern, AVectorOfTheWrongTagFailsTheTableNamingRowAndColumn) {
    const BadVector cases[] = {
        {"map_effect", "Direction", "50", SerializeException::Kind::NullValue},
        {"map_effect", "Direction", "5E 0000803F 00000000", SerializeException::Kind::InvalidCast},
        {"map_effect", "OffsetPosition", "51 0000803F 00000000 00000000",
         SerializeException::Kind::InvalidCast},
        {"map_forceformation", "skillPos", "50", SerializeException::Kind::NullValue},
        {"map_forceformation", "soldierPos", "01000000 50", SerializeException::Kind::NullValue},
        {"worldMapGuide", "offestPos", "5F 0000803F 00000000 00000000",
         SerializeException::Kind::InvalidCast},
        {"worldMapGuide", "tipOffsetPos", "50", SerializeException::Kind::NullValue},
    };
    for (const BadVector& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.hex);
        // A good row first: the failure names the second row.
        Bytes good = RecordBytes(*RecordInfoOf(c.table).create());
        Bytes bad = EmptyRecordWith(c.table, c.column, Hex(c.hex));
        Bytes file = Hex("51 02000000 51");
        file.insert(file.end(), good.begin(), good.end());
        file.push_back(0x51);
        file.insert(file.end(), bad.begin(), bad.end());
        file.push_back(0x1E);
        try {
            FindTable(c.table)->Read(file);
            ADD_FAILURE() << "read without error";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << e.what();
            const std::string what = e.what();
            EXPECT_NE(what.find("Table " + std::string(c.table) + ", row 1"), std::string::npos) << what;
            EXPECT_NE(what.find("column " + std::string(c.column)), std::string::npos) << what;
        }
    }
}

TEST(WorldRecordsPattern, ATruncatedRecordNamesTheColumnItStoppedIn) {
    Bytes record = RecordBytes(*RecordInfoOf("map_fightSize").create());
    record.resize(8);  // Id and half of powerMin
    try {
        FindTable("map_fightSize")->Read(TableFile(record));
        ADD_FAILURE() << "read without error";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), SerializeException::Kind::EndOfStream) << e.what();
        EXPECT_NE(std::string(e.what()).find("row 0: column powerMin"), std::string::npos) << e.what();
    }
}

TEST(WorldRecordsPattern, AWriterGivenARowOfAnotherClassFailsBeforeWriting) {
    const auto village = RecordInfoOf("map_village").create();
    Bytes out;
    RwBinaryWriter w(out);
    try {
        RecordInfoOf("map_path").write(w, *village);
        ADD_FAILURE() << "written";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), SerializeException::Kind::InvalidCast) << e.what();
    }
    w.Flush();
    EXPECT_TRUE(out.empty());
    const TableData* rows[] = {village.get()};
    EXPECT_THROW(TableIO::WriteTableFile(RecordInfoOf("map_path"), rows), SerializeException);
}

TEST(WorldRecordsPattern, RowListsAreNamedAfterTheTable) {
    const Bytes row = RecordBytes(*RowFrom("buildings", json{{"Id", 3}, {"name", "主城"}}));
    Bytes file = Hex("51 02000000 51");
    file.insert(file.end(), row.begin(), row.end());
    file.push_back(0x51);
    file.insert(file.end(), row.begin(), row.end());
    file.push_back(0x1E);
    auto table = FindTable(TableID::buildings)->Read(file);
    auto& buildings = static_cast<buildingsSerialize&>(*table);
    ASSERT_EQ(buildings.mbuildingss.size(), 2u);
    EXPECT_EQ(buildings.mbuildingss[1]->Id, 3);
    EXPECT_EQ(buildings.mbuildingss[1]->name, "主城");
    worldMapResSerialize res;
    EXPECT_TRUE(res.mworldMapRess.empty());
}

TEST(WorldRecordsPattern, APatchedInitDataBaseReachesTheBaseThroughItsStub) {
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* slot = registry.Find("mapSerialize", "InitDataBase");
    const Rw::Patch::BaseStubBase* stub = registry.FindBase("mapSerialize", "InitDataBase");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(stub, nullptr);
    int hookCalls = 0;
    slot->Set<void(mapSerialize*)>([&](mapSerialize* self) {
        if (++hookCalls > 1) return;  // a stub that dispatched virtually would come back here
        stub->As<void(mapSerialize*)>()(self);
        self->Ids.push_back(7);
    });
    mapSerialize table;
    TableDataBase& base = table;
    base.InitDataBase();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(table.Ids, std::vector<std::int32_t>{7});
    registry.ClearAll();
    table.InitDataBase();  // unpatched: does no work
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(table.Ids.size(), 1u);
    EXPECT_NE(registry.FindBase("worldMapGuideSerialize", "InitDataBase"), nullptr);
    EXPECT_NE(registry.FindBase("techUpgradeSerialize", "InitDataBase"), nullptr);
}

}  // namespace
