#pragma once
// The engine's press notice on colliders: when the pointer goes down (the primary mouse button at
// the pointer, or the first finger of a frame beginning), a ray from the main camera through it finds the
// nearest collider, and every awake behaviour of that collider's object gets OnMouseDown, in component order
// (an object being destroyed or inactive gets nothing). It is a service of the running player, made on first
// use by Enable, and looks once a frame, after the Update pass, at that frame's buttons and touches.

#include "platform/core/player.h"

namespace engine {

class MouseEvents final : public PlayerService {
public:
    // Makes the running player's service (nothing without a player).
    static void Enable();

    void AfterUpdate() override;
    // Presses delivered so far (a press that hit no collider counts nothing).
    int Delivered() const { return m_delivered; }

private:
    int m_delivered = 0;
};

}  // namespace engine
