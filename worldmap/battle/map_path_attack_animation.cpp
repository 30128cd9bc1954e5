/*
 * Moves the component's object along a list of points, one Step per frame, until OnClose ends the
 * play and runs the callback. PlayAnimation sets up the state and the mode, and Step adds speed *
 * dt to distanceTravelled. In straight mode that distance restarts at each segment and becomes a
 * fraction of it; in curved mode it runs over the whole path, which is asked for the point there.
 */
#include "worldmap/battle/map_path_attack_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "script/lua/script_binder.h"

void MapPathAttackAnimation::PlayAnimation(bool IsCurve_, std::vector<engine::Vector3> AttackCurvePositions_,
                                           std::function<void()> OnAnimFinish_) {
    RW_PATCH(MapPathAttackAnimation, PlayAnimation, IsCurve_, AttackCurvePositions_, OnAnimFinish_);
    IsCurve = IsCurve_;
    engine::Transform* t = GetTransform();
    // Two points in curved mode do not fall back to a straight move: neither branch matches, and
    // the callback runs at once.
    if (IsCurve && AttackCurvePositions_.size() > 2) {
        GetGameObject()->SetActive(true);
        OnAnimFinish = std::move(OnAnimFinish_);
        if (!m_path) {
            m_path = std::make_unique<engine::BezierPath>();
            m_pathObject = engine::GameObject::Create("RoleAttackPath");
            m_path->SetRebuiltListener([this] { OnPathChanged(); });
        }
        m_path->Init(AttackCurvePositions_, 0.3f);
        // Must come before NotifyRebuilt: OnPathChanged measures from the object's place, and a
        // place left by an earlier play could start the move partway along.
        t->SetPosition(AttackCurvePositions_[0]);
        distanceTravelled = 0.0f;
        OldPosition = AttackCurvePositions_[0];
        m_path->NotifyRebuilt();
        IsPlaying = true;
    } else if (!IsCurve && AttackCurvePositions_.size() > 1) {
        AttackCurvePositions = std::move(AttackCurvePositions_);
        GetGameObject()->SetActive(true);
        OnAnimFinish = std::move(OnAnimFinish_);
        t->SetPosition(AttackCurvePositions[0]);
        IsPlaying = true;
        CurIdx = 1;
        OldPosition = AttackCurvePositions[0];
        distanceTravelled = 0.0f;
        // Despite the name, time holds the length of the current segment, not seconds. CurIdx must
        // be set first, as GetCurTime reads it. From (0,0,0) to (3,0,4) it is 5, which takes one
        // second at speed 5.
        time = GetCurTime();
    } else if (OnAnimFinish_) {
        OnAnimFinish_();
    }
}

void MapPathAttackAnimation::OnPathChanged() {
    RW_PATCH(MapPathAttackAnimation, OnPathChanged);
    if (m_path) distanceTravelled = m_path->GetClosestDistanceAlongPath(GetTransform()->Position());
}

float MapPathAttackAnimation::GetCurTime() const {
    RW_PATCH(MapPathAttackAnimation, GetCurTime);
    if (CurIdx < 1 || static_cast<std::size_t>(CurIdx) >= AttackCurvePositions.size()) return 0.0f;
    return engine::Vector3::Distance(AttackCurvePositions[static_cast<std::size_t>(CurIdx) - 1],
                                     AttackCurvePositions[static_cast<std::size_t>(CurIdx)]);
}

engine::Vector3 MapPathAttackAnimation::GetDirectAngle(engine::Vector3 direct) {
    RW_PATCH_STATIC(MapPathAttackAnimation, GetDirectAngle, direct);
    // Radians to degrees, with y ignored. Direction +z gives 90 and so a heading of 270; -z gives
    // -90 and so 90.
    const float angle = std::atan2(direct.z, direct.x) * 57.29578f;
    return angle > 0.0f ? engine::Vector3{0.0f, 360.0f - angle, 0.0f} : engine::Vector3{0.0f, -angle, 0.0f};
}

