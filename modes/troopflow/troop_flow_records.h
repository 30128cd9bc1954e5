#pragma once
// The plain records of a troop-flow stage layout: the slot kinds and looks, one layout record per
// slot row, and the unit values a slot would be built with.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"

class type_fb_TroopFlow;

enum class enTroopFlowSlotClassify : std::int32_t {
    No = 0,
    Hero = 1,
    Enemey = 2,
    Catapult = 3,
    Zhongnu = 4,
    BHero = 5
};

// Index into a slot's materials.
enum class enTroopFlowSlotStyle : std::int32_t {
    Empty = 0,
    GrayTransparent30 = 1,
    Plus = 2,
    BlueTransparent50 = 3,
    Dismiss = 4,
    LowerBattle = 5,
    NewKuang = 8,
};

struct SlotBattleUnitData {
    std::int32_t modelTid = 0;
    std::int32_t modelType = 0;
    std::int32_t modelStarLv = 0;
    std::int32_t modelLv = 0;
    std::int32_t modelQualityLv = 0;
    std::int32_t modelDegree = 0;
};

// One slot row of a stage: its position among all the stage's rows, the row, where the slot stands
// and the angles given to its units.
class SlotBattleUnit {
public:
    SlotBattleUnit(std::int32_t _index, const ::type_fb_TroopFlow* _config)
        : index(_index), config(_config) {}

    std::int32_t index = 0;
    const ::type_fb_TroopFlow* config = nullptr;
    engine::Vector3 center{};
    engine::Vector3 eulerAngles{};
    std::vector<SlotBattleUnitData> heros;
    std::vector<SlotBattleUnitData> monsters;
};

using SlotBattleUnitList = std::vector<std::shared_ptr<SlotBattleUnit>>;
