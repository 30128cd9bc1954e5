#include "platform/render/quality_settings.h"

namespace engine {
namespace {
SkinWeights& Current() {
    static SkinWeights weights = SkinWeights::FourBones;
    return weights;
}
}  // namespace

SkinWeights QualitySettings::skinWeights() {
    return Current();
}

void QualitySettings::SetSkinWeights(SkinWeights weights) {
    Current() = weights;
}

}  // namespace engine
