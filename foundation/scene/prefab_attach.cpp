/*
 * Instantiates templates by number and keeps records per parent, which exist only once Start has
 * run. Deattach works from these records, not from the parent's children.
 */
#include "foundation/scene/prefab_attach.h"

namespace Rw::Mono {

void PrefabAttach::Start() {
    if (!dic) dic.emplace();
}

engine::GameObject* PrefabAttach::Attach(engine::Transform* parent, std::int32_t index) {
    if (!parent || index < 0 || static_cast<std::size_t>(index) >= prefab.size()) return nullptr;
    const engine::GameObject* original = prefab[static_cast<std::size_t>(index)].Get();
    if (!original) return nullptr;
    engine::GameObject* instance = engine::Instantiate(original);
    engine::Transform* t = instance->GetTransform();
    // Local values are carried over here and then overwritten, so the template's own placement and
    // scale do not reach the copy.
    t->SetParent(parent, false);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::One());
    if (dic) (*dic)[parent->InstanceId()].push_back({index, instance});
    return instance;
}

void PrefabAttach::Deattach(engine::Transform* parent, std::int32_t index) {
    if (!parent || !dic) return;
    auto found = dic->find(parent->InstanceId());
    if (found == dic->end()) return;
    std::vector<Record>& records = found->second;
    // Runs backwards so that an erase shifts only entries already visited: records 0, 0, 1 with
    // index 0 are visited as 1, 0, 0 and leave 1.
    for (std::size_t i = records.size(); i-- > 0;) {
        if (records[i].index != index) continue;
        engine::Object::Destroy(records[i].go.Get());
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Rw::Mono
