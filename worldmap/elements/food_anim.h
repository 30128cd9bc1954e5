#pragma once
// FoodAnim: the idle animation of an animal on a decoration model. Now and then (20 to 30 seconds
// apart, 30 to 40 for the four big animals) it sets the animator's "sp" trigger and shows the
// model's extra effect for a while. It draws its pauses from its own generator seeded with its
// object's instance id, so the decorations in view never change the game's shared random sequence.

#include <string_view>

#include "platform/base/random.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "util/abs_com_mono.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class FoodAnim : public AbsComMono {
public:
    engine::Animator* Animator() override;
    void Trigger();
    void NextTime();
    void ShowEffect();
    void HideEffect();

    engine::Vector2 rans{20.0f, 30.0f};  // the pause range in seconds, set in the model
    float playTime = 0.0f;
    engine::Ref<engine::GameObject> effect;

protected:
    void Start() override;
    void Update() override;

private:
    float Pause(float extra);

    engine::Ref<engine::Animator> m_animator;
    bool m_animatorFetched = false;
    engine::RandomGenerator m_random;
};
