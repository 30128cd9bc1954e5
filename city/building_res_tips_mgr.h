#pragma once
// The parent of every resource tip: makes one BuildingResTips per qualifying building on the
// scripts' request, steps their timers each frame and releases them with itself. It also keeps a
// second, plain set of tip objects by key for the scripts. The first live manager is Instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "city/building_res_tips.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class NetElementDataBase;
class ScriptBinder;
namespace engine {
class Transform;
}

class BuildingResTipsMgr : public engine::MonoBehaviour {
public:
    BuildingResTipsMgr() { m_TipsDic.reserve(4); }
    BuildingResTipsMgr(const BuildingResTipsMgr& other) : engine::MonoBehaviour(other), prefab(other.prefab) {
        m_TipsDic.reserve(4);
    }
    ~BuildingResTipsMgr() override;

    static void BindScript(ScriptBinder& b);
    // Set when the first manager wakes; never cleared (reads null once it is gone).
    static BuildingResTipsMgr* Instance() { return s_instance.Get(); }

    void Awake() override;
    // The per-frame step: every tip's timer.
    void Update() override;
    // The release: every tip released, then forgotten; the plain objects stay.
    void OnDestroy() override;

    // Adds or refreshes the tip of an own building whose row collects resources.
    void CheckResTips(const std::shared_ptr<NetElementDataBase>& Data, engine::Transform* follow,
                      const std::function<void()>& OnTipsClick);
    // Adds or refreshes without the test.
    void AddResTips(const std::shared_ptr<NetElementDataBase>& Data, engine::Transform* follow,
                    const std::function<void()>& OnTipsClick);
    void UpdateBuildingShowState(std::int32_t k, bool isShow);
    void UpdateBuildingReceiveTime(std::int32_t k, std::int64_t time, std::int32_t level);
    bool GetIsTipsShow(std::int32_t k) const;
    std::vector<std::int32_t> GetHasTipsIdListByType(std::int32_t type) const;
    // The tip of element id k; none when there is none.
    BuildingResTips* Tip(std::int32_t k) const;

    // The plain tip object of k, moved under the manager (local placement kept); made (inactive)
    // when missing and isCreat, else null.
    engine::GameObject* Item(std::int32_t k, bool isCreat);
    engine::GameObject* CreateItem(std::int32_t k);
    // Like Item(k, true), but a newly made object is shown.
    engine::GameObject* CretaeTipsPrefab(std::int32_t k);
    void DestoryObj(std::int32_t k);

    // ---- fields, in declaration order
    engine::Ref<engine::GameObject> prefab;  // the tip template, set in the scene
    std::unordered_map<std::int32_t, engine::Ref<engine::GameObject>> dic;
    tsl::ordered_map<std::int32_t, std::unique_ptr<BuildingResTips>> m_TipsDic;

private:
    void ReleaseTips();

    static inline engine::Ref<BuildingResTipsMgr> s_instance;
};
