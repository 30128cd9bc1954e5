// The formation overlay: the level tags over the occupied slots, the drop tip while a unit is
// dragged, and the heroes' breakthrough and skin effects; and the test component whose button
// starts the fight.
#include "battle/flow/battle_array_window.h"

#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/slot_tips.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/seam_operations.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "script/lua/script_binder.h"
#include "util/game_utility_ui_links.h"
#include "util/unicode_text.h"

namespace {

// The row type that gets entry 0 of the sprite lists and its full name; rows of other types pick
// their sprites by kind.
constexpr std::int32_t kGeneralType = 1;
// Seconds. It serves twice in OnResetPos: as the length of the stretch without throttling after
// ShowView and as the interval afterwards.
constexpr float kThrottle = 2.0f;
// Added after the conversion to the parent rect's local units, so the lift does not vary with the
// camera's distance.
constexpr float kTipRaise = 150.0f;

// The slots' tips and labels go to the live overlay.
class WindowTips : public ISlotTips {
public:
    // Like the calls below, it looks the window up anew each time instead of keeping a pointer, so
    // a call made after the window is gone does nothing.
    bool HasWindow() const override { return BattleArrayWindow::Instance() != nullptr; }
    void showTopTip(std::int32_t index, std::int32_t status, std::int32_t tid, std::int32_t lv) override {
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->showTopTip(index, status, tid, lv);
    }
    void SetModelLv(std::int32_t index, std::int32_t tid, std::int32_t lv) override {
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->SetModelLv(index, tid, lv);
    }
    void IsShowArrayView(bool show) override {
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->IsShowArrayView(show);
    }
    void ShowModelLv(std::int32_t index, bool show) override {
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->ShowModelLv(index, show);
    }
    void HideTopTip() override {
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->HideTopTip();
    }
};

// The path is relative to the root's transform. A null root, a missing child or a missing
// component all end in null, so callers need a single check.
template <class T>
T* ChildComponent(engine::Component* root, std::string_view path) {
    engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

// A label that the prefab lacks is passed over.
void SetText(engine::Component* root, std::string_view path, std::string_view text) {
    if (auto* label = ChildComponent<engine::Text>(root, path)) label->SetText(text);
}

// Switches the whole object, children included, unlike SetEnabled, which affects the one
// component. Null is accepted, so list entries can be passed unchecked.
void SetActive(engine::Component* c, bool active) {
    if (c) c->GetGameObject()->SetActive(active);
}

// An index outside the list, negative ones included, gives a null sprite instead of a read past
// the end.
std::shared_ptr<engine::Sprite> Entry(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                      std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

// The last two characters of a longer name.
std::string ShortName(const std::string& name) {
    // Length is counted in UTF-16 units, while the string is cut by bytes: the byte size of the
    // prefix is the cut position. "ABCDE" has 5 units, the prefix takes 3, and "DE" remains.
    const std::size_t units = UnicodeText::Utf16Length(name);
    if (units <= 2) return name;
    return name.substr(UnicodeText::Utf16Prefix(name, units - 2).size());
}

// Without a game controller no index counts as inside, so the tags stay hidden.
bool InGrid(std::int32_t index) {
    const GameCtrl* ctrl = GameCtrl::Instance();
    return ctrl && ctrl->IsValiateSlotIndex(index);
}

// The battle camera's overlay calls, recorded as the base does and handed to the live overlay.
class WindowUIControls : public IUIControlsLinks {
public:
    void BattleArrayWindowShowView() override {
        // The base runs first, so the call is recorded even when no window is alive.
        IUIControlsLinks::BattleArrayWindowShowView();
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->ShowView();
    }
    void BattleArrayWindowIsShowArrayView(bool show) override {
        IUIControlsLinks::BattleArrayWindowIsShowArrayView(show);
        if (BattleArrayWindow* w = BattleArrayWindow::Instance()) w->IsShowArrayView(show);
    }
};

}  // namespace

// Each call gives a new object. It looks up the window when used, so it may be created before the
// window wakes.
std::shared_ptr<IUIControlsLinks> BattleArrayWindow::UIControlsLinks() {
    NoteSeamOwner<IUIControlsLinks, WindowUIControls>();
    return std::make_shared<WindowUIControls>();
}

BattleArrayWindow::BattleArrayWindow() = default;
BattleArrayWindow::~BattleArrayWindow() = default;

// Joins the canvas, claims the shared instance if it is free and collects the images of arrayUI. A
// second window still fills its own lists but takes over neither the instance nor the slot tips.
void BattleArrayWindow::Awake() {
    RW_PATCH(BattleArrayWindow, Awake);
    const auto entry = GameUtilityUILinks::GameEntry();
    // Without a canvas or an "AlwaysBottom" child the window keeps its present parent.
    if (engine::Canvas* canvas = entry->Canvas())
        if (engine::Transform* bottom = canvas->GetTransform()->Find("AlwaysBottom"))
            GetTransform()->SetParent(bottom, false);
    // Set after the change of parent, since these values are relative to the parent.
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    GetTransform()->SetLocalScale(engine::Vector3::One());
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0.0f, 0.0f});
    uiCamera = entry->UICamera();
    // m_tips is filled in this branch alone, so it also marks the window that registered the tips;
    // OnDestroy relies on that.
    if (!instance.Get()) {
        instance = this;
        m_tips = std::make_shared<WindowTips>();
        SlotTips::Set(m_tips);
    }
    // Replaces whatever value the component was given before it woke.
    offset = {1.6f, 0.0f, -1.5f};
    // Emptied first, so a repeated run does not append a second set and shift the indexes.
    imgTip.clear();
    imgLv.clear();
    if (engine::GameObject* root = arrayUI.Get()) {
        engine::Transform* t = root->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::Transform* child = t->GetChild(i);
            engine::Image* tip = child->ChildCount() > 0
                                     ? child->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()
                                     : nullptr;
            engine::Image* lv = child->ChildCount() > 1
                                    ? child->GetChild(1)->GetGameObject()->GetComponent<engine::Image>()
                                    : nullptr;
            // Added even when null: position i in both lists has to stay child i of arrayUI, so a
            // child without images must not close the gap.
            imgTip.emplace_back(tip);
            imgLv.emplace_back(lv);
            SetActive(tip, false);
            SetActive(lv, false);
        }
    }
}

