// Keyed binary tables over the raw and the counted byte forms, and the row-built keyed table.

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/abstract_byte_table.h"
#include "config/abstract_table.h"
#include "config/table_utility.h"
#include "config/tests/hex_bytes.h"
#include "config/tests/map_records_fixture.h"
#include "foundation/base/argument_exception.h"
#include "foundation/serialize/serialize_exception.h"
#include "platform/base/debug_log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using maptest::AreaColor;
using maptest::gridInfo;
using maptest::map_block;
using maptest::map_formation;
using maptest::map_slot;
using Rw::Serialize::SerializeException;
using VexaLib::Data::AbstractByteTable;
using VexaLib::Data::ByteTableForm;

// Drives AbstractByteTable through its two byte forms with small tables over the map records: raw,
// where fixed-size records fill a window back to back, and counted, where a 32-bit count comes
// first and each record reads itself. Input comes from hex text and Tile or from the records' own
// Writer through SlotBytes, and results are compared by key order, record equality and
// written-back bytes. The forms differ on bad input: raw keeps the first of repeated keys and
// drops a partial tail, while counted throws for both. The last tests cover row-built tables and
// decoding without keys.
class GridTable : public AbstractByteTable<std::int32_t, gridInfo> {
public:
    GridTable(const Bytes& data, std::size_t offset, std::size_t length)
        : AbstractByteTable(data, offset, length) {}
    explicit GridTable(const Bytes& data) : GridTable(data, 0, data.size()) {}
};

// Raw records of 8 bytes: a one-byte key, a gap of three bytes and four colour bytes.
class AreaColorTable : public AbstractByteTable<std::uint8_t, AreaColor> {
public:
    explicit AreaColorTable(const Bytes& data) : AbstractByteTable(data, 0, data.size()) {}
};

class FormationTable : public AbstractByteTable<std::uint8_t, map_formation> {
public:
    explicit FormationTable(const Bytes& data) : AbstractByteTable(data, 0, data.size()) {}
};

// Counted form with the factory of empty records, as the slot and road tables are made.
class SlotTable : public AbstractByteTable<std::int32_t, map_slot> {
public:
    // The form has to be named here, because map_slot ends in a list of varying length and the raw
    // form refuses such a type.
    SlotTable(const Bytes& data, std::size_t offset, std::size_t length)
        : AbstractByteTable(data, offset, length, ByteTableForm::Counted, [] { return map_slot{}; }) {}
    explicit SlotTable(const Bytes& data) : SlotTable(data, 0, data.size()) {}
};

// Counted form without a factory, so this table also covers construction from the form alone.
class BlockTable : public AbstractByteTable<std::int32_t, map_block> {
public:
    explicit BlockTable(const Bytes& data)
        : AbstractByteTable(data, 0, data.size(), ByteTableForm::Counted) {}
};

