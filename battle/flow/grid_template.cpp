/*
 * Looks up the transforms and components under one slot root at construction and holds them in Ref
 * members; a child that is not found leaves its member empty, which the mesh toggle allows for.
 */
#include "battle/flow/grid_template.h"

#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

GridTemplate::GridTemplate(engine::GameObject* go) {
    RW_PATCH_CTOR(GridTemplate, go);
    // A null root returns before anything below is looked up or assigned.
    if (!go) return;
    gameObject = go;
    engine::Transform* root = go->GetTransform();
    transform = root;
    engine::Transform* box = root->Find(mSlotBoxColliderPath);
    engine::Transform* model = root->Find(mModelPath);
    slotMeshColldierTran = box;
    modelTran = model;
    slotMesh = root->Find("showMesh");
    if (model) slotModel = model->GetComponent<SlotModel>();
    if (box) slot = box->GetComponent<Slot>();
}

void GridTemplate::SetMeshActive(bool active) {
    RW_PATCH(GridTemplate, SetMeshActive, active);
    if (engine::Transform* mesh = slotMesh.Get()) mesh->GetGameObject()->SetActive(active);
}
