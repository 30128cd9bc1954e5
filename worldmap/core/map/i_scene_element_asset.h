#pragma once
// An attached model of a map entity as the scripts hold it (ISceneElementAsset), and the handle
// side the entity drives while the model loads (ISceneElementAssetHandle). The map elements make
// the handles (IWorldMapElementsLinks::MakeElementAsset).

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class ISceneElementAsset {
public:
    using FinishListener = std::function<void(ISceneElementAsset*)>;

    virtual ~ISceneElementAsset() = default;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetScale(float x, float y, float z) = 0;
    virtual void SetAngle(float x, float y, float z) = 0;
    virtual engine::RectTransform* rectTransform() const = 0;
    virtual engine::Transform* transform() const = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isActive() const = 0;
    virtual std::int32_t errCode() const = 0;
    virtual std::int32_t resId() const = 0;
    // The attachment is dropped: the listener goes and a held model goes back to the loader.
    virtual void OnRecovery() = 0;
    // One listener; a second call replaces the first.
    virtual void AddFinishListener(FinishListener action) = 0;
};

class ISceneElementAssetHandle : public ISceneElementAsset {
public:
    using ISceneElementAsset::OnRecovery;

    // Ready for a new attachment of the model row resId (active, zero angles and position, unit
    // scale, not loaded, not dropped, no error).
    virtual void OnInit(std::int32_t resId) = 0;
    // The model arrived and was placed; the stored transform values apply when isReset.
    virtual void OnObjLoaded(engine::GameObject* obj, bool isReset) = 0;
    // The load failed; an instance that came is given back at once (its listener is not called).
    virtual void OnObjFail(std::int32_t errCode, engine::GameObject* obj) = 0;
    // Gives an instance back to the shared loader under the row's model path.
    virtual void OnRecovery(engine::GameObject* obj) = 0;
    virtual bool isDestroy() const = 0;
};