using configtest::Hex;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Grid tile id, masks and rotations 1 to 4, element types 5 6 7.
Bytes Tile(std::int32_t id) {
    // A tile is 11 bytes: the id in the machine's byte order, then seven single bytes. The window
    // lengths and offsets in the raw tests are built on this size.
    Bytes b(4);
    std::memcpy(b.data(), &id, 4);
    Bytes rest = Hex("01 02 03 04 05 06 07");
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The tests vary id and related; the other fields are fixed and nonzero, so a field that is
// skipped or read at the wrong place shows up in a comparison. The golden bytes below spell out
// these same values.
map_slot Slot(std::int32_t id, std::vector<std::int32_t> related = {}) {
    map_slot s;
    s.id = id;
    s.type = 1;
    s.res = 0x0203;
    s.subtype = 4;
    s.citySlotId = 9;
    s.cx = 1.5f;
    s.cy = -2.0f;
    s.nameId = 100;
    s.relatedSlotId = std::move(related);
    return s;
}

// Produces the counted form: the number of slots as 32 bits, then each record through its own
// Writer. Repeated ids are written as given, which the duplicate tests need.
Bytes SlotBytes(const std::vector<map_slot>& slots) {
    Bytes out;
    Rw::Serialize::RwBinaryWriter w(out);
    w.WriteUInt32(static_cast<std::uint32_t>(slots.size()));
    for (const map_slot& s : slots)
        s.Writer(w);
    w.Flush();
    return out;
}

// Collects the keys in enumeration order, so comparing two results checks the order as well as the
// set.
template <class Table>
std::vector<typename Table::Map::key_type> KeysOf(const Table& table) {
    std::vector<typename Table::Map::key_type> keys;
    for (auto key : table.Keys())
        keys.push_back(key);
    return keys;
}

// --- raw form ---

TEST(RawByteTable, RecordCountIsTheWindowOverTheRecordSizeRoundedDown) {
    const Bytes data = Concat({Tile(1), Tile(2), Tile(3)});  // 33 bytes
    struct Case {
        std::size_t length;
        std::size_t records;
    };
    // Records are 11 bytes, so 10 bytes hold none, and 25 / 11 gives 2 with 3 bytes left over,
    // which is not an error.
    for (const Case c : {Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{22, 2}, Case{25, 2}, Case{33, 3}}) {
        GridTable table(data, 0, c.length);
        EXPECT_EQ(table.Count(), c.records) << "window of " << c.length << " bytes";
    }
}

TEST(RawByteTable, DecodesTheFieldsAtTheirOffsets) {
    GridTable table(Concat({Tile(1001), Hex("AA BB CC")}));  // 14 bytes: one tile and 3 ignored
    ASSERT_EQ(table.Count(), 1u);
    const gridInfo& tile = table.Item(1001);
    EXPECT_EQ(tile, gridInfo(1001, 1, 2, 3, 4, {5, 6, 7}));
    EXPECT_EQ(table.GetBytes(), Tile(1001)) << "the ignored tail is not written back";
}

TEST(RawByteTable, WindowStartsAtItsOffset) {
    const Bytes data = Concat({Hex("FF FF"), Tile(5), Tile(6), Hex("EE")});
    // 22 bytes from offset 2 are exactly the two tiles; the FF FF before and the EE after must not
    // shift or add a record.
    GridTable table(data, 2, 22);
    EXPECT_EQ(KeysOf(table), (std::vector<std::int32_t>{5, 6}));
}

TEST(RawByteTable, RepeatedKeyKeepsTheFirstRecordAndWritesOnlyTheKeptOnes) {
    Bytes second = Tile(2);
    // Byte 4 is the first one after the id, so this sets maskId1 to 9 where the first record has
    // 1.
    second[4] = 0x09;  // a different record under the same key
    const Bytes data = Concat({Tile(2), Tile(8), second});
    GridTable table(data);
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Item(2).maskId1, 1) << "the first record of a key wins";
    // The dropped duplicate is not written back: 33 bytes went in and 22 come out.
    EXPECT_EQ(table.GetBytes(), Concat({Tile(2), Tile(8)}));
}

TEST(RawByteTable, UnpackedRecordKeepsItsAlignmentGap) {
    // The 77 bytes of the second record lie in the gap at offsets 1 to 3, and the colour starts at
    // offset 4.
    const Bytes data = Hex("03 00 00 00 0A 14 1E FF  04 77 77 77 01 02 03 04");
    AreaColorTable table(data);
    ASSERT_EQ(table.Count(), 2u);
    const AreaColor& c = table.Item(3);
    EXPECT_EQ(c.Color.r, 0x0A);
    EXPECT_EQ(c.Color.g, 0x14);
    EXPECT_EQ(c.Color.b, 0x1E);
    EXPECT_EQ(c.Color.a, 0xFF);
    EXPECT_EQ(table.GetBytes(), Hex("03 00 00 00 0A 14 1E FF  04 00 00 00 01 02 03 04"))
        << "gap bytes are ignored when read and written as zero";
}

