/*
 * Keeps two separate tables: m_TipsDic holds one timed tip per element id, and dic holds plain tip
 * objects by key, both made from the same prefab and parented to this manager. Requests enter
 * through CheckResTips, which filters, or AddResTips, which refreshes the tip already there or
 * makes a new one; Update then steps the tips. Show-state and receipt changes go through Tip and
 * are dropped silently when the id has none.
 */
#include "city/building_res_tips_mgr.h"

#include "city/city_build_manager.h"
#include "config/generated/records/buildings.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/elements/base/net_element_data_base.h"

BuildingResTipsMgr::~BuildingResTipsMgr() = default;

void BuildingResTipsMgr::Awake() {
    RW_PATCH(BuildingResTipsMgr, Awake);
    // The test reads the tracked object, so a second live manager leaves the instance alone and a
    // later one takes over only once the first reads as null.
    if (!s_instance.Get()) s_instance = this;
}

void BuildingResTipsMgr::Update() {
    RW_PATCH(BuildingResTipsMgr, Update);
    for (auto& [k, tip] : m_TipsDic)
        tip->OnUpdata();
}

void BuildingResTipsMgr::OnDestroy() {
    RW_PATCH(BuildingResTipsMgr, OnDestroy);
    ReleaseTips();
}

void BuildingResTipsMgr::ReleaseTips() {
    RW_PATCH(BuildingResTipsMgr, ReleaseTips);
    // Taken out first: a released tip reaches nothing of the map any more.
    auto tips = std::move(m_TipsDic);
    // A moved-from container has no promised contents; the clear makes sure the table is empty
    // before the first OnDestroy runs.
    m_TipsDic.clear();
    for (auto& [k, tip] : tips)
        tip->OnDestroy();
}

void BuildingResTipsMgr::CheckResTips(const std::shared_ptr<NetElementDataBase>& Data,
                                      engine::Transform* follow, const std::function<void()>& OnTipsClick) {
    RW_PATCH(BuildingResTipsMgr, CheckResTips, Data, follow, OnTipsClick);
    const buildings* row = Data ? Data->Config() : nullptr;
    // CheckisMyCity also answers false while the scripts' city manager cannot be found, so no tip
    // is added then.
    if (!row || !row->isCollect || !CityBuildManagerFactory::CheckisMyCity(Data->roleId)) return;
    AddResTips(Data, follow, OnTipsClick);
}

void BuildingResTipsMgr::AddResTips(const std::shared_ptr<NetElementDataBase>& Data,
                                    engine::Transform* follow, const std::function<void()>& OnTipsClick) {
    RW_PATCH(BuildingResTipsMgr, AddResTips, Data, follow, OnTipsClick);
    if (!Data) return;
    const std::int32_t id = Data->Id();
    if (BuildingResTips* tip = Tip(id)) {
        // The widget keeps following the old target until the tip next shows.
        tip->FollowTarget = follow;
        // On a refresh the Data argument serves only for its id; the tip keeps the data it was
        // made with.
        tip->CallBack = OnTipsClick;
        tip->SetParent(GetTransform());
        return;
    }
    auto tip = std::make_unique<BuildingResTips>(prefab.Get(), follow, Data, OnTipsClick);
    tip->SetParent(GetTransform());
    m_TipsDic[id] = std::move(tip);
}

// The pointer is borrowed: the table owns the tip, and ReleaseTips destroys it.
BuildingResTips* BuildingResTipsMgr::Tip(std::int32_t k) const {
    RW_PATCH(BuildingResTipsMgr, Tip, k);
    const auto found = m_TipsDic.find(k);
    return found == m_TipsDic.end() ? nullptr : found->second.get();
}

void BuildingResTipsMgr::UpdateBuildingShowState(std::int32_t k, bool isShow) {
    RW_PATCH(BuildingResTipsMgr, UpdateBuildingShowState, k, isShow);
    if (BuildingResTips* tip = Tip(k)) tip->SetParentIsShow(isShow);
}

void BuildingResTipsMgr::UpdateBuildingReceiveTime(std::int32_t k, std::int64_t time, std::int32_t level) {
    RW_PATCH(BuildingResTipsMgr, UpdateBuildingReceiveTime, k, time, level);
    if (BuildingResTips* tip = Tip(k)) tip->UpdateReceiveTime(time, level);
}

bool BuildingResTipsMgr::GetIsTipsShow(std::int32_t k) const {
    RW_PATCH(BuildingResTipsMgr, GetIsTipsShow, k);
    const BuildingResTips* tip = Tip(k);
    return tip && tip->IsShow;
}

std::vector<std::int32_t> BuildingResTipsMgr::GetHasTipsIdListByType(std::int32_t type) const {
    RW_PATCH(BuildingResTipsMgr, GetHasTipsIdListByType, type);
    std::vector<std::int32_t> out;
    // Lists tips whether or not they are showing, unlike GetIsTipsShow, and in the order they were
    // added.
    for (const auto& [k, tip] : m_TipsDic)
        if (tip->TipsType == type) out.push_back(tip->BuildingId);
    return out;
}

engine::GameObject* BuildingResTipsMgr::Item(std::int32_t k, bool isCreat) {
    RW_PATCH(BuildingResTipsMgr, Item, k, isCreat);
    const auto found = dic.find(k);
    if (found != dic.end()) {
        if (engine::GameObject* go = found->second.Get()) {
            go->GetTransform()->SetParent(GetTransform(), false);
            return go;
        }
        dic.erase(found);  // destroyed by someone else
    }
    return isCreat ? CreateItem(k) : nullptr;
}

engine::GameObject* BuildingResTipsMgr::CreateItem(std::int32_t k) {
    RW_PATCH(BuildingResTipsMgr, CreateItem, k);
    if (!prefab.Get()) {
        P::LogError("resource tip template is not set on " + GetGameObject()->Name());
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(prefab.Get(), GetTransform());
    made->SetActive(false);
    // Overwrites any entry under k. Item and CretaeTipsPrefab get here only after finding no live
    // object, so they displace nothing.
    dic[k] = made;
    return made;
}

engine::GameObject* BuildingResTipsMgr::CretaeTipsPrefab(std::int32_t k) {
    RW_PATCH(BuildingResTipsMgr, CretaeTipsPrefab, k);
    // A kept object comes back in whatever active state it has; only a new one is switched on.
    if (engine::GameObject* kept = Item(k, false)) return kept;
    engine::GameObject* made = CreateItem(k);
    if (made) made->SetActive(true);
    return made;
}

void BuildingResTipsMgr::DestoryObj(std::int32_t k) {
    RW_PATCH(BuildingResTipsMgr, DestoryObj, k);
    const auto found = dic.find(k);
    if (found == dic.end()) return;
    engine::GameObject* go = found->second.Get();
    // The entry goes even when its object is already gone, which clears stale keys.
    dic.erase(found);
    if (go) engine::Object::Destroy(go);
}
