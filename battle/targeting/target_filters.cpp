/*
 * Turns target filter and centre settings, given as config records or as text cells, into values
 * ready for checking. Both filter Parse forms end in the same constructor, which keeps the lists
 * and folds them into a bit mask and three tag arrays, so membership can be read by index instead
 * of by searching a list. The tags are worked out once, at construction, and for unit types they
 * can depend on the battle flow's ignore list at that moment. Text with too few filter pieces or
 * an unreadable centre number throws std::invalid_argument.
 */
#include "battle/targeting/target_filters.h"

#include <stdexcept>
#include <string>

#include "battle/units/i_battle_flow_links.h"
#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "util/fast_utility.h"

namespace {

// Keeps the order and any duplicates of the text, and both count when RangeEquels compares the
// lists.
template <class E>
std::vector<E> Members(std::string_view list) {
    std::vector<E> out;
    for (std::string_view piece : BattleCells::Pieces(list, '|'))
        out.push_back(FastUtility::GetEnumByValue<E>(piece));
    return out;
}

// The whole cell is passed along only so that the error can show where the bad number stood.
float CentreNumber(std::string_view text, std::string_view whole) {
    if (std::optional<float> v = BattleCells::Float(text)) return *v;
    throw std::invalid_argument("centre \"" + std::string(whole) + "\": \"" + std::string(text) +
                                "\" is not a number");
}

template <class E, std::size_t N>
void Set(std::array<bool, N>& tags, E member) {
    const auto i = static_cast<std::int64_t>(member);
    // A member outside the array, negative values included, is dropped here rather than written
    // out of bounds.
    if (i >= 0 && i < static_cast<std::int64_t>(N)) tags[static_cast<std::size_t>(i)] = true;
}

}  // namespace

FindTargetRangeType::FindTargetRangeType()
    : FindTargetRangeType(0, SkillTargetCampType::Both, {SkillTargetType::Both}, SkillTargetAttackType::Both,
                          {GlobalData::SoldierKind::None}) {
    RW_PATCH_CTOR(FindTargetRangeType);
}

FindTargetRangeType::FindTargetRangeType(std::int32_t sourceDataString, SkillTargetCampType targetCampType,
                                         std::vector<SkillTargetType> targetTypes,
                                         SkillTargetAttackType targetAttackType,
                                         std::vector<GlobalData::SoldierKind> targetSoldierKind)
    : mSkillTargetCampType(targetCampType),
      mSkillTargetCampTypeValue(static_cast<std::int32_t>(targetCampType)),
      mSkillTargetTypes(targetTypes),
      mSkillTargetAttackType(targetAttackType),
      mSkillTargetAttackTypeValue(static_cast<std::int32_t>(targetAttackType)),
      mTargetSoldierKind(targetSoldierKind),
      mSourceDataStringId(sourceDataString) {
    // A hook sees the lists as given; the filter keeps its own shared copies.
    RW_PATCH_CTOR_OVERLOAD(FindTargetRangeType, 1, sourceDataString, targetCampType, targetTypes,
                           targetAttackType, targetSoldierKind);
    // None anywhere in the list wins: it sets all 32 bits, replaces what earlier kinds gathered
    // and ends the loop.
    for (GlobalData::SoldierKind kind : mTargetSoldierKind) {
        if (kind == GlobalData::SoldierKind::None) {
            mTargetSoldierKindFlags = -1;
            break;
        }
        // Kind 1 maps to bit 0 and kind 3 to bit 2, so these two add 1 and 4 to the mask. The & 31
        // keeps the shift count valid, which means kinds 32 apart share a bit.
        const auto shift = static_cast<std::uint32_t>(static_cast<std::int32_t>(kind) - 1) & 31u;
        mTargetSoldierKindFlags =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(mTargetSoldierKindFlags) | (1u << shift));
    }
    SetTypeTag();
    SetRouteTag();
    SetKindTag();
}

