#pragma once
// The contracts a world-map entity answers to: its model path and grid cell (ISceneEntity), its
// place in streaming (IGameEntity), its data and first show (ISceneElement<T>) and its
// registration (IEventElementData). The entity base and the element chain implement them.

#include <string>

#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"

namespace engine {
class Transform;
}
class IGameAsset;

class ISceneEntity {
public:
    virtual ~ISceneEntity() = default;
    virtual const std::string& Path() const = 0;
    virtual void SetPath(std::string path) = 0;
    virtual engine::Vector2Int GridPos() const = 0;
    virtual void SetGridPos(engine::Vector2Int pos) = 0;
};

class IGameEntity {
public:
    virtual ~IGameEntity() = default;
    virtual IGameAsset* Entity() const = 0;
    virtual engine::Vector3 Pos() const = 0;
    virtual engine::Vector3 Size() const = 0;
    // Shown under `parent`; whether the show went ahead.
    virtual bool OnShow(engine::Transform* parent) = 0;
    virtual void OnHide() = 0;
    virtual int CullLayer() const = 0;
    virtual int CullPriority() const = 0;
    virtual bool IsReqistryElement() const = 0;
};

template <class T>
class ISceneElement {
public:
    virtual ~ISceneElement() = default;
    virtual bool IsShow() const = 0;
    virtual T* Data() const = 0;
    virtual void InitShow() = 0;
};

class IEventElementData {
public:
    virtual ~IEventElementData() = default;
    virtual void Register() = 0;
};
