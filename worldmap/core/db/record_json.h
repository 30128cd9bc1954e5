#pragma once
// The JSON text of a database record: fields in declaration order, floats in their shortest
// round-trip form, vectors as {"x","y","z"}.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/vector3.h"

namespace Game::DB::RecordJson {

// NaN and the infinities have no JSON number: they are written as the texts "NaN", "Infinity"
// and "-Infinity".
nlohmann::ordered_json Number(float value);
nlohmann::ordered_json Vector(const engine::Vector3& v);
std::string Dump(const nlohmann::ordered_json& record);

}  // namespace Game::DB::RecordJson
