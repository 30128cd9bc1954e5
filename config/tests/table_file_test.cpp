// Table files and column encodings, byte for byte, through the generated Readers and Writers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/generated/records/TDIF.h"
#include "config/generated/records/TDLimited.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/tests/hex_bytes.h"
#include "foundation/serialize/serialize_binary.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeException;

using configtest::Hex;

// Encodes one value with TableIO::Write and hands back the raw bytes. The writer appends into out,
// so Flush has to run before out is returned for the result to hold the whole encoding.
template <class T>
Bytes ColumnBytes(const T& v) {
    Bytes out;
    RwBinaryWriter w(out);
    TableIO::Write(w, v);
    w.Flush();
    return out;
}

// Decodes one value and also checks that the read used up the input, so a value that leaves bytes
// behind fails here even when its contents match. The check is an EXPECT, so the value is still
// returned for the caller to compare. A SerializeException passes straight through.
template <class T>
T ColumnFrom(const Bytes& bytes) {
    RwBinaryReader r(bytes);
    T v{};
    TableIO::Read(r, v);
    EXPECT_EQ(r.Offset(), bytes.size()) << "the read stops where the value ends";
    return v;
}

// The registry's reader hands back its table through a base pointer. The unchecked cast fits only
// because the id asked for and the target type both belong to TDLimited. Ownership moves across by
// release, which is reached only if Read did not throw.
std::unique_ptr<TDLimitedSerialize> ReadTDLimited(const Bytes& bytes) {
    auto table = FindTable(TableID::TDLimited)->Read(bytes);
    return std::unique_ptr<TDLimitedSerialize>(static_cast<TDLimitedSerialize*>(table.release()));
}

// Nineteen bytes, integers low byte first: list marker 51, count 1, row marker 51, id 1, limittype
// 2, text marker 51, text length 2, "ab", end byte 1E. Several tests below copy and alter this
// value.
const Bytes kOneRow = Hex("51 01000000 51 01000000 02000000 51 02 61 62 1E");

TEST(TableFile, OneRowTDLimitedReadsAndWritesBack) {
    auto table = ReadTDLimited(kOneRow);
    ASSERT_EQ(table->mTDLimiteds.size(), 1u);
    const TDLimited& row = *table->mTDLimiteds[0];
    EXPECT_EQ(row.id, 1);
    EXPECT_EQ(row.limittype, 2);
    EXPECT_EQ(row.detailed, "ab");
    EXPECT_FALSE(table->rowsNull);
    EXPECT_EQ(TableIO::WriteTableFile(*table), kOneRow);
}

// In a text column 50 means an empty string and carries no length byte. The same 50 means a null
// record where a row is expected, so its meaning depends on the position.
TEST(TableFile, EmptyTextEndsTheRowInOneByte) {
    TDLimitedSerialize table;
    auto row = std::make_unique<TDLimited>();
    row->id = 1;
    row->limittype = 2;
    table.mTDLimiteds.push_back(std::move(row));
    EXPECT_EQ(TableIO::WriteTableFile(table), Hex("51 01000000 51 01000000 02000000 50 1E"));
}

TEST(TableFile, EmptyAndNullLists) {
    struct Case {
        const char* bytes;
        bool rowsNull;
    };
    // FEFFFFFF is -2, so a null list is not tied to -1 alone. Null and empty lists both read as an
    // empty vector, and rowsNull is the one thing that tells them apart.
    const Case cases[] = {
        {"51 00000000 1E", false},                // empty
        {"51 00000000", false},                   // the end byte is only checked when bytes remain
        {"51 FFFFFFFF", true},                    // any negative count is a null list
        {"51 FEFFFFFF 1E", true},  {"50", true},  // null list marker
        {"50 1E", true},
    };
    for (const Case& c : cases) {
        auto table = ReadTDLimited(Hex(c.bytes));
        EXPECT_TRUE(table->mTDLimiteds.empty()) << c.bytes;
        EXPECT_EQ(table->rowsNull, c.rowsNull) << c.bytes;
    }
}

TEST(TableFile, WrongByteAfterTheRowsIsStreamNotEnd) {
    Bytes bytes = kOneRow;
    // The last byte of kOneRow is the end byte 1E. Changing it leaves the row intact, so the
    // failure can only come from the check after the rows.
    bytes.back() = 0x1F;
    try {
        ReadTDLimited(bytes);
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // sees only what the read threw.
        FAIL() << "expected a failure";
    } catch (const SerializeException& e) {
        EXPECT_EQ(e.GetKind(), SerializeException::Kind::StreamNotEnd);
        EXPECT_STREQ(e.what(), "Stream Not End");
    }
}

