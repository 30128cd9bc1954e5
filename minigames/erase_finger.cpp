/*
 * Turns finger positions into polygon stamps. SetFinger looks the finger up in touched, moves the
 * polygon with SetPosition, which rebuilds m_Clip through Calculation, and copies the result into
 * fingerPosList; DelFinger ends the stroke by forgetting the position.
 */
#include "minigames/erase_finger.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"

EraseFinger::EraseFinger() {
    radius = fingerRadius;
    sidelength = fingerSidelength;
}

void EraseFinger::SetPosition(engine::Vector3 worldPosition) {
    RW_PATCH(EraseFinger, SetPosition, worldPosition);
    _Position = worldPosition;
    Calculation();
}

void EraseFinger::Calculation() {
    RW_PATCH(EraseFinger, Calculation);
    m_Clip = Erase::ClipPath{};
    m_Clip.reserve(static_cast<std::size_t>(sidelength > 0 ? sidelength : 0));
    SidePolygonCorners();
}

void EraseFinger::SetFinger(std::int32_t fingerId, engine::Vector3 fingerPos, bool isBegan) {
    RW_PATCH(EraseFinger, SetFinger, fingerId, fingerPos, isBegan);
    if (isBegan) isShakeBegan = true;
    const auto found = touched.find(fingerId);
    if (found != touched.end()) {
        const engine::Vector3 last = found->second;
        const engine::Vector3 delta = fingerPos - last;
        // A move shorter than 0.01 units is dropped without storing the position, so slow movement
        // adds up until it counts.
        if (delta.SqrMagnitude() < 0.0001f) return;
        found->second = fingerPos;
        // EraseInterval is the scripts' to set: one not above 0 leaves no trail, and a tiny one
        // never more than kMaxTrailStamps stamps a move (nor an undefined conversion).
        const double steps =
            EraseInterval > 0.0f ? std::floor(static_cast<double>(delta.Magnitude()) / EraseInterval) : 0.0;
        const int k = steps < kMaxTrailStamps ? static_cast<int>(steps) : kMaxTrailStamps;
        const engine::Vector3 d = delta.Normalized();
        // With an interval of 0.2, a move of 0.5 gives k = 2: stamps at 0 and 0.2 from the old
        // position, then the one at the new position below.
        for (int i = 0; i < k; ++i) {
            SetPosition(last + d * (EraseInterval * static_cast<float>(i)));
            fingerPosList.push_back(m_Clip);
        }
    } else {
        touched[fingerId] = fingerPos;
    }
    SetPosition(fingerPos);
    fingerPosList.push_back(m_Clip);
}

void EraseFinger::DelFinger(std::int32_t fingerId) {
    RW_PATCH(EraseFinger, DelFinger, fingerId);
    touched.erase(fingerId);
}
