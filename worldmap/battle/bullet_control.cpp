/*
 * Flies a map projectile along an arc for a set time and then takes it out of play. StartParabola
 * stores the life together with a position function; FrameUpdate counts the life down and feeds
 * that function the flown share. A finished flight and a missing position function both end in
 * Leave, and OnRelease wipes the flight from the object.
 */
#include "worldmap/battle/bullet_control.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"
#include "worldmap/battle/battle_logic.h"

void BulletControl::OnRelease() {
    RW_PATCH(BulletControl, OnRelease);
    UnitControl::OnRelease();
    m_GetPost = nullptr;
    m_life = 0.0f;
    m_totalLife = 0.0f;
    moveModel = MoveModel::None;
}

void BulletControl::OnInit() {
    RW_PATCH(BulletControl, OnInit);
}

void BulletControl::StartParabola(float life, engine::Vector3 startPos, engine::Vector3 endPos,
                                  float maxHeights) {
    RW_PATCH(BulletControl, StartParabola, life, startPos, endPos, maxHeights);
    // Written as a negation so that NaN is refused too.
    if (!(life > 0.0f)) throw std::out_of_range("life");
    m_life = life;
    m_totalLife = life;
    moveModel = MoveModel::Parabola;
    m_GetPost = [startPos, endPos, maxHeights](float f) {
        const float c = std::clamp(f, 0.0f, 1.0f);
        const auto lerp = [c](float a, float b) { return a + (b - a) * c; };
        // The arc term is 0 at both ends and peaks at f = 0.5; at f = 0.25 it is 4 × 0.1875 = 0.75
        // of maxHeights.
        return engine::Vector3{lerp(startPos.x, endPos.x),
                               4.0f * maxHeights * (f - f * f) + lerp(startPos.y, endPos.y),
                               lerp(startPos.z, endPos.z)};
    };
}

void BulletControl::Leave() {
    // Removal goes by index, so the registry must still hold this very object there.
    if (logic && logic->ControlMgr().GetControlById(index()) == this)
        logic->ControlMgr().RemoveControl(index());
    else if (usingSeq != 0)
        Release();
}

void BulletControl::FrameUpdate(float dt) {
    RW_PATCH(BulletControl, FrameUpdate, dt);
    m_life -= dt;
    if (m_life <= 0.0f) {
        // Leaving can release the object, so the step ends here.
        Leave();
        return;
    }
    if (!m_GetPost) {
        // Thrown from inside the registry's pass this would stop every unit after it: the fault is
        // reported and the projectile goes.
        P::LogError("m_GetPost is null !");
        Leave();
        return;
    }
    // The flown part of the flight: 0 at the start, 1 when the life is used up.
    SetPosition(m_GetPost(1.0f - m_life / m_totalLife), false);
    UnitControl::FrameUpdate(dt);
}
