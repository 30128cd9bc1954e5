/*
 * Turns a stage's config rows into slot records and keeps them per stage. Rows are picked by
 * button type, each row's coordinate text is parsed before its angle text, and the finished list
 * is moved into a map under the stage id. Later calls for that stage return the stored list
 * without reading the rows again. One unreadable row abandons the whole list and stores nothing,
 * so the next call tries afresh. The formation table and the frame counter stand apart from this
 * path.
 */
#include "modes/troopflow/troop_flow_gather.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

namespace {

std::map<std::int32_t, std::vector<engine::Vector3>> MakeTroopFormations() {
    // Each pair is x and z; y is fixed at 1. For 3 units this gives (0, 1, 0.7), (-0.8, 1, -0.8)
    // and (0.8, 1, -0.8).
    const auto row = [](std::initializer_list<std::pair<float, float>> xz) {
        std::vector<engine::Vector3> v;
        for (const auto& [x, z] : xz)
            v.push_back(engine::Vector3{x, 1.0f, z});
        return v;
    };
    return {
        {1, row({{0, 0}})},
        {2, row({{-0.8f, 0}, {0.8f, 0}})},
        {3, row({{0, 0.7f}, {-0.8f, -0.8f}, {0.8f, -0.8f}})},
        {4, row({{-0.8f, 0.7f}, {0.8f, 0.7f}, {-0.8f, -0.8f}, {0.8f, -0.8f}})},
        {5, row({{0, 0}, {-1.34f, 0}, {1.34f, 0}, {0, 1.2f}, {0, -1.2f}})},
        {6, row({{-1.34f, 0.7f}, {0, 0.7f}, {1.34f, 0.7f}, {-1.34f, -0.7f}, {0, -0.7f}, {1.34f, -0.7f}})},
        {7, row({{-1.34f, 1.2f}, {0, 1.2f}, {1.34f, 1.2f}, {-1.34f, 0}, {0, 0}, {1.34f, 0}, {0, -1.2f}})},
        {8, row({{-1.34f, 1.2f},
                 {0, 1.2f},
                 {1.34f, 1.2f},
                 {-1.34f, 0},
                 {0, 0},
                 {1.34f, 0},
                 {-0.8f, -1.2f},
                 {0.8f, -1.2f}})},
        {9, row({{-1.34f, 1.2f},
                 {0, 1.2f},
                 {1.34f, 1.2f},
                 {-1.34f, 0},
                 {0, 0},
                 {1.34f, 0},
                 {-1.34f, -1.2f},
                 {0, -1.2f},
                 {1.34f, -1.2f}})},
    };
}

// Type 2 belongs to the enemy list; a row of any other type, such as 0, ends up in neither.
bool TroopHeroSide(std::int32_t buttonType) {
    return buttonType == 1 || buttonType == 3 || buttonType == 4 || buttonType == 5;
}

}  // namespace

const std::vector<engine::Vector3>* TroopFlowGather::SlotUnitRelativePos(std::int32_t count) {
    // Built once on the first call and never changed, so the returned pointer stays valid for the
    // rest of the run.
    static const auto table = MakeTroopFormations();
    auto it = table.find(count);
    return it == table.end() ? nullptr : &it->second;
}

