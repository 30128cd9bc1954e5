// FightTeam: automatic merging. A routine looks for the lowest-level pair of
// equal soldiers below the player's cap, slides the earlier one onto the later
// one and merges them, one merge about every 0.2 s, until no pair is left;
// meanwhile the touch input is suspended. A pair that can no longer merge (at
// the top level) is skipped, so the routine always ends.
#include <algorithm>

#include "battle/flow/fight_team.h"
#include "battle/flow/formation_touch.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/i_audio_links.h"
#include "platform/core/coroutine.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"

namespace {

using formation_touch::Send;
using Status = GlobalData::SlotStaus;

// One merging round waits 0.01 s before the merge, 0.17 s for it and 0.02 s after it, 0.20 s in
// all. kMergeWait and kCheckWait together must stay above kMoveTime, or the next Scan would run
// while a model is still sliding and its merge has not begun.
constexpr float kScanWait = 0.01f;
constexpr float kMoveTime = 0.15f;
constexpr float kMergeWait = 0.17f;
constexpr float kCheckWait = 0.02f;
// Doubles as the starting bound in Scan, so real levels have to stay below it for a pair to be
// found.
constexpr std::int32_t kNoPair = 99999;

// Holds Refs instead of plain pointers because a pair is kept across co_await and copied into
// callbacks, where each object has to be looked up again.
struct Pair {
    engine::Ref<::Slot> earlierSlot;
    engine::Ref<SlotModel> earlier;
    engine::Ref<SlotModel> later;
    std::int32_t minLevel = kNoPair;
};

// Each eligible cell searches only the cells behind it, so a pair is found from its earlier
// member. With levels 3, 1, 3, 1 the first cell pairs at level 3, then the second pairs at level 1
// and replaces it.
Pair Scan(FightTeam& team) {
    Pair pair;
    // A negative slot count would become a huge number in the cast to size_t, hence the floor of
    // 0.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(team.mPlayerTeamSlotNum, 0)), team.slotTemplate.size());
    const std::int32_t cap = team.PlayerAutoCompoundSoldierMaxLevel();
    const std::int32_t top = team.GetPlayerCompoundSoldierMaxLevel();
    for (std::size_t i = 0; i < n; ++i) {
        const GridTemplate* ti = team.slotTemplate[i].get();
        ::Slot* slot = ti ? ti->slot.Get() : nullptr;
        SlotModel* model = ti ? ti->slotModel.Get() : nullptr;
        if (!slot || !model || slot->status != static_cast<std::int32_t>(Status::HasModel)) continue;
        if (model->modelType != static_cast<std::int32_t>(GlobalData::SoldierType::Soldier)) continue;
        // An equal level does not replace the pair already found, so the first one in grid order
        // wins a tie. With a cap of 5, units up to level 4 still merge and the result is at most
        // level 5.
        if (model->modelLv >= pair.minLevel || model->modelLv >= cap || model->modelLv >= top) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            SlotModel* partner = team.slotTemplate[j] ? team.slotTemplate[j]->slotModel.Get() : nullptr;
            if (partner && partner->CanCompound(*model)) {
                pair = {slot, model, partner, model->modelLv};
                break;
            }
        }
    }
    return pair;
}

// The later model takes the next level; the earlier one is cleared and goes
// home empty.
void MergePair(const Pair& pair) {
    SlotModel* earlier = pair.earlier.Get();
    SlotModel* later = pair.later.Get();
    if (!earlier || !later) return;
    engine::Ref<SlotModel> earlierRef = pair.earlier;
    engine::Ref<::Slot> earlierSlot = pair.earlierSlot;
    // Two level 3 units leave the later one at level 4. The earlier one is cleared only in this
    // call's callback, once the later one has been given its new model.
    later->InitModels(
        earlier->modelTid, 0, false, earlier->modelLv + 1, earlier->modelDegree, earlier->modelQualityLv,
        earlier->modelStarLv, earlier->modelBreachLv,
        [earlierRef, earlierSlot](std::int32_t, Hero*, SlotModel* merged) {
            SlotModel* e = earlierRef.Get();
            if (!e) return;
            engine::Ref<SlotModel> mergedRef(merged);
            e->InitModels(
                0, 0, false, 0, 0, 0, 0, 0,
                [earlierRef, earlierSlot, mergedRef](std::int32_t, Hero*, SlotModel*) {
                    // The slide left this root on top of its partner. Local zero brings it back to
                    // its own place, after the clearing so that the old unit is not seen jumping
                    // home.
                    if (SlotModel* cleared = earlierRef.Get())
                        cleared->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
                    if (::Slot* s = earlierSlot.Get())
                        s->SetStatus(static_cast<std::int32_t>(Status::NoModel));
                    BattleLinks::Audio().Play(1007, 0.65f, nullptr);
                    if (SlotModel* m = mergedRef.Get()) {
                        m->PlayCompoundEffect();
                        Send("SendCompoundDone", m->modelTid, m->modelLv, m->modelType);
                    }
                },
                false);
        },
        true);
}

