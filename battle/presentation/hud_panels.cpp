/*
 * Flies the HUD panels and fills in their text or icon. SetTag fixes the path, OnShow restarts the
 * clock, and FixedUpdate samples the curves and passes the values to Fly, Finish and Face, which
 * the panel classes override where they differ. A panel without a curve component neither moves
 * nor finishes. The passive skill panel also holds a cache entry for its icon, which it gives back
 * when the icon changes and when the panel is disabled or destroyed.
 */
#include "battle/presentation/hud_panels.h"

#include <string>

#include "assets/res_cache_manager.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/presentation_random.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/color_utility.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"

// --- the flight

void HudFlyPanel::SetTag(engine::Transform* tag) {
    RW_PATCH(HudFlyPanel, SetTag, tag);
    mWorldTarget = tag;
    // Without a target the path of the previous flight stays in place.
    if (!tag) return;
    const engine::Vector3 p = tag->Position();
    // Both ends come from one reading of the position: for a unit at (2, 0, 5), end offset (0, 3,
    // 0) puts the finish at (2, 3, 5), wherever the unit goes later.
    m_StartPos = p + StartOffset();
    m_WorldTargetFinishPos = p + EndOffset();
    GetTransform()->SetPosition(m_StartPos);
}

void HudFlyPanel::OnShow() {
    RW_PATCH(HudFlyPanel, OnShow);
    // A reused panel still has the clock of its last flight; without the reset it would start at
    // or near the end.
    m_Time = 0.0f;
    HudManager::Instance().CountShown();
}

void HudFlyPanel::FixedUpdate() {
    RW_PATCH(HudFlyPanel, FixedUpdate);
    Hud_Effect_AnimationCurver* curves = curver.Get();
    if (!curves) return;
    m_Time += engine::Time::FixedDeltaTime();
    // A flight time of 0 ends at once rather than dividing by it.
    const float t = m_FlyTime > 0.0f ? engine::Mathf::Clamp01(m_Time / m_FlyTime) : 1.0f;
    // Height and scale may swing both ways, so they are held to [-1, 1], while alpha is held to
    // [0, 1].
    const float w = engine::Mathf::Clamp(curves->animCurve_W.Evaluate(t), -1.0f, 1.0f);
    const float s = engine::Mathf::Clamp(curves->animCurve_Scale.Evaluate(t), -1.0f, 1.0f);
    const float a = engine::Mathf::Clamp01(curves->animCurve_Color_a.Evaluate(t));
    // Fly comes first so that the pose at t = 1 is still applied before Finish, and so that Face
    // turns the panel from its new position.
    Fly(t, w, s, a);
    if (t >= 1.0f) Finish();
    Face();
}

void HudFlyPanel::Fly(float t, float w, float s, float a) {
    RW_PATCH(HudFlyPanel, Fly, t, w, s, a);
    // The range amplifies the curve: with range 10, s = 0.1 doubles the size and s = -0.1 shrinks
    // it to 0.
    const float scale = 1.0f + s * m_NowCurveRange;
    GetTransform()->SetLocalScale({scale, scale, scale});
    engine::Vector3 position = m_StartPos + (m_WorldTargetFinishPos - m_StartPos) * t;
    // The curve lifts the panel off the straight path: halfway from y 1 to y 3, w = 0.2 with range
    // 10 gives 2 + 2 = 4.
    position.y += w * m_NowCurveRange;
    GetTransform()->SetPosition(position);
}

void HudFlyPanel::Finish() {
    RW_PATCH(HudFlyPanel, Finish);
    HudExtend::Dispose(this);
}

void HudFlyPanel::Face() {
    RW_PATCH(HudFlyPanel, Face);
    engine::Camera* camera = HudManager::Instance().HudCamera();
    if (!camera) return;
    // Points from the camera to the panel, so the panel's forward axis faces away from the viewer,
    // which is how UI graphics read unmirrored.
    const engine::Vector3 view = GetTransform()->Position() - camera->GetTransform()->Position();
    // A panel exactly at the camera's position has no view direction and keeps its rotation.
    if (view.SqrMagnitude() > 0.0f) GetTransform()->SetRotation(engine::Quaternion::LookRotation(view));
}

