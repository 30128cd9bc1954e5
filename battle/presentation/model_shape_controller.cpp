/*
 * Scales a model for its scripts and counter-scales the weapon bones. Awake records the listed
 * bones' local scales by instance id. SetScaleXYZ scales the model or its child, then passes the
 * reverse ratios to SetWeaponBoneScaleReverse, which reads that record. The single-axis setters
 * change the component's own transform alone and leave the bones as they are.
 */
#include "battle/presentation/model_shape_controller.h"

#include "battle/presentation/model_vertex_zoom.h"
#include "util/p.h"

void ModelShapeController::Awake() {
    RW_PATCH(ModelShapeController, Awake);
    // A record already built is kept, so a later Awake cannot take scaled bones for originals.
    // With no bones listed there is no record, and SetWeaponBoneScaleReverse does nothing.
    if (weaponBoneNodeList.empty() || weaponBoneOriginScaleDict) return;
    auto& dict = weaponBoneOriginScaleDict.emplace();
    for (const auto& bone : weaponBoneNodeList)
        if (bone) dict.try_emplace(bone->InstanceId(), bone->LocalScale());
}

void ModelShapeController::SetScaleXYZ(int scaleRootType, float x, float y, float z, float ratioReverseX,
                                       float ratioReverseY, float ratioReverseZ) {
    RW_PATCH(ModelShapeController, SetScaleXYZ, scaleRootType, x, y, z, ratioReverseX, ratioReverseY,
             ratioReverseZ);
    engine::Transform* scaled = GetTransform();
    // ScaleTypeGame without a child falls back to the model's own transform, as does any other
    // type value.
    if (scaleRootType == ScaleTypeGame && scaleChildTF) scaled = scaleChildTF.Get();
    scaled->SetLocalScale(engine::Vector3{x, y, z});
    SetWeaponBoneScaleReverse(ratioReverseX, ratioReverseY, ratioReverseZ);
}

void ModelShapeController::SetWeaponBoneScaleReverse(float ratioX, float ratioY, float ratioZ) {
    RW_PATCH(ModelShapeController, SetWeaponBoneScaleReverse, ratioX, ratioY, ratioZ);
    if (weaponBoneNodeList.empty() || !weaponBoneOriginScaleDict) return;
    for (const auto& bone : weaponBoneNodeList) {
        if (!bone) continue;
        const auto it = weaponBoneOriginScaleDict->find(bone->InstanceId());
        // A bone put in the list after Awake has no recorded scale and is left alone.
        if (it == weaponBoneOriginScaleDict->end()) continue;
        const engine::Vector3 s = it->second;
        // A bone recorded at x = 2 gets 1 for a ratio of 0.5, and 1 again on a repeated call, not
        // 0.5.
        bone->SetLocalScale(engine::Vector3{s.x * ratioX, s.y * ratioY, s.z * ratioZ});
    }
}

void ModelShapeController::SetScaleX(float x) {
    RW_PATCH(ModelShapeController, SetScaleX, x);
    engine::Vector3 s = GetTransform()->LocalScale();
    s.x = x;
    GetTransform()->SetLocalScale(s);
}

void ModelShapeController::SetScaleY(float y) {
    RW_PATCH(ModelShapeController, SetScaleY, y);
    engine::Vector3 s = GetTransform()->LocalScale();
    s.y = y;
    GetTransform()->SetLocalScale(s);
}

void ModelShapeController::SetScaleZ(float z) {
    RW_PATCH(ModelShapeController, SetScaleZ, z);
    engine::Vector3 s = GetTransform()->LocalScale();
    s.z = z;
    GetTransform()->SetLocalScale(s);
}

void ModelShapeController::SetModelVertexZoom(float amount) {
    RW_PATCH(ModelShapeController, SetModelVertexZoom, amount);
    if (!modelVertexZoom) {
        P::LogError("ModelVertexZoom is Null!!");
        return;
    }
    modelVertexZoom->SetExtrusionAmount(amount);
}
