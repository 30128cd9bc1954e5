#pragma once
// The model pool's records: the classes of pooled and parked objects, a template and the
// instances made from it, and a queued request for an instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class GoResCacheDestroy;

// Each value has one root object under the pool's object.
enum class ReLoadClassify : std::int32_t {
    PermanentCache = 0,
    TemporaryCache = 1,
    PreDieCache = 2,
    QuixTemporaryCache = 3,
    SpecifyTemplateCache = 4,
};
inline constexpr int kReLoadClassifyCount = 5;
const char* ReLoadClassifyName(ReLoadClassify value);

// A template and every instance made from it.
class ReLoadGameObject {
public:
    // 0 plain, 1 merged (a combined copy was made), 2 animation-combined (GPU instancing).
    std::int32_t Type = 0;
    engine::Ref<engine::GameObject> ReLoadObj;
    std::string assetName;  // set for templates made on demand only
    std::optional<std::vector<std::shared_ptr<engine::Material>>> materials;
    // Every instance by identity; entries outlive their instance until the unload callback.
    std::unordered_map<int, engine::Ref<engine::GameObject>> ObjHashs;
    // The holders on the live instances (they leave when their instance is destroyed).
    std::unordered_set<GoResCacheDestroy*> destroys;
};

// A request for a model instance, queued by the spawn work queue.
struct ReLoadModelParam {
    std::string modelName;
    std::string heroOrEnmey;  // the variant text
    std::function<void(engine::GameObject*)> callback;
};
