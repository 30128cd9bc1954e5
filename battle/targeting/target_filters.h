#pragma once
// Whom an action may hit (FindTargetRangeType: camp, unit types, route, soldier kinds) and around
// whom its area lies (CenterPointType), built from their config records or texts. Both are value
// types, never changed after construction; the grid, quad-tree and shape searches read their
// tag arrays, one entry per enumeration member, so each unit test is a lookup. The listed types and
// kinds are shared by a filter's copies (the parse caches hand filters out by value).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/targeting/shared_list.h"
#include "config/generated/table_enums.h"

class TDSkillCenter;
class TDSkillFindTagetRange;

class FindTargetRangeType {
public:
    // Members of SkillTargetType, SkillTargetAttackType and GlobalData.SoldierKind.
    static constexpr std::size_t kTargetTypeCount = 21;
    static constexpr std::size_t kRouteCount = 3;
    static constexpr std::size_t kSoldierKindCount = 9;

    // The default filter of a missing record: source 0, camp Both, types {Both}, route Both,
    // kinds {None}.
    FindTargetRangeType();
    FindTargetRangeType(std::int32_t sourceDataString, SkillTargetCampType targetCampType,
                        std::vector<SkillTargetType> targetTypes, SkillTargetAttackType targetAttackType,
                        std::vector<GlobalData::SoldierKind> targetSoldierKind);

    // The stable hash code of a text: the source id of a filter text.
    static std::int32_t GetHashCode(std::string_view text);
    // A missing or empty text, "-1" or "0".
    static bool isDefault(std::string_view text);
    static FindTargetRangeType Parse(const TDSkillFindTagetRange* record);
    // "camp&types&route[&kinds]" (lists joined by '|'). Fewer than three pieces throws
    // std::invalid_argument, a number that is no member of its enumeration std::out_of_range.
    static FindTargetRangeType Parse(std::string_view text);

    // Both filters come from one source: the same source id and the same filter (ids are hashes
    // of the texts and may collide).
    bool RangeEquels(const FindTargetRangeType& other) const;

    SkillTargetCampType mSkillTargetCampType = SkillTargetCampType::Both;
    std::int32_t mSkillTargetCampTypeValue = 0;
    SharedList<SkillTargetType> mSkillTargetTypes;
    std::int32_t mSkillTargetTypeFlag = 0;
    SkillTargetAttackType mSkillTargetAttackType = SkillTargetAttackType::Both;
    std::int32_t mSkillTargetAttackTypeValue = 0;
    SharedList<GlobalData::SoldierKind> mTargetSoldierKind;
    // Bit k-1 for each listed kind k; -1 when None is listed.
    std::int32_t mTargetSoldierKindFlags = 0;
    std::int32_t mSourceDataStringId = 0;
    std::array<bool, kTargetTypeCount> mTargetTypeTags{};
    std::array<bool, kRouteCount> mTargetRouteTags{};
    std::array<bool, kSoldierKindCount> mTargetSoldierKindTags{};

private:
    void SetTypeTag();
    void SetRouteTag();
    void SetKindTag();
};

struct CenterPointType {
    CenterPointType();
    CenterPointType(ActionCenterType mActionCenterType, float centerAngle, float centerRange);

    // A missing or empty text or "-1" ("0" is centre None).
    static bool isDefault(std::string_view text);
    static CenterPointType Parse(const TDSkillCenter* record);
    // "type[|angle|range]": angle and range only with exactly three pieces. An unknown type
    // throws std::out_of_range, an angle or range that is no number std::invalid_argument.
    static CenterPointType Parse(std::string_view text);

    ActionCenterType mActionCenterType = ActionCenterType::None;
    float centerAngle = 0.0f;
    float centerRange = 0.0f;
};
