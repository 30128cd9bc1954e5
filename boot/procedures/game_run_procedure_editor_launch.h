#pragma once
// The test-run build's entrance procedure: starts the scripts, the login state, the window
// manager and the config tables side by side; once the window manager is ready it loads the two
// preload templates "PreLoadIcon" and "BattleArray" and, when both are in the scene, starts the
// fixed-team test run (TestRunLinks: GameCtrl.GameInit). It never changes to another procedure.
// A template that does not load is logged by name, and the test run then does not start.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/procedure_base.h"
#include "config/preload_inter_face.h"
#include "platform/core/ref.h"

class WindowManager;

namespace Vornis {

class GameRunProcedureEditorLaunch : public ProcedureBase {
public:
    GameRunProcedureEditorLaunch();

    std::string TypeName() const override { return "Vornis.GameRunProcedureEditorLaunch"; }
    // Not supported here: throws std::logic_error.
    bool UseNativeDialog() const override;
    void OnInit(ProcedureOwner& owner) override;
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    void OnDestroy(ProcedureOwner& owner) override;

    void start();
    void PreloadResources();
    void loadPrefabs();

    using StepList = std::function<std::vector<PreloadInterFace*>()>;
    // Replaces the three steps (tests); the last one gates the templates. Empty puts back the
    // scripts, the login state and the window manager.
    void SetSteps(StepList steps) { m_steps = std::move(steps); }

    std::vector<std::string> prefabs;
    std::vector<PreloadInterFace*> m_LoadedFlag;
    // The step that gates the templates: the window manager (none without one).
    PreloadInterFace* m_LoginManager = nullptr;
    bool isReady = false;
    bool isLoad = false;

private:
    // The gate, unless it is a window manager that is gone.
    PreloadInterFace* Gate() const;

    StepList m_steps;
    engine::Ref<WindowManager> m_windowManager;
};

}  // namespace Vornis