// Gives a parsed filter its source id. The arithmetic is unsigned so that the multiplication wraps
// modulo 2^32; the final cast only reinterprets the result as signed.
std::int32_t FindTargetRangeType::GetHashCode(std::string_view text) {
    RW_PATCH_STATIC(FindTargetRangeType, GetHashCode, text);
    // FNV-1a over the UTF-8 bytes: the same on every machine and run.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

bool FindTargetRangeType::isDefault(std::string_view text) {
    RW_PATCH_STATIC(FindTargetRangeType, isDefault, text);
    return text.empty() || text == "-1" || text == "0";
}

// A null record yields the default filter instead of an error. Otherwise the source id is taken
// from the record, not hashed here.
FindTargetRangeType FindTargetRangeType::Parse(const TDSkillFindTagetRange* record) {
    RW_PATCH_STATIC_OVERLOAD(FindTargetRangeType, Parse, 0, record);
    if (!record) return FindTargetRangeType();
    return FindTargetRangeType(record->_sourceDataStringId, record->_targetCampType, record->_targetTypes,
                               record->_targetAttackType, record->_targetSoldierKind);
}

FindTargetRangeType FindTargetRangeType::Parse(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(FindTargetRangeType, Parse, 1, text);
    // Default texts give equal ranges but keep the hash of their own text as id, so filters parsed
    // from "-1" and "0" do not compare equal in RangeEquels.
    if (isDefault(text))
        return FindTargetRangeType(GetHashCode(text), SkillTargetCampType::Both, {SkillTargetType::Both},
                                   SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    // For example "1&2|3&1" reads camp from "1", two unit types from "2" and "3" and route from
    // "1"; with no fourth piece, the kinds become None, which admits every kind.
    const std::vector<std::string_view> pieces = BattleCells::Pieces(text, '&');
    if (pieces.size() < 3)
        throw std::invalid_argument("target filter \"" + std::string(text) +
                                    "\" needs a camp, unit types and a route");
    const auto camp = FastUtility::GetEnumByValue<SkillTargetCampType>(pieces[0]);
    std::vector<SkillTargetType> types = Members<SkillTargetType>(pieces[1]);
    const auto route = FastUtility::GetEnumByValue<SkillTargetAttackType>(pieces[2]);
    std::vector<GlobalData::SoldierKind> kinds =
        pieces.size() == 4 ? Members<GlobalData::SoldierKind>(pieces[3])
                           : std::vector<GlobalData::SoldierKind>{GlobalData::SoldierKind::None};
    return FindTargetRangeType(GetHashCode(text), camp, std::move(types), route, std::move(kinds));
}

// List order matters: the same unit types or kinds in a different order make two filters unequal.
bool FindTargetRangeType::RangeEquels(const FindTargetRangeType& other) const {
    RW_PATCH(FindTargetRangeType, RangeEquels, other);
    // The source id is a 32-bit hash of the text, so two texts can share it: equal ranges also say
    // the same (camp, unit types, route and kinds). Records carry no text, only what it says.
    return mSourceDataStringId == other.mSourceDataStringId &&
           mSkillTargetCampType == other.mSkillTargetCampType &&
           mSkillTargetTypes == other.mSkillTargetTypes &&
           mSkillTargetAttackType == other.mSkillTargetAttackType &&
           mTargetSoldierKind == other.mTargetSoldierKind;
}

void FindTargetRangeType::SetTypeTag() {
    RW_PATCH(FindTargetRangeType, SetTypeTag);
    mTargetTypeTags.fill(false);
    for (SkillTargetType type : mSkillTargetTypes) {
        if (type == SkillTargetType::Both) {
            // Both tags every type except those the battle flow ignores; a type past the end of
            // the ignore list counts as not ignored. With a list of {false, true}, only tag 1
            // stays off. Types named one by one do not consult the list.
            const std::vector<bool>& ignored = BattleLinks::Flow().GetIgnoreHeroTypes();
            for (std::size_t t = 0; t < kTargetTypeCount; ++t)
                mTargetTypeTags[t] = !(t < ignored.size() && ignored[t]);
            // Stopping here means Both decides alone: it has overwritten the tags of earlier
            // members, and a later member cannot switch an ignored type back on.
            return;
        }
        Set(mTargetTypeTags, type);
    }
}

// The route is a single member rather than a list, so either every tag is set or at most one.
void FindTargetRangeType::SetRouteTag() {
    RW_PATCH(FindTargetRangeType, SetRouteTag);
    mTargetRouteTags.fill(false);
    if (mSkillTargetAttackType == SkillTargetAttackType::Both)
        mTargetRouteTags.fill(true);
    else
        Set(mTargetRouteTags, mSkillTargetAttackType);
}

// None opens all tags and ends the scan. An empty list is different: it leaves every tag false.
void FindTargetRangeType::SetKindTag() {
    RW_PATCH(FindTargetRangeType, SetKindTag);
    mTargetSoldierKindTags.fill(false);
    for (GlobalData::SoldierKind kind : mTargetSoldierKind) {
        if (kind == GlobalData::SoldierKind::None) {
            mTargetSoldierKindTags.fill(true);
            return;
        }
        Set(mTargetSoldierKindTags, kind);
    }
}

CenterPointType::CenterPointType() {
    RW_PATCH_CTOR(CenterPointType);
}

CenterPointType::CenterPointType(ActionCenterType mActionCenterType_, float centerAngle_, float centerRange_)
    : mActionCenterType(mActionCenterType_), centerAngle(centerAngle_), centerRange(centerRange_) {
    RW_PATCH_CTOR_OVERLOAD(CenterPointType, 1, mActionCenterType_, centerAngle_, centerRange_);
}

// Unlike the filter's default test, "0" is not a default here and goes on to be parsed as a centre
// type.
bool CenterPointType::isDefault(std::string_view text) {
    RW_PATCH_STATIC(CenterPointType, isDefault, text);
    return text.empty() || text == "-1";
}

CenterPointType CenterPointType::Parse(const TDSkillCenter* record) {
    RW_PATCH_STATIC_OVERLOAD(CenterPointType, Parse, 0, record);
    if (!record) return CenterPointType();
    return CenterPointType(record->mActionCenterType, record->centerAngle, record->centerRange);
}

CenterPointType CenterPointType::Parse(std::string_view text) {
    RW_PATCH_STATIC_OVERLOAD(CenterPointType, Parse, 1, text);
    if (isDefault(text)) return CenterPointType();
    const std::vector<std::string_view> pieces = BattleCells::Pieces(text, '|');
    CenterPointType centre;
    centre.mActionCenterType =
        FastUtility::GetEnumByValue<ActionCenterType>(pieces.empty() ? std::string_view{} : pieces[0]);
    // The numbers are read only as a pair: "2|90|5" gives angle 90 and range 5, while any other
    // piece count leaves both at their initial values.
    if (pieces.size() == 3) {
        centre.centerAngle = CentreNumber(pieces[1], text);
        centre.centerRange = CentreNumber(pieces[2], text);
    }
    return centre;
}
