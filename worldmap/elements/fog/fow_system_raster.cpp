// The buffer pass of the fog system and its three rasterisations (worker thread; no patch hooks
// here, since a hook may run script).
#include <algorithm>
#include <cmath>

#include "assets/class_obj_pool.h"
#include "worldmap/elements/base/element_numbers.h"
#include "worldmap/elements/fog/fow_grid_container.h"
#include "worldmap/elements/fog/fow_revealer.h"
#include "worldmap/elements/fog/fow_stamp_container.h"
#include "worldmap/elements/fog/fow_system.h"

// Answers the area's container when it has one, and gridVal stays 0 then. Without a container the
// answer is null and gridVal speaks for the whole area: 255 when IsContain() holds for it, else 0.
// A caller must therefore look at the pointer before it reads gridVal.
FOWGridContainer* FOWSystem::GetGridContainer(std::int32_t x, std::int32_t z, std::uint8_t& gridVal) const {
    gridVal = 0;
    // Below cell 0 there is no area: fog.
    if (x < 0 || z < 0 || x >= mGridWidthCount || z >= mGridHeightCount) return nullptr;
    if (containers) {
        auto it = containers->find(GetKey(x, z));
        if (it != containers->end()) return it->second;
    }
    if (!gridAreas.empty() && gridAreas[static_cast<std::size_t>(x) * mGridHeightCount + z].IsContain())
        gridVal = 255;
    return nullptr;
}

// One emplace both looks up and reserves the slot, so only a new key takes a container from the
// pool. The key is not range-checked here: the rasterisers call this only after IsGridUpdate has
// accepted the area.
FOWGridContainer* FOWSystem::GetContainers(std::int32_t x, std::int32_t z) {
    auto [it, inserted] = containers->emplace(GetKey(x, z), nullptr);
    if (inserted) {
        it->second = Pool::ClassObjPool<FOWGridContainer>::Get();
        it->second->Init(x, z, cellSize, this);
    }
    return it->second;
}

// The gate of every buffer write: the rasterisers skip an area without an intersection, so such an
// area gets no container from them.
bool FOWSystem::IsGridUpdate(std::int32_t x, std::int32_t z) const {
    const FOWGridArea* area = GridArea(x, z);
    return area && area->IsIntersect();
}

namespace {

// Writes one soft-edge value on the layers of the revealer, into the container of the cell's area.
struct FOWEdgeWriter {
    FOWSystem& system;
    bool fog, vision;
    std::int32_t cs;
    // The area column of the last write and its container (rows walk x in order).
    std::int32_t lastArea = -1, lastRow = -1;
    FOWGridContainer* container = nullptr;
    bool update = false;

    // Splits a world cell into area and cell within it: with cs 128, x = 300 is cell 44 of area 2.
    // Coordinates must not be negative, since division truncates towards zero; the callers start
    // at 2. The area lookup is repeated only when the area changes, and the initial -1 forces it
    // on the first write.
    void Write(std::int32_t x, std::int32_t y, std::uint8_t value, bool isdisable) {
        const std::int32_t ax = x / cs, az = y / cs;
        if (ax != lastArea || az != lastRow) {
            lastArea = ax;
            lastRow = az;
            update = system.IsGridUpdate(ax, az);
            container = update ? system.GetContainers(ax, az) : nullptr;
        }
        if (!update) return;
        const std::int32_t cx = x % cs, cz = y % cs;
        if (fog) container->SetBuffer(eFOWLayer::Fog, cx, cz, value, isdisable);
        if (vision) container->SetBuffer(eFOWLayer::Vision, cx, cz, value, isdisable);
    }
};

}  // namespace

