#pragma once
// Data of an entrance-animation model, set in its template: the bones particles bind to, their
// offsets and scales, and the particle names; the action mode looks bones up by name.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ModelEnterAnimParticalInfo : public AbsComMono {
public:
    std::vector<engine::Ref<engine::Transform>> bindBones;
    std::vector<engine::Vector3> bindOffsets;
    std::vector<engine::Vector3> particleScales;
    std::vector<std::string> bindParticleNames;
    bool UseRTparticleScale = false;
    std::vector<engine::Ref<engine::Transform>> bindLevBones;
    std::vector<engine::Vector3> bindLevOffsets;
    std::vector<engine::Vector3> levParticleScales;
};
