#include "platform/physics/trigger_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"

namespace engine {
namespace {

struct Entry {
    ShapeCollider* collider;
    int id;
    const GameObject* object;
    bool trigger;
    WorldShape shape;
    Bounds bounds;
};

std::vector<Entry> Gather() {
    std::vector<Entry> out;
    out.reserve(ShapeCollider::All().size());
    for (ShapeCollider* c : ShapeCollider::All()) {
        if (!c->CanTouch()) continue;
        Entry e{c, c->InstanceId(), c->GetGameObject(), c->IsTrigger(), WorldShape::Of(*c), {}};
        e.bounds = e.shape.WorldBounds();
        // A shape placed at a non-finite position touches nothing.
        const Vector3 lo = e.bounds.Min(), hi = e.bounds.Max();
        if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) continue;
        out.push_back(e);
    }
    return out;
}

bool BoundsMeet(const Bounds& p, const Bounds& q) {
    const Vector3 pl = p.Min(), ph = p.Max(), ql = q.Min(), qh = q.Max();
    return pl.x <= qh.x && ql.x <= ph.x && pl.y <= qh.y && ql.y <= ph.y && pl.z <= qh.z && ql.z <= ph.z;
}

// An overlapping pair with its two colliders, lower id first.
struct Found {
    TriggerPass::Pair pair;
    ShapeCollider* first;
    ShapeCollider* second;
    friend bool operator<(const Found& a, const Found& b) { return a.pair < b.pair; }
};

void Consider(const Entry& p, const Entry& q, std::vector<Found>& out) {
    if (!p.trigger && !q.trigger) return;
    if (p.object == q.object) return;
    if (!Overlap(p.shape, q.shape)) return;
    out.push_back(p.id < q.id ? Found{{p.id, q.id}, p.collider, q.collider}
                              : Found{{q.id, p.id}, q.collider, p.collider});
}

// The pair of entries i and j tested in gathering order (the shape test reads them in that order
// whichever broad phase found them).
void ConsiderInOrder(const std::vector<Entry>& entries, std::size_t i, std::size_t j,
                     std::vector<Found>& out) {
    if (j < i) std::swap(i, j);
    if (BoundsMeet(entries[i].bounds, entries[j].bounds)) Consider(entries[i], entries[j], out);
}

// Each trigger against every other entry; a pair of two triggers once.
void TriggerPairs(const std::vector<Entry>& entries, std::vector<Found>& out) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].trigger) continue;
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (j != i && !(entries[j].trigger && j < i)) ConsiderInOrder(entries, i, j, out);
    }
}

// Below this many triggers, testing each against all is cheaper than building the grid.
constexpr std::size_t kByTriggerLimit = 16;

// A uniform grid: each collider is listed in the cells its bounds cover, the cells twice the mean
// bounds size, and a pair is tested only in the cell holding the low corner of where their bounds
// meet (so once). Colliders covering too many cells are tested against all the others instead.
void GridPairs(const std::vector<Entry>& entries, std::vector<Found>& out) {
    if (entries.size() < 2) return;
    constexpr int kMaxCellsPerCollider = 64;
    float mean = 0.0f;
    for (const Entry& e : entries) {
        const Vector3 s = e.bounds.Size();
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
    std::vector<std::pair<std::uint64_t, std::uint32_t>> listed;  // (cell, entry)
    std::vector<std::uint32_t> large;
    listed.reserve(entries.size() * 4);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const Vector3 lo = entries[i].bounds.Min(), hi = entries[i].bounds.Max();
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
    std::vector<std::uint32_t> start(buckets + 1, 0);
    for (const auto& [k, i] : listed)
        ++start[bucketOf(k) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        start[b + 1] += start[b];
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    std::vector<std::uint32_t> order(listed.size());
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
                if (!BoundsMeet(p.bounds, q.bounds)) continue;
                const Vector3 corner = Vector3::Max(p.bounds.Min(), q.bounds.Min());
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

// The overlapping pairs now, in pair order.
std::vector<Found> FindOverlapping(TriggerPass::BroadPhase broadPhase) {
    using BroadPhase = TriggerPass::BroadPhase;
    std::vector<Found> out;
    const std::vector<Entry> entries = Gather();
    const auto triggers = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.trigger; }));
    // Without a trigger there is nothing to report (the common case of a battle's unit capsules).
    if (triggers == 0) return out;
    if (broadPhase == BroadPhase::Auto)
        broadPhase = triggers <= kByTriggerLimit ? BroadPhase::ByTrigger : BroadPhase::Grid;
    switch (broadPhase) {
        case BroadPhase::AllPairs:
            for (std::size_t i = 0; i < entries.size(); ++i)
                for (std::size_t j = i + 1; j < entries.size(); ++j)
                    ConsiderInOrder(entries, i, j, out);
            break;
        case BroadPhase::ByTrigger:
            TriggerPairs(entries, out);
            break;
        default:
            GridPairs(entries, out);
            break;
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<TriggerPass::Pair> TriggerPass::Overlapping(BroadPhase broadPhase) {
    const std::vector<Found> found = FindOverlapping(broadPhase);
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
    const std::vector<Found> now = FindOverlapping(BroadPhase::Auto);
    std::vector<Contact> before = std::move(m_contacts);
    m_contacts.clear();
    m_contacts.reserve(now.size());
    for (const Found& f : now)
        m_contacts.push_back({f.pair, Ref<Collider>(f.first), Ref<Collider>(f.second)});

    // Notices in pair order over both lists; a receiver may free or move anything, so each
    // collider is read again through its handle (PhysicsEvents drops what can no longer touch).
    std::size_t i = 0, j = 0;
    const std::vector<Contact> after = m_contacts;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i].pair < after[j].pair)) {
            const Contact& gone = before[i++];
            Collider* a = gone.first.Get();
            Collider* b = gone.second.Get();
            if (a && b && a->CanTouch() && b->CanTouch()) PhysicsEvents::TriggerExit(a, b);
        } else if (i == before.size() || after[j].pair < before[i].pair) {
            const Contact& fresh = after[j++];
            if (Collider* a = fresh.first.Get())
                if (Collider* b = fresh.second.Get()) PhysicsEvents::TriggerEnter(a, b);
        } else {
            const Contact& kept = after[j++];
            ++i;
            if (Collider* a = kept.first.Get())
                if (Collider* b = kept.second.Get()) PhysicsEvents::TriggerStay(a, b);
        }
    }
}

std::vector<TriggerPass::Pair> TriggerPass::Touching() const {
    std::vector<Pair> out;
    out.reserve(m_contacts.size());
    for (const Contact& c : m_contacts)
        out.push_back(c.pair);
    return out;
}

}  // namespace engine
