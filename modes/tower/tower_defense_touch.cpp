// The board under one finger: a tap on a hero releases its active skill; a drag moves the hero
// to an empty point, swaps it with another, or asks the scripts to merge two equal cards. The
// merge partners and drop targets are marked while a hero is dragged.
#include <algorithm>
#include <vector>

#include "battle/units/fight_item.h"
#include "config/generated/records/hero_tower.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/coroutine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "script/script_call.h"

namespace {

using Manager = TowerDefenseManager;
using Placeable = TowerPoint::Placeable;

// The hero standing on the point, or null.
TowerHero* HeroOn(TowerPoint* point) {
    return point && point->HasHero() ? point->Hero() : nullptr;
}

// A hero without a row counts as 0, so two such heroes compare as having the same row in
// ProcessPlace.
std::int32_t RowId(const TowerHero& hero) {
    return hero.ht ? hero.ht->Id : 0;
}

// Without a camera the answer is false and the ray is left untouched, so callers must check the
// result before using it.
bool ScreenRay(engine::Vector2 p, engine::Ray& ray) {
    const engine::Camera* cam = Manager::camera.Get();
    if (!cam) return false;
    ray = cam->ScreenPointToRay(engine::Vector3{p.x, p.y, 0.0f});
    return true;
}

// The one touch of the frame, when exactly one finger is down.
bool SingleTouch(engine::Touch& touch) {
    // A second finger makes this false just as a lifted one does; GetInputUp takes both as the end
    // of the gesture.
    if (engine::Input::TouchCount() != 1) return false;
    touch = engine::Input::GetTouch(0);
    return true;
}

// Waits for the scripts' answer to a merge; without one the dragged hero goes back to its point.
engine::Coroutine ResetRoutine(TowerPoint::Ref selectedRef, std::int32_t index,
                               LiveRef<TowerHero> place_hero) {
    // The wait runs on real time, so a paused or sped-up battle doesn't change how long the
    // scripts have to answer.
    auto wait = engine::WaitForSecondsRealtime(Manager::kMergeWait);
    co_await wait;
    // The point is held weakly: a board built anew meanwhile has freed it.
    TowerPoint* selected = selectedRef.Get();
    // A living point isn't enough: it must also still be the one at its index in towers. An index
    // of -1, given for a null point, fails the range check before the cast.
    const bool onBoard = selected && index >= 0 && static_cast<std::size_t>(index) < Manager::towers.size() &&
                         Manager::towers[static_cast<std::size_t>(index)].get() == selected;
    // A hero recycled meanwhile (its card merged away) stays in the pool.
    if (TowerHero* hero = place_hero.Get(); hero && !hero->isdel && onBoard)
        selected->PlaceHero(hero, false, false);
    // The handle is cleared whether or not the hero was put back, because the routine is over
    // either way.
    Manager::coroutine_merge = {};
}

}  // namespace

bool TowerDefenseManager::IsLock() {
    RW_PATCH_STATIC(TowerDefenseManager, IsLock);
    return !locks.IsEmpty();
}

bool TowerDefenseManager::GetInputDown(engine::Vector2& p) {
    RW_PATCH_STATIC(TowerDefenseManager, GetInputDown, p);
    engine::Touch touch;
    if (SingleTouch(touch) && touch.phase == engine::TouchPhase::Began) {
        p = touch.position;
        return true;
    }
    p = {};
    return false;
}

// Only a moving finger counts. While it rests on the screen this is false, so UpdateTouch neither
// raises hold_time nor moves the dragged hero in that frame.
bool TowerDefenseManager::GetInputHold(engine::Vector2& p) {
    RW_PATCH_STATIC(TowerDefenseManager, GetInputHold, p);
    engine::Touch touch;
    if (SingleTouch(touch) && touch.phase == engine::TouchPhase::Moved) {
        p = touch.position;
        return true;
    }
    p = {};
    return false;
}

// Any frame without exactly one finger counts as a release, at the position VEC_INVAILD. That way
// a hold or drag can't stay open when the Ended phase was missed or a second finger came down.
bool TowerDefenseManager::GetInputUp(engine::Vector2& p) {
    RW_PATCH_STATIC(TowerDefenseManager, GetInputUp, p);
    engine::Touch touch;
    if (!SingleTouch(touch)) {
        p = VEC_INVAILD;
        return true;
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        p = touch.position;
        return true;
    }
    p = {};
    return false;
}

// True means that the ray hit something on the tower layer, not that a point was found: a collider
// that belongs to no point leaves point null. A miss also leaves it null, so callers can go by
// point alone.
bool TowerDefenseManager::RayTest(engine::Vector2 p, TowerPoint*& point) {
    RW_PATCH_STATIC(TowerDefenseManager, RayTest, p, point);
    point = nullptr;
    engine::Ray ray;
    if (!ScreenRay(p, ray)) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayLength, Layer_Tower)) return false;
    const engine::Component* collider = hit.collider;
    for (const auto& tp : towers)
        if (tp && collider && tp->boxCollider.Get() == collider) {
            point = tp.get();
            break;
        }
    return true;
}

