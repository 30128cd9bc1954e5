/*
 * Builds, fills, empties and destroys the scene objects of one ground piece. OnInit makes the
 * surface object and its Edge child, or wakes those left by an earlier use; SetMeshData then hands
 * them the meshes and materials of one EraseMeshData. OnRelease empties and hides the pair but
 * keeps it for the next OnInit, while Dispose does the same and then destroys it. OnInit has to
 * come first, as SetMeshData does nothing until both objects exist.
 */
#include "minigames/erase_fill_object.h"

#include <atomic>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "util/fast_layer_mask.h"

namespace Erase {

namespace {

std::atomic<int> g_fillObjectSerial{0};

// A null parent leaves the object where it was created in the scene; a negative layer value leaves
// its layer as it was.
void FillPlace(engine::GameObject* go, engine::Transform* parent) {
    if (parent) go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    go->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    const int layer = FastLayerMask::Soldier_LayerValue();
    if (layer >= 0) go->SetLayer(layer);
}

// Shows no mesh any more, so a released piece keeps none alive.
void FillForgetMeshes(engine::GameObject* go) {
    if (!go) return;
    if (auto* filter = go->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
    if (auto* collider = go->GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(nullptr);
}

}  // namespace

EraseFillObject::~EraseFillObject() = default;

void EraseFillObject::OnInit() {
    RW_PATCH(EraseFillObject, OnInit);
    if (!surfaceGobj) {
        auto* surface = engine::GameObject::Create("Surface_" + std::to_string(++g_fillObjectSerial));
        surface->AddComponent<engine::MeshFilter>();
        surface->AddComponent<engine::MeshCollider>();
        surface->AddComponent<engine::MeshRenderer>();
        engine::GameObject* holder = engine::GameObject::Find("EraseContainer");
        FillPlace(surface, holder ? holder->GetTransform() : nullptr);
        surfaceGobj = surface;
    }
    // The surface must exist by now, because the edge is parented to it and is shown and hidden
    // with it.
    if (!edgeGobj) {
        auto* edge = engine::GameObject::Create("Edge");
        edge->AddComponent<engine::MeshFilter>();
        edge->AddComponent<engine::MeshRenderer>();
        FillPlace(edge, surfaceGobj->GetTransform());
        edgeGobj = edge;
    }
    surfaceGobj->SetActive(true);
}

void EraseFillObject::SetMeshData(std::shared_ptr<EraseMeshData> data,
                                  const std::shared_ptr<engine::Material>& surface,
                                  const std::shared_ptr<engine::Material>& hole,
                                  const std::shared_ptr<engine::Material>& edge) {
    RW_PATCH(EraseFillObject, SetMeshData, data, surface, hole, edge);
    if (!surfaceGobj || !edgeGobj) return;
    // Setting the same data again must not clear it, or the meshes about to be shown would be
    // emptied.
    if (meshData && meshData != data) meshData->Clear();
    meshData = std::move(data);
    if (!meshData) return;
    engine::GameObject* s = surfaceGobj.Get();
    s->GetComponent<engine::MeshFilter>()->SetSharedMesh(meshData->surfaceMesh);
    if (auto* collider = s->GetComponent<engine::MeshCollider>())
        collider->SetSharedMesh(meshData->surfaceMesh);
    if (auto* renderer = s->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(meshData->isHole ? hole : surface);
    engine::GameObject* e = edgeGobj.Get();
    e->GetComponent<engine::MeshFilter>()->SetSharedMesh(meshData->edgeMesh);
    if (auto* renderer = e->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(edge);
    // OnInit gives the edge no collider; the first call adds one and later calls reuse it.
    auto* edgeCollider = e->GetComponent<engine::MeshCollider>();
    if (!edgeCollider) edgeCollider = e->AddComponent<engine::MeshCollider>();
    edgeCollider->SetSharedMesh(meshData->edgeMesh);
}

void EraseFillObject::OnRelease() {
    RW_PATCH(EraseFillObject, OnRelease);
    if (meshData) meshData->Clear();
    meshData.reset();
    FillForgetMeshes(surfaceGobj.Get());
    FillForgetMeshes(edgeGobj.Get());
    if (surfaceGobj) surfaceGobj->SetActive(false);
}

void EraseFillObject::Dispose() {
    RW_PATCH(EraseFillObject, Dispose);
    OnRelease();
    // The edge is a child of the surface and goes with it, so only its reference is dropped below.
    // A later OnInit finds both null and builds new objects.
    if (surfaceGobj) engine::Object::Destroy(surfaceGobj.Get());
    surfaceGobj = nullptr;
    edgeGobj = nullptr;
}

}  // namespace Erase
