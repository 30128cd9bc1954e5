#pragma once
// The histories of key thinning: per object index, the keys visited so far with their frame
// times, oldest first. A history loses a thinned key at once, so each new key is compared with
// at most the two entries before it.

#include <cstdint>
#include <vector>

#include "replay/record_transform.h"

// A key record of a stored frame and that frame's time. The key lives in its frame, which stays
// put while the replay is saved; thinning flags it there.
template <class T>
struct RecordDataTime {
    T* data = nullptr;
    float time = 0;

    RecordDataTime() = default;
    RecordDataTime(T* data, float time) : data(data), time(time) {}
};

// Object index -> its history; indices are dense (1..60000), so a flat table serves as the map.
template <class T>
class RecordHistoryTable {
public:
    std::vector<RecordDataTime<T>>& operator[](std::uint16_t index) {
        if (index >= m_lists.size()) m_lists.resize(static_cast<std::size_t>(index) + 1);
        return m_lists[index];
    }

private:
    std::vector<std::vector<RecordDataTime<T>>> m_lists;
};

using RecordPostionHistory = RecordHistoryTable<RecordPostion>;
using RecordRotationHistory = RecordHistoryTable<RecordRotation>;
using RecordScaleHistory = RecordHistoryTable<RecordScale>;
