#pragma once
// The records of the battle analytics log (TbqStatistic): what the log keeps per round and per
// battle, the side records the report writes one key per field, and the report's status. Plain
// values: a copy is a deep copy, which is what the report's snapshot relies on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TbqStatistic {

enum class FightLogStatus : std::int32_t {
    FAILED = 0,
    SUCCESS = 1,
    START = 2,
    FIGHTING = 3,
    PING = 4,
};

enum class Camp : std::int32_t {
    Friend = 0,
    Enemy = 1,
};

// One unit's combat values at a round's start or end.
struct SoldierFightInfo {
    std::int32_t id = 0;
    std::int32_t lv = 0;
    std::int32_t seat = 0;
    std::int32_t seat_idx = 0;
    float atk = 0.0f;
    float def = 0.0f;
    float hp = 0.0f;
    float cri = 0.0f;
    float defcri = 0.0f;
    float hit = 0.0f;
    float eva = 0.0f;
    float reduce = 0.0f;
    std::string buff;
};

struct NumInfo {
    std::int32_t seat = 0;
    std::int32_t seat_idx = 0;
    float num = 0.0f;
    float num2 = 0.0f;
    float num3 = 0.0f;
};

struct SkillFireInfo {
    std::int32_t skill_id = 0;
    std::int64_t timestamp = 0;
    std::vector<NumInfo> damageList;
};

struct SkillFireTimesInfo {
    std::int32_t heroId = 0;
    std::int32_t skillId = 0;
    std::int32_t cnt = 0;
    float damage = 0.0f;
    float cure = 0.0f;
};

struct MapSkillInfo {
    std::int32_t seat = 0;
    std::int32_t seat_idx = 0;
    std::int32_t buffid = 0;
};

struct MapBuffInfo {
    std::int32_t team = 0;
    std::int32_t seat = 0;
    std::int32_t seat_idx = 0;
    std::int32_t buffId = 0;
    std::string skill_id;
    std::int64_t timestamp = 0;
    std::vector<MapSkillInfo> mapBuffList;  // never filled
};

struct MijiInfo {
    std::vector<std::int32_t> effect_miji;
    std::vector<std::int32_t> alternative_miji;
};

struct BattleNoInfo {
    std::int32_t useNum = 0;
    std::int32_t surplus = 0;
};

struct UserRankInfo {
    std::int32_t rank = 0;
};

struct CityScoreInfo {
    std::int64_t score = 0;
    std::int64_t hightScore = 0;
};

struct HeroSkillFireInfo {
    std::int32_t team = 0;
    std::int32_t hero_id = 0;
    std::int32_t skill_id = 0;
    std::int64_t timestamp = 0;
    std::vector<NumInfo> damageList;
};

// The value records of the report document, written as objects with one key per field.
struct FightJson {
    struct SoldierInfo {
        std::int32_t soldier_id = 0;
        std::int32_t soldier_steps = 0;
        std::int32_t soldier_grade = 0;
        std::int32_t soldier_equipage_id = 0;  // the equipment's level (the report's reader expects it here)
        std::int32_t soldier_equipage_lv = 0;  // the equipment's id
    };
    struct ArtifactInfo {
        std::int32_t artifactId = 0;
        std::int32_t quality = 0;
        std::int32_t refinedLevel = 0;
        std::int32_t intensifyLv = 0;
    };
    struct HeroInfo {
        std::int32_t id = 0;
        std::int32_t level = 0;
        std::int32_t quality = 0;
        std::int32_t star = 0;
        std::int32_t exp = 0;
        std::int32_t seat = 0;
        std::int32_t skin = 0;
        std::int32_t weapon_id = 0;
        std::int32_t weapon_level = 0;
        std::optional<std::string> weapon_up_info;  // absent without a weapon table
        std::int32_t hero_step = 0;
        std::int32_t rune_item_id = 0;  // never set
        std::int32_t equipmentId = 0;
        std::int32_t eqpLv = 0;
        std::int32_t campId = 0;
        std::int32_t aptitude = 0;
        std::int32_t showType = 0;
        ArtifactInfo artifactInfo;
    };
    struct GoHeroInfo {
        std::int32_t hero_id = 0;
        std::int32_t hero_level = 0;
        std::int32_t state = 0;
        std::int32_t layer = 0;
        std::int32_t career = 0;
        std::int32_t quality_id = 0;
        std::int32_t aptitude = 0;
    };
    struct EquipInfo {
        std::int32_t heroid = 0;
        std::int32_t equipid = 0;
        std::int32_t equiplv = 0;
        std::int32_t equipstar = 0;
        std::int32_t rune_item_id = 0;
    };
    struct PvpInfo {
        std::int32_t useid1 = 0;
        std::int32_t rank1 = 0;
        std::int32_t noblelv1 = 0;
        std::int32_t ce1 = 0;
        std::int32_t pvplevel = 0;
        std::int32_t userid2 = 0;
        std::int32_t rank2 = 0;
        std::int32_t noblelv2 = 0;
        std::int32_t ce2 = 0;
        std::int32_t pvplevel2 = 0;
    };
};

// Records of the namespace that nothing fills, kept for the scripts and readers that name them.
struct SoldierInfo {
    std::int32_t soldier_id = 0;
    std::int32_t soldier_steps = 0;
    std::int32_t soldier_grade = 0;
    std::int32_t soldier_equipage_id = 0;
    std::int32_t soldier_equipage_lv = 0;
};
struct HeroInfo {
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::int32_t quality = 0;
    std::int32_t star = 0;
    std::int64_t exp = 0;
    std::int32_t seat = 0;
    std::int32_t skin = 0;
    std::int32_t weapon_id = 0;
    std::int32_t weapon_level = 0;
    std::string weapon_up_info;
    std::int32_t hero_step = 0;
    std::int32_t rune_item_id = 0;
    std::int32_t equipmentId = 0;
    std::int32_t eqpLv = 0;
};
struct EquipInfo {
    std::int32_t heroid = 0;
    std::int32_t equipid = 0;
    std::int32_t equiplv = 0;
    std::int32_t equipstar = 0;
    std::int32_t rune_item_id = 0;
};
struct GridInfo {
    std::int32_t seat = 0;
    std::int32_t id = 0;
    std::int32_t lv = 0;
};
struct ItemInfo {
    std::int32_t id = 0;
    std::int32_t level = 0;
};

// An extension point nothing calls: OnSendReport does nothing.
class FightLog_Extend {
public:
    static void OnSendReport(FightLogStatus status, std::int32_t roundwin, std::int64_t duration,
                             std::int64_t roundduration);
};

// Decimal texts of ints; 0 to 999 come from a table built once.
class IntToStringHelp {
public:
    static constexpr std::int32_t MAXCACHECOUNT = 1000;
    static std::string ToStr(std::int32_t value);
};

}  // namespace TbqStatistic
