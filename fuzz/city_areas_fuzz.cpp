// The city-area readers of config, the first byte choosing: the area file (AreaData::Parse: areas
// or an AreaDataError) and DataManager's intersection file (kept members, refusals reported).
// What each keeps, written back in its file's form, reads back the same with nothing refused.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/area_data.h"
#include "config/data_manager.h"
#include "fuzz/fuzz_common.h"

namespace {

// With kModes at 2, an even selector byte picks the areas and an odd one the intersections.
enum Mode : std::uint8_t { Areas, Intersections, kModes };

std::filesystem::path Configs() {
    return std::filesystem::path(fuzz::SourceDir()) / "demo/Assets/Configs";
}

// The demo's area files each become a seed under their stem. The directory iterator throws when
// the folder is missing, so the demo's sources must be present.
void Seeds(const fuzz::AddSeed& add) {
    for (const auto& file : std::filesystem::directory_iterator(Configs()))
        if (file.path().extension() == ".area")
            add(file.path().stem().string(), fuzz::WithSelector(Areas, fuzz::ReadFile(file.path())));
    add("intersect", fuzz::WithSelector(Intersections, fuzz::ReadFile(Configs() / "intersectJson.txt")));
    // One ordinary member among odd ones: "03" spells the same number as "3", "+4" has a sign, "x"
    // is no number, 4294967295 is past a signed 32-bit integer while -2147483648 is its lowest
    // value, and the others hold a text or an object where numbers are expected.
    add("intersect_refused",
        fuzz::WithSelector(Intersections,
                           fuzz::AsBytes(R"({"3": [1, 2], "03": [9], "+4": [-2147483648], "x": [1],)"
                                         R"( "5": [1, "a"], "6": [4294967295], "7": {}})")));
}
RW_FUZZ_SEEDS(Seeds);

void RunAreas(std::string_view text) {
    std::shared_ptr<const AreaData> data;
    try {
        data = AreaData::Parse(text);
    } catch (const AreaDataError&) {
        return;
    }
    nlohmann::json areas = nlohmann::json::array();
    // The id is kept twice, as the map's key and inside the area. They are compared first because
    // only the key is written back.
    for (const auto& [id, area] : data->Areas()) {
        if (area.id != id) fuzz::Fail("an area is kept under another id");
        nlohmann::json points = nlohmann::json::array();
        for (const auto& p : area.points)
            points.push_back({p.x, p.y});
        areas.push_back({{"id", id}, {"points", std::move(points)}});
    }
    std::shared_ptr<const AreaData> again;
    try {
        // The double braces build an object with the single member "areas". A refusal of this text
        // is a failure, unlike a refusal of the input above.
        again = AreaData::Parse(nlohmann::json{{"areas", std::move(areas)}}.dump());
    } catch (const AreaDataError& e) {
        fuzz::Fail(std::string("the areas written back are refused: ") + e.what());
    }
    // The loop below looks up only the ids of the first read, so an area added by the second would
    // show up in the count alone.
    if (again->Count() != data->Count()) fuzz::Fail("the areas written back have another count");
    for (const auto& [id, area] : data->Areas()) {
        const AreaData::CityArea* other = again->Find(id);
        if (!other || other->points != area.points) fuzz::Fail("an area does not read back the same");
    }
}

void RunIntersections(std::string_view text) {
    DataManager::IntersectMap map;
    // Reports are ignored here, as the input may well be bad; a file refused as a whole must still
    // leave the map empty.
    if (!DataManager::ReadIntersections(text, map, [](const std::string&) {})) {
        if (!map.empty()) fuzz::Fail("a refused intersection file left members");
        return;
    }
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    // Keys go back as plain decimal text, so the written file has one spelling for each number.
    for (const auto& [key, list] : map)
        written[std::to_string(key)] = list;
    DataManager::IntersectMap again;
    // The reader can return true and still report single members, so the reports are counted apart
    // from the result.
    std::size_t refused = 0;
    if (!DataManager::ReadIntersections(written.dump(), again, [&](const std::string&) { ++refused; }))
        fuzz::Fail("the intersections written back are refused");
    if (refused != 0) fuzz::Fail("the intersections written back have refused members");
    fuzz::ExpectSame(map, again, "the intersection map");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string_view text = fuzz::AsText(rest);
    switch (static_cast<Mode>(selector % kModes)) {
        case Areas:
            RunAreas(text);
            break;
        case Intersections:
            RunIntersections(text);
            break;
        // Not reached, as the remainder is 0 or 1; naming it covers the enumerators without a
        // default.
        case kModes:
            break;
    }
    return 0;
}
