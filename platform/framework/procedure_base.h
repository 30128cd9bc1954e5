#pragma once
// One state of the procedure state machine. The machine owns its procedures for its whole life;
// fields keep their values between visits.

#include <string>

namespace engine {

class ProcedureComponent;

class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;

    // The registered name: the procedure's full type name ("Vornis.ProcedureLaunch").
    virtual std::string TypeName() const = 0;

    // Once, when the machine is made.
    virtual void OnInit(ProcedureComponent& owner) { (void)owner; }
    // When the machine changes to this procedure.
    virtual void OnEnter(ProcedureComponent& owner) { (void)owner; }
    // Every frame while current.
    virtual void OnUpdate(ProcedureComponent& owner, float elapseSeconds, float realElapseSeconds) {
        (void)owner;
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // When the machine changes away, or shuts down.
    virtual void OnLeave(ProcedureComponent& owner, bool isShutdown) {
        (void)owner;
        (void)isShutdown;
    }
    // When the machine is destroyed.
    virtual void OnDestroy(ProcedureComponent& owner) { (void)owner; }
};

}  // namespace engine
