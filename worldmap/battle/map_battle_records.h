#pragma once
// The records a map battle exchanges with the scripts, which decode the server's messages: a
// battle seen starting, a room joined, one state change of one frame, a frame index, a battle's
// end and the answer of the fight-room check. Scripts pass the typed forms (bound as classes by
// MapBattleRecordScripts) or script tables keyed by the field names below (map_battle_tables.h
// converts those).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/position_2d.h"
#include "worldmap/battle/unit_info.h"

class ScriptBinder;

enum class eFightType : std::int32_t {
    CityGround = 2,
    Wild = 3,
    MeetType = 4,
    Boss = 5,
    CampBoss = 6,
    CampMonster = 7,
};

enum class SyncType : std::int32_t {
    DEFAULT_SyncType = 0,
    Move = 1,
    TargetChange = 2,
    BuffChange = 3,
    SpeedChange = 4,
    AddORRemoveObject = 5,
    Attack = 6,
    Stop = 7,
    HpChange = 8,
    PowerChange = 9,
    NewPushAtk = 10,
    NewPushMove = 11,
    MoveError = 12,
    MoveAndAttack = 13,
    AvatarMonster = 14,
    MoveAndSkill = 15,
    ShiQiChange = 16,
};
// The enumerator's name ("Move"), or the number for a value without one.
std::string SyncTypeName(SyncType type);

enum class AttackType : std::int32_t {
    DEFAULT_AttackType = 0,
    Hit = 1,
    Miss = 2,
    Cri = 3,
    Immune = 4,
    Skill = 5,
    WuShenSkill = 6,
    NewCri = 7,
    AddHp = 21,
    Dropped = 22,
};

struct UserInfo {
    std::int64_t roleId = 0;
    std::string icon;
    std::string headUrl;
    std::int64_t legionIndex = 0;
    std::string legionIcon;
    std::string nickname;
    std::int32_t slotId = 0;
};

struct HeroInfoSimple {
    std::int64_t roleId = 0;
    std::vector<std::int32_t> heroId;
    std::int32_t troopsId = 0;
    std::int64_t legionIndex = 0;
};

struct FightingStartResponse {
    std::int64_t fightRoomId = 0;
    Position2D pos;
    float fieldRadius = 0.0f;
    std::vector<UserInfo> users;
    std::vector<HeroInfoSimple> heroes;
    std::int32_t fightType = 0;
    std::int32_t slotId = 0;
};

struct BuffResponse {
    std::int32_t index = 0;
    bool isAdd = false;
    std::int32_t buffId = 0;
    std::int32_t RemianTime = 0;  // milliseconds
};

struct AddObjectResponse {
    std::int32_t index = 0;
    Position2D position;
    Position2D direction;
    std::vector<FormationInfo> formationInfo;
    std::string nikeName;
    float speed = 0.0f;
    std::vector<Position2D> positions;
    std::int32_t targetIndex = 0;
    std::vector<BuffResponse> buffs;
    std::int64_t teamId = 0;
    std::int64_t initHp = 0;
    std::int64_t maxHp = 0;
    std::int32_t soldierNum = 0;
    SpriteType spriteType = SpriteType::DEFAULT_SpriteType;
    std::int32_t troopsId = 0;
    std::int32_t power = 0;
    std::int64_t roleId = 0;
    std::int64_t legionIndex = 0;
    std::int32_t slotId = 0;
    std::int32_t shiQi = 0;
    std::int32_t bossId = 0;
    std::int32_t showHeroId = 0;
    std::int32_t formationLevel = 0;
    std::string headIcon;
    std::int64_t fight = 0;

    // A boss, or formation slots: what a room's army control is built from.
    bool HasArmyData() const { return bossId > 0 || !formationInfo.empty(); }
};

struct FightRoomInfoResponse {
    std::int64_t fightRoomId = 0;
    Position2D pos;
    std::vector<AddObjectResponse> objects;
    std::int32_t frameIndex = 0;  // negative: the room has ended on the server
};

struct FightRoomInfoRequest {
    std::int64_t fightRoomId = 0;
};

struct SyncRequest {
    std::int32_t frameIndex = 0;
    SyncType syncType = SyncType::DEFAULT_SyncType;
    std::int32_t targetIndex = 0;
};

struct SyncFrameIndex {
    std::int64_t fightRoomId = 0;
    std::int32_t frameIndex = 0;
};