// Runs the gesture as a state machine: Idle to Hold on a press, Hold to Drag once the finger has
// moved far enough, and back to Idle on release. tp_select carries the pressed point between
// frames; its hero is looked up anew each time because it can leave the point while the finger is
// down.
void TowerDefenseManager::UpdateTouch() {
    RW_PATCH_STATIC(TowerDefenseManager, UpdateTouch);
    engine::Vector2 p;
    TowerPoint* point = nullptr;
    switch (touch_state) {
        case TouchState::Idle: {
            // The order matters little for the result but spares work: the touch is read only when
            // the board is unlocked and FightItemFactory::IsTrigger() is false.
            if (IsLock() || FightItemFactory::IsTrigger() || !GetInputDown(p)) return;
            hold_time = 0;
            if (!camera.Get() || !RayTest(p, point)) return;
            tp_select = point;
            // This also covers a hit on a collider that isn't a point, since HeroOn accepts null.
            if (!HeroOn(tp_select)) {
                tp_select = nullptr;
                return;
            }
            touch_state = TouchState::Hold;
            // The press position is kept for the whole hold, so the drag distance is measured from
            // the start and slow movements add up.
            drag_vec = p;
            tp_select->Hero()->SetDrag(true);
            return;
        }
        case TouchState::Hold: {
            TowerHero* hero = HeroOn(tp_select);
            if (!hero) {
                touch_state = TouchState::Idle;
                return;
            }
            if (GetInputUp(p)) {
                RayTest(p, point);
                // The skill is released only when the finger lifts over the point it pressed;
                // sliding off to another point before a drag begins cancels the tap.
                if (point == tp_select) tp_select->ActiveSkill();
                touch_state = TouchState::Idle;
                hero->SetDrag(false);
            } else if (GetInputHold(p)) {
                ++hold_time;
                // The distance is squared, so Drag_Const is a squared length too: a move of 3 by 4
                // gives 25, not 5. The ray must also hit the tower layer, otherwise the state
                // stays Hold and the next movement tries again.
                if ((p - drag_vec).SqrMagnitude() > Drag_Const && RayTest(p, point) &&
                    HeroOn(tp_select) == hero) {
                    touch_state = TouchState::Drag;
                    // The merge marks have to be set first, because UpdateTPState reads each
                    // hero's mergeable flag to choose the mark of its point.
                    CheckHeroMerge(hero);
                    UpdateTPState(tp_select);
                    hero->ChangeStateDrag();
                }
            }
            return;
        }
        case TouchState::Drag: {
            TowerHero* hero = HeroOn(tp_select);
            // A lock that comes during a drag ends it: the hero returns to the point it was taken
            // from, and the drag marks are cleared.
            if (IsLock()) {
                touch_state = TouchState::Idle;
                if (hero) tp_select->PlaceHero(hero, false, false);
                CheckHeroMerge();
                UpdateTPState(nullptr);
                return;
            }
            if (!hero) {
                touch_state = TouchState::Idle;
                CheckHeroMerge();
                return;
            }
            if (GetInputUp(p)) {
                hero->SetDrag(false);
                touch_state = TouchState::Idle;
                // When the release hits no point, point stays null and ProcessPlace puts the hero
                // back where it came from.
                RayTest(p, point);
                ProcessPlace(point, tp_select);
            } else if (GetInputHold(p)) {
                const float range = hero->GetTowerRange(false);
                RayTest(p, point);
                engine::Ray ray;
                // Over a marked point the hero is shown at that point with its range; anywhere
                // else it follows the finger, kDragDepth along the camera ray.
                if (point && point->placeable != Placeable::None)
                    point->FocusHero(hero, range);
                else if (engine::Transform* t = hero->Transform(); t && ScreenRay(p, ray))
                    t->SetPosition(ray.GetPoint(kDragDepth));
            }
            return;
        }
    }
}

// Marks the heroes that can merge with the dragged one. Every standing hero gets its flag set or
// cleared, so marks from before the drag don't linger.
void TowerDefenseManager::CheckHeroMerge(TowerHero* hero) {
    RW_PATCH_STATIC_OVERLOAD(TowerDefenseManager, CheckHeroMerge, 0, hero);
    if (!hero) return;
    std::vector<const TowerPoint*> partners;
    for (const auto& point : towers)
        if (TowerHero* h = HeroOn(point.get()); h && hero->CanMergeWith(*h)) partners.push_back(point.get());
    // The dragged hero's own point isn't left out of the search, so a lone match may be the hero
    // itself. Matches on points 2 and 5 mark both; a match on point 2 alone marks nothing.
    const bool several = partners.size() > 1;
    for (const auto& point : towers)
        if (TowerHero* h = HeroOn(point.get()))
            h->SetMergeable(several &&
                            std::find(partners.begin(), partners.end(), point.get()) != partners.end());
}

