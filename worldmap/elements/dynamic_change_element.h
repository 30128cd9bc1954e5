/*
 * Turns world state into shader properties and keeps them in step with the element's life. Once a
 * model is loaded, RefreshChange collects its renderers and applies the current day-night, season
 * and camp values; from OnShow to OnHide the element is also registered with both managers for
 * later changes. Each visual change ends in WriteRenderers. Status changes run from SetStatus
 * through SetSurfaceStatus, which sets the selection and rhythm flags and opens or closes the
 * interaction window. The fade and the camera routine may fire late, so they test m_alive first.
 */
#pragma once
// DynamicChangeElement<T>: an element whose look follows the world. It tints the mesh renderers
// of its model by season, time of day and camp, and shows selection, a pulsing highlight (the
// rhythm) and a fade, through one material property block shared by every element of its class
// (per T), written renderer by renderer so that properties other code set survive. The model
// holder's change tests drop repeated season and day-night calls. It also carries the selection
// status of movable city buildings. Main thread only.

#include <cstdint>
#include <memory>

#include <stdexcept>

#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "util/game_utility_content_links.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_constant.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/environment_receivers.h"
#include "worldmap/elements/base/i_game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/element_base.h"

// Camp colours of server-driven elements.
class ICamp {
public:
    virtual ~ICamp() = default;
    virtual void SetCampColor(CampEnum campEnum) = 0;
};

// Only Normal, Selected and Move change the look or the window. None and Build are stored but
// leave both as they were.
enum class InternalCityStatus : std::int32_t { None = 0, Normal = 1, Build = 2, Selected = 3, Move = 4 };

template <class T>
class DynamicChangeElement : public ElementBase<T>, public ISeason, public IDayNight, public ICamp {
    using Base = ElementBase<T>;
    using EntityBase = WorldMapSystem::SceneEntityBase;

public:
    static constexpr float ALPHA_STATE_VALUE = 0.2f;
    static constexpr float ALPHA_END_VALUE = 1.0f;
    static constexpr float ALPHA_TWEEN_TIME = 0.3f;
    static constexpr float kBounceScale = 1.01f;
    static constexpr float kBounceSeconds = 0.1f;
    static constexpr const char* kTipsNodeName = "BuildingResTipsNode";

    // Same property name as KEY_MainColor and so the same id: the season and day-night passes
    // write one colour, and the later write wins.
    static inline const int _MainColor = engine::Shader::PropertyToID("_MainColor");
    static inline const int _Snow = engine::Shader::PropertyToID("_Snow");
    static inline const engine::Color nightColor{0.0f, 0.0f, 0.0f, 0.0f};
    static inline const int KEY_MainColor = engine::Shader::PropertyToID("_MainColor");
    static inline const int KEY_LamplightColor = engine::Shader::PropertyToID("_LamplightColor");
    static inline const int KEY_Selected = engine::Shader::PropertyToID("_Selected");
    static inline const int KEY_Rhythm = engine::Shader::PropertyToID("_Rhythm");
    static inline const int KEY_Alpha = engine::Shader::PropertyToID("_Alpha");
    static inline const int KEY_ReplaceColor = engine::Shader::PropertyToID("_ReplaceColor");

    explicit DynamicChangeElement(std::shared_ptr<const IMapPosTramsform> tramsform)
        : Base(std::move(tramsform)) {
        RW_PATCH_CTOR(DynamicChangeElement<T>, tramsform);
    }
    ~DynamicChangeElement() override {
        // Killed without completing, so the fade does not push an end value into an element being
        // destroyed. The setter's own check would not stop that, since m_alive still exists while
        // this body runs.
        if (m_alphaTween) m_alphaTween->Kill(false);
        if (m_bounceTween) m_bounceTween->Kill(false);
        // An element freed while shown leaves the lists it joined at its show.
        if (SeasonMgr* season = SeasonMgr::Existing()) season->RemoveElement(this);
        // The lookup is tested for null, so an element freed when the manager does not exist just
        // skips the removal.
        if (DayNightMgr* dayNight = DayNightMgr::Existing()) dayNight->RemoveElement(this);
    }

    // The class's shared block, made on first use; the tips node found by the last load.
    static engine::MaterialPropertyBlock& SharedBlock() {
        if (!_m_materialPropertyBlock)
            _m_materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
        return *_m_materialPropertyBlock;
    }
    static bool HasSharedBlock() { return _m_materialPropertyBlock != nullptr; }
    static engine::GameObject* TipsNode() { return m_TipsNode.Get(); }

