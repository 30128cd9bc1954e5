#include "ui/framework/views/rt_entity.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "assets/pool_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"
#include "platform/resource/resources.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/script_binder.h"
#include "ui/framework/widgets/mono_extends.h"
#include "util/p.h"

namespace {

bool RtIsZero(engine::Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

template <class F, class... A>
void RtCall(const F& callback, A... args) {
    if (!callback) return;
    try {
        callback(args...);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

// An image's side as a texture side; one out of the texture's range (or not a number) is 0, refused
// by the texture pool with its message.
int TextureSide(float side) {
    return std::isfinite(side) && side >= 0.0f && side <= static_cast<float>(engine::Texture2D::kMaxSize)
               ? static_cast<int>(side)
               : 0;
}

}  // namespace

// A copy is a view of its own: no camera, texture, model or place of the original.
RTEntity::RTEntity(const RTEntity& other)
    : AbsComMono(other),
      dropSpeedFactor(other.dropSpeedFactor),
      m_RtPos(other.m_RtPos),
      m_RtRotation(other.m_RtRotation),
      m_RtLocalScale(other.m_RtLocalScale),
      m_CameraFarClipPlane(other.m_CameraFarClipPlane),
      m_drop(other.m_drop) {}

RTEntity::~RTEntity() {
    if (m_RenderTexture) engine::RenderTextureState::ReleaseTemporary(m_RenderTexture.Get());
}

int RTEntity::ViewLayer() {
    return engine::LayerMask::NameToLayer(kLayerName);
}

void RTEntity::SetGameObjectName(const std::string& tagname) {
    RW_PATCH(RTEntity, SetGameObjectName, tagname);
    GetGameObject()->SetName(tagname);
    GetTransform()->SetPosition(m_place);
    rtName = tagname;
}

void RTEntity::SetRTPos(float x, float y, float z) {
    RW_PATCH(RTEntity, SetRTPos, x, y, z);
    m_RtPos = {x, y, z};
    if (Target()) Target()->GetTransform()->SetLocalPosition(m_RtPos);
}

void RTEntity::SetRTRotaion(float x, float y, float z) {
    RW_PATCH(RTEntity, SetRTRotaion, x, y, z);
    m_RtRotation = {x, y, z};
    if (Target()) Target()->GetTransform()->Rotate(m_RtRotation, engine::Space::Self);
}

void RTEntity::SetRTLocalScale(float x, float y, float z) {
    RW_PATCH(RTEntity, SetRTLocalScale, x, y, z);
    m_RtLocalScale = {x, y, z};
    if (Target()) Target()->GetTransform()->SetLocalScale(m_RtLocalScale);
}

void RTEntity::SetRTDrop(bool needDrop) {
    RW_PATCH(RTEntity, SetRTDrop, needDrop);
    m_drop = needDrop;
}

void RTEntity::SetLoadFinishAction(const LoadFinish& action) {
    RW_PATCH(RTEntity, SetLoadFinishAction, action);
    callBack = action;
}

void RTEntity::OnCreateTexture(enRtSizeType enRtSize) {
    RW_PATCH(RTEntity, OnCreateTexture, enRtSize);
    int width = 0;
    int height = 0;
    switch (enRtSize) {
        case enRtSizeType::S_512_512:
            width = height = 512;
            break;
        case enRtSizeType::S_900_900:
            width = height = 900;
            break;
        case enRtSizeType::S_1024_1024:
            width = height = 1024;
            break;
        case enRtSizeType::S_1400_1400:
            width = height = 1400;
            break;
        case enRtSizeType::S_SameImage: {
            const engine::RectTransform* rect =
                rawImage ? rawImage->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) return;
            width = TextureSide(rect->GetRect().width);
            height = TextureSide(rect->GetRect().height);
            break;
        }
        default:
            return;
    }
    engine::RenderTexture* texture = nullptr;
    try {
        texture = engine::RenderTextureState::GetTemporary(width, height);
    } catch (const std::invalid_argument& e) {
        P::LogError(std::string("RTEntity: ") + e.what());
        return;
    }
    texture->SetName("RTEntity");
    m_RenderTexture = engine::Ref<engine::RenderTexture>(texture);
    if (rawImage) {
        rawImage->SetRenderTexture(texture);
        rawImage->SetColor(engine::Color::White());
    }
}

void RTEntity::OnCreateCamera() {
    RW_PATCH(RTEntity, OnCreateCamera);
    if (!m_camera) {
        engine::GameObject* go = engine::GameObject::Create("RTCamera");
        go->GetTransform()->SetParent(GetTransform(), false);
        go->GetTransform()->SetLocalPosition(engine::Vector3{});
        m_camera = engine::Ref<engine::Camera>(go->AddComponent<engine::Camera>());
    }
    OnRestCamera();
}

void RTEntity::OnRestCamera() {
    RW_PATCH(RTEntity, OnRestCamera);
    engine::Camera* camera = m_camera.Get();
    if (!camera) return;
    engine::CameraPicture::SetBackgroundColor(*camera, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetCullingMask(engine::LayerMask::GetMask({kLayerName, "UIModel", "Taizi"}));
    camera->SetOrthographic(false);
    camera->SetFieldOfView(42.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(m_CameraFarClipPlane);
    camera->SetDepth(-2.0f);
    if (const int layer = ViewLayer(); layer >= 0) camera->GetGameObject()->SetLayer(layer);
    camera->SetTargetTexture(m_RenderTexture.Get());
}

void RTEntity::OnChangePlayerLayer(engine::GameObject* obj, int layerValue) {
    RW_PATCH_STATIC(RTEntity, OnChangePlayerLayer, obj, layerValue);
    if (!obj || layerValue < 0) return;
    obj->SetLayer(layerValue);
    engine::Transform* t = obj->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        OnChangePlayerLayer(t->GetChild(i)->GetGameObject(), layerValue);
}

void RTEntity::CreatRtObject(engine::RawImage* image, const std::string& objName, enRtSizeType enRtSize) {
    RW_PATCH(RTEntity, CreatRtObject, image, objName, enRtSize);
    rawImage = engine::Ref<engine::RawImage>(image);
    if (!image) return;
    // One more listener with every show, as the engine's event trigger keeps them.
    MonoExtends::AddListerner(image, engine::EventTriggerType::Drag,
                              [self = engine::Ref<RTEntity>(this)](engine::BaseEventData& data) {
                                  if (self) self->AddDary(data);
                              });
    if (!m_RenderTexture) OnCreateTexture(enRtSize);
    if (!m_camera) OnCreateCamera();
    m_camera->SetTargetTexture(m_RenderTexture.Get());
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        P::LogError("RTEntity: no pool manager for " + objName);
        return;
    }
    const std::uint64_t ticket = ++m_showTicket;
    pool->Pop(objName,
              engine::Unowned([self = engine::Ref<RTEntity>(this), ticket](engine::GameObject* model) {
                  if (!model) return;
                  if (!self || self->m_showTicket != ticket) {
                      engine::Destroy(model);  // parked or showing another model meanwhile
                      return;
                  }
                  self->ShowModel(model);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void RTEntity::ShowModel(engine::GameObject* model) {
    SetTarget(model);
    engine::Transform* t = model->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3{});
    t->SetRotation(engine::Quaternion::Identity());
    if (!RtIsZero(m_RtPos)) t->SetLocalPosition(m_RtPos);
    if (!RtIsZero(m_RtRotation)) t->SetRotation(engine::Quaternion::Euler(m_RtRotation));
    if (!RtIsZero(m_RtLocalScale)) t->SetLocalScale(m_RtLocalScale);
    OnChangePlayerLayer(model, ViewLayer());
    GetGameObject()->SetActive(true);
    LoadObjectFinish(model);
}

void RTEntity::CreatMapRTObject(engine::RawImage* image, const std::string& MapName,
                                const std::string& objName, enRtSizeType enRtSize) {
    RW_PATCH(RTEntity, CreatMapRTObject, image, MapName, objName, enRtSize);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        P::LogError("RTEntity: no pool manager for " + MapName);
        return;
    }
    const std::uint64_t ticket = ++m_showTicket;
    pool->Pop(MapName,
              engine::Unowned([self = engine::Ref<RTEntity>(this), ticket,
                               image = engine::Ref<engine::RawImage>(image), MapName, objName,
                               enRtSize](engine::GameObject* scense) {
                  if (!scense) return;
                  if (!self || self->m_showTicket != ticket) {
                      engine::Destroy(scense);
                      return;
                  }
                  self->ShowScense(scense, MapName);
                  self->CreatRtObject(image.Get(), objName, enRtSize);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void RTEntity::ShowScense(engine::GameObject* scense, const std::string& MapName) {
    SetScense(scense);
    scense->SetName(MapName);
    scense->SetActive(true);
    engine::Transform* t = scense->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3{});
    t->SetRotation(engine::Quaternion::Identity());
    OnChangePlayerLayer(scense, ViewLayer());
}

engine::Animator* RTEntity::getTargetAnimator() const {
    RW_PATCH(RTEntity, getTargetAnimator);
    return Target() ? Target()->GetComponentInChildren<engine::Animator>() : nullptr;
}

void RTEntity::AddDary(engine::BaseEventData& data) {
    RW_PATCH(RTEntity, AddDary, data);
    if (!m_drop) return;
    if (dropSpeedFactor <= 0.0f) dropSpeedFactor = 0.2f;
    const auto* pointer = dynamic_cast<const engine::PointerEventData*>(&data);
    if (!Target() || !pointer) return;
    Target()->GetTransform()->Rotate(engine::Vector3{0.0f, -(pointer->delta.x * dropSpeedFactor), 0.0f},
                                     engine::Space::Self);
}

void RTEntity::LoadObjectFinish(engine::GameObject* obj) {
    RW_PATCH(RTEntity, LoadObjectFinish, obj);
    RtCall(callBack, obj);
    OnLoadObjectFinish();
}

void RTEntity::Recycle() {
    RW_PATCH(RTEntity, Recycle);
    ++m_showTicket;
    RecycleScense();
    RecycleEntity();
    RecycleCamera();
    OnRecycle();
}

void RTEntity::RecycleScense() {
    RW_PATCH(RTEntity, RecycleScense);
    if (m_RenderTexture) {
        if (m_camera) m_camera->SetTargetTexture(nullptr);
        if (rawImage && rawImage->ShownRenderTexture() == m_RenderTexture.Get())
            rawImage->SetTexture(nullptr);
        engine::RenderTextureState::ReleaseTemporary(m_RenderTexture.Get());
        m_RenderTexture = nullptr;
        engine::Resources::UnloadUnusedAssets();
    }
    if (Scense()) {
        engine::Destroy(Scense());
        SetScense(nullptr);
    }
}

void RTEntity::RecycleEntity() {
    RW_PATCH(RTEntity, RecycleEntity);
    if (Target()) {
        engine::Destroy(Target());
        SetTarget(nullptr);
    }
}

void RTEntity::RecycleCamera() {
    RW_PATCH(RTEntity, RecycleCamera);
    if (!m_camera) return;
    engine::Transform* t = m_camera->GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3{});
    t->SetRotation(engine::Quaternion::Identity());
    OnRestCamera();
}

void RTEntity::Dispose() {
    RW_PATCH(RTEntity, Dispose);
    engine::Destroy(GetGameObject());
}

void RTEntity::OnClearMemory() {
    RW_PATCH(RTEntity, OnClearMemory);
    AbsComMono::OnClearMemory();
}

void RTEntity::BindScript(ScriptBinder& b) {
    b.Class<RTEntity>()
        .Property("RtCamera", &RTEntity::RtCamera, &RTEntity::SetRtCamera)
        .Property("Target", &RTEntity::Target, &RTEntity::SetTarget)
        .Property("Scense", &RTEntity::Scense, &RTEntity::SetScense)
        .Field("dropSpeedFactor", &RTEntity::dropSpeedFactor)
        .Field("rtName", &RTEntity::rtName)
        .Field("m_CameraFarClipPlane", &RTEntity::m_CameraFarClipPlane)
        .Field("m_drop", &RTEntity::m_drop)
        .Method("SetGameObjectName", &RTEntity::SetGameObjectName)
        .Method("SetRTPos", &RTEntity::SetRTPos)
        .Method("SetRTRotaion", &RTEntity::SetRTRotaion)
        .Method("SetRTLocalScale", &RTEntity::SetRTLocalScale)
        .Method("SetRTDrop", &RTEntity::SetRTDrop)
        .Method("SetLoadFinishAction", &RTEntity::SetLoadFinishAction)
        .Method("CreatRtObject", &RTEntity::CreatRtObject)
        .Method("CreatMapRTObject", &RTEntity::CreatMapRTObject)
        .Method("getTargetAnimator", &RTEntity::getTargetAnimator)
        .Method("Recycle", &RTEntity::Recycle)
        .Method("RecycleScense", &RTEntity::RecycleScense)
        .Method("RecycleEntity", &RTEntity::RecycleEntity)
        .Method("RecycleCamera", &RTEntity::RecycleCamera)
        .Method("Dispose", &RTEntity::Dispose)
        .Method("OnCreateTexture", &RTEntity::OnCreateTexture)
        .Method("OnCreateCamera", &RTEntity::OnCreateCamera)
        .Method("OnRestCamera", &RTEntity::OnRestCamera)
        .Static("OnChangePlayerLayer", &RTEntity::OnChangePlayerLayer)
        .Method("AddDary", &RTEntity::AddDary)
        .Method("LoadObjectFinish", &RTEntity::LoadObjectFinish);
}