void MapPathAttackAnimation::OnClose() {
    RW_PATCH(MapPathAttackAnimation, OnClose);
    IsPlaying = false;
    if (OnAnimFinish) {
        // Moved out and cleared before the call, so a callback that starts a new play can store
        // its own callback without losing it afterwards.
        std::function<void()> finish = std::move(OnAnimFinish);
        OnAnimFinish = nullptr;
        finish();
    }
}

void MapPathAttackAnimation::Step(float dt) {
    RW_PATCH(MapPathAttackAnimation, Step, dt);
    if (!IsPlaying) return;
    engine::Transform* t = GetTransform();
    if (!IsCurve) {
        distanceTravelled += speed * dt;
        // Two equal points make a segment of length 0, which is passed in one step when speed is
        // not negative.
        if (distanceTravelled >= time) {
            ++CurIdx;
            // With three points CurIdx takes 1 and 2 as segment ends; reaching 3 closes the play.
            if (static_cast<std::size_t>(CurIdx) < AttackCurvePositions.size()) {
                time = GetCurTime();
                distanceTravelled = 0.0f;
            } else {
                OnClose();
            }
            return;
        }
        const float f = time > 0.0f ? std::clamp(distanceTravelled / time, 0.0f, 1.0f) : 1.0f;
        const engine::Vector3 from = AttackCurvePositions[static_cast<std::size_t>(CurIdx) - 1];
        const engine::Vector3 to = AttackCurvePositions[static_cast<std::size_t>(CurIdx)];
        t->SetPosition(engine::Vector3::Lerp(from, to, f));
        t->SetLocalEulerAngles(GetDirectAngle(to - from));
        OldPosition = t->Position();
        return;
    }
    if (!m_path) return;
    distanceTravelled += speed * dt;
    const engine::Vector3 p = m_path->GetPointAtDistance(distanceTravelled);
    t->SetPosition(p);
    t->SetLocalEulerAngles(GetDirectAngle(p - OldPosition));
    // A frame without advance (dt 0 at time scale 0) leaves the point where it was: the play ends
    // only once the path's end is reached.
    if (p.x == OldPosition.x && p.y == OldPosition.y && p.z == OldPosition.z &&
        distanceTravelled >= m_path->Length())
        OnClose();
    // Updated after the comparison above, which needs the previous step's position to tell whether
    // the point moved.
    OldPosition = t->Position();
}

void MapPathAttackAnimation::Update() {
    Step(engine::Time::DeltaTime());
}

void MapPathAttackAnimation::OnDestroy() {
    // The path object is created separately, so it is destroyed here explicitly; it is absent if
    // no curved play ever ran. A pending callback is not run.
    if (engine::GameObject* go = m_pathObject.Get()) engine::Object::Destroy(go);
    m_path.reset();
}

void MapPathAttackAnimation::BindScript(ScriptBinder& b) {
    using A = MapPathAttackAnimation;
    b.Class<A>()
        .Base<engine::Component>()
        .Field("speed", &A::speed)
        .Property("IsPlaying", [](A& a) { return a.IsPlaying; })
        // The points as a script list (1..n) of vectors; the callback a function, or nil.
        .Method("PlayAnimation",
                [](A& a, bool isCurve, lua::LuaRef points, Delegate<void()> callback) {
                    std::vector<engine::Vector3> path;
                    for (const lua::LuaRef& point : points.Items())
                        path.push_back(point.As<engine::Vector3>());
                    std::function<void()> done;
                    // A nil callback leaves done empty, which PlayAnimation and OnClose test
                    // before calling.
                    if (callback) done = [callback] { callback(); };
                    a.PlayAnimation(isCurve, std::move(path), std::move(done));
                })
        .Method("OnClose", &A::OnClose)
        .Static("GetDirectAngle", &A::GetDirectAngle);
}
