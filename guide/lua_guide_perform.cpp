/*
 * Presents one guide step at a time, over the UI or over the world. Begin passes a step to
 * BeginGuide, which points mask and finger at registered tags when BuildIndex is below 1, and
 * otherwise listens for city and world clicks and leaves the target to Update. Update searches
 * until build is set and keeps the clip on center's screen position. End drops the listeners and
 * the target. The script functions taken by the static Init are told of begin and end.
 */
#include "guide/lua_guide_perform.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "guide/framework/dictionary_ex.h"
#include "guide/framework/guide_manager.h"
#include "guide/guide_links.h"
#include "guide/lua_guide_manager.h"
#include "script/lua/script_binder.h"
#include "ui/framework/ui_links.h"
#include "util/p.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/i_game_asset.h"

namespace Game::Guide {

namespace {

using WorldEntity = WorldMapSystem::SceneEntityBase;

// The loaded entity object of a world element; null when it has none.
engine::GameObject* GuideEntityObject(const WorldEntity* element) {
    IGameAsset* asset = element ? element->Entity() : nullptr;
    return asset ? asset->Obj() : nullptr;
}

// The first registered world element (in the registry's order) that the predicate takes.
template <class Pred>
WorldEntity* GuideFindElement(Pred&& pred) {
    WorldEntity* found = nullptr;
    VexaLib::Guide::Dictionary_Ex::TryFind(
        SceneElementRegistry::dict.ElementDict,
        [&](WorldEntity* e) { return e && e->Data() && pred(*e->Data()); }, found);
    return found;
}

// A null cfg calls fn without arguments, as End does. Script errors are logged here, so they
// cannot stop a step from beginning or ending.
void GuideCallLogged(const lua::LuaRef& fn, const std::shared_ptr<GuideCfg>* cfg) {
    try {
        if (cfg)
            fn.Call<void>(*cfg);
        else
            fn.Call<void>();
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

}  // namespace

// m_firstRun starts true again instead of being copied, so the copy shows its own mask and
// follower on its first Begin. The world click ids are not in the list either.
LuaGuidePerform::LuaGuidePerform(const LuaGuidePerform& other)
    : DefaultGuidePerform(other),
      m_firstRun(true),
      mask_img(other.mask_img),
      click_follow(other.click_follow),
      isRun(other.isRun),
      m_maskLayer(other.m_maskLayer),
      LabBgConstraint(other.LabBgConstraint),
      thisCavnas(other.thisCavnas),
      RendererLayer(other.RendererLayer),
      defLayer(other.defLayer) {}

LuaGuidePerform* LuaGuidePerform::Instance() {
    RW_PATCH_STATIC(LuaGuidePerform, Instance);
    if (!_Instance) {
        if (engine::GameObject* go = engine::GameObject::Find("UIRoot/GuideCanvas"))
            _Instance = go->GetComponent<LuaGuidePerform>();
    }
    return _Instance.Get();
}

void LuaGuidePerform::Init(const lua::LuaRef& table) {
    RW_PATCH_STATIC(LuaGuidePerform, Init, table);
    // A Begin function marks Init as done until OnDestroy empties it, after which Init is accepted
    // again. The test comes before anything is read, so a refused call leaves the functions as
    // they were.
    if (lua_Begin.IsFunction()) throw std::logic_error("重复初始化!");
    LuaGuideCalls::CheckTable(table);
    lua_Begin = table.Get("Begin");
    lua_End = table.Get("End");
}

void LuaGuidePerform::Awake() {
    RW_PATCH(LuaGuidePerform, Awake);
    DefaultGuidePerform::Awake();
    _Instance = this;
    // Kept so that BeginGuide can go back to this source for a step without a finger target.
    if (click_follow) defSource = click_follow->GetSource(0);
}

void LuaGuidePerform::OnDestroy() {
    RW_PATCH(LuaGuidePerform, OnDestroy);
    DefaultGuidePerform::OnDestroy();
    DropWorldClicks();
    lua_Begin = lua::LuaRef();
    lua_End = lua::LuaRef();
}

void LuaGuidePerform::Begin(const VexaLib::Guide::GuideCfgPtr& cfg) {
    RW_PATCH(LuaGuidePerform, Begin, cfg);
    // Comes before the isRun test, so the first Begin shows the mask and follower even when no
    // step starts.
    if (m_firstRun) {
        if (mask_img) mask_img->SetEnabled(true);
        if (click_follow) click_follow->GetGameObject()->SetActive(true);
        m_firstRun = false;
    }
    if (!isRun || isExecute) return;
    auto game = std::dynamic_pointer_cast<GuideCfg>(cfg);
    if (!game) {
        P::LogError("LuaGuidePerform: a step that is no GuideCfg cannot begin");
        return;
    }
    BeginGuide(game);
}

// Reuses slot 0, so the follower does not gather one more source with each step.
void LuaGuidePerform::SetFollowSource(const engine::ConstraintSource& source) {
    if (!click_follow) return;
    if (click_follow->sourceCount() == 0)
        click_follow->AddSource(source);
    else
        click_follow->SetSource(0, source);
}

// isExecute is set first, which makes Begin refuse further steps. BuildIndex 0 takes the tag
// branch, where the targets are looked up now; BuildIndex 12 takes the world branch, where Update
// finds the target later. The object is made active before the script's Begin runs.
void LuaGuidePerform::BeginGuide(const std::shared_ptr<GuideCfg>& cfg) {
    isExecute = true;
    currenCfg = cfg;
    SetLayer(*cfg);
    if (cfg->BuildIndex() < 1) {
        VexaLib::Guide::GuideManager& facade = VexaLib::Guide::GuideManager::Instance();
        // An unknown tag gives null quietly; a throwing lookup is logged and also gives null, so
        // the step begins without that target.
        auto lookUp = [&facade](const std::string& tag) -> VexaLib::Guide::IGuideTag* {
            try {
                VexaLib::Guide::IGuideTag* entry = nullptr;
                return facade.TryGetValue(tag, entry) ? entry : nullptr;
            } catch (const std::exception&) {
                P::LogError("Guide Tag" + tag);
                return nullptr;
            }
        };
        VexaLib::Guide::IGuideTag* click = lookUp(cfg->ClickTag());
        VexaLib::Guide::IGuideTag* mask = lookUp(cfg->MaskTag());
        VexaLib::Guide::IGuideTag* finger = cfg->FingerTag().empty() ? nullptr : lookUp(cfg->FingerTag());
        engine::Component* fingerComponent = finger ? finger->Component() : nullptr;
        if (fingerComponent)
            SetFollowSource(engine::ConstraintSource{fingerComponent->GetTransform(), 1.0f});
        else
            SetFollowSource(defSource);
        SetTarget(click ? click->Component() : nullptr);
        SetMask(mask ? mask->Component() : nullptr);
    } else {
        // Tells DropWorldClicks that there are two listeners to remove. The handlers ignore which
        // building or element was hit: a click on either event completes the step.
        m_regCityClick = true;
        m_cityClickId = GuideLinks::City().AddCityClick(engine::Owned(this, [this] { OnClcikCity(); }));
        m_entityClickId = SceneElementRegistry::OnClick.AddListener(
            engine::Owned(this, [this](WorldEntity*) { OnClickEnity(); }));
        SetTipsActive(false);
    }
    const engine::Vector2 tips = cfg->TipsOffsetPos();
    if (LabBgConstraint) LabBgConstraint->translationOffset = engine::Vector3{tips.x, tips.y, 0.0f};
    if (Pos_RectTransform) Pos_RectTransform->SetAnchoredPosition(cfg->OffsetPos());
    GetGameObject()->SetActive(true);
    GuideCallLogged(lua_Begin, &cfg);
}

void LuaGuidePerform::OnClcikCity() {
    RW_PATCH(LuaGuidePerform, OnClcikCity);
    Accomplish();
}

void LuaGuidePerform::OnClickEnity() {
    RW_PATCH(LuaGuidePerform, OnClickEnity);
    Accomplish();
}

void LuaGuidePerform::DropWorldClicks() {
    // End and OnDestroy both come here, so the flag lets the second call return without touching
    // the listeners.
    if (!m_regCityClick) return;
    GuideLinks::City().RemoveCityClick(m_cityClickId);
    SceneElementRegistry::OnClick.RemoveListener(m_entityClickId);
    m_cityClickId = 0;
    m_entityClickId = 0;
    m_regCityClick = false;
}

void LuaGuidePerform::End() {
    RW_PATCH(LuaGuidePerform, End);
    // Update searches only while build is empty, so clearing both makes the next step look for its
    // own target.
    build = nullptr;
    center = nullptr;
    DropWorldClicks();
    DefaultGuidePerform::End();
    GuideCallLogged(lua_End, nullptr);
}

void LuaGuidePerform::SetLayer(const GuideCfg& cfg) {
    RW_PATCH(LuaGuidePerform, SetLayer, cfg);
    // IsLayer 0 gives defLayer, 5 gives 5.
    const int order = cfg.IsLayer() < 1 ? defLayer : cfg.IsLayer();
    if (thisCavnas) thisCavnas->SetSortingOrder(order);
    for (const engine::Ref<engine::Renderer>& renderer : RendererLayer)
        if (renderer) renderer->SetSortingOrder(order);
}

void LuaGuidePerform::SetWidget(float widget) {
    RW_PATCH(LuaGuidePerform, SetWidget, widget);
    if (!LabBgConstraint) return;
    LabBgConstraint->weight = widget;
    if (currenCfg) {
        const engine::Vector2 tips = currenCfg->TipsOffsetPos();
        LabBgConstraint->translationOffset = engine::Vector3{tips.x, tips.y, 0.0f};
    }
}

// build is set even when the entity has no Center child. That ends the search in Update, so the
// error does not come back every frame.
void LuaGuidePerform::PointAt(engine::GameObject* entity) {
    build = entity;
    center = entity->GetTransform()->Find("Center");
    if (!center) P::LogError(entity->Name() + " No Find Child Node :Center");
}

// Called on each Update while build is empty, so an entity that is still loading is picked up once
// its object exists. With BuildIndex 12, StyleType 3 takes the world element whose Id is 12;
// another style tries city building 12, then a world element whose BuildingId is 12. StyleType 4
// falls back to SlotId when center is still empty.
void LuaGuidePerform::FindWorldTarget(const GuideCfg& cfg) {
    const std::int32_t index = cfg.BuildIndex();
    if (index >= 1) {
        if (cfg.StyleType() == 3) {
            if (!center) {
                WorldEntity* element =
                    GuideFindElement([index](const ElementDataBase& d) { return d.Id() == index; });
                if (engine::GameObject* go = GuideEntityObject(element)) PointAt(go);
            }
        } else {
            if (engine::GameObject* go = GuideLinks::City().FindBuildingEntity(index)) PointAt(go);
            if (!center) {
                WorldEntity* element =
                    GuideFindElement([index](const ElementDataBase& d) { return d.BuildingId() == index; });
                if (engine::GameObject* go = GuideEntityObject(element)) PointAt(go);
            }
        }
    }
    if (cfg.StyleType() == 4 && !center) {
        if (MapGameController::Instance().IsShowing() && SlotId >= 1) {
            if (MapConfigMgr::Instance().GetMapSlotData(SlotId).id >= 1) {
                const std::int32_t slot = SlotId;
                WorldEntity* element =
                    GuideFindElement([slot](const ElementDataBase& d) { return d.Id() == slot; });
                if (engine::GameObject* go = GuideEntityObject(element)) PointAt(go);
            }
        } else if (engine::RectTransform* clip = clip_RectTransform.Get()) {
            // With the map hidden or SlotId below 1 there is no slot to point at, so the clip
            // shrinks to zero size at its anchor.
            clip->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
            clip->SetAnchoredPosition3D(engine::Vector3{0.0f, 0.0f, 0.0f});
        }
    }
}

void LuaGuidePerform::Update() {
    RW_PATCH(LuaGuidePerform, Update);
    DefaultGuidePerform::Update();
    auto cfg = std::dynamic_pointer_cast<GuideCfg>(currenCfg);
    if (cfg && !build) FindWorldTarget(*cfg);
    engine::Transform* target = center.Get();
    engine::RectTransform* clip = clip_RectTransform.Get();
    // center can be empty here, after a search without result or in a tag step; the clip is then
    // left as it is.
    if (!target || !clip || !m_maskLayer) return;
    // Repeated each frame, so the clip follows when the target or the camera moves. If no screen
    // point comes back, the clip keeps its last position.
    clip->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    if (auto at = UILinks::WorldMapCamera().WorldToScreenPoint(*target, *m_maskLayer, *clip))
        clip->SetAnchoredPosition(*at);
}

void LuaGuidePerform::BindScript(ScriptBinder& b) {
    b.Class<LuaGuidePerform>()
        .Base<VexaLib::Guide::DefaultGuidePerform>()
        .Base<VexaLib::Guide::IGuidePerform>()
        .StaticProperty("Instance", &LuaGuidePerform::Instance)
        .Static("Init", &LuaGuidePerform::Init)
        .StaticField("SlotId", &LuaGuidePerform::SlotId)
        .Field("isRun", &LuaGuidePerform::isRun)
        .Field("defLayer", &LuaGuidePerform::defLayer)
        .Method("SetWidget", &LuaGuidePerform::SetWidget);
}

}  // namespace Game::Guide
