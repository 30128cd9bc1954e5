#pragma once
// One formation slot root and what hangs under it: the plate ("showMesh"), its trigger box
// ("showMesh/triggerBox", carrying the Slot) and the model root ("model", carrying the
// SlotModel). Made once per slot position by the formation's grid set-up.

#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"

class Slot;
class SlotModel;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GridTemplate {
public:
    explicit GridTemplate(engine::GameObject* go);

    // Shows or hides the plate ("showMesh").
    void SetMeshActive(bool active);
    bool IsChangeCameraView() const { return m_IsChangeCameraView; }
    void SetIsChangeCameraView(bool value) { m_IsChangeCameraView = value; }

    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> slotMeshColldierTran;
    engine::Ref<engine::Transform> modelTran;
    engine::Ref<engine::Transform> slotMesh;
    engine::Ref<SlotModel> slotModel;
    engine::Ref<Slot> slot;
    std::string mSlotBoxColliderPath = "showMesh/triggerBox";
    std::string mModelPath = "model";

private:
    bool m_IsChangeCameraView = false;
};