// Empty parts do not hold a place: "1, ,3" sets x to 1 and y to 3, leaves z as it was and reports
// 2 parts. An empty text returns `into` unchanged with 0 parts.
std::optional<engine::Vector3> TroopFlowGather::ParseVector(const std::string& text, engine::Vector3 into,
                                                            std::size_t* parts) {
    std::string_view rest = text;
    std::size_t n = 0;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        // from_chars does not skip leading spaces, and trailing ones would fail the full-length
        // test below. Only spaces are trimmed, so a tab makes the text invalid.
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (!part.empty()) {
            float v = 0.0f;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The number must fill the whole part: "1.5x" stops at the x and rejects the entire
            // text.
            if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
            if (n == 0)
                into.x = v;
            else if (n == 1)
                into.y = v;
            else if (n == 2)
                into.z = v;
            // Parts beyond the third are counted and must still be numbers, but their values are
            // dropped.
            ++n;
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Written only on success; after a failed parse the caller's count is untouched.
    if (parts) *parts = n;
    return into;
}

std::shared_ptr<SlotBattleUnit> TroopFlowGather::OnResolverHeroConfig(std::int32_t _index,
                                                                      const ::type_fb_TroopFlow* _config) {
    RW_PATCH_OVERLOAD(TroopFlowGather, OnResolverHeroConfig, 1, _index, _config);
    auto record = std::make_shared<SlotBattleUnit>(_index, _config);
    const auto center = ParseVector(_config->slotCoordinate, engine::Vector3{});
    if (!center) return nullptr;
    // A component the angle text leaves out keeps the coordinate's value.
    const auto angles = ParseVector(_config->slotEulerAngles, *center);
    if (!angles) return nullptr;
    record->center = *center;
    record->eulerAngles = *angles;
    return record;
}

// The start line's z is fixed into the record here, and the record is then kept with its stage.
// enemyTargetZ must therefore be set before the stage's first enemy call; a later change does not
// reach stored records.
std::shared_ptr<SlotBattleUnit> TroopFlowGather::OnResolverMonsterConfig(std::int32_t _index,
                                                                         const ::type_fb_TroopFlow* _config) {
    RW_PATCH(TroopFlowGather, OnResolverMonsterConfig, _index, _config);
    auto record = std::make_shared<SlotBattleUnit>(_index, _config);
    std::size_t parts = 0;
    auto center = ParseVector(_config->slotCoordinate, engine::Vector3{}, &parts);
    if (!center) return nullptr;
    // Replaced before the angles are parsed, so they inherit the new z. With enemyTargetZ 14,
    // "2,0,9" becomes (2, 0, 14), and the angle text "0,180" gives (0, 180, 14).
    if (parts >= 3) center->z = enemyTargetZ;
    const auto angles = ParseVector(_config->slotEulerAngles, *center);
    if (!angles) return nullptr;
    record->center = *center;
    record->eulerAngles = *angles;
    return record;
}

const SlotBattleUnitList* TroopFlowGather::OnResolverHeroConfig(std::int32_t _fbId, const Rows& _configs) {
    RW_PATCH(TroopFlowGather, OnResolverHeroConfig, _fbId, _configs);
    if (auto it = mPlayerGridBattleHeroMaping.find(_fbId); it != mPlayerGridBattleHeroMaping.end())
        return &it->second;
    SlotBattleUnitList list;
    for (std::size_t k = 0; k < _configs.size(); ++k) {
        if (!_configs[k] || !TroopHeroSide(_configs[k]->slotButtonType)) continue;
        // The index is the row's place in the full list, not among the hero rows: types 1, 2, 3
        // give hero indices 0 and 2.
        auto record = OnResolverHeroConfig(static_cast<std::int32_t>(k), _configs[k]);
        if (!record) {
            engine::Debug::LogError(
                fmt::format("troop stage {} row {}: bad coordinate or angle text", _fbId, k));
            return nullptr;
        }
        list.push_back(std::move(record));
    }
    // A stage without matching rows stores an empty list, which is returned as a valid pointer,
    // unlike the null of a failed parse. Map entries do not move, so earlier pointers survive when
    // other stages are added.
    return &(mPlayerGridBattleHeroMaping[_fbId] = std::move(list));
}

const SlotBattleUnitList* TroopFlowGather::OnResolverEnemyConfig(std::int32_t _fbId, const Rows& _configs) {
    RW_PATCH(TroopFlowGather, OnResolverEnemyConfig, _fbId, _configs);
    if (auto it = mPlayerGridBattleEnemyMaping.find(_fbId); it != mPlayerGridBattleEnemyMaping.end())
        return &it->second;
    SlotBattleUnitList list;
    for (std::size_t k = 0; k < _configs.size(); ++k) {
        if (!_configs[k] || _configs[k]->slotButtonType != 2) continue;
        auto record = OnResolverMonsterConfig(static_cast<std::int32_t>(k), _configs[k]);
        if (!record) {
            engine::Debug::LogError(
                fmt::format("troop stage {} row {}: bad coordinate or angle text", _fbId, k));
            return nullptr;
        }
        list.push_back(std::move(record));
    }
    return &(mPlayerGridBattleEnemyMaping[_fbId] = std::move(list));
}

bool TroopFlowGather::CountFrame() {
    RW_PATCH(TroopFlowGather, CountFrame);
    // A zero or negative interval switches the refresh off and also guards the modulo; cnt then
    // stands still. At 30, calls 1 to 29 answer false and call 30 answers true.
    if (intval <= 0 || ++cnt % intval != 0) return false;
    ++statusRefreshes;
    return true;
}

void TroopFlowGather::Update() {
    if (CountFrame()) updateStatus();
}
