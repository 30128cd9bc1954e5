/*
 * Holds the quality switches in function-local statics that are built on first use and shared by
 * all callers. The level and the skin weights are independent: setting one leaves the other as it
 * was.
 */
#include "platform/render/quality_settings.h"

namespace engine {
namespace {
SkinWeights& Current() {
    static SkinWeights weights = SkinWeights::FourBones;
    return weights;
}
struct QualityLevelState {
    int level = 0;
    bool expensive = false;
};
QualityLevelState& Level() {
    static QualityLevelState state;
    return state;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return Level().level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    // The level is stored as given, without a range check.
    Level().level = level;
    Level().expensive = applyExpensiveChanges;
}

bool QualitySettings::LastChangeAppliedExpensive() {
    return Level().expensive;
}

SkinWeights QualitySettings::skinWeights() {
    return Current();
}

void QualitySettings::SetSkinWeights(SkinWeights weights) {
    Current() = weights;
}

}  // namespace engine
