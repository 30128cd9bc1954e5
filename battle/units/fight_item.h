#pragma once
// A battle item: a one-shot power the player drops on the battlefield from one of three item slots
// ("PoolManager/FightItem1..3"). A ChooseRange item follows the finger over the ground with its
// range marker (the game paused meanwhile when its row says so) and casts where it is let go; an
// Unlimited one casts at the first touch. The cast plays the row's timeline of hits, buffs, sounds,
// effects and projectiles in 0.1 s steps of game time, then the item goes. The outcome reaches the
// scripts as "UpdateFightItemStatus" (slot, id, released). The item is a component caster, so the
// damage formula, buffs and projectiles take it as their source. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/caster.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class Buff;
class ScriptBinder;
class TDBuffTime;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;
class TDSkillFrameData;
class fightItem;

namespace engine {
struct RaycastHit;
}

// How an item is used: aimed, then released (ChooseRange), or cast at the first touch (Unlimited).
enum class FightItemType : std::int32_t { ChooseRange = 0, Unlimited = 1 };

// One timed step of an item's use: due once the cast clock reaches eventTime; it carries one
// payload (a buff spawned in advance, a sound, a projectile, an effect or a hit's harm factor).
class FightItemEvent {
public:
    bool CanTriggle(float curTime) const;

    float eventTime = 0.0f;
    std::shared_ptr<::Buff> mBuff;
    std::string mMusicName;
    std::int32_t mProjectileId = -1;
    std::int32_t mEffectId = -1;
    float mHitDamgeFactor = 0.0f;
};

class FightItem : public Caster {
public:
    FightItem();
    ~FightItem() override;

    // Set-up from the fightItem row. An id without a row cancels the item at once.
    void Init(std::int32_t fightItemId, std::int32_t itemIndex);
    // Touch handling: press, drag and release of an aim; cancels when the fight stops.
    void Update() override;
    CasterType MCasterType() override;
    float GetAtk() override;
    float GetRealHarm(float harmFactor, ICharacter* target, bool& bCrit, bool& doubleCrit) override;
    // The engine's press on the item's own collider: the pointer routine keeps it under the pointer.
    void OnMouseDown() override;

    void _OnMouseDown();
    void _OnMouseDrag();
    void _OnMouseUp();
    // Ends the item without effect: the speed back, "UpdateFightItemStatus" with false, the object
    // deactivated and this component destroyed.
    void OnCastCancel();
    // Moves the item to a ground hit (turned for item 1002 beside the tower-defence lanes).
    void UpdateHitPos(const engine::RaycastHit& hit);
    // The cast timeline: one step now, then one every checkIntervalTime of game time.
    engine::Coroutine ApplyItemSkill();
    // One hit on the units of the row's area around the item.
    void DamgeTargets(float harmFactor);
    // Destroys this component; the slot object stays.
    void DestorySelf();

    static void BindScript(ScriptBinder& b);

    float itemLastTime = 0.0f;
    float curLastTime = 0.0f;
    float checkIntervalTime = 0.1f;
    // The candidates and the units of the last hit; both are filled afresh at every hit.
    std::vector<ICharacter*> campTargets;
    std::vector<ICharacter*> curItemActionTargets;
    bool needPause = false;
    bool needResume = false;
    std::int32_t mItemIndex = -1;
    std::int32_t mFightItemId = -1;
    // Whom a hit may take, the shape of its area and its centre: the row's records, parsed by the
    // target search.
    const ::TDSkillFindTagetRange* mSkillFindTargetRangeType = nullptr;
    const ::TDSkillForm* mSkillFormType = nullptr;
    const ::TDSkillCenter* mSkillCenterPointType = nullptr;
    engine::Vector3 m_Offset{};
    engine::Vector3 m_TargetScreenVec{};
    bool forbidClick = false;
    bool isClickDown = false;
    float atk = 0.0f;
    std::vector<const ::TDSkillFrameData*> HitDamageTime;
    std::vector<const ::TDSkillFrameData*> projectileTime;
    std::vector<const ::TDSkillFrameData*> musicTime;
    std::vector<const ::TDSkillFrameData*> effTime;
    std::vector<const ::TDBuffTime*> buffTime;
    FightItemType mFightItemType = FightItemType::ChooseRange;
    // Pending events, in the reverse order of their columns.
    std::vector<FightItemEvent> mBuffList;
    std::vector<FightItemEvent> mMusicList;
    std::vector<FightItemEvent> mProjectileList;
    std::vector<FightItemEvent> mEffectList;
    std::vector<FightItemEvent> mHitDamgeList;
    engine::Ref<engine::Transform> firePoint;
    engine::Ref<engine::Transform> chooseEffectTran;
    bool curMouseOnUI = false;
    // The aim holds the game at time scale 0 (pause 1) until release or cancel; whoever ends the
    // item otherwise gives the speed back when it goes.
    bool holdsPausedSpeed = false;

protected:
    void OnAwake() override;
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnDestroyFastCaster() override;

private:
    void BuildEvents(const ::fightItem& row);
    void ScaleChooseEffect(const ::fightItem& row);
    void ShowChooseEffect(bool show);
    void ResumeSpeed();
    // The ground under the pointer (layer "WorldObj", within 100 of the main camera).
    bool RayToGround(engine::RaycastHit& hit) const;
    // The due events of one list, from its last entry to its first.
    template <class F>
    void FireDue(std::vector<FightItemEvent>& list, F&& fire);
    void Step();
    static engine::Coroutine Timeline(engine::Ref<FightItem> self);
    static engine::Coroutine FollowPointer(engine::Ref<FightItem> self);
};

// The three item slots of the battle scene (children "FightItem1".."FightItem3" of "PoolManager").
class FightItemFactory {
public:
    FightItemFactory() = delete;

    // Places the item into its slot: the slot object activated, an item left on it destroyed, a
    // new one set up; one use counted in the task log. A missing slot object is reported.
    static void SpawnFightItem(std::int32_t itemId, std::int32_t index);
    // An item is being aimed: the game stands still and a slot holds an active item.
    static bool IsTrigger();
    // Cancels the item of every slot.
    static void CancelCurFightItem();
    // The live item of the slot (one being destroyed does not count), or null.
    static FightItem* ItemOfSlot(std::int32_t index);

    static void BindScript(ScriptBinder& b);
};