    bool OnShow(engine::Transform* parent) override {
        RW_PATCH(DynamicChangeElement<T>, OnShow, parent);
        const bool shown = Base::OnShow(parent);
        // The element joins both managers even when the base show returns false; OnHide or the
        // destructor takes it out again.
        SeasonMgr::Instance().AddElement(this);
        DayNightMgr::Instance().AddElement(this);
        return shown;
    }

    void OnHide() override {
        RW_PATCH(DynamicChangeElement<T>, OnHide);
        Base::OnHide();
        SeasonMgr::Instance().RemoveElement(this);
        DayNightMgr::Instance().RemoveElement(this);
        // Comes after the base hide. If the element was selected or moving, this clears both flags
        // and closes the interaction window; if no renderers are left by then, only the fields
        // change.
        SetStatus(InternalCityStatus::Normal);
    }

    void OnEntityLoaded(bool isLoaded) override {
        RW_PATCH(DynamicChangeElement<T>, OnEntityLoaded, isLoaded);
        Base::OnEntityLoaded(isLoaded);
        // isLoaded is not tested here, because RefreshChange returns by itself when there is no
        // entity.
        RefreshChange(false);
        CreateResTipsDown();
    }

    void Destroy() override {
        RW_PATCH(DynamicChangeElement<T>, Destroy);
        Base::Destroy();
        // Both statics belong to all elements of T, so destroying one resets them for the rest.
        // The next write makes a new block, but TipsNode stays null until another load looks it
        // up. A reference from SharedBlock must not be kept across this call.
        m_TipsNode = {};
        _m_materialPropertyBlock.reset();
    }

    void RefreshChange(bool isRefresh) override {
        RW_PATCH(DynamicChangeElement<T>, RefreshChange, isRefresh);
        if (!this->Entity()) return;
        // Must come first: the passes below return without writing when there are no renderers.
        InitRenderers(isRefresh);
        const DayNightMgr& dayNight = DayNightMgr::Instance();
        // Day-night goes before season because both write the main colour. This pass uses the
        // current season alone, while the season pass blends from the previous season, so its
        // result has to be the one that stays.
        DayNightChange(dayNight.CurrentDayNight(), dayNight.DayNightOldRatio());
        const SeasonMgr& season = SeasonMgr::Instance();
        SeasonChange(season.PrevousSeason(), season.CurrentSeason(), season.CurrentRatio());
        CampColorProcess();
    }

    void SeasonChange(SeasonEnum preSeason, SeasonEnum season, float ratio) override {
        RW_PATCH(DynamicChangeElement<T>, SeasonChange, preSeason, season, ratio);
        IGameAsset* held = this->Entity();
        // The change test comes last, so the holder is not asked about a season that could not be
        // written anyway.
        if (!held || !held->renderers() || !held->IsSeasonChanged(preSeason, season, ratio)) return;
        const float dayNightRatio = DayNightMgr::Instance().DayNightOldRatio();
        const engine::Color color =
            engine::Color::Lerp(GetColor(preSeason, dayNightRatio), GetColor(season, dayNightRatio), ratio);
        const bool snow = preSeason == SeasonEnum::Winter || season == SeasonEnum::Winter;
        float snowValue = 0.0f;
        if (snow) {
            // Worked example with a snow value of 0.8 and ratio 0.25: leaving winter gives 0.8 +
            // (0 - 0.8) * 0.25 = 0.6, entering winter gives 0.2, and winter to winter stays at
            // 0.8. The clamp keeps a ratio outside 0 to 1 from overshooting.
            const float from = preSeason == SeasonEnum::Winter ? GetSnowValue() : 0.0f;
            const float to = season == SeasonEnum::Winter ? GetSnowValue() : 0.0f;
            snowValue = from + (to - from) * engine::Mathf::Clamp01(ratio);
        }
        WriteRenderers(true, [&](engine::MaterialPropertyBlock& block) {
            block.SetColor(_MainColor, color);
            // With no winter on either side the renderer keeps its last snow value. The snow
            // reaches 0 through the call with ratio 1 at the end of winter.
            if (snow) block.SetFloat(_Snow, snowValue);
        });
    }

