#pragma once
// The physics step's trigger pass: after each fixed step's FixedUpdate, every pair of box, sphere
// and capsule colliders that can touch (enabled, on an active object), at least one of them a
// trigger and not both on one object, is tested for overlap, and both objects hear
// OnTriggerEnter when a pair starts to overlap, OnTriggerStay each step it still does and
// OnTriggerExit when it stops (through PhysicsEvents, the lower collider id's object first).
// A pair whose collider is freed, disabled or deactivated is dropped without an exit, as the
// engine does. Solid pairs are not simulated. A broad phase (a uniform grid of cells twice the size
// of an average collider) picks the candidate pairs.
//
// Order: each step's notices go out in pair order, pairs ordered by (lower collider id, higher
// collider id), ids being instance ids; colliders made or moved by a notice count from the next
// step. Contacts injected through PhysicsEvents directly (tests) are separate from the pass.
//
// Made for the running player by its first collider; a test may step it by hand (Step) with the
// automatic pass turned off.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/math/bounds.h"
#include "platform/physics/collider_shapes.h"

namespace engine {

class Collider;
class GameObject;
class ShapeCollider;
class TriggerNoticeTakers;

class TriggerPass : public PlayerService {
public:
    // Auto: ByTrigger while triggers are few (a battle's projectiles and skill areas among its
    // unit capsules), else Grid. ByTrigger tests each trigger against every other collider (only
    // pairs holding a trigger can touch).
    enum class BroadPhase { Auto, Grid, ByTrigger, AllPairs };

    // The pair (lower id first), ids in collider instance ids.
    struct Pair {
        int first = 0;
        int second = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
        friend auto operator<=>(const Pair&, const Pair&) = default;
    };

    void AfterFixedUpdate() override;

    // One pass now: compares the overlaps with those of the last pass and tells both sides.
    void Step();

    // The pairs that overlap now, in pair order; AllPairs tests every pair (the reference the
    // broad phase is checked against).
    static std::vector<Pair> Overlapping(BroadPhase broadPhase = BroadPhase::Auto);

    // The automatic pass after each fixed step (on by default).
    bool AutoStep() const { return m_autoStep; }
    void SetAutoStep(bool autoStep) { m_autoStep = autoStep; }

    // The pairs the last pass found overlapping, in pair order.
    std::vector<Pair> Touching() const;

    // The colliders that can touch now, in the colliders' list order, from the list the pass
    // keeps of those on active objects: it is made again only after ComponentStateChanges()
    // moved (platform/core/state_changes.h: an object activated, deactivated or destroyed, a
    // collider made, added or freed), so a step does not walk the pooled and inactive colliders.
    std::vector<const ShapeCollider*> TouchableColliders();

    // A collider's world shape as the last pass made it, kept while the inputs it was made from
    // (its transform's world matrix and rotation, the same bit for bit, and its own shape fields,
    // by their change count) stay the same: most colliders stand still from one step to the next.
    // While the transform's WorldPoseVersion() is the one last seen, its matrix and rotation are
    // the ones last compared, and they are not read. One a place in the colliders' list, for the
    // collider (by id) last seen there.
    struct ShapeMemo {
        static constexpr int kInputs = 20;  // the world matrix, then the rotation
        bool made = false;
        int id = 0;
        std::uint64_t shapeChanges = 0;  // the collider's ShapeChanges() then
        std::uint64_t pose = 0;          // its transform's WorldPoseVersion() when last compared
        std::uint32_t inputs[kInputs] = {};
        WorldShape shape;
        Bounds bounds;
        Vector3 lo, hi;       // the bounds' corners
        bool finite = false;  // a shape at a non-finite place touches nothing
        // Which making of a shape this is: each making of any shape by the pass takes the next
        // serial, so two serials name two shapes exactly (0: none made yet).
        std::uint64_t serial = 0;
    };
    struct Shapes {
        std::vector<ShapeMemo> memos;
        std::uint64_t made = 0;  // the last serial given
    };
    // The shape test's answers for pairs of shapes, by their serials in the order tested, in slots
    // by a hash of the two: a pair of shapes neither of which was made again since answers as
    // before (most units stand while they touch).
    struct PairAnswer {
        std::uint64_t first = 0, second = 0;
        bool overlap = false;
    };
    struct PairAnswers {
        static constexpr std::size_t kSlots = 256;
        std::vector<PairAnswer> slots = std::vector<PairAnswer>(kSlots);
    };

    // A pass's working lists: the colliders taken (their shapes in their memos) and the
    // overlapping pairs found, kept from one step to the next for their storage.
    struct Entry {
        Vector3 lo, hi;  // the memo's bounds corners, beside the rest for the pair loops
        ShapeCollider* collider = nullptr;
        const GameObject* object = nullptr;
        const ShapeMemo* memo = nullptr;
        int id = 0;
        bool trigger = false;
    };
    struct Found {
        Pair pair;
        ShapeCollider* first = nullptr;
        ShapeCollider* second = nullptr;
        friend bool operator<(const Found& a, const Found& b) { return a.pair < b.pair; }
    };
    // The grid broad phase's working lists, kept for their storage.
    struct GridLists {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> listed;  // (cell, entry)
        std::vector<std::uint32_t> large, start, fill, order;
    };

private:
    // Places in ShapeCollider::All() of the colliders on active objects not being destroyed,
    // ascending.
    const std::vector<std::uint32_t>& Touchable();
    // The running player's receiver lists for the notices (none without a running player).
    TriggerNoticeTakers* NoticeTakers();

    struct Contact {
        Pair pair;
        Ref<Collider> first;
        Ref<Collider> second;
    };
    using Contacts = std::vector<Contact>;
    bool m_autoStep = true;
    // The last pass's contacts, in pair order, shared with the walk of their notices: a receiver
    // may step the pass again, and the walk goes on over the list it started with. A pair that
    // still touches takes its handles from the list before when no walk reads that list any more.
    std::shared_ptr<const Contacts> m_contacts = std::make_shared<const Contacts>();
    // The storage of a list no walk reads any more, for the next pass's contacts.
    std::shared_ptr<Contacts> m_spare;
    Shapes m_shapes;
    PairAnswers m_answers;
    std::vector<Entry> m_entries;
    std::vector<Found> m_found;
    GridLists m_grid;
    std::vector<std::uint32_t> m_touchable;
    std::uint64_t m_touchableAt = 0;  // ComponentStateChanges() when m_touchable was made
    bool m_touchableMade = false;
    const Player* m_takersOf = nullptr;  // the player whose lists m_takers are
    TriggerNoticeTakers* m_takers = nullptr;
};

}  // namespace engine
