/*
 * Keeps one ordered list of layer names and derives a layer's value from its position at each
 * query, so replacing the list renumbers the layers. Both SetProjectLayers and Reset leave
 * "Default" in it, which the value calculation relies on.
 */
#include "platform/render/sorting_layer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/no_destructor.h"

namespace engine {
namespace {

std::vector<std::string>& SortingLayerTable() {
    static NoDestructor<std::vector<std::string>> layers(
        std::vector<std::string>{std::string(SortingLayer::kDefault)});
    return layers.get();
}

}  // namespace

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const std::vector<std::string>& layers = SortingLayerTable();
    const auto found = std::find(layers.begin(), layers.end(), name);
    // An unknown name gets the same 0 as "Default"; IsValid tells the two apart.
    if (found == layers.end()) return 0;
    // With the layers Back, Default, Front, Back gives 0 - 1 = -1 and Front gives 2 - 1 = 1.
    const auto origin = std::find(layers.begin(), layers.end(), kDefault);
    return static_cast<int>(found - layers.begin()) - static_cast<int>(origin - layers.begin());
}

bool SortingLayer::IsValid(std::string_view name) {
    const std::vector<std::string>& layers = SortingLayerTable();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

const std::vector<std::string>& SortingLayer::Layers() {
    return SortingLayerTable();
}

void SortingLayer::SetProjectLayers(std::vector<std::string> names) {
    // Checks run on the by-value copy, so a throw leaves the table alone. Each name is sought
    // among those before it: in A, B, A the third is found at index 0 and rejected.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) throw std::invalid_argument("a sorting layer needs a name");
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            throw std::invalid_argument("sorting layer named twice: " + names[i]);
    }
    if (std::find(names.begin(), names.end(), kDefault) == names.end())
        names.insert(names.begin(), std::string(kDefault));
    SortingLayerTable() = std::move(names);
}

void SortingLayer::Reset() {
    SortingLayerTable() = {std::string(kDefault)};
}

}  // namespace engine
