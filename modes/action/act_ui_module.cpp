// The hit counter module.

#include "modes/action/act_ui_module.h"

#include "assets/g_object_pool.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"

namespace {

// Get and Release must use the same key for an item to return to the pool it came from.
const std::string& ActBehitKey() {
    static const std::string key(GObjectPool_KEY::ActBehit);
    return key;
}

// UI nodes are placed by anchored position; a node without a RectTransform falls back to its local
// position.
void ActUIPanelAt(engine::Transform* t, engine::Vector3 p) {
    if (!t) return;
    if (auto* rect = t->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition3D(p);
    else
        t->SetLocalPosition(p);
}

}  // namespace

// Constructor and destructor are defined in this file because the header only forward-declares
// ActBehitItem, and unique_ptr needs the full type to delete it.
ActUIModule::ActUIModule() = default;

ActUIModule::~ActUIModule() {
    // Covers a module destroyed without Hide, since the update manager was handed this pointer.
    if (m_registered) MapCsUpdateMgr::UnregisterLateUpdate(this);
}

std::unique_ptr<ActBehitItem> ActUIModule::OnCreateActBehit(const std::string& key) {
    RW_PATCH_STATIC(ActUIModule, OnCreateActBehit, key);
    ActBattleUI* ui = ActBattleUI::Inst();
    engine::Transform* tmpl = ui ? ui->ActBehitItem.Get() : nullptr;
    if (!tmpl) return nullptr;
    return std::make_unique<ActBehitItem>(engine::Object::Instantiate(tmpl->GetGameObject()));
}

// Whatever Release leaves in the pointer, it ends up null, so a second call does nothing.
void ActUIModule::GiveBack() {
    if (atkBitHit) Pool::GObjectPool<ActBehitItem>::Release(ActBehitKey(), atkBitHit);
    atkBitHit.reset();
}

void ActUIModule::ClearBetHitNum() {
    RW_PATCH(ActUIModule, ClearBetHitNum);
    if (!isAtkBeHit) return;
    isAtkBeHit = false;
    GiveBack();
}

// Only the first entry of the player's role counts, and no entry means 0. Successive counts of 3,
// 5 and 0 take an item from the pool, change its number, then give it back.
void ActUIModule::SetBetHitNum(const std::vector<AtkInfo>& atkInfos) {
    RW_PATCH(ActUIModule, SetBetHitNum, atkInfos);
    std::int32_t count = 0;
    for (const AtkInfo& info : atkInfos) {
        if (info.index == ActGameModel::MyRoleIndex) {
            count = info.value;
            break;
        }
    }
    // The pool is touched only when the count crosses between zero and above zero.
    if ((count > 0) != isAtkBeHit) {
        isAtkBeHit = count > 0;
        if (!isAtkBeHit) {
            GiveBack();
        } else {
            atkBitHit = Pool::GObjectPool<ActBehitItem>::Get(ActBehitKey(), &ActUIModule::OnCreateActBehit);
            if (atkBitHit) {
                engine::Component* slot = widget ? widget->Get(Top_RectTransform) : nullptr;
                // Without the widget's slot the item hangs directly under the panel.
                atkBitHit->SetParent(slot ? slot->GetTransform() : uiTransform.Get());
                atkBitHit->SetPosition({});
            }
        }
    }
    if (atkBitHit) atkBitHit->SetBehitNum(static_cast<float>(count));
}

void ActUIModule::Show() {
    RW_PATCH(ActUIModule, Show);
    ActBaseModule::Show();
    // The panel is copied on the first Show and kept through Hide, so later calls reuse it. If the
    // UI or template is absent, a later Show tries again.
    if (!gameObject) {
        ActBattleUI* ui = ActBattleUI::Inst();
        engine::Transform* tmpl = ui ? ui->ActEntityUI.Get() : nullptr;
        if (tmpl) {
            engine::GameObject* copy = engine::Object::Instantiate(tmpl->GetGameObject(), tmpl->Parent());
            gameObject = copy;
            uiTransform = copy->GetTransform();
            widget = copy->GetComponent<UIWidget>();
            parentTransform = tmpl->Parent();
            copy->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    // The flag keeps a repeated Show from registering twice.
    if (!m_registered) MapCsUpdateMgr::RegisterLateUpdate(this);
    m_registered = true;
    OnInitUI();
}

void ActUIModule::SetActive(bool active) {
    RW_PATCH(ActUIModule, SetActive, active);
    ActBaseModule::SetActive(active);
    if (IsShowing && gameObject) gameObject->SetActive(active);
}

void ActUIModule::Hide() {
    RW_PATCH(ActUIModule, Hide);
    ActBaseModule::Hide();
    if (m_registered) MapCsUpdateMgr::UnregisterLateUpdate(this);
    m_registered = false;
    isAtkBeHit = false;
    GiveBack();
}

void ActUIModule::Dispose() {
    RW_PATCH(ActUIModule, Dispose);
    ActBaseModule::Dispose();
}

void ActUIModule::LateUpdate(float dt) {
    RW_PATCH(ActUIModule, LateUpdate, dt);
    if (!isAtkBeHit || !entity) {
        ActUIPanelAt(uiTransform.Get(), {0.0f, -1000.0f, 0.0f});
        return;
    }
    const auto& project = ActSceneLinks::Get().worldToUIPoint;
    const engine::Transform* t = entity->transform.Get();
    // Without the projection hook or the entity's transform the point is (0, 0).
    const engine::Vector2 p =
        project && t ? project(t->Position(), parentTransform.Get()) : engine::Vector2{};
    // The panel sits 50 units above the projected point: (120, 80) becomes (120, 130).
    ActUIPanelAt(uiTransform.Get(), {p.x, p.y + 50.0f, 0.0f});
}
