/*
 * Runs a battle item from aiming to cast. Init reads the config row and builds lists of timed
 * steps; Update then turns presses, drags and releases into moves of the item and its marker.
 * Aiming ends in _OnMouseUp, which starts ApplyItemSkill as a coroutine, or in OnCastCancel, which
 * destroys the item; both set forbidClick and send the same status message with true or false. A
 * pause begun at the press is lifted by either, or by OnDestroyClearCache if neither came.
 */
#include "battle/units/fight_item.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/unit_messages.h"
#include "config/data_manager.h"
#include "config/generated/records/fightItem.h"
#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/types/mouse_events.h"
#include "platform/ui/event_system.h"
#include "util/p.h"

namespace {

constexpr char kStatusMessage[] = "UpdateFightItemStatus";
constexpr float kGroundRayLength = 100.0f;
constexpr std::int32_t kTurnedTowerItem = 1002;
constexpr float kTowerLaneEdge = 9.0f;

// The first finger of the frame is over a UI element.
bool FirstTouchOverUI() {
    // Without a touch the answer is false, so GetTouch(0) is asked only when a finger exists.
    if (engine::Input::TouchCount() < 1) return false;
    return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

// A press this frame: the primary mouse button going down, or the first finger beginning.
bool PressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

// A timeline cell as a number; a cell that is none is reported and read as 0.
float ToFloat(const std::string& text, std::int32_t itemId) {
    try {
        // Catching here limits a bad cell to its own value; the rest of the timeline is still
        // built.
        return Rw::Tool::ParseSingle(text);
    } catch (const std::exception&) {
        P::PrintError("fightItem " + std::to_string(itemId) + ": \"" + text + "\" is no number");
        return 0.0f;
    }
}

std::int32_t ToInt(const std::string& text, std::int32_t itemId) {
    if (const auto value = Rw::Tool::TryParseInt32(text)) return *value;
    P::PrintError("fightItem " + std::to_string(itemId) + ": \"" + text + "\" is no whole number");
    return 0;
}

}  // namespace

bool FightItemEvent::CanTriggle(float curTime) const {
    RW_PATCH(FightItemEvent, CanTriggle, curTime);
    // Inclusive, so a step at time 0 can fire at curTime 0.
    return curTime >= eventTime;
}

FightItem::FightItem() {
    RW_PATCH_CTOR(FightItem);
}

FightItem::~FightItem() = default;

CasterType FightItem::MCasterType() {
    RW_PATCH(FightItem, MCasterType);
    return CasterType::FightItem;
}

float FightItem::GetAtk() {
    RW_PATCH(FightItem, GetAtk);
    return atk;
}

float FightItem::GetRealHarm(float harmFactor, ICharacter* target, bool& bCrit, bool& doubleCrit) {
    RW_PATCH(FightItem, GetRealHarm, harmFactor, target, bCrit, doubleCrit);
    return BattleLinks::Flow().GetRealHarm(harmFactor, this, 0, target, bCrit, doubleCrit, 1.0f);
}

void FightItem::Init(std::int32_t fightItemId, std::int32_t itemIndex) {
    RW_PATCH(FightItem, Init, fightItemId, itemIndex);
    curMouseOnUI = false;
    mItemIndex = itemIndex;
    mFightItemId = fightItemId;
    const ::fightItem* row = DataManager::Instance().GetFightItemById(fightItemId);
    if (!row) {
        // Nothing to cast: the scripts hear that the item was not used.
        P::PrintError("fightItem " + std::to_string(fightItemId) + " has no row");
        OnCastCancel();
        return;
    }
    mSkillFindTargetRangeType = row->FindTargetRange.get();
    mSkillFormType = row->Form.get();
    mSkillCenterPointType = row->CenterPoint.get();

    atk = row->atk;
    // Keeps plain pointers to the row's entries, so the config records must outlive the item's use
    // of them. Clearing first stops a second Init from piling up entries.
    auto copy = [](const auto& column, auto& into) {
        into.clear();
        for (const auto& entry : column)
            into.push_back(entry.get());
    };
    copy(row->HitDamageTime, HitDamageTime);
    copy(row->projectileTime, projectileTime);
    copy(row->musicTime, musicTime);
    copy(row->effTime, effTime);
    copy(row->buffTime, buffTime);
    // A pause value of 1 stops the game during the aim and resumes it after; 2 only resumes; other
    // values do neither. needPause therefore implies needResume.
    needPause = row->pause == 1;
    needResume = row->pause == 1 || row->pause == 2;
    mFightItemType = static_cast<FightItemType>(row->fightItemType);

    const float stage = static_cast<float>(BattleLinks::Flow().curGuan());
    // With atk 50 and curGuan() 3 the hazard attributes are set from 150, while GetAtk still
    // returns 50.
    SetHazardAttrs(atk * stage);
    dictAttrsData.Set(AttrEnum::harmUpProp, 0.0f);
    dictAttrsData.Set(AttrEnum::cureUpProp, 0.0f);
    dictAttrsData.Set(AttrEnum::criDamProp, 0.0f);
    dictAttrsData.Set(AttrEnum::doubleCritHurtProp, 0.0f);

    engine::Transform* own = GetTransform();
    firePoint = own && own->ChildCount() > 0 ? own->GetChild(0) : nullptr;
    BuildEvents(*row);
    // An Unlimited item is cast by the press itself, without an aim, so it needs its events but no
    // marker.
    if (mFightItemType == FightItemType::Unlimited) return;
    ScaleChooseEffect(*row);
}

// Fills the five step lists anew. Times 0.2 and 0.8 in a column are stored as 0.8, 0.2, so the end
// of the list is the earliest step as long as the column runs upward in time.
void FightItem::BuildEvents(const ::fightItem& row) {
    mHitDamgeList.clear();
    mBuffList.clear();
    mMusicList.clear();
    mEffectList.clear();
    mProjectileList.clear();
    // Raises itemLastTime to the latest step of all columns: from 0, steps at 0.5 and 1.2 and a
    // sound at 2.0 give 2.0.
    auto reach = [this](float time) { itemLastTime = std::max(itemLastTime, time); };
    // Each column from its last entry to its first: the lists fire from their ends.
    for (auto it = HitDamageTime.rbegin(); it != HitDamageTime.rend(); ++it) {
        FightItemEvent e;
        e.eventTime = (*it)->time;
        e.mHitDamgeFactor = ToFloat((*it)->args, mFightItemId);
        mHitDamgeList.push_back(std::move(e));
        reach((*it)->time);
    }
    for (auto it = buffTime.rbegin(); it != buffTime.rend(); ++it) {
        // Called before the spawn, so a buff that could not be made still counts towards the
        // item's length.
        reach((*it)->time);
        // Buffs are made now rather than when their step comes, so the list holds them until then
        // and OnDestroyClearCache has to hand back those left over.
        std::shared_ptr<::Buff> buff = BattleLinks::Buffs().SpawnBuffWithForm(
            (*it)->id, *this, row.Form.get(), row.CenterPoint.get(), false);
        if (!buff) continue;
        FightItemEvent e;
        e.eventTime = (*it)->time;
        e.mBuff = std::move(buff);
        mBuffList.push_back(std::move(e));
    }
    for (auto it = musicTime.rbegin(); it != musicTime.rend(); ++it) {
        FightItemEvent e;
        e.eventTime = (*it)->time;
        e.mMusicName = (*it)->args;
        mMusicList.push_back(std::move(e));
        reach((*it)->time);
    }
    for (auto it = effTime.rbegin(); it != effTime.rend(); ++it) {
        FightItemEvent e;
        e.eventTime = (*it)->time;
        e.mEffectId = ToInt((*it)->args, mFightItemId);
        mEffectList.push_back(std::move(e));
        reach((*it)->time);
    }
    for (auto it = projectileTime.rbegin(); it != projectileTime.rend(); ++it) {
        FightItemEvent e;
        e.eventTime = (*it)->time;
        e.mProjectileId = ToInt((*it)->args, mFightItemId);
        mProjectileList.push_back(std::move(e));
        reach((*it)->time);
    }
}

void FightItem::ScaleChooseEffect(const ::fightItem& row) {
    engine::Transform* own = GetTransform();
    // A row without a marker names none (not "Middle" itself).
    chooseEffectTran = own && !row.chooseEffect.empty() ? own->Find("Middle/" + row.chooseEffect) : nullptr;
    engine::Transform* marker = chooseEffectTran.Get();
    if (!marker || !row.Form) return;
    const ::TDSkillForm& form = *row.Form;
    switch (form.mActionFormType) {
        case ActionFormType::Sphere:
            // Twice formAgrs1, as a diameter from a radius: 3 gives a scale of 6 by 1 by 6.
            marker->SetLocalScale({2.0f * form.formAgrs1, 1.0f, 2.0f * form.formAgrs1});
            break;
        case ActionFormType::Rectangle:
        case ActionFormType::RectangleContains:
            // The second argument goes to x and the first to z: formAgrs1 8 and formAgrs2 2 give a
            // scale of (2, 1, 8).
            marker->SetLocalScale({form.formAgrs2, 1.0f, form.formAgrs1});
            break;
        default:
            break;
    }
}

// Works as two states told apart by isClickDown: waiting for a press, and aiming. At most one
// press, drag or release is handled per frame.
void FightItem::Update() {
    RW_PATCH(FightItem, Update);
    // Set by both cast and cancel, so input cannot start a second cast while the coroutine is
    // still running.
    if (forbidClick) return;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    // Checked before any input, so leaving the fight cancels an item that is merely waiting as
    // well as one being aimed.
    if (flow.curGameStatus() != kGameStatusFighting || flow.bToBattleArray()) {
        OnCastCancel();
        return;
    }
    if (!isClickDown) {
        if (!PressedThisFrame()) return;
        // A press on the UI does not begin an aim: isClickDown stays false and the item waits for
        // the next press.
        if (FirstTouchOverUI()) {
            curMouseOnUI = true;
            return;
        }
        curMouseOnUI = false;
        if (mFightItemType == FightItemType::Unlimited) {
            _OnMouseUp();
        } else {
            isClickDown = true;
            _OnMouseDown();
        }
        return;
    }
    // The aim ends on the frame with no finger left, not when the first of several lifts.
    if (engine::Input::TouchCount() == 0) {
        isClickDown = false;
        // No touch is left to test on this frame, so the answer of the last drag frame decides:
        // letting go over the UI cancels.
        if (curMouseOnUI)
            OnCastCancel();
        else
            _OnMouseUp();
        return;
    }
    _OnMouseDrag();
}

// False without a main camera or when nothing on the WorldObj layer lies within the ray's length.
// The callers then leave the item where it was.
bool FightItem::RayToGround(engine::RaycastHit& hit) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    return engine::Physics::Raycast(ray, hit, kGroundRayLength, engine::LayerMask::GetMask({"WorldObj"}));
}

