#pragma once
// Levels of detail of a model: each level lists its renderers and the screen height below which
// the next level takes over. Nothing is drawn headless; the levels are kept for the code that
// reads them.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"

namespace engine {

struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
public:
    LODGroup() = default;
    LODGroup(const LODGroup& other) = default;
    ~LODGroup() override = default;

    const std::vector<LOD>& GetLODs() const { return m_lods; }
    void SetLODs(std::vector<LOD> lods) { m_lods = std::move(lods); }
    int lodCount() const { return static_cast<int>(m_lods.size()); }

private:
    std::vector<LOD> m_lods;
};

}  // namespace engine
