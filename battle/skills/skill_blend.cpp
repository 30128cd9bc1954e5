// The blend event: the effect on the interface canvas, its sound, the wheel of head icons that
// picks the caster's current target, and the time stop that FightTeam ends once the effect's
// animators have played. A time stop whose effect never arrives, carries no wheel or holds no
// animator gives the saved speed back at once instead of leaving the battle standing.
#include "battle/skills/skill_blend.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/skills/auto_round_control.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/units/enemy.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "config/generated/records/TDSkillBlendFunData.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "util/game_utility_ui_links.h"

namespace SkillBlend {
namespace {

constexpr float kSoundVolume = 0.65f;
constexpr float kSearchRange = 99999.0f;
constexpr float kIgnoreYAxis = 10000.0f;
// The value written to the replay for the animators' unscaled update mode.
constexpr std::uint8_t kUnscaledTime = 2;

// The values move into the lambda, so the recorder can build the event without the caller's
// vector, or never call it when it has no use for the event.
void RecordValues(engine::GameObject* object, std::int32_t evt, std::vector<RecordedValue> values) {
    BattleLinks::Replay().RecordValuesEvent(
        [object, evt, values = std::move(values)]() -> std::optional<RecordedEvent> {
            return RecordedEvent{object, evt, values};
        });
}

void RecordByte(engine::GameObject* object, std::int32_t evt, std::uint8_t value) {
    BattleLinks::Replay().RecordObjectEvent([object, evt, value]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{object, evt, value};
    });
}

// A time stop that nothing will watch: FightTeam gives the speed back at once (and leaves a stop
// it already watches alone).
void EndStopNow(const Context& ctx) {
    if (!ctx.timeStop) return;
    // FightTeam comes first because it may be watching another stop. Only without it is the speed
    // set directly.
    if (FightTeam* team = FightTeam::Instance()) {
        team->SetStopTime({}, ctx.savedSpeed);
    } else if (GameCtrl* ctrl = GameCtrl::Instance()) {
        ctrl->SetGameSpeed(ctx.savedSpeed, false);
    }
}

// Searches around the caster for at most maxCount units. No result and an empty result are treated
// alike: the caster's current target then stands in, and if there is none either the list stays
// empty.
Units Candidates(ICharacter& caster, const Skill& skill, std::int32_t maxCount) {
    std::optional<Units> found = FasterFindTargetMgr::FindDiscreteMultiTarget(
        skill.GetSkillFindFirstTargetRangeType(), skill.GetSkillFindTargetRangeType(), &caster,
        caster.Fastslotid(), nullptr, true, kSearchRange, maxCount, false, kIgnoreYAxis);
    Units units = found ? std::move(*found) : Units{};
    if (units.empty())
        if (ICharacter* current = caster.CurTargetCharacter()) units.push_back(current);
    return units;
}

}  // namespace

// Gathers what OnEffectShown will need in a shared context, stops time if the entry asks for it,
// then requests the effect. The entry is copied field by field because the callback may run after
// this call has returned.
void Begin(ICharacter& unit, std::int32_t skillId, const TDSkillBlendFunData& entry) {
    auto ctx = std::make_shared<Context>();
    ctx->time = entry.time;
    ctx->effectHeroId = entry.effectHeroId;
    ctx->effectEnemeyId = entry.effectEnemeyId;
    ctx->audioId = entry.audioId;
    ctx->timeStop = entry.timeStop;
    ctx->skillId = skillId;
    ctx->character = LiveRef<ICharacter>(&unit);
    const std::int32_t effectId = unit.BHero() ? entry.effectHeroId : entry.effectEnemeyId;
    GameCtrl* ctrl = GameCtrl::Instance();
    // Must be read before the speed is set to 0 below, or the speed to give back would be lost.
    ctx->savedSpeed = ctrl ? ctrl->GetGameSpeed() : 1.0f;
    if (entry.timeStop) {
        if (ctrl) ctrl->SetGameSpeed(0, false);
        // Speed 0 here means time was already stopped, for example by another blend event. Giving
        // 0 back would leave the battle frozen, so the speed FightTeam means to restore is taken,
        // such as 2, and 1 if that is missing or 0 as well.
        if (ctx->savedSpeed == 0) {
            const FightTeam* team = FightTeam::Instance();
            ctx->savedSpeed = team ? team->GetResetSpeed() : 1.0f;
            if (ctx->savedSpeed == 0) ctx->savedSpeed = 1.0f;
        }
    }
    engine::Transform* node = GameUtilityUILinks::CanvasNode();
    BattleLinks::Presentation().ShowEffectBetweenThen(
        effectId, node, node, [ctx](engine::GameObject* obj) { OnEffectShown(ctx, obj); });
}

