#pragma once
// Numbered templates instantiated under a parent on request. From the first frame on, the
// instances are recorded per parent, so that those of one template can be taken off again.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace Rw::Mono {

class PrefabAttach : public engine::MonoBehaviour {
public:
    struct Record {
        std::int32_t index = 0;
        engine::Ref<engine::GameObject> go;
    };

    PrefabAttach() = default;
    // A copy has the templates, not the instances made by the original.
    PrefabAttach(const PrefabAttach& other) : engine::MonoBehaviour(other), prefab(other.prefab) {}

    // A copy of template `index` under parent with a zero local placement; null when the number
    // has no template or there is no parent. Before the first frame the copy is not recorded.
    engine::GameObject* Attach(engine::Transform* parent, std::int32_t index);
    // Destroys the recorded copies of template `index` under parent.
    void Deattach(engine::Transform* parent, std::int32_t index);

    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> prefab;
    // By the parent's instance id (made before the first frame).
    std::optional<std::unordered_map<int, std::vector<Record>>> dic;
};

}  // namespace Rw::Mono
