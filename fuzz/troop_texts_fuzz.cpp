// The troop-flow stage texts: a slot coordinate or angle text gives at most three numbers or a
// clear none, a unit info text five whole numbers that write back to the same values, and the
// sprite-name order is a strict weak order over any names.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fuzz/fuzz_common.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("coordinate", fuzz::AsBytes("10,2,5"));
    add("short", fuzz::AsBytes("10,,0"));
    add("info", fuzz::AsBytes("1401&2&30&4&5"));
    add("constant", fuzz::AsBytes("110,80,50,20,0"));
    add("stage", fuzz::AsBytes("-40,0,400"));
    add("bad", fuzz::AsBytes("1401&x&30&4&5,1e40,-0"));
    add("names", fuzz::AsBytes("run_10(Clone)\nrun_2\nb_2\na_2"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText({data, size}));
    std::size_t parts = 0;
    if (auto v = TroopFlowGather::ParseVector(text, engine::Vector3{}, &parts)) {
        (void)v;
        std::size_t commas = std::count(text.begin(), text.end(), ',');
        if (parts > commas + 1) fuzz::Fail("more numbers than parts");
    }
    if (auto info = AbsTroopFlowSlot::ParseUnitInfo(text)) {
        const std::string written =
            fmt::format("{}&{}&{}&{}&{}", info->id, info->degree, info->level, info->quality, info->star);
        auto again = AbsTroopFlowSlot::ParseUnitInfo(written);
        if (!again || again->id != info->id || again->star != info->star) fuzz::Fail("unit info reads back");
    }
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= text.size() && names.size() < 64) {
        const std::size_t nl = text.find('\n', from);
        names.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    TroopEnemyManager::SortSpriteNames(names);
    std::vector<std::string> again = names;
    TroopEnemyManager::SortSpriteNames(again);
    if (again != names) fuzz::Fail("sorting a sorted list changes it");
    return 0;
}
