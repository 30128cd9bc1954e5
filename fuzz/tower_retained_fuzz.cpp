// The retained inspire skills of the scripts ("id|level&id|level"): any text splits into whole
// items and reported ones without throwing, and the items written back in the canonical form
// read back the same with nothing reported.
#include <string>

#include "fuzz/fuzz_common.h"
#include "modes/tower/tower_scripts.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("two", fuzz::AsBytes("100300|2&100200|9"));
    add("bad", fuzz::AsBytes("100300|x&&7|1|2&|3"));
    add("negative", fuzz::AsBytes("-5|-2147483648"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TowerScripts::RetainedSkills parsed = TowerScripts::ParseRetained(fuzz::AsText({data, size}));
    std::string canonical;
    for (const TowerScripts::RetainedSkill& s : parsed.items) {
        if (!canonical.empty()) canonical += '&';
        canonical += std::to_string(s.id) + "|" + std::to_string(s.level);
    }
    const TowerScripts::RetainedSkills again = TowerScripts::ParseRetained(canonical);
    if (!again.bad.empty() || again.items != parsed.items) fuzz::Fail("retained skills do not read back");
    return 0;
}
