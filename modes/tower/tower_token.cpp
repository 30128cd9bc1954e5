// Token behaviours and their handler tables.
#include "modes/tower/tower_token.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_hero.h"

namespace {

// The hero an own-hero event is about: its only argument.
TowerHero* EventHero(const TowerTokenBase::Args& ps) {
    // Handlers test the result, so an event without arguments passes through them without effect.
    return ps.empty() ? nullptr : ps.front();
}

}  // namespace

void TowerTokenBase::RegistSelf(Event evt, Handler handler) {
    RW_PATCH(TowerTokenBase, RegistSelf, evt, handler);
    dic_regist_self[evt] = std::move(handler);
}

void TowerTokenBase::RegistOther(Event evt, Handler handler) {
    RW_PATCH(TowerTokenBase, RegistOther, evt, handler);
    dic_regist_other[evt] = std::move(handler);
}

// Uses find so that a lookup adds no entry to the map. An empty stored handler counts as none,
// because calling an empty std::function throws.
std::any TowerTokenBase::ProcessSelf(Event evt, const Args& ps) {
    RW_PATCH(TowerTokenBase, ProcessSelf, evt, ps);
    auto it = dic_regist_self.find(evt);
    if (it == dic_regist_self.end() || !it->second) return {};
    return it->second(ps);
}

// Works on the separate table for other heroes' events, so a handler set with RegistSelf is never
// reached from here.
std::any TowerTokenBase::ProcessOther(Event evt, const Args& ps) {
    RW_PATCH(TowerTokenBase, ProcessOther, evt, ps);
    auto it = dic_regist_other.find(evt);
    if (it == dic_regist_other.end() || !it->second) return {};
    return it->second(ps);
}

// One handler is copied into three table entries. It only switches the permission on, and no event
// registered here takes it back.
TowerTokenMerge::TowerTokenMerge() {
    RW_PATCH_CTOR(TowerTokenMerge);
    const Handler allow = [](const Args& ps) -> std::any {
        if (TowerHero* hero = EventHero(ps)) hero->SetMergeAll(true);
        return {};
    };
    RegistSelf(Event::NewHero, allow);
    RegistSelf(Event::MergeAfter, allow);
    RegistSelf(Event::SyncHero, allow);
}

// Built like TowerTokenMerge, with the swap permission in place of the merge one; events other
// than these three give an empty result.
TowerTokenSwap::TowerTokenSwap() {
    RW_PATCH_CTOR(TowerTokenSwap);
    const Handler allow = [](const Args& ps) -> std::any {
        if (TowerHero* hero = EventHero(ps)) hero->SetSwapable(true);
        return {};
    };
    RegistSelf(Event::NewHero, allow);
    RegistSelf(Event::MergeAfter, allow);
    RegistSelf(Event::SyncHero, allow);
}
