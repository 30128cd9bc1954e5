#pragma once
// The quality switches game code reads. Only the number of bones that may move one vertex is
// kept so far (the skinning itself runs on a GPU, which is not here). Main thread.

namespace engine {

enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

struct QualitySettings {
    QualitySettings() = delete;
    static SkinWeights skinWeights();
    static void SetSkinWeights(SkinWeights weights);
};

}  // namespace engine