// --- number panels

void HudNumberPanel::OnAwake() {
    RW_PATCH(HudNumberPanel, OnAwake);
    // If the child is missing, m_HudText stays empty and the text calls do nothing, while the
    // flight still works.
    if (engine::Transform* child = GetTransform()->Find("Text"))
        m_HudText = child->GetGameObject()->GetComponent<engine::Text>();
    curver = GetGameObject()->GetComponent<Hud_Effect_AnimationCurver>();
}

void HudNumberPanel::SetHudText(const std::string& text) {
    RW_PATCH_OVERLOAD(HudNumberPanel, SetHudText, 0, text);
    if (engine::Text* label = m_HudText.Get()) label->SetText(text);
}

engine::Vector3 HudNumberPanel::StartOffset() {
    RW_PATCH(HudNumberPanel, StartOffset);
    // The random sideways shift keeps numbers over the same unit from all starting in one spot.
    return {static_cast<float>(PresentationRandom::Range(-1, 1)), 1.0f, 0.0f};
}

engine::Color HudNumberPanel::TextColor(float a) {
    RW_PATCH(HudNumberPanel, TextColor, a);
    return {1.0f, 1.0f, 1.0f, a};
}

float HudNumberPanel::ScaleAt(float s) {
    RW_PATCH(HudNumberPanel, ScaleAt, s);
    return 1.0f + s * m_NowCurveRange;
}

void HudNumberPanel::Fly(float t, float w, float s, float a) {
    RW_PATCH(HudNumberPanel, Fly, t, w, s, a);
    // The base sets position and scale; the scale is then overwritten with ScaleAt, the hook a
    // number panel overrides to change its size without repeating the path.
    HudFlyPanel::Fly(t, w, s, a);
    const float scale = ScaleAt(s);
    GetTransform()->SetLocalScale({scale, scale, scale});
    if (engine::Text* label = m_HudText.Get()) label->SetColor(TextColor(a));
}

void Hud_Crit::SetHudText(std::int32_t data, const std::string& color) {
    RW_PATCH_OVERLOAD(Hud_Crit, SetHudText, 1, data, color);
    engine::Color parsed;
    // Text that does not parse leaves mColor as it is, which is white until a first colour has
    // been parsed.
    if (engine::ColorUtility::TryParseHtmlString(color, parsed)) mColor = parsed;
    if (engine::Text* label = m_HudText.Get()) {
        label->SetColor(mColor);
        label->SetText(std::to_string(data));
    }
}

engine::Color Hud_Crit::TextColor(float a) {
    RW_PATCH(Hud_Crit, TextColor, a);
    // Only alpha follows the curve; the base version would turn the number white on the first
    // flight step.
    return {mColor.r, mColor.g, mColor.b, a};
}

Hud_Death_Coin::Hud_Death_Coin() {
    m_NowCurveRange = 2.0f;
    m_FlyTime = 0.8f;
}

float Hud_Death_Coin::ScaleAt(float s) {
    RW_PATCH(Hud_Death_Coin, ScaleAt, s);
    // Without the base size of 1 the coin's size comes from the curve alone: s = 0.5 with range 2
    // gives 1, and s = 0 makes it vanish.
    return s * m_NowCurveRange;
}

void Hud_Death_Coin::Finish() {
    RW_PATCH(Hud_Death_Coin, Finish);
    // This is the panel's own Recycle and does not go through HudManager, so the pooled counter
    // does not rise.
    Recycle();
}

// --- the passive skill's icon

Hud_Passive_Skill::Hud_Passive_Skill() {
    m_NowCurveRange = 1.0f;
    m_FlyTime = 1.0f;
}

void Hud_Passive_Skill::OnAwake() {
    RW_PATCH(Hud_Passive_Skill, OnAwake);
    if (engine::Transform* child = GetTransform()->Find("img")) {
        m_HudImage = child->GetGameObject()->GetComponent<engine::Image>();
        if (engine::Image* image = m_HudImage.Get()) mColor = image->GetColor();
    }
    curver = GetGameObject()->GetComponent<Hud_Effect_AnimationCurver>();
}

