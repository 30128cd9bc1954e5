// The effects a unit's buffs show, counted by effect name, and the cache of the model's own
// textures while a colouring buff paints it.
#include <utility>

#include "assets/pool_manager.h"
#include "battle/buffs/buff_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/i_character.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/replay_event_kinds.h"
#include "config/data_manager.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "util/asset_utility.h"

namespace {

constexpr std::int32_t kOneShot = -1;

// Both 0 and -1 mean no effect, so the handlers can pass a buff's effect id on untested.
bool NoEffect(std::int32_t effectId) {
    return effectId == 0 || effectId == -1;
}

// Files the object under a hash built from name, so name must be the effect the object was shown
// for. A null object or a missing pool makes the call do nothing.
void PushToPool(const std::string& name, engine::GameObject* go) {
    if (!go) return;
    if (PoolManager* pool = PoolManager::Instance.Get())
        pool->PushHash(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name)), go);
}

// The model's skinned renderers, hidden ones included; empty when there is no valid model.
std::vector<engine::SkinnedMeshRenderer*> ModelRenderers(ICharacter* unit) {
    if (!unit || unit->IsNull()) return {};
    engine::Transform* node = unit->Transform();
    // Child 0 is taken as the model; renderers under later children are left out. Callers rely on
    // a non-empty result to prove that the unit and its child 0 exist.
    if (!node || node->ChildCount() < 1) return {};
    return node->GetChild(0)->GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
}

}  // namespace

// Holders are counted by effect name, but objects are recorded by effect id. The count rises only
// while the id has no recorded object: two calls before the first object arrives give 2, and a
// third after it is recorded leaves 2. A name that DestroyEffect lowered to 0 stays in the map and
// goes back to 1 here.
void BuffManager::CreatEffect(std::int32_t effectId) {
    RW_PATCH(BuffManager, CreatEffect, effectId);
    if (NoEffect(effectId) || !mCharacter) return;
    const ::effect* row = DataManager::Instance().GetEffectById(effectId);
    if (!row) return;
    const std::string& name = row->name;
    if (auto it = curEffectNameDictionary.find(name); it == curEffectNameDictionary.end())
        curEffectNameDictionary[name] = 1;
    else if (!effcetDic.contains(effectId))
        curEffectNameDictionary[name] = it->second + 1;
    IPresentationLinks& presentation = BattleLinks::Presentation();
    engine::GameObject* found = presentation.FindEffectFromTargetByName(*mCharacter, name);
    const bool persistent = row->playType != kOneShot;
    // The search was by name, so an object already on the unit is shown again and recorded under
    // this id if need be, instead of a second one being loaded.
    if (found && persistent) {
        found->SetActive(true);
        if (!effcetDic.contains(effectId)) effcetDic[effectId] = found;
        return;
    }
    if (found) {
        found->SetActive(false);
        presentation.ShowEffect(effectId, mCharacter, mCharacter);
        return;
    }
    if (!persistent) {
        presentation.ShowEffect(effectId, mCharacter, mCharacter);
        return;
    }
    // The callback may run after this manager is gone, so it tests the alive flag through a weak
    // reference before it touches a member. It also carries its own copy of name.
    std::weak_ptr<bool> alive = m_alive;
    // Marked before the request, so that a callback run inside the call still finds the mark to
    // erase.
    m_loading.insert(effectId);
    presentation.ShowEffectNoAutoRecycle(
        effectId, mCharacter->Transform(), [this, alive, effectId, name](engine::GameObject* go) {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live) m_loading.erase(effectId);
            if (!go) return;
            if (!live || !*live) return PushToPool(name, go);
            // An object that arrives after its last holder left, with the count at 0 or cleared by
            // DestroyAllEffect, goes back to the pool.
            auto count = curEffectNameDictionary.find(name);
            if (count == curEffectNameDictionary.end() || count->second <= 0) return PushToPool(name, go);
            if (auto held = effcetDic.find(effectId); held != effcetDic.end()) {
                // Two loads of one id can both arrive: the later object replaces the earlier,
                // which is pooled unless it is the same one. The old pointer is read first because
                // the erase ends the iterator.
                engine::GameObject* old = held->second.Get();
                effcetDic.erase(effectId);
                if (old != go) PushToPool(name, old);
            }
            effcetDic[effectId] = go;
        });
}

