#pragma once
// The troop-flow manager: one kept-alive component ("FightTroopFlowMgr") that owns the slot grid
// (loaded from the grid asset "TroopFlowGrid" and laid out per stage) and the binding to the
// scripts' wall-build manager. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ScriptBinder;
class TroopFlowGather;

// The scripts' wall-build manager: reqCheckInfo(id) calls the table's "reqCheckInfo" as a method
// (the table, then the id). A missing table or function, or the script's error, is thrown to the
// caller.
class IWallBuildMgr {
public:
    virtual ~IWallBuildMgr() = default;
    virtual void reqCheckInfo(std::int32_t id) = 0;
};

// IWallBuildMgr over the global script table "WallBuildMgr", looked up on each call.
class LuaWallBuildMgr : public IWallBuildMgr {
public:
    void reqCheckInfo(std::int32_t id) override;
};

class FightTroopFlowMgr : public AbsComMono {
public:
    static constexpr const char* kGridAsset = "TroopFlowGrid";

    static void BindScript(ScriptBinder& b);
    // The one manager; the first call makes its kept-alive object "FightTroopFlowMgr".
    static FightTroopFlowMgr* instance();

    // Binds "WallBuildMgr" when it is not bound yet and the scripts hold the table.
    void InitLuaWallBuildMgr();
    IWallBuildMgr* GetWallBulidMgr() const { return LuaWallBulidMgr.get(); }
    TroopFlowGather* troopFlowGather() const;
    void SetTroopFlowGather(TroopFlowGather* gather);
    // Lays out stage _fbId on the grid (loading the grid asset first when there is none);
    // _onCallback runs once either way, also when the asset did not load.
    void BuildPlayerGrid(std::int32_t _fbId, std::function<void()> _onCallback);

    static inline engine::Ref<FightTroopFlowMgr> mIns;
    std::unique_ptr<IWallBuildMgr> LuaWallBulidMgr;

protected:
    void Start() override;

private:
    engine::Ref<TroopFlowGather> m_troopFlowGather;
};