void Hud_Passive_Skill::SetHudImage(const std::string& imgName) {
    RW_PATCH(Hud_Passive_Skill, SetHudImage, imgName);
    engine::Image* image = m_HudImage.Get();
    if (imgName.empty() || !image) return;
    // The sprite has to be checked as well, because OnDisable drops it but leaves m_image: after a
    // hide even the same icon is requested again.
    if (m_spriteBg && m_image.find(imgName) != std::string::npos) {
        image->SetSprite(m_spriteBg);
        return;
    }
    // Alpha 0 hides the image while the new icon loads. OnIconLoaded sets it back to 1, so after a
    // failed load the image stays invisible.
    engine::Color hidden = image->GetColor();
    hidden.a = 0.0f;
    image->SetColor(hidden);
    // The old entry has to go back before imgCache is overwritten, or nothing would be left to
    // return it with.
    ReleaseIcon();
    m_image = AssetUtility::GetUIAsset("PassiveSkill/" + imgName);
    // The load may finish after the panel is gone; the Ref then gives null, where a captured this
    // would dangle.
    engine::Ref<Hud_Passive_Skill> self(this);
    imgCache = ResCacheManager::LoadAsset<engine::Sprite>(
        m_image,
        [self](IResCache* cache) {
            if (Hud_Passive_Skill* panel = self.Get()) panel->OnIconLoaded(cache);
        },
        nullptr, eResCachePolicy::ReferenceCache, kIconExpiry);
}

void Hud_Passive_Skill::OnIconLoaded(IResCache* cache) {
    RW_PATCH(Hud_Passive_Skill, OnIconLoaded, cache);
    // Works from the argument, not from imgCache, so it does not matter whether LoadAsset has
    // returned and imgCache is assigned yet.
    if (!cache || !cache->IsUsable()) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(cache->CacheAsset());
    engine::Image* image = m_HudImage.Get();
    if (!sprite || !image) return;
    // Shares ownership of the sprite, so the panel's copy stays valid independently of the cache
    // entry.
    m_spriteBg = sprite->shared_from_this();
    engine::Color shown = image->GetColor();
    shown.a = 1.0f;
    image->SetColor(shown);
    image->SetSprite(m_spriteBg);
}

void Hud_Passive_Skill::ReleaseIcon() {
    RW_PATCH(Hud_Passive_Skill, ReleaseIcon);
    if (imgCache) ResCacheManager::Recycle(imgCache, false);
    // Cleared so that OnDisable followed by OnDestroy does not give the same entry back twice.
    imgCache = nullptr;
}

void Hud_Passive_Skill::OnDisable() {
    RW_PATCH(Hud_Passive_Skill, OnDisable);
    ReleaseIcon();
    if (engine::Image* image = m_HudImage.Get()) image->SetSprite(nullptr);
    m_spriteBg = nullptr;
}

void Hud_Passive_Skill::OnDestroy() {
    RW_PATCH(Hud_Passive_Skill, OnDestroy);
    ReleaseIcon();
}

void Hud_Passive_Skill::Fly(float t, float w, float s, float a) {
    RW_PATCH(Hud_Passive_Skill, Fly, t, w, s, a);
    const float scale = 1.0f + s * m_NowCurveRange;
    GetTransform()->SetLocalScale({scale, scale, scale});
    // Only y moves; x and z stay at the start. For a unit at y 0 the ends are 4.5 and 5.5, so t =
    // 0.5 and w = 0.2 with range 1 give 5.2. The alpha value is not used here.
    const float y = m_StartPos.y + (m_WorldTargetFinishPos.y - m_StartPos.y) * t + w * m_NowCurveRange;
    GetTransform()->SetPosition({m_StartPos.x, y, m_StartPos.z});
}

void Hud_Passive_Skill::Face() {
    RW_PATCH(Hud_Passive_Skill, Face);
    if (!HudManager::Instance().HudCamera()) return;
    // A fixed tilt of 45 degrees instead of a turn towards the camera, so the icon has the same
    // angle wherever it is on screen.
    GetTransform()->SetRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
}
