#pragma once
// Per-frame, late and physics-step calls for plain objects of the world map and the action mode.
// Objects register by the interface they implement; the registry keeps one change-tolerant table
// per concrete type and visits them type by type. It does not tick by itself: the camera
// controllers call Update, LateUpdate and FixedUpdate from their own callbacks.
//
// Objects are held by identity, not owned: an object unregisters itself before it goes away.

#include "foundation/mono/game_world_single.h"

class ICsUpdate {
public:
    virtual ~ICsUpdate() = default;
    virtual void Update(float dt) = 0;
};

class ICsLateUpdate {
public:
    virtual ~ICsLateUpdate() = default;
    virtual void LateUpdate(float dt) = 0;
};

class ICsFixedUpdate {
public:
    virtual ~ICsFixedUpdate() = default;
    virtual void FixedUpdate(float dt) = 0;
};

// A scene-scoped world-map singleton: leaving the world map resets it. Its tables are static.
class MapCsUpdateMgr : public GameWorldSingle<MapCsUpdateMgr> {
public:
    // An object is held once per phase. The first object of a type not seen before is called from
    // the pass after the next one begins: its table joins when the current pass of the phase ends.
    static void RegisterUpdate(ICsUpdate* update);
    static void RegisterLateUpdate(ICsLateUpdate* update);
    static void RegisterFixedUpdate(ICsFixedUpdate* update);
    static void UnregisterUpdate(ICsUpdate* update);
    static void UnregisterLateUpdate(ICsLateUpdate* update);
    static void UnregisterFixedUpdate(ICsFixedUpdate* update);

    // The passes: every registered object of the phase, with the frame's scaled delta time (the
    // fixed step time for the physics step). An object that throws is reported; the pass goes on.
    static void Update();
    static void LateUpdate();
    static void FixedUpdate();
    // The per-entry steps of the passes; `key` is the object's identity.
    static void Update(const void* key, ICsUpdate* update);
    static void LateUpdate(const void* key, ICsLateUpdate* update);
    static void FixedUpdate(const void* key, ICsFixedUpdate* update);

    // A patch point for scripts; does nothing.
    void DoStart();
    // The base OnInit, then registration with GameSingleMgr.
    void OnInit() override;
    // Drops every registration of every phase.
    void Reset() override;

    static float dt;   // delta time of the last per-frame or late pass
    static float fdt;  // step time of the last physics-step pass
};
