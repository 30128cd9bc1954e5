/*
 * Builds the trigger volumes of a level's areas, wakes the guards of an area and finds opponents
 * inside it. RegisterTrigger makes one TriggerArea per area id, and Init gives it a collider and a
 * border from its clip shape. OnTriggerEnter then fills enterHeros, which GetAreaPosLatelyEnemy
 * searches. Both index sets are resolved through LiveUnit, so a stored index may outlive its
 * fighter.
 */
#include "minigames/trigger_area.h"

#include "minigames/clip_shapes.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"

void TriggerArea::Init(std::int32_t areaId_, const Erase::ClipBase& clipBase) {
    RW_PATCH(TriggerArea, Init, areaId_, clipBase);
    areaId = areaId_;
    heros.clear();
    const engine::Vector3 at = clipBase.Position();
    engine::GameObject* go = GetGameObject();
    if (const auto* circle = dynamic_cast<const Erase::ClipCircle*>(&clipBase)) {
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(circle->radius);
        // The border lies one unit outside the near edge of a circle but one unit inside that of a
        // rectangle: at z 10, radius 3 gives 6 and height 4 gives 9.
        borderMinZ = at.z - circle->radius - 1.0f;
    } else if (const auto* rect = dynamic_cast<const Erase::ClipRectangle*>(&clipBase)) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({rect->width, 1.0f, rect->height});
        borderMinZ = at.z - rect->height / 2.0f + 1.0f;
    }
    GetTransform()->SetParent(CutVx::CutVxLevelLinks::Get().ModelContainer());
    // Set after the parent, because the shape's position is taken in the container's space.
    GetTransform()->SetLocalPosition(at);
    GravityCenter = at;
}

void TriggerArea::AddHeros(const Heros& add) {
    RW_PATCH(TriggerArea, AddHeros, add);
    for (const auto& [index, hero] : add)
        heros.insert(index);
}

bool TriggerArea::IsTriggerBorder(engine::Vector3 position) const {
    return position.z < borderMinZ;
}

CutVx::CutVx_Player* TriggerArea::LiveUnit(std::int32_t index) {
    CutVx::CutVx_Player* p = CutVx::CutVxLevelLinks::Get().FindPlayer(index);
    return p && p->index == index && !p->IsDead ? p : nullptr;
}

// An area that was given no guards at all also counts as expired.
bool TriggerArea::IsExpireArea() const {
    for (const std::int32_t index : heros)
        if (LiveUnit(index)) return false;
    return true;
}

// A unit may be a guard and an entered fighter at once, so it leaves both sets.
void TriggerArea::RemoveHero(std::int32_t index) {
    RW_PATCH(TriggerArea, RemoveHero, index);
    heros.erase(index);
    enterHeros.erase(index);
}

CutVx::CutVx_Player* TriggerArea::GetAreaPosLatelyEnemy(CutVx::ColorCampType campType,
                                                        engine::Vector3 position, float far) {
    RW_PATCH(TriggerArea, GetAreaPosLatelyEnemy, campType, position, far);
    CutVx::CutVx_Player* best = nullptr;
    // Squared distances avoid a root, and the strict comparison below leaves out a fighter exactly
    // at far: with far 5, a square of 25 is not taken.
    float bestSqr = far * far;
    for (auto it = enterHeros.begin(); it != enterHeros.end();) {
        CutVx::CutVx_Player* fighter = LiveUnit(*it);
        if (!fighter) {
            it = enterHeros.erase(it);
            continue;
        }
        // Advanced before the filters, so that a skipped fighter cannot stall the loop.
        ++it;
        if (fighter->CampType() != campType || !fighter->IsActionable) continue;
        const float sqr = (fighter->Position() - position).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = fighter;
        }
    }
    return best;
}

void TriggerArea::OnTriggerEnter(engine::Collider* other) {
    RW_PATCH(TriggerArea, OnTriggerEnter, other);
    CutVx::CutVx_UnitBase* unit = nullptr;
    if (!CutVxCollision::TryGetCollision(other, unit)) return;
    // An own unit wakes the guards whether or not it is a fighter, and only the first such entry
    // does so; guards no longer live are dropped on the way.
    if (unit->CampType() == CutVx::ColorCampType::MySelf && !IsTriggered) {
        for (auto it = heros.begin(); it != heros.end();) {
            if (CutVx::CutVx_Player* guard = LiveUnit(*it)) {
                guard->SetActionable(true);
                ++it;
            } else {
                it = heros.erase(it);
            }
        }
        IsTriggered = true;
    }
    // An entered fighter stays in the set until RemoveHero or until a search finds it no longer
    // live.
    if (auto* fighter = dynamic_cast<CutVx::CutVx_Player*>(unit)) {
        fighter->SetGravityArea(this);
        enterHeros.insert(fighter->index);
    }
}

void TriggerAreaService::RegisterTrigger(std::int32_t obstacleId, std::int32_t areaId,
                                         const TriggerArea::Heros& heros) {
    RW_PATCH(TriggerAreaService, RegisterTrigger, obstacleId, areaId, heros);
    if (obstacleId < 1 || areaId < 1) return;
    const Erase::ClipBase* shape = CutVx::CutVxLevelLinks::Get().GetAreaClip(areaId);
    if (!shape) return;
    TriggerArea* area = nullptr;
    // The map entry can outlast its object; an empty reference leads to a new area under the same
    // id.
    if (auto it = areas.find(areaId); it != areas.end()) area = it->second.Get();
    if (!area) {
        auto* go = engine::GameObject::Create("TriggerArea_Obstacle " + std::to_string(areaId));
        area = go->AddComponent<TriggerArea>();
        // Init clears the guards, so it has to run before AddHeros.
        area->Init(areaId, *shape);
        areas[areaId] = area;
    }
    area->AddHeros(heros);
}

void TriggerAreaService::UnregisterTrigger(TriggerArea* triggerArea) {
    RW_PATCH(TriggerAreaService, UnregisterTrigger, triggerArea);
    if (!triggerArea) return;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
        if (it->second.Get() != triggerArea) continue;
        engine::Object::Destroy(triggerArea->GetGameObject());
        // The erase invalidates the iterator, so the method returns at once instead of stepping
        // on.
        areas.erase(it);
        return;
    }
}

void TriggerAreaService::ClearAll() {
    RW_PATCH(TriggerAreaService, ClearAll);
    for (auto& [id, area] : areas)
        if (TriggerArea* a = area.Get()) engine::Object::Destroy(a->GetGameObject());
    areas.clear();
}