void FightItem::_OnMouseDown() {
    RW_PATCH(FightItem, _OnMouseDown);
    engine::RaycastHit hit;
    if (RayToGround(hit)) UpdateHitPos(hit);
    if (needPause) {
        engine::Time::SetTimeScale(0.0f);
        // Remembers the open pause, so that destroying the item in the middle of an aim can lift
        // it.
        holdsPausedSpeed = true;
    }
    ShowChooseEffect(true);
}

void FightItem::_OnMouseDrag() {
    RW_PATCH(FightItem, _OnMouseDrag);
    curMouseOnUI = FirstTouchOverUI();
    engine::RaycastHit hit;
    if (RayToGround(hit)) UpdateHitPos(hit);
}

void FightItem::UpdateHitPos(const engine::RaycastHit& hit) {
    RW_PATCH(FightItem, UpdateHitPos, hit);
    // Only x and z follow the hit; the height stays 1 whatever the ray struck.
    SetPosition({hit.point.x, 1.0f, hit.point.z});
    // Strict on both sides: x of 9.5 or -9.5 is beside the lanes, exactly 9 is not.
    const bool besideTheLanes = hit.point.x > kTowerLaneEdge || hit.point.x < -kTowerLaneEdge;
    const bool turned = BattleLinks::Flow().gameType() == BattleModes::TowerDefense &&
                        mFightItemId == kTurnedTowerItem && besideTheLanes;
    // The identity is written too, so dragging back between the edges undoes the turn.
    SetRotation(turned ? engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) : engine::Quaternion::Identity());
}

