#pragma once
// What the model pool's clears reach in the layers above the asset layer: the script runtime and
// the battle's caches and controller. Each layer installs its implementation at start-up; until
// then the base classes serve as if that neighbour were absent (no runtime, no battle controller,
// no caches to empty). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <vector>

namespace engine {
class GameObject;
class IAnimationInstancing;
class SkinnedMeshRenderer;
}  // namespace engine

// The script runtime (ZluaMgr's LuaEnv).
class IPoolScriptRuntime {
public:
    virtual ~IPoolScriptRuntime() = default;
    // The runtime has been created.
    virtual bool HasRuntime() const;
    virtual void Tick();
    // The global function exists.
    virtual bool HasFunction(std::string_view name) const;
    // Calls the global function without arguments.
    virtual void CallFunction(std::string_view name);
};

// The battle: its controller and the caches the pool empties between battles.
class IPoolBattleLinks {
public:
    virtual ~IPoolBattleLinks() = default;
    // GameCtrl.instance exists.
    virtual bool HasGameCtrl() const;
    // GameCtrl.instance.gameType; nothing without a controller.
    virtual std::optional<std::int32_t> GameType() const;
    // GameCtrl.instance.IsInWorldMapScene.
    virtual bool IsInWorldMapScene() const;
    // When an enemy unit is cached for the object: its Recycle(), then its components removed.
    virtual void ClearCacheComponents(engine::GameObject& go);
    // BuffFactory.instance's ClearMemory when it exists.
    virtual void ClearBuffFactory();
    // FastCasterCacheExtend.ClearMissing.
    virtual void ClearMissingCasters();
    // FasterFindTargetMgr.EndBattleClearAll.
    virtual void EndBattleClearAll();
    // FightTimerManager.Clear.
    virtual void ClearFightTimers();
    // FightTeam.instance's DestroySlotEffects.
    virtual void DestroySlotEffects();
    // HudManager's Clear (its recycling pools).
    virtual void ClearHud();
    // EffectMgr.Clear (a hook script patches fill).
    virtual void ClearEffects();
    // --- model merging and instancing (the battle presentation's CombineSkinned,
    // AnimationManager and AnimationInstancingMgr)
    // CombineSkinned.TryCombineObject of the copy's parts: whether one merged renderer now draws
    // them. The base answers as if merged whenever there are parts (the pool then hides them).
    virtual bool TryCombineObject(engine::GameObject& copy,
                                  const std::vector<engine::SkinnedMeshRenderer*>& parts, bool needCombine);
    // AnimationManager.LoadTextAsset, when the pool wakes; nothing in the base.
    virtual void LoadTextAsset();
    // AnimationInstancingMgr.GatherAnimationIstancing: the copy shares the template's baked
    // animation data; nothing in the base.
    virtual void GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                          engine::IAnimationInstancing& origin);
};

class PoolManagerLinks {
public:
    PoolManagerLinks() = delete;
    // Null puts the stand-in back.
    static void SetScriptRuntime(std::shared_ptr<IPoolScriptRuntime> runtime);
    static void SetBattle(std::shared_ptr<IPoolBattleLinks> battle);
    // Never null.
    static IPoolScriptRuntime& ScriptRuntime();
    static IPoolBattleLinks& Battle();
};