void BattleArrayWindow::OnDestroy() {
    RW_PATCH(BattleArrayWindow, OnDestroy);
    // Passes when the instance is this window or already reads as null; another live window keeps
    // its place. The tips are withdrawn only by a window that had registered them.
    if (instance.Get() == this || !instance.Get()) {
        instance = nullptr;
        if (m_tips) SlotTips::Set(nullptr);
    }
}

// A hidden overlay does no placing. ShowView places the tags itself, so nothing stale is seen when
// it returns.
void BattleArrayWindow::FixedUpdate() {
    RW_PATCH(BattleArrayWindow, FixedUpdate);
    if (IsShow()) OnResetPos();
}

void BattleArrayWindow::ShowView() {
    RW_PATCH(BattleArrayWindow, ShowView);
    // Has to come before OnResetPos: the fresh time lifts the throttle, so the tags are placed now
    // even if the last placing was a moment ago.
    opemTime = engine::Time::FixedTime();
    OnResetPos();
    IsShowArrayView(true);
    refreshModelEffect();
}

void BattleArrayWindow::IsShowArrayView(bool bShow) {
    RW_PATCH(BattleArrayWindow, IsShowArrayView, bShow);
    // Switches arrayUI rather than the window's own object.
    if (engine::GameObject* root = arrayUI.Get()) root->SetActive(bShow);
}

// Also false when a parent of arrayUI is inactive, which stops the placing in FixedUpdate.
bool BattleArrayWindow::IsShow() const {
    const engine::GameObject* root = arrayUI.Get();
    return root && root->ActiveInHierarchy();
}

void BattleArrayWindow::OnResetPos() {
    RW_PATCH(BattleArrayWindow, OnResetPos);
    // Shown at 10.0, the overlay is placed on each step up to 12.0. If the last of these ran at
    // 12.0, steps are turned away until 14.0, which runs and sets the next mark.
    const float now = engine::Time::FixedTime();
    // Every step for 2 s after ShowView, else every 2 s.
    if (now < delayTime + kThrottle && now > opemTime + kThrottle) return;
    // Marked before the team is looked up, so once the first 2 s are over, a call without a team
    // also uses up its turn.
    delayTime = now;
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    const auto& data = team->teamData;
    // Entry i of the team data belongs to grid index i, the same index as in imgLv and imgTip.
    for (std::size_t i = 0; i < data.size(); ++i)
        OnShowSingleView(static_cast<std::int32_t>(i), data[i]);
    // Tags beyond the team data have no entry to describe them and are hidden.
    for (std::size_t i = data.size(); i < imgLv.size(); ++i)
        SetActive(imgLv[i].Get(), false);
}

