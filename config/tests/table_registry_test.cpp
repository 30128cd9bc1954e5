// The table registry, the serializer registration of the record types and DepthClone.

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "config/generated/records/TDAppointhero.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/TDIFF.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/summoner.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/tests/record_bytes.h"
#include "foundation/serialize/serialize_binary.h"
#include "util/attr_enum.h"

namespace {

using Rw::Reflection::TypeOf;
using Rw::Serialize::SerializeBinary;

// Builds a row with many kinds of column: numbers, text, lists, enums, nested records and a list
// of records. Other columns, such as AbsFirstTarget, keep their defaults, so the null case of a
// nested record is covered too.
std::unique_ptr<skill> MakeSkill() {
    auto s = std::make_unique<skill>();
    s->Id = 1001;
    s->name = "斩击";
    s->level = 2;
    s->HitDamagePer = 1.25f;
    s->RepeatAttack = {1, 2, 3};
    s->FirstTarget = std::make_unique<TDSkillFindTagetRange>();
    s->FirstTarget->_targetCampType = SkillTargetCampType::Enemy;
    s->FirstTarget->_targetTypes = {SkillTargetType::Hero, SkillTargetType::God};
    s->FirstTarget->_targetSoldierKind = {GlobalData::SoldierKind::Cavalry};
    s->CenterPoint = std::make_unique<TDSkillCenter>();
    s->CenterPoint->mActionCenterType = ActionCenterType::Self;
    s->CenterPoint->centerRange = 3.5f;
    s->Form = std::make_unique<TDSkillForm>();
    s->Form->rows = {1, 2};
    s->HitDamageTime.push_back(std::make_unique<TDSkillFrameData>());
    s->HitDamageTime[0]->time = 0.3f;
    s->HitDamageTime[0]->args = "1.5";
    // Adds an empty pointer as the second element. Writing, reading and cloning must keep it as
    // null in its place and not skip it.
    s->HitDamageTime.emplace_back();
    s->blendFunTime.push_back(std::make_unique<TDSkillBlendFunData>());
    s->blendFunTime[0]->timeStop = true;
    return s;
}

TEST(TableRegistry, TablesAreInTableIdOrderAndFoundByIdAndName) {
    auto tables = AllTables();
    ASSERT_FALSE(tables.empty());
    // Strictly rising ids also rule out two tables with the same id.
    for (std::size_t i = 1; i < tables.size(); ++i)
        EXPECT_LT(tables[i - 1].id, tables[i].id);
    for (const char* name : {"constant", "fb", "level", "hero", "summoner", "skill", "buff", "item",
                             "vip_subscribe", "exclusive_skill_amendment", "TDLimited"}) {
        const TableDescriptor* d = FindTable(name);
        ASSERT_NE(d, nullptr) << name;
        // Compares descriptor addresses: both lookups must lead to the same registry entry, not to
        // equal copies.
        EXPECT_EQ(FindTable(d->id), d);
        EXPECT_EQ(d->record->name, name);
    }
    EXPECT_EQ(FindTable("Hero"), nullptr);                    // names are case-sensitive
    EXPECT_EQ(FindTable(static_cast<TableID>(-1)), nullptr);  // no such table
}

TEST(TableRegistry, ListsEveryNestedRecord) {
    std::set<std::string> names;
    for (const TableRecordInfo* info : AllRecordInfos())
        names.insert(std::string(info->name));
    for (const char* nested : {"TDAppointhero", "TDBuffReplaceFrameData", "TDBuffTime", "TDIF", "TDIFF",
                               "TDProjectilePoint", "TDSkillAddParData", "TDSkillBindData",
                               "TDSkillBlendFunData", "TDSkillCenter", "TDSkillFindTagetRange", "TDSkillForm",
                               "TDSkillFrameData", "TDSkillRandomFrameData", "TDSkillShakeData"})
        EXPECT_EQ(names.count(nested), 1u) << nested;
    // The set swallows repeated names, so equal sizes mean that no record is listed twice.
    EXPECT_EQ(names.size(), AllRecordInfos().size());
}

TEST(TableRegistry, ColumnsKeepFileOrder) {
    const TableRecordInfo& info = hero::RecordInfo();
    // Order matters because the TDIF bytes used further down hold values one after another without
    // names. A column moved, added or left out would make the values after it be read into the
    // wrong fields.
    ASSERT_EQ(info.columns.size(), 113u);
    EXPECT_EQ(info.columns.front().name, "Id");
    EXPECT_EQ(info.columns[2].type, "string[]");
    EXPECT_EQ(info.columns.back().name, "ArpgActionSpeed");
    EXPECT_EQ(summoner::RecordInfo().columns.size(), 99u);
    EXPECT_EQ(skill::RecordInfo().columns.size(), 64u);
}

TEST(TableAssetSerialize, RegistTwiceLeavesOneWorkingPair) {
    TableAssetSerialize::Regist();
    // A repeated call must neither fail nor disturb the registered pair, so each test can register
    // for itself without caring which test ran first.
    TableAssetSerialize::Regist();
    auto row = MakeSkill();
    // The serializer writes a record through its registered Writer: 51, then the columns.
    std::vector<std::uint8_t> bytes = SerializeBinary::DeserializeToBytes(*row);
    // DeserializeToBytes writes and Serialize reads, the reverse of what the names suggest.
    // RecordBytes gives the columns alone, so the expected stream adds the marker 0x51 in front
    // and the end byte 0x1E behind.
    std::vector<std::uint8_t> expected{0x51};
    std::vector<std::uint8_t> columns = configtest::RecordBytes(*row);
    expected.insert(expected.end(), columns.begin(), columns.end());
    expected.push_back(0x1E);
    EXPECT_EQ(bytes, expected);
    // ... and reads it back through the registered Reader.
    auto back = SerializeBinary::Serialize<std::unique_ptr<skill>>(bytes);
    ASSERT_NE(back, nullptr);
    // Comparing the written columns checks the whole row at once, so a new column is covered
    // without a new expectation here.
    EXPECT_EQ(configtest::RecordBytes(*back), columns);
    // Nested record types need their own reader and writer as well, not only the rows of tables.
    EXPECT_NE(SerializeBinary::FindReader(TypeOf<TDIF>()), nullptr);
    EXPECT_NE(SerializeBinary::FindWriter(TypeOf<TDIF>()), nullptr);
}

TEST(TableAssetSerialize, SerializerReadsNestedListsWithNullElements) {
    TableAssetSerialize::Regist();
    // A serializer list of TDIF: 51, int32 count, then each element with its own marker.
    std::vector<std::uint8_t> bytes{0x51, 2, 0, 0, 0, 0x51, 2,    0,    0,    0,
                                    5,    0, 0, 0, 0, 0,    0x80, 0x3F, 0x50, 0x1E};
    // Numbers are little-endian. After the list marker comes the count 2, then 0x51 opens the
    // first element with Length 2, arg0 5 and the bytes 00 00 80 3F, which are 1.0f. The second
    // element is the single byte 0x50, meaning null, and 0x1E ends the stream.
    auto list = SerializeBinary::Serialize<std::vector<std::unique_ptr<TDIF>>>(bytes);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Length, 2);
    EXPECT_EQ(list[0]->arg0, 5);
    EXPECT_EQ(list[0]->arg1, 1.0f);
    EXPECT_EQ(list[1], nullptr);
}

