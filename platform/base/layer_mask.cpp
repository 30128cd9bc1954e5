#include "platform/base/layer_mask.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

bool Reserved(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

void NameEngineLayers(std::array<std::string, LayerMask::kLayerCount>& names) {
    for (std::string& n : names)
        n.clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

struct LayerTable {
    LayerTable() { NameEngineLayers(names); }
    std::mutex mutex;
    std::array<std::string, LayerMask::kLayerCount> names;
};

LayerTable& Layers() {
    static LayerTable table;
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    LayerTable& t = Layers();
    std::lock_guard lock(t.mutex);
    if (layerName.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (t.names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    LayerTable& t = Layers();
    std::lock_guard lock(t.mutex);
    return t.names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string layerName) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::invalid_argument("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
    if (Reserved(layer))
        throw std::invalid_argument("LayerMask: layer " + std::to_string(layer) + " belongs to the engine");
    LayerTable& t = Layers();
    std::lock_guard lock(t.mutex);
    t.names[layer] = std::move(layerName);
}

void LayerMask::ResetProjectLayers() {
    LayerTable& t = Layers();
    std::lock_guard lock(t.mutex);
    NameEngineLayers(t.names);
}

}  // namespace engine
