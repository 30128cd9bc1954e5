#pragma once
// The grey filter: CameraGray draws a camera's image through a grey-scale material (its "_Speed"
// is the grey amount); CameraGrayMgr, a per-scene singleton, fades the grey amount of every
// registered filter and keeps a filter disabled while its amount is 0; GrayEffectController
// switches the "_Gray" flag of a model's shared material. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/mono/game_world_single.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "util/abs_com_mono.h"

namespace engine {
class Material;
class Shader;
class Transform;
class RenderTexture;
}  // namespace engine

class CameraGray : public AbsComMono, public engine::ImageEffect {
public:
    void Awake() override;
    void OnDestroy() override;
    // Without a material a plain copy; otherwise "_Speed" = m_speed and the image through it.
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    const engine::Shader* GrayShader() const { return m_grayShader; }
    void SetGrayShader(const engine::Shader* shader) { m_grayShader = shader; }
    std::shared_ptr<engine::Material> GrayMaterial() const { return m_material; }
    void SetGrayMaterial(std::shared_ptr<engine::Material> material) { m_material = std::move(material); }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    std::string m_shaderPath = "Custom/DieGray";
    const engine::Shader* m_grayShader = nullptr;
    std::shared_ptr<engine::Material> m_material;
    float m_speed = 0.0f;

    RW_PATCH_BASE(CameraGray, AbsComMono, Awake, void());
    RW_PATCH_BASE(CameraGray, AbsComMono, OnDestroy, void());
};

class CameraGrayMgr : public GameWorldSingle<CameraGrayMgr> {
public:
    CameraGrayMgr() { list.reserve(16); }

    void OnInit() override;
    // Registers (and disables) a filter; null is ignored.
    void AddElement(CameraGray* gray);
    void RemoveElement(CameraGray* gray);
    // Fades every filter's grey amount from the last requested ratio to this one over duration
    // seconds; the same ratio again starts nothing.
    void GrayRatioChange(float grayRatio, float duration);
    void Release();
    void Reset() override;
    float GrayRatio() const { return m_grayRatio; }

    std::vector<engine::Ref<CameraGray>> list;
    float m_grayRatio = 0.0f;

private:
    // One tween update: filters enabled above 0, given the amount, disabled at 0 or below.
    void Apply(float value);
};

class GrayEffectController : public AbsComMono {
public:
    static int _Gray();

    void Awake() override;
    // SetGrayEffect on the transform's controller; nothing for a null transform or none there.
    static void SetGray(engine::Transform* transform, bool gray);
    void SetGrayEffect(bool gray);

    bool isGray = false;
    std::shared_ptr<engine::Material> material;

    RW_PATCH_BASE(GrayEffectController, AbsComMono, Awake, void());
};