// The team is fetched again from its Ref after every wait, because it may be gone by the time the
// coroutine resumes; the routine then ends without touching it.
engine::Coroutine MergeRoutine(engine::Ref<FightTeam> team) {
    if (FightTeam* t = team.Get()) t->SetClickPanelIsShow(false);
    for (bool check = true; check;) {
        FightTeam* t = team.Get();
        if (!t) co_return;
        const Pair pair = Scan(*t);
        auto scanWait = engine::WaitForSeconds(kScanWait);
        co_await scanWait;
        if (!(t = team.Get())) co_return;
        const bool found = pair.minLevel <= kNoPair - 1 && pair.earlier && pair.later && pair.earlierSlot;
        if (found) {
            // Until the routine clears this flag, _OnMouseDown and _OnMouseDrag return at once and
            // _OnMouseUp goes no further than its DragEnd message.
            t->bAutoCompoundAni = true;
            // Scan compared the level before the wait, so it is read again here; without a move
            // the round simply waits and scans anew.
            if (pair.later.Get()->modelLv < t->GetPlayerCompoundSoldierMaxLevel()) {
                SlotTips::Get().ShowModelLv(pair.earlierSlot.Get()->id - 1, false);
                GameUtility::DoMove(pair.earlier.Get()->GetTransform(),
                                    pair.later.Get()->GetTransform()->Position(), kMoveTime, false,
                                    [pair] { MergePair(pair); });
            }
            auto mergeWait = engine::WaitForSeconds(kMergeWait);
            co_await mergeWait;
            if (!(t = team.Get())) co_return;
        }
        // Tested after the merge, so a pair already found is still finished when the option is
        // switched off or special team mode begins.
        if (t->bHasCompoundAward || !found || !t->bOpenAutoCompound || t->bSpecialTeamMode) check = false;
        auto checkWait = engine::WaitForSeconds(kCheckWait);
        co_await checkWait;
    }
    FightTeam* t = team.Get();
    if (!t) co_return;
    t->bAutoCompoundAni = false;
    // With a compound award pending the click panel is left hidden here.
    if (!t->bHasCompoundAward) t->SetClickPanelIsShow(true);
    t->OnSetSelectSoliderFilterEffect(t->mSelectSoliderFilterModelTid);
    t->enumerator = {};
}

}  // namespace

// Not a coroutine itself: it passes a Ref on to MergeRoutine, which can then notice that the team
// has gone.
engine::Coroutine FightTeam::CheckAutoCompound() {
    RW_PATCH(FightTeam, CheckAutoCompound);
    return MergeRoutine(engine::Ref<FightTeam>(this));
}

// Raises the unit on the slot with the given id by one level in place; no second unit is used up.
// An id that matches no filled cell changes nothing.
void FightTeam::AutoCompoundSlotToBattle(const SlotData& data) {
    RW_PATCH(FightTeam, AutoCompoundSlotToBattle, data);
    const std::size_t n = std::min(slotPos.size(), slotTemplate.size());
    for (std::size_t i = 0; i < n; ++i) {
        const GridTemplate* t = slotTemplate[i].get();
        const ::Slot* slot = t ? t->slot.Get() : nullptr;
        SlotModel* model = t ? t->slotModel.Get() : nullptr;
        if (!slot || !model || slot->id != data.id) continue;
        model->InitModels(
            model->modelTid, 0, false, model->modelLv + 1, model->modelDegree, model->modelQualityLv,
            model->modelStarLv, model->modelBreachLv,
            [](std::int32_t, Hero*, SlotModel* merged) {
                if (!merged) return;
                Send("SendCompoundDone", merged->modelTid, merged->modelLv, merged->modelType);
                merged->PlayEffect("Eff_hecheng_success", true);
            },
            true);
        return;
    }
}
