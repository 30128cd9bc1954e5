#pragma once
// The grid target finders: the shared rule test, the rule finders that pick a skill's cast
// target from the camp searches of the grid (with the per-slot target cache that lets the units
// of one formation slot share one search a frame), the form finders that take every unit inside
// an area (sphere, sector, rectangles, formation rows and columns), the appointed-hero filter,
// and the end-of-battle clearing. All static; main thread only; the shared lists hold one
// search's result until the next search starts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"
#include "config/records/battle/skill_enums.h"
#include "platform/math/vector3.h"

class ICaster;
class ICharacter;
class TDAppointhero;

class FasterFindTargetMgr {
public:
    using Units = std::vector<ICharacter*>;
    // The appointed-hero entries of a buff row.
    using Appointheroes = std::vector<std::unique_ptr<TDAppointhero>>;

    FasterFindTargetMgr() = delete;

    static constexpr std::int32_t LIST_RESERVE_SIZE = 32;
    // Units passed over for their ignore mark while the caller culls such units.
    static Units ignoreTargetList;
    // The candidates of the rule finders.
    static Units conditionTargets;

    // --- the rule test

    // Whether the target is a valid target of the rule for the caster: alive, not the caster
    // itself under FriendOutSelf, no higher than ignoreYAxis, and passing the route, type and
    // soldier-kind tags (a value beyond the end of a tag array passes).
    static bool CheckRuleMatch(ICharacter* caster, ICharacter* target, const FindTargetRangeType& rule,
                               float ignoreYAxis);
    // The same with the caster's scene-object id and no height limit.
    static bool CheckRuleMatch(std::int32_t caster_id, ICharacter* target, const FindTargetRangeType& rule);
    // The first steps alone (life, the caster itself, height) and the tag steps alone.
    static bool CheckUnitMatch(ICharacter* caster, ICharacter* target, const FindTargetRangeType& rule,
                               float ignoreYAxis);
    static bool CheckTagMatch(ICharacter* target, const FindTargetRangeType& rule);

    // End of a battle or a scene change: the grid's searches, the per-slot caches and both lists
    // are emptied.
    static void EndBattleClearAll();

    // --- rule finders: one cast target (or null) by the skill's target rule. Each takes the
    // skill's first and default filters, the caster, its per-slot key, the unit the skill hit
    // last and whether it may be hit again; a found target is shared by the units of one slot
    // for the rest of the frame when they ask the same finder with the same filters and values.

