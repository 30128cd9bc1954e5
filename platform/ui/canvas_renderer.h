#pragma once
// What draws a graphic's mesh into its canvas. Nothing is drawn here; it keeps whether the mesh
// is culled (left out of the canvas's batch while the graphic stays where it is).

#include "platform/core/component.h"

namespace engine {

class CanvasRenderer : public Component {
public:
    CanvasRenderer() = default;

    bool Cull() const { return m_cull; }
    void SetCull(bool cull) { m_cull = cull; }

private:
    bool m_cull = false;
};

}  // namespace engine
