// The carry: after an optional wait the caster is placed each frame along the straight line from
// where it stands to where its target stood, at its own height, over the configured time.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "battle/skills/moving_skills.h"
#include "battle/units/i_character.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"

// Slides the caster to a point fixed from its target's position. Parse requires a carry time and
// accepts an optional wait, and throws on text that is not a number. ApplySkill calls the
// parameterless Init to record the start, the end point and the time the wait ends, before the
// base cast begins. SkillUpdateSpec then places the caster by the share of the carry time that has
// passed.
void LinearDisplacementMove::Parse::Init(const ::skill& row) {
    const auto pieces = BattleCells::Pieces(row.distance, '&');
    if (pieces.empty()) throw std::invalid_argument("distance \"" + row.distance + "\" has no carry time");
    const auto all = BattleCells::Float(pieces[0]);
    if (!all) throw std::invalid_argument("m_AllTime \"" + std::string(pieces[0]) + "\" is not a number");
    m_AllTime = *all;
    _wait = 0;
    if (pieces.size() > 1) {
        const auto wait = BattleCells::Float(pieces[1]);
        if (!wait) throw std::invalid_argument("_wait \"" + std::string(pieces[1]) + "\" is not a number");
        _wait = *wait;
    }
}

void LinearDisplacementMove::ApplySkill() {
    RW_PATCH(LinearDisplacementMove, ApplySkill);
    Init();
    Skill::ApplySkill();
}

void LinearDisplacementMove::Init() {
    RW_PATCH_OVERLOAD(LinearDisplacementMove, Init, 0);
    const auto params = GetSkillParams<Parse>();
    mWaitTime = time() + (params ? params->_wait : 0.0f);
    ICharacter* caster = characterScript;
    m_StartPos = caster ? caster->Position() : engine::Vector3{};
    curTargetCharacter = LiveRef<ICharacter>(caster ? caster->CurTargetCharacter() : nullptr);
    m_WorldTargetFinishPos = {};
    m_Time = 0;
    if (curTargetCharacter && !curTargetCharacter->IsNull()) {
        const engine::Vector3 at = curTargetCharacter->Position();
        // The caster's height replaces the target's, so the carry stays level.
        m_WorldTargetFinishPos = {at.x, m_StartPos.y, at.z};
    }
}

void LinearDisplacementMove::SkillUpdateSpec() {
    RW_PATCH(LinearDisplacementMove, SkillUpdateSpec);
    ICharacter* caster = characterScript;
    const auto params = GetSkillParams<Parse>();
    if (!caster || !params) return;
    if (time() < mWaitTime) {
        // The start follows the caster during the wait, so the carry begins where it stands when
        // the wait is over.
        m_StartPos = caster->Position();
        return;
    }
    // Only the address is tested here; whether the unit is still live matters only when the end
    // point has to be read below.
    if (!curTargetCharacter.Address()) return;
    // A practically zero end point counts as not yet set and is read again from a live target.
    if (m_WorldTargetFinishPos.SqrMagnitude() < 1e-10f && curTargetCharacter &&
        !curTargetCharacter->IsNull()) {
        const engine::Vector3 at = curTargetCharacter->Position();
        m_WorldTargetFinishPos = {at.x, m_StartPos.y, at.z};
    }
    // Counts only after the wait, so the wait does not shorten the carry.
    m_Time += engine::Time::DeltaTime();
    // A carry time of 0 never moves the unit.
    const float t = params->m_AllTime > 0 ? std::clamp(m_Time / params->m_AllTime, 0.0f, 1.0f) : 1.0f;
    // From x 0 to x 8 with a carry time of 1, an m_Time of 0.25 places the caster at x 2. From t =
    // 1 on its position is no longer written.
    if (t < 1.0f) caster->SetPosition(m_StartPos + (m_WorldTargetFinishPos - m_StartPos) * t);
}