void BuffManager::DestroyEffect(std::int32_t effectId) {
    RW_PATCH(BuffManager, DestroyEffect, effectId);
    if (NoEffect(effectId)) return;
    const ::effect* row = DataManager::Instance().GetEffectById(effectId);
    if (!row) return;
    const std::string& name = row->name;
    auto count = curEffectNameDictionary.find(name);
    auto held = effcetDic.find(effectId);
    // A holder with its object recorded, or with its object still loading, goes: the object that
    // arrives for no holder goes back to the pool.
    if (count != curEffectNameDictionary.end() && (held != effcetDic.end() || m_loading.contains(effectId))) {
        // Other holders keep the object: 2 becomes 1 and the call ends, while 1 becomes 0 and the
        // object is put away below. The stored 0 tells a load still under way that nobody waits
        // for it.
        const std::int32_t left = std::max(0, count->second - 1);
        curEffectNameDictionary[name] = left;
        if (left > 0) return;
    } else if (GameCtrl::LogDebug) {
        engine::Debug::LogWarning("需要消耗的特效ID未在生效列表中 effectId：" + std::to_string(effectId));
    }
    IPresentationLinks& presentation = BattleLinks::Presentation();
    engine::GameObject* found =
        mCharacter ? presentation.FindEffectFromTargetByName(*mCharacter, name) : nullptr;
    if (!found && row->isfollow != 1) found = presentation.FindEffectFromWorldByName(name);
    engine::GameObject* kept = nullptr;
    if (auto h = effcetDic.find(effectId); h != effcetDic.end()) kept = h->second.Get();
    const std::string unitName =
        mCharacter && mCharacter->GameObject() ? mCharacter->GameObject()->Name() : std::string();
    if (found && row->playType == kOneShot) {
        found->SetActive(false);
        return;
    }
    if (found && !kept) {
        engine::Debug::LogWarning("特效已找到,但没有被包含,name:" + unitName +
                                  "effectId:" + std::to_string(effectId));
        PushToPool(name, found);
        return;
    }
    if (found) {
        PushToPool(name, kept);
        effcetDic.erase(effectId);
        return;
    }
    // Nothing shown and nothing recorded, as when the object is still loading; CreatEffect's
    // callback pools it on arrival.
    if (!kept) return;
    engine::Debug::LogWarning("销毁：特效已被包含，但是查找不到,name:" + unitName +
                              "effectId:" + std::to_string(effectId));
    PushToPool(name, kept);
    effcetDic.erase(effectId);
}

void BuffManager::DestroyAllEffect() {
    RW_PATCH(BuffManager, DestroyAllEffect);
    for (auto& [id, go] : effcetDic)
        if (const ::effect* row = DataManager::Instance().GetEffectById(id)) PushToPool(row->name, go.Get());
    effcetDic.clear();
    if (mCharacter) mCharacter->ClearAllEffect();
    // With the counts gone, a load that ends later finds no holder and the callback pools its
    // object.
    curEffectNameDictionary.clear();
    mOngoingDamageEffctNumDict.clear();
}

// ---- textures

void BuffManager::TryCacheMainMaterial() {
    RW_PATCH(BuffManager, TryCacheMainMaterial);
    const auto renderers = ModelRenderers(mCharacter);
    if (renderers.empty()) return;
    engine::GameObject* go = mCharacter->GameObject();
    BattleLinks::Replay().RecordObjectEvent([go]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{go, RecordedEventKind::CacheMainMaterial, 0};
    });
    for (engine::SkinnedMeshRenderer* r : renderers) {
        const std::int32_t key = r->InstanceId();
        // The first reading is kept. If a second colouring buff cached again, it would store the
        // first one's paint as the model's own texture.
        if (mNomalTextureDict.contains(key)) continue;
        std::vector<std::shared_ptr<engine::Texture2D>> textures;
        // A missing material still adds a null, so index i here matches material i when the
        // textures are put back.
        for (const auto& m : r->GetMaterials())
            textures.push_back(m ? m->MainTexture() : nullptr);
        mNomalTextureDict[key] = std::move(textures);
    }
}

// TryCacheMainMaterial must run first, as the textures replaced here are not saved by this method.
void BuffManager::TrySetMainMaterial(const std::shared_ptr<engine::Texture2D>& _texture) {
    RW_PATCH(BuffManager, TrySetMainMaterial, _texture);
    for (engine::SkinnedMeshRenderer* r : ModelRenderers(mCharacter))
        for (const auto& m : r->GetMaterials())
            if (m) m->SetMainTexture(_texture);
}

void BuffManager::TryResetCacheMainMaterial(bool _force) {
    RW_PATCH(BuffManager, TryResetCacheMainMaterial, _force);
    const auto renderers = ModelRenderers(mCharacter);
    if (renderers.empty()) return;
    engine::GameObject* go = mCharacter->GameObject();
    BattleLinks::Replay().RecordObjectEvent([go, _force]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{go, RecordedEventKind::ResetMainMaterial,
                                 static_cast<std::uint8_t>(_force ? 1 : 0)};
    });
    engine::Transform* model = mCharacter->Transform()->GetChild(0);
    for (engine::SkinnedMeshRenderer* r : renderers) {
        auto cached = mNomalTextureDict.find(r->InstanceId());
        if (cached == mNomalTextureDict.end()) {
            engine::Debug::LogError("贴图还原失败: name =" + (go ? go->Name() : std::string()));
            continue;
        }
        // Without _force, an Enemy with this model gets its texture from OnChangeBossTexture; a
        // unit of another class falls through to the cached textures. Both need a cache entry,
        // since a missing one skips the renderer above.
        if (!_force && model->GetGameObject()->Name() == "DragonModel_stay") {
            if (auto* enemy = dynamic_cast<Enemy*>(mCharacter)) {
                enemy->OnChangeBossTexture(model->GetGameObject()->Name());
                continue;
            }
        }
        const auto materials = r->GetMaterials();
        for (std::size_t i = 0; i < cached->second.size() && i < materials.size(); ++i)
            if (materials[i]) materials[i]->SetMainTexture(cached->second[i]);
    }
}
