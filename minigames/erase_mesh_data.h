#pragma once
// The meshes of one ground piece or hole: the slab (top and bottom) and the wall along its contour.

#include <memory>

#include "platform/render/mesh.h"

namespace Erase {

class EraseMeshData {
public:
    // Frees both meshes (they go once no filter or collider shows them any more).
    void Clear();

    std::shared_ptr<engine::Mesh> surfaceMesh;
    std::shared_ptr<engine::Mesh> edgeMesh;
    bool isHole = false;
};

}  // namespace Erase
