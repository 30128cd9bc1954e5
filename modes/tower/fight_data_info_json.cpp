/*
 * Turns a fight statistics record into compact JSON text and back. Write builds the objects key by
 * key, and Read parses without exceptions, then fills a local record through ReadInt and
 * ReadFloat. Those helpers report a bad field by throwing std::invalid_argument, which Read turns
 * into an error text and an empty result, so that exception does not reach the caller.
 */
#include "modes/tower/fight_data_info_json.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_statistics.h"
#include "foundation/serialize/json_typed_read.h"
#include "foundation/serialize/json_value.h"

namespace FightDataInfoJson {

namespace {

using Json = nlohmann::ordered_json;

// An absent or null field leaves the target as it was, which is how defaults survive.
void ReadInt(const Json& j, const char* name, std::int32_t& field) {
    if (const auto it = j.find(name); it != j.end() && !it->is_null()) {
        try {
            // The library's own exception is turned into the one type that Read catches, with the
            // field name put in front so the error tells which field was wrong.
            field = Rw::Tool::JsonGet<std::int32_t>(*it);
        } catch (const Json::exception& e) {
            throw std::invalid_argument(std::string(name) + ": " + e.what());
        }
    }
}

void ReadFloat(const Json& j, const char* name, float& field) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number()) throw std::invalid_argument(std::string(name) + " is not a number");
    // Read as a double first, so that a number such as 1e39, valid in JSON but too large for
    // float32, is noticed and refused instead of stored as infinity.
    const float v = static_cast<float>(it->get<double>());
    if (!std::isfinite(v)) throw std::invalid_argument(std::string(name) + " is beyond float32");
    field = v;
}

}  // namespace

std::string Write(const FightDataInfo& info) {
    using Rw::Tool::FloatForJson;
    // ordered_json keeps keys in the order they are inserted, so the order of these assignments is
    // the order in the text.
    Json data = Json::object();
    data["Damage"] = FloatForJson(info.Data.Damage);
    data["WuShenDamage"] = FloatForJson(info.Data.WuShenDamage);
    data["Treatment"] = FloatForJson(info.Data.Treatment);
    data["TakeDamage"] = FloatForJson(info.Data.TakeDamage);
    data["InvulnerDamage"] = FloatForJson(info.Data.InvulnerDamage);
    data["FullTreatment"] = FloatForJson(info.Data.FullTreatment);
    Json out = Json::object();
    out["Data"] = std::move(data);
    out["EntityId"] = info.EntityId;
    out["Degree"] = info.Degree;
    out["QualityLv"] = info.QualityLv;
    out["CampId"] = info.CampId;
    out["SkinShowId"] = info.SkinShowId;
    out["ShowType"] = info.ShowType;
    // An indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8
    // rather than throwing.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<FightDataInfo> Read(std::string_view text, std::string& error) {
    // With exceptions switched off, malformed or empty text comes back as a discarded value, which
    // the next check handles together with arrays and plain values.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Filled step by step, but returned only when every field was good; the first bad field drops
    // the whole record and supplies the error.
    FightDataInfo info;
    try {
        if (const auto data = j.find("Data"); data != j.end() && !data->is_null()) {
            if (!data->is_object()) throw std::invalid_argument("Data is not an object");
            ReadFloat(*data, "Damage", info.Data.Damage);
            ReadFloat(*data, "WuShenDamage", info.Data.WuShenDamage);
            ReadFloat(*data, "Treatment", info.Data.Treatment);
            ReadFloat(*data, "TakeDamage", info.Data.TakeDamage);
            ReadFloat(*data, "InvulnerDamage", info.Data.InvulnerDamage);
            ReadFloat(*data, "FullTreatment", info.Data.FullTreatment);
        }
        ReadInt(j, "EntityId", info.EntityId);
        ReadInt(j, "Degree", info.Degree);
        ReadInt(j, "QualityLv", info.QualityLv);
        ReadInt(j, "CampId", info.CampId);
        ReadInt(j, "SkinShowId", info.SkinShowId);
        ReadInt(j, "ShowType", info.ShowType);
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return std::nullopt;
    }
    return info;
}

}  // namespace FightDataInfoJson
