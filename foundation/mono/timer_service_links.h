#pragma once
// What the server clock and script update service reaches in the layers above the foundation: the
// scripts' update tables, the socket heartbeats, the world-map effects and voice chat. Each layer
// hands its implementation to TimerService at start-up; until then a do-nothing stand-in serves.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/base/delegate.h"

// The long socket connections.
enum class eSocketType : std::int32_t { MapServer = 0, CrossServer = 1 };

// A heartbeat's callback: true = send a heartbeat now, false = the connection is lost.
using ServerTimerAction = Delegate<void(bool)>;

// The heartbeat watchdog of one long connection (the network layer's).
class ISocketHeartbeat {
public:
    virtual ~ISocketHeartbeat() = default;
    // Starts the heartbeat with its callback.
    virtual void AddListenerServerTimer(const ServerTimerAction& action) = 0;
    // Per-frame check: asks for a heartbeat when one is due and runs the answer time-out.
    virtual void CheckTickTimer() = 0;
    // Makes the next check ask at once.
    virtual void ResetTickTimer() = 0;
    // An answer arrived.
    virtual void UpdateTick() = 0;
    // The connection dropped.
    virtual void Disconnection() = 0;
};

// The scripts' global update tables, bound to interfaces (the script bridge's). Only the calls the
// service makes are here; the scripts register their update functions among themselves.
class ILuaUpdate {
public:
    virtual ~ILuaUpdate() = default;
    virtual void Update(float dt) = 0;
    virtual void OnPause(bool isPause) = 0;
};

class ILuaLateUpdate {
public:
    virtual ~ILuaLateUpdate() = default;
    virtual void Update(float dt) = 0;
};

class ILuaFixedUpdate {
public:
    virtual ~ILuaFixedUpdate() = default;
    virtual void Update(float dt) = 0;
};

// Reads a script global by name and binds it; null when the global does not exist (yet).
class ILuaUpdateBinder {
public:
    virtual ~ILuaUpdateBinder() = default;
    virtual std::unique_ptr<ILuaUpdate> BindLuaUpdate(std::string_view global) = 0;
    virtual std::unique_ptr<ILuaLateUpdate> BindLuaLateUpdate(std::string_view global) = 0;
    virtual std::unique_ptr<ILuaFixedUpdate> BindLuaFixedUpdate(std::string_view global) = 0;

    // The tables not bound yet (null slots), each bound as the call above binds it, in this
    // order; the others are left as they are. A binder may look at the globals once for all.
    struct Missing {
        std::unique_ptr<ILuaUpdate>& update;
        std::string_view updateGlobal;
        std::unique_ptr<ILuaLateUpdate>& late;
        std::string_view lateGlobal;
        std::unique_ptr<ILuaFixedUpdate>& fixed;
        std::string_view fixedGlobal;
    };
    virtual void BindMissing(const Missing& tables) {
        if (!tables.update) tables.update = BindLuaUpdate(tables.updateGlobal);
        if (!tables.late) tables.late = BindLuaLateUpdate(tables.lateGlobal);
        if (!tables.fixed) tables.fixed = BindLuaFixedUpdate(tables.fixedGlobal);
    }
};

// Advances the world-map effect manager by one frame (creating it when absent).
class IMapEffectUpdater {
public:
    virtual ~IMapEffectUpdater() = default;
    virtual void Update() = 0;
};

// Leaves voice chat.
class IVoiceChatRoom {
public:
    virtual ~IVoiceChatRoom() = default;
    virtual void OnVoiceQuit() = 0;
};

// Makes the heartbeat of one connection kind.
class ISocketHeartbeatFactory {
public:
    virtual ~ISocketHeartbeatFactory() = default;
    virtual std::shared_ptr<ISocketHeartbeat> Create(eSocketType type) = 0;
};
