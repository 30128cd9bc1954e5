// Skill target selection: the cast target by the row's rule (the scan path over candidates the
// skill gathers itself, the grid path through the grid finders), the reach to a target, and the
// action targets inside the skill's area at the moment it hits.

#include <algorithm>
#include <cmath>

#include "battle/flow/fight_team.h"
#include "battle/skills/skill.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/i_character.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "util/fast_layer_mask.h"

namespace {

// Chooses whom a skill is aimed at and whom it hits. FindNewSkillCastTarget either gathers
// candidates into `targets` and runs one of the rule functions over that list, or leaves the
// choice to FindGridCastTarget; the unit it settles on goes into lastCastTarget, which the next
// search may exclude. FindNewActionTargets is a separate step for the hit: it fixes the direction
// and centre point on the skill first, then fills the caster's own target list from them. The rule
// functions here skip null and dead units, so a list without living units gives null.
bool Alive(ICharacter* unit) {
    return unit && !unit->BDead();
}

float DistanceBetween(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).Magnitude();
}

// Missing text and text that Float turns down both come back as nullopt, so callers have one case
// to test.
std::optional<float> NumberOf(const std::optional<std::string>& text) {
    return text ? BattleCells::Float(*text) : std::nullopt;
}

// The node of that name anywhere below `root` (depth first), or null.
engine::Transform* FindDeep(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    // Each child is compared before its own subtree is entered, and that subtree is finished
    // before the next sibling. The root itself is not compared, only what lies below it.
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        const engine::GameObject* go = child->GetGameObject();
        if (go && go->Name() == name) return child;
        if (engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

using TimedSkills::RightOf;

// Keeps the unit with the best value by `better` (strict: the earlier one wins a tie).
template <class Value, class Better>
ICharacter* Best(const Skill::Units& list, Value value, Better better) {
    // bestValue means nothing until `best` is set, so the first living unit is taken whatever its
    // value, negative ones included. With a "greater" test over 5, 8, 8 the first 8 stays, because
    // the second is not strictly better.
    ICharacter* best = nullptr;
    float bestValue = 0;
    for (ICharacter* unit : list) {
        if (!Alive(unit)) continue;
        const float v = value(unit);
        if (!best || better(v, bestValue)) {
            best = unit;
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

// The scan path runs for hang-up play, when there is no team, or when the team does not use the
// fast AI; otherwise the grid path decides. A null result needs skillCanNoTarget beside it: the
// NoNeedTarget rule returns null with that flag set, which differs from a search that found
// nobody.
ICharacter* Skill::FindNewSkillCastTarget(bool isHangUp, float height) {
    RW_PATCH(Skill, FindNewSkillCastTarget, isHangUp, height);
    targets.clear();
    const FightTeam* team = FightTeam::Instance();
    const bool scan = isHangUp || !team || !team->IsUseFastAI();
    const FindTargetRangeType& first = GetSkillFindFirstTargetRangeType();
    const FindTargetRangeType& fallback = GetSkillFindTargetRangeType();
    if (scan) {
        // The second range is tried only when the first yields nobody, and only if the two differ,
        // since an equal range would repeat the same search.
        FindTargetMgr::FindRangeTargets(targets, first, objCast, true, true);
        if (targets.empty() && !fallback.RangeEquels(first))
            FindTargetMgr::FindRangeTargets(targets, fallback, objCast, true, true);
        // An empty scan leaves here before skillCanNoTarget and lastCastTarget are written, so
        // both keep the values of the search before.
        if (targets.empty()) return nullptr;
        // The previous target is dropped only while another candidate remains: [A, B] after a cast
        // on A leaves [B], but a lone [A] stays and may be chosen again.
        if (ICharacter* last = lastCastTarget.Get(); last && targets.size() >= 2 && !canChoseLastTarget)
            if (auto it = std::find(targets.begin(), targets.end(), last); it != targets.end())
                targets.erase(it);
    }
    skillCanNoTarget = false;
    using Rule = SkillTargetSelecteRule;
    ICharacter* found = nullptr;
    const Rule rule = mSkillTargetSelecteRule;
    if (rule == Rule::NoNeedTarget) {
        skillCanNoTarget = true;
    } else if (scan) {
        switch (rule) {
            case Rule::CurTarget:
            case Rule::RangeTargetFirst:
            case Rule::WuZeTian:
            case Rule::QinShiHuang:
            case Rule::XiongMao:
                // The scan has no density search, so the last three of these rules settle for the
                // nearest unit; the grid path sends them to finders of their own.
                found = FindMinDistanceTarget(targets, false, false, false, std::nullopt);
                break;
            case Rule::HpDamageMax:
                found = FindMaxDamageTarget(targets);
                break;
            case Rule::HpLeftMin:
                found = FindMinHpTarget(targets);
                break;
            case Rule::Random:
                found = FindRandomTarget(targets);
                break;
            case Rule::DistanceMax:
            case Rule::AroundBack:
                found = FindMaxDistanceTarget(targets);
                break;
            case Rule::SpecialFirst:
                found = FindMinDistanceTarget(targets, false, true, false, mSpecialValueStr);
                break;
            case Rule::HeroFirst:
                found = FindMinDistanceTarget(targets, true, false, false, std::nullopt);
                break;
            case Rule::ZValueMax:
                found = FindMaxZValueTarget(targets);
                break;
            case Rule::XzWeightValueMin:
                found = FindMinXZValueWeightTarget(targets, mSpecialValueStr);
                break;
            case Rule::XRangeFirst:
            case Rule::DiscreteMulti:
            case Rule::Attribute:
                // For these three rules mSpecialValueStr is read as a sideways reach. Text that is
                // no number prefers nobody, and the plain nearest unit is returned.
                found = FindMinDistanceTarget(targets, false, false, true, mSpecialValueStr);
                break;
            case Rule::Buff:
                // specialFirst without a text leaves the list of model ids empty, so no unit can
                // be preferred and this comes down to the nearest one.
                found = FindMinDistanceTarget(targets, false, true, false, std::nullopt);
                break;
            default:
                break;
        }
    } else {
        found = FindGridCastTarget(height);
    }
    // Null is stored too: after a search that reached this point without a target, the next one
    // has nobody to exclude.
    lastCastTarget = LiveRef<ICharacter>(found);
    return found;
}

// The reach runs from centre to centre, so both bodies are added to the skill's own range: Range 5
// with two agents of radius 0.5 gives 6. A caster without an agent adds nothing.
float Skill::GetSkillRange(ICharacter* target) {
    RW_PATCH(Skill, GetSkillRange, target);
    float targetRadius = 0;
    float skillPart = Range;
    if (engine::NavMeshAgent* agent = target ? target->Agent() : nullptr) {
        targetRadius = agent->Radius();
        // Against wide targets a BWuJiang caster loses 2 of the skill's range. Range 6 and a
        // target radius of 3 give 3 + 4 = 7 before the caster's own radius, instead of 9. A radius
        // of exactly 2 is not cut.
        if (Range > 1 && targetRadius > 2 && characterScript && characterScript->BWuJiang())
            skillPart = Range - 2;
    } else {
        // The target's own collider: a unit without an agent (a wall, a tower) is as deep as its box.
        engine::GameObject* go = target ? target->GameObject() : nullptr;
        const engine::BoxCollider* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
        // A box 4 deep counts as 2 + 1.7 = 3.7. With no box, or no target at all, the 1.7 alone
        // remains.
        targetRadius = (box ? box->Size().z / 2 : 0.0f) + 1.7f;
    }
    engine::NavMeshAgent* own = characterScript ? characterScript->Agent() : nullptr;
    return targetRadius + skillPart + (own ? own->Radius() : 0.0f);
}

// The result is left in the caster's CurSkillActionTargets list. It is cleared before the attack
// type is tested, so a skill of a type other than 1 or 7 ends with an empty list rather than with
// the targets of an earlier hit.
void Skill::FindNewActionTargets() {
    RW_PATCH(Skill, FindNewActionTargets);
    if (!characterScript) return;
    Units& actionTargets = characterScript->CurSkillActionTargets();
    actionTargets.clear();
    const std::int32_t attackType = AttackType();
    if (attackType != 1 && attackType != 7) return;
    engine::GameObject* go = characterScript->GameObject();
    if (characterScript->BCentrePointByChildModel() && go) {
        engine::Transform* t = go->GetTransform();
        // The search starts from the first child and looks only below it, so Bip001 has to sit
        // deeper than that child. Its layer is set before the targets are gathered further down.
        engine::Transform* model = t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
        if (engine::Transform* bip = FindDeep(model, "Bip001"))
            if (engine::GameObject* node = bip->GetGameObject()) node->SetLayer(go->Layer());
    }
    const engine::Vector3 self = characterScript->Position();
    ICharacter* target = characterScript->CurTargetCharacter();
    // The centre and direction come from the first source that serves: a target with hit points
    // left, then the last recorded position, then the caster itself. Each branch sets all four
    // fields, so nothing from an earlier hit leaks into the search.
    if (target && target->Hp() > 0) {
        skillForward = (target->Position() - self).Normalized();
        skillRight = RightOf(skillForward);
        curSkillActionTarget = LiveRef<ICharacter>(target);
        // The position is copied here, so the centre stays where the target stood at this moment.
        curSkillActionPostion = target->Position();
    } else if (skillLastPosition.x != 0 || skillLastPosition.y != 0 || skillLastPosition.z != 0) {
        // A skillLastPosition of all zeros counts as not set. Here the area is centred on a place,
        // and the target reference is cleared so that the search is not given a unit as well.
        skillForward = (skillLastPosition - self).Normalized();
        skillRight = RightOf(skillForward);
        curSkillActionTarget = nullptr;
        curSkillActionPostion = skillLastPosition;
    } else {
        // With neither target nor place, the caster's own axes still give the area a direction.
        skillForward = characterScript->Forward();
        skillRight = characterScript->Right();
        curSkillActionTarget = nullptr;
        curSkillActionPostion = self;
    }
    // This must come after the branches above, as it reads the fields they set. It uses the
    // general range type, not the first-target one that starts the cast search.
    FindTargetMgr::FindRangeAndFormTargets(campTargets, actionTargets, curSkillActionTarget.Get(),
                                           curSkillActionPostion, skillForward, skillRight,
                                           GetSkillFindTargetRangeType(), mSkillFormType,
                                           mSkillCenterPointType, characterScript, nullptr, false);
}

// ---- the scan-path rules

ICharacter* Skill::FindMinDistanceTarget(const Units& list, bool heroFirst, bool specialFirst,
                                         bool xRangeFirst, const std::optional<std::string>& specialValue) {
    // One pass keeps two answers: the nearest living unit and the best one that meets the
    // preference. The preferred unit wins even when it is further away, so with heroFirst a type 1
    // unit at distance 9 beats another unit at 3. If several flags are set, heroFirst goes before
    // specialFirst, and that before xRangeFirst.
    RW_PATCH(Skill, FindMinDistanceTarget, list, heroFirst, specialFirst, xRangeFirst, specialValue);
    const engine::Vector3 self = characterScript ? characterScript->Position() : engine::Vector3{};
    std::vector<std::int32_t> modelIds;
    // A list that cannot be parsed leaves modelIds empty, which matches nobody and so ends in the
    // nearest unit.
    if (specialFirst && specialValue)
        if (auto ids = BattleCells::Int32List(*specialValue, ',')) modelIds = std::move(*ids);
    // A sideways reach that is no number prefers nobody.
    const std::optional<float> xReach = xRangeFirst ? NumberOf(specialValue) : std::nullopt;
    ICharacter* nearest = nullptr;
    ICharacter* preferred = nullptr;
    float nearestDistance = 0, preferredValue = 0;
    for (ICharacter* unit : list) {
        if (!Alive(unit)) continue;
        const engine::Vector3 p = unit->Position();
        const float d = DistanceBetween(p, self);
        if (!nearest || d < nearestDistance) {
            nearest = unit;
            nearestDistance = d;
        }
        if (heroFirst) {
            if (unit->CharacterType() == 1 && (!preferred || d < preferredValue)) {
                preferred = unit;
                preferredValue = d;
            }
        } else if (specialFirst) {
            if (std::find(modelIds.begin(), modelIds.end(), unit->ModelId()) != modelIds.end() &&
                (!preferred || d < preferredValue)) {
                preferred = unit;
                preferredValue = d;
            }
        } else if (xRangeFirst && xReach) {
            // Here the sideways offset is compared, not the distance. With a reach of 2, a unit
            // 0.5 to the side and 9 away beats one 1.5 to the side and 3 away, while an offset of
            // 2.5 is never preferred.
            const float side = std::fabs(p.x - self.x);
            if (side <= *xReach && (!preferred || side < preferredValue)) {
                preferred = unit;
                preferredValue = side;
            }
        }
    }
    if (preferred && (heroFirst || specialFirst || xRangeFirst)) return preferred;
    return nearest;
}

// Ranks by hit points lost, not by the share lost: 700 left of 1000 (300 lost) comes before 50
// left of 200 (150 lost).
ICharacter* Skill::FindMaxDamageTarget(const Units& list) {
    RW_PATCH(Skill, FindMaxDamageTarget, list);
    return Best(
        list, [](ICharacter* u) { return u->MaxHp() - u->Hp(); }, [](float a, float b) { return a > b; });
}

ICharacter* Skill::FindMinHpTarget(const Units& list) {
    RW_PATCH(Skill, FindMinHpTarget, list);
    return Best(
        list, [](ICharacter* u) { return u->Hp(); }, [](float a, float b) { return a < b; });
}

// Counts the living units, draws an index among them, then walks the list again to that unit. The
// index goes down only on living units: for [dead, A, B] and a draw of 1, A lowers it to 0 and B
// is returned. Both passes must use the same test, or the index could run past the end.
ICharacter* Skill::FindRandomTarget(const Units& list) {
    RW_PATCH(Skill, FindRandomTarget, list);
    // Dead units are no targets: the draw is among the living candidates only.
    std::int32_t living = 0;
    for (ICharacter* unit : list)
        if (Alive(unit)) ++living;
    if (living == 0) return nullptr;
    std::int32_t index = engine::Random::Range(0, living);
    for (ICharacter* unit : list)
        if (Alive(unit) && index-- == 0) return unit;
    return nullptr;
}

ICharacter* Skill::FindMaxDistanceTarget(const Units& list) {
    RW_PATCH(Skill, FindMaxDistanceTarget, list);
    const engine::Vector3 self = characterScript ? characterScript->Position() : engine::Vector3{};
    return Best(
        list, [&](ICharacter* u) { return DistanceBetween(u->Position(), self); },
        [](float a, float b) { return a > b; });
}

// The caster's layer decides which end of the z axis wins. Between units at z 3 and z 8, a caster
// on the soldier layer takes 8 and any other takes 3; a missing caster or object counts as the
// other side.
ICharacter* Skill::FindMaxZValueTarget(const Units& list) {
    RW_PATCH(Skill, FindMaxZValueTarget, list);
    const engine::GameObject* go = characterScript ? characterScript->GameObject() : nullptr;
    const bool playerSide = go && go->Layer() == FastLayerMask::Soldier_LayerValue();
    return Best(
        list, [](ICharacter* u) { return u->Position().z; },
        [playerSide](float a, float b) { return playerSide ? a > b : a < b; });
}

// The weight sets how much a sideways offset costs against depth. With weight 2, offsets of x 1, z
// 3 score 5 and x 3, z 0 score 6, so the first wins although the second is closer in a straight
// line. Without a readable weight the result is null, not the nearest unit.
ICharacter* Skill::FindMinXZValueWeightTarget(const Units& list,
                                              const std::optional<std::string>& findTargtSpecStr) {
    RW_PATCH(Skill, FindMinXZValueWeightTarget, list, findTargtSpecStr);
    const std::optional<float> weight = NumberOf(findTargtSpecStr);
    if (!weight) return nullptr;
    const engine::Vector3 self = characterScript ? characterScript->Position() : engine::Vector3{};
    return Best(
        list,
        [&](ICharacter* u) {
            const engine::Vector3 p = u->Position();
            return *weight * std::fabs(p.x - self.x) + std::fabs(p.z - self.z);
        },
        [](float a, float b) { return a < b; });
}
