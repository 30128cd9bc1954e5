#pragma once
// The base of every pooled mini-game unit (fighters, gems, building obstacles): its camp, its
// contact partners of other camps, its scene object, its obstacle record and its index. Every
// registry keys units by index, and each SetData draws a new one from a process-wide counter
// (the first unit gets 10001), so a stale index never finds a reused unit.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pooled_class_object.h"
#include "minigames/cutvx_enums.h"
#include "minigames/obstacle_records.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/iter_dictionary.h"

namespace engine {
class Transform;
}

namespace CutVx {

class CutVx_UnitBase : public Pool::PooledClassObject {
public:
    using Args = std::vector<std::any>;

    CutVx_UnitBase() = default;

    // Clears the contacts.
    void OnRelease() override;
    void OnInit() override;

    // A new index and the record; subclasses call it first.
    virtual void SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs);
    virtual void DoUpdate();
    virtual void DoFixedUpdate();
    // Records a contact partner of another camp (once per index).
    virtual void AddCollision(CutVx_UnitBase* other);
    virtual void RemoveCollision(CutVx_UnitBase* other);
    virtual void OnCollisionEnter(CutVx_UnitBase* other);
    virtual void OnCollisionStay(CutVx_UnitBase* other);
    virtual void OnCollisionExit(CutVx_UnitBase* other);
    virtual engine::Vector3 Position() const;
    // Calls the virtual SetPosition.
    virtual void Position(engine::Vector3 value);
    virtual void SetPosition(engine::Vector3 position);

    // Adds one to the counter and answers it.
    static std::int32_t CreateIndex();

    ColorCampType CampType() const { return _CampType; }
    engine::GameObject* gameObject() const { return Obj.Get(); }
    // The scene object's transform, or null.
    engine::Transform* transform() const;

    static inline std::int32_t HasCodeIndex = 10000;

    ColorCampType _CampType = ColorCampType::MySelf;
    // Contact partners by index, each seen through its use: one given back reads as null.
    IterDictionary<std::int32_t, Pool::PoolRef<CutVx_UnitBase>> Collisions;
    engine::Ref<engine::GameObject> Obj;
    std::int32_t index = 0;
    std::shared_ptr<DObstacleBase> Conf;
    engine::Vector3 _Position{};
};

}  // namespace CutVx
