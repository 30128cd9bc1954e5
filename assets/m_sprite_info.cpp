/*
 * Holds a cached sprite and judges, sweep by sweep, whether it has gone unused long enough to be
 * dropped.
 */
#include "assets/m_sprite_info.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"

MSpriteInfo::MSpriteInfo() {
    RW_PATCH_CTOR(MSpriteInfo);
}

void MSpriteInfo::SetSprite(std::shared_ptr<engine::Sprite> sp) {
    RW_PATCH(MSpriteInfo, SetSprite, sp);
    sprite = std::move(sp);
    SetTime(engine::Time::GetTime());
}

void MSpriteInfo::SetTime(float time) {
    RW_PATCH(MSpriteInfo, SetTime, time);
    m_time = time;
    MaxWaitTime = time + kWaitSeconds;
}

std::shared_ptr<engine::Sprite> MSpriteInfo::GetSprite() {
    RW_PATCH(MSpriteInfo, GetSprite);
    count = 0;
    SetTime(engine::Time::GetTime());
    return sprite;
}

bool MSpriteInfo::CanDel() {
    RW_PATCH(MSpriteInfo, CanDel);
    const float now = engine::Time::GetTime();
    if (now > MaxWaitTime) {
        // With MaxCount 3, the fourth expired sweep in a row returns true. Each earlier one
        // restarts the wait: touched at 100, a sweep at 301 counts 1 and moves the limit to 501,
        // so a sweep at 400 sets the count back to 0.
        if (++count > MaxCount) return true;
        SetTime(now);
        return false;
    }
    SetTime(now);
    count = 0;
    return false;
}

void MSpriteInfo::Clear() {
    RW_PATCH(MSpriteInfo, Clear);
    sprite = nullptr;
}
