#pragma once
// The shape of a hero model as the scripts choose it: the scale of the model (or of its game
// child), the weapon bones kept at their own proportions by a reverse ratio from the scales they
// had when the model woke, and the mesh's extrusion amount through ModelVertexZoom. Main thread.

#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class ModelVertexZoom;

class ModelShapeController : public engine::MonoBehaviour {
public:
    static constexpr int ScaleTypeUI = 1;
    static constexpr int ScaleTypeGame = 2;

    void Awake() override;

    // The model's own transform (or scaleChildTF for ScaleTypeGame when there is one) scaled to
    // (x, y, z), then the weapon bones by the reverse ratios.
    void SetScaleXYZ(int scaleRootType, float x, float y, float z, float ratioReverseX, float ratioReverseY,
                     float ratioReverseZ);
    // Each listed bone's recorded scale times the ratios (always from the recorded scales).
    void SetWeaponBoneScaleReverse(float ratioX, float ratioY, float ratioZ);
    void SetScaleX(float x);
    void SetScaleY(float y);
    void SetScaleZ(float z);
    // ModelVertexZoom.SetExtrusionAmount; without one, "ModelVertexZoom is Null!!" is logged.
    void SetModelVertexZoom(float amount);

    engine::Ref<ModelVertexZoom> modelVertexZoom;
    engine::Ref<engine::Transform> scaleChildTF;
    std::vector<engine::Ref<engine::Transform>> weaponBoneNodeList;
    // Bone (by instance id) to its local scale when the component woke; built once.
    std::optional<std::unordered_map<int, engine::Vector3>> weaponBoneOriginScaleDict;
};
