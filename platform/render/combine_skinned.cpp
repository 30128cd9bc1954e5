/*
 * Keeps one process-wide list of combine requests, which each attempt extends and callers can read
 * or empty; no mesh is touched.
 */
#include "platform/render/combine_skinned.h"

#include "platform/core/game_object.h"

namespace {

std::vector<CombineSkinned::Call>& CallList() {
    static std::vector<CombineSkinned::Call> calls;
    return calls;
}

}  // namespace

bool CombineSkinned::TryCombineObject(engine::GameObject* go,
                                      const std::vector<engine::SkinnedMeshRenderer*>& renderers, bool flag) {
    // Logged before the outcome is decided, so refused requests appear too; a null object gets id
    // 0.
    CallList().push_back({go ? go->InstanceId() : 0, static_cast<int>(renderers.size()), flag});
    return go && !renderers.empty();
}

const std::vector<CombineSkinned::Call>& CombineSkinned::Calls() {
    return CallList();
}

void CombineSkinned::ResetCalls() {
    CallList().clear();
}