TEST(RawByteTable, FormationShapeIsNineteenBytesKeyedByItsArmyCount) {
    // 1 + 4 + 4 + 10 = 19 bytes: the key, x, y as FEFFFFFF for -2, and ten formation bytes with no
    // gap after the key.
    const Bytes data = Hex("05 01000000 FEFFFFFF 00 01 02 03 04 05 06 07 08 09");
    FormationTable table(data);
    map_formation f;
    ASSERT_TRUE(table.TryGetValue(5, f));
    EXPECT_EQ(f.x, 1);
    EXPECT_EQ(f.y, -2);
    EXPECT_EQ(f.Formation, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(table.GetBytes(), data);
}

TEST(RawByteTable, ReadBackOfGetBytesGivesAnEqualTable) {
    GridTable table(Concat({Tile(9), Tile(3), Tile(7)}));
    const Bytes bytes = table.GetBytes();
    GridTable copy(bytes);
    ASSERT_EQ(KeysOf(copy), KeysOf(table));
    for (auto key : table.Keys())
        EXPECT_EQ(copy.Item(key), table.Item(key));
}

TEST(RawByteTable, WindowPastTheEndOfTheDataIsRefused) {
    const Bytes data = Concat({Tile(1), Tile(2)});
    struct Case {
        std::size_t offset, length;
    };
    // The data is 22 bytes. 12 + 11 = 23 ends one byte too far although the length is a whole
    // record, and offset 23 is refused even with length 0.
    for (const Case c :
         {Case{0, 23}, Case{12, 11}, Case{23, 0}, Case{0, std::numeric_limits<std::size_t>::max()}})
        EXPECT_THROW(GridTable(data, c.offset, c.length), Rw::ArgumentException)
            << "offset " << c.offset << " length " << c.length;
}

TEST(RawByteTable, RecordTypeWithoutFixedLayoutCannotUseTheRawForm) {
    const Bytes data = SlotBytes({Slot(1)});
    using RawSlots = AbstractByteTable<std::int32_t, map_slot>;
    // Without a form argument the constructor takes the raw form, which needs a fixed record size.
    EXPECT_THROW(RawSlots(data, 0, data.size()), Rw::ArgumentException);
}

// --- counted form ---

TEST(CountedByteTable, GoldenRecordBytesReadAndWriteBack) {
    // Numbers are stored low byte first: 0302 is res 0x0203, 0000C03F is 1.5 and 000000C0 is -2.
    // The related list carries a 16-bit count, 0200, before its two 32-bit ids.
    const Bytes golden =
        Hex("01000000"  // one record
            "07000000 01 0302 04 09000000 0000C03F 000000C0 64000000"
            "0200 05000000 06000000");
    SlotTable table(golden);
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Item(7), Slot(7, {5, 6}));
    EXPECT_EQ(table.GetBinaryBytes(), golden);
    EXPECT_EQ(table.GetBytes(), golden) << "a counted table writes its counted form";
}

TEST(CountedByteTable, RepeatedKeyFailsTheConstruction) {
    // Key 4 comes back at the third record; unlike the raw form, the table is refused instead of
    // keeping the first one.
    const Bytes data = SlotBytes({Slot(4), Slot(5), Slot(4)});
    EXPECT_THROW(SlotTable{data}, Rw::ArgumentException);
}

TEST(CountedByteTable, EmptyArrayIsAnEmptyTableButAnEmptyWindowIsTruncatedData) {
    EXPECT_EQ(SlotTable(Bytes{}).Count(), 0u);
    const Bytes data = SlotBytes({Slot(1)});
    try {
        // Offset 3 with length 0 lies inside the data, so the window itself is accepted; the
        // failure comes from reading the count, hence end of stream and not an argument error.
        SlotTable table(data, 3, 0);
        FAIL() << "an empty window inside data holds no count";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), SerializeException::Kind::EndOfStream);
    }
}

TEST(CountedByteTable, DataEndingEarlyIsAnErrorNotAnOverRead) {
    const Bytes two = SlotBytes({Slot(1), Slot(2, {3})});
    struct Case {
        const char* what;
        Bytes data;
        SerializeException::Kind kind;
    };
    // The second slot ends in the 32-bit related id 3, so this cut leaves half of that number.
    Bytes cutInsideRecord(two.begin(), two.end() - 2);
    Bytes countOnly = Hex("02000000");
    Bytes shortCount = Hex("0200");
    // The count itself is acceptable, but a single record follows, so the data runs out.
    Bytes hugeCount = Concat({Hex("FFFFFF7F"), SlotBytes({Slot(1)})});      // 2^31 - 1
    // One more than a signed 32-bit number can hold, so this is a format error rather than an end
    // of stream, although the same single record follows.
    Bytes negativeCount = Concat({Hex("00000080"), SlotBytes({Slot(1)})});  // 2^31
    const Case cases[] = {
        {"inside the second record", cutInsideRecord, SerializeException::Kind::EndOfStream},
        {"after the count", countOnly, SerializeException::Kind::EndOfStream},
        {"inside the count", shortCount, SerializeException::Kind::EndOfStream},
        {"a count beyond the bytes left", hugeCount, SerializeException::Kind::EndOfStream},
        {"a count of 2^31", negativeCount, SerializeException::Kind::Format},
    };
    for (const Case& c : cases) {
        try {
            SlotTable table(c.data);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SerializeException& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << c.what << ": " << e.what();
            // The message names the record type in each case, even when the count itself could not
            // be read.
            EXPECT_NE(std::string(e.what()).find("Game.DB.map_slot"), std::string::npos) << e.what();
        }
    }
}

