#pragma once
// The territory scene's clicks: a 3D-button dispatcher through the scene camera against the layer
// "Taizi", and screen arrows kept over their buttons after each frame's updates. Main thread only.

#include <utility>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class Scene3DButton;
class Scene3DElementEvent;
namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

class LingdiClickController : public engine::MonoBehaviour {
public:
    // The scene camera (a scene field): the dispatcher casts through it.
    void SetCamera(engine::Camera* camera);
    // Keeps the arrow over the button (each button once); a shown arrow is hidden until placed.
    void AddArrow(Scene3DButton* button, engine::Transform* arrow);
    void Clear();
    static engine::RectTransform* GetRectTransform(engine::Transform* transform);
    Scene3DElementEvent* GetTouchData() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<Scene3DElementEvent> _TouchData;
    engine::Ref<engine::Camera> _Camera;
    std::vector<std::pair<engine::Ref<Scene3DButton>, engine::Ref<engine::Transform>>> arrows;
};
