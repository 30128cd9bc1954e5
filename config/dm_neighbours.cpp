/*
 * Picks one model resource id from a building row's list and falls back to kDefaultModelResId,
 * after posting a report, when there is nothing to pick. The three public methods reject a null
 * row themselves, since the later messages need its Id, and then leave the list and range checks
 * to ModelResId. City building rows hold their ids as text, which SplitIds parses again on each
 * call.
 */
#include "config/dm_neighbours.h"

#include <charconv>
#include <string>
#include <vector>

#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/wildBuilding.h"
#include "foundation/patch/patch_hook.h"
#include "util/report_links.h"

namespace {

void PostModelError(const std::string& text) {
    ReportLinks::ErrorReporter()->PostException(text, "exception", "luaexception", "");
}

// `ids` null: the row has no list.
std::int32_t ModelResId(std::string_view what, std::int32_t id, const std::vector<std::int32_t>* ids,
                        std::int32_t resIdx) {
    const std::string name(what);
    if (!ids) {
        PostModelError(name + " cfg.ResId is Null!! cfg.Id = " + std::to_string(id));
        return WorldMapModelStatic::kDefaultModelResId;
    }
    // The sign is tested before the cast, which would turn a negative index into a huge one. For a
    // list of two ids, 0 and 1 pass, while -1 and 2 are reported and give the default.
    if (resIdx < 0 || static_cast<std::size_t>(resIdx) >= ids->size()) {
        PostModelError(name + " resIdx = " + std::to_string(resIdx) + ", ResId.Lenght = " +
                       std::to_string(ids->size()) + " 越界了!! cfg.Id = " + std::to_string(id));
        return WorldMapModelStatic::kDefaultModelResId;
    }
    return (*ids)[static_cast<std::size_t>(resIdx)];
}

// The "|"-separated ids of a city building's ResId text (the row's own cache is not const).
std::vector<std::int32_t> SplitIds(std::string_view text) {
    std::vector<std::int32_t> ids;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece that is not a whole number is left out rather than read as model 0.
        if (ec == std::errc() && end == piece.data() + piece.size()) ids.push_back(value);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return ids;
}

}  // namespace

std::int32_t WorldMapModelStatic::GetCitySkinModelResId(const citySkin* cfg, std::int32_t resIdx) {
    RW_PATCH(WorldMapModelStatic, GetCitySkinModelResId, cfg, resIdx);
    if (!cfg) {
        PostModelError("DataManager.GetCitySkinModelResId() citySkin is Null!!");
        return kDefaultModelResId;
    }
    // An empty list is read as no list, as a row without the column is.
    return ModelResId("citySkin", cfg->Id, cfg->ResId.empty() ? nullptr : &cfg->ResId, resIdx);
}

std::int32_t WorldMapModelStatic::GetCityBuildingModelResId(const cityBuilding* cfg, std::int32_t resIdx) {
    RW_PATCH(WorldMapModelStatic, GetCityBuildingModelResId, cfg, resIdx);
    if (!cfg) {
        PostModelError("DataManager.GetCityBuildingModelResId() cityBuilding is Null!!");
        return kDefaultModelResId;
    }
    const std::vector<std::int32_t> ids = SplitIds(cfg->ResId);
    // Whether there is a list is judged by the text, not by the parsed ids. The text "x" therefore
    // counts as a list of length 0 and is reported as an index out of range, not as a null list.
    return ModelResId("cityBuilding", cfg->Id, cfg->ResId.empty() ? nullptr : &ids, resIdx);
}

std::int32_t WorldMapModelStatic::GetWildBuildingModelResId(const wildBuilding* cfg, std::int32_t resIdx) {
    RW_PATCH(WorldMapModelStatic, GetWildBuildingModelResId, cfg, resIdx);
    if (!cfg) {
        PostModelError("DataManager.GetWildBuildingModelResId() wildBuilding is Null!!");
        return kDefaultModelResId;
    }
    return ModelResId("wildBuilding", cfg->Id, cfg->ResId.empty() ? nullptr : &cfg->ResId, resIdx);
}
