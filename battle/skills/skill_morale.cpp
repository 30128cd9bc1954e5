// Morale of the releaser's unit: when it may grow, its cap, and the messages and replay events of
// heroes, bosses and gods.
#include <exception>

#include "battle/skills/skill_releaser.h"
#include "battle/skills/skills_shared_detail.h"
#include "battle/units/global_data.h"
#include "battle/units/i_character.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "battle/units/unit_messages.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using UnitMessages::Fire;

// Changes the unit's morale and tells the scripts and the replay about it. AddMorale is the gated
// way in: it needs both mMoraleAdd, switched by StopMoraleAdd and StartMoraleAdd, and the consent
// of IsRestoreMorale, while the setters write regardless. Messages go out after the value has
// settled, so they carry the capped figure. The recording callback here captures its arguments by
// reference, so it may run only during the call.
void RecordMoraleEvent(std::int32_t kind, std::vector<RecordedValue> values) {
    BattleLinks::Replay().RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
        return RecordedEvent{nullptr, kind, values};
    });
}

}  // namespace

// Morale may grow while nothing is being released. During a release the skill's row decides: a
// negative restoreMorale allows it, 0 or more forbids it, and an unknown skill or one without a
// row forbids it too.
bool SkillReleaser::IsRestoreMorale() {
    RW_PATCH(SkillReleaser, IsRestoreMorale);
    if (!isRealseSkilling || curRealseSkillId == -1) return true;
    const Skill* s = StoredSkill(curRealseSkillId);
    return s && s->skillData && s->skillData->restoreMorale < 0;
}

void SkillReleaser::AddMorale(std::int32_t addValue) {
    RW_PATCH(SkillReleaser, AddMorale, addValue);
    if (!character || !IsRestoreMorale() || !mMoraleAdd) return;
    if (!character->IsTeamSkill()) character->SetMorale(character->Morale() + addValue);
    // With energyMax at 100, a morale of 95 plus 10 becomes 105 and is cut to 100; there is no
    // lower bound. A team-skill unit gets no addition but still passes the cap and the messages.
    if (character->Morale() > GlobalData::energyMax) character->SetMorale(GlobalData::energyMax);
    const std::int32_t morale = character->Morale();
    const std::int32_t model = character->ModelId();
    if (character->BWuJiang() && character->BHero() && !ActiveSkillList.empty() && !character->BCloned()) {
        // Recorded with the message's own arguments: its playback tells the scripts the same.
        const std::int32_t skill = ActiveSkillList.front()->skillId;
        Fire("UpdateMorale", skill, morale, model);
        RecordMoraleEvent(RecordedGlobalEventKind::UpdateMorale, {skill, morale, model});
    } else if (character->BBoss()) {
        Fire("UpdateBossMp", morale);
    }
    // Not an else branch: a god that is also a player's general sends both messages.
    if (character->IsGod() && !character->BCloned()) {
        const bool hero = character->BHero();
        Fire("RefreshGodSkillMorale", model, hero, morale);
        RecordMoraleEvent(RecordedGlobalEventKind::RefreshGodSkillMorale, {model, hero, morale});
    }
}

// Writes the value uncapped and without asking the gate. The live message passes the unit itself,
// the recording its model id.
void SkillReleaser::SetNoramCharacterMorale(std::int32_t _Normal) {
    RW_PATCH(SkillReleaser, SetNoramCharacterMorale, _Normal);
    if (!character) return;
    character->SetMorale(_Normal);
    if (character->BWuJiang() && character->BHero() && character->Hp() > 0) {
        Fire("UpdateNormalMorale", character, _Normal);
        RecordMoraleEvent(RecordedGlobalEventKind::UpdateNormalMorale, {character->ModelId(), _Normal});
    }
}

void SkillReleaser::StopMoraleAdd(enMoraleState state, std::int32_t value) {
    RW_PATCH(SkillReleaser, StopMoraleAdd, state, value);
    // The gate closes first, yet the value below is still written, because OnSetMoraleValue does
    // not look at it.
    mMoraleAdd = false;
    OnSetMoraleValue(state, value);
}

void SkillReleaser::StartMoraleAdd(enMoraleState state, std::int32_t value) {
    RW_PATCH(SkillReleaser, StartMoraleAdd, state, value);
    OnSetMoraleValue(state, value);
    mMoraleAdd = true;
}

// Appoint replaces the morale, AddMorale adds to it, and other states leave it alone. No message
// is sent and no cap applied here.
void SkillReleaser::OnSetMoraleValue(enMoraleState state, std::int32_t value) {
    RW_PATCH(SkillReleaser, OnSetMoraleValue, state, value);
    if (!character || character->IsTeamSkill()) return;
    if (state == enMoraleState::Appoint)
        character->SetMorale(value);
    else if (state == enMoraleState::AddMorale)
        character->SetMorale(character->Morale() + value);
}
