// The skill that gives other units' skills one more projectile or buff frame.
#include <memory>
#include <string>

#include "battle/skills/skill_releaser.h"
#include "battle/skills/timed_skill_support.h"
#include "battle/skills/timed_skills.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/units/i_character.h"
#include "config/generated/records/TDBuffTime.h"
#include "config/generated/records/TDSkillFrameData.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"

// Adds a timed frame, either a projectile or a buff, to chosen skills of the units it finds. Parse
// turns each four-field entry of the row's text into one record. ApplySkill searches from the
// caster towards its current target, then for every live unit looks up the skill named by each
// record and passes it a one-row list through RefreshSkillEvent. The skill does its work and
// finishes inside that single call, with no per-frame part.
void ChangeSkillEventSkill::Parse::Init(const ::skill& row) {
    mConfigData.clear();
    for (std::string_view entry : BattleCells::Pieces(row.distance, '&')) {
        const auto fields = BattleCells::Pieces(entry, '|');
        // An incomplete entry is dropped alone and the others stay. "1|3|0.5|1001" gives CurType
        // 1, CurSkillType 3, CurTime 0.5 and CurId "1001".
        if (fields.size() < 4) continue;
        StartFightDataTemp data;
        data.CurType = TimedSkills::Whole(fields[0]);
        data.CurSkillType = TimedSkills::Whole(fields[1]);
        data.CurTime = TimedSkills::Number(fields[2]);
        // Kept as text because a projectile frame takes it as its args unchanged; the buff branch
        // converts it to a whole number.
        data.CurId = std::string(fields[3]);
        mConfigData.push_back(std::move(data));
    }
}

void ChangeSkillEventSkill::ApplySkill() {
    RW_PATCH(ChangeSkillEventSkill, ApplySkill);
    ICharacter* caster = characterScript;
    if (!caster) return;
    TimedSkills::RegisterUse(*this, *caster);
    // A reference to the caster's own list, so the search result is also what the caster holds as
    // its action targets.
    Units& found = caster->CurSkillActionTargets();
    found.clear();
    const TimedSkills::Aim aim = TimedSkills::AimAtCurrentTarget(*caster);
    FindTargetMgr::FindRangeAndFormTargets(campTargets, found, aim.target, aim.centre, aim.forward, aim.right,
                                           GetSkillFindTargetRangeType(), mSkillFormType,
                                           mSkillCenterPointType, caster, nullptr, false);
    const auto params = GetSkillParams<Parse>();
    if (!found.empty() && params) {
        InitParameters();
        // The loop walks a copy, so a change to the caster's target list while skills are being
        // refreshed cannot break the iteration.
        const Units units = found;
        for (ICharacter* unit : units) {
            if (!unit || unit->IsNull() || unit->BDead()) continue;
            ::SkillReleaser* releaser = unit->SkillReleaser();
            if (!releaser) continue;
            for (const StartFightDataTemp& entry : params->mConfigData) {
                Skill* target = releaser->TryCompSkillType(static_cast<SkillTypeEnum>(entry.CurSkillType));
                // A unit without a skill of the requested type is passed over for this entry only.
                if (!target) continue;
                // Every entry brings its own record, so two entries of one kind keep their values.
                if (entry.CurType == static_cast<std::int32_t>(StartFightSkillDataEnum::Projectile)) {
                    Rows<TDSkillFrameData> frames;
                    auto frame = std::make_unique<TDSkillFrameData>();
                    frame->time = entry.CurTime;
                    frame->args = entry.CurId;
                    frames.push_back(std::move(frame));
                    // The list is a local passed by address and goes away when this branch ends.
                    target->RefreshSkillEvent(&frames);
                } else if (entry.CurType == static_cast<std::int32_t>(StartFightSkillDataEnum::Buff)) {
                    Rows<TDBuffTime> buffs;
                    auto buff = std::make_unique<TDBuffTime>();
                    buff->time = entry.CurTime;
                    buff->id = TimedSkills::Whole(entry.CurId);
                    buffs.push_back(std::move(buff));
                    target->RefreshSkillEvent(&buffs);
                }
            }
        }
    }
    TimedSkills::PlayTimelineSounds(*this, *caster);
    TimedSkills::ShowTimelineEffects(*this, *caster);
    // Reached with or without targets, so a cast that finds nobody still plays its sounds and
    // effects and ends properly.
    SkillFinished(true, nullptr);
    CheckPassiveSkillBoBao();
}
