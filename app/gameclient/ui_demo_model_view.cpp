#include "app/gameclient/ui_demo_model_view.h"

#include "assets/pool_manager.h"
#include "platform/core/game_object.h"
#include "script/zlua_mgr.h"
#include "ui/framework/views/rt_manager.h"

namespace gameclient {

DemoModelViewPool::DemoModelViewPool() {
    if (PoolManager::Instance) return;
    PoolManager* pool = engine::GameObject::Create("UIDemoPool")->AddComponent<PoolManager>();
    m_pool = engine::Ref<PoolManager>(pool);
    // Read within the frames of the first demo steps, before the main window opens.
    pool->PreLoadEntityConfig(nullptr);
}

void DemoModelViewPool::Close() {
    if (m_closed) return;
    m_closed = true;
    ZluaMgr::Instance().LoadString("if DemoModelView then DemoModelView.Close() end");
    if (!m_pool) return;  // the client's own pool keeps running
    RTManager::Instance().ClearAll();
    engine::GameObject* go = m_pool->GetGameObject();
    m_pool = nullptr;
    engine::GameObject::DestroyImmediate(go);
}

}  // namespace gameclient
