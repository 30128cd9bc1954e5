// The player's and the monster's head bars.

#include "modes/action/act_head_module.h"

#include "assets/i_res_cache.h"
#include "assets/image_cache.h"
#include "assets/res_cache_manager.h"
#include "config/generated/records/Arpghero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_buffs_container.h"
#include "modes/action/act_dropped.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene_links.h"
#include "modes/action/act_server_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"

// ---- the shared bar ----

ActHeadBarModule::ActHeadBarModule(std::string url) : resUrl(std::move(url)) {}

// The update manager holds this module by pointer, so the registration must end before the object
// does.
ActHeadBarModule::~ActHeadBarModule() {
    if (m_registered) MapCsUpdateMgr::UnregisterLateUpdate(this);
}

// The result is not clamped: a part above the whole gives more than 1.
float ActHeadBarModule::Fill(double part, double whole) {
    return whole > 0.0 ? static_cast<float>(part / whole) : 0.0f;
}

void ActHeadBarModule::Register() {
    if (!m_registered) MapCsUpdateMgr::RegisterLateUpdate(this);
    m_registered = true;
}

// Three cases: a loaded bar is registered again and refilled, a load under way is left to finish,
// and otherwise the load starts. The base call comes first so that IsShowing is already set if the
// loader calls back at once.
void ActHeadBarModule::Show() {
    RW_PATCH(ActHeadBarModule, Show);
    ActBaseModule::Show();
    if (widget) {
        Register();
        OnInitUI();
        return;
    }
    // The flag stays set after the load has ended; Dispose clears it so that a later Show can load
    // again.
    if (IsStartLoading) return;
    IsStartLoading = true;
    // The callback captures this, so it is tied to a token that the module holds and that Dispose
    // lets go of.
    m_loadToken = std::make_shared<int>(0);
    auto done = engine::Owned(m_loadToken, [this](engine::GameObject* obj) { OnLoaded(obj); });
    // With a loader set, resCache stays null and Dispose has nothing to recycle.
    if (LoadBar) {
        LoadBar(resUrl, done);
        return;
    }
    // An unusable cache is turned into a null instance, which OnLoaded ignores.
    resCache = ResCacheManager::LoadPrefab(
        resUrl,
        [done](IResCache* cache) mutable { done(cache && cache->IsUsable() ? cache->Instanc() : nullptr); },
        nullptr, eResCachePolicy::ReferenceCache, 60.0f);
}

// The order matters: the object and widget references are stored first, OnBarLoaded then takes the
// slots from the widget, and OnInitUI fills those slots.
void ActHeadBarModule::OnLoaded(engine::GameObject* obj) {
    if (!obj) return;
    gameObject = obj;
    uiTransform = obj->GetTransform();
    widget = obj->GetComponent<UIWidget>();
    ActBattleUI* ui = ActBattleUI::Inst();
    parentTransform = ui ? ui->HeadContainer.Get() : nullptr;
    // The false keeps the template's local placement instead of its world placement; the scale is
    // then set to 1 explicitly.
    if (engine::Transform* parent = parentTransform.Get()) obj->GetTransform()->SetParent(parent, false);
    obj->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    Register();
    OnBarLoaded();
    OnInitUI();
    // This has to follow OnInitUI, which may switch the object on while filling it.
    if (!IsShowing) obj->SetActive(false);  // hidden while it loaded
}

// The instance and its slots are kept, so the next Show refills the same bar without loading.
void ActHeadBarModule::Hide() {
    RW_PATCH(ActHeadBarModule, Hide);
    ActBaseModule::Hide();
    if (m_registered) MapCsUpdateMgr::UnregisterLateUpdate(this);
    m_registered = false;
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
}

void ActHeadBarModule::SetActive(bool active) {
    RW_PATCH(ActHeadBarModule, SetActive, active);
    ActBaseModule::SetActive(active);
    // A hidden bar must not appear through this call, so the object is touched only while the
    // module is showing.
    if (IsShowing && gameObject) gameObject->SetActive(active);
}

// Gives the cache back and forgets the instance, so that a later Show starts from the load again.
void ActHeadBarModule::Dispose() {
    RW_PATCH(ActHeadBarModule, Dispose);
    ActBaseModule::Dispose();
    if (resCache) resCache->Recycle(true);
    resCache = nullptr;
    m_loadToken = nullptr;
    widget = nullptr;
    gameObject = nullptr;
    uiTransform = nullptr;
    parentTransform = nullptr;
    IsStartLoading = false;
}

