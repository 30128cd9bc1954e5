/*
 * Turns JSON rows into a table file and records back into JSON, working through the column
 * descriptions rather than the record classes. WriteJsonTable creates a record per object,
 * SetRecordFromJson fills it column by column, and TableIO encodes the finished list. A
 * TableJsonError gains its place on the way out: first the column's key, then the file and row.
 * GetInteger, GetNumber and GetEnum check a single value's type and range.
 */
#include "config/table_json.h"

namespace TableJson {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "boolean " + value.dump();
        case nlohmann::json::value_t::string:
            return "string " + value.dump();
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "number " + value.dump();
    }
}

void ThrowType(std::string_view expected, const nlohmann::json& value) {
    throw TableJsonError("expected " + std::string(expected) + ", got " + Describe(value));
}

void ThrowRange(std::string_view type, const nlohmann::json& value) {
    throw TableJsonError(value.dump() + " is out of range for " + std::string(type));
}

// lo must not be above 0 nor hi below 0, as the unsigned branch compares with hi alone.
std::int64_t GetInteger(const nlohmann::json& value, std::string_view type, std::int64_t lo,
                        std::int64_t hi) {
    // Tested first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass a range that holds it.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) ThrowRange(type, value);
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i < lo || i > hi) ThrowRange(type, value);
        return i;
    }
    // Floats end here even when whole, such as 5.0.
    ThrowType(type, value);
}

double GetNumber(const nlohmann::json& value, std::string_view type) {
    if (!value.is_number()) ThrowType(type, value);
    double d = value.get<double>();
    // JSON text can't hold NaN or infinity, but a json value built in code can.
    if (!std::isfinite(d)) ThrowRange(type, value);
    return d;
}

std::int32_t GetEnum(const nlohmann::json& value, const Rw::Reflection::TypeInfo& type) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (const auto& m : type.members)
            if (m.name == name) return static_cast<std::int32_t>(m.value);
        throw TableJsonError("\"" + name + "\" is not a member of " + type.fullName);
    }
    // A number need not belong to a member; it only has to fit int32.
    if (value.is_number_integer())
        return static_cast<std::int32_t>(GetInteger(value, type.fullName,
                                                    std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
    ThrowType(type.fullName + " (a member name or an int32)", value);
}

// json objects sort their keys, so the output follows column names and not column order.
nlohmann::json RecordToJson(const TableData& record) {
    nlohmann::json out = nlohmann::json::object();
    for (const TableColumnInfo& c : record.GetRecordInfo().columns)
        out[std::string(c.name)] = c.get(record);
    return out;
}

// Columns absent from object keep the value the record already has. A failure leaves the columns
// set before it changed.
void SetRecordFromJson(TableData& record, const nlohmann::json& object) {
    const TableRecordInfo& info = record.GetRecordInfo();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const TableColumnInfo* column = info.FindColumn(it.key());
        if (!column) throw TableJsonError("unknown column of " + std::string(info.name), "." + it.key());
        try {
            column->set(record, it.value());
        } catch (const TableJsonError& e) {
            throw e.Within("." + it.key());
        }
    }
}

// Every row is converted before any byte is written, so one bad row yields no file data.
std::vector<std::uint8_t> WriteJsonTable(const TableRecordInfo& info, const nlohmann::json& rows,
                                         std::string_view file) {
    const std::string where(file);
    if (!rows.is_array()) throw TableJsonError(where + ": expected an array of rows, got " + Describe(rows));
    std::vector<std::unique_ptr<TableData>> records;
    records.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string rowText = where + ": row " + std::to_string(i);
        if (row.is_null()) {
            records.emplace_back();
            continue;
        }
        if (!row.is_object()) throw TableJsonError(rowText + ": expected an object, got " + Describe(row));
        std::unique_ptr<TableData> record = info.create();
        try {
            SetRecordFromJson(*record, row);
        } catch (const TableJsonError& e) {
            std::string path = e.Path();
            // The path ".id" is reported as "id"; dots further in stay.
            if (!path.empty() && path[0] == '.') path.erase(0, 1);
            throw TableJsonError(rowText + ", column \"" + path + "\": " + e.what(), path);
        }
        records.push_back(std::move(record));
    }
    std::vector<const TableData*> view;
    view.reserve(records.size());
    for (const auto& r : records)
        view.push_back(r.get());
    // rowsNull keeps its default false, so an empty array gives a list of 0 rows, never a null
    // list.
    return TableIO::WriteTableFile(info, view);
}

}  // namespace TableJson
