#pragma once
// Stand-in for the skinned-mesh combiner of the battle presentation: merging meshes needs a GPU
// pipeline, so headless it only records each request and reports success when it was given at
// least one renderer (what the model pool's decisions depend on). Main thread.

#include <vector>

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

class CombineSkinned {
public:
    struct Call {
        int objectId = 0;
        int rendererCount = 0;
        bool flag = false;
    };

    CombineSkinned() = delete;
    // True (a merge was made) when renderers is not empty and the object exists.
    static bool TryCombineObject(engine::GameObject* go,
                                 const std::vector<engine::SkinnedMeshRenderer*>& renderers, bool flag);
    static const std::vector<Call>& Calls();
    static void ResetCalls();
};
