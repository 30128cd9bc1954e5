#pragma once
// The receiver of a unit's skill animation events: one component on the node of the unit's
// animation controller. The clips are shared by every unit that plays them, so events of many
// units and skill rows gather on one clip; each event carries the row id (base id + level - 1)
// that bound it, and the receiver acts only on events of the skill its unit is releasing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "battle/units/caster_ref.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ICharacter;
class SkillReleaser;
class skill;

class SkillAnimatorEvent : public AbsComMono, public engine::AnimationEventReceiver {
public:
    SkillAnimatorEvent() = default;

    // The receiver on the node of the unit's animation controller, added when missing (none
    // without a controller).
    static SkillAnimatorEvent* GetOrAdd(ICharacter& character);
    // The one already there, or none.
    static SkillAnimatorEvent* Of(ICharacter& character);

    // Runs the operation the event names; false for a name that is not one of ours.
    bool ReceiveAnimationEvent(const engine::AnimationEvent& e) override;

    // The thirteen event operations.
    void OnSkillAniEndEvent_Crit(const engine::AnimationEvent& e);
    void OnSkillAniEndEvent(const engine::AnimationEvent& e);
    void OnSkillAniBuffEvent(const engine::AnimationEvent& e);
    void OnSkillAniDamageEvent(const engine::AnimationEvent& e);
    void OnSkillAniRandomProjectileEvent(const engine::AnimationEvent& e);
    void OnSkillAniProjectileEvent(const engine::AnimationEvent& e);
    void OnSkillAniMusicEvent_Crit(const engine::AnimationEvent& e);
    void OnSkillAniMusicEvent(const engine::AnimationEvent& e);
    void OnSkillAniEffectEvent(const engine::AnimationEvent& e);
    void OnSkillShakeEvent(const engine::AnimationEvent& e);
    void OnSkillBlendFunEvent(const engine::AnimationEvent& e);
    void OnSkillAniRandomBuffEvent(const engine::AnimationEvent& e);
    void OnSkillVibratorEvent(const engine::AnimationEvent& e);

    // Finds the unit (the one on the parent of this node), its releaser and, when its action
    // centre follows its model, the model's "Bip001" node.
    void OnGetComponent();
    // A weighted draw over the entries of `datas` (`ratios` read alongside, 0 where shorter).
    static std::int32_t RandomIndex(std::span<const std::int32_t> datas,
                                    std::span<const std::int32_t> ratios);
    // The index RandomIndex answers for the draw r: the first whose running total is at least r,
    // else 0.
    static std::int32_t IndexOfDraw(std::span<const std::int32_t> datas, std::span<const std::int32_t> ratios,
                                    std::int32_t r);
    // Forgets the unit and its releaser and empties musicIndexDictionary.
    void Release();

    ICharacter* MCharacter() const { return mCharacter.Get(); }
    ::SkillReleaser* MSkillReleaser() const;

    // Per skill row, the index of the sound to play next (shared by every music event of the row).
    std::unordered_map<std::int32_t, std::int32_t> musicIndexDictionary;
    engine::Ref<engine::Transform> mOnSkillAniBuffEventCasterTransBip001;
    engine::Vector3 mVec3ForwardByRandomBuff{};
    engine::Vector3 mVec3RightByRandomBuff{};

protected:
    void OnClearMemory() override { Release(); }

private:
    // The current-skill test: the row id (base id + level - 1) of the skill being released when
    // the event belongs to it.
    std::optional<std::int32_t> CurrentRow(const engine::AnimationEvent& e);
    // The releaser's level of a base id, or none.
    std::optional<std::int32_t> LevelOf(std::int32_t baseId) const;
    // The buff event's steps from the skill row on: spawn, place and apply.
    bool ApplyEventBuff(std::int32_t buffId, std::int32_t row, const engine::AnimationEvent& e, bool random);
    void PlayMusic(const engine::AnimationEvent& e, std::int32_t row);

    LiveRef<ICharacter> mCharacter;
    bool mBip001Looked = false;
};
