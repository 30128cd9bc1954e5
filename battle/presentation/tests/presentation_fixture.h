#pragma once
// A player in 0.1 s frames (physics steps of 0.1 s), the presentation seam installed, effect rows
// made in the test and served by DataManager's lookup, a real model pool stocked with effect
// objects by hand, and flow and replay seams that keep what they are told.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/presentation/battle_presentation_startup.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "util/asset_utility.h"

namespace presentation_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

inline engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    s.fixedTimestep = 0.1;
    s.maximumDeltaTime = 0.1;
    return s;
}

// The team's memory of effects to clear early (one object per row, a later one replaces it) and
// the game type.
struct Flow : IBattleFlowLinks {
    std::int32_t gameType() const override { return type; }
    void AddClearEffectId(std::int32_t effectId, Transform* effect) override {
        remembered[effectId] = effect;
    }
    void RemoveBossDropItemIndex(std::int32_t index) override { freed.push_back(index); }
    // FightTeam.ClearEffectIds: each remembered object hidden, then all forgotten.
    void ClearEffectIds() {
        for (auto& [id, ref] : remembered)
            if (Transform* t = ref.Get()) EffectMgr::HideEffect(id, t->GetGameObject());
        remembered.clear();
    }
    std::int32_t type = 0;
    std::map<std::int32_t, engine::Ref<Transform>> remembered;
    std::vector<std::int32_t> freed;
};

struct Replay : IReplayLinks {
    bool IsRecording() const override { return true; }
    void RecordObjectSingleEvent(const ByteEventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    std::vector<RecordedByteEvent> events;
};

// One particle system of a stocked effect: start lifetime, start delay, duration.
struct Particles {
    float lifetime = 1.0f;
    float delay = 0.0f;
    float duration = 1.0f;
};

class PresentationFixture : public ::testing::Test {
protected:
    PresentationFixture() : player(Frames()) {
        BattlePresentation::Startup();
        BattleLinks::SetFlow(flow);
        BattleLinks::SetReplay(replay);
        EffectMgr::ResetState();
        engine::Random::InitState(7);
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetEffectById")
            ->Set<const ::effect*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::effect* {
                    const auto it = rows.find(id);
                    return it == rows.end() ? nullptr : it->second.get();
                });
    }
    ~PresentationFixture() override {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetEffectById")->Clear();
        PoolManager::Instance = nullptr;
        EffectMgr::ResetState();
        BattleLinks::ResetAll();
        BattlePresentation::Reset();
    }

    // A row placed on the target's node, followed, uniform scale 1, no turn of its own, recycled
    // after 2 s; tests change what they look at.
    ::effect& Row(std::int32_t id, const std::string& name = "Eff_Hit") {
        auto row = std::make_unique<::effect>();
        row->Id = id;
        row->name = name;
        row->target = 2;
        row->target2 = 1;
        row->location = "Top";
        row->isfollow = 1;
        row->scale = 1.0f;
        row->rotationType = 1;
        row->playTime = 2.0f;
        row->autoScale = std::make_unique<::TDIF>();
        ::effect& r = *row;
        rows[id] = std::move(row);
        return r;
    }
    static std::int32_t Key(const std::string& name) {
        return PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name));
    }
    // An effect object waiting in the pool, with the particle systems on itself (the first) and on
    // children "glow/shit" and "glow/jian".
    GameObject* Stock(const std::string& name, const std::vector<Particles>& systems = {{}}) {
        GameObject* go = GameObject::Create("fx");
        for (std::size_t i = 0; i < systems.size(); ++i) {
            GameObject* holder = go;
            if (i > 0) {
                holder = GameObject::Create("part" + std::to_string(i));
                holder->GetTransform()->SetParent(go->GetTransform(), false);
            }
            auto* ps = holder->AddComponent<engine::ParticleSystem>();
            ps->Main().startLifetime = systems[i].lifetime;
            ps->Main().startDelay = systems[i].delay;
            ps->Main().duration = systems[i].duration;
            ps->Main().loop = false;
            ps->Main().playOnAwake = false;
        }
        GameObject* glow = GameObject::Create("glow");
        glow->GetTransform()->SetParent(go->GetTransform(), false);
        for (const char* child : {"shit", "jian"}) {
            GameObject* c = GameObject::Create(child);
            c->GetTransform()->SetParent(glow->GetTransform(), false);
            c->AddComponent<engine::ParticleSystem>()->Main().playOnAwake = false;
        }
        pool->PushHash(Key(name), go);
        return go;
    }
    // A unit root at the position turned by yaw: "Top" under the root; the model (first child)
    // with "eff_firepoint", "Bone001" and "Bone001/Hand".
    Transform* Unit(const std::string& name, Vector3 position, float yaw = 0.0f) {
        GameObject* root = GameObject::Create(name);
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetEulerAngles({0.0f, yaw, 0.0f});
        GameObject* model = GameObject::Create("Model");
        model->GetTransform()->SetParent(root->GetTransform(), false);
        const auto node = [](Transform* parent, const std::string& n, Vector3 local) {
            GameObject* g = GameObject::Create(n);
            g->GetTransform()->SetParent(parent, false);
            g->GetTransform()->SetLocalPosition(local);
            return g->GetTransform();
        };
        node(model->GetTransform(), "eff_firepoint", {0, 1, 1});
        Transform* bone = node(model->GetTransform(), "Bone001", {0, 1.5f, 0});
        node(bone, "Hand", {0.5f, 0, 0});
        node(root->GetTransform(), "Top", {0, 3, 0});
        return root->GetTransform();
    }
    void RunFor(float seconds) {
        const float end = engine::Time::GetTime() + seconds;
        while (engine::Time::GetTime() < end - 1e-4f)
            player.RunFrame();
    }
    bool Pooled(GameObject* go) const {
        for (const auto& [key, list] : pool->objs)
            for (const auto& c : list)
                if (c.go.Get() == go) return true;
        return false;
    }
    const PoolManager::DelayObj* DelayOf(GameObject* go) const {
        for (const auto& d : pool->delays)
            if (d.go.Get() == go) return &d;
        return nullptr;
    }

    engine::Player player;
    std::shared_ptr<Flow> flow = std::make_shared<Flow>();
    std::shared_ptr<Replay> replay = std::make_shared<Replay>();
    PoolManager* pool = nullptr;
    std::map<std::int32_t, std::unique_ptr<::effect>> rows;
    engine::LogCapture log;
};

}  // namespace presentation_test
