// The parsers of the buff effect classes' parse records: buff kinds by name or number, and plain
// decimal int32s, over "|"-separated texts. They throw only std::invalid_argument; what they read
// written back (a kind by its name, a number in decimal) reads the same again.
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_type.h"
#include "fuzz/fuzz_common.h"

namespace {

enum Mode : std::uint8_t { Kinds, Ints, kModes };

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return pieces;
}

void RunKinds(std::string_view text) {
    try {
        const auto kinds = BuffManager::ParseBuffTypes(Pieces(text));
        std::vector<std::string> names;
        for (BuffTypeEnum kind : kinds)
            names.emplace_back(BuffTypes::Name(kind));
        if (BuffManager::ParseBuffTypes(names) != kinds) fuzz::Fail("buff kinds do not read back");
    } catch (const std::invalid_argument&) {
    }
}

void RunInts(std::string_view text) {
    try {
        const auto values = BuffManager::ParseInts(Pieces(text));
        std::vector<std::string> texts;
        for (std::int32_t v : values)
            texts.push_back(std::to_string(v));
        if (BuffManager::ParseInts(texts) != values) fuzz::Fail("ints do not read back");
    } catch (const std::invalid_argument&) {
    }
}

void Seeds(const fuzz::AddSeed& add) {
    auto seed = [&](const char* name, Mode mode, std::string_view text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("kinds", Kinds, "Vertigo|Frozen|45");
    seed("kinds_bad", Kinds, "Vertigo|46");
    seed("ints", Ints, "1|-2|2147483647");
    seed("ints_bad", Ints, "1|2.5");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    if (static_cast<Mode>(selector % kModes) == Kinds)
        RunKinds(text);
    else
        RunInts(text);
    return 0;
}
