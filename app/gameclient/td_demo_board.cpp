/*
 * Plays a scripted sequence of card gestures on the tower board, one small advance per call of
 * Frame. The static helpers come first: colliders are bound and the opening cards placed before an
 * object exists. Frame then walks its step value from waiting through placing, merging and
 * swapping to done, looking the opening cards' points up once and keeping only indices between
 * frames. Each gesture goes through Drag, whose touch counter is shared by both drags and is back
 * at zero when one finishes. Script calls merely inform or question the bag, so the sequence goes
 * on without it.
 */
#include "app/gameclient/td_demo_board.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/hero_tower.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/script_call.h"
#include "util/p.h"

namespace gameclient {

namespace {

using TDM = TowerDefenseManager;

constexpr const char* kBag = "TowerBagMgr";
constexpr std::int32_t kSpearman = 1001;
constexpr std::int32_t kArcher = 1002;
constexpr const char* kSecondCard = "demo_1001_2";
constexpr double kStartAfter = 1.0;  // seconds after the board stands
constexpr double kAnswerWait = 2.0;  // seconds the merged card may take to stand
constexpr float kDragStart = 5.0f;   // pixels: beyond the hold's threshold, still on the point

// Null for an index outside the board, which includes the -1 that marks a point not found, so
// callers can pass an unset index and test the result.
TowerPoint* At(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= TDM::towers.size()) return nullptr;
    return TDM::towers[static_cast<std::size_t>(index)].get();
}

TowerHero* HeroAt(std::int32_t index) {
    TowerPoint* point = At(index);
    return point && point->HasHero() ? point->Hero() : nullptr;
}

// Returns 0 when the point is missing, empty or its hero has no row, so the swap line can print a
// number in each case.
std::int32_t HeroIdAt(std::int32_t index) {
    const TowerHero* hero = HeroAt(index);
    return hero && hero->ht ? hero->ht->Id : 0;
}

// The first point whose hero has that card row, or -1.
std::int32_t PointOf(std::int32_t heroId) {
    for (const auto& point : TDM::towers)
        if (point && HeroIdAt(point->index) == heroId) return point->index;
    return -1;
}

// A point counts as free by the manager's list of empty indices, which is looked at separately
// from whether a hero stands there.
bool IsFree(const TowerPoint& point) {
    return std::find(TDM::tp_empty.begin(), TDM::tp_empty.end(), point.index) != TDM::tp_empty.end();
}

// Where point i's collider shows on the screen, moved by dx pixels.
bool ScreenOf(std::int32_t index, float dx, engine::Vector2& p) {
    const engine::Camera* cam = TDM::camera.Get();
    const TowerPoint* point = At(index);
    if (!cam || !point) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint(point->ColliderPosition());
    p = {s.x + dx, s.y};
    return true;
}

// Skips a function the scripts do not define and logs one that throws, so a failing bag does not
// stop the board's steps.
template <class... A>
void Bag(const char* function, A&&... args) {
    try {
        if (ScriptCall::Has(kBag, function)) ScriptCall::Call(kBag, function, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

const char* Bool(bool v) {
    return v ? "true" : "false";
}

}  // namespace

void TdDemoBoard::BindColliders() {
    for (const auto& point : TDM::towers) {
        engine::GameObject* go = point ? point->gameObject.Get() : nullptr;
        if (go && !point->boxCollider) point->boxCollider = go->GetComponent<engine::BoxCollider>();
    }
}

std::string TdDemoBoard::PlaceFirstFree(std::int32_t heroId, const std::string& cardId) {
    const hero_tower* tower = DataManager::Instance().GetHeroTowerById(heroId);
    for (const auto& point : TDM::towers) {
        // Without a tower row each point is skipped and the result is "<id>@-". The 1 is the card
        // level, the same as passed to PlaceCard and the bag below.
        if (!tower || !point || point->HasHero() || !point->CanPlace(tower, 1) || !IsFree(*point)) continue;
        // The index returned here, not the one asked for, is what the bag and the caller are told.
        // A negative one ends the search instead of trying the next point.
        const std::int32_t index = TDM::PlaceCard(cardId, heroId, 1, point->index, {}, false, 0);
        if (index < 0) break;
        Bag("Placed", cardId, heroId, index, 1);
        return std::to_string(heroId) + "@" + std::to_string(index);
    }
    return std::to_string(heroId) + "@-";
}

void TdDemoBoard::Line(const std::string& text) {
    std::fprintf(m_out, "td: %s\n", text.c_str());
    std::fflush(m_out);
}

// One call queues one frame's touch: 0 begins on the source point, 1 moves 5 pixels aside, 2 moves
// to the target, 3 ends there. The fifth call queues an empty list, resets the counter and reports
// the release, so a drag takes five frames.
bool TdDemoBoard::Drag(std::int32_t from, std::int32_t to) {
    using Phase = engine::TouchPhase;
    engine::Vector2 p;
    const int at = m_touch++;
    if (at >= 4) {
        engine::Input::QueueTouches({});
        m_touch = 0;
        return true;
    }
    const bool onFrom = at < 2;
    // With no camera or no such point the gesture counts as finished, so the caller moves to its
    // next step rather than retrying forever.
    if (!ScreenOf(onFrom ? from : to, at == 1 ? kDragStart : 0.0f, p)) {
        m_touch = 0;
        return true;
    }
    const Phase phase = at == 0 ? Phase::Began : at == 3 ? Phase::Ended : Phase::Moved;
    engine::Input::QueueTouches({engine::Touch{0, p, {}, phase}});
    return false;
}

bool TdDemoBoard::Frame(double sinceBuilt) {
    switch (m_step) {
        case Step::Wait:
            if (sinceBuilt < kStartAfter || TDM::IsLock()) return false;
            m_first = PointOf(kSpearman);
            m_archer = PointOf(kArcher);
            // Both gestures need both opening cards, so if either is absent no card is added and
            // the sequence ends.
            m_step = m_first < 0 || m_archer < 0 ? Step::Done : Step::Place;
            return false;
        case Step::Place: {
            const std::string placed = PlaceFirstFree(kSpearman, kSecondCard);
            Line(std::string("card ") + kSecondCard + " placed " + placed);
            const std::size_t at = placed.find('@');
            // Reads the point back from the placement text: "1001@4" gives 4, while "1001@-" gives
            // -1, which skips the merge and goes straight to the swap.
            m_second =
                placed.compare(at + 1, std::string::npos, "-") == 0 ? -1 : std::stoi(placed.substr(at + 1));
            m_step = m_second < 0 ? Step::Swap : Step::Merge;
            return false;
        }
        case Step::Merge:
            // The lock and the hero are checked only before the first touch. Once a drag has begun
            // it must run on to its release, even if the board locks meanwhile.
            if (m_touch == 0 && (TDM::IsLock() || !HeroAt(m_second))) return false;
            if (!Drag(m_second, m_first)) return false;
            m_since = sinceBuilt;
            m_step = Step::Merged;
            return false;
        case Step::Merged: {
            const TowerHero* merged = HeroAt(m_first);
            // Both spearmen are placed at level 1, so a higher level on the first point shows that
            // the merged card has arrived.
            const bool standing = !TDM::IsLock() && merged && merged->tower_level() > 1;
            // Past the wait the line is printed with whatever stands there, and the swap still
            // follows.
            if (!standing && sinceBuilt - m_since < kAnswerWait) return false;
            std::int32_t merges = 0;
            try {
                if (ScriptCall::Has(kBag, "Merges")) merges = ScriptCall::Call<std::int32_t>(kBag, "Merges");
            } catch (const std::exception& e) {
                P::LogException(e);
            }
            Line(std::string("merge ") + kSecondCard + " onto demo_1001 at " + std::to_string(m_first) +
                 ": " +
                 (merged ? merged->card_id + " level " + std::to_string(merged->tower_level())
                         : std::string("none")) +
                 ", point " + std::to_string(m_second) + " free " +
                 Bool(At(m_second) && IsFree(*At(m_second))) + ", merges " + std::to_string(merges));
            m_step = Step::Swap;
            return false;
        }
        case Step::Swap: {
            TowerHero* archer = HeroAt(m_archer);
            if (!archer || !HeroAt(m_first)) {
                m_step = Step::Done;
                return true;
            }
            // The counter is zero only before the drag's first touch, so the right is given and
            // announced once, not on each of the five frames.
            if (m_touch == 0) {
                archer->SetSwapable(true);
                Line("1002@" + std::to_string(m_archer) + " takes the swap right");
            }
            if (!Drag(m_archer, m_first)) return false;
            m_step = Step::Swapped;
            return false;
        }
        case Step::Swapped: {
            // Reached one frame after the drag reported its release. The heroes are looked up
            // again by point, so the bag hears which card stands where now.
            const TowerHero* first = HeroAt(m_first);
            const TowerHero* other = HeroAt(m_archer);
            if (first) Bag("Moved", first->card_id, m_first);
            if (other) Bag("Moved", other->card_id, m_archer);
            Line("swap: " + std::to_string(HeroIdAt(m_first)) + "@" + std::to_string(m_first) + " " +
                 std::to_string(HeroIdAt(m_archer)) + "@" + std::to_string(m_archer));
            m_step = Step::Done;
            return true;
        }
        case Step::Done:
            return true;
    }
    return true;
}

}  // namespace gameclient
