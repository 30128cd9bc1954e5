/*
 * Makes copies of widget templates and keeps them for reuse or by position. In WidgetSpawn, Return
 * adds to the back of the queue and the plain Get takes from its front before it copies prefab;
 * the Get with a path loads another template and leaves the queue alone. WidgetGroup holds its
 * copies in list until ClearData.
 */
#include "ui/framework/widgets/widget_spawn.h"

#include <stdexcept>
#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "util/e_res_cache_policy.h"

namespace {

UIWidget* SpawnCopy(const engine::GameObject* original, engine::Transform* parent) {
    engine::GameObject* copy = engine::Object::Instantiate(original, parent, false);
    return copy->GetComponent<UIWidget>();
}

}  // namespace

// Both problems are only logged, and the Get with a path still works without a prefab.
void WidgetSpawn::Awake() {
    RW_PATCH(WidgetSpawn, Awake);
    if (!prefab) {
        engine::Debug::LogError("No set prefab !");
        return;
    }
    if (!prefab->GetComponent<UIWidget>()) engine::Debug::LogError("Prefab No !");
}

UIWidget* WidgetSpawn::Get() {
    RW_PATCH_OVERLOAD(WidgetSpawn, Get, 0);
    // A queued widget whose object was destroyed meanwhile is dropped, never handed out.
    while (!queue.empty()) {
        engine::Ref<UIWidget> oldest = queue.front();
        queue.pop_front();
        if (oldest) return oldest.Get();
    }
    return SpawnCopy(prefab.Get(), GetTransform());
}

void WidgetSpawn::Get(const std::string& path, SpawnCallback callback) {
    RW_PATCH_OVERLOAD(WidgetSpawn, Get, 1, path, callback);
    if (path.empty()) {
        engine::Debug::LogError("path is null or Empty !");
        return;
    }
    // The load may finish after this spawner is destroyed. The Ref then tests false, where a
    // captured this would dangle.
    engine::Ref<WidgetSpawn> self = this;
    ResourceManager::Load(path, engine::Unowned([self, done = std::move(callback)](engine::Object* asset) {
                              const auto* original = dynamic_cast<engine::GameObject*>(asset);
                              // The cast gives null both for a null asset and for one of another
                              // kind, so one test covers both.
                              if (!original || !self) return;
                              UIWidget* widget = SpawnCopy(original, self->GetTransform());
                              if (done) done(widget);
                          }),
                          eResCachePolicy::PermanentCache);
}

void WidgetSpawn::Return(UIWidget* widget) {
    RW_PATCH(WidgetSpawn, Return, widget);
    if (!widget) throw std::invalid_argument("widget");
    widget->GetGameObject()->SetActive(false);
    queue.emplace_back(widget);
}

UIWidget* WidgetGroup::get_Item(int index) {
    RW_PATCH(WidgetGroup, get_Item, index);
    // Turning away 0 and below first also keeps the cast to std::size_t from making a negative
    // index huge.
    if (index <= 0)
        throw std::out_of_range("index " + std::to_string(index) + " is not a position (1 or more)");
    // With two copies in the list, index 3 makes the third, while index 2 returns list[1].
    if (static_cast<std::size_t>(index) > list.size()) {
        UIWidget* widget = SpawnCopy(prefab.Get(), GetTransform());
        list.emplace_back(widget);
        return widget;
    }
    return list[static_cast<std::size_t>(index) - 1].Get();
}

void WidgetGroup::ClearData() {
    RW_PATCH(WidgetGroup, ClearData);
    list.clear();
}