    static ICharacter* FindMinDistanceTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                             const FindTargetRangeType& mDefaultFindTargetRangeType,
                                             ICharacter* selfObj, std::int32_t fastAiSlotId,
                                             ICharacter* lastCastTarget, bool canChoseLastTarget,
                                             bool bCullIgnoreTarget, bool heroFirst, float mRange,
                                             float ignoreYAxis, bool specialFirst, bool xRangeFirst,
                                             std::string_view specialValue);
    static ICharacter* FindMaxDistanceTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                             const FindTargetRangeType& mDefaultFindTargetRangeType,
                                             ICharacter* selfObj, std::int32_t fastAiSlotId,
                                             ICharacter* lastCastTarget, bool canChoseLastTarget,
                                             float mRange, bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindMinHpTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                       const FindTargetRangeType& mDefaultFindTargetRangeType,
                                       ICharacter* selfObj, std::int32_t fastAiSlotId,
                                       ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
                                       bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindMaxDamageTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                           const FindTargetRangeType& mDefaultFindTargetRangeType,
                                           ICharacter* selfObj, std::int32_t fastAiSlotId,
                                           ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
                                           bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindRandomTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                        const FindTargetRangeType& mDefaultFindTargetRangeType,
                                        ICharacter* selfObj, std::int32_t fastAiSlotId,
                                        ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
                                        bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindMaxZValueTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                           const FindTargetRangeType& mDefaultFindTargetRangeType,
                                           ICharacter* selfObj, std::int32_t fastAiSlotId,
                                           ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
                                           bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindMinXZValueWeightTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                  const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                  ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                  ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                  float mRange, std::string_view mSpecialValueStr,
                                                  bool bCullIgnoreTarget, float ignoreYAxis);
    static ICharacter* FindAttributeTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                           const FindTargetRangeType& mDefaultFindTargetRangeType,
                                           ICharacter* selfObj, std::int32_t fastAiSlotId,
                                           ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
                                           std::string_view mSpecialValueStr, bool bCullIgnoreTarget,
                                           float ignoreYAxis);
    static ICharacter* FindBuffIdOrBuffTypeTarget(const FindTargetRangeType& mFirstFindTargetRangeType,
                                                  const FindTargetRangeType& mDefaultFindTargetRangeType,
                                                  ICharacter* selfObj, std::int32_t fastAiSlotId,
                                                  ICharacter* lastCastTarget, bool canChoseLastTarget,
                                                  float mRange, std::string_view mSpecialValueStr,
                                                  bool bCullIgnoreTarget, float ignoreYAxis);
    // Up to maxTargetCount scattered units, as a list of the caller's own (no per-slot cache).
    static std::optional<Units> FindDiscreteMultiTarget(
        const FindTargetRangeType& mFirstFindTargetRangeType,
        const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj,
        std::int32_t fastAiSlotId, ICharacter* lastCastTarget, bool canChoseLastTarget, float mRange,
        std::int32_t maxTargetCount, bool bCullIgnoreTarget, float ignoreYAxis);
    // The unit nearest the middle of the topN-th densest cell block (no per-slot cache).
    static ICharacter* FindMaxDensityTargetSpecialHeros(
        const FindTargetRangeType& mFirstFindTargetRangeType,
        const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj,
        std::int32_t fastAiSlotId, ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange,
        float skillReleaseRange, bool bCullIgnoreTarget, std::int32_t topN);
    // The centre units of the three densest blocks of the panda search, each once.
    static std::optional<Units> FindMaxDensityTargetXiongMao(
        const FindTargetRangeType& mFirstFindTargetRangeType,
        const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj,
        std::int32_t fastAiSlotId, ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange,
        float skillReleaseRange, bool bCullIgnoreTarget);
    static ICharacter* FindMaxDensityTargetXiongMaoTopN(
        const FindTargetRangeType& mFirstFindTargetRangeType,
        const FindTargetRangeType& mDefaultFindTargetRangeType, ICharacter* selfObj,
        ICharacter* lastCastTarget, bool canChoseLastTarget, float mSearchRange, float skillReleaseRange,
        bool bCullIgnoreTarget, std::int32_t topN);

    // --- the collection step and its helpers

    // Appends the candidates of one filter, gathered by the camp search of selectRule.
    static void _FindTargetsWithRangeAndOrder(Units& targets, const FindTargetRangeType& mFindTargetRangeType,
                                              ICharacter* selfObj, SkillTargetSelecteRule selectRule,
                                              bool bCullIgnoreTarget, bool heroFirst, bool specialFirst,
                                              bool xRangeFirst, float mRange, float xWeight,
                                              float ignoreYAxis, float skillReleaseRange,
                                              std::string_view specialValue, bool isMaxZValue,
                                              std::int32_t maxTargetCount, std::int32_t topN);
    // One camp search on one side, its units shared out between targets and ignoreTargets.
    static void AddObjToTargetWithRangeAndOrder(Units& targets, Units& ignoreTargets,
                                                const FindTargetRangeType& findTargetRangeType,
                                                ICharacter* selfObj, SkillTargetSelecteRule selectRule,
                                                bool bCullIgnoreTarget, bool searchEnemy, bool heroFirst,
                                                float range, float xWeight, float ignoreYAxis,
                                                float skillReleaseRange, bool specialFirst, bool xRangeFirst,
                                                std::string_view specialValue, bool isMaxZValue,
                                                std::int32_t maxTargetCount, std::int32_t topN);
    // The first unit of the lowest ignore level; null for an empty list.
    static ICharacter* GetLowestIgnoreLevelICharacter(const Units& ignoreTargets);
    // What a cached target was found for: the finder's rule, both filters' sources and every value
    // that shapes the search or the choice. A slot's target serves only the same question.
    struct SlotCacheKey {
        SkillTargetSelecteRule rule = SkillTargetSelecteRule::CurTarget;
        std::int32_t firstSource = 0;
        std::int32_t defaultSource = 0;
        float range = 0.0f;
        float ignoreYAxis = 0.0f;
        bool bCullIgnoreTarget = false;
        bool heroFirst = false;
        bool specialFirst = false;
        bool xRangeFirst = false;
        std::string specialValue;
        friend bool operator==(const SlotCacheKey&, const SlotCacheKey&) = default;
    };
    // The unit a slot's finder found this frame for the key (slot keys: 1..97 player side,
    // 10000.. enemy side; key 0 never caches). A cached unit that has died since is not answered.
    static void SetCacheTargetBySlot(std::int32_t fastAiSlotId, ICharacter* target, const SlotCacheKey& key);
    static ICharacter* GetCacheTargetBySlot(std::int32_t fastAiSlotId, const SlotCacheKey& key);
    // With one or two candidates the first; else the one nearest their mean in the ground plane.
    static ICharacter* FindMaxDensityTargetCenterUnit(const Units& targets);

    // --- selectors (walk the candidates in order; ties go to the first)

    static ICharacter* _FindMinDistanceTarget(const Units& targets, ICharacter* self, bool heroFirst,
                                              bool specialFirst, bool xRangeFirst,
                                              std::string_view specialValue);
    static ICharacter* _FindMaxDistanceTarget(const Units& targets, ICharacter* objCast);
    static ICharacter* _FindMinHpTarget(const Units& targets);
    static ICharacter* _FindMaxDamageTarget(const Units& targets);
    static ICharacter* _FindRandomTarget(const Units& targets);
    static ICharacter* _FindMinXZValueWeightTarget(const Units& targets, float xWeight,
                                                   engine::Vector3 casterPostion);
    static ICharacter* _FindMaxZValueTarget(const Units& targets, bool isMaxZValue);
    // "attr&a&b": the current (a > 0) or battle-start value of the attribute, largest (b > 0) or
    // smallest. A text that does not parse throws std::invalid_argument.
    static ICharacter* _FindAttributeTarget(const Units& targets, std::string_view specialValueStr);
    // "Type-id-id&Type-id": the last unit carrying a listed type and id. A text that does not
    // parse, or names a type twice, throws std::invalid_argument.
    static ICharacter* _FindBuffIdOrBuffTypeTarget(const Units& targets, std::string_view specialValueStr);

    // --- form finders

    // Appends every unit of the grid that the filter allows (or the caster's owner, or the caster,
    // under OnlyMyself).
    static void FindRangeTargets(Units& targets, const FindTargetRangeType& mFindTargetRangeType,
                                 ICaster* selfObj, bool bCullIgnoreTarget);
    // The walk of one side's table behind FindRangeTargets.
    static void AddObjToTarget(Units& targets, Units& ignoreTargets,
                               const FindTargetRangeType& findTargetRangeType, std::int32_t selfInstanceID,
                               bool bCullIgnoreTarget, bool searchEnemy);
    // Fills mActionTargets (cleared first) with the units inside the form. campTargets is in-out:
    // an empty list is filled from the grid here. mExcludeTargets may be null.
    static void FindRangeAndFormTargets(Units& campTargets, Units& mActionTargets, ICharacter* curTarget,
                                        const FindTargetRangeType& mFindTargetRangeType,
                                        const FormType& mFormType, const CenterPointType& mCenterPointType,
                                        ICaster* selfObj, engine::Vector3 targetPostion,
                                        engine::Vector3 mForward, engine::Vector3 mRight,
                                        const Units* mExcludeTargets);
    static void _FilterByFormType(const Units& campTargets, Units& mActionTargets, ICharacter* curTarget,
                                  const FormType& mFormType, const CenterPointType& mCenterPointType,
                                  ICaster* selfObj, const Units* mExcludeTargets,
                                  engine::Vector3 targetPostion, engine::Vector3 mForward,
                                  engine::Vector3 mRight);
    static void _FindTargetsWithRangeAndForm(Units& campTargets, Units& mActionTargets, ICharacter* curTarget,
                                             const FormType& mFormType,
                                             const CenterPointType& mCenterPointType, ICaster* selfObj,
                                             const FindTargetRangeType& mFindTargetRangeType,
                                             engine::Vector3 targetPostion, engine::Vector3 mForward,
                                             engine::Vector3 mRight, const Units* mExcludeTargets);
    // Where a form's centre lies: the aimed point or the caster, moved centerRange along the
    // direction turned by centerAngle.
    static engine::Vector3 GetFormCenter(ICharacter* curTarget, const CenterPointType& mCenterPointType,
                                         ICaster* selfObj, engine::Vector3 targetPostion);

    // The three shape finders of sweeping skills: gather from the grid, then test.
    static void FindRangeAndFormTargetsSphere(Units& campTargets, Units& mActionTargets,
                                              const FindTargetRangeType& mFindTargetRangeType,
                                              ICaster* selfObj, engine::Vector3 sourcePostion,
                                              float actionSphereRange, const Units* mExcludeTargets);
    static void FindRangeAndFormTargetsUmbrella(Units& campTargets, Units& mActionTargets,
                                                const FindTargetRangeType& mFindTargetRangeType,
                                                ICaster* selfObj, engine::Vector3 sourcePostion,
                                                float actionUmbrellaRange, float actionUmbrellaAngle,
                                                engine::Vector3 sourceForward, const Units* mExcludeTargets);
    // rightDistance is the half width here.
    static void FindRangeAndFormTargetsRectangle(Units& campTargets, Units& mActionTargets,
                                                 const FindTargetRangeType& mFindTargetRangeType,
                                                 ICaster* selfObj, const Units* mExcludeTargets,
                                                 engine::Vector3 sourcePostion, engine::Vector3 sourceForward,
                                                 engine::Vector3 sourceRight, float forwardDistance,
                                                 float rightDistance);

    // Gatherers: the candidates of the cells under a shape that pass the filter.
    static void _FindSphereTargetsInTable(Units& targets, const FindTargetRangeType& findTargetRangeType,
                                          ICaster* selfObj, engine::Vector3 position, float range,
                                          bool bCullIgnoreTarget);
    static void _FindUmbrellaTargetsInTable(Units& targets, const FindTargetRangeType& findTargetRangeType,
                                            ICaster* selfObj, engine::Vector3 position, float range,
                                            float angle, engine::Vector3 forward, bool bCullIgnoreTarget);
    static void _FindRectangleTargetsInTable(Units& targets, const FindTargetRangeType& findTargetRangeType,
                                             ICaster* selfObj, engine::Vector3 position,
                                             engine::Vector3 forward, engine::Vector3 right,
                                             float forwardDistance, float rightDistance,
                                             bool bCullIgnoreTarget);
    static void _FindRectContainTargetsInTable(Units& targets, const FindTargetRangeType& findTargetRangeType,
                                               ICaster* selfObj, engine::Vector3 position,
                                               engine::Vector3 forward, engine::Vector3 right,
                                               float forwardDistance, float rightDistance,
                                               bool bCullIgnoreTarget);
    static void AddObjToTargetSphereForm(Units& targets, Units& ignoreTargets,
                                         const FindTargetRangeType& findTargetRangeType, ICaster* selfObj,
                                         bool bCullIgnoreTarget, engine::Vector3 position, float range,
                                         bool searchEnemy);
    static void AddObjToTargetUmbrellaForm(Units& targets, Units& ignoreTargets,
                                           const FindTargetRangeType& findTargetRangeType, ICaster* selfObj,
                                           bool bCullIgnoreTarget, engine::Vector3 position, float range,
                                           float angle, engine::Vector3 forward, bool searchEnemy);
    static void AddObjToTargetRectangleForm(Units& targets, Units& ignoreTargets,
                                            const FindTargetRangeType& findTargetRangeType, ICaster* selfObj,
                                            bool bCullIgnoreTarget, engine::Vector3 position,
                                            engine::Vector3 forward, engine::Vector3 right,
                                            float forwardDistance, float rightDistance, bool searchEnemy);
    static void AddObjToTargetRectContainForm(Units& targets, Units& ignoreTargets,
                                              const FindTargetRangeType& findTargetRangeType,
                                              ICaster* selfObj, bool bCullIgnoreTarget,
                                              engine::Vector3 position, engine::Vector3 forward,
                                              engine::Vector3 right, float forwardDistance,
                                              float rightDistance, bool searchEnemy);

    // Shape tests in the ground plane: mTargets becomes the units of mCampTarget inside, in order,
    // never one of mExcludeTargets (may be null). forward and right are unit vectors.
    static void _CheckSphere(engine::Vector3 pos, float range, const Units& mCampTarget, Units& mTargets,
                             const Units* mExcludeTargets);
    static void _CheckUmbrella(engine::Vector3 pos, float radius, float angle, const Units& mCampTarget,
                               Units& mTargets, engine::Vector3 forward, const Units* mExcludeTargets);
    static void _CheckRect(const Units& mCampTarget, Units& mTargets, const Units* mExcludeTargets,
                           engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                           float forwardDistance, float rightDistance);
    static void _CheckRectContains(const Units& mCampTarget, Units& mTargets, const Units* mExcludeTargets,
                                   engine::Vector3 pos, engine::Vector3 forward, engine::Vector3 right,
                                   float forwardDistance, float rightDistance);
    static bool _RectAttackJubge(ICharacter* target, engine::Vector3 pos, engine::Vector3 forward,
                                 engine::Vector3 right, float forwardDistance, float rightDistance);
    static bool _RectContainsAttackJubge(ICharacter* target, engine::Vector3 pos, engine::Vector3 forward,
                                         engine::Vector3 right, float forwardDistance, float rightDistance);
    static void _CheckRowAndColumn(ICaster* selfObj, ActionCenterType mActionCenterType,
                                   const FormType& mFormType, const Units& mCampTarget, Units& mTargets,
                                   const Units* mExcludeTargets);

    // --- appointed heroes

    // Appends the living heroes the entries name, each once: types 1-3 on the side searchEnemy
    // names, 4-6 on the other side.
    static void AddObjToTarget(Units& targets, const Appointheroes& hereos, bool searchEnemy);
    static bool IsAppointhero(ICharacter* target, const Appointheroes& hereos);
};
