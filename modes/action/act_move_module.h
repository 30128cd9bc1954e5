/*
 * Moves an entity along a list of points in timed straight segments. StartMove takes a path or
 * parks it, OnChangedPosition picks the next point, SetMoveDt turns length and Speed into a
 * duration, and Update interpolates from OldPosition to TargetPosition until the path runs out.
 * One path can wait behind a lock or a move that may not be interrupted, and it is started when
 * that ends. The agent module and the turning component keep their own state and share none of
 * these fields.
 */
#pragma once
// Movement of an action entity: server paths, skill sprints and knock-backs followed segment by
// segment at the entity's speed (ActMoveModlue); the own role's navigation-mesh agent
// (ActNavAiModlue); and the smooth yaw turn of formation models (SmoothDirection). Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "util/abs_com_mono.h"

class ActStateModule;
namespace engine {
class NavMeshAgent;
}

// The numbers matter, because the IActMoveModule form of StartMove receives the type as an
// integer. Unless movement is locked, a Sprint replaces whatever is running.
enum class eActMoveType : std::int32_t { SyncMove = 0, Sprint = 1, Repel = 2 };
enum class eActSmoothType : std::int32_t { Move = 0, Reset = 1, NormalAtkBefore = 2, NormalAtkAfter = 3 };

// What a turn is for and how long it may take; a default one is a Move turn of 0.3 seconds.
class ActSmoothParam {
public:
    ActSmoothParam() = default;
    ActSmoothParam(eActSmoothType type, float time) : smoothType(type), smoothTime(time) {}
    eActSmoothType smoothType = eActSmoothType::Move;
    float smoothTime = 0.3f;
};

// Carries just a move type; the explicit constructor keeps a bare eActMoveType from turning into
// one unnoticed.
class WaitActMove {
public:
    explicit WaitActMove(eActMoveType type) : moveType(type) {}
    eActMoveType moveType;
};

class ActMoveModlue : public ActBaseModule, public IActMoveModule, public ICsUpdate {
public:
    using Path = std::shared_ptr<std::vector<ArgpPosition2D>>;
    static constexpr std::string_view kModuleName = IActMoveModule::kModuleName;

    ~ActMoveModlue() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void StartMove(Path positions, eActMoveType moveType);
    // The interface's integer form: a 2, for example, starts a Repel through the typed overload.
    void StartMove(Path positions, std::int32_t moveType) override {
        StartMove(std::move(positions), static_cast<eActMoveType>(moveType));
    }
    void StopMove() override;
    void SetSpeed(float speed) override;
    void SetLockMove(bool lockMove);
    void OnChangedPosition(int idx);
    void SetMoveDt();
    float distance() const;
    float CurTime() const { return curDt; }
    // Shifts the progress within the current segment: with moveDt 2, setting 1 makes the next
    // Update go on from the halfway point.
    void SetCurTime(float t) { curDt = t; }
    bool IsMoveChangedAngle() const;
    static std::string VecString(engine::Vector3 pos);
    void Update(float dt) override;
    void Hide() override;

    // Shared with the caller, not copied, so the points must not change while the path is
    // followed.
    Path Positions;
    // Index of the point being approached, not of the last one reached.
    std::int32_t PathIdx = 1;
    engine::Vector3 TargetPosition;
    // Seconds spent in the current segment; back to 0 at each new one.
    float curDt = 0.0f;
    // Seconds the whole segment takes; infinite when Speed is 0 and there is still a distance to
    // cover.
    float moveDt = 0.0f;
    // Where the current segment began, not the position of the previous frame.
    engine::Vector3 OldPosition;
    bool IsRunAction = false;
    float Speed = 0.0f;
    // Not owned; null until StartMove or StopMove fetches it from the entity.
    ActStateModule* ActState = nullptr;
    // Falls back to SyncMove when a move ends, which lets SetSpeed reach the formation again.
    eActMoveType moveType = eActMoveType::SyncMove;
    // The waiting path of whatever type, with lastMoveType beside it; under a lock it can also be
    // a sprint or a knock-back.
    Path lastSyncInfo;
    eActMoveType lastMoveType = eActMoveType::SyncMove;
    bool IsLockMove = false;

    // Segments begun since the process started (a figure of the demo run).
    static inline std::int64_t SegmentCount = 0;

private:
    void EnterMain(eEntityState state);
    void Register();
    void Unregister();
    bool LetGoWhenIdle();
    void EndMove();
    bool m_registered = false;
    // False while m_registered is still true means that removal is due at the next Update; a
    // Register before then simply sets it again.
    bool m_wantUpdate = false;
};

// A separate module with its own interface and name; it holds no path and no segment times, just a
// target and the agent.
class ActNavAiModlue : public ActBaseModule, public IActNavModule, public ICsUpdate {
public:
    static constexpr std::string_view kModuleName = IActNavModule::kModuleName;
    static constexpr float kAcceleration = 99999.0f;

    ~ActNavAiModlue() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void Show() override;
    void Hide() override;
    void SetNavMove(engine::Vector3 targetPos) override;
    void StopNavMove() override;
    bool TryCanMove(engine::Vector3 position) override;
    void OnRefreshPosition() override;
    void SetSpeed(float speed) override;
    void Update(float dt) override;

    engine::Ref<engine::NavMeshAgent> navAi;
    engine::Vector3 targetPos;

private:
    void Register();
    void Unregister();
    bool LetGoWhenIdle();
    bool m_registered = false;
    bool m_wantUpdate = false;
};

// Unlike the two modules, its Update takes no frame time as an argument.
class SmoothDirection : public AbsComMono {
public:
    void SetDirection(engine::Vector3 direction, const ActSmoothParam& directParam);
    bool isSmooth() const { return m_isSmooth; }
    void SetIsSmooth(bool v) { m_isSmooth = v; }
    bool IsFinish() const { return m_isFinish; }
    void SetIsFinish(bool v) { m_isFinish = v; }

    // The accessors read and write the flags directly, so setting one starts or stops nothing by
    // itself.
    bool m_isSmooth = true;
    bool isReset = true;
    engine::Vector3 fromDirection;
    engine::Vector3 toDirection;
    float smoothTime = 0.0f;
    float smoothAllTime = 0.0f;
    bool m_isFinish = false;
    // Held by value, so the member does not depend on the lifetime of a caller's parameter object.
    ActSmoothParam directParam;

protected:
    void OnEnable() override;
    void Update() override;
};
