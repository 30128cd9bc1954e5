#pragma once
// A shown ground piece: a pooled object owning the surface object (filter, collider, renderer)
// under the scene's "EraseContainer" and its "Edge" child (the wall), and the mesh data it shows.

#include <memory>

#include "assets/pooled_class_object.h"
#include "minigames/erase_mesh_data.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace Erase {

class EraseFillObject : public Pool::PooledClassObject {
public:
    ~EraseFillObject() override;

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;

    // Shows the data with the surface, hole or edge material. Nothing without both objects. The
    // data shown before is freed when other data replaces it.
    void SetMeshData(std::shared_ptr<EraseMeshData> meshData,
                     const std::shared_ptr<engine::Material>& surface,
                     const std::shared_ptr<engine::Material>& hole,
                     const std::shared_ptr<engine::Material>& edge);

    engine::Ref<engine::GameObject> surfaceGobj;
    engine::Ref<engine::GameObject> edgeGobj;
    std::shared_ptr<EraseMeshData> meshData;
};

}  // namespace Erase
