/*
 * Holds the one script runtime and the one battle object that the pool calls. The base methods
 * report absence or do nothing, so callers need no test for an installed implementation. The
 * setters swap the held object and the getters return a reference into it, so a reference must not
 * be kept across a later set.
 */
#include "assets/pool_manager_links.h"

bool IPoolScriptRuntime::HasRuntime() const {
    return false;
}
void IPoolScriptRuntime::Tick() {}
bool IPoolScriptRuntime::HasFunction(std::string_view) const {
    return false;
}
void IPoolScriptRuntime::CallFunction(std::string_view) {}

bool IPoolBattleLinks::HasGameCtrl() const {
    return false;
}
std::optional<std::int32_t> IPoolBattleLinks::GameType() const {
    return std::nullopt;
}
bool IPoolBattleLinks::IsInWorldMapScene() const {
    return false;
}
void IPoolBattleLinks::ClearCacheComponents(engine::GameObject&) {}
void IPoolBattleLinks::ClearBuffFactory() {}
void IPoolBattleLinks::ClearMissingCasters() {}
void IPoolBattleLinks::EndBattleClearAll() {}
void IPoolBattleLinks::ClearFightTimers() {}
void IPoolBattleLinks::DestroySlotEffects() {}
void IPoolBattleLinks::ClearHud() {}
void IPoolBattleLinks::ClearEffects() {}
bool IPoolBattleLinks::TryCombineObject(engine::GameObject&,
                                        const std::vector<engine::SkinnedMeshRenderer*>& parts, bool) {
    return !parts.empty();
}
void IPoolBattleLinks::LoadTextAsset() {}
void IPoolBattleLinks::GatherAnimationIstancing(engine::IAnimationInstancing&,
                                                engine::IAnimationInstancing&) {}

namespace {

// The base object is made on first use, so even a call during static initialisation finds one.
std::shared_ptr<IPoolScriptRuntime>& Runtime() {
    static std::shared_ptr<IPoolScriptRuntime> runtime = std::make_shared<IPoolScriptRuntime>();
    return runtime;
}

std::shared_ptr<IPoolBattleLinks>& BattleLinks() {
    static std::shared_ptr<IPoolBattleLinks> battle = std::make_shared<IPoolBattleLinks>();
    return battle;
}

}  // namespace

// Null is replaced by a new base object because ScriptRuntime dereferences the pointer without a
// test. The previous runtime is freed here unless someone else shares it.
void PoolManagerLinks::SetScriptRuntime(std::shared_ptr<IPoolScriptRuntime> runtime) {
    Runtime() = runtime ? std::move(runtime) : std::make_shared<IPoolScriptRuntime>();
}

// Keeps the same rule as SetScriptRuntime: the held pointer is never empty.
void PoolManagerLinks::SetBattle(std::shared_ptr<IPoolBattleLinks> battle) {
    BattleLinks() = battle ? std::move(battle) : std::make_shared<IPoolBattleLinks>();
}

IPoolScriptRuntime& PoolManagerLinks::ScriptRuntime() {
    return *Runtime();
}

IPoolBattleLinks& PoolManagerLinks::Battle() {
    return *BattleLinks();
}
