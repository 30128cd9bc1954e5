/*
 * Keeps a static map from text keys to component handles. Register fills an entry from the
 * object's key and class name, Get reads it, and OnDestroy removes it while it still refers to
 * this object's component. Initialize exposes the same lookup to data and JSON texts through two
 * factories.
 */
#include "foundation/scene/dictionary_object.h"

#include <utility>

#include "foundation/scene/component_lookup.h"
#include "foundation/scene/component_ref_type.h"
#include "foundation/serialize/data_assembly.h"
#include "foundation/serialize/json_assembly.h"

namespace Rw::Mono {

std::unordered_map<std::string, engine::Ref<engine::Component>> DictionaryObject::dic;

namespace {

Rw::Reflection::Value Boxed(engine::Component* component) {
    // No component gives an empty Value, not a Value holding a null handle.
    if (!component) return Rw::Reflection::Value();
    return Rw::Reflection::Value::From(engine::Ref<engine::Component>(component));
}

}  // namespace

engine::Component* DictionaryObject::Get(std::string_view key) {
    auto found = dic.find(std::string(key));
    // An entry whose component has been freed reads as null, just like an unknown key.
    return found == dic.end() ? nullptr : found->second.Get();
}

void DictionaryObject::Attach(engine::GameObject* go, std::string key, std::string type) {
    if (!go) return;
    DictionaryObject* published = go->GetComponent<DictionaryObject>();
    if (!published) published = go->AddComponent<DictionaryObject>();
    published->key = std::move(key);
    published->type = std::move(type);
}

void DictionaryObject::Initialize() {
    Rw::Tool::DataAssembly::Regist("DictionaryObject", [](const std::vector<std::string>& texts) {
        // The key is the third text, so a shorter array gives an empty Value.
        return texts.size() > 2 ? Boxed(Get(texts[2])) : Rw::Reflection::Value();
    });
    Rw::Tool::JsonAssembly::Regist("DictionaryObject", [](const Rw::Reflection::ValueDictionary& map) {
        auto found = map.find(Rw::Reflection::Value::From(std::string("key")));
        if (found == map.end()) return Rw::Reflection::Value();
        const std::string* key = found->second.TryGet<std::string>();
        return key ? Boxed(Get(*key)) : Rw::Reflection::Value();
    });
}

void DictionaryObject::Register() {
    // The name is stored in `key`, so OnDestroy looks up the same entry even if the object is
    // renamed later.
    if (key.empty()) key = GetGameObject()->Name();
    if (key.empty() || type.empty()) return;
    // Assigning replaces any entry under this key, so the latest registration wins.
    dic[key] = FindComponentByName(GetGameObject(), type);
}

void DictionaryObject::OnDestroy() {
    if (key.empty() || type.empty()) return;
    auto found = dic.find(key);
    if (found == dic.end()) return;
    // A key another object has taken over meanwhile stays with it.
    engine::Component* mine = FindComponentByName(GetGameObject(), type);
    if (found->second.Get() == mine) dic.erase(found);
}

}  // namespace Rw::Mono
