#include "platform/physics/trigger_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/state_changes.h"
#include "platform/core/transform.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/trigger_notices.h"

namespace engine {
namespace {

using Entry = TriggerPass::Entry;
using ShapeMemo = TriggerPass::ShapeMemo;

// Four input words at once (GCC and Clang vectors: whole registers where the target has them).
using TriggerLanes = std::uint32_t __attribute__((vector_size(16)));

TriggerLanes TriggerLoad(const void* at) {
    TriggerLanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

// Whether any bit of the lanes is set, from their two halves.
bool TriggerAnySet(TriggerLanes lanes) {
    std::uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// How a collider's shape inputs now (world matrix m and rotation r; its shape fields by their
// change count) differ from those its memo was made from, compared in place, four words at a time.
enum class ShapeInputChange { None, TranslationOnly, Other };

ShapeInputChange CompareShapeInputs(const ShapeMemo& memo, const Matrix4x4& m, const Quaternion& r,
                                    std::uint64_t shapeChanges) {
    static_assert(sizeof m.m == 16 * sizeof memo.inputs[0] && ShapeMemo::kInputs == 20);
    if (shapeChanges != memo.shapeChanges) return ShapeInputChange::Other;
    const std::uint32_t* in = memo.inputs;
    const float rotation[4] = {r.x, r.y, r.z, r.w};
    // The matrix's elements 0 to 11 and 15 and the rotation; the translation (12 to 14) apart.
    const TriggerLanes last = TriggerLoad(&m.m[12]) ^ TriggerLoad(&in[12]);
    const TriggerLanes other =
        (TriggerLoad(&m.m[0]) ^ TriggerLoad(&in[0])) | (TriggerLoad(&m.m[4]) ^ TriggerLoad(&in[4])) |
        (TriggerLoad(&m.m[8]) ^ TriggerLoad(&in[8])) | (TriggerLoad(rotation) ^ TriggerLoad(&in[16]));
    constexpr TriggerLanes kTranslation = {~0u, ~0u, ~0u, 0u};
    if (TriggerAnySet(other | (last & ~kTranslation))) return ShapeInputChange::Other;
    return TriggerAnySet(last & kTranslation) ? ShapeInputChange::TranslationOnly : ShapeInputChange::None;
}

void KeepShapeInputs(ShapeMemo& memo, const Matrix4x4& m, const Quaternion& r, std::uint64_t shapeChanges) {
    std::memcpy(&memo.inputs[0], m.m, sizeof m.m);
    const float rotation[4] = {r.x, r.y, r.z, r.w};
    std::memcpy(&memo.inputs[16], rotation, sizeof rotation);
    memo.shapeChanges = shapeChanges;
}

// The memo's shape made again for collider c (id) from inputs that differ from those it was made
// from: a collider that only moved (no turn, no change of scale) has its centre placed again.
void RemakeShape(ShapeMemo& memo, const ShapeCollider& c, int id, const Matrix4x4& m, const Quaternion& r,
                 std::uint64_t shapeChanges, ShapeInputChange change) {
    memo.made = true;
    memo.id = id;
    KeepShapeInputs(memo, m, r, shapeChanges);
    if (change == ShapeInputChange::TranslationOnly)
        memo.shape.MoveWith(c);
    else
        memo.shape = WorldShape::Of(c);
    memo.bounds = memo.shape.WorldBounds();
    memo.lo = memo.bounds.Min();
    memo.hi = memo.bounds.Max();
    // A shape placed at a non-finite position touches nothing.
    memo.finite = std::isfinite(memo.lo.x + memo.lo.y + memo.lo.z + memo.hi.x + memo.hi.y + memo.hi.z);
}

// The touchable colliders with their world shapes (in their memos, one a place in the list), in
// the colliders' list order, into `out`; none when no trigger is among them (nothing can be
// reported then). A shape whose inputs did not change since it was made is taken from its memo; one whose
// transform only moved (the world matrix's translation alone changed) has its centre placed again.
// With `touchable` (the places of the colliders on active objects that are not being destroyed,
// ascending) only those are read, and the enabled ones taken; without, every collider is asked.
// Answers how many of the taken ones are triggers.
std::size_t Gather(const std::vector<std::uint32_t>* touchable, TriggerPass::Shapes& shapes,
                   std::vector<Entry>& out) {
    std::vector<ShapeMemo>& memos = shapes.memos;
    out.clear();
    const std::vector<ShapeCollider*>& all = ShapeCollider::All();
    std::vector<std::uint32_t> walked;
    if (!touchable) {
        for (std::uint32_t k = 0; k < all.size(); ++k)
            if (all[k]->CanTouch()) walked.push_back(k);
        touchable = &walked;
    }
    bool anyTrigger = false;
    for (const std::uint32_t k : *touchable)
        if (all[k]->IsTrigger() && all[k]->Enabled()) {
            anyTrigger = true;
            break;
        }
    if (!anyTrigger) return 0;
    out.reserve(touchable->size());
    if (memos.size() != all.size()) memos.resize(all.size());
    std::size_t triggers = 0;
    for (const std::uint32_t k : *touchable) {
        ShapeCollider* c = all[k];
        if (!c->Enabled()) continue;
        const int id = c->InstanceId();
        ShapeMemo& memo = memos[k];
        // On an active object (the touchable ones are), so the object is there.
        const GameObject* go = c->GetGameObject();
        const Transform* t = go->GetTransform();
        const std::uint64_t pose = t->WorldPoseVersion();
        const std::uint64_t shapeChanges = c->ShapeChanges();
        const bool known = memo.made && memo.id == id;
        // The world pose not made again since the last comparison: the same matrix and rotation.
        if (!known || memo.pose != pose || memo.shapeChanges != shapeChanges) {
            const Matrix4x4& m = t->LocalToWorldMatrix();
            const Quaternion r = t->Rotation();
            const ShapeInputChange change =
                known ? CompareShapeInputs(memo, m, r, shapeChanges) : ShapeInputChange::Other;
            memo.pose = pose;
            if (change != ShapeInputChange::None) {
                RemakeShape(memo, *c, id, m, r, shapeChanges, change);
                memo.serial = ++shapes.made;
            }
        }
        if (!memo.finite) continue;
        const bool trigger = c->IsTrigger();
        triggers += trigger ? 1 : 0;
        out.push_back({memo.lo, memo.hi, c, go, &memo, id, trigger});
    }
    return triggers;
}

bool BoundsMeet(const Entry& p, const Entry& q) {
    const Vector3 &pl = p.lo, &ph = p.hi, &ql = q.lo, &qh = q.hi;
    return pl.x <= qh.x && ql.x <= ph.x && pl.y <= qh.y && ql.y <= ph.y && pl.z <= qh.z && ql.z <= ph.z;
}

using Found = TriggerPass::Found;
using PairAnswers = TriggerPass::PairAnswers;

// Where the pair tests write: the pairs found, and the pass's kept shape-test answers (none for a
// query made once).
struct PairSink {
    std::vector<Found>& found;
    PairAnswers* answers = nullptr;
};

// Overlap(p's shape, q's shape), from the kept answer for the two shapes as made when there is one.
bool ShapesOverlap(const Entry& p, const Entry& q, PairAnswers* answers) {
    if (!answers) return Overlap(p.memo->shape, q.memo->shape);
    const std::uint64_t a = p.memo->serial, b = q.memo->serial;
    static_assert(PairAnswers::kSlots == 256);
    const std::uint64_t hash = a * 0x9E3779B97F4A7C15ull + b * 0xC2B2AE3D27D4EB4Full;
    TriggerPass::PairAnswer& slot = answers->slots[static_cast<std::size_t>(hash >> 56)];
    if (slot.first == a && slot.second == b) return slot.overlap;
    const bool overlap = Overlap(p.memo->shape, q.memo->shape);
    slot = {a, b, overlap};
    return overlap;
}

void Consider(const Entry& p, const Entry& q, PairSink& out) {
    if (!p.trigger && !q.trigger) return;
    if (p.object == q.object) return;
    if (!ShapesOverlap(p, q, out.answers)) return;
    out.found.push_back(p.id < q.id ? Found{{p.id, q.id}, p.collider, q.collider}
                                    : Found{{q.id, p.id}, q.collider, p.collider});
}

// The pair of entries i and j tested in gathering order (the shape test reads them in that order
// whichever broad phase found them).
void ConsiderInOrder(const std::vector<Entry>& entries, std::size_t i, std::size_t j, PairSink& out) {
    if (j < i) std::swap(i, j);
    if (BoundsMeet(entries[i], entries[j])) Consider(entries[i], entries[j], out);
}

// Each trigger against every other entry; a pair of two triggers once (from the earlier one: the
// entries before a trigger are met only when they are not triggers). Where triggers are more than
// half the entries (a battle's unit capsules are triggers), every pair once instead, those without
// a trigger passed over: fewer pairs to walk. The pairs that cannot count (one object, bounds apart)
// are passed over before the shape test.
void TriggerPairs(const std::vector<Entry>& entries, std::size_t triggers, PairSink& out) {
    const std::size_t n = entries.size();
    if (2 * triggers > n) {
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& p = entries[i];
            const Vector3 pl = p.lo, ph = p.hi;
            for (std::size_t j = i + 1; j < n; ++j) {
                const Entry& q = entries[j];
                if (pl.x <= q.hi.x && q.lo.x <= ph.x && pl.z <= q.hi.z && q.lo.z <= ph.z && pl.y <= q.hi.y &&
                    q.lo.y <= ph.y && (p.trigger || q.trigger) && q.object != p.object)
                    Consider(p, q, out);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& p = entries[i];
        if (!p.trigger) continue;
        const Vector3 pl = p.lo, ph = p.hi;
        const auto meets = [&](const Entry& q) {
            return pl.x <= q.hi.x && q.lo.x <= ph.x && pl.z <= q.hi.z && q.lo.z <= ph.z && pl.y <= q.hi.y &&
                   q.lo.y <= ph.y && q.object != p.object;
        };
        for (std::size_t j = 0; j < i; ++j) {
            const Entry& q = entries[j];
            if (!q.trigger && meets(q)) Consider(q, p, out);
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            const Entry& q = entries[j];
            if (meets(q)) Consider(p, q, out);
        }
    }
}

// Up to this many triggers, testing each against all is cheaper than building the grid (whose
// cell lists and buckets cost about 17,000 instructions a step in the stage battle).
constexpr std::size_t kByTriggerLimit = 32;

// A uniform grid: each collider is listed in the cells its bounds cover, the cells twice the mean
// bounds size, and a pair is tested only in the cell holding the low corner of where their bounds
// meet (so once). Colliders covering too many cells are tested against all the others instead.
void GridPairs(const std::vector<Entry>& entries, TriggerPass::GridLists& lists, PairSink& out) {
    if (entries.size() < 2) return;
    constexpr int kMaxCellsPerCollider = 64;
    float mean = 0.0f;
    for (const Entry& e : entries) {
        const Vector3 s = e.memo->bounds.Size();
        mean += std::max({s.x, s.y, s.z});
    }
    const float cell = std::max(2.0f * mean / static_cast<float>(entries.size()), 1e-3f);
    // Far-out values are clamped (they only list a collider in more cells than it needs).
    const float inverse = 1.0f / cell;
    const auto cellOf = [inverse](float v) {
        return static_cast<std::int64_t>(std::clamp(std::floor(v * inverse), -1e12f, 1e12f));
    };
    const auto key = [](std::int64_t x, std::int64_t y, std::int64_t z) {
        constexpr std::uint64_t kMask = (1u << 21) - 1u;
        return ((static_cast<std::uint64_t>(x) & kMask) << 42) |
               ((static_cast<std::uint64_t>(y) & kMask) << 21) | (static_cast<std::uint64_t>(z) & kMask);
    };
    auto& listed = lists.listed;
    auto& large = lists.large;
    listed.clear();
    large.clear();
    listed.reserve(entries.size() * 4);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const Vector3 lo = entries[i].memo->lo, hi = entries[i].memo->hi;
        const std::int64_t x0 = cellOf(lo.x), x1 = cellOf(hi.x), y0 = cellOf(lo.y), y1 = cellOf(hi.y),
                           z0 = cellOf(lo.z), z1 = cellOf(hi.z);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) {
            large.push_back(i);
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t z = z0; z <= z1; ++z)
                    listed.emplace_back(key(x, y, z), i);
    }
    // Cells into buckets by a hash of their key, in one counting pass; within a bucket only
    // entries of the same cell are paired.
    int bits = 1;
    while ((std::size_t{1} << bits) < listed.size() * 2)
        ++bits;
    const std::size_t buckets = std::size_t{1} << bits;
    const auto bucketOf = [bits](std::uint64_t k) {
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    };
    std::vector<std::uint32_t>& start = lists.start;
    start.assign(buckets + 1, 0);
    for (const auto& [k, i] : listed)
        ++start[bucketOf(k) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        start[b + 1] += start[b];
    std::vector<std::uint32_t>& fill = lists.fill;
    fill.assign(start.begin(), start.end() - 1);
    // Every place is written below: each listed cell has one.
    std::vector<std::uint32_t>& order = lists.order;
    order.resize(listed.size());
    for (std::uint32_t n = 0; n < listed.size(); ++n)
        order[fill[bucketOf(listed[n].first)]++] = n;
    for (std::size_t b = 0; b < buckets; ++b)
        for (std::uint32_t u = start[b]; u < start[b + 1]; ++u)
            for (std::uint32_t v = u + 1; v < start[b + 1]; ++v) {
                const auto& [cellKey, i] = listed[order[u]];
                const auto& [otherKey, j] = listed[order[v]];
                if (cellKey != otherKey) continue;
                const Entry& p = entries[i];
                const Entry& q = entries[j];
                if (!BoundsMeet(p, q)) continue;
                const Vector3 corner = Vector3::Max(p.memo->lo, q.memo->lo);
                if (key(cellOf(corner.x), cellOf(corner.y), cellOf(corner.z)) != cellKey) continue;
                ConsiderInOrder(entries, i, j, out);
            }
    // The large ones against everything (each pair of two large ones once).
    for (std::size_t k = 0; k < large.size(); ++k)
        for (std::uint32_t j = 0; j < entries.size(); ++j) {
            const bool jLarge = std::binary_search(large.begin(), large.end(), j);
            if (j == large[k] || (jLarge && j < large[k])) continue;
            ConsiderInOrder(entries, large[k], j, out);
        }
}

// The overlapping pairs now, in pair order, into `out`, the shapes through the memos, the grid's
// lists in `grid`, the shape tests through `answers` when given.
void FindOverlapping(TriggerPass::BroadPhase broadPhase, const std::vector<std::uint32_t>* touchable,
                     TriggerPass::Shapes& shapes, std::vector<Entry>& entries, TriggerPass::GridLists& grid,
                     PairAnswers* answers, std::vector<Found>& out) {
    using BroadPhase = TriggerPass::BroadPhase;
    out.clear();
    const std::size_t triggers = Gather(touchable, shapes, entries);
    PairSink sink{out, answers};
    // Without a trigger there is nothing to report (the common case of a battle's unit capsules).
    if (triggers == 0) return;
    if (broadPhase == BroadPhase::Auto)
        broadPhase = triggers <= kByTriggerLimit ? BroadPhase::ByTrigger : BroadPhase::Grid;
    switch (broadPhase) {
        case BroadPhase::AllPairs:
            for (std::size_t i = 0; i < entries.size(); ++i)
                for (std::size_t j = i + 1; j < entries.size(); ++j)
                    ConsiderInOrder(entries, i, j, sink);
            break;
        case BroadPhase::ByTrigger:
            TriggerPairs(entries, triggers, sink);
            break;
        default:
            GridPairs(entries, grid, sink);
            break;
    }
    // Most steps find one pair or none: nothing to order then.
    if (out.size() > 1) std::sort(out.begin(), out.end());
}

}  // namespace

std::vector<TriggerPass::Pair> TriggerPass::Overlapping(BroadPhase broadPhase) {
    Shapes shapes;
    std::vector<Entry> entries;
    std::vector<Found> found;
    GridLists grid;
    FindOverlapping(broadPhase, nullptr, shapes, entries, grid, nullptr, found);
    std::vector<Pair> out;
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(f.pair);
    return out;
}

void TriggerPass::AfterFixedUpdate() {
    if (m_autoStep) Step();
}

void TriggerPass::Step() {
    std::vector<Found>& now = m_found;
    FindOverlapping(BroadPhase::Auto, &Touchable(), m_shapes, m_entries, m_grid, &m_answers, now);
    // Nothing touches and nothing touched: no notice.
    if (now.empty() && m_contacts->empty()) return;
    // The last pass's contacts become `before`. With the same pairs (the common case: what touched
    // still touches, nothing else) the list goes on as it is. Else a new one is made, where a pair
    // touching still takes the handles it had (the same colliders: ids are not given twice), moved
    // when this pass alone holds `before` (no walk of a pass that stepped this one reads it).
    std::shared_ptr<const Contacts> before = std::move(m_contacts);
    const Contacts& was = *before;
    const bool same = std::equal(now.begin(), now.end(), was.begin(), was.end(),
                                 [](const Found& f, const Contact& c) { return f.pair == c.pair; });
    Contacts* owned = !same && before.use_count() == 1 ? const_cast<Contacts*>(before.get()) : nullptr;
    std::shared_ptr<Contacts> made;
    if (same) {
        made = std::const_pointer_cast<Contacts>(before);
    } else {
        made = m_spare ? std::move(m_spare) : std::make_shared<Contacts>();
        made->clear();
        made->reserve(now.size());
        for (std::size_t i = 0; const Found& f : now) {
            while (i < was.size() && was[i].pair < f.pair)
                ++i;
            if (i < was.size() && was[i].pair == f.pair) {
                if (owned)
                    made->push_back(std::move((*owned)[i]));
                else
                    made->push_back(was[i]);
                ++i;
            } else {
                made->push_back({f.pair, Ref<Collider>(f.first), Ref<Collider>(f.second)});
            }
        }
    }
    m_contacts = made;

    // Notices in pair order over both lists; a receiver may free or move anything, so each
    // collider is read again through its handle (PhysicsEvents drops what can no longer touch).
    // Both sides' receivers come from the lists the running player keeps for the notices.
    using Phase = PhysicsEvents::Phase;
    TriggerNoticeTakers* takers = nullptr;
    // The contact's own handles go with the notice (its list stays put until the walk ends).
    const auto tell = [this, &takers](Phase phase, const Contact& contact) {
        if (!takers) takers = NoticeTakers();
        physics_detail::TriggerNotice(phase, contact.first, contact.second, takers);
    };
    // `made` holds this pass's list for the walk: a receiver that steps the pass again replaces
    // m_contacts, not this list. The pairs' order alone is read of `before` where handles moved.
    const Contacts& is = *made;
    std::size_t i = 0, j = 0;
    while (i < was.size() || j < is.size()) {
        if (j == is.size() || (i < was.size() && was[i].pair < is[j].pair)) {
            const Contact& gone = was[i++];
            Collider* a = gone.first.Get();
            Collider* b = gone.second.Get();
            if (a && b && a->CanTouch() && b->CanTouch()) tell(Phase::Exit, gone);
        } else if (i == was.size() || is[j].pair < was[i].pair) {
            const Contact& fresh = is[j++];
            if (fresh.first.Get() && fresh.second.Get()) tell(Phase::Enter, fresh);
        } else {
            const Contact& kept = is[j++];
            ++i;
            if (kept.first.Get() && kept.second.Get()) tell(Phase::Stay, kept);
        }
    }
    // `before`'s storage for a later pass (no one else reads it).
    if (owned) {
        owned->clear();
        m_spare = std::const_pointer_cast<Contacts>(std::move(before));
    }
}

TriggerNoticeTakers* TriggerPass::NoticeTakers() {
    Player* player = Player::Current();
    if (!player) return nullptr;
    if (player == m_takersOf) return m_takers;
    TriggerNoticeTakers* takers = &player->GetService<TriggerNoticeTakers>();
    // Kept only while this pass is the player's own: it goes with the player then.
    if (player->FindService<TriggerPass>() == this) {
        m_takersOf = player;
        m_takers = takers;
    }
    return takers;
}

const std::vector<std::uint32_t>& TriggerPass::Touchable() {
    const std::uint64_t changes = ComponentStateChanges();
    if (m_touchableMade && m_touchableAt == changes) return m_touchable;
    const std::vector<ShapeCollider*>& all = ShapeCollider::All();
    m_touchable.clear();
    // Enabled or not: a collider's enabled flag is read at each step.
    for (std::uint32_t k = 0; k < all.size(); ++k) {
        const ShapeCollider* c = all[k];
        const GameObject* go = c->GetGameObject();
        if (go && go->ActiveInHierarchy() && !c->IsMarkedForDestroy()) m_touchable.push_back(k);
    }
    m_touchableAt = changes;
    m_touchableMade = true;
    return m_touchable;
}

std::vector<const ShapeCollider*> TriggerPass::TouchableColliders() {
    const std::vector<ShapeCollider*>& all = ShapeCollider::All();
    std::vector<const ShapeCollider*> out;
    for (const std::uint32_t k : Touchable())
        if (all[k]->Enabled()) out.push_back(all[k]);
    return out;
}

std::vector<TriggerPass::Pair> TriggerPass::Touching() const {
    std::vector<Pair> out;
    out.reserve(m_contacts->size());
    for (const Contact& c : *m_contacts)
        out.push_back(c.pair);
    return out;
}

}  // namespace engine