void BattleArrayWindow::OnShowSingleView(std::int32_t index, const FightTeamSlotData& record) {
    RW_PATCH(BattleArrayWindow, OnShowSingleView, index, record);
    FightTeam* team = FightTeam::Instance();
    // The index comes from teamData, whose length is not tied to slotTemplate here, so it is
    // checked again.
    if (!team || index < 0 || static_cast<std::size_t>(index) >= team->slotTemplate.size()) return;
    GridTemplate* grid = team->slotTemplate[static_cast<std::size_t>(index)].get();
    if (!grid || !grid->transform.Get()) return;
    const engine::Vector3 p = grid->transform.Get()->Position();
    engine::Camera* main = engine::Camera::Main();
    // Without a main camera the point is (0, 0), so the tags are still placed, all from that one
    // screen point.
    const auto screen = [main](engine::Vector3 w) {
        if (!main) return engine::Vector2{0.0f, 0.0f};
        const engine::Vector3 s = main->WorldToScreenPoint(w);
        return engine::Vector2{s.x, s.y};
    };
    engine::Image* lv = Lv(index);
    engine::Image* tip = Tip(index);
    // The anchored position counts from the parent, so the point is converted into the parent's
    // rect, not the tag's own. The offset is added in world space, before the projection, so on
    // screen it changes with the view.
    if (lv) {
        auto* rect = lv->GetGameObject()->GetComponent<engine::RectTransform>();
        auto* parent = lv->GetTransform()->Parent();
        auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect) rect->SetAnchoredPosition(GetUIPos(parentRect, screen(p + offset)));
    }
    if (tip) {
        auto* rect = tip->GetGameObject()->GetComponent<engine::RectTransform>();
        auto* parent = tip->GetTransform()->Parent();
        auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect) {
            engine::Vector2 at = GetUIPos(parentRect, screen(p));
            // The tip is lifted in local units: a converted y of 20 becomes 170.
            at.y += kTipRaise;
            rect->SetAnchoredPosition(at);
        }
    }
    // The tag shows for a unit id of at least 1 at an index inside the grid.
    const bool shown = record._soldierId >= 1 && InGrid(index);
    SetActive(lv, shown);
    // SetModelLv ends by setting the visibility itself, so an entry with an id but level 0 ends up
    // hidden.
    if (shown) SetModelLv(index, record._soldierId, record._soldierLv);
}

// Fills the tag in one of three layouts: the general's, the other units' in the bag view, and the
// other units' outside it. The tag is reused from call to call, so each branch sets again what
// another may have changed.
void BattleArrayWindow::SetModelLv(std::int32_t index, std::int32_t soldierId, std::int32_t lv) {
    RW_PATCH(BattleArrayWindow, SetModelLv, index, soldierId, lv);
    // The drag slot has no tag of its own.
    if (index == kDragSlotIndex) return;
    engine::Image* tag = Lv(index);
    if (soldierId > 0 && InGrid(index) && tag) {
        if (const ::hero* row = DataManager::Instance().GetHeroById(soldierId, 0, false)) {
            auto* outline = ChildComponent<engine::Outline>(tag, "ImageName/Text");
            // Off by default; the bag layout below turns it on again.
            if (outline) outline->SetEnabled(false);
            auto* icon = ChildComponent<engine::Image>(tag, "ImageName/ImageIcon");
            auto* plate = ChildComponent<engine::Image>(tag, "ImageName");
            const bool bag = FightTeam::Instance() && FightTeam::Instance()->isSoldierBagView;
            if (row->type == kGeneralType) {
                if (icon) icon->SetEnabled(false);
                if (plate) {
                    plate->SetSprite(Entry(imgNameBg, 0));
                    // A fixed size, because the other layout gives the same plate its sprite's
                    // native size and that would otherwise remain.
                    if (auto* r = plate->GetGameObject()->GetComponent<engine::RectTransform>())
                        r->SetSizeDelta({90.0f, 30.0f});
                }
                tag->SetSprite(Entry(spLvDi, 0));
                tag->SetEnabled(true);
                SetText(tag, "ImageName/Text", row->name);
                SetText(tag, "Text", std::to_string(lv));
            } else {
                // The level is part of this text because the bag view empties the separate level
                // label. Name "ABCD" at level 12 gives three spaces, then "CD 12级".
                SetText(tag, "ImageName/Text",
                        "   " + ShortName(row->name) + " " + std::to_string(lv) + "级");
                if (plate) {
                    plate->SetSprite(Entry(imgNameBg, row->kind));
                    plate->SetNativeSize();
                }
                if (bag) {
                    if (icon) {
                        icon->SetEnabled(true);
                        // The bag view's icons lie five places after the tag sprites in the same
                        // list: kind 2 uses entry 7 here and entry 2 as the tag outside the bag
                        // view.
                        icon->SetSprite(Entry(spLvDi, row->kind + 5));
                    }
                    // Disables just the tag's own image. Its object stays active, so the plate and
                    // text beneath it are still drawn.
                    tag->SetEnabled(false);
                    SetText(tag, "Text", "");
                    if (outline) outline->SetEnabled(true);
                } else {
                    if (icon) icon->SetEnabled(false);
                    tag->SetSprite(Entry(spLvDi, row->kind));
                    tag->SetEnabled(true);
                    SetText(tag, "Text", std::to_string(lv));
                }
            }
            // Native size is taken from the current sprite, so this follows the sprite changes
            // above.
            if (icon) icon->SetNativeSize();
            tag->SetNativeSize();
            // The name plate, with the icon and text under it, belongs to the bag view; elsewhere
            // the tag shows its sprite and level alone.
            if (plate) plate->GetGameObject()->SetActive(bag);
        }
    }
    // Runs even when nothing was filled in above, so a call with level 0 is enough to hide the tag
    // of an emptied slot.
    SetActive(tag, lv >= 1 && InGrid(index));
}

