// The stacking marks of BuffManager, keyed by buff id: each mark keeps its own undo and time-out,
// so a mark of another id never leaves this one's stacks and effects behind.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

namespace {
// Used both to register the handler and to build the key that SuperpositionRecoverSpc removes; the
// two must stay the same.
constexpr const char* kSuperpositionKey = "SuperpositionRecoverSpc";
}  // namespace

void BuffManager::Superposition(std::int32_t _buffId, std::int32_t _skillId,
                                std::vector<std::int32_t> _useBuffIds, std::int32_t _maxSuperpositionCount,
                                ICharacter* _fromTarget, float _buffRecoverTime,
                                std::vector<std::vector<std::int32_t>> _effects) {
    RW_PATCH(BuffManager, Superposition, _buffId, _skillId, _useBuffIds, _maxSuperpositionCount, _fromTarget,
             _buffRecoverTime, _effects);
    TimedHandler h =
        NamedHandler(BuffTypeEnum::Superposition, kSuperpositionKey, _buffRecoverTime, _buffId, false);
    h.perBuffId = true;
    h.refuseImmune = false;
    h.refuseNoTime = false;
    h.createEffect = false;
    // Only the buff ids are moved in, and only a new mark consumes them. The effects are copied,
    // because the undo below needs its own full list.
    h.apply = [=, this, ids = std::move(_useBuffIds)]() mutable {
        std::size_t stage = 0;
        if (auto it = mSuperpositionBuffDict.find(_buffId); it != mSuperpositionBuffDict.end()) {
            std::shared_ptr<SuperpositionBuffType> mark = it->second;
            mark->Superposition();
            // The count starts at one, the list at zero: a count of 3 picks _effects[2]. A new
            // mark stays at stage 0.
            stage = static_cast<std::size_t>(mark->GetSuperposition() - 1);
        } else {
            auto mark = std::make_shared<SuperpositionBuffType>();
            mSuperpositionBuffDict[_buffId] = mark;
            mark->Init(_buffId, _skillId, std::move(ids), _maxSuperpositionCount, _fromTarget);
        }
        if (stage >= _effects.size()) return;
        const std::vector<std::int32_t>& group = _effects[stage];
        // A positive second number makes the stage replace the earlier ones. With {{10, 0}, {20,
        // 1}, {30, 0}}, stage 1 destroys 10 and shows 20, while stage 2 adds 30 beside 20.
        if (group.size() > 1 && group[1] > 0)
            for (std::size_t i = 0; i < stage; ++i)
                if (!_effects[i].empty()) DestroyEffect(_effects[i][0]);
        if (!group.empty()) CreatEffect(group[0]);
    };
    h.undo = [this, _buffId, _effects] { SuperpositionRecoverSpc(_buffId, _effects); };
    RunTimedHandler(std::move(h));
}

// Ends the whole mark, not one stack: the handler's key goes, then the record, so the next
// application starts again at stage 0. The first effect of every group is destroyed, whichever
// stage was reached.
void BuffManager::SuperpositionRecoverSpc(std::int32_t buffId,
                                          const std::vector<std::vector<std::int32_t>>& _effectIds) {
    RW_PATCH(BuffManager, SuperpositionRecoverSpc, buffId, _effectIds);
    RemoveKey(BuffHandlerKeys::PerBuffId(kSuperpositionKey, buffId), BuffTypeEnum::Superposition, true);
    mSuperpositionBuffDict.erase(buffId);
    for (const auto& group : _effectIds)
        if (!group.empty()) DestroyEffect(group[0]);
}
