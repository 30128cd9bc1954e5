/*
 * Drops one battle item through the same touch input a player would use. A component polls each
 * frame until the fight has run long enough and a camera and an enemy exist, then lays the scene
 * objects, spawns the item and queues the whole gesture at once. The drop happens once per
 * component.
 */
#include "app/gameclient/fight_item_touches.h"

#include <string>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/fight_item.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace gameclient {

namespace {

constexpr int kDemoItem = 1001;
constexpr int kDemoSlot = 1;
constexpr double kSecondsIntoTheFight = 3.0;

// The ground the items aim at and the slots the scripts fill, as the battle scene would bring them.
void LayItemScene() {
    // Objects found by name are kept, so a scene that brings its own ground or slots is not given
    // a second set.
    if (!engine::GameObject::Find("FightItemGround")) {
        engine::GameObject* ground = engine::GameObject::Create("FightItemGround");
        const int layer = engine::LayerMask::NameToLayer("WorldObj");
        if (layer >= 0) ground->SetLayer(layer);
        // Half the box's height below zero puts its top face at y = 0; along z it reaches from
        // -140 to 260.
        ground->GetTransform()->SetPosition({0.0f, -0.5f, 60.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 400.0f});
    }
    engine::GameObject* pool = engine::GameObject::Find("PoolManager");
    if (!pool) pool = engine::GameObject::Create("PoolManager");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "FightItem" + std::to_string(i);
        if (pool->GetTransform()->Find(name)) continue;
        engine::GameObject* slot = engine::GameObject::Create(name);
        // The items act for the player's side.
        if (const int soldier = engine::LayerMask::NameToLayer("Soldier"); soldier >= 0)
            slot->SetLayer(soldier);
        slot->GetTransform()->SetParent(pool->GetTransform(), false);
        engine::GameObject::Create("Fire")->GetTransform()->SetParent(slot->GetTransform(), false);
        slot->SetActive(false);
    }
}

// Not a scene component: the demo run adds it itself.
class FightItemDropper final : public engine::MonoBehaviour {
public:
    void Update() override {
        if (dropped) return;
        const GameCtrl* ctrl = GameCtrl::Instance();
        if (!ctrl || ctrl->curGameStatus != GameCtrl::GameStatus::Fighting) return;
        const double now = engine::Time::TimeAsDouble();
        // The negative start value means no fight seen yet. The first frame found in Fighting sets
        // the mark, and it is not moved afterwards.
        if (fightingSince < 0.0) fightingSince = now;
        if (now - fightingSince < kSecondsIntoTheFight) return;
        engine::Camera* camera = engine::Camera::Main();
        engine::Transform* enemies = ctrl->enemySpawn.Get();
        // Returning before the flag is set makes the next frame try again, so a late camera or
        // first enemy only delays the drop.
        if (!camera || !enemies || enemies->ChildCount() == 0) return;
        dropped = true;
        // The slots must exist before the item is spawned into one of them.
        LayItemScene();
        FightItemFactory::SpawnFightItem(kDemoItem, kDemoSlot);
        // Before the first enemy, then 2 towards it: a press, two drags and the finger lifted.
        const engine::Vector3 front = enemies->GetChild(0)->Position();
        // With the enemy at z = 10 the finger goes through z = 8, 9, 10 and 10. The last point
        // repeats because the finger lifts where the drag ended.
        std::vector<engine::Vector3> path = {front - engine::Vector3{0, 0, 2},
                                             front - engine::Vector3{0, 0, 1}, front, front};
        const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                             engine::TouchPhase::Moved, engine::TouchPhase::Ended};
        for (std::size_t i = 0; i < path.size(); ++i) {
            // All four points are projected with this frame's camera and enemy position; later
            // movement of either does not change the queued touches.
            const engine::Vector3 screen = camera->WorldToScreenPoint(path[i]);
            engine::Input::QueueTouches({engine::Touch{0, {screen.x, screen.y}, {}, phases[i]}});
        }
    }

    bool dropped = false;
    double fightingSince = -1.0;
};

}  // namespace

void StartFightItemTouches() {
    engine::GameObject* go = engine::GameObject::Create("FightItemTouches");
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<FightItemDropper>();
}

}  // namespace gameclient
