#pragma once
// Minimum and maximum of a float array in one pass.

#include <span>
#include <stdexcept>

namespace Rw::Tool {

class ArrayUtility {
public:
    // Both start at the first element; an empty array fails with "NoElements".
    static void MaxMin(std::span<const float> array, float& min, float& max) {
        if (array.empty()) throw std::invalid_argument("NoElements");
        min = max = array[0];
        for (std::size_t i = 1; i < array.size(); ++i) {
            if (array[i] < min) min = array[i];
            if (array[i] > max) max = array[i];
        }
    }
};

}  // namespace Rw::Tool
