// The hero skin text of the scripts' hero data ("skinId|skinLev" items joined by "&"): only its
// documented data error may come out, and a parsed collection written back reads the same.
#include <stdexcept>
#include <string>

#include "config/data_manager_links.h"
#include "fuzz/fuzz_common.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    add("two", fuzz::AsBytes("0|1&3|2"));
    add("one", fuzz::AsBytes("3|2"));
    add("empty_items", fuzz::AsBytes("&0|1&&3|2&"));
    add("short", fuzz::AsBytes("3"));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [worn, rest] = fuzz::SplitSelector(data, size);
    try {
        const HeroSkinCollection skins = HeroSkinCollection::Parse(7, worn, fuzz::AsText(rest));
        std::string text;
        for (const HeroSkin& s : skins.skinList)
            text += (text.empty() ? "" : "&") + std::to_string(s.skinId) + "|" + std::to_string(s.skinLev);
        const HeroSkinCollection again = HeroSkinCollection::Parse(7, worn, text);
        if (again.skinList.size() != skins.skinList.size()) fuzz::Fail("a skin text does not read back");
        for (std::size_t i = 0; i < skins.skinList.size(); ++i) {
            const HeroSkin& a = skins.skinList[i];
            const HeroSkin& b = again.skinList[i];
            if (a.skinId != b.skinId || a.skinLev != b.skinLev || a.isWear != b.isWear)
                fuzz::Fail("a skin text does not read back");
        }
        (void)skins.GetWearID();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
