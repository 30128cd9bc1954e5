/*
 * Fades a full-screen grey filter and, separately, switches a grey flag on model materials. A
 * filter registers itself on waking and is disabled at once; GrayRatioChange then starts a tween
 * whose updates go through Apply, which stores the amount in each live filter, and the filter
 * hands it to its shader when it draws.
 */
#include "battle/presentation/camera_gray.h"

#include "platform/core/game_object.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/tween/tween_manager.h"

void CameraGray::Awake() {
    RW_PATCH(CameraGray, Awake);
    // A shader or material assigned beforehand is kept; the path lookup and the new material only
    // fill gaps.
    if (!m_grayShader) m_grayShader = engine::Shader::Find(m_shaderPath);
    if (!m_material) m_material = std::make_shared<engine::Material>(m_grayShader);
    CameraGrayMgr::Instance().AddElement(this);
}

void CameraGray::OnDestroy() {
    RW_PATCH(CameraGray, OnDestroy);
    CameraGrayMgr::Instance().RemoveElement(this);
}

void CameraGray::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    RW_PATCH(CameraGray, OnRenderImage, source, destination);
    if (!m_material) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    m_material->SetFloat("_Speed", m_speed);
    engine::Graphics::Blit(source, destination, m_material.get());
}

void CameraGrayMgr::OnInit() {
    GameWorldSingle<CameraGrayMgr>::OnInit();
    Register();
}

void CameraGrayMgr::AddElement(CameraGray* gray) {
    RW_PATCH(CameraGrayMgr, AddElement, gray);
    if (!gray) return;
    list.emplace_back(gray);
    gray->SetEnabled(false);
}

void CameraGrayMgr::RemoveElement(CameraGray* gray) {
    RW_PATCH(CameraGrayMgr, RemoveElement, gray);
    if (!gray) return;
    // Entries whose filter no longer exists are swept out in the same pass.
    std::erase_if(list, [gray](const engine::Ref<CameraGray>& e) { return e.Get() == gray || !e; });
}

void CameraGrayMgr::GrayRatioChange(float grayRatio, float duration) {
    RW_PATCH(CameraGrayMgr, GrayRatioChange, grayRatio, duration);
    if (grayRatio == m_grayRatio) return;
    const float start = m_grayRatio;
    // The target is stored at once, not when the fade ends, so repeating the request during the
    // fade is ignored by the check above.
    m_grayRatio = grayRatio;
    // The animated value lives on the heap because both lambdas outlast this call; each holds a
    // share of it.
    auto value = std::make_shared<float>(start);
    // The tween reaches the manager by its accessor: a scene change may have replaced it.
    engine::DOTween::To([value] { return *value; },
                        [value](const float& v) {
                            *value = v;
                            CameraGrayMgr::Instance().Apply(v);
                        },
                        grayRatio, duration);
}

void CameraGrayMgr::Apply(float v) {
    for (const auto& ref : list) {
        CameraGray* gray = ref.Get();
        if (!gray) continue;
        // Enabling comes before the amount is stored and disabling after it. In a fade from 1 to 0
        // the filter stays on at 0.5 and goes off at the final 0, so an idle filter costs no extra
        // image pass.
        if (v > 0.0f && !gray->Enabled()) gray->SetEnabled(true);
        gray->SetSpeed(v);
        if (v <= 0.0f && gray->Enabled()) gray->SetEnabled(false);
    }
}

void CameraGrayMgr::Release() {
    RW_PATCH(CameraGrayMgr, Release);
    list.clear();
}

void CameraGrayMgr::Reset() {
    RW_PATCH(CameraGrayMgr, Reset);
    list.clear();
}

int GrayEffectController::_Gray() {
    static const int id = engine::Shader::PropertyToID("_Gray");
    return id;
}

void GrayEffectController::Awake() {
    RW_PATCH(GrayEffectController, Awake);
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->SharedMaterial();
}

void GrayEffectController::SetGray(engine::Transform* transform, bool gray) {
    RW_PATCH_STATIC(GrayEffectController, SetGray, transform, gray);
    if (!transform) return;
    if (auto* controller = transform->GetComponent<GrayEffectController>()) controller->SetGrayEffect(gray);
}

void GrayEffectController::SetGrayEffect(bool gray) {
    RW_PATCH(GrayEffectController, SetGrayEffect, gray);
    // The flag starts false, so a first call with false writes nothing to the material.
    if (gray == isGray) return;
    if (material) material->SetFloat(_Gray(), gray ? 1.0f : 0.0f);
    isGray = gray;
}