// Draws the bit matrices and the soft edge of one revealer over [xmin, xmax) by [ymin, ymax). The
// full-strength inside of the byte buffers is left to Eliminate.
void FOWSystem::RevealUsingRectangle(const FOWRevealerShot& r, bool /*islast*/) {
    const std::int32_t a = r.xmin, b = r.ymin, c = r.xmax, d = r.ymax, s = blurSize;
    const std::int32_t W = worldWidthSize, H = worldHeightSize;
    const bool F = HasLayer(r.fogLevel, eFOWLayer::Fog), V = HasLayer(r.fogLevel, eFOWLayer::Vision);
    if (d <= b) return;
    FOWEdgeWriter writer{*this, F, V, cellSize};
    // Distance to the nearest side, capped at s and scaled to a byte: with s = 5, a cell 2 from
    // the side gets 2 * 255 / 5 = 102. It divides by s, so it may run only where s > 0.
    const auto ramp = [&](std::int32_t x, std::int32_t y) {
        const std::int32_t m = std::min({x - a, c - x, y - b, d - y, s});
        return static_cast<std::uint8_t>(
            static_cast<std::int32_t>(static_cast<float>(m) * 255.0f / static_cast<float>(s)));
    };
    for (std::int32_t y = b; y < d; ++y) {
        if (IsAlphaVision) {
            // With alpha vision the matrices take only the part inside the soft edge, so a cell
            // still on the ramp does not count as revealed; without it the whole rectangle counts.
            if (b + s <= y && y < d - s) {
                if (F) gridFogMatrix->SetRun(y, a + s, c - s);
                if (V) gridVisionMatrix->SetRun(y, a + s, c - s);
            }
        } else {
            if (F) gridFogMatrix->SetRun(y, a, c);
            if (V) gridVisionMatrix->SetRun(y, a, c);
        }
        if (s > 0 && 2 <= y && y < H - 1 && (y < b + s || y > d - s)) {
            // The row's value is min(x - a, c - x, m) * 255 / s with m = min(y - b, d - y, s): ramps
            // at both ends and one level between them, written a run per area.
            const std::int32_t m = std::min({y - b, d - y, s});
            // The outermost cells get no edge value: x runs from 2 to W - 2, the same limits as in
            // Eliminate.
            const std::int32_t x0 = std::max(a, 2), x1 = std::min(c, W - 1);  // [x0, x1)
            // The level part includes c - m, hence the + 1: for a = 100, c = 200, m = 2 it is 102
            // to 198. In a rectangle narrower than two ramps mid0 passes mid1, the middle loop is
            // empty and the last loop starts at mid0, so no cell is skipped or written twice in
            // this row.
            const std::int32_t mid0 = std::max(a + m, x0), mid1 = std::min(c - m + 1, x1);
            for (std::int32_t x = x0; x < std::min(mid0, x1); ++x)
                writer.Write(x, y, ramp(x, y), false);
            const std::uint8_t level = ramp(mid0, y);
            for (std::int32_t x = mid0; x < mid1;) {
                const std::int32_t ax = x / cellSize, az = y / cellSize;
                // The run stops at the area's border: from x = 120 with 128-cell areas it takes 8
                // cells, then goes on in the next area.
                const std::int32_t end = std::min(mid1, (ax + 1) * cellSize);
                if (IsGridUpdate(ax, az)) {
                    FOWGridContainer* container = GetContainers(ax, az);
                    if (F) container->MaxRun(eFOWLayer::Fog, x % cellSize, y % cellSize, end - x, level);
                    if (V) container->MaxRun(eFOWLayer::Vision, x % cellSize, y % cellSize, end - x, level);
                }
                x = end;
            }
            for (std::int32_t x = std::max(mid1, mid0); x < x1; ++x)
                writer.Write(x, y, ramp(x, y), false);
        }
    }
    if (a >= c || s <= 0) return;
    // Edge columns: x < a + s on the left, x > c - s on the right.
    const std::int32_t leftEnd = std::min(a + s, c), rightStart = std::max(c - s + 1, leftEnd);
    // The columns also cross the top and bottom bands, where they repeat the values ramp gave
    // there. Holding rightStart at leftEnd keeps a narrow rectangle from having its columns
    // written twice in this loop.
    for (std::int32_t y = std::max(b, 2); y < std::min(d, H - 1); ++y) {
        for (std::int32_t x = std::max(a, 2); x < std::min(leftEnd, W - 1); ++x)
            writer.Write(x, y, ramp(x, y), false);
        for (std::int32_t x = std::max(rightStart, 2); x < std::min(c, W - 1); ++x)
            writer.Write(x, y, ramp(x, y), false);
    }
}

