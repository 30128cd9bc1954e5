#pragma once
// What the show queue asks of an object: its layer and priority, whether it shows, its waiting
// flags, and showing it under a parent or hiding it. The object's own OnShow and OnHide clear both
// waiting flags.

namespace engine {
class Transform;
}

namespace Game::SceneCull {

class IElementRenderQueue {
public:
    virtual ~IElementRenderQueue() = default;
    virtual int CullPriority() const = 0;
    virtual int CullLayer() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsShowQueue() const = 0;
    virtual void SetIsShowQueue(bool waiting) = 0;
    virtual bool IsHideQueue() const = 0;
    virtual void SetIsHideQueue(bool waiting) = 0;
    virtual bool OnShow(engine::Transform* parent) = 0;
    virtual void OnHide() = 0;
    virtual bool IsReqistryElement() const = 0;
};

}  // namespace Game::SceneCull
