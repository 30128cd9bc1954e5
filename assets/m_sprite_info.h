#pragma once
// One entry of the downloaded-image sprite cache: the sprite and the bookkeeping that decides, in
// game time, when the entry may go.

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

class MSpriteInfo {
public:
    // Game seconds after the last touch from which the entry counts as expired.
    static constexpr float kWaitSeconds = 200.0f;

    MSpriteInfo();

    // Stores the sprite and touches the entry.
    void SetSprite(std::shared_ptr<engine::Sprite> sp);
    // The touch: last use at `time`, expired after time + 200.
    void SetTime(float time);
    // Starts the expired count again, touches the entry and returns its sprite.
    std::shared_ptr<engine::Sprite> GetSprite();
    // One sweep's verdict: true once more than MaxCount sweeps in a row found the entry expired.
    // Any other answer touches the entry.
    bool CanDel();
    // Drops the sprite.
    void Clear();

    std::shared_ptr<engine::Sprite> sprite;
    float m_time = 0.0f;        // game time of the last touch
    std::int32_t count = 0;     // sweeps in a row that found the entry expired
    std::int32_t MaxCount = 3;  // expired sweeps tolerated before the entry may go
    float MaxWaitTime = kWaitSeconds;
};