TEST(TableFile, BytesAfterTheEndByteAreIgnored) {
    Bytes bytes = kOneRow;
    // The extra bytes begin with the same 1F that fails when it directly follows the rows. Here a
    // proper 1E comes first, and the read stops looking after it.
    bytes.insert(bytes.end(), {0x1F, 0x00, 0xFF});
    auto table = ReadTDLimited(bytes);
    ASSERT_EQ(table->mTDLimiteds.size(), 1u);
    EXPECT_EQ(table->mTDLimiteds[0]->detailed, "ab");
}

TEST(TableFile, NullRowBetweenRecords) {
    // The two adjacent 50 bytes differ in meaning: the first is the empty text that ends row 0,
    // the second is the whole of null row 1. Row 2 then has id 7, limittype 8 and the text "z".
    // Null rows keep their place, so later indexes do not shift.
    Bytes bytes = Hex("51 03000000 51 01000000 02000000 50 50 51 07000000 08000000 51 01 7A 1E");
    auto table = ReadTDLimited(bytes);
    ASSERT_EQ(table->mTDLimiteds.size(), 3u);
    EXPECT_EQ(table->mTDLimiteds[0]->id, 1);
    EXPECT_EQ(table->mTDLimiteds[1], nullptr);
    EXPECT_EQ(table->mTDLimiteds[2]->detailed, "z");
    EXPECT_EQ(TableIO::WriteTableFile(*table), bytes);
}