void BattleArrayWindow::ShowModelLv(std::int32_t index, bool bShow) {
    RW_PATCH(BattleArrayWindow, ShowModelLv, index, bShow);
    // Changes the visibility and leaves the content alone. Hiding works for any index that has a
    // tag, showing only for one inside the grid.
    SetActive(Lv(index), bShow && InGrid(index));
}

void BattleArrayWindow::HideModelLv() {
    RW_PATCH(BattleArrayWindow, HideModelLv);
    for (const auto& img : imgLv)
        SetActive(img.Get(), false);
}

// Walks the whole list, so the caller need not know which slot the tip was over; null entries are
// skipped by SetActive.
void BattleArrayWindow::HideTopTip() {
    RW_PATCH(BattleArrayWindow, HideTopTip);
    for (const auto& img : imgTip)
        SetActive(img.Get(), false);
}

void BattleArrayWindow::HideTipAndLv() {
    RW_PATCH(BattleArrayWindow, HideTipAndLv);
    HideTopTip();
    HideModelLv();
}

void BattleArrayWindow::showTopTip(std::int32_t index, std::int32_t status, std::int32_t soldierId,
                                   std::int32_t soldierLv) {
    RW_PATCH(BattleArrayWindow, showTopTip, index, status, soldierId, soldierLv);
    if (index == kDragSlotIndex) return;
    engine::Image* tip = Tip(index);
    if (!tip) return;
    // Handled before the hero lookup, so hiding needs no valid unit id.
    if (status == kTipHide) {
        SetActive(tip, false);
        return;
    }
    SetActive(tip, true);
    const ::hero* row = DataManager::Instance().GetHeroById(soldierId, 0, false);
    if (!row) return;
    const bool general = row->type == kGeneralType;
    tip->SetSprite(Entry(spLvDi, general ? 0 : row->kind));
    tip->SetNativeSize();
    SetText(tip, "Text", std::to_string(soldierLv));
    auto* icon = ChildComponent<engine::Image>(tip, "Image");
    // Hidden first, because the tip may still carry the icon of an earlier status; move and merge
    // show it again below.
    SetActive(icon, false);
    SetText(tip, "Name", general ? row->name : ShortName(row->name));
    // Over the unit's own slot the tip ends here, with level and name but no icon.
    if (status == kTipOwn) return;
    if (status == kTipMove || status == kTipMerge) {
        // The statuses start at 1 and the sprites at 0: move takes entry 0, merge entry 1.
        if (icon) icon->SetSprite(Entry(spStaus, status - 1));
        SetActive(icon, true);
        // Overwrites the level set above with the one the merge would give: two units of level 3
        // show 4.
        if (status == kTipMerge) SetText(tip, "Text", std::to_string(soldierLv + 1));
    }
}

