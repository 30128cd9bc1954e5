#pragma once
// One damage case: a JSON description of a hit (the entry and its parameters, the draws in draw
// order, the battle team's fields, the restraint rows and the units) run through the damage
// formula on real fighters, its draws replacing the engine generator's. The result is one JSON
// object: the damage, both crit flags, every intermediate term with its float bits, the units'
// counters and the statistics the hit booked.
//
// Runs on the calling thread and needs the engine's player and the battle seams to itself while
// it runs (no other Player may live).

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace battlesim {

// A case the runner cannot run; what() names the field ("target.attrs.attBase: ...").
class CaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result object, its fields in the order above.
nlohmann::ordered_json RunDamageCase(const nlohmann::json& kase);

// The text of a float32 as the output writes it: "0x" + its eight hex digits.
std::string FloatBits(float value);

}  // namespace battlesim
