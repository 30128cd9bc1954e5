#pragma once
// An enemy view that takes its frames from the test sprite atlases under "ceshi/" of the
// built-in resources. Its OnAwake is a plain operation (the engine's wake does not call it) and
// nothing in the running mode uses it; the other fields keep their initial values. Main thread
// only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class MyTimer;

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class TroopEnemyAtlas : public engine::MonoBehaviour {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    static constexpr const char* kGui2Atlas = "ceshi/sprites_gui2_atlas";
    static constexpr const char* kGui1Atlas = "ceshi/sprites_gui1_atlas";
    static constexpr const char* kAttackAtlas = "ceshi/sprites_attack_atlas";
    static constexpr const char* kDieAtlas = "ceshi/sprites_die_atlas";

    TroopEnemyAtlas();
    ~TroopEnemyAtlas() override;

    // The two pictures "TroopEnemy" and "TroopEnemy2" with their renderers; the frames of the gui1
    // and gui2 atlases; attack and die frames as empty places, as many as the attack atlas holds.
    void OnAwake();

    float moveAnimTime = 0.0f;
    std::int32_t curFrame = 0;
    std::int32_t animFrames = 13;
    std::int32_t tmp = 0;
    float allFrames = 13.0f;
    bool animLoop = true;
    std::int32_t moduleId = 100;
    engine::Ref<engine::SpriteRenderer> spriteR;
    engine::Ref<engine::SpriteRenderer> spriteR2;
    Sprites sprites;
    Sprites sprites2;
    Sprites sprites_attack;
    Sprites sprites_die;
    std::shared_ptr<MyTimer> anim_timer;
    std::array<float, 5> moveSpeeds{};
    float speedOffset = -0.045f;
    float moveSpeed = -0.45f;
    std::int32_t speedCnt = 5;
    std::array<float, 5> moveAScales{1.5f, 2.0f, 2.5f, 3.0f, 3.2f};
    std::array<float, 5> movePosZs{110.0f, 80.0f, 50.0f, 20.0f, 0.0f};
    float randSpeed = 0.0f;
    bool inited = false;
    std::int32_t anim_idx = 0;
    engine::Ref<engine::Transform> enemySprite;
    engine::Ref<engine::Transform> enemySprite2;
};
