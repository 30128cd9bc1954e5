// The damage cases battle-sim reads: any text is either not JSON, a case refused with the field
// named (CaseError), or a case that runs to its result; nothing else escapes, and a case that ran
// runs again to the same result.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/battlesim/core/damage_case.h"
#include "fuzz/fuzz_common.h"

namespace {

// Each case names its entry function and gives the values it runs on. The line breaks inside the
// raw strings are plain JSON whitespace. Between them the seeds reach four different entries.
void Seeds(const fuzz::AddSeed& add) {
    add("hit", fuzz::AsBytes(std::string(R"({"entry": "GetRealHarm", "draws": [0.6, 0.3, 0.7],
        "team": {"mCriticalCorrect": 0.8, "mAntiRiotCorrect": 0.4},
        "restraint": [{"restraintAtt": "1|1", "restraintDef": "1|2", "restraintNum": 0.2}],
        "caster": {"attrs": {"attBase": 120, "hitProp": 0.9, "criProp": 0.5, "criDamProp": 2}, "kind": 1,
                   "releasing": "ActiveSkills", "bBloodSucking": true, "bloodAttackOrHit": true},
        "target": {"attrs": {"defBase": 27.5, "harmReduceProp": 1, "iceDef": 3}, "kind": 2, "level": 0,
                   "bThorns": true, "thornsFactor": 0.5, "bWuJiang": true, "skillInjuryfree": 0.1}})")));
    add("plain", fuzz::AsBytes(std::string(R"({"entry": "GetRealHarm", "draws": [0.5],
        "caster": {"character": false, "attrs": {"attBase": 100, "hitProp": 1}},
        "owner": {"hp": 10}, "target": {"attrs": {"harmReduceProp": 1}}})")));
    add("dot",
        fuzz::AsBytes(std::string(R"({"entry": "NewGetRealDotHarm", "type": 4, "ratio": 0.05, "draws": [],
        "caster": {}, "target": {"maxHp": 2000, "kindHarmReduce": {"0": 0.5}}})")));
    add("booking",
        fuzz::AsBytes(std::string(R"({"entry": "CollectFightHarm", "harm": 150, "skillType": "TeamSKill",
        "caster": {}, "target": {"hp": 100}})")));
    // Gives a seed where the other cases either list their draws or have none.
    add("seeded", fuzz::AsBytes(std::string(R"({"entry": "GetRealDotHarm", "seed": 3, "damgeMaxProHp": 0.1,
        "mSpec1": 1, "caster": {"secondOwner": "owner"}, "target": {}})")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The null is the parser callback, and the false turns exceptions off: text that is not JSON
    // gives a discarded value, which the next line drops.
    const nlohmann::json kase = nlohmann::json::parse(data, data + size, nullptr, false);
    if (kase.is_discarded()) return 0;
    nlohmann::ordered_json first;
    try {
        // Only CaseError is a proper refusal. Any other exception, a JSON type error for instance,
        // escapes and ends the run.
        first = battlesim::RunDamageCase(kase);
    } catch (const battlesim::CaseError&) {
        return 0;
    }
    // Runs outside the try, so a case accepted once and refused now fails as well. In an
    // ordered_json the order of members counts, so the same values in another order are a
    // difference. State left over from the first run would show here.
    if (battlesim::RunDamageCase(kase) != first) fuzz::Fail("a damage case ran twice differs");
    return 0;
}
