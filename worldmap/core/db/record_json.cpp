/*
 * Converts floats, vectors and whole records to JSON, turning non-finite floats into strings
 * because the library's dump would write them as null.
 */
#include "worldmap/core/db/record_json.h"

#include <cmath>

#include "foundation/serialize/json_value.h"

namespace Game::DB::RecordJson {

nlohmann::ordered_json Number(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Rw::Tool::FloatForJson(value);
}

nlohmann::ordered_json Vector(const engine::Vector3& v) {
    return {{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}};
}

std::string Dump(const nlohmann::ordered_json& record) {
    return record.dump();
}

}  // namespace Game::DB::RecordJson