// Runs in the late frame, after the ordinary updates that move the entity, so the bar does not
// trail behind by a frame.
void ActHeadBarModule::LateUpdate(float dt) {
    RW_PATCH(ActHeadBarModule, LateUpdate, dt);
    if (!gameObject || !entity) return;
    const auto& project = ActSceneLinks::Get().worldToUIPoint;
    // Without a projection or an entity transform the point is (0, 0), and the bar sits 70 units
    // above the container's origin.
    const engine::Transform* t = entity->transform.Get();
    const engine::Vector2 p =
        project && t ? project(t->Position(), parentTransform.Get()) : engine::Vector2{};
    // A projected point of (120, 40) places the bar at (120, 110).
    const engine::Vector3 at{p.x, p.y + kAbove, 0.0f};
    if (auto* rect = gameObject->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition3D(at);
    else
        gameObject->GetTransform()->SetLocalPosition(at);
    // The subclass hook runs after placement; the player's bar uses it to advance its buff
    // cooldowns.
    OnPlaced();
}

// ---- the player's bar ----

ActHeadModule::ActHeadModule() : ActHeadBarModule("Assets/Art/Prefab/ActFight/ActPlayerHead.prefab") {}

bool ActHeadModule::IsSafeIconName(const std::string& name) {
    RW_PATCH_STATIC(ActHeadModule, IsSafeIconName, name);
    return ActDroppedItem::IsSafeIconName(name);
}

// A slot that is missing or holds another component type casts to null. The methods that use the
// slots test each one, so a template without a slot loses just that part of the bar.
void ActHeadModule::OnBarLoaded() {
    RW_PATCH(ActHeadModule, OnBarLoaded);
    UIWidget* w = widget.Get();
    if (!w) return;
    HPText = dynamic_cast<engine::Text*>(w->Get(KEY::HPText_Text));
    HPFill = dynamic_cast<ImageCache*>(w->Get(KEY::HPFill_ImageCache));
    MoraleFill = dynamic_cast<ImageCache*>(w->Get(KEY::MoraleFill_ImageCache));
    Buffs_PlayerBuffsContainer = dynamic_cast<PlayerBuffsContainer*>(w->Get(KEY::Buffs_PlayerBuffsContainer));
}

void ActHeadModule::OnInitUI() {
    RW_PATCH(ActHeadModule, OnInitUI);
    UIWidget* w = widget.Get();
    if (!w || !entity || !entity->Model) return;
    // Switched on before filling; the OnRefresh at the end switches it off again when the entity
    // has no HP left.
    gameObject->SetActive(true);
    const ActEntityModel& m = *entity->Model;
    // The name is written only if the slot really holds a Text component.
    if (dynamic_cast<engine::Text*>(w->Get(KEY::Txt_NikeName_Text)))
        w->SetText(KEY::Txt_NikeName_Text, m.nikeName);
    if (m.arpgHeroConf && w->Get(KEY::CareerIcon_Image)) {
        const std::string& icon = m.arpgHeroConf->careerIcon;
        // The name comes from the table: one that would leave the icon folder loads nothing.
        if (IsSafeIconName(icon))
            w->SetSprite(KEY::CareerIcon_Image, "ActFight/" + icon, nullptr, false, ImageFormatType::png);
        else
            P::LogError("career icon name refused: '" + icon + "'");
    }
    // The fill's sprite depends on the side: one for the own team, another for all others.
    if (ImageCache* fill = HPFill.Get())
        fill->SetAtlasSprite(ActBattlingAtlasKey::AtlasName,
                             entity->IsMyTeam() ? ActBattlingAtlasKey::img_jindu_shang01
                                                : ActBattlingAtlasKey::img_jindu_shang02,
                             false);
    OnRefresh();
}

// initHp serves as the current HP here: 3000 of 12000 gives a fill of 0.25, and 0 hides the whole
// bar.
void ActHeadModule::OnRefresh() {
    RW_PATCH(ActHeadModule, OnRefresh);
    if (!gameObject || !entity || !entity->Model) return;
    const ActEntityModel& m = *entity->Model;
    // The true asks for abbreviation even when IsFloatingSuffix is off, so 250000 reads "25.00万".
    if (engine::Text* text = HPText.Get()) text->SetText(ActGameConfig::ConvertText(m.initHp, true));
    if (ImageCache* fill = HPFill.Get())
        fill->SetFillAmount(Fill(static_cast<double>(m.initHp), static_cast<double>(m.maxHp)));
    if (ImageCache* fill = MoraleFill.Get()) fill->SetFillAmount(Fill(m.shiQi, m.maxShiQi));
    gameObject->SetActive(m.initHp > 0);
}

// Adding needs the whole buff record, while removing goes by bufferId alone.
void ActHeadModule::OnAddOrDelBuff(const BufferInfo& buffInfo, bool isAdd) {
    RW_PATCH(ActHeadModule, OnAddOrDelBuff, buffInfo, isAdd);
    PlayerBuffsContainer* list = Buffs_PlayerBuffsContainer.Get();
    if (!list) return;
    if (isAdd)
        list->AddBuff(buffInfo);
    else
        list->RemoveBuff(buffInfo.bufferId);
}

void ActHeadModule::Hide() {
    RW_PATCH(ActHeadModule, Hide);
    // The buff icons are released while the list is still at hand, before the base class switches
    // the bar off.
    if (PlayerBuffsContainer* list = Buffs_PlayerBuffsContainer.Get()) list->Release();
    ActHeadBarModule::Hide();
}

void ActHeadModule::OnPlaced() {
    // Cooldowns are measured against the server clock, not against the frame time, so uneven
    // frames add no drift.
    if (PlayerBuffsContainer* list = Buffs_PlayerBuffsContainer.Get())
        list->UpdateBuffCd(ActServerClock::Now());
}

// ---- the monster's bar ----

ActMonsterHeadModule::ActMonsterHeadModule()
    : ActHeadBarModule("Assets/Art/Prefab/ActFight/ActMonsterHead.prefab") {}

// With the IsShowMonsterHead switch off the request is dropped before it reaches the base class.
void ActMonsterHeadModule::TryShow() {
    RW_PATCH(ActMonsterHeadModule, TryShow);
    if (ActGameConfig::IsShowMonsterHead) ActBaseModule::TryShow();
}

void ActMonsterHeadModule::TryHide() {
    RW_PATCH(ActMonsterHeadModule, TryHide);
    if (ActGameConfig::IsShowMonsterHead) ActBaseModule::TryHide();
}

void ActMonsterHeadModule::OnBarLoaded() {
    RW_PATCH(ActMonsterHeadModule, OnBarLoaded);
    if (UIWidget* w = widget.Get()) HPFill = dynamic_cast<ImageCache*>(w->Get(KEY::HPFill_ImageCache));
}

// Sets the team's sprite and leaves visibility wholly to OnRefresh, unlike the player's bar, which
// is switched on first.
void ActMonsterHeadModule::OnInitUI() {
    RW_PATCH(ActMonsterHeadModule, OnInitUI);
    if (!entity) return;
    if (ImageCache* fill = HPFill.Get())
        fill->SetAtlasSprite(
            ActBattlingAtlasKey::AtlasName,
            entity->IsMyTeam() ? ActBattlingAtlasKey::img_gcxt04 : ActBattlingAtlasKey::img_gcxt03, false);
    OnRefresh();
}

void ActMonsterHeadModule::OnRefresh() {
    RW_PATCH(ActMonsterHeadModule, OnRefresh);
    if (!gameObject || !entity || !entity->Model) return;
    const ActEntityModel& m = *entity->Model;
    if (ImageCache* fill = HPFill.Get())
        fill->SetFillAmount(Fill(static_cast<double>(m.initHp), static_cast<double>(m.maxHp)));
    // With IsShowHurtMonsterHead on, 500 of 500 HP is hidden, 499 of 500 is shown and 0 of 500 is
    // hidden; with it off, a full bar is shown too.
    bool visible = m.initHp > 0;
    if (ActGameConfig::IsShowHurtMonsterHead) visible = visible && m.initHp < m.maxHp;
    // The object is switched only when its state really changes, as refreshes can repeat with the
    // same result.
    if (gameObject->ActiveSelf() != visible) gameObject->SetActive(visible);
}
