#pragma once
// The project's sorting layers: named bands that renderers and canvases are drawn in, lowest
// value first; within a band the sorting order decides. "Default" always exists. The project's
// settings (or a test) hand the list in; a name that is no layer draws in "Default". Main thread.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    SortingLayer() = delete;

    static constexpr std::string_view kDefault = "Default";

    // The layer's place in drawing order, counted from "Default" (0): layers before it are
    // negative. A name that is no layer answers 0.
    static int GetLayerValueFromName(std::string_view name);
    static bool IsValid(std::string_view name);
    // The layers in drawing order.
    static const std::vector<std::string>& Layers();
    // Project settings: the layers in drawing order. "Default" is put first when missing; an
    // empty or repeated name is a std::invalid_argument (the table is left as it was).
    static void SetProjectLayers(std::vector<std::string> names);
    // Back to "Default" alone (tests).
    static void Reset();
};

}  // namespace engine