// Fills the inside from min + s to max - s, both ends included, which is where the ramp has
// reached its cap. It joins the edges without a gap because those stop just before these bounds.
void FOWSystem::Eliminate(const FOWRevealerShot& r, bool /*islast*/) {
    const std::int32_t s = blurSize, cs = cellSize;
    const bool F = HasLayer(r.fogLevel, eFOWLayer::Fog), V = HasLayer(r.fogLevel, eFOWLayer::Vision);
    const std::int32_t y0 = std::max(r.ymin + s, 2), y1 = std::min(r.ymax - s, worldHeightSize - 2);
    const std::int32_t x0 = std::max(r.xmin + s, 2), x1 = std::min(r.xmax - s, worldWidthSize - 2);
    // Row by row, one run per area the row crosses.
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1;) {
            const std::int32_t ax = x / cs, az = y / cs;
            // This end is inclusive, unlike the one in RevealUsingRectangle, so the length is end
            // - x + 1: from x = 250 with 128-cell areas, end is 255 and the run is 6 cells.
            const std::int32_t end = std::min(x1, (ax + 1) * cs - 1);
            if (IsGridUpdate(ax, az)) {
                FOWGridContainer* c = GetContainers(ax, az);
                if (F) c->RevealRun(eFOWLayer::Fog, x % cs, y % cs, end - x + 1);
                if (V) c->RevealRun(eFOWLayer::Vision, x % cs, y % cs, end - x + 1);
            }
            x = end + 1;
        }
}

// Takes a rectangle away from both layers, whatever layers the revealers under it have.
void FOWSystem::DisableRevealUsingRectangle(engine::Vector3 pos, float width, float height, bool /*islast*/) {
    // Halves to even; a mask beyond int32 (its row came from the map file) is held at the ends.
    const auto even = [](float v) { return ElementNumbers::RoundEvenInt32(v); };
    std::int32_t x0 = even(pos.x - width / 2), z0 = even(pos.z - height / 2);
    std::int32_t x1 = even(pos.x + width / 2), z1 = even(pos.z + height / 2);
    const std::int32_t W = worldWidthSize, H = worldHeightSize, s = blurSize;
    x1 = std::min(x1, W);
    z1 = std::min(z1, H);
    z0 = std::max(z0, 0);
    // The fade is measured from the clamped sides, so a mask that reaches beyond the world fades
    // in from the world's border.
    const std::int32_t xs = std::max(x0, 0);
    FOWEdgeWriter writer{*this, true, true, cellSize};
    for (std::int32_t y = std::max(z0, 2); y <= std::min(z1, H - 2); ++y)
        for (std::int32_t x = std::max(xs, 2); x <= std::min(x1, W - 2); ++x) {
            gridFogMatrix->Set(x, y, false);
            gridVisionMatrix->Set(x, y, false);
            // The ramp is inverted: 255 on the mask's side, falling to 0 at depth s. With s = 5
            // and l = 2 the value is 255 - 102 = 153. The bits above are cleared over the full
            // mask, fade included.
            const std::int32_t l = std::min({x - xs, x1 - x, y - z0, z1 - y, s});
            const float value =
                s > 0 ? 255.0f - static_cast<float>(l) * 255.0f / static_cast<float>(s) : 0.0f;
            writer.Write(x, y, static_cast<std::uint8_t>(static_cast<std::int32_t>(value)), true);
        }
}

