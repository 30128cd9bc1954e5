/*
 * Reads a morale row into state and use-time pairs, then carries each pair out on the caster or on
 * the buff's targets. OnApplyBuff picks the units and packs state, value, recover time and unit
 * into a MoraleInfo, and OnUesBuff decides from the use time whether to act at once, hand the info
 * to the unit's BuffManager, or both. The Parse record is filled first, and without one, or with
 * no pairs in it, applying does nothing.
 */
#include "battle/buffs/buff_morale.h"

#include <stdexcept>
#include <string>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/splite_extend.h"

void Morale::Parse::Init(const ::buff& row) {
    for (std::string_view entry : SpliteExtend::SpliteVerticalLine(row.Attr1)) {
        const SpliteExtend::Parts parts = SpliteExtend::SpliteSemicolon(entry);
        // One malformed entry throws and so rejects the whole row, not just that entry.
        if (parts.size() != 2)
            throw std::invalid_argument("Attr1 entry \"" + std::string(entry) + "\" is not state:time");
        // The first part is the state, the second the use time: parts 2 and 3 mean state 2, used
        // both now and at the end.
        morals.push_back({Rw::Tool::ParseInt32(parts[0]), Rw::Tool::ParseInt32(parts[1])});
    }
    buffUseTarget = Rw::Tool::ParseInt32(row.Attr2);
    value = Rw::Tool::ParseInt32(row.Attr3);
}

void Morale::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Morale, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse || parse->morals.empty()) return;
    for (const MoraleState& entry : parse->morals) {
        const auto state = static_cast<enMoraleState>(entry.moraleState);
        if (parse->buffUseTarget == static_cast<std::int32_t>(MoraleTarget::Self)) {
            ICaster* caster = mBuffCaster();
            // A caster that is not a character has no morale to change, so the entry is skipped.
            auto* unit = caster && caster->MCasterType() == CasterType::Character
                             ? dynamic_cast<ICharacter*>(caster)
                             : nullptr;
            // GetRandom is asked anew for each entry and unit, so a unit can get one pair and miss
            // another.
            if (!unit || GetRandom()) continue;
            OnUesBuff(entry.moraleindex, MoraleInfo(state, parse->value, buffRecoverTime(), unit));
        } else if (parse->buffUseTarget == static_cast<std::int32_t>(MoraleTarget::Other)) {
            const Units targets = buffTargets();
            for (ICharacter* unit : targets) {
                if (!unit || GetRandom()) continue;
                OnUesBuff(entry.moraleindex, MoraleInfo(state, parse->value, buffRecoverTime(), unit));
                if (::SkillReleaser* releaser = unit->SkillReleaser())
                    releaser->NotifyToleranceBuff(skillId, GetBuffId(), mBuffCaster());
            }
        }
    }
}

void Morale::OnUesBuff(std::int32_t moraleuse, const MoraleInfo& Info) {
    RW_PATCH(Morale, OnUesBuff, moraleuse, Info);
    ICharacter* unit = Info.character();
    BuffManager* manager = unit ? unit->MBuffManager() : nullptr;
    // This also guards the Start case, which needs only the releaser: a unit without a manager
    // gets nothing at all.
    if (!manager) return;
    ::SkillReleaser* releaser = unit->SkillReleaser();
    switch (static_cast<MoraleUseTime>(moraleuse)) {
        case MoraleUseTime::Start:
            if (releaser) releaser->StopMoraleAdd(Info.enMorale(), Info.value());
            break;
        case MoraleUseTime::End:
            manager->MoraleBuff(GetBuffId(), Info);
            break;
        case MoraleUseTime::All:
            if (releaser) releaser->StopMoraleAdd(Info.enMorale(), Info.value());
            manager->MoraleBuff(GetBuffId(), Info);
            break;
        default:
            break;
    }
}

void RegisterMoraleBuff() {
    BuffClassRegistry::Register<Morale>("Morale");
}
