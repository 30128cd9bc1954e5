#pragma once
// A model view: one hidden object holding its own camera, the render texture that camera draws
// into (shown by a raw image in a window), the model it shows and an optional backdrop scene.
// Dragging across the image turns the model. RTManager hands views out and parks them.
//
// Each view stands at its own place (given by the manager when it is made), far enough from any
// other that its camera sees only its own model and backdrop.

#include <cstdint>
#include <string>

#include "foundation/base/delegate.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/raw_image.h"
#include "util/abs_com_mono.h"
#include "util/i_recycle.h"

class ScriptBinder;

// The size class of a view's render texture.
enum class enRtSizeType : std::int32_t {
    S_512_512 = 0,
    S_900_900 = 1,
    S_1024_1024 = 2,
    S_1400_1400 = 3,
    S_SameImage = 4,  // the image's rectangle, each side truncated to whole pixels
};

class RTEntity : public AbsComMono, public IRecycle {
public:
    using LoadFinish = Delegate<void(engine::GameObject*)>;

    static constexpr const char* kLayerName = "RTRander";
    // Where a view stands when no manager gave it a place.
    static constexpr engine::Vector3 kDefaultPlace{1000.0f, 1000.0f, 1000.0f};

    RTEntity() = default;
    RTEntity(const RTEntity& other);
    ~RTEntity() override;
    static void BindScript(ScriptBinder& b);

    engine::Camera* RtCamera() const { return m_camera.Get(); }
    void SetRtCamera(engine::Camera* camera) { m_camera = engine::Ref<engine::Camera>(camera); }
    engine::GameObject* Target() const { return m_target.Get(); }
    void SetTarget(engine::GameObject* target) { m_target = engine::Ref<engine::GameObject>(target); }
    engine::GameObject* Scense() const { return m_scense.Get(); }
    void SetScense(engine::GameObject* scense) { m_scense = engine::Ref<engine::GameObject>(scense); }

    // Names the object, stores the name and puts the view at its own place.
    void SetGameObjectName(const std::string& tagname);
    // The place SetGameObjectName puts the view (set by the manager once).
    void SetPlace(engine::Vector3 place) { m_place = place; }
    engine::Vector3 Place() const { return m_place; }

    void SetRTPos(float x, float y, float z);
    // Turns a shown model by these angles in its own space; before loading they are absolute.
    void SetRTRotaion(float x, float y, float z);
    void SetRTLocalScale(float x, float y, float z);
    void SetRTDrop(bool needDrop);
    void SetLoadFinishAction(const LoadFinish& action);

    void CreatRtObject(engine::RawImage* image, const std::string& objName, enRtSizeType enRtSize);
    void CreatMapRTObject(engine::RawImage* image, const std::string& MapName, const std::string& objName,
                          enRtSizeType enRtSize);
    engine::Animator* getTargetAnimator() const;

    void Recycle() override;
    void RecycleScense();
    void RecycleEntity();
    void RecycleCamera();
    // Destroys the view's own object.
    void Dispose();

    void OnCreateTexture(enRtSizeType enRtSize);
    void OnCreateCamera();
    void OnRestCamera();
    static void OnChangePlayerLayer(engine::GameObject* obj, int layerValue);
    // A drag on the image: turns the model about its vertical axis.
    void AddDary(engine::BaseEventData& data);
    void LoadObjectFinish(engine::GameObject* obj);

    engine::RenderTexture* RenderTexture() const { return m_RenderTexture.Get(); }

    float dropSpeedFactor = 0.2f;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::RenderTexture> m_RenderTexture;
    engine::Vector3 m_RtPos{};
    engine::Vector3 m_RtRotation{};
    engine::Vector3 m_RtLocalScale{};
    std::string rtName;
    float m_CameraFarClipPlane = 50.0f;
    bool m_drop = true;
    LoadFinish callBack;

protected:
    void OnClearMemory() override;
    virtual void OnLoadObjectFinish() {}
    virtual void OnRecycle() {}

private:
    void ShowModel(engine::GameObject* model);
    void ShowScense(engine::GameObject* scense, const std::string& MapName);
    static int ViewLayer();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> m_target;
    engine::Ref<engine::GameObject> m_scense;
    engine::Vector3 m_place = kDefaultPlace;
    // Bumped by every show and every parking: a load that arrives for an older one is thrown away.
    std::uint64_t m_showTicket = 0;
};