void FOWSystem::UpdateBuffer() {
    TakePending();
    // The flag is cleared before the shots are copied, so a change marked during the pass stays
    // set and causes another one. The pending queue is taken even when no pass follows.
    if (!IsChanged.exchange(false, std::memory_order_acq_rel)) return;
    m_passCount.fetch_add(1, std::memory_order_acq_rel);
    TakeShots();
    const std::int32_t cs = cellSize;
    for (std::int32_t i = 0; i < mGridWidthCount; ++i)
        for (std::int32_t j = 0; j < mGridHeightCount; ++j) {
            FOWGridArea& area = gridAreas[static_cast<std::size_t>(i) * mGridHeightCount + j];
            area.IsChanged = true;
            // Border areas start as intersected on both layers, which keeps their containers from
            // being dropped below even when no revealer is near.
            const bool border = i == 0 || j == 0 || i == mGridWidthCount - 1 || j == mGridHeightCount - 1;
            area.hitType = border ? FOWGridAreaHitType::FogIntersect | FOWGridAreaHitType::VisionIntersect
                                  : FOWGridAreaHitType::None;
        }
    for (const FOWRevealerShot& r : m_shots) {
        if (!r.valid) continue;
        const float x = static_cast<float>(r.position.x), z = static_cast<float>(r.position.y);
        const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        // The range errs on the wide side: centre 300, width 100 and 128-cell areas give 1 to 3,
        // though the rectangle ends in area 2. HitIntersect gets the exact position and size.
        const auto i0 = static_cast<std::int32_t>(std::floor((x - w / 2) / cs));
        const auto i1 = static_cast<std::int32_t>(std::ceil((x + w / 2) / cs));
        const auto j0 = static_cast<std::int32_t>(std::floor((z - h / 2) / cs));
        const auto j1 = static_cast<std::int32_t>(std::ceil((z + h / 2) / cs));
        for (std::int32_t i = std::max(i0, 0); i <= std::min(i1, mGridWidthCount - 1); ++i)
            for (std::int32_t j = std::max(j0, 0); j <= std::min(j1, mGridHeightCount - 1); ++j)
                gridAreas[static_cast<std::size_t>(i) * mGridHeightCount + j].HitIntersect(r.fogLevel,
                                                                                           r.position, w, h);
    }
    for (std::int32_t i = 0; i < mGridWidthCount; ++i)
        for (std::int32_t j = 0; j < mGridHeightCount; ++j) {
            if (gridAreas[static_cast<std::size_t>(i) * mGridHeightCount + j].hitType !=
                FOWGridAreaHitType::None)
                continue;
            auto it = containers->find(GetKey(i, j));
            if (it == containers->end()) continue;
            // The container is only set aside, not returned to the pool in this pass. Its entry
            // must go too, or lookups would still find it.
            delContainers.push_back(it->second);
            containers->erase(it);
        }
    // Buffers and matrices start empty, so a revealer that has gone leaves no trace.
    for (auto& [key, container] : *containers)
        container->ResetBuffer();
    gridFogMatrix->Clear();
    gridVisionMatrix->Clear();
    // The order matters: all edges first, then all insides, so one revealer's ramp comes before
    // another's full area, and the masks last, so they cut into every revealer.
    for (const FOWRevealerShot& r : m_shots)
        if (r.valid) RevealUsingRectangle(r, false);
    for (const FOWRevealerShot& r : m_shots)
        if (r.valid) Eliminate(r, false);
    for (const FOWDisableShot& m : m_disabled)
        DisableRevealUsingRectangle(m.fogPosition, m.width, m.height, false);
    // Copied only once all drawing is done, so no half-drawn buffer is passed on.
    for (auto& [key, container] : *containers)
        container->CopyBuffer();
    for (auto& [key, stamp] : stampContainers)
        stamp->CopyBuffer();
    isChangedMatrix.store(true, std::memory_order_release);
}
