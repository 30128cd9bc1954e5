#pragma once
// The cutting finger: a small regular polygon stamped along the path of each touching finger. A
// stroke leaves a stamp at its start, every EraseInterval units along each segment between
// successive finger positions, and at each new position; the stamps wait in fingerPosList until
// the erase container has subtracted them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "minigames/clip_shapes.h"

class EraseFinger : public Erase::ClipSidePolygon {
public:
    static inline float fingerRadius = 0.6f;
    static inline std::int32_t fingerSidelength = 15;
    static inline float EraseInterval = 0.2f;
    // The most trail stamps one move leaves (a stroke across the whole field leaves about 200).
    static constexpr int kMaxTrailStamps = 4096;

    EraseFinger();

    void SetPosition(engine::Vector3 worldPosition) override;
    // Each stamp is its own polygon: earlier stamps in fingerPosList never change.
    void Calculation() override;
    void SetFinger(std::int32_t fingerId, engine::Vector3 fingerPos, bool isBegan);
    // The finger's next position starts a new stroke.
    void DelFinger(std::int32_t fingerId);

    Erase::ClipPaths fingerPosList;
    std::unordered_map<std::int32_t, engine::Vector3> touched;
    bool isShakeBegan = false;
};
