/*
 * Takes a model view from the stack of parked ones, or builds a new one under the pool root, and
 * has it show a model before activating it. CreateRT and CreateMapRT both go through
 * OnGetRtObject, so the caller's action runs when the view has its name and place but has not yet
 * been asked to show the new model. Dispose is the way back: it deactivates the view and parks it
 * for a later request.
 */
#include "ui/framework/views/rt_manager.h"

#include <exception>

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

template <class F, class... A>
void RtManagerCall(const F& callback, A... args) {
    // An empty callback is skipped, and whatever a callback throws is reported here and goes no
    // further, so OnGetRtObject still returns its view and CreateRT still goes on to show the
    // model.
    if (!callback) return;
    try {
        callback(args...);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

}  // namespace

engine::GameObject* RTManager::Pool() {
    if (!m_pool) {
        engine::GameObject* pool = engine::GameObject::Create("RTPool");
        pool->GetTransform()->SetPosition(engine::Vector3{});
        engine::DontDestroyOnLoad(pool);
        m_pool = engine::Ref<engine::GameObject>(pool);
        // A fresh root restarts the places too: the first view under it stands at 50000 on each
        // axis, the second at 49000.
        NextPos = {50000.0f, 50000.0f, 50000.0f};
    }
    return m_pool.Get();
}

RTEntity* RTManager::OnGetRtObject(const std::string& LoadObjName, const EntityAction& action) {
    RW_PATCH(RTManager, OnGetRtObject, LoadObjName, action);
    engine::GameObject* pool = Pool();
    RTEntity* entity = nullptr;
    // A parked view destroyed meanwhile comes out null: the next one is taken.
    while (m_PoolItemInfo.TryGetPoolItem(entity) && !entity) {
    }
    // Reached with null when the stack is empty or held only destroyed views.
    if (!entity) {
        engine::GameObject* go = engine::GameObject::Create("");
        go->GetTransform()->SetParent(pool->GetTransform(), false);
        go->GetTransform()->SetPosition(NextPos);
        entity = go->AddComponent<RTEntity>();
        // Its own place for its whole life: views open together never see each other's models.
        entity->SetPlace(NextPos);
        // Steps only after the view was both moved to NextPos and told it as its place, so the two
        // agree.
        NextPos = NextPos - engine::Vector3{1000.0f, 1000.0f, 1000.0f};
    }
    // Done for reused views as well: they take the new name and return to the place they were
    // first given.
    entity->SetGameObjectName("RT_" + LoadObjName);
    RtManagerCall(action, entity);
    return entity;
}

RTEntity* RTManager::CreateRT(engine::RawImage* rawImage, const std::string& LoadObjName,
                              enRtSizeType enRtSize, const EntityAction& action) {
    RW_PATCH(RTManager, CreateRT, rawImage, LoadObjName, enRtSize, action);
    RTEntity* entity = OnGetRtObject(LoadObjName, action);
    entity->CreatRtObject(rawImage, LoadObjName, enRtSize);
    // A view taken from the stack was switched off by Dispose, so it has to be switched on again
    // here.
    entity->GetGameObject()->SetActive(true);
    return entity;
}

void RTManager::CreateMapRT(engine::RawImage* rawImage, const std::string& MapName,
                            const std::string& LoadObjName, enRtSizeType enRtSize,
                            const EntityAction& action) {
    RW_PATCH(RTManager, CreateMapRT, rawImage, MapName, LoadObjName, enRtSize, action);
    RTEntity* entity = OnGetRtObject(LoadObjName, action);
    entity->CreatMapRTObject(rawImage, MapName, LoadObjName, enRtSize);
    entity->GetGameObject()->SetActive(true);
}

void RTManager::Dispose(RTEntity* entity) {
    RW_PATCH(RTManager, Dispose, entity);
    if (!entity) return;
    // Parking a parked view twice would hand it out to two windows.
    if (m_PoolItemInfo.Objects)
        for (const HF_PoolItemInfo::Entry& kept : *m_PoolItemInfo.Objects)
            if (kept.Get() == entity) {
                P::LogError("RTManager: " + entity->rtName + " is already parked");
                return;
            }
    entity->GetGameObject()->SetActive(false);
    m_PoolItemInfo.Recycle(entity);
}

void RTManager::ClearAll() {
    RW_PATCH(RTManager, ClearAll);
    m_PoolItemInfo.Clear();
}

void RTManager::BindScript(ScriptBinder& b) {
    b.Class<RTManager>()
        .StaticProperty("Instance", [] { return &RTManager::Instance(); })
        .Method("CreateRT", &RTManager::CreateRT)
        .Method("CreateMapRT", &RTManager::CreateMapRT)
        .Method("OnGetRtObject", &RTManager::OnGetRtObject)
        .Method("Dispose", &RTManager::Dispose)
        .Method("ClearAll", &RTManager::ClearAll)
        .Field("NextPos", &RTManager::NextPos);
}
