#pragma once
// The block editor's asset: road and obstacle ids grouped by map block (blocks in the order they
// were added), saved as its list of blocks and exported as text. Used by tools, not by the map.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "worldmap/core/map_block_config.h"

class MapBlockConfigMgr {
public:
    using Blocks = tsl::ordered_map<std::int32_t, MapBlockConfig>;

    void Init(Blocks dir) { m_dir = std::move(dir); }
    void Init() {}

    // A missing key throws std::out_of_range.
    MapBlockConfig& Item(std::int32_t key);
    std::size_t Count() const { return m_dir.size(); }
    bool ContainsKey(std::int32_t key) const { return m_dir.find(key) != m_dir.end(); }
    // The block of id, made empty and added when absent.
    MapBlockConfig& GetBlock(std::int32_t id);
    // The block of the cull cell of (x, |z|) (coordinates truncated to integers).
    MapBlockConfig& GetBlock(float x, float y);

    void OnBeforeSerialize();
    // Rebuilds the blocks from the list; a repeated id throws std::invalid_argument and leaves the
    // blocks as they were.
    void OnAfterDeserialize();
    void Clear();

    // Three header lines, then "id,roads,obstacles\r\n" a block (lists joined by '|').
    std::string ToDataString() const;
    template <class T>
    static std::string GetListToStr(const std::vector<T>& list) {
        std::ostringstream text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text << '|';
            text << +list[i];
        }
        return text.str();
    }

    std::vector<MapBlockConfig> list;

private:
    Blocks m_dir;
};
