/*
 * Reads the colour settings from strict JSON, writes them back in the same shape and keeps one
 * loaded copy for all callers. FromJson works down through the Setting helpers, each extending a
 * dotted path, so the first wrong entry throws with its exact place. CurrentCfg turns such a throw
 * into one log line and a null answer, and remembers the content root that failed. The cached copy
 * and that root are function statics used without a lock, so calls to CurrentCfg and ResetCurrent
 * belong on one thread.
 */
#include "worldmap/elements/base/element_renderer_setting.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/io/text_asset.h"
#include "util/p.h"

namespace {

using SettingJson = nlohmann::ordered_json;

[[noreturn]] void SettingFail(const std::string& where, const std::string& what) {
    throw ElementRendererSettingError("Element Renderer Setting: " + where + ": " + what);
}

// Accepts exactly the given keys and answers the same object, so a caller can check and use it in
// one expression. Unknown keys are looked for first, so a misspelt "Sumer" is reported as unknown
// before "Summer" is reported as missing.
const SettingJson& SettingObject(const SettingJson& j, const std::string& where,
                                 std::initializer_list<const char*> keys) {
    if (!j.is_object()) SettingFail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known) SettingFail(where, "unknown entry \"" + key + "\"");
    }
    // The callers index with these keys afterwards, and operator[] on a const json does not check
    // for a missing one.
    for (const char* k : keys)
        if (!j.contains(k)) SettingFail(where, std::string("missing entry \"") + k + "\"");
    return j;
}

// Integers pass as well as fractions, so 1 and 1.0 read alike; 1e39 is a valid double but is
// refused as beyond float.
float SettingNumber(const SettingJson& j, const std::string& where) {
    if (!j.is_number()) SettingFail(where, "expected a number");
    const double v = j.get<double>();
    // Checked before the cast: a double beyond the float range does not convert.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        SettingFail(where, "not a finite float");
    return static_cast<float>(v);
}

// A bad third component of a spring day colour is reported as "InternalCity.Spring.Day[2]". The
// count and finiteness are checked, not the range, so a component of 2.5 passes.
engine::Color SettingColor(const SettingJson& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) SettingFail(where, "expected [r, g, b, a]");
    return {SettingNumber(j[0], where + "[0]"), SettingNumber(j[1], where + "[1]"),
            SettingNumber(j[2], where + "[2]"), SettingNumber(j[3], where + "[3]")};
}

DayNightColorGroup SettingGroup(const SettingJson& j, const std::string& where) {
    SettingObject(j, where, {"Day", "Night"});
    return {SettingColor(j["Day"], where + ".Day"), SettingColor(j["Night"], where + ".Night")};
}

ElementRendererCfg SettingCfg(const SettingJson& j, const std::string& where) {
    SettingObject(j, where, {"Spring", "Summer", "Autumn", "Winter", "Snow", "Lamplight"});
    ElementRendererCfg cfg;
    cfg.Spring = SettingGroup(j["Spring"], where + ".Spring");
    cfg.Summer = SettingGroup(j["Summer"], where + ".Summer");
    cfg.Autumn = SettingGroup(j["Autumn"], where + ".Autumn");
    cfg.Winter = SettingGroup(j["Winter"], where + ".Winter");
    cfg.Snow = SettingNumber(j["Snow"], where + ".Snow");
    cfg.Lamplight = SettingColor(j["Lamplight"], where + ".Lamplight");
    return cfg;
}

// The json number is a double, so 0.1f is written as 0.10000000149011612 and reads back as the
// same float. NaN or infinity would be dumped as null, which SettingNumber refuses.
SettingJson SettingColorOut(engine::Color c) {
    return SettingJson::array({c.r, c.g, c.b, c.a});
}

SettingJson SettingGroupOut(const DayNightColorGroup& g) {
    return {{"Day", SettingColorOut(g.Day)}, {"Night", SettingColorOut(g.Night)}};
}

// The library makes an object of a brace list when each item is a pair that starts with a string.
// The keys must match those SettingCfg demands, or the written text no longer reads back.
SettingJson SettingCfgOut(const ElementRendererCfg& c) {
    return {{"Spring", SettingGroupOut(c.Spring)},
            {"Summer", SettingGroupOut(c.Summer)},
            {"Autumn", SettingGroupOut(c.Autumn)},
            {"Winter", SettingGroupOut(c.Winter)},
            {"Snow", c.Snow},
            {"Lamplight", SettingColorOut(c.Lamplight)}};
}

}  // namespace

// The answer refers into this object and is valid only as long as it lives.
const DayNightColorGroup& ElementRendererCfg::Item(SeasonEnum season) const {
    switch (season) {
        case SeasonEnum::Winter:
            return Winter;
        case SeasonEnum::Spring:
            return Spring;
        case SeasonEnum::Summer:
            return Summer;
        case SeasonEnum::Autumn:
            return Autumn;
        default:
            break;
    }
    throw std::invalid_argument("key");
}

