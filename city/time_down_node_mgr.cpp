/*
 * Hands out one count-down object per key, reusing the live one and instantiating the template
 * otherwise. Item and DestroyPrefab share the dictionary, whose references can go null when an
 * object is destroyed elsewhere, so both check before use. ItemParent decides where objects hang,
 * and the wall variant overrides it.
 */
#include "city/time_down_node_mgr.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "util/asset_utility.h"
#include "util/p.h"

engine::GameObject* TimeDownNodeBase::Item(std::int32_t k) {
    RW_PATCH(TimeDownNodeBase, Item, k);
    const auto found = dic.find(k);
    if (found != dic.end()) {
        if (engine::GameObject* go = found->second.Get()) {
            // Done on reuse as well, because ParentNode can change between two calls.
            go->GetTransform()->SetParent(ItemParent(), false);
            return go;
        }
        dic.erase(found);  // destroyed by someone else: made again
    }
    return CreateItem(k);
}

engine::GameObject* TimeDownNodeBase::CreateItem(std::int32_t k) {
    RW_PATCH(TimeDownNodeBase, CreateItem, k);
    if (!prefab.Get()) {
        P::LogError("count-down template " + path() + " is not set on " + GetGameObject()->Name());
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(prefab.Get(), GetTransform());
    made->GetTransform()->SetParent(ItemParent(), false);
    made->SetActive(true);
    dic[k] = made;
    return made;
}

void TimeDownNodeBase::DestroyPrefab(std::int32_t k) {
    RW_PATCH(TimeDownNodeBase, DestroyPrefab, k);
    const auto found = dic.find(k);
    if (found == dic.end()) return;
    // The object is fetched before the erase, which invalidates the iterator.
    engine::GameObject* go = found->second.Get();
    dic.erase(found);
    if (go) engine::Object::Destroy(go);
}

const std::string& TimeDownNodeBase::path() {
    RW_PATCH(TimeDownNodeBase, path);
    // An empty result is not kept as final; the next call asks again.
    if (_path.empty()) _path = AssetUtility::GetUIPrefabAsset("TimeDownWindow");
    return _path;
}

engine::Transform* TimeDownNodeBase::ItemParent() {
    RW_PATCH(TimeDownNodeBase, ItemParent);
    return GetTransform();
}

void TimeDownNodeMgr::Awake() {
    RW_PATCH(TimeDownNodeMgr, Awake);
    // A later instance takes the place only if its Awake runs once the earlier one reads null.
    if (!s_instance.Get()) s_instance = this;
}

void WallBuildTimeDownNode::Awake() {
    RW_PATCH(WallBuildTimeDownNode, Awake);
    if (!s_instance.Get()) s_instance = this;
}

engine::Transform* WallBuildTimeDownNode::ParentNode() {
    RW_PATCH(WallBuildTimeDownNode, ParentNode);
    if (engine::Transform* parent = _ParentNode.Get()) return parent;
    return GetTransform();
}
