#pragma once
// A formation in code for the slot tests: slot roots with their plate ("showMesh"), trigger box
// ("showMesh/triggerBox" with the Slot) and model root ("model", tagged "model", with the
// SlotModel), a formation controller holding their templates, the model and effect pool stocked
// by hand, and a formation window stand-in that keeps the tips it is shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "util/asset_utility.h"

namespace slot_test {

class Tips : public ISlotTips {
public:
    bool HasWindow() const override { return true; }
    void showTopTip(std::int32_t index, std::int32_t status, std::int32_t tid, std::int32_t lv) override {
        tips.push_back(std::to_string(index) + ":" + std::to_string(status) + ":" + std::to_string(tid) +
                       ":" + std::to_string(lv));
    }
    void SetModelLv(std::int32_t index, std::int32_t tid, std::int32_t lv) override {
        labels.push_back(std::to_string(index) + ":" + std::to_string(tid) + ":" + std::to_string(lv));
    }
    std::vector<std::string> tips;
    std::vector<std::string> labels;
};

// Slot roots 4.2 apart along x; slot id n at x = 4.2 (n - 1).
class Formation {
public:
    explicit Formation(int count) {
        engine::GameObject* teamObject = engine::GameObject::Create("FightTeam");
        team = teamObject->AddComponent<FightTeam>();
        FightTeam::instance = team;
        team->maxSoldierLevel = 99;
        // Look n tints red n / 10, so a plate's look reads back from its "_TintColor".
        for (int n = 0; n < 7; ++n)
            team->soltMatConfs.push_back({{512.0f, 256.0f},
                                          {128.0f, 64.0f, 32.0f, 16.0f},
                                          {static_cast<float>(n) / 10.0f, 0.0f, 0.0f, 1.0f}});
        for (int id = 1; id <= 49; ++id) {
            FightTeam::SlotData data;
            data.id = id;
            team->teamData.push_back(data);
        }
        for (int id = 1; id <= count; ++id) {
            engine::GameObject* root = engine::GameObject::Create("slot" + std::to_string(id));
            root->GetTransform()->SetPosition({4.2f * static_cast<float>(id - 1), 0.0f, 0.0f});
            engine::GameObject* mesh = engine::GameObject::Create("showMesh");
            mesh->GetTransform()->SetParent(root->GetTransform(), false);
            mesh->AddComponent<engine::MeshRenderer>();
            engine::GameObject* box = engine::GameObject::Create("triggerBox");
            box->GetTransform()->SetParent(mesh->GetTransform(), false);
            auto* collider = box->AddComponent<engine::BoxCollider>();
            collider->SetIsTrigger(true);
            collider->SetSize({4.0f, 1.0f, 4.0f});
            collider->SetCenter({0.0f, 0.5f, 0.0f});
            box->AddComponent<Slot>();
            engine::GameObject* model = engine::GameObject::Create("model");
            model->SetTag("model");
            model->GetTransform()->SetParent(root->GetTransform(), false);
            model->AddComponent<SlotModel>()->slotId = id;
            team->slotTemplate.push_back(std::make_shared<GridTemplate>(root));
        }
        SlotTips::Set(tips);
    }
    ~Formation() {
        SlotTips::Set(nullptr);
        FightTeam::instance = nullptr;
    }

    GridTemplate& Template(int id) { return *team->slotTemplate[static_cast<std::size_t>(id - 1)]; }
    Slot& SlotOf(int id) { return *Template(id).slot.Get(); }
    SlotModel& ModelOf(int id) { return *Template(id).slotModel.Get(); }
    engine::Transform* Plate(int id) { return Template(id).slotMesh.Get(); }
    // The plate's look, read back from its tint.
    int LookOf(int id) {
        engine::MaterialPropertyBlock block;
        Plate(id)->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        return static_cast<int>(block.GetColor("_TintColor").r * 10.0f + 0.5f);
    }
    // The plate's children named name.
    int EffectsNamed(int id, const std::string& name) {
        int n = 0;
        for (int i = 0; i < Plate(id)->ChildCount(); ++i)
            if (Plate(id)->GetChild(i)->GetGameObject()->Name() == name) ++n;
        return n;
    }

    FightTeam* team = nullptr;
    std::shared_ptr<Tips> tips = std::make_shared<Tips>();
};

// The pool, with objects stocked under keys by hand.
class Pool {
public:
    Pool() {
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
    }
    ~Pool() { PoolManager::Instance = nullptr; }

    // An instance of the effect asset of that name, waiting in the pool.
    engine::GameObject* StockEffect(const std::string& name, float delay = -1.0f, float duration = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create("fx");
        if (delay >= 0.0f) {
            auto* ps = go->AddComponent<engine::ParticleSystem>();
            ps->Main().startDelay = delay;
            ps->Main().duration = duration;
        }
        pool->PushHash(EffectKey(name), go);
        return go;
    }
    static std::int32_t EffectKey(const std::string& name) {
        return PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name));
    }

    PoolManager* pool = nullptr;
};

}  // namespace slot_test
