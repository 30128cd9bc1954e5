#pragma once
// Carries every skill start and finish to the registered skill releasers, whose trigger skills
// may answer. A notification raised while one is being delivered (a triggered skill's own use)
// waits and is delivered after it, in the order raised, so triggers never nest; and within one
// such chain each trigger skill is released at most once, so a skill that triggers on its own use
// runs once per notification from outside instead of without end.

#include <cstdint>
#include <deque>
#include <vector>

#include "config/records/battle/skill_enums.h"

class ICharacter;
class SkillReleaser;

class TriggerSkillNotifyManager {
public:
    static TriggerSkillNotifyManager& Instance();

    // Appends the releaser unless it is registered already.
    void RegisterTriggerSkillInfoNotify(SkillReleaser* mSkillRelease);
    void UnRegisterTriggerSkillInfoNotify(SkillReleaser* mSkillRelease);
    // Forgets every releaser and every waiting notification.
    void ClearRegisters();
    void NotifyReleaseSkill(std::int32_t mSoldierType, std::int32_t mSoldierKind, std::int32_t mSkillType,
                            std::int32_t mSkillId, ICharacter* skillCaster, SkillPhase skillPhase);

    const std::vector<SkillReleaser*>& Registered() const { return _registerSkillReleaser; }
    // True the first time in the current chain of deliveries (always outside one).
    bool FirstReleaseInChain(const void* skill);

private:
    struct Notification {
        std::int32_t soldierType;
        std::int32_t soldierKind;
        std::int32_t skillType;
        std::int32_t skillId;
        ICharacter* caster;
        SkillPhase phase;
    };
    void Deliver(const Notification& n);

    std::vector<SkillReleaser*> _registerSkillReleaser;  // not owned: each leaves at its Destroy
    std::deque<Notification> mWaiting;
    std::vector<const void*> mReleasedInChain;
    bool mDelivering = false;
};