// Shows each placed hero's breakthrough and skin effects again. ShowView calls it last, when the
// overlay is already active.
void BattleArrayWindow::refreshModelEffect() {
    RW_PATCH(BattleArrayWindow, refreshModelEffect);
    FightTeam* team = FightTeam::Instance();
    if (!team) return;
    // Stops at the shorter of the two lists, as both are indexed with i.
    for (std::size_t i = 0; i < team->teamData.size() && i < team->slotTemplate.size(); ++i) {
        const FightTeam::SlotData& data = team->teamData[i];
        const std::int32_t id = data.soldierId();
        GridTemplate* grid = team->slotTemplate[i].get();
        engine::Transform* root = grid ? grid->modelTran.Get() : nullptr;
        // Ids up to 200 are passed over, so 201 is the first that goes on. The child count is
        // checked before GetChild(0) below.
        if (id <= 200 || !root || root->ChildCount() == 0) continue;
        Hero* hero = FastCasterCacheExtend::FastGetCache<Hero>(root->GetChild(0)->GetGameObject());
        // A model without a cached Hero is skipped, and the loop goes on with the next slot.
        if (!hero) continue;
        hero->showBreachLevEff(hero->QualityLv(), data.soldierBreachLv(), id);
        const HeroSkin& skin = DataManager::Instance().GetShowIdByHeroId(id).GetWear();
        hero->showSkinLevEff(id, skin.skinId, skin.skinLev);
    }
}

engine::Vector2 BattleArrayWindow::GetUIPos(engine::RectTransform* rect, engine::Vector2 screenPoint) {
    RW_PATCH(BattleArrayWindow, GetUIPos, rect, screenPoint);
    engine::Vector2 local{0.0f, 0.0f};
    // Without a rect the result stays (0, 0), which puts the tag at its anchor.
    if (rect)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, uiCamera.Get(),
                                                                         local);
    return local;
}

// Null for an index outside the list as well as for a child that had no such image; callers test
// the result once.
engine::Image* BattleArrayWindow::Lv(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < imgLv.size()
               ? imgLv[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

engine::Image* BattleArrayWindow::Tip(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < imgTip.size()
               ? imgTip[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void GameSimulation::Start() {
    RW_PATCH(GameSimulation, Start);
    if (engine::Button* b = button.Get()) {
        // The listener holds a checked reference, not a bare pointer: if the button outlives this
        // component, a click finds null and does nothing.
        engine::Ref<GameSimulation> self(this);
        b->onClick.AddListener(engine::Unowned([self] {
            if (GameSimulation* s = self.Get()) s->OnClick();
        }));
    }
}

void GameSimulation::OnClick() {
    RW_PATCH(GameSimulation, OnClick);
    FightTeam* team = FightTeam::Instance();
    // Needs a placed unit and no automatic merge animation running; otherwise the click is ignored
    // and can be repeated.
    if (team && team->HasSoldier() && !team->bAutoCompoundAni) team->StartFight();
}

// The strings are the names scripts use, odd spellings included, so renaming a C++ member must
// leave them as they are. The instance is read through a function, so a script gets the window
// alive at that moment.
void BattleArrayWindow::BindScript(ScriptBinder& b) {
    b.Class<BattleArrayWindow>()
        .StaticProperty("instance", [] { return BattleArrayWindow::Instance(); })
        .Method("ShowView", &BattleArrayWindow::ShowView)
        .Method("IsShowArrayView", &BattleArrayWindow::IsShowArrayView)
        .Method("IsShow", &BattleArrayWindow::IsShow)
        .Method("OnResetPos", &BattleArrayWindow::OnResetPos)
        .Method("SetModelLv", &BattleArrayWindow::SetModelLv)
        .Method("ShowModelLv", &BattleArrayWindow::ShowModelLv)
        .Method("HideModelLv", &BattleArrayWindow::HideModelLv)
        .Method("HideTopTip", &BattleArrayWindow::HideTopTip)
        .Method("HideTipAndLv", &BattleArrayWindow::HideTipAndLv)
        .Method("showTopTip", &BattleArrayWindow::showTopTip)
        .Method("refreshModelEffect", &BattleArrayWindow::refreshModelEffect)
        .Field("opemTime", &BattleArrayWindow::opemTime)
        .Field("delayTime", &BattleArrayWindow::delayTime);
}
