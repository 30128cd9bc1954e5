#pragma once
// The caster contract: everything that can be the source of an attack (fighters, projectiles,
// siege machines, hazards, fight items) as skills, buffs, targeting and damage see it, and the two
// further contracts casters answer (what the camera follows, what the target quad trees store).

#include <cstdint>
#include <string>

#include "platform/math/vector3.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class ICharacter;
class ObserverDictionary;

enum class CasterType : std::int32_t {
    None = 0,
    Character = 1,
    Projectile = 2,
    AttackMachine = 3,
    Environmental = 4,
    FightItem = 5,
};

// The target quad tree a caster belongs to.
enum class enFastQuadTreeClassify : std::int32_t {
    Battle = 0,
    HangUp = 1,
};

// The 26 operations in their slot order.
class ICaster {
public:
    virtual ~ICaster() = default;

    virtual bool BDead() = 0;
    virtual engine::GameObject* GameObject() = 0;
    virtual engine::Transform* Transform() = 0;
    virtual engine::Vector3 Position() = 0;
    virtual void SetPosition(engine::Vector3 value) = 0;
    virtual engine::Vector3 Forward() = 0;
    virtual void SetForward(engine::Vector3 value) = 0;
    virtual engine::Vector3 Up() = 0;
    virtual void SetUp(engine::Vector3 value) = 0;
    virtual engine::Vector3 Right() = 0;
    virtual void SetRight(engine::Vector3 value) = 0;
    virtual std::string Name() = 0;
    virtual ObserverDictionary& DictAttrsData() = 0;
    virtual bool IsHangUpMode() = 0;
    virtual engine::Animator* Animator() = 0;
    virtual bool IsForceOneCrit() = 0;
    virtual void SetIsForceOneCrit(bool value) = 0;
    virtual ICaster* SecondOwner() = 0;
    virtual ICharacter* Owner() = 0;
    virtual CasterType MCasterType() = 0;
    virtual bool BCentrePointByChildModel() = 0;
    virtual void SetBCentrePointByChildModel(bool value) = 0;
    virtual std::int32_t GetCharacterKind() = 0;
    virtual float GetAtk() = 0;
    virtual bool IsHuangUpMode() = 0;
    virtual float GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) = 0;
};

// What the battle camera follows.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual engine::Vector3 Position() = 0;
    virtual engine::GameObject* GameObject() = 0;
};

// What the target quad trees store.
class IFastQuadTree {
public:
    virtual ~IFastQuadTree() = default;
    virtual engine::Vector3 GameObjectPosition() = 0;
    virtual ICaster* OwnerCaster() = 0;
    virtual enFastQuadTreeClassify TreeClassify() = 0;
    virtual std::int32_t OwnerUnit() = 0;
    // The stored fighter itself, without a cast (none for a caster that is not a fighter).
    virtual ICharacter* OwnerCharacter() { return nullptr; }
};