void FightItem::_OnMouseUp() {
    RW_PATCH(FightItem, _OnMouseUp);
    // Before the coroutine starts, so the cast does not begin with the time scale still at 0.
    if (needResume) ResumeSpeed();
    forbidClick = true;
    isClickDown = false;
    StartCoroutine(ApplyItemSkill());
    ShowChooseEffect(false);
    UnitMessages::Fire(kStatusMessage, mItemIndex, mFightItemId, true);
}

void FightItem::OnCastCancel() {
    RW_PATCH(FightItem, OnCastCancel);
    if (needResume) ResumeSpeed();
    forbidClick = true;
    isClickDown = false;
    ShowChooseEffect(false);
    UnitMessages::Fire(kStatusMessage, mItemIndex, mFightItemId, false);
    // Hides the item at once, whenever the engine carries out the destroy that follows.
    if (engine::GameObject* go = GetGameObject()) go->SetActive(false);
    DestorySelf();
}

void FightItem::DestorySelf() {
    RW_PATCH(FightItem, DestorySelf);
    engine::Destroy(this);
}

void FightItem::ShowChooseEffect(bool show) {
    // Does nothing without a marker, as for an Unlimited item or a row that names none.
    if (engine::Transform* marker = chooseEffectTran.Get()) marker->GetGameObject()->SetActive(show);
}