TEST(CountedByteTable, RecordsAreReadFromTheWindowOnly) {
    // The second record lies behind the window: the window's count of 2 cannot reach it.
    const Bytes one = SlotBytes({Slot(1)});
    // One leading byte puts the count at offset 1, so reading from the start of the array would
    // give a wrong count.
    Bytes data = Hex("AB");
    Bytes counted = SlotBytes({Slot(1), Slot(2)});
    data.insert(data.end(), counted.begin(), counted.end());
    // The window is 4 + 26 = 30 bytes, the count and the first record. The count says 2, and the
    // second record's bytes exist in data but must not be used.
    EXPECT_THROW(SlotTable(data, 1, one.size()), SerializeException);
    EXPECT_EQ(SlotTable(data, 1, counted.size()).Count(), 2u);
}

TEST(CountedByteTable, EmptyTableAndAbsentListWriteTheCountAlone) {
    EXPECT_EQ(SlotTable(Bytes{}).GetBinaryBytes(), Hex("00000000"));
    Bytes out;
    Rw::Serialize::RwBinaryWriter w(out);
    Game::DB::BinaryUtil::WriterBinaryList32<map_slot>(w, {});
    w.Flush();
    EXPECT_EQ(out, Hex("00000000"));
}

TEST(CountedByteTable, ReadBackOfGetBinaryBytesGivesAnEqualTable) {
    // Lists of one, none and three ids give records of different sizes, so a record that reads too
    // much or too little would spoil the next one.
    SlotTable table(SlotBytes({Slot(5, {1}), Slot(2), Slot(9, {7, 8, 9})}));
    SlotTable copy(table.GetBinaryBytes());
    ASSERT_EQ(KeysOf(copy), KeysOf(table));
    for (auto key : table.Keys())
        EXPECT_EQ(copy.Item(key), table.Item(key));
}

TEST(CountedByteTable, FactoryMakesEachRecordBeforeItReadsItself) {
    int made = 0;
    const Bytes data = SlotBytes({Slot(1), Slot(2)});
    // The factory counts its calls by reference; two records must give exactly two calls.
    AbstractByteTable<std::int32_t, map_slot> table(data, 0, data.size(), ByteTableForm::Counted, [&] {
        ++made;
        return map_slot{};
    });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(table.Count(), 2u);
}

TEST(CountedByteTable, BlockListsRoundTrip) {
    map_block b;
    b.id = 12;
    b.roadIds = {3, -4};
    // 0xFFFF checks that obstacle ids are 16-bit and unsigned, while the road id -4 takes four
    // bytes, FCFFFFFF.
    b.obstacleIds = {0xFFFF, 1};
    Bytes data;
    {
        // The writer refers to data, so it is flushed and gone before the bytes are compared and
        // read.
        Rw::Serialize::RwBinaryWriter w(data);
        w.WriteUInt32(1);
        b.Writer(w);
        w.Flush();
    }
    EXPECT_EQ(data, Hex("01000000 0C000000 0200 03000000 FCFFFFFF 0200 FFFF 0100"));
    BlockTable table(data);
    EXPECT_EQ(table.Item(12).roadIds, b.roadIds);
    EXPECT_EQ(table.Item(12).obstacleIds, b.obstacleIds);
}

TEST(CountedByteTable, FailedRefillLeavesTheTableAsItWas) {
    SlotTable table(SlotBytes({Slot(1), Slot(2)}));
    // The repeat appears at the second record, after one has been read, so the old map has to
    // survive until the new one is complete.
    const Bytes bad = SlotBytes({Slot(3), Slot(3)});
    EXPECT_THROW(table.ReadData(bad, 0, bad.size()), Rw::ArgumentException);
    EXPECT_EQ(KeysOf(table), (std::vector<std::int32_t>{1, 2}));
    const Bytes good = SlotBytes({Slot(4)});
    table.ReadData(good, 0, good.size());
    EXPECT_EQ(KeysOf(table), (std::vector<std::int32_t>{4})) << "a refill replaces the whole map";
}

// --- lookups and enumeration ---

TEST(ByteTableLookup, TryGetValueMissLogsTheRecordTypeAndKey) {
    SlotTable table(SlotBytes({Slot(1)}));
    // Filled with other values first, so that the miss is seen to overwrite them.
    map_slot found = Slot(99, {1, 2});
    engine::LogCapture log;
    EXPECT_FALSE(table.TryGetValue(7, found));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "NO FIND Game.DB.map_slot >> 7"), 1u);
    EXPECT_EQ(found, map_slot{}) << "a miss gives an all-zero record";
    EXPECT_TRUE(table.TryGetValue(1, found));
    EXPECT_EQ(found, Slot(1));
}

