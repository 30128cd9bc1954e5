#pragma once
// A re-parenting list placed by scene data: before its first frame each listed object becomes a
// child of its listed parent, keeping its world placement.

#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace Rw::Mono {

class ObjectBinder : public engine::MonoBehaviour {
public:
    struct Pair {
        engine::Ref<engine::Transform> obj;
        engine::Ref<engine::Transform> parent;
    };

    // Pairs in order; a pair missing either side is skipped.
    void Start() override;

    std::vector<Pair> pair;
};

}  // namespace Rw::Mono