void FightItem::ResumeSpeed() {
    // Cleared on each resume, so OnDestroyClearCache does not resume again after a release or
    // cancel that already did.
    holdsPausedSpeed = false;
    BattleLinks::Flow().ResumeGameSpeed();
}

void FightItem::OnAwake() {
    RW_PATCH(FightItem, OnAwake);
    Caster::OnAwake();
    engine::MouseEvents::Enable();
}

void FightItem::OnAddFastCache() {
    RW_PATCH(FightItem, OnAddFastCache);
    Caster::OnAddFastCache();
}

void FightItem::OnDestroyFastCaster() {
    RW_PATCH(FightItem, OnDestroyFastCaster);
    Caster::OnDestroyFastCaster();
}

void FightItem::OnDestroyClearCache() {
    RW_PATCH(FightItem, OnDestroyClearCache);
    Caster::OnDestroyClearCache();
    // An aim that held the game still ends here when nobody released or cancelled it (a new item
    // put into the slot): the game must not stay paused.
    if (holdsPausedSpeed) ResumeSpeed();
    campTargets.clear();
    curItemActionTargets.clear();
    m_Offset = {};
    m_TargetScreenVec = {};
    // Buffs spawned for steps that never came go back to the buff pool.
    IBuffsLinks& buffs = BattleLinks::Buffs();
    // The event still shares ownership during RecycleBuff, so the buff is alive for the call; the
    // list lets go of it only afterwards.
    for (FightItemEvent& e : mBuffList)
        if (e.mBuff) buffs.RecycleBuff(*e.mBuff);
    mBuffList.clear();
    mMusicList.clear();
    mProjectileList.clear();
    mEffectList.clear();
    mHitDamgeList.clear();
    firePoint = nullptr;
    chooseEffectTran = nullptr;
}