// Runs when the effect object is there, or with null when it is not. Each early return first calls
// EndStopNow, since Begin has already stopped time; a new exit must do the same.
void OnEffectShown(const std::shared_ptr<Context>& ctx, engine::GameObject* obj) {
    if (!obj) {
        EndStopNow(*ctx);
        return;
    }
    BattleLinks::Audio().Play(ctx->audioId, kSoundVolume, nullptr);
    // Size and position are zeroed so the effect sits on its anchors, and both are recorded so
    // that the replay can repeat them.
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition3D({0, 0, 0});
        RecordValues(obj, RecordedEventKind::RectPosition, {0.0f, 0.0f, 0.0f});
        RecordValues(obj, RecordedEventKind::RectSize, {0.0f, 0.0f});
    }
    // The unit is asked for again because it may have gone since Begin.
    ICharacter* caster = ctx->character.Get();
    ::SkillReleaser* releaser = caster ? caster->SkillReleaser() : nullptr;
    const Skill* skill = releaser ? releaser->FindSkillBySkillID(ctx->skillId) : nullptr;
    Wheel wheel;
    wheel.control = obj->GetComponentInChildren<AutoRoundControl>(true);
    if (!wheel.control || !caster || !skill) {
        EndStopNow(*ctx);
        return;
    }
    wheel.targets = Candidates(*caster, *skill, wheel.control->DefaultNum);
    // The draw indexes targets directly, so it has to stay below the size: three targets allow 0,
    // 1 or 2. An empty list keeps 0, which is then not used.
    wheel.chooseIndex =
        wheel.targets.empty() ? 0 : engine::Random::Range(0, static_cast<int>(wheel.targets.size()));
    // Must come before ArrangeWheel, which reorders targets without updating chooseIndex;
    // afterwards the index could point to a different unit.
    if (!wheel.targets.empty())
        caster->SetCurTarget(wheel.targets[static_cast<std::size_t>(wheel.chooseIndex)], false);
    ArrangeWheel(wheel);
    wheel.control->SetImage(wheel.paths);
    std::vector<RecordedValue> paths(wheel.paths.begin(), wheel.paths.end());
    RecordValues(wheel.control->GetGameObject(), RecordedEventKind::AutoRoundControl, std::move(paths));
    // Without a time stop the effect keeps its ordinary clock, and there is no speed to give back.
    if (!ctx->timeStop) return;
    std::vector<engine::Ref<engine::Animator>> animators;
    for (engine::Animator* a : obj->GetComponentsInChildren<engine::Animator>(true)) {
        // With the game speed at 0, animators on game time would stand still and the stop could
        // not end by their finishing. They run on unscaled time at the saved speed instead, so a
        // battle at speed 2 also plays the effect at double pace.
        a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        a->SetSpeed(ctx->savedSpeed);
        RecordByte(a->GetGameObject(), RecordedEventKind::AnimatorUpdateMode, kUnscaledTime);
        RecordByte(a->GetGameObject(), RecordedEventKind::AnimatorSpeed,
                   IReplayLinks::SpeedToByte(ctx->savedSpeed));
        animators.emplace_back(a);
    }
    for (engine::ParticleSystem* p : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Particles get the same clock and pace as the animators, but are not handed to FightTeam,
        // so they do not prolong the stop.
        p->Main().useUnscaledTime = true;
        p->Main().simulationSpeed = ctx->savedSpeed;
    }
    RecordValues(obj, RecordedEventKind::ParticleUnscale, {true, ctx->savedSpeed});
    if (FightTeam* team = FightTeam::Instance()) {
        // FightTeam now holds the animators and the speed to restore. Without it nobody would
        // watch them, so the speed returns at once.
        team->SetStopTime(std::move(animators), ctx->savedSpeed);
    } else if (GameCtrl* ctrl = GameCtrl::Instance()) {
        ctrl->SetGameSpeed(ctx->savedSpeed, false);
    }
}

// Moves the chosen unit to the front and keeps the others in order: A, B, C with index 1 becomes
// B, A, C. The paths are rebuilt from that order; units without an icon add none, so paths can be
// shorter than targets.
void ArrangeWheel(Wheel& wheel) {
    if (!wheel.targets.empty()) {
        const std::size_t chosen = static_cast<std::size_t>(wheel.chooseIndex);
        ICharacter* first = chosen < wheel.targets.size() ? wheel.targets[chosen] : nullptr;
        // The test on b keeps the comparison strict when both sides are the chosen unit, as
        // std::stable_sort requires.
        std::stable_sort(wheel.targets.begin(), wheel.targets.end(),
                         [first](ICharacter* a, ICharacter* b) { return a == first && b != first; });
    }
    wheel.paths.clear();
    for (ICharacter* u : wheel.targets) {
        if (!u) continue;
        std::string path = IconPath(*u);
        if (!path.empty()) wheel.paths.push_back(std::move(path));
    }
}

// Empty means the unit has no icon to show. Hero icons get the prefix "head", so an icon "12"
// becomes "head12", while a monster's headIcon is used as it stands.
std::string IconPath(ICharacter& unit) {
    if (unit.BHero()) {
        const ::hero* row = unit.TbHero();
        return row ? "head" + row->icon : std::string{};
    }
    auto* enemy = dynamic_cast<Enemy*>(&unit);
    if (!enemy) return {};
    // An enemy that has a hero row shows the hero's icon, so this comes before the monster row.
    if (unit.HasTbHero()) {
        const ::hero* row = unit.TbHero();
        return row ? "head" + row->icon : std::string{};
    }
    const ::monster* row = enemy->tbMonster;
    // Only monsters of type 1 or 4 appear with an icon; others give an empty path and are left off
    // the wheel.
    if (row && (row->type == 1 || row->type == 4)) return row->headIcon;
    return {};
}

}  // namespace SkillBlend