TEST(ByteTableLookup, ByteKeyIsReportedAsANumber) {
    AreaColorTable table(Hex("03 00 00 00 0A 14 1E FF"));
    AreaColor c;
    engine::LogCapture log;
    // 65 is the code of 'A'; a one-byte key streamed as it is would print as that letter.
    EXPECT_FALSE(table.TryGetValue(65, c));
    EXPECT_TRUE(log.Contains("NO FIND Game.DB.AreaColor >> 65")) << "not the character 'A'";
}

TEST(ByteTableLookup, MissesOfItemAndGetValue) {
    GridTable table(Tile(1));
    engine::LogCapture log;
    // The two lookups treat a miss differently: Item throws, while GetValue returns a zeroed
    // record that a caller cannot tell from a stored one without ContainsKey.
    EXPECT_THROW(table.Item(2), VexaLib::Data::KeyNotFoundException);
    EXPECT_EQ(table.GetValue(2), gridInfo{}) << "an all-zero record";
    EXPECT_EQ(table.GetValue(1).id, 1);
    EXPECT_FALSE(table.ContainsKey(2));
    EXPECT_TRUE(table.ContainsKey(1));
    EXPECT_EQ(log.Count(), 0u) << "only TryGetValue reports a miss";
}

TEST(ByteTableLookup, EnumerationFollowsTheRecordOrderInBothForms) {
    // Neither rising nor falling, so a container that sorts its keys would fail here.
    const std::vector<std::int32_t> order{5, 2, 9};
    GridTable raw(Concat({Tile(5), Tile(2), Tile(9)}));
    SlotTable counted(SlotBytes({Slot(5), Slot(2), Slot(9)}));
    EXPECT_EQ(KeysOf(raw), order);
    EXPECT_EQ(KeysOf(counted), order);

    std::vector<std::int32_t> fromValues, fromPairs;
    for (const map_slot& s : counted.Values())
        fromValues.push_back(s.id);
    // Pairs are enumerated through the interface, the other loops through the table itself.
    const VexaLib::Data::ITableConfig<std::int32_t, map_slot>& read = counted;
    for (const auto& [key, slot] : read) {
        EXPECT_EQ(key, slot.id);
        fromPairs.push_back(key);
    }
    EXPECT_EQ(fromValues, order);
    EXPECT_EQ(fromPairs, order);
}

// --- row tables and whole-array decoding ---

struct LanguageRow : VexaLib::Data::AbstractConfig<std::int32_t> {
    std::string text;
    // id belongs to the base class, so it is set in the body and not in the initializer list.
    LanguageRow(std::int32_t key, std::string t) : text(std::move(t)) { id = key; }
};

TEST(AbstractTable, RowsKeyedByIdInSequenceOrder) {
    VexaLib::Data::AbstractTable<std::int32_t, LanguageRow> table(
        {LanguageRow(30, "c"), LanguageRow(10, "a"), LanguageRow(20, "b")});
    EXPECT_EQ(KeysOf(table), (std::vector<std::int32_t>{30, 10, 20}));
    EXPECT_EQ(table.Item(10).text, "a");

    // Unlike the byte tables, a miss here leaves the caller's row untouched and logs nothing, and
    // GetValue throws instead of returning an empty record.
    LanguageRow row(0, "kept");
    engine::LogCapture log;
    EXPECT_FALSE(table.TryGetValue(40, row));
    EXPECT_EQ(row.text, "kept");
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_THROW(table.GetValue(40), VexaLib::Data::KeyNotFoundException);
}

TEST(AbstractTable, RepeatedRowIdFailsTheConstruction) {
    using Table = VexaLib::Data::AbstractTable<std::int32_t, LanguageRow>;
    EXPECT_THROW(Table({LanguageRow(1, "a"), LanguageRow(1, "b")}), Rw::ArgumentException);
}

TEST(TableUtility, AnalysisDataDecodesTheWholeArray) {
    // 23 bytes: two whole tiles with the same id and one spare byte, which is ignored.
    const Bytes data = Concat({Tile(4), Tile(4), Hex("01")});
    const std::vector<gridInfo> records = VexaLib::Data::TableUtility::AnalysisData<gridInfo>(&data);
    ASSERT_EQ(records.size(), 2u) << "repeated keys all stay: nothing is keyed";
    EXPECT_EQ(records[1], gridInfo(4, 1, 2, 3, 4, {5, 6, 7}));
    try {
        VexaLib::Data::TableUtility::AnalysisData<gridInfo>(nullptr);
        FAIL();
    } catch (const Rw::ArgumentNullException& e) {
        // The whole text is carried as the parameter name, so that is where it has to be looked
        // for.
        EXPECT_EQ(e.ParamName(), "data is a null !");
    }
}

}  // namespace
