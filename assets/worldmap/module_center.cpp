/*
 * Turns map sizes and positions into grid counts and cell numbers, and keeps the two loaders in
 * static slots. The index methods read the changeable MapSize, MapPart and MapCullPart on each
 * call, so numbers can be compared only when they were computed under the same sizes.
 */
#include "assets/worldmap/module_center.h"

#include <cmath>
#include <utility>

#include "assets/worldmap/prefab_loader.h"
#include "config/data_manager.h"
#include "config/generated/records/map.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"

namespace {

std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader>& ModuleCenterAssetLoader() {
    static NoDestructor<std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader>> loader;
    return loader.get();
}

std::unique_ptr<WorldMapSystem::AssetLoad::PrefabLoader>& ModuleCenterPrefabLoader() {
    static NoDestructor<std::unique_ptr<WorldMapSystem::AssetLoad::PrefabLoader>> loader;
    return loader.get();
}

}  // namespace

WorldMapSystem::AssetLoad::PrefabLoader& ModuleCenter::prefabLoader() {
    auto& loader = ModuleCenterPrefabLoader();
    if (!loader) loader = std::make_unique<WorldMapSystem::AssetLoad::PrefabLoader>();
    return *loader;
}

void ModuleCenter::SetprefabLoader(std::unique_ptr<WorldMapSystem::AssetLoad::PrefabLoader> loader) {
    // Moving a loader in destroys the one held before, so a reference taken earlier from
    // prefabLoader() must not be used afterwards.
    ModuleCenterPrefabLoader() = std::move(loader);
}

WorldMapSystem::AssetLoad::AssetLoader& ModuleCenter::assetLoader() {
    auto& loader = ModuleCenterAssetLoader();
    if (!loader) loader = std::make_unique<WorldMapSystem::AssetLoad::AssetLoader>();
    return *loader;
}

void ModuleCenter::SetassetLoader(std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader> loader) {
    ModuleCenterAssetLoader() = std::move(loader);
}

engine::Vector2Int ModuleCenter::GridCells(engine::Vector2 size, engine::Vector2 cell, bool roundUp) {
    RW_PATCH_STATIC(ModuleCenter, GridCells, size, cell, roundUp);
    const auto side = [](float v) { return v > 0.0f && v <= kMaxMapSide; };  // false for NaN too
    // The negated >= rejects NaN as well as small cells; infinity would pass it, so isfinite is
    // tested separately.
    if (!side(size.x) || !side(size.y) || !(cell.x >= 1.0f) || !(cell.y >= 1.0f) || !std::isfinite(cell.x) ||
        !std::isfinite(cell.y))
        return {0, 0};
    const float cols = roundUp ? std::ceil(size.x / cell.x) : std::floor(size.x / cell.x);
    const float rows = roundUp ? std::ceil(size.y / cell.y) : std::floor(size.y / cell.y);
    // Each count can reach 65536, and 65536 * 65536 does not fit in 32 bits, hence the 64-bit
    // product. A 2080 x 3120 map with 40 x 60 cells gives 52 * 52 = 2704 and passes.
    if (static_cast<std::int64_t>(cols) * static_cast<std::int64_t>(rows) > kMaxGridCells) return {0, 0};
    return {static_cast<std::int32_t>(cols), static_cast<std::int32_t>(rows)};
}

engine::Vector2Int ModuleCenter::GetTerrainCount(std::int32_t mapId) {
    RW_PATCH_STATIC(ModuleCenter, GetTerrainCount, mapId);
    const ::map* row = DataManager::Instance().GetMapInfo(mapId);
    // The fallback matches the default MapSize: 2080 / 20 = 104 and 3120 / 20 = 156.
    if (!row) return {104, 156};
    return {row->width / 20, row->height / 20};
}

std::int32_t ModuleCenter::GetCullIndex(std::int32_t x, std::int32_t y) {
    RW_PATCH_STATIC(ModuleCenter, GetCullIndex, x, y);
    const float cullW = MapCullPart.x;
    const float cullH = MapCullPart.y;
    if (x < 0 || y < 0 || !(cullW >= 1.0f) || !(cullH >= 1.0f)) return 0;
    // With the default sizes there are 2080 / 160 = 13 columns. Position (200, 300) is in column
    // 1, row 1, counted from 0, so the result is 1 + 13 * 1 + 1 = 15.
    const auto cols = static_cast<std::int64_t>(std::ceil(std::fabs(MapSize.x / cullW)));
    const auto col = static_cast<std::int64_t>(static_cast<float>(x) / cullW);
    const auto row = static_cast<std::int64_t>(static_cast<float>(y) / cullH);
    return static_cast<std::int32_t>(col + cols * row + 1);
}

std::int32_t ModuleCenter::GetLogicIndex(std::int32_t x, std::int32_t y) {
    RW_PATCH_STATIC(ModuleCenter, GetLogicIndex, x, y);
    const auto partW = static_cast<std::int32_t>(MapPart.x);
    const auto partH = static_cast<std::int32_t>(MapPart.y);
    if (x < 0 || y < 0 || partW < 1 || partH < 1) return 0;
    const auto mapW = static_cast<std::int32_t>(MapSize.x);
    // A partial part counts as a whole one, so x = 40 is still column 1 and x = 41 is column 2.
    // With the defaults, (100, 130) gives column 3, row 3 and 3 + 2 * 52 = 107.
    const std::int64_t col = x / partW + (x % partW != 0 ? 1 : 0);
    const std::int64_t row = y / partH + (y % partH != 0 ? 1 : 0);
    return static_cast<std::int32_t>(col + (row - 1) * (mapW / partW));
}
