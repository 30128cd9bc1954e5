// The scripts' wave text "id|interval|level&...": any text gives three arrays of one length, one
// entry per "&" item, or a clear error; a parsed wave written back reads back the same.
#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "fuzz/fuzz_common.h"
#include "modes/tower/tower_defense_manager.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("plain", fuzz::AsBytes("1001|2|3&1002"));
    add("defaults", fuzz::AsBytes("9101|1.5&9101||&9102|0.25|7"));
    add("bad", fuzz::AsBytes("1001|x&|&&99999999999|1e40"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText({data, size}));
    TowerDefenseManager::WaveText wave;
    try {
        wave = TowerDefenseManager::ParseWave(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    std::size_t items = 1;
    for (char c : text)
        items += c == '&';
    if (wave.ids.size() != items || wave.intervals.size() != items || wave.levels.size() != items)
        fuzz::Fail("the three arrays have one entry per item");
    std::string written;
    for (std::size_t i = 0; i < items; ++i)
        written += fmt::format("{}{}|{}|{}", i ? "&" : "", wave.ids[i], wave.intervals[i], wave.levels[i]);
    const TowerDefenseManager::WaveText again = TowerDefenseManager::ParseWave(written);
    if (again.ids != wave.ids || again.levels != wave.levels) fuzz::Fail("ids and levels read back");
    for (std::size_t i = 0; i < items; ++i)
        if (!(again.intervals[i] == wave.intervals[i]) && wave.intervals[i] == wave.intervals[i])
            fuzz::Fail("intervals read back");
    return 0;
}
