/*
 * Turns the rows of four buff kinds into calls on each target's BuffManager, which holds the
 * timing and the undo. Invincible and Spy go through ApplyToTargets with some of its steps
 * switched off, while Invisible and Ignore walk their targets themselves and skip units without a
 * manager. Parameters come from the Parse structs, and a buff whose parameters are missing does
 * nothing. The classes are found by the names under which the last function registers them.
 */
#include "battle/buffs/buff_protection.h"

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_manager.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"

void Invincible::Parse::Init(const ::buff& row) {
    // An empty column means 0 and is not handed to the number parser.
    effectInvincible = row.Attr2.empty() ? 0 : Rw::Tool::ParseInt32(row.Attr2);
}

void Ignore::Parse::Init(const ::buff& row) {
    ignoreLevel = Rw::Tool::ParseInt32(row.Attr1);
}

void Invisible::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Invisible, OnApplyBuff, skillId);
    if (IsInert()) return;
    const std::string modleName = mBuffData() ? mBuffData()->Attr1 : std::string();
    // Every target with a manager: no probability test, notice or task log.
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (BuffManager* manager = unit ? unit->MBuffManager() : nullptr)
            manager->Invisible(GetBuffId(), buffRecoverTime(), modleName);
}

void Invincible::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Invincible, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    if (!parse) return;
    LoopSteps steps;
    steps.registerTaskLog = false;
    steps.toleranceNotice = false;
    // The callback borrows the parsed parameters by reference, so it has to run before OnApplyBuff
    // returns.
    ApplyToTargets(
        skillId, BuffTypeEnum::Invincible,
        [&](const LoopTarget& t) {
            t.manager.AbsolutelyInvincible(GetBuffId(), buffRecoverTime(), mEffectId(),
                                           parse->effectInvincible);
        },
        steps);
}

void Spy::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Spy, OnApplyBuff, skillId);
    LoopSteps steps;
    steps.registerTaskLog = false;
    ApplyToTargets(
        skillId, BuffTypeEnum::Spy,
        [&](const LoopTarget& t) { t.manager.Spy(GetBuffId(), buffRecoverTime(), mEffectId()); }, steps);
}

void Ignore::OnApplyBuff(std::int32_t skillId) {
    RW_PATCH(Ignore, OnApplyBuff, skillId);
    const auto parse = GetBuffParams<Parse>();
    // This loop does not go through ApplyToTargets, so the inert test is made here.
    if (!parse || IsInert()) return;
    const std::int32_t level = parse->ignoreLevel;
    const Units targets = buffTargets();
    for (ICharacter* unit : targets)
        if (BuffManager* manager = unit ? unit->MBuffManager() : nullptr)
            manager->Ignore(GetBuffId(), buffRecoverTime(), mEffectId(), level);
}

void RegisterProtectionBuffs() {
    BuffClassRegistry::Register<Invisible>("Invisible");
    BuffClassRegistry::Register<Invincible>("Invincible");
    BuffClassRegistry::Register<Spy>("Spy");
    BuffClassRegistry::Register<Ignore>("Ignore");
}
