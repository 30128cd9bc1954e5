#pragma once
// The engine's layer table: 32 layers, each with a name or none. Layers 0, 1, 2, 4 and 5 are the
// engine's own ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the others are named
// by the project's settings, which the start-up (or a test) hands in before the game asks.
// Thread-safe.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The lowest layer with that name; -1 when no layer has it.
    static int NameToLayer(std::string_view layerName);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The bits of the named layers; names no layer has are left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    // Project settings: names a layer that the engine does not reserve (an empty name clears it).
    // A reserved layer or a number outside 0..31 is a std::invalid_argument.
    static void SetLayerName(int layer, std::string layerName);
    // Back to the engine's own layers only.
    static void ResetProjectLayers();
};

}  // namespace engine
