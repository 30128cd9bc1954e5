#pragma once
// The login part of the chain. Three preload-list procedures start a fixed list of preload steps
// on enter and change on once every step is ready: ProcedureEnvInit (scripts, login manager; then
// the splash), ProcedurePreloadPart1_Login (the same; then the wait for the host) and
// ProcedurePreload (tables, windows, preload list; then the world-map login).
// ProcedurePreloadBeforeLogin waits for the host's local flow after a pack download;
// ProcedureLogin asks the scripts for the system parameters and waits for their login.

#include <functional>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "config/preload_inter_face.h"

namespace Vornis {

class PreloadListProcedure : public ProcedureBase {
public:
    using StepList = std::function<std::vector<PreloadInterFace*>()>;

    bool UseNativeDialog() const override { return true; }
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    // Replaces the steps (tests); empty puts the procedure's own back.
    void SetSteps(StepList steps) { m_steps = std::move(steps); }

    std::vector<PreloadInterFace*> m_LoadedFlag;

protected:
    // Clears the list, adds the steps in order and starts each.
    void StartSteps();
    virtual std::vector<PreloadInterFace*> DefaultSteps() const = 0;
    virtual std::string Next() const = 0;

private:
    StepList m_steps;
};

class ProcedureEnvInit : public PreloadListProcedure {
public:
    std::string TypeName() const override { return "Vornis.ProcedureEnvInit"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    void GameEnvInit();

protected:
    std::vector<PreloadInterFace*> DefaultSteps() const override;
    std::string Next() const override { return "Vornis.ProcedureSplash"; }
};

class ProcedurePreloadPart1_Login : public PreloadListProcedure {
public:
    std::string TypeName() const override { return "Vornis.ProcedurePreloadPart1_Login"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    void PreloadResources();

protected:
    std::vector<PreloadInterFace*> DefaultSteps() const override;
    std::string Next() const override { return "Vornis.ProcedurePreloadBeforeLogin"; }
};

class ProcedurePreload : public PreloadListProcedure {
public:
    std::string TypeName() const override { return "Vornis.ProcedurePreload"; }
    void OnEnter(ProcedureOwner& owner) override;
    void PreloadResources();

protected:
    std::vector<PreloadInterFace*> DefaultSteps() const override;
    std::string Next() const override { return "Vornis.ProcedureWorldMapLogin"; }
};

class ProcedurePreloadBeforeLogin : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedurePreloadBeforeLogin"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // Engine time of the last question to the host.
    float m_lastCheckTs = 0.0f;
    // How many times the host was asked (tests read it).
    int hostChecks = 0;
};

class ProcedureLogin : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureLogin"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    // Calls the scripts' "Network"."ReqSystemParam", then switches the engine's log output off.
    void RequestSystem();
};

}  // namespace Vornis
