#pragma once
// The battle ground: the world-map element (kind 54) that marks where a fight room is fought and
// carries its participants for the scripts' display. It streams in and out with the other map
// elements; hiding it hides the room's render side.

#include <cstdint>
#include <memory>
#include <vector>

#include "worldmap/battle/map_battle_records.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/world_map_resize_element.h"

class BattleGroundData : public ElementDataBase {
public:
    std::int32_t HashId() const override;
    // Takes the start notice: the room, its participants (boss rooms leave out the boss side,
    // role id 0) and each participant's troop ids in the notice's order.
    void SetGround(const FightingStartResponse& data);

    std::int64_t fightRoomId = 0;
    std::vector<UserInfo> listUserInfo;
    std::vector<HeroInfoSimple> troops;
    std::vector<BattleUserInfoSimple> simpleInfoList;
    eFightType fightType = eFightType::CityGround;
    std::int32_t slotId = 0;
};

class BattleGround : public WorldMapResizeElement<BattleGroundData> {
    using Base = WorldMapResizeElement<BattleGroundData>;

public:
    explicit BattleGround(std::shared_ptr<const IMapPosTramsform> tramsform);

    bool OnShow(engine::Transform* parent) override;
    void OnHide() override;
    void OnEntityLoaded(bool isLoaded) override;
    eFightType fightTypeVal() const;

    float reqJoinSimpleTime = 0.0f;
    float reqJoinMoreTime = 0.0f;
    std::int32_t isMore = -1;
};
