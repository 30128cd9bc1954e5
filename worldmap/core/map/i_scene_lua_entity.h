/*
 * An abstract interface with two separate groups of calls: effects are handled through 32-bit
 * integers, attached elements through shared pointers.
 */
#pragma once
// What the scripts call on a map entity to decorate it: effects by key and attached models.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/vector3.h"
#include "worldmap/core/map/i_scene_element_asset.h"

class ISceneLuaEntity {
public:
    using EffectCallback = std::function<void(std::int32_t)>;

    virtual ~ISceneLuaEntity() = default;
    virtual std::int32_t PlayEffect(std::int32_t effectId, std::int32_t nodeId, engine::Vector3 position,
                                    float scale, EffectCallback callback) = 0;
    virtual void StopEffect(std::int32_t efHash) = 0;
    virtual void ShopAllEffect() = 0;
    virtual std::shared_ptr<ISceneElementAsset> AddElement(
        std::int32_t resId, std::int32_t nodeId, bool isReset, bool isChangeNatural,
        ISceneElementAsset::FinishListener LoadSuccesCallback) = 0;
    // The caller's own shared pointer keeps the asset object alive past this call, so a copy that
    // is no longer wanted has to be released as well.
    virtual void RemoveElement(const std::shared_ptr<ISceneElementAsset>& asset) = 0;
};
