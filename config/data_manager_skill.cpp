// Army skills, the soldier heroes, and the JSON export of whole config rows for the host's bridge.

#include <nlohmann/json.hpp>
#include <string>

#include "config/data_manager.h"
#include "config/generated/records/armySkill.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/item.h"
#include "config/generated/records/skill.h"
#include "foundation/base/text_parse.h"
#include "util/log_value.h"
#include "util/p.h"

using DataIndex::Insert;

namespace {

// A float32 in its general form, as the runtime writes it: at most 7 significant digits ("1.5",
// "1E-05"), "NaN" and "Infinity".
std::string GeneralText(double value) {
    // The value arrives widened to double, so it is narrowed first. A float 0.1 widens to
    // 0.10000000149011612; back as a float it prints as "0.1".
    return LogValue(static_cast<float>(value)).Text();
}

// Every float32 inside a column value (arrays, nested records) as its general text.
nlohmann::ordered_json FloatsAsText(const nlohmann::json& value) {
    if (value.is_number_float()) return GeneralText(value.get<double>());
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& v : value)
            out.push_back(FloatsAsText(v));
        return out;
    }
    if (value.is_object()) {
        // The source object iterates its keys in sorted order, so nested records come out
        // alphabetically. Only the columns of the row itself keep their table order.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = FloatsAsText(it.value());
        return out;
    }
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    // The unsigned test must precede the integer test, because is_number_integer is also true for
    // unsigned numbers and a value above the int64 range would be converted wrongly.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return nullptr;
}

// A vector3 column becomes one text: [1, 2.5, 0] gives "1|2.5|0". If it does not hold exactly
// three parts, it is written like any other array.
nlohmann::ordered_json ColumnValue(const TableColumnInfo& column, const TableData& row) {
    const nlohmann::json value = column.get(row);
    if (column.type == "vector3" && value.is_array() && value.size() == 3)
        return GeneralText(value[0].get<double>()) + "|" + GeneralText(value[1].get<double>()) + "|" +
               GeneralText(value[2].get<double>());
    return FloatsAsText(value);
}

// Gives an array of all rows for an empty id or one below 1, and a single object for an id from 1
// up. A list that is not bound gives null, while a bound but empty one gives [].
template <class T>
nlohmann::ordered_json Export(const DataIndex::BoundList<T>& rows, const std::string& id) {
    if (!rows) return nullptr;
    // A text that is not a decimal integer throws Rw::FormatException.
    const bool all = id.empty() || Rw::Tool::ParseInt32(id) < 1;
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : *rows) {
        if (!row) continue;
        if (!all) {
            const TableColumnInfo* idColumn = row->GetRecordInfo().FindColumn("Id");
            // The ids are compared as text, so the argument must be written as the number prints:
            // "7" matches Id 7, "07" does not. Tables without an Id column match nothing.
            if (!idColumn || idColumn->get(*row).dump() != id) continue;
        }
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const TableColumnInfo& column : row->GetRecordInfo().columns)
            object[std::string(column.name)] = ColumnValue(column, *row);
        if (!all) return object;
        array.push_back(std::move(object));
    }
    return all ? array : nlohmann::ordered_json(nullptr);
}

}  // namespace

// The base 100 must be the same here and in GetArmySkillByLv, or the key built from skill and
// level would not meet the key of the row.
const DataIndex::IndexMap<std::int32_t, const ::armySkill*>& DataManager::armySkillDic() {
    RW_PATCH(DataManager, armySkillDic);
    return m_armySkillDic.Get(armySkillData, Insert::Strict, "armySkill", [](const ::armySkill& r) {
        return DataIndex::PackRow(r.skillId, 100, r.level);
    });
}

const ::armySkill* DataManager::GetArmySkillByLv(std::int32_t skillId, std::int32_t lv) {
    RW_PATCH(DataManager, GetArmySkillByLv, skillId, lv);
    const auto& map = armySkillDic();
    if (auto it = map.find(DataIndex::Pack(skillId, 100, lv)); it != map.end()) return it->second;
    P::PrintError("no find armySkill cfg by id and lv : " + std::to_string(skillId) + "," +
                  std::to_string(lv));
    return nullptr;
}

// Filters the plain hero list on each call, so the rows carry no merged show.
DataManager::Rows<::hero> DataManager::GetSoldiers() {
    RW_PATCH(DataManager, GetSoldiers);
    return DataIndex::ScanAll(GetHeroConfigsByList(), [](const ::hero& r) { return r.type == 2; });
}

// Only these three tables can be exported. Any other name gives null, the same answer as an
// unknown id.
nlohmann::ordered_json DataManager::GetConfigByTableNameAndId(const std::string& table,
                                                              const std::string& id) {
    RW_PATCH(DataManager, GetConfigByTableNameAndId, table, id);
    if (table == "hero") return Export(GetHeroConfigsByList(), id);
    if (table == "skill") return Export(skillData, id);
    if (table == "item") return Export(itemData, id);
    return nullptr;
}
