// The guide's texts from the config tables and window templates: a step's command lists
// ("3|100_5") and a window's guide ids with their filter ("101,102" without "101"). Every command
// kept is one of the text's "_" parts, and no filtered id is queued.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/generated/records/worldMapGuide.h"
#include "fuzz/fuzz_common.h"
#include "guide/guide_cfg.h"
#include "guide/yindao_collect.h"
#include "util/splite_extend.h"

namespace {

// Puts one text in both command fields, so the two parsed lists must come out equal.
void RunGuideCommands(std::string_view text) {
    worldMapGuide row;
    row.Id = 1;
    row.tiggerBeforeCmds = std::string(text);
    row.accomplishAfterCmds = std::string(text);
    const Game::Guide::GuideCfg cfg(row);
    const auto* before = cfg.TiggerBeforeCmds();
    // Only an empty text leaves the list null; a text of just "_" must still give a list, even one
    // with no commands.
    if (text.empty() != (before == nullptr)) fuzz::Fail("an empty command text must leave the list unset");
    // One more than the underscores: "3|100_5" has two parts. It is an upper bound, so dropped
    // parts pass.
    std::size_t parts = 1;
    for (char c : text)
        parts += c == '_' ? 1 : 0;
    if (before && before->size() > parts) fuzz::Fail("more commands than parts");
    if (before && *before != *cfg.AccomplishAfterCmds())
        fuzz::Fail("the two lists read one text differently");
}

void RunGuideIds(std::string_view text) {
    // The first line break ends the ids and starts the filter; without one the whole text is ids
    // and the filter is empty. With ids "101,102,103" and filter "101", the result must not hold
    // 101.
    const std::size_t cut = text.find('\n');
    YindaoCollect collect;
    collect.yindaoIds = std::string(text.substr(0, cut));
    collect.filterIds = cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1));
    const std::string ids = collect.getCollectIds();
    // With no filter there is nothing to compare, but the call above has still been exercised.
    if (collect.filterIds.empty()) return;
    for (std::string_view id : SpliteExtend::SpliteComma(ids))
        for (std::string_view f : SpliteExtend::SpliteComma(collect.filterIds))
            if (id == f) fuzz::Fail("a filtered id was queued");
}

void GuideTextSeeds(const fuzz::AddSeed& add) {
    add("commands", fuzz::WithSelector(0, fuzz::AsBytes("3|100_5")));
    add("bad_command", fuzz::WithSelector(0, fuzz::AsBytes("7|x_8|9_99999999999")));
    add("ids", fuzz::WithSelector(1, fuzz::AsBytes("101,102,103\n101")));
}
RW_FUZZ_SEEDS(GuideTextSeeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input gives selector 0 and an empty text, which reaches the check for an unset
    // list.
    const fuzz::Split split = fuzz::SplitSelector(data, size);
    const std::string text(fuzz::AsText(split.rest));
    if (split.selector % 2 == 0)
        RunGuideCommands(text);
    else
        RunGuideIds(text);
    return 0;
}
