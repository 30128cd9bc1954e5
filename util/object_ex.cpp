#include "util/object_ex.h"

#include "foundation/patch/patch_hook.h"

bool ObjectEx::IsNull(const engine::Ref<engine::Object>& obj) {
    RW_PATCH_STATIC_OVERLOAD(ObjectEx, IsNull, 0, obj);
    return !obj;
}

bool ObjectEx::IsNull(const void* obj) {
    RW_PATCH_STATIC_OVERLOAD(ObjectEx, IsNull, 1, obj);
    return obj == nullptr;
}

UIWidget* ObjectEx::GetUIWidget(engine::Ref<engine::GameObject> obj) {
    RW_PATCH_STATIC_OVERLOAD(ObjectEx, GetUIWidget, 0, obj);
    engine::GameObject* go = obj.Get();
    return go ? go->GetComponent<UIWidget>() : nullptr;
}

UIWidget* ObjectEx::GetUIWidget(engine::Ref<engine::Transform> obj) {
    RW_PATCH_STATIC_OVERLOAD(ObjectEx, GetUIWidget, 1, obj);
    engine::Transform* node = obj.Get();
    return node ? node->GetComponent<UIWidget>() : nullptr;
}

UIWidget* ObjectEx::GetUIWidget(engine::Ref<engine::RectTransform> obj) {
    RW_PATCH_STATIC_OVERLOAD(ObjectEx, GetUIWidget, 2, obj);
    engine::RectTransform* rect = obj.Get();
    return rect ? rect->GetComponent<UIWidget>() : nullptr;
}
