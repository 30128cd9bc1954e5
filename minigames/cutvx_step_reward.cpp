/*
 * Shows an item's icon and count and runs a timed flash. SetItem writes the count at once and
 * starts loading the icon, which OnIconLoaded puts on the material taken in Awake. SetFlicker
 * turns the flash object on, and Update turns it off when its time is up.
 */
#include "minigames/cutvx_step_reward.h"

#include <string>

#include "assets/res_cache_manager.h"
#include "config/data_manager.h"
#include "config/generated/records/item.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_game_config.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_mesh.h"

CutVxStepReward::~CutVxStepReward() = default;

void CutVxStepReward::Awake() {
    RW_PATCH(CutVxStepReward, Awake);
    if (engine::MeshRenderer* r = itemRenderer.Get()) itemMaterial = r->GetMaterial();
}

std::string CutVxStepReward::CountText(std::int32_t itemCount) {
    // Whole division drops the remainder: 9999 stays "9999", while 10000 and 19999 both show 1
    // before the suffix.
    if (itemCount > 9999) return std::to_string(itemCount / 10000) + CutVxGameConfig::suffixWan;
    return std::to_string(itemCount);
}

void CutVxStepReward::SetItem(std::int32_t itemId, std::int32_t itemCount) {
    RW_PATCH(CutVxStepReward, SetItem, itemId, itemCount);
    IsPlaySound = false;
    const ::item* row = DataManager::Instance().GetItemById(itemId);
    if (!row) {
        engine::Debug::LogError("奖励道具不存在，请检查道具表" + std::to_string(itemId));
        GetGameObject()->SetActive(false);
        return;
    }
    // The previous icon is handed back before m_icon is overwritten, since its handle would be
    // lost afterwards.
    ResCacheManager::Recycle(m_icon, false);
    std::string url = kItemResUrl;
    url.replace(url.find("{0}"), 3, row->icon);
    // The callback holds a reference that it checks first, so an icon arriving after this
    // component has gone is ignored.
    engine::Ref<CutVxStepReward> self(this);
    m_icon = ResCacheManager::LoadAsset<engine::Sprite>(
        url,
        [self](IResCache* cache) {
            if (CutVxStepReward* me = self.Get()) me->OnIconLoaded(cache);
        },
        nullptr, eResCachePolicy::ReferenceCache, kIconExpire);
    if (itemMaterial) itemMaterial->SetRenderQueue(kRenderQueue);
    if (engine::TextMesh* text = nameText.Get()) {
        text->SetText(CountText(itemCount));
        if (auto* r = text->GetGameObject()->GetComponent<engine::MeshRenderer>())
            if (auto material = r->GetMaterial()) material->SetRenderQueue(kRenderQueue);
    }
}

void CutVxStepReward::OnIconLoaded(IResCache* cache) {
    RW_PATCH(CutVxStepReward, OnIconLoaded, cache);
    // A failed load or an asset of another type gives null, and the material keeps the texture it
    // had.
    auto* sprite = cache && cache->IsUsable() ? dynamic_cast<engine::Sprite*>(cache->CacheAsset()) : nullptr;
    if (sprite && itemMaterial) itemMaterial->SetTexture("_MainTex", sprite->Texture());
}

void CutVxStepReward::SetFlicker() {
    RW_PATCH(CutVxStepReward, SetFlicker);
    if (IsFlicker) return;
    flickerTime = 0.0f;
    IsFlicker = true;
    if (engine::Transform* f = flicker.Get()) f->GetGameObject()->SetActive(true);
    // Stays true when the flash ends; SetItem resets it.
    IsPlaySound = true;
}

void CutVxStepReward::Update() {
    RW_PATCH(CutVxStepReward, Update);
    if (!IsFlicker) return;
    // The time is tested before it is advanced, so the flash goes off in the update after the one
    // that reaches the limit.
    if (flickerTime >= CutVxGameConfig::FlickerTime) {
        IsFlicker = false;
        if (engine::Transform* f = flicker.Get()) f->GetGameObject()->SetActive(false);
    } else {
        flickerTime += DeltaTime();
    }
}

void CutVxStepReward::OnDestroy() {
    RW_PATCH(CutVxStepReward, OnDestroy);
    ResCacheManager::Recycle(m_icon, false);
}
