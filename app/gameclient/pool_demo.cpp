#include "app/gameclient/pool_demo.h"

#include <fmt/format.h>

#include <cstdio>
#include <unordered_set>

#include "assets/pool_manager.h"
#include "assets/pre_load_icon.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gameclient {
namespace {

constexpr float kBeat = 1.0f;         // the Scout's heartbeat, seconds of game time
constexpr float kForbidTime = 0.01f;  // as battle units give themselves back

// Not a scene component: the demo run adds it itself.
class PoolBeat final : public engine::MonoBehaviour {
public:
    void Update() override {
        m_elapsed += engine::Time::DeltaTime();
        if (m_elapsed < kBeat || !PoolManager::Instance) return;
        m_elapsed -= kBeat;
        PoolManager::Instance->Pop(
            "DemoUnit",
            engine::Owned(this, [this, self = engine::Ref<PoolBeat>(this)](engine::GameObject* go) {
                if (!self || !go) return;
                ++m_pops;
                // A new object while the one given back is gone: a pool clear destroyed it (a
                // battle's start, a scene change), so the pool had none to hand out again.
                if (m_distinct.insert(go->InstanceId()).second && m_pops > 1 && GoneSinceGivenBack())
                    ++m_afterClear;
                m_givenBack = go;
                PoolManager::Instance->PushModelAndForbidUse("DemoUnit", go, kForbidTime);
            }));
    }
    void OnApplicationQuit() override {
        std::fputs(fmt::format("pool: {} pops, {} distinct objects ({} made after a pool clear)\n", m_pops,
                               m_distinct.size(), m_afterClear)
                       .c_str(),
                   stdout);
        std::fflush(stdout);
    }

private:
    bool GoneSinceGivenBack() const {
        const engine::GameObject* last = m_givenBack.Get();
        return !last || last->IsMarkedForDestroy();
    }

    float m_elapsed = 0.0f;
    int m_pops = 0;
    int m_afterClear = 0;
    engine::Ref<engine::GameObject> m_givenBack;
    std::unordered_set<int> m_distinct;
};

}  // namespace

void StartPoolDemo() {
    InstallPreLoadIconLink();
    engine::GameObject* poolObject = engine::GameObject::Create("PoolManager");
    auto* pool = poolObject->AddComponent<PoolManager>();
    // The team skills live on the pool's child "TeamSkill".
    engine::GameObject::Create("TeamSkill")->GetTransform()->SetParent(poolObject->GetTransform(), false);
    InstallMapPoolLink();
    pool->PreLoadEntityConfig(nullptr);
    if (engine::GameObject* scout = engine::GameObject::Find("Scout")) scout->AddComponent<PoolBeat>();
}

}  // namespace gameclient
