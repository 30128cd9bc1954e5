// Every record type, with values made from its columns' type words, reads back and clones to the
// same bytes: schemas added later are covered without a line here.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_json.h"

namespace {

// Absent makes an object with no columns, Empty names each column with its zero, false, null or
// empty value, and Full fills numbers, strings and arrays so that a lost value shows in the bytes.
enum class Fill { Absent, Empty, Full };

// A null result means the word names no record type; Value then takes it for an enumeration.
const TableRecordInfo* NestedInfo(std::string_view name) {
    for (const TableRecordInfo* info : AllRecordInfos())
        if (info->name == name) return info;
    return nullptr;
}

// Declared ahead because Value and RecordValue call each other for nested records.
nlohmann::json RecordValue(const TableRecordInfo& info, Fill fill, int depth);

// One value of a type word; `seed` varies the numbers between columns.
nlohmann::json Value(std::string_view word, Fill fill, int seed, int depth) {
    // Tested before the plain words because one pair of brackets is peeled off per call: int32[][]
    // becomes two int32[] values, each holding two numbers.
    if (word.ends_with("[]")) {
        nlohmann::json a = nlohmann::json::array();
        if (fill == Fill::Full) {
            const std::string_view element = word.substr(0, word.size() - 2);
            a.push_back(Value(element, Fill::Full, seed, depth));
            // a null nested element, and elements of their own otherwise
            const bool nested = NestedInfo(element) != nullptr;
            // The seed moves on by one so that the two elements differ and a swap or a repeated
            // read is noticed.
            a.push_back(nested ? nlohmann::json(nullptr) : Value(element, Fill::Full, seed + 1, depth));
        }
        return a;
    }
    if (word == "int32") return fill == Fill::Full ? -100000 - seed : 0;
    // The shift binds before the or, so seed 3 gives -1099511627773, which does not fit in 32
    // bits.
    if (word == "int64") return fill == Fill::Full ? std::int64_t{-1} << 40 | seed : 0;
    if (word == "float32") return fill == Fill::Full ? -0.1 * seed - 0.5 : 0.0;
    if (word == "float64") return fill == Fill::Full ? 1e300 / (seed + 1) : 0.0;
    if (word == "bool") return fill == Fill::Full;
    // With seed 1 this is 205 characters but 210 bytes in UTF-8, so a length counted in characters
    // would not match the bytes.
    if (word == "string") return fill == Fill::Full ? "名字é|" + std::string(200 + seed, 'x') : "";
    if (word == "vector2") return fill == Fill::Full ? nlohmann::json{1.5, -seed} : nlohmann::json{0, 0};
    if (word == "vector3")
        return fill == Fill::Full ? nlohmann::json{1.5, -seed, 3.25} : nlohmann::json{0, 0, 0};
    // The depth limit ends the recursion for record types that contain themselves: the outer
    // record is depth 0, and records at depth 3 get null for their own nested columns.
    if (const TableRecordInfo* nested = NestedInfo(word))
        return fill == Fill::Full && depth < 3 ? RecordValue(*nested, Fill::Full, depth + 1) : nullptr;
    return fill == Fill::Full ? -1 - seed : 0;  // an enumeration: any int32 is read back as it is
}

nlohmann::json RecordValue(const TableRecordInfo& info, Fill fill, int depth) {
    nlohmann::json row = nlohmann::json::object();
    if (fill == Fill::Absent) return row;
    // Counts from 1 in each record, so neighbouring columns of one type hold different values.
    int seed = 0;
    for (const TableColumnInfo& c : info.columns)
        row[std::string(c.name)] = Value(c.type, fill, ++seed, depth);
    return row;
}

std::vector<std::uint8_t> BytesWrittenBy(const TableRecordInfo& info, const TableData& record) {
    std::vector<std::uint8_t> out;
    Rw::Serialize::RwBinaryWriter w(out);
    info.write(w, record);
    w.Flush();
    return out;
}

TEST(RecordRoundTrip, EveryRecordTypeReadsBackAndClonesToTheSameBytes) {
    // Without this an empty registry would pass, since the loop would have nothing to check.
    ASSERT_FALSE(AllRecordInfos().empty());
    for (const TableRecordInfo* info : AllRecordInfos()) {
        for (Fill fill : {Fill::Absent, Fill::Empty, Fill::Full}) {
            SCOPED_TRACE(std::string(info->name) + " fill " + std::to_string(static_cast<int>(fill)));
            std::unique_ptr<TableData> record = info->create();
            TableJson::SetRecordFromJson(*record, RecordValue(*info, fill, 0));
            const std::vector<std::uint8_t> bytes = BytesWrittenBy(*info, *record);

            Rw::Serialize::RwBinaryReader r(bytes);
            std::unique_ptr<TableData> back = info->read(r);
            ASSERT_NE(back, nullptr);
            // The Reader must use up exactly the row's bytes; in a table file a wrong count would
            // shift whatever follows the row.
            EXPECT_EQ(r.Offset(), bytes.size());
            EXPECT_EQ(BytesWrittenBy(*info, *back), bytes);
            // Compares through the columns as well: a column that the Writer skipped would leave
            // the bytes equal but differ here.
            EXPECT_EQ(TableJson::RecordToJson(*back), TableJson::RecordToJson(*record));

            std::unique_ptr<TableData> clone = record->DepthClone();
            ASSERT_NE(clone, nullptr);
            EXPECT_NE(clone.get(), record.get());
            EXPECT_EQ(BytesWrittenBy(*info, *clone), bytes);
        }
    }
}

TEST(RecordRoundTrip, EmptyAndAbsentValuesWriteTheSameBytes) {
    // A left-out column keeps the default, which is the empty value of its type.
    for (const TableRecordInfo* info : AllRecordInfos()) {
        SCOPED_TRACE(info->name);
        // This record never goes through the JSON setter, so its bytes are those of the bare
        // defaults.
        std::unique_ptr<TableData> absent = info->create();
        std::unique_ptr<TableData> empty = info->create();
        TableJson::SetRecordFromJson(*empty, RecordValue(*info, Fill::Empty, 0));
        EXPECT_EQ(BytesWrittenBy(*info, *absent), BytesWrittenBy(*info, *empty));
    }
}

}  // namespace
