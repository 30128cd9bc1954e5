#pragma once
// The quality switches game code reads: the quality level (kept, not drawn: there is no GPU here)
// and the number of bones that may move one vertex (the skinning itself runs on a GPU). Main thread.

namespace engine {

enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

struct QualitySettings {
    QualitySettings() = delete;
    static SkinWeights skinWeights();
    static void SetSkinWeights(SkinWeights weights);
    // The quality level, 0 at start; SetQualityLevel records whether the expensive changes were
    // asked for as well.
    static int GetQualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges);
    static bool LastChangeAppliedExpensive();
};

}  // namespace engine