    void DayNightChange(DayNightEnum dayNight, float dayNightRatio) override {
        RW_PATCH(DynamicChangeElement<T>, DayNightChange, dayNight, dayNightRatio);
        IGameAsset* held = this->Entity();
        if (!held || !held->renderers() || !held->IsDayNightChanged(dayNight, dayNightRatio)) return;
        const engine::Color color = GetColor(SeasonMgr::Instance().CurrentSeason(), dayNightRatio);
        // Ratio 0 gives nightColor, all zeros, and ratio 1 the full lamplight; 0.25 gives a
        // quarter of it.
        const engine::Color light = engine::Color::Lerp(nightColor, GetlightColor(), dayNightRatio);
        WriteRenderers(true, [&](engine::MaterialPropertyBlock& block) {
            block.SetColor(KEY_MainColor, color);
            block.SetColor(KEY_LamplightColor, light);
        });
    }

    void SetCampColor(CampEnum campEnum) override {
        RW_PATCH(DynamicChangeElement<T>, SetCampColor, campEnum);
        // Looked up once for all renderers. There is no change test here, so a repeated camp is
        // written again.
        const engine::Color color = GetCampCfgColor(campEnum);
        WriteRenderers(
            true, [&](engine::MaterialPropertyBlock& block) { block.SetColor(KEY_ReplaceColor, color); });
    }

    void CampColorProcess() {
        RW_PATCH(DynamicChangeElement<T>, CampColorProcess);
        // The cast gives null for missing data as well as for data of another kind, and such
        // elements keep their replacement colour.
        if (const auto* net = dynamic_cast<const NetElementDataBase*>(EntityBase::Data()))
            SetCampColor(net->camp);
    }

    void SetAlpha(float value) {
        RW_PATCH(DynamicChangeElement<T>, SetAlpha, value);
        // Disabled renderers are written too, as for selection and rhythm, so a part that is
        // enabled later already carries the right state.
        WriteRenderers(false,
                       [&](engine::MaterialPropertyBlock& block) { block.SetFloat(KEY_Alpha, value); });
    }

    bool IsSelected() const { return m_Selected; }
    void SetIsSelected(bool value) {
        RW_PATCH(DynamicChangeElement<T>, SetIsSelected, value);
        // An unchanged value returns before the renderers are touched, so repeated calls cost
        // nothing.
        if (value == m_Selected) return;
        m_Selected = value;
        WriteRenderers(false, [&](engine::MaterialPropertyBlock& block) {
            block.SetFloat(KEY_Selected, value ? 1.0f : 0.0f);
        });
    }
    bool IsRhythm() const { return m_Rhythm; }
    void SetIsRhythm(bool value) {
        RW_PATCH(DynamicChangeElement<T>, SetIsRhythm, value);
        if (value == m_Rhythm) return;
        m_Rhythm = value;
        WriteRenderers(false, [&](engine::MaterialPropertyBlock& block) {
            block.SetFloat(KEY_Rhythm, value ? 1.0f : 0.0f);
        });
    }

    InternalCityStatus Status() const { return m_Status; }
    void SetStatus(InternalCityStatus value) {
        RW_PATCH(DynamicChangeElement<T>, SetStatus, value);
        // Stored even when the surface status already matches and the next call returns early.
        // SetSurfaceStatus can also be called alone, so the two may differ.
        m_Status = value;
        SetSurfaceStatus(value);
    }
    InternalCityStatus SurfaceStatus() const { return m_SurfaceStatus; }
    void SetSurfaceStatus(InternalCityStatus value) {
        RW_PATCH(DynamicChangeElement<T>, SetSurfaceStatus, value);
        // Keeps a repeated status from opening the window again or restarting the bounce.
        if (value == m_SurfaceStatus) return;
        switch (value) {
            case InternalCityStatus::Normal:
                SetIsSelected(false);
                SetIsRhythm(false);
                WorldMapLinks::City().CloseInteractionWindow();
                break;
            case InternalCityStatus::Move:
                SetIsSelected(true);
                SetIsRhythm(true);
                WorldMapLinks::City().CloseInteractionWindow();
                break;
            case InternalCityStatus::Selected: {
                SetIsSelected(true);
                SetIsRhythm(false);
                OpenInnerWindow();
                const ElementDataBase* data = EntityBase::Data();
                // Only city buildings with a loaded model bounce; other elements just get the
                // selected look and the window.
                if (data && data->ElementType() == SceneElementType::InternalCity && this->Entity())
                    PressBounce();
                break;
            }
            case InternalCityStatus::None:
            case InternalCityStatus::Build:
                break;
        }
        // Stored last, so an OpenInnerWindow override still sees the former status. Such an
        // override must not set the same status again: the test at the top would not stop it and
        // the case would run anew.
        m_SurfaceStatus = value;
    }

