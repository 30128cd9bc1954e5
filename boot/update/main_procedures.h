#pragma once
// The last procedures of the start-up: the world-map login (the scripts open the game-server
// connection; "大地图登录失败！" every 10 s without it), the waiting state, the preload of the window
// and model templates, the main procedure (the game is played) and the short reload state. Every
// player counts as old (the download manager says so), so the waiting state leads to the wait for
// the downloads; a new player would go to the background download.

#include <cstdint>
#include <functional>
#include <string>

#include "boot/procedures/procedure_base.h"

namespace Vornis {

class ProcedureWorldMapLogin : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureWorldMapLogin"; }
    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void CallLuaSocketConnect();

    float interval = 10.0f;
    float time_ = 0.0f;
};

class ProcedureWaitState : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureWaitState"; }
    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    float loadingTime = 0.0f;
};

class ProcedureWaitResourcePreLoad : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureWaitResourcePreLoad"; }
    // Not answered by this procedure.
    bool UseNativeDialog() const override;
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void StartProLoadWaitResource();
    // The window manager's template preloads; finishedCallBack once they are all loaded.
    void OnStartWaitPreLoadResourcesWindows(std::function<void()> finishedCallBack,
                                            std::function<void(float)> processCallBack);
    void OnStartWaitPreLoadResourcesModels(std::function<void()> finishedCallBack,
                                           std::function<void(float)> processCallBack);

    bool m_AllResourcePreLoadComplete = false;
    // Both jobs are needed on every entry (reset on enter).
    std::int32_t m_needWait = 2;

private:
    void JobFinished();
};

class ProcedureMain : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureMain"; }
    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;
    // Nothing of its own.
    void OnUIPrepared();
};

class ProcedureLoading : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedureLoading"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    float loadingTime = 0.0f;
};

}  // namespace Vornis