TEST(TableFile, BadFilesFailNamingTableAndRow) {
    struct Case {
        const char* bytes;
        const char* says;
    };
    // Failures inside a row must give its zero-based index; failures of the list itself have only
    // the table name to show. In the first case row 0 is complete, so the missing bytes belong to
    // row 1. FFFFFF7F is 2147483647 rows with a single byte left to hold them.
    const Case cases[] = {
        {"51 02000000 51 01000000 02000000 50", "row 1"},  // ends inside the second row
        {"51 01000000 53 01000000", "row 0"},              // a primitive tag where a row belongs
        {"53 01000000", "TDLimited"},                      // not a list at all
        {"51 FFFFFF7F 51", "TDLimited"},                   // a row count the bytes cannot hold
        {"51 01000000 51 01000000", "row 0"},
    };
    for (const Case& c : cases) {
        try {
            ReadTDLimited(Hex(c.bytes));
            // ADD_FAILURE does not return, so the remaining cases still run after one of them
            // reads without an error.
            ADD_FAILURE() << "no failure for " << c.bytes;
        } catch (const SerializeException& e) {
            EXPECT_NE(std::string(e.what()).find("Table TDLimited"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ColumnEncoding, Texts) {
    EXPECT_EQ(ColumnBytes(std::string()), Hex("50"));
    EXPECT_EQ(ColumnBytes(std::string("a")), Hex("51 01 61"));
    std::string text(200, 'x');
    Bytes bytes = ColumnBytes(text);
    // Marker, two length bytes and 200 characters make 203. Lengths are stored seven bits at a
    // time, low bits first, with the high bit set when more follow: C8 gives 72, 01 gives 128,
    // together 200. The ASSERT also protects the begin() + 3 below.
    ASSERT_EQ(bytes.size(), 203u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), Hex("51 C8 01"));
    EXPECT_EQ(ColumnFrom<std::string>(bytes), text);
    EXPECT_EQ(ColumnFrom<std::string>(Hex("50")), "");
    // Any marker other than 50 is followed by a text.
    EXPECT_EQ(ColumnFrom<std::string>(Hex("00 01 61")), "a");
    // The length counts UTF-8 bytes and not characters: two characters of three bytes each give
    // 06.
    EXPECT_EQ(ColumnFrom<std::string>(Hex("51 06 E4B8AD E69687")), "中文");
}

// An array column starts directly with its four-byte count and has no 51 or 50 marker, unlike the
// row list of a table file. Inner arrays repeat the same form, so the empty one in the middle is
// just a zero count. Text elements keep their own markers.
TEST(ColumnEncoding, Arrays) {
    EXPECT_EQ(ColumnBytes(std::vector<std::int32_t>()), Hex("00000000"));
    EXPECT_TRUE(ColumnFrom<std::vector<std::int32_t>>(Hex("00000000")).empty());
    EXPECT_EQ(ColumnBytes(std::vector<std::int32_t>{1, -1}), Hex("02000000 01000000 FFFFFFFF"));
    std::vector<std::vector<std::int32_t>> nested{{1}, {}, {2, 3}};
    Bytes bytes = ColumnBytes(nested);
    EXPECT_EQ(bytes, Hex("03000000 01000000 01000000 00000000 02000000 02000000 03000000"));
    EXPECT_EQ(ColumnFrom<decltype(nested)>(bytes), nested);
    std::vector<std::string> texts{"", "a"};
    EXPECT_EQ(ColumnBytes(texts), Hex("02000000 50 51 01 61"));
    EXPECT_EQ(ColumnFrom<std::vector<std::string>>(Hex("02000000 50 51 01 61")), texts);
}

TEST(ColumnEncoding, Vectors) {
    Bytes bytes = Hex("5F 0000803F 00000040 00004040");
    EXPECT_EQ(ColumnBytes(engine::Vector3{1, 2, 3}), bytes);
    engine::Vector3 v = ColumnFrom<engine::Vector3>(bytes);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(ColumnBytes(engine::Vector2{1, 2}), Hex("5E 0000803F 00000040"));
    // Only the vector's own tag is accepted.
    for (const char* bad : {"5E 0000803F 00000040 00004040", "50", "51 0000803F 00000040 00004040"}) {
        Bytes b = Hex(bad);
        RwBinaryReader r(b);
        engine::Vector3 out;
        EXPECT_THROW(TableIO::Read(r, out), SerializeException) << bad;
    }
}

TEST(ColumnEncoding, NestedRecords) {
    std::unique_ptr<TDSkillForm> none;
    EXPECT_EQ(ColumnBytes(none), Hex("50"));
    EXPECT_EQ(ColumnFrom<std::unique_ptr<TDSkillForm>>(Hex("50")), nullptr);

    // A null array inside a nested record is written as count 0 and reads back empty.
    auto form = std::make_unique<TDSkillForm>();
    form->mActionFormType = ActionFormType::Rectangle;
    form->formAgrs1 = 1.5f;
    form->columns = {4};
    Bytes bytes = ColumnBytes(form);
    // After the marker come the enum as a four-byte 3 and 1.5f as 0000C03F. One of the two zero
    // words is the count of the empty rows array; columns follows with count 1 and value 4.
    EXPECT_EQ(bytes, Hex("51 03000000 0000C03F 00000000 00000000 01000000 04000000"));
    auto back = ColumnFrom<std::unique_ptr<TDSkillForm>>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mActionFormType, ActionFormType::Rectangle);
    EXPECT_TRUE(back->rows.empty());
    EXPECT_EQ(back->columns, std::vector<std::int32_t>{4});

    std::vector<std::unique_ptr<TDIF>> list;
    list.push_back(std::make_unique<TDIF>());
    list[0]->Length = 2;
    list[0]->arg0 = 7;
    list[0]->arg1 = 0.5f;
    // emplace_back without arguments adds a null pointer. It still counts towards the 2 in the
    // list header, but takes a single 50 byte in place of a record.
    list.emplace_back();
    Bytes listBytes = ColumnBytes(list);
    EXPECT_EQ(listBytes, Hex("02000000 51 02000000 07000000 0000003F 50"));
    auto listBack = ColumnFrom<std::vector<std::unique_ptr<TDIF>>>(listBytes);
    ASSERT_EQ(listBack.size(), 2u);
    EXPECT_EQ(listBack[0]->arg0, 7);
    EXPECT_EQ(listBack[1], nullptr);

    // A primitive tag where a nested record belongs fails.
    Bytes bad = Hex("53 01000000");
    RwBinaryReader r(bad);
    std::unique_ptr<TDIF> out;
    EXPECT_THROW(TableIO::Read(r, out), SerializeException);
}

TEST(ColumnEncoding, CountsLargerThanTheBytesLeftFailBeforeAllocating) {
    // Counts that would ask for gigabytes; the read must fail on the count alone.
    const char* cases[] = {"FFFFFFFF", "FFFFFF7F 01000000", "00000040"};
    for (const char* c : cases) {
        Bytes b = Hex(c);
        {
            // Each element type gets a fresh reader, since a failed read may already have moved
            // past the count.
            RwBinaryReader r(b);
            std::vector<std::int32_t> out;
            EXPECT_THROW(TableIO::Read(r, out), SerializeException) << c;
        }
        {
            RwBinaryReader r(b);
            std::vector<std::string> out;
            EXPECT_THROW(TableIO::Read(r, out), SerializeException) << c;
        }
        {
            RwBinaryReader r(b);
            std::vector<std::unique_ptr<TDIF>> out;
            EXPECT_THROW(TableIO::Read(r, out), SerializeException) << c;
        }
    }
}

// Reading is looser than writing: 02 reads as true, but true is written as 01, so such a byte does
// not survive a round trip.
TEST(ColumnEncoding, BoolReadsAnyNonZeroAsTrue) {
    EXPECT_TRUE(ColumnFrom<bool>(Hex("02")));
    EXPECT_FALSE(ColumnFrom<bool>(Hex("00")));
    EXPECT_EQ(ColumnBytes(true), Hex("01"));
}

}  // namespace
