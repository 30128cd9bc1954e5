/*
 * Keeps map blocks in an insertion-ordered dictionary and mirrors them in the public list for
 * saving. Edits made through GetBlock or Item reach the list when OnBeforeSerialize copies them;
 * OnAfterDeserialize goes the other way. ToDataString reads the dictionary, not the list.
 */
#include "worldmap/core/map_block_config_mgr.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "assets/worldmap/module_center.h"
#include "foundation/patch/patch_hook.h"

MapBlockConfig& MapBlockConfigMgr::Item(std::int32_t key) {
    RW_PATCH(MapBlockConfigMgr, Item, key);
    auto it = m_dir.find(key);
    if (it == m_dir.end()) throw std::out_of_range("no map block " + std::to_string(key));
    // The ordered map's iterators give const access to the pair; value() is the way to a mutable
    // block.
    return it.value();
}

MapBlockConfig& MapBlockConfigMgr::GetBlock(std::int32_t id) {
    RW_PATCH_OVERLOAD(MapBlockConfigMgr, GetBlock, 0, id);
    auto it = m_dir.find(id);
    if (it == m_dir.end()) {
        MapBlockConfig block;
        block.id = id;
        it = m_dir.emplace(id, std::move(block)).first;
    }
    return it.value();
}

MapBlockConfig& MapBlockConfigMgr::GetBlock(float x, float y) {
    RW_PATCH_OVERLOAD(MapBlockConfigMgr, GetBlock, 1, x, y);
    // Truncated toward zero; coordinates beyond int32 (or NaN) land in cell 0.
    const auto toInt = [](float v) -> std::int32_t {
        // 2147483520 is the largest float below 2^31, so a value that passes fits the cast: 12.9
        // becomes 12, -3.7 becomes -3. NaN compares false and takes this branch too.
        if (!(std::fabs(v) < 2147483520.0f)) return -1;
        return static_cast<std::int32_t>(v);
    };
    return GetBlock(ModuleCenter::GetCullIndex(toInt(x), toInt(y)));
}

void MapBlockConfigMgr::OnBeforeSerialize() {
    RW_PATCH(MapBlockConfigMgr, OnBeforeSerialize);
    list.clear();
    for (const auto& [id, block] : m_dir)
        list.push_back(block);
}

void MapBlockConfigMgr::OnAfterDeserialize() {
    RW_PATCH(MapBlockConfigMgr, OnAfterDeserialize);
    // Filled aside and moved in at the end, so a throw on a repeated id does not touch m_dir.
    Blocks blocks;
    for (const MapBlockConfig& block : list)
        if (!blocks.emplace(block.id, block).second)
            throw std::invalid_argument("a map block with id " + std::to_string(block.id) +
                                        " is listed twice");
    m_dir = std::move(blocks);
}

void MapBlockConfigMgr::Clear() {
    RW_PATCH(MapBlockConfigMgr, Clear);
    m_dir.clear();
    list.clear();
}

// Block 7 with roads 1 and 2 and obstacle 5 gives "7,1|2,5"; an empty list leaves its field empty,
// as in "7,,5".
std::string MapBlockConfigMgr::ToDataString() const {
    RW_PATCH(MapBlockConfigMgr, ToDataString);
    std::string text =
        "块的id,路径Id集合,装饰物集合\r\nId,roadIds,obstacleIds\r\nint,List<int>,List<ushort>\r\n";
    for (const auto& [id, block] : m_dir)
        text += std::to_string(id) + "," + GetListToStr(block.roadIds) + "," +
                GetListToStr(block.obstacleIds) + "\r\n";
    return text;
}
