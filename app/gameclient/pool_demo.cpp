#include "app/gameclient/pool_demo.h"

#include <fmt/format.h>

#include <cstdio>
#include <unordered_set>

#include "assets/pool_manager.h"
#include "assets/pre_load_icon.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace gameclient {
namespace {

constexpr float kBeat = 1.0f;         // the Scout's heartbeat, seconds of game time
constexpr float kForbidTime = 0.01f;  // as battle units give themselves back

class PoolBeat final : public engine::MonoBehaviour {
public:
    void Update() override {
        m_elapsed += engine::Time::DeltaTime();
        if (m_elapsed < kBeat || !PoolManager::Instance) return;
        m_elapsed -= kBeat;
        PoolManager::Instance->Pop(
            "DemoUnit", [this, self = engine::Ref<PoolBeat>(this)](engine::GameObject* go) {
                if (!self || !go) return;
                ++m_pops;
                m_distinct.insert(go->InstanceId());
                PoolManager::Instance->PushModelAndForbidUse("DemoUnit", go, kForbidTime);
            });
    }
    void OnApplicationQuit() override {
        std::fputs(fmt::format("pool: {} pops, {} distinct objects\n", m_pops, m_distinct.size()).c_str(),
                   stdout);
        std::fflush(stdout);
    }

private:
    float m_elapsed = 0.0f;
    int m_pops = 0;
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