    // Clicks go through only while no other action holds the map camera.
    void OnTouchClick() override {
        RW_PATCH(DynamicChangeElement<T>, OnTouchClick);
        const MapCameraController* camera = MapCameraController::Instance();
        // A missing camera counts as no action, so the click goes through.
        if (camera && (camera->StateBits() & MapConstant::ActionOther) != 0) return;
        Base::OnTouchClick();
    }

    void InEditable() override {
        RW_PATCH(DynamicChangeElement<T>, InEditable);
        Base::InEditable();
        // Started before the status opens the window: the routine waits two frames before it reads
        // the window's position, which gives OpenInnerWindow time to bring it up.
        VerifyCityPostion();
        SetStatus(InternalCityStatus::Selected);
        SetSurfaceStatus(InternalCityStatus::Selected);
    }

    void OutEditable() override {
        RW_PATCH(DynamicChangeElement<T>, OutEditable);
        Base::OutEditable();
        SetStatus(InternalCityStatus::Normal);
        SetSurfaceStatus(InternalCityStatus::Normal);
    }

    // Two frames later the camera focuses on the interaction window; nothing when the element is
    // gone by then, or when there is no root component to run the routine on.
    void VerifyCityPostion() {
        RW_PATCH(DynamicChangeElement<T>, VerifyCityPostion);
        engine::MonoBehaviour* host = GameUtilityContentLinks::GameEntry()->Instance();
        if (!host) return;
        // The routine gets a weak_ptr by value and no pointer to the element, so it neither keeps
        // the element alive nor touches it after its end.
        host->StartCoroutine(FocusAfterTwoFrames(std::weak_ptr<bool>(m_alive)));
    }

    // The fade tween, made on first use and kept for replays.
    std::shared_ptr<engine::Tweener<float>> AlphaTween() {
        RW_PATCH(DynamicChangeElement<T>, AlphaTween);
        if (!m_alphaTween) {
            // Captured weakly on purpose. A shared copy in the setter would keep the flag alive as
            // long as the tween, and the expired test could never succeed.
            std::weak_ptr<bool> alive = m_alive;
            // Runs from 0.2 to 1.0 in 0.3 s; with linear ease the alpha is 0.6 after 0.15 s.
            m_alphaTween = engine::DOTween::To([] { return ALPHA_STATE_VALUE; },
                                               engine::Owned(m_alive,
                                                             [this, alive](const float& v) {
                                                                 if (!alive.expired()) SetAlpha(v);
                                                             }),
                                               ALPHA_END_VALUE, ALPHA_TWEEN_TIME);
            // Without auto-kill the finished tween stays usable, which the cached pointer relies
            // on for replays.
            m_alphaTween->SetEase(engine::Ease::Linear).SetAutoKill(false);
        }
        return m_alphaTween;
    }
    const engine::TweenPtr& BounceTween() const { return m_bounceTween; }

protected:
    const IGameAsset::RendererList* renderers() {
        IGameAsset* held = this->Entity();
        return held ? held->renderers() : nullptr;
    }

    virtual void InitRenderers(bool isInit) {
        RW_PATCH(DynamicChangeElement<T>, InitRenderers, isInit);
        if (IGameAsset* held = this->Entity()) held->InitRenderers(isInit);
    }

