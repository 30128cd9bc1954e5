// The map battles' records as classes the scripts make and read (CS.StateSync(), ...): each field
// by its name, the lists as host lists, the enums of their kinds as constant tables. The
// controller takes them as they are or as script tables keyed by the same names.
#include "script/lua/script_binder.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_info.h"

// The strings are the names the scripts use. The compiler checks the member pointer beside each
// string but not the string itself, so a misspelt name still builds and fails only in a script.
// Script tables use the same keys, so renaming a field here also affects scripts that pass tables.
// A new record field stays out of reach of the bound class until it gets a line here.
void MapBattleRecordScripts::BindScript(ScriptBinder& b) {
    // The values run from 2 to 7, so the fightType of a newly made record, which is 0, matches
    // none of these constants.
    b.Enum<eFightType>({{"CityGround", eFightType::CityGround},
                        {"Wild", eFightType::Wild},
                        {"MeetType", eFightType::MeetType},
                        {"Boss", eFightType::Boss},
                        {"CampBoss", eFightType::CampBoss},
                        {"CampMonster", eFightType::CampMonster}});
    // The values run from 0 to 16 without a gap. A new kind needs an entry in the enum, one here
    // and one in the name table of SyncTypeName, which is indexed by value.
    b.Enum<SyncType>({{"DEFAULT_SyncType", SyncType::DEFAULT_SyncType},
                      {"Move", SyncType::Move},
                      {"TargetChange", SyncType::TargetChange},
                      {"BuffChange", SyncType::BuffChange},
                      {"SpeedChange", SyncType::SpeedChange},
                      {"AddORRemoveObject", SyncType::AddORRemoveObject},
                      {"Attack", SyncType::Attack},
                      {"Stop", SyncType::Stop},
                      {"HpChange", SyncType::HpChange},
                      {"PowerChange", SyncType::PowerChange},
                      {"NewPushAtk", SyncType::NewPushAtk},
                      {"NewPushMove", SyncType::NewPushMove},
                      {"MoveError", SyncType::MoveError},
                      {"MoveAndAttack", SyncType::MoveAndAttack},
                      {"AvatarMonster", SyncType::AvatarMonster},
                      {"MoveAndSkill", SyncType::MoveAndSkill},
                      {"ShiQiChange", SyncType::ShiQiChange}});
    // The values run from 0 to 7 and then jump to 21 and 22, so they cannot serve as positions in
    // a dense list. A new Target starts with DEFAULT_AttackType.
    b.Enum<AttackType>({{"DEFAULT_AttackType", AttackType::DEFAULT_AttackType},
                        {"Hit", AttackType::Hit},
                        {"Miss", AttackType::Miss},
                        {"Cri", AttackType::Cri},
                        {"Immune", AttackType::Immune},
                        {"Skill", AttackType::Skill},
                        {"WuShenSkill", AttackType::WuShenSkill},
                        {"NewCri", AttackType::NewCri},
                        {"AddHp", AttackType::AddHp},
                        {"Dropped", AttackType::Dropped}});
    // AddObjectResponse carries this kind and Pack copies it unchanged into BattleArmyInfo. The
    // digest hashes it by its number, so renumbering the enum changes the digests.
    b.Enum<SpriteType>({{"DEFAULT_SpriteType", SpriteType::DEFAULT_SpriteType},
                        {"FightHeroSprite", SpriteType::FightHeroSprite},
                        {"SoldierSprite", SpriteType::SoldierSprite},
                        {"CitySprite", SpriteType::CitySprite},
                        {"MoveSprite", SpriteType::MoveSprite},
                        {"BossSprite", SpriteType::BossSprite},
                        {"NewFightHeroSprite", SpriteType::NewFightHeroSprite},
                        {"CityBossSprite", SpriteType::CityBossSprite},
                        {"LittleSprite", SpriteType::LittleSprite},
                        {"TowerCitySprite", SpriteType::TowerCitySprite}});

    // One slot of a formation. Pack also builds such a slot for a boss, so in a packed list heroId
    // can hold a boss id. The digest of an added object takes in these fields except headIcon.
    b.Class<FormationInfo>()
        .Constructor<>()
        .Field("heroId", &FormationInfo::heroId)
        .Field("headIcon", &FormationInfo::headIcon)
        .Field("soldierId", &FormationInfo::soldierId)
        .Field("soldierNum", &FormationInfo::soldierNum)
        .Field("maxHp", &FormationInfo::maxHp);
    // BattleUserInfoSimple::initData copies these seven fields one by one; a field added here does
    // not reach that class until it is copied there too.
    b.Class<UserInfo>()
        .Constructor<>()
        .Field("roleId", &UserInfo::roleId)
        .Field("icon", &UserInfo::icon)
        .Field("headUrl", &UserInfo::headUrl)
        .Field("legionIndex", &UserInfo::legionIndex)
        .Field("legionIcon", &UserInfo::legionIcon)
        .Field("nickname", &UserInfo::nickname)
        .Field("slotId", &UserInfo::slotId);
    // Despite its singular name, heroId is a list here, while in FormationInfo it is a single
    // number.
    b.Class<HeroInfoSimple>()
        .Constructor<>()
        .Field("roleId", &HeroInfoSimple::roleId)
        .Field("heroId", &HeroInfoSimple::heroId)
        .Field("troopsId", &HeroInfoSimple::troopsId)
        .Field("legionIndex", &HeroInfoSimple::legionIndex);
    // The fightType is a plain integer, not eFightType, so a number outside the enum can be stored
    // and has to be handled by the reader. Entries of users and heroes both carry a roleId, by
    // which the two lists can be matched.
    b.Class<FightingStartResponse>()
        .Constructor<>()
        .Field("fightRoomId", &FightingStartResponse::fightRoomId)
        .Field("pos", &FightingStartResponse::pos)
        .Field("fieldRadius", &FightingStartResponse::fieldRadius)
        .Field("users", &FightingStartResponse::users)
        .Field("heroes", &FightingStartResponse::heroes)
        .Field("fightType", &FightingStartResponse::fightType)
        .Field("slotId", &FightingStartResponse::slotId);
    // The key is spelled RemianTime in the record and for the scripts alike; correcting it on one
    // side would break the other. isAdd starts false, so a script that means an addition has to
    // set it.
    b.Class<BuffResponse>()
        .Constructor<>()
        .Field("index", &BuffResponse::index)
        .Field("isAdd", &BuffResponse::isAdd)
        .Field("buffId", &BuffResponse::buffId)
        .Field("RemianTime", &BuffResponse::RemianTime);
    // HasArmyData is not bound, but its rule applies to objects made by scripts: there must be a
    // bossId above 0 or at least one formation slot. An object with bossId 12 and no slots passes,
    // one with bossId 0 and no slots does not. The direction is a point, unlike the integer of
    // that name in MoveResponse.
    b.Class<AddObjectResponse>()
        .Constructor<>()
        .Field("index", &AddObjectResponse::index)
        .Field("position", &AddObjectResponse::position)
        .Field("direction", &AddObjectResponse::direction)
        .Field("formationInfo", &AddObjectResponse::formationInfo)
        .Field("nikeName", &AddObjectResponse::nikeName)
        .Field("speed", &AddObjectResponse::speed)
        .Field("positions", &AddObjectResponse::positions)
        .Field("targetIndex", &AddObjectResponse::targetIndex)
        .Field("buffs", &AddObjectResponse::buffs)
        .Field("teamId", &AddObjectResponse::teamId)
        .Field("initHp", &AddObjectResponse::initHp)
        .Field("maxHp", &AddObjectResponse::maxHp)
        .Field("soldierNum", &AddObjectResponse::soldierNum)
        .Field("spriteType", &AddObjectResponse::spriteType)
        .Field("troopsId", &AddObjectResponse::troopsId)
        .Field("power", &AddObjectResponse::power)
        .Field("roleId", &AddObjectResponse::roleId)
        .Field("legionIndex", &AddObjectResponse::legionIndex)
        .Field("slotId", &AddObjectResponse::slotId)
        .Field("shiQi", &AddObjectResponse::shiQi)
        .Field("bossId", &AddObjectResponse::bossId)
        .Field("showHeroId", &AddObjectResponse::showHeroId)
        .Field("formationLevel", &AddObjectResponse::formationLevel)
        .Field("headIcon", &AddObjectResponse::headIcon)
        .Field("fight", &AddObjectResponse::fight);
    // A newly made record has frameIndex 0, which does not count as an ended room; that takes a
    // value below 0.
    b.Class<FightRoomInfoResponse>()
        .Constructor<>()
        .Field("fightRoomId", &FightRoomInfoResponse::fightRoomId)
        .Field("pos", &FightRoomInfoResponse::pos)
        .Field("objects", &FightRoomInfoResponse::objects)
        .Field("frameIndex", &FightRoomInfoResponse::frameIndex);
    b.Class<FightRoomInfoRequest>().Constructor<>().Field("fightRoomId", &FightRoomInfoRequest::fightRoomId);
    // Names a frame, a kind and a target but no room, unlike SyncFrameIndex, which pairs the frame
    // with its room id.
    b.Class<SyncRequest>()
        .Constructor<>()
        .Field("frameIndex", &SyncRequest::frameIndex)
        .Field("syncType", &SyncRequest::syncType)
        .Field("targetIndex", &SyncRequest::targetIndex);
    b.Class<SyncFrameIndex>()
        .Constructor<>()
        .Field("fightRoomId", &SyncFrameIndex::fightRoomId)
        .Field("frameIndex", &SyncFrameIndex::frameIndex);
    // A unit's speed can also arrive inside a MoveResponse. The two parts are separate in
    // StateSync, and the digest takes in both when both are set.
    b.Class<SpeedChangeResponse>()
        .Constructor<>()
        .Field("index", &SpeedChangeResponse::index)
        .Field("speed", &SpeedChangeResponse::speed);
    // Power is a 32-bit whole number, as in AddObjectResponse, whereas speed is a float.
    b.Class<PowerChangeResponse>()
        .Constructor<>()
        .Field("index", &PowerChangeResponse::index)
        .Field("power", &PowerChangeResponse::power);
    // One isAdd flag holds for the whole list, so adding some objects and removing others takes
    // two state changes. The frameIndex here stands beside the one in StateSync; the digest reads
    // neither and uses the index given to AddFrame.
    b.Class<AddOrRemoveObjectsResponse>()
        .Constructor<>()
        .Field("frameIndex", &AddOrRemoveObjectsResponse::frameIndex)
        .Field("isAdd", &AddOrRemoveObjectsResponse::isAdd)
        .Field("objects", &AddOrRemoveObjectsResponse::objects);
    // Because a speed of 0 is not applied, a script can leave it unset to send a path without a
    // change of speed.
    b.Class<MoveResponse>()
        .Constructor<>()
        .Field("index", &MoveResponse::index)
        .Field("speed", &MoveResponse::speed)
        .Field("positions", &MoveResponse::positions)
        .Field("responsefromFrameIndex", &MoveResponse::responsefromFrameIndex)
        .Field("direction", &MoveResponse::direction);
    // Hit points (loss, current, maxHp) are 64-bit, the soldier counts 32-bit. The digest takes in
    // index, loss, current and maxHp, so a difference in attackType alone does not show there.
    b.Class<Target>()
        .Constructor<>()
        .Field("index", &Target::index)
        .Field("loss", &Target::loss)
        .Field("attackType", &Target::attackType)
        .Field("current", &Target::current)
        .Field("maxHp", &Target::maxHp)
        .Field("shiQi", &Target::shiQi)
        .Field("soldierNum", &Target::soldierNum)
        .Field("thisSoldierNum", &Target::thisSoldierNum);
    // Each record has one attacker and a list of targets. StateSync holds a list of these records,
    // so one state change can carry the blows of several attackers. heroSkill is a number, not a
    // flag.
    b.Class<AttackResponse>()
        .Constructor<>()
        .Field("attacker", &AttackResponse::attacker)
        .Field("skillId", &AttackResponse::skillId)
        .Field("targets", &AttackResponse::targets)
        .Field("mainTargetID", &AttackResponse::mainTargetID)
        .Field("heroSkill", &AttackResponse::heroSkill);
    // The parts a sync type does not carry read nil; each part is set and read whole.
    b.Class<StateSync>()
        .Constructor<>()
        .Field("frameIndex", &StateSync::frameIndex)
        .Field("fightRoomId", &StateSync::fightRoomId)
        .Field("syncType", &StateSync::syncType)
        .Field("targetIndex", &StateSync::targetIndex)
        .Field("speedChange", &StateSync::speedChange)
        .Field("addOrRemoveObject", &StateSync::addOrRemoveObject)
        .Field("buffResponse", &StateSync::buffResponse)
        .Field("moveResponse", &StateSync::moveResponse)
        .Field("attackResponse", &StateSync::attackResponse)
        .Field("powerChange", &StateSync::powerChange)
        .Field("atkHps", &StateSync::atkHps);
    // aliveIndex is optional and starts absent, so a missing list and an empty one are different
    // answers and a reader has to check for nil before going through it.
    b.Class<FightingEndResponse>()
        .Constructor<>()
        .Field("fightRoomId", &FightingEndResponse::fightRoomId)
        .Field("pos", &FightingEndResponse::pos)
        .Field("winRoleId", &FightingEndResponse::winRoleId)
        .Field("winTeamId", &FightingEndResponse::winTeamId)
        .Field("roleIdOld", &FightingEndResponse::roleIdOld)
        .Field("legionIndex", &FightingEndResponse::legionIndex)
        .Field("itemId", &FightingEndResponse::itemId)
        .Field("nicknameUser", &FightingEndResponse::nicknameUser)
        .Field("nicknameCity", &FightingEndResponse::nicknameCity)
        .Field("frameIndex", &FightingEndResponse::frameIndex)
        .Field("aliveIndex", &FightingEndResponse::aliveIndex)
        .Field("slotId", &FightingEndResponse::slotId)
        .Field("legionIndexOld", &FightingEndResponse::legionIndexOld)
        .Field("nicknameWin", &FightingEndResponse::nicknameWin);
    // The element type of fightTroops in CheckFightRoomResponse, pairing a troop id with a
    // position.
    b.Class<CheckFightTroops>()
        .Constructor<>()
        .Field("troopsId", &CheckFightTroops::troopsId)
        .Field("position", &CheckFightTroops::position);
    // The four lists are optional and start absent, so a script may find nil where it expects an
    // empty list. exist and notExist hold 64-bit ids, notExistTroopsId 32-bit ones like troopsId
    // elsewhere.
    b.Class<CheckFightRoomResponse>()
        .Constructor<>()
        .Field("exist", &CheckFightRoomResponse::exist)
        .Field("notExist", &CheckFightRoomResponse::notExist)
        .Field("notExistTroopsId", &CheckFightRoomResponse::notExistTroopsId)
        .Field("fightTroops", &CheckFightRoomResponse::fightTroops);
    // initData has to run before AddTroops, since it empties the troop list. It leaves fightType
    // and fightRoomId alone, so those are set on their own. AddTroops appends without looking for
    // duplicates: adding 7 twice stores it twice.
    b.Class<BattleUserInfoSimple>()
        .Constructor<>()
        .Field("roleId", &BattleUserInfoSimple::roleId)
        .Field("icon", &BattleUserInfoSimple::icon)
        .Field("headUrl", &BattleUserInfoSimple::headUrl)
        .Field("legionIndex", &BattleUserInfoSimple::legionIndex)
        .Field("legionIcon", &BattleUserInfoSimple::legionIcon)
        .Field("nickname", &BattleUserInfoSimple::nickname)
        .Field("slotId", &BattleUserInfoSimple::slotId)
        .Field("troops", &BattleUserInfoSimple::troops)
        .Field("fightType", &BattleUserInfoSimple::fightType)
        .Field("fightRoomId", &BattleUserInfoSimple::fightRoomId)
        .Method("initData", &BattleUserInfoSimple::initData)
        .Method("AddTroops", &BattleUserInfoSimple::AddTroops);
    // Several of these fields, such as index, roleId and formationInfo, are inherited from
    // MarchArmyInfo and are listed here so that scripts reach them on this class. Pack is offered
    // to the scripts, Unpack is not. After Pack the slots may stand in another order than in the
    // response, as the shown hero's slot is moved to the front.
    b.Class<BattleArmyInfo>()
        .Constructor<>()
        .Field("position", &BattleArmyInfo::position)
        .Field("direction", &BattleArmyInfo::direction)
        .Field("nikeName", &BattleArmyInfo::nikeName)
        .Field("positions", &BattleArmyInfo::positions)
        .Field("buffs", &BattleArmyInfo::buffs)
        .Field("teamId", &BattleArmyInfo::teamId)
        .Field("targetIndex", &BattleArmyInfo::targetIndex)
        .Field("slotId", &BattleArmyInfo::slotId)
        .Field("index", &BattleArmyInfo::index)
        .Field("roleId", &BattleArmyInfo::roleId)
        .Field("troopsId", &BattleArmyInfo::troopsId)
        .Field("power", &BattleArmyInfo::power)
        .Field("speed", &BattleArmyInfo::speed)
        .Field("legionIndex", &BattleArmyInfo::legionIndex)
        .Field("maxHp", &BattleArmyInfo::maxHp)
        .Field("initHp", &BattleArmyInfo::initHp)
        .Field("showHeroId", &BattleArmyInfo::showHeroId)
        .Field("formationInfo", &BattleArmyInfo::formationInfo)
        .Field("spriteType", &BattleArmyInfo::spriteType)
        .Field("formationLevel", &BattleArmyInfo::formationLevel)
        .Field("fight", &BattleArmyInfo::fight)
        .Method("Pack", &BattleArmyInfo::Pack);
}
