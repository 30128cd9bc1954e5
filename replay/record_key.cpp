/*
 * Translates names to small numeric ids and back through two pairs of maps. The animation and
 * model pair is filled once from a fixed list; the asset path pair is replaced whenever
 * LoadKeysText runs. In both, ids count up from 1 in list order and 0 means unknown, so the order
 * of the names is part of what a recorded id means. Lookups before the first load find no asset
 * paths.
 */
#include "replay/record_key.h"

#include <array>
#include <vector>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/io/text_asset.h"
#include "util/asset_utility.h"
#include "util/e_res_cache_policy.h"
#include "util/p.h"

namespace {
// The id is the position plus one: "stay" is 1, "run" is 2, "skill5" is 42. Moving or inserting a
// name changes the meaning of ids in replays already recorded, while appending keeps them. Ids
// must stay below 128, as GetValueBool uses the top bit.
constexpr std::array<const char*, 42> kNames = {"stay",
                                                "run",
                                                "runStatic",
                                                "isRun",
                                                "die",
                                                "born",
                                                "attack",
                                                "attack2",
                                                "skill1",
                                                "skill2",
                                                "victory",
                                                "InfantryModel_30",
                                                "InfantryModel2_30",
                                                "InfantryModel3_30",
                                                "ArcherModel_30",
                                                "ArcherModel2_30",
                                                "ArcherModel3_30",
                                                "CavalryModel_30",
                                                "CavalryModel2_30",
                                                "CavalryModel3_30",
                                                "BirdModel_30",
                                                "BirdModel2_30",
                                                "BirdModel3_30",
                                                "PikemanModel_30",
                                                "PikemanModel2_30",
                                                "PikemanModel3_30",
                                                "SpiderModel2_30",
                                                "SnakeModel3_30",
                                                "ElephantModel",
                                                "OrangModel",
                                                "ZhongnuModule",
                                                "CatapultModel",
                                                "BanditArcherModel",
                                                "BanditInfantryModel",
                                                "BanditPikemanModel",
                                                "GiantModel_30",
                                                "GiantModel2_30",
                                                "GiantModel3_30",
                                                "breachContainer",
                                                "RuneinlayContainer",
                                                "skill4",
                                                "skill5"};
}  // namespace

// Each pair of maps holds the same entries in both directions and must be changed together. The
// animation maps are only read after construction.
struct RecordKey::Tables {
    std::uint8_t index_anim = 0;
    std::unordered_map<std::string, std::uint8_t> dic_anim;
    std::unordered_map<std::uint8_t, std::string> dic_anim_inv;
    std::unordered_map<std::string, std::uint16_t> dic_load;
    std::unordered_map<std::uint16_t, std::string> dic_load_div;

    Tables() {
        // The counter is raised before use, which keeps 0 free. A name listed twice would keep its
        // first id but still use up a number.
        for (const char* name : kNames)
            dic_anim.emplace(name, ++index_anim);
        for (const auto& [name, id] : dic_anim)
            dic_anim_inv.emplace(id, name);
    }
};

// Built on the first call, so other static initialisers may use the tables whatever the order they
// run in.
RecordKey::Tables& RecordKey::Get() {
    static Tables tables;
    return tables;
}

std::uint8_t RecordKey::GetValue(const std::string& name) {
    RW_PATCH_STATIC(RecordKey, GetValue, name);
    const auto& t = Get();
    auto it = t.dic_anim.find(name);
    // An unknown name is logged, as the fixed list is meant to be complete; GetValueLoad misses
    // silently instead.
    if (it == t.dic_anim.end()) {
        P::LogError("RecordKey GetValue Error=" + name);
        return 0;
    }
    return it->second;
}

std::uint8_t RecordKey::GetValueBool(const std::string& name, bool flag) {
    RW_PATCH_STATIC(RecordKey, GetValueBool, name, flag);
    const std::uint8_t id = GetValue(name);
    // An unknown name stays a plain 0 whatever the flag, so the value 0x80 never comes out. For a
    // known one such as "isRun", id 4, false gives 4 and true gives 132.
    if (id == 0) return 0;
    return static_cast<std::uint8_t>(flag ? (id | 0x80) : id);
}

std::string RecordKey::GetKey(std::uint8_t id) {
    RW_PATCH_STATIC(RecordKey, GetKey, id);
    const auto& t = Get();
    auto it = t.dic_anim_inv.find(id);
    if (it == t.dic_anim_inv.end()) {
        P::LogError("RecordKey GetKey Error=" + std::to_string(id));
        return {};
    }
    return it->second;
}

void RecordKey::GetKeyBool(std::uint8_t value, std::string& name, bool& flag) {
    RW_PATCH_STATIC(RecordKey, GetKeyBool, value, name, flag);
    // The reverse of GetValueBool: 132 gives true and id 4, "isRun". The top bit must be masked
    // off before the lookup, which knows only the plain ids.
    flag = (value & 0x80) != 0;
    name = GetKey(static_cast<std::uint8_t>(value & 0x7F));
}

void RecordKey::LoadKeys() {
    RW_PATCH_STATIC(RecordKey, LoadKeys);
    ResourceManager::Load(
        AssetUtility::GetConfig(kConfigName),
        [](engine::Object* asset) {
            // The cast gives null for a missing asset or another type, and the old table then
            // stays in use.
            if (auto* text = dynamic_cast<engine::TextAsset*>(asset)) LoadKeysText(text->Text());
            // Unloading comes after the parse because the text is read from the asset; the table
            // keeps its own copies of the lines.
            ResourceManager::UnLoadAsset(asset);
        },
        eResCachePolicy::NoCache);
}

void RecordKey::LoadKeysText(std::string_view text) {
    RW_PATCH_STATIC(RecordKey, LoadKeysText, text);
    auto& t = Get();
    // Both directions are emptied together, so no id of the former list survives.
    t.dic_load.clear();
    t.dic_load_div.clear();
    std::uint16_t next = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string line(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size()) {
            // A CRLF pair is stepped over as one line end. The text "a", CRLF, "b", LF, LF, "b"
            // gives a = 1 and b = 2; the empty line and the repeated b are skipped, and the last
            // line needs no line end.
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
        }
        // Skipped before the counter moves, so ids stay without gaps.
        if (line.empty() || t.dic_load.count(line)) continue;
        // Tested before the increment, because one more step would wrap the 16-bit counter to 0,
        // the mark of an unknown path.
        if (next == 65535) {
            P::LogError("RecordKey LoadKeys: more than 65535 asset paths, the rest take no id");
            break;
        }
        ++next;
        t.dic_load.emplace(line, next);
        t.dic_load_div.emplace(next, line);
    }
}

std::uint16_t RecordKey::GetValueLoad(const std::string& path) {
    RW_PATCH_STATIC(RecordKey, GetValueLoad, path);
    const auto& t = Get();
    auto it = t.dic_load.find(path);
    // A miss is an expected result: the recorder then writes the path itself into the event in
    // place of an id.
    return it == t.dic_load.end() ? 0 : it->second;
}

std::string RecordKey::GetKeyLoad(std::uint16_t id) {
    RW_PATCH_STATIC(RecordKey, GetKeyLoad, id);
    const auto& t = Get();
    auto it = t.dic_load_div.find(id);
    // An unknown id gives an empty string, which can't be a real entry since empty lines are
    // skipped.
    return it == t.dic_load_div.end() ? std::string() : it->second;
}

std::size_t RecordKey::LoadCount() {
    RW_PATCH_STATIC(RecordKey, LoadCount);
    return Get().dic_load.size();
}
