#pragma once
// The record of server-driven elements (cities, villages, buildings, the world boss): owner,
// server grid position, skin, level, camp and model variant, copied from the server's record.

#include <cstdint>

#include "platform/base/event.h"
#include "worldmap/elements/base/element_data_base.h"

class NetElementDataBase : public ElementDataBase {
public:
    std::int32_t level() const { return m_level; }
    void Setlevel(std::int32_t value) {
        if (m_level != value) m_level = value;
    }
    std::int32_t resIdx() const { return _resIdx; }
    void SetresIdx(std::int32_t value) { _resIdx = value; }
    // Copies roleId, level, skinId, x, y, brokenVillageResId, camp and resIdx; resId stays with
    // the creator, which picks the model by it.
    void SetData(const SimpleElementData* data) override;

    std::int64_t roleId = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t skinId = 0;
    std::int32_t brokenVillageResId = 0;
    bool isBattling = false;
    std::int32_t titleNodeY = 0;
    CampEnum camp = CampEnum::Neutral;
    // Handlers may come and go; nothing raises it.
    engine::Event<> ReplaceModelAct;

private:
    std::int32_t _resIdx = 0;
    std::int32_t m_level = -1;
};