TEST(DepthClone, CopiesEveryColumnIntoNewObjects) {
    auto row = MakeSkill();
    std::unique_ptr<skill> copy = row->DepthCloneAs<skill>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), row.get());
    EXPECT_EQ(configtest::RecordBytes(*copy), configtest::RecordBytes(*row));  // equal in every column
    // The bytes are equal but the addresses differ, so nested records were copied and not shared.
    // Sharing would let a change to the copy reach the loaded row.
    EXPECT_NE(copy->FirstTarget.get(), row->FirstTarget.get());
    EXPECT_NE(copy->CenterPoint.get(), row->CenterPoint.get());
    EXPECT_NE(copy->HitDamageTime[0].get(), row->HitDamageTime[0].get());
    EXPECT_EQ(copy->HitDamageTime[1], nullptr);
    // A nested record that is null stays null; the clone does not create an empty one.
    EXPECT_EQ(copy->AbsFirstTarget, nullptr);

    // Changing the copy leaves the row as it was.
    copy->RepeatAttack.push_back(9);
    copy->FirstTarget->_targetTypes.clear();
    copy->HitDamageTime[0]->args = "2";
    EXPECT_EQ(row->RepeatAttack, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(row->FirstTarget->_targetTypes.size(), 2u);
    EXPECT_EQ(row->HitDamageTime[0]->args, "1.5");
}

TEST(DepthClone, WorksThroughTheBaseAndForNestedRecords) {
    auto form = std::make_unique<TDSkillForm>();
    form->columns = {5, 6};
    const TableData& base = *form;
    // Called through the base reference, the clone must still be the full derived type, which the
    // dynamic_cast below confirms. A copy made as plain TableData would lose the columns.
    std::unique_ptr<TableData> copy = base.DepthClone();
    auto* typed = dynamic_cast<TDSkillForm*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->columns, form->columns);
    // Different buffers show that the list was copied and not shared.
    EXPECT_NE(typed->columns.data(), form->columns.data());
}

