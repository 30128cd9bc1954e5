/*
 * Fills a battle ground's data from the fight's start notice and ties the map element to its fight
 * room. SetGround stores the notice and builds one simple record per participant; when the element
 * hides, the room id from that data tells MapBattleController which ground went away.
 */
#include "worldmap/battle/battle_ground.h"

#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/core/map/world_map_util.h"
#include "worldmap/elements/base/element_hash_id.h"

std::int32_t BattleGroundData::HashId() const {
    RW_PATCH(BattleGroundData, HashId);
    return Id() + ElementHashId::BattleGround;
}

void BattleGroundData::SetGround(const FightingStartResponse& data) {
    RW_PATCH(BattleGroundData, SetGround, data);
    fightRoomId = data.fightRoomId;
    SetId(EntityRoleUtil::GetFightRoomId(fightRoomId));
    listUserInfo = data.users;
    troops = data.heroes;
    fightType = static_cast<eFightType>(data.fightType);
    slotId = data.slotId;
    // Emptied first, so a second notice on the same data replaces the participants instead of
    // adding to them.
    simpleInfoList.clear();
    for (const UserInfo& user : listUserInfo) {
        // Only the simple list skips this user; listUserInfo still holds it.
        if (user.roleId == 0 && fightType == eFightType::Boss) continue;
        BattleUserInfoSimple& info = simpleInfoList.emplace_back();
        info.initData(user);
        info.fightType = data.fightType;
        info.fightRoomId = fightRoomId;
        for (const HeroInfoSimple& troop : troops)
            if (troop.roleId == user.roleId) info.AddTroops(troop.troopsId);
    }
}

BattleGround::BattleGround(std::shared_ptr<const IMapPosTramsform> tramsform) : Base(std::move(tramsform)) {
    RW_PATCH_CTOR(BattleGround, tramsform);
    isMore = -1;
}

bool BattleGround::OnShow(engine::Transform* parent) {
    RW_PATCH(BattleGround, OnShow, parent);
    // Back to the constructor's value, so a ground shown again does not keep the state of its last
    // showing.
    isMore = -1;
    return Base::OnShow(parent);
}

void BattleGround::OnHide() {
    RW_PATCH(BattleGround, OnHide);
    Base::OnHide();
    // Without data there is no room id to report.
    if (const BattleGroundData* data = Data())
        MapBattleController::Instance().NotifyHideGround(data->fightRoomId);
}

void BattleGround::OnEntityLoaded(bool isLoaded) {
    RW_PATCH(BattleGround, OnEntityLoaded, isLoaded);
    Base::OnEntityLoaded(isLoaded);
}

eFightType BattleGround::fightTypeVal() const {
    RW_PATCH(BattleGround, fightTypeVal);
    const BattleGroundData* data = Data();
    // Without data the ground counts as a city ground.
    return data ? data->fightType : eFightType::CityGround;
}