// Without a default case a compiler can point out a camp newly added to the enumeration; a value
// cast from a stray number still reaches the throw.
engine::Color ElementCampRendererCfg::Item(CampEnum camp) const {
    switch (camp) {
        case CampEnum::Neutral:
            return CampColorCfg.Neutral;
        case CampEnum::Friend:
            return CampColorCfg.Friend;
        case CampEnum::Enemy:
            return CampColorCfg.Enemy;
        case CampEnum::My:
            return CampColorCfg.My;
    }
    throw std::invalid_argument("camp");
}

ElementRendererSetting ElementRendererSetting::FromJson(std::string_view text) {
    // The false turns off the parser's own exceptions: bad text gives a discarded value, which the
    // next line turns into this class's error type.
    SettingJson j = SettingJson::parse(text, nullptr, false);
    if (j.is_discarded()) SettingFail("(root)", "not JSON");
    SettingObject(j, "(root)", {"InternalCity", "MapGrid", "FogColor", "WaterColor", "CampColor"});
    ElementRendererSetting s;
    s.InternalCity = SettingCfg(j["InternalCity"], "InternalCity");
    s.MapGrid = SettingCfg(j["MapGrid"], "MapGrid");
    s.FogColor = SettingCfg(j["FogColor"], "FogColor");
    s.WaterColor = SettingCfg(j["WaterColor"], "WaterColor");
    const SettingJson& camp = SettingObject(j["CampColor"], "CampColor", {"CampColorCfg"});
    const SettingJson& group =
        SettingObject(camp["CampColorCfg"], "CampColor.CampColorCfg", {"Neutral", "Friend", "Enemy", "My"});
    // Filled by position, so the order must follow the members of CampColorGroup; a swap would
    // compile and mix up the camps.
    s.CampColor.CampColorCfg = {SettingColor(group["Neutral"], "CampColor.CampColorCfg.Neutral"),
                                SettingColor(group["Friend"], "CampColor.CampColorCfg.Friend"),
                                SettingColor(group["Enemy"], "CampColor.CampColorCfg.Enemy"),
                                SettingColor(group["My"], "CampColor.CampColorCfg.My")};
    return s;
}

std::string ElementRendererSetting::ToJson() const {
    const CampColorGroup& g = CampColor.CampColorCfg;
    // The ordered json type keeps the entries in the order written here.
    SettingJson j = {
        {"InternalCity", SettingCfgOut(InternalCity)},
        {"MapGrid", SettingCfgOut(MapGrid)},
        {"FogColor", SettingCfgOut(FogColor)},
        {"WaterColor", SettingCfgOut(WaterColor)},
        {"CampColor",
         {{"CampColorCfg",
           {{"Neutral", SettingColorOut(g.Neutral)},
            {"Friend", SettingColorOut(g.Friend)},
            {"Enemy", SettingColorOut(g.Enemy)},
            {"My", SettingColorOut(g.My)}}}}},
    };
    return j.dump(2);
}

std::unique_ptr<ElementRendererSetting>& ElementRendererSetting::m_currentCfg() {
    static std::unique_ptr<ElementRendererSetting> cfg;
    return cfg;
}

namespace {

// The content root under which the asset last failed to load; none while no failure is kept.
std::optional<std::filesystem::path>& SettingFailedRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

const ElementRendererSetting* ElementRendererSetting::CurrentCfg() {
    RW_PATCH_STATIC(ElementRendererSetting, CurrentCfg);
    auto& cfg = m_currentCfg();
    // A loaded copy is answered whatever the content root is now; after a change of content only
    // ResetCurrent makes it load again.
    if (cfg) return cfg.get();
    auto& failedRoot = SettingFailedRoot();
    const std::filesystem::path root = engine::ContentRoot::Path();
    // A different root is worth another try, since the asset may exist there.
    if (failedRoot && *failedRoot == root) return nullptr;
    const std::string path = "Resources/" + std::string(kResourcePath) + ".json";
    try {
        const engine::TextAsset asset = engine::LoadTextAsset(path);
        // The assignment happens only once parsing has succeeded, so a failure leaves the cache
        // null.
        cfg = std::make_unique<ElementRendererSetting>(FromJson(asset.Text()));
        failedRoot.reset();
    } catch (const std::exception& e) {
        P::LogError(std::string("ElementRendererSetting: ") + e.what());
        failedRoot = root;
    }
    return cfg.get();
}

// Frees the object that earlier CurrentCfg calls pointed to, so callers must ask again instead of
// keeping the pointer.
void ElementRendererSetting::ResetCurrent() {
    m_currentCfg().reset();
    SettingFailedRoot().reset();
}
