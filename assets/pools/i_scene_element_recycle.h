#pragma once
// A world-map element's data object, reset for reuse when it goes back to its pool.

class ISceneElementRecycle {
public:
    virtual ~ISceneElementRecycle() = default;
    virtual void SceneRecycle() = 0;
};