// Rows made on several threads at once, more than one id block each, never share an id; a copy
// gets an id of its own.
TEST(RowUid, UniqueAcrossThreadsAndCopies) {
    constexpr int kThreads = 4;
    constexpr int kRowsEach = 10000;
    // One list per thread, all created before the threads start. Each thread appends only to its
    // own list, so no lock is needed and the test does not serialise the id source it is checking.
    std::vector<std::vector<std::uint64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ids, t] {
            // Each row is destroyed right after its id is read, so the test also requires that an
            // id is not handed out again once its row is gone.
            for (int i = 0; i < kRowsEach; ++i)
                ids[t].push_back(TDSkillForm().RowUid());
        });
    for (auto& th : threads)
        th.join();
    std::set<std::uint64_t> all;
    for (const auto& list : ids)
        all.insert(list.begin(), list.end());
    // The set drops duplicates, so it reaches 4 * 10000 = 40000 entries only if every id is
    // different.
    EXPECT_EQ(all.size(), std::size_t{kThreads} * kRowsEach);
    EXPECT_EQ(all.count(0), 0u);

    auto row = MakeSkill();
    const std::uint64_t original = row->RowUid();
    EXPECT_EQ(all.count(original), 0u);
    EXPECT_NE(row->DepthClone()->RowUid(), original);
    // Cloning must leave the source's id alone; only the copy receives a new one.
    EXPECT_EQ(row->RowUid(), original);
}

TEST(TDIF, FromTextParts) {
    struct Case {
        std::vector<std::string> parts;
        std::int32_t length, arg0;
        float arg1, arg2;
    };
    // Length counts the parts given, not those that parsed: "x" and "1.5" give 2 although arg0
    // stays 0. Parts past the last argument count as well, so four parts give Length 4 while "4"
    // is stored nowhere. Spaces around a number are accepted, as " -7 " shows. 99999999999 exceeds
    // the int32 maximum of 2147483647 and 1e99 exceeds the float range, so both leave 0.
    const Case cases[] = {
        {{"5"}, 1, 5, 0, 0},
        {{"x", "1.5"}, 2, 0, 1.5f, 0},
        {{}, 0, 0, 0, 0},
        {{"1", "2", "3", "4"}, 4, 1, 2, 3},
        {{" -7 ", "abc", "2.5e1"}, 3, -7, 0, 25},
        {{"99999999999", "1e99"}, 2, 0, 0, 0},  // out of range parses as nothing
    };
    for (const Case& c : cases) {
        // TDIF has two arguments and TDIFF three, so the same parts must agree on everything but
        // arg2, which is checked on TDIFF alone.
        TDIF a(c.parts);
        EXPECT_EQ(a.Length, c.length);
        EXPECT_EQ(a.arg0, c.arg0);
        EXPECT_EQ(a.arg1, c.arg1);
        TDIFF b(c.parts);
        EXPECT_EQ(b.Length, c.length);
        EXPECT_EQ(b.arg0, c.arg0);
        EXPECT_EQ(b.arg1, c.arg1);
        EXPECT_EQ(b.arg2, c.arg2);
    }
}

// The utilities declare AttrEnum opaquely; the definition here must match that declaration.
TEST(Records, AttrEnumKeepsTheValuesOfItsMembers) {
    // An opaque enum declaration and its definition must have the same underlying type. Checking
    // it at compile time stops a change before code built on the declaration can misread the
    // values.
    static_assert(std::is_same_v<std::underlying_type_t<AttrEnum>, std::int32_t>);
    EXPECT_EQ(static_cast<int>(AttrEnum::None), 0);
    EXPECT_EQ(static_cast<int>(AttrEnum::hpBase), 4);
    EXPECT_EQ(static_cast<int>(AttrEnum::autoFiveDef), 110);
    // The values run from 0 to 110, which makes 111 members. With the three values above, this
    // catches a member that was inserted or removed.
    EXPECT_EQ(TypeOf<AttrEnum>().members.size(), 111u);
    EXPECT_EQ(TypeOf<GlobalData::SoldierKind>().fullName, "GlobalData+SoldierKind");
}

TEST(Records, ConstructorSetsNoColumn) {
    // Created with no arguments, so the checks rely on the members' own defaults. Numbers left
    // uninitialised would make a column that was never read hold random values.
    hero h;
    EXPECT_EQ(h.Id, 0);
    EXPECT_TRUE(h.name.empty());
    EXPECT_TRUE(h.name1.empty());
    EXPECT_EQ(h.scale, 0.0f);
    EXPECT_EQ(h.showOffset.x, 0.0f);
    buff b;
    // Nested records start as null, so code that uses a new row must check them first.
    EXPECT_EQ(b.FindTargetRange, nullptr);
    EXPECT_TRUE(b.appointhero.empty());
    TDAppointhero a;
    EXPECT_EQ(static_cast<int>(a.type), 0);
    // The name inside the record and the free enum are the same type, so values can be exchanged
    // without a cast.
    EXPECT_EQ(TDAppointhero::AppointType::FiveAttrOpps, TDAppointhero_AppointType::FiveAttrOpps);
}

}  // namespace
