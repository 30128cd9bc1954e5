#pragma once
// The handle of a model attached to a map entity (a banner, a shield, a building part), held by
// the entity and the scripts. Active state, angles, position and scale may be set at any time:
// before the model arrives they are only stored. It records whether the load failed and why,
// calls one finish listener when the load has ended, and gives the model back to the entities'
// shared loader when the attachment is dropped. The scripts reach it as ISceneElementAsset (bound
// with the map entities). Main thread only.

#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "worldmap/core/map/i_scene_element_asset.h"

class SceneElementAsset : public ISceneElementAssetHandle {
public:
    SceneElementAsset();

    void OnInit(std::int32_t resId) override;
    void AddFinishListener(FinishListener action) override;
    void SetActive(bool isActive) override;
    void SetAngle(float x, float y, float z) override;
    void SetPosition(float x, float y, float z) override;
    void SetScale(float x, float y, float z) override;
    engine::RectTransform* rectTransform() const override;
    engine::Transform* transform() const override;
    bool isLoaded() const override { return m_isLoaded; }
    bool isActive() const override { return _IsActive; }
    std::int32_t errCode() const override { return m_errCode; }
    std::int32_t resId() const override { return m_resId; }
    bool isValid() const { return m_isValid; }
    bool isDestroy() const override { return m_isDestroy; }
    void OnObjLoaded(engine::GameObject* Obj_, bool isReset) override;
    void OnObjFail(std::int32_t errCode, engine::GameObject* Obj_) override;
    void OnRecovery() override;
    void OnRecovery(engine::GameObject* Obj_) override;

private:
    void CallFinish();

    engine::Ref<engine::GameObject> _Obj;
    bool _IsActive = true;
    engine::Vector3 _Angle{};
    engine::Vector3 _Position{};
    engine::Vector3 _Scale{1.0f, 1.0f, 1.0f};
    bool m_isLoaded = false;
    bool m_isValid = false;  // cleared on failure; never set here
    std::int32_t m_errCode = 0;
    std::int32_t m_resId = 0;
    bool m_isDestroy = false;
    FinishListener OnFinish;
};