struct SpeedChangeResponse {
    std::int32_t index = 0;
    float speed = 0.0f;
};

struct PowerChangeResponse {
    std::int32_t index = 0;
    std::int32_t power = 0;
};

struct AddOrRemoveObjectsResponse {
    std::int32_t frameIndex = 0;
    bool isAdd = false;
    std::vector<AddObjectResponse> objects;
};

struct MoveResponse {
    std::int32_t index = 0;
    float speed = 0.0f;  // applied when above 0
    std::vector<Position2D> positions;
    std::int32_t responsefromFrameIndex = 0;
    std::int32_t direction = 0;
};

struct Target {
    std::int32_t index = 0;
    std::int64_t loss = 0;
    AttackType attackType = AttackType::DEFAULT_AttackType;
    std::int64_t current = 0;
    std::int64_t maxHp = 0;
    std::int32_t shiQi = 0;
    std::int32_t soldierNum = 0;
    std::int32_t thisSoldierNum = 0;
};

struct AttackResponse {
    std::int32_t attacker = 0;
    std::int32_t skillId = 0;
    std::vector<Target> targets;
    std::int32_t mainTargetID = 0;
    std::int32_t heroSkill = 0;
};

// One state change of one frame. The optional parts are present only for the sync types that
// carry them (a list is null when absent, as the scripts send it).
struct StateSync {
    std::int32_t frameIndex = 0;
    std::int64_t fightRoomId = 0;
    SyncType syncType = SyncType::DEFAULT_SyncType;
    std::int32_t targetIndex = 0;
    std::optional<SpeedChangeResponse> speedChange;
    std::optional<AddOrRemoveObjectsResponse> addOrRemoveObject;
    std::optional<std::vector<BuffResponse>> buffResponse;
    std::optional<MoveResponse> moveResponse;
    std::optional<std::vector<AttackResponse>> attackResponse;
    std::optional<PowerChangeResponse> powerChange;
    std::optional<std::vector<std::int64_t>> atkHps;
};

struct FightingEndResponse {
    std::int64_t fightRoomId = 0;
    Position2D pos;
    std::int32_t winRoleId = 0;
    std::int32_t winTeamId = 0;
    std::int32_t roleIdOld = 0;
    std::int64_t legionIndex = 0;
    std::int32_t itemId = 0;
    std::string nicknameUser;
    std::string nicknameCity;
    std::int32_t frameIndex = 0;
    std::optional<std::vector<std::int32_t>> aliveIndex;
    std::int32_t slotId = 0;
    std::int64_t legionIndexOld = 0;
    std::string nicknameWin;
};

struct CheckFightTroops {
    std::int32_t troopsId = 0;
    Position2D position;
};

struct CheckFightRoomResponse {
    std::optional<std::vector<std::int64_t>> exist;
    std::optional<std::vector<std::int64_t>> notExist;
    std::optional<std::vector<std::int32_t>> notExistTroopsId;
    std::optional<std::vector<CheckFightTroops>> fightTroops;
};

// One shown participant of a battle ground with the ids of its troops.
class BattleUserInfoSimple {
public:
    std::int64_t roleId = 0;
    std::string icon;
    std::string headUrl;
    std::int64_t legionIndex = 0;
    std::string legionIcon;
    std::string nickname;
    std::int32_t slotId = 0;
    std::vector<std::int32_t> troops;
    std::int32_t fightType = 0;
    std::int64_t fightRoomId = 0;

    void initData(const UserInfo& u);
    void AddTroops(std::int32_t troopId);
};

// The unit information a room's army control is built from.
class BattleArmyInfo : public MarchArmyInfo {
public:
    Position2D position;
    Position2D direction;
    std::string nikeName;
    std::vector<Position2D> positions;
    std::vector<BuffResponse> buffs;
    std::int64_t teamId = 0;
    std::int32_t targetIndex = 0;
    std::int32_t slotId = 0;

    // Fills the info from a room object: a boss's slot goes first, then the shown hero's slot.
    void Pack(const AddObjectResponse& response);
    // The march part, then the room's: position, heading, name, path, buffs, team, hit points,
    // speed, power, status 2 (in battle), slot and sprite type.
    void Unpack(UnitModel& model) const override;
};

// The records above, their sub-records and enums as classes the scripts make and read.
struct MapBattleRecordScripts {
    static void BindScript(ScriptBinder& b);
};