    // The default reads the InternalCity settings whatever T is. A subclass with its own look
    // overrides this together with GetSnowValue and GetlightColor.
    virtual engine::Color GetColor(SeasonEnum season, float ratio) {
        RW_PATCH(DynamicChangeElement<T>, GetColor, season, ratio);
        const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
        // White is the fallback tint when there are no settings or no season.
        if (!cfg || season == SeasonEnum::None) return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        return cfg->InternalCity.GetColor(season, ratio);
    }
    virtual float GetSnowValue() {
        RW_PATCH(DynamicChangeElement<T>, GetSnowValue);
        const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
        return cfg ? cfg->InternalCity.Snow : 0.0f;
    }
    virtual engine::Color GetlightColor() {
        RW_PATCH(DynamicChangeElement<T>, GetlightColor);
        const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
        return cfg ? cfg->InternalCity.Lamplight : engine::Color{};
    }
    virtual void OpenInnerWindow() { RW_PATCH(DynamicChangeElement<T>, OpenInnerWindow); }
    virtual void CreateResTipsDown() {
        RW_PATCH(DynamicChangeElement<T>, CreateResTipsDown);
        // Searches the scene only while the shared ref is empty, so one successful load serves all
        // elements of T. A failed search is tried again at the next load.
        if (!m_TipsNode.Get())
            m_TipsNode = engine::Ref<engine::GameObject>(engine::GameObject::Find(kTipsNodeName));
    }
    virtual engine::Color GetCampCfgColor(CampEnum camp) {
        RW_PATCH(DynamicChangeElement<T>, GetCampCfgColor, camp);
        const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
        if (!cfg) return engine::Color{};
        // A camp missing from the table gives a default colour instead of an exception that would
        // break off the whole refresh.
        try {
            return cfg->CampColor.Item(camp);
        } catch (const std::invalid_argument&) {
            return engine::Color{};
        }
    }

private:
    // Each existing renderer (enabled ones only when asked) gets the shared block with its own
    // properties copied in first.
    template <class Set>
    void WriteRenderers(bool enabledOnly, const Set& set) {
        const IGameAsset::RendererList* list = renderers();
        if (!list) return;
        engine::MaterialPropertyBlock& block = SharedBlock();
        for (const engine::Ref<engine::MeshRenderer>& ref : *list) {
            engine::MeshRenderer* r = ref.Get();
            if (!r || (enabledOnly && !r->Enabled())) continue;
            // Has to come before the new values are set, since it replaces the content of the
            // shared block. Without it, values of the previous renderer would leak into this one
            // and its other properties would be lost.
            r->GetPropertyBlock(block);
            set(block);
            r->SetPropertyBlock(block);
        }
    }

    // The model swells to 1.01 times its scale over 0.1 s and returns.
    void PressBounce() {
        IGameAsset* held = this->Entity();
        engine::Transform* t = held ? held->Trans() : nullptr;
        if (!t) return;
        // A bounce still running is put back at its start first, so that presses never add up.
        if (m_bounceTween) {
            m_bounceTween->Rewind();
            m_bounceTween->Kill(false);
        }
        // Read only after the rewind. A second press that caught the model at 1.005 would
        // otherwise take that as its base and return to 1.005 instead of 1.
        const engine::Vector3 from = t->LocalScale();
        auto tween = engine::DOScale(t, from * kBounceScale, kBounceSeconds);
        // With auto-kill on, the tween would be gone on completion and could not play backwards.
        tween->SetAutoKill(false);
        // The callback is stored in the tween itself, so a shared_ptr here would form a cycle and
        // the tween would never be freed.
        std::weak_ptr<engine::Tween> weak = tween;
        tween->OnComplete(engine::Unowned([weak] {
            if (auto self = weak.lock()) self->PlayBackwards();
        }));
        m_bounceTween = tween;
    }

    static engine::Coroutine FocusAfterTwoFrames(std::weak_ptr<bool> alive) {
        auto first = engine::NextFrame();
        co_await first;
        auto second = engine::NextFrame();
        co_await second;
        // Tested only after both waits, because the element may be destroyed during either frame.
        if (alive.expired()) co_return;
        engine::Vector3 at;
        MapCameraController* camera = MapCameraController::Instance();
        // The position is used only when the call returns true, and just its x and z go to the
        // camera.
        if (!camera || !WorldMapLinks::City().InteractionWindowPosition(at)) co_return;
        camera->FocusPostion(at.x, at.z, nullptr);
    }

    static inline std::unique_ptr<engine::MaterialPropertyBlock> _m_materialPropertyBlock;
    static inline engine::Ref<engine::GameObject> m_TipsNode;

    bool m_Selected = false;
    bool m_Rhythm = false;
    InternalCityStatus m_Status = InternalCityStatus::Normal;
    // Starts at Normal like m_Status, so a first request for Normal returns early and does not
    // close a window another element may have open.
    InternalCityStatus m_SurfaceStatus = InternalCityStatus::Normal;
    // Members are destroyed in reverse order, so m_alive, declared last, expires before the tweens
    // are released.
    std::shared_ptr<engine::Tweener<float>> m_alphaTween;
    engine::TweenPtr m_bounceTween;
    // Routines and tween setters that outlive the element do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