// The form for when nothing is dragged: each standing hero is tried against the heroes of the
// other points, and the first partner found is enough to mark it.
void TowerDefenseManager::CheckHeroMerge() {
    RW_PATCH_STATIC_OVERLOAD(TowerDefenseManager, CheckHeroMerge, 1);
    for (const auto& point : towers) {
        TowerHero* h = HeroOn(point.get());
        if (!h) continue;
        bool partner = false;
        for (const auto& other : towers)
            if (TowerHero* o = other != point ? HeroOn(other.get()) : nullptr; o && h->CanMergeWith(*o)) {
                partner = true;
                break;
            }
        h->SetMergeable(partner);
    }
}

// A null tt clears the marks of all points. Otherwise merging goes before swapping, so a hero that
// allows both is marked Merge.
void TowerDefenseManager::UpdateTPState(TowerPoint* tt) {
    RW_PATCH_STATIC(TowerDefenseManager, UpdateTPState, tt);
    TowerHero* dragged = HeroOn(tt);
    for (const auto& point : towers) {
        if (!point) continue;
        Placeable v = Placeable::None;
        if (tt) {
            // For the dragged hero's own point h is null, as for an empty one. Such points get
            // Swap when the dragged hero is swapable, which is how CanSwap can read that from the
            // selected point.
            TowerHero* h = point.get() != tt ? HeroOn(point.get()) : nullptr;
            if (h && h->mergeable)
                v = Placeable::Merge;
            else if (h && h->swapable)
                v = Placeable::Swap;
            else if (dragged && dragged->swapable)
                v = Placeable::Swap;
        }
        point->SetPlaceable(v);
    }
}

// Goes by the marks UpdateTPState left during the drag, so it has to be asked before they are
// cleared.
bool TowerDefenseManager::CanSwap(TowerPoint* new_tp, TowerPoint* selected) {
    RW_PATCH_STATIC(TowerDefenseManager, CanSwap, new_tp, selected);
    return (new_tp && new_tp->placeable == Placeable::Swap) ||
           (selected && selected->placeable == Placeable::Swap);
}

void TowerDefenseManager::ProcessPlace(TowerPoint* new_tp, TowerPoint* selected) {
    RW_PATCH_STATIC(TowerDefenseManager, ProcessPlace, new_tp, selected);
    if (!selected) return;
    TowerHero* hero = selected->Hero();
    if (!hero) {
        CheckHeroMerge();
        UpdateTPState(nullptr);
        return;
    }
    if (new_tp && new_tp != selected) {
        TowerHero* th = HeroOn(new_tp);
        // The mark dates from the start of the drag and the hero there may have changed since, so
        // the merge condition is tested again.
        if (new_tp->placeable == Placeable::Merge && th && hero->CanMergeWith(*th)) {
            // Taken before the script call, so that a replacement counted while the call is still
            // running shows up as a difference below.
            const std::uint64_t answers = replace_count;
            ScriptCall::CallLogged("TowerBagMgr", "MergerCardTP", hero->card_id, th->card_id, new_tp);
            // The target's own event fires only when the two heroes come from different rows; the
            // dragged hero's event fires in both cases.
            if (RowId(*th) != RowId(*hero))
                TowerLingPaiManager::FireTokenEvent(th->ModelId(), TowerTokenBase::Event::MergeBefore, th);
            TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::MergeBefore, hero);
            // The timed return to the old point is started only if replace_count hasn't moved
            // during the call; otherwise the answer is already in and the hero must not be put
            // back.
            if (RwSingleMono* host = Rw::Mono::CoroutineManager::GetInstance();
                host && replace_count == answers)
                coroutine_merge = host->StartCoroutine(ResetTPSelect(selected, hero));
            CheckHeroMerge();
            UpdateTPState(nullptr);
            return;
        }
        if (CanSwap(new_tp, selected)) {
            if (th) {
                // Both heroes are on their new points before either Swap event fires, so handlers
                // see the finished exchange.
                selected->PlaceHero(th, false, false);
                new_tp->PlaceHero(hero, false, false);
                TowerLingPaiManager::FireTokenEvent(th->ModelId(), TowerTokenBase::Event::Swap, th);
                TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::Swap, hero);
                CheckHeroMerge();
                UpdateTPState(nullptr);
                return;
            }
            // For a move to an empty point the event fires while the hero is still on the old one.
            // Pointing selected at the new point then lets the common ending below place it.
            TowerLingPaiManager::FireTokenEvent(hero->ModelId(), TowerTokenBase::Event::Swap, hero);
            selected->Release(hero);
            SetPlace(new_tp);
            selected = new_tp;
        }
    }
    // Reached after a move and also for a drop on nothing, on the hero's own point or on a point
    // that allows neither merge nor swap; in those cases the hero simply returns.
    selected->PlaceHero(hero, false, false);
    CheckHeroMerge();
    UpdateTPState(nullptr);
}

// The raw pointers become weak references before the wait begins. ResetRoutine takes its
// parameters by value, so they are kept in the coroutine's frame while it sleeps.
engine::Coroutine TowerDefenseManager::ResetTPSelect(TowerPoint* selected, TowerHero* place_hero) {
    RW_PATCH_STATIC(TowerDefenseManager, ResetTPSelect, selected, place_hero);
    return ResetRoutine(TowerPoint::Ref(selected), selected ? selected->index : -1,
                        LiveRef<TowerHero>(place_hero));
}
