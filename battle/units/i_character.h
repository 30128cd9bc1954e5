/*
 * Declares an abstract fighter, so that callers can work on any unit through one pointer type.
 * Simple properties travel by value through a reader and a setter, while several lists, maps and
 * attribute tables are handed out by reference or pointer, so a change made through them lands in
 * the unit itself. Other units, projectiles and managers appear as raw pointers, which neither own
 * nor keep alive what they point to. The trailing numbers are the slots; a setter without a number
 * belongs to the reader above it.
 */
#pragma once
// The fighter contract: what skills, buffs, target finders, the damage formula, statistics and the
// formation use of a unit without knowing its class. Every fighter is also a caster, a camera
// target, a quad-tree node and a light behaviour. The members are declared once, in their slot
// order; FakeCharacter gives each its base behaviour and the unit classes override what they
// change. A property is Name() to read and SetName(v) to write.
//
// Types of the battle libraries built after the units (the skill releaser, the buff manager, the
// skill animation-event receiver, projectiles) are only named here: a unit holds them and hands
// them back through the seams of battle_links.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/units/global_data.h"
#include "battle/units/i_caster.h"
#include "config/generated/table_enums.h"
#include "platform/math/vector3.h"
#include "util/i_fake_behaviour.h"
#include "util/i_memory_clear.h"
#include "util/observer_dictionary.h"

namespace engine {
// Only pointers to these engine types are used here, so naming them is enough. Code that calls a
// member on a returned object must include the engine header itself.
class IAnimationInstancing;
class MeshRenderer;
class NavMeshAgent;
class Transform;
}  // namespace engine
namespace lua {
class LuaRef;
}

class BuffManager;
class DamageManager;
class FakeMono;
class FakeTransform;
class HeroSkinCollection;
class Projectile;
class SkillAnimatorEvent;
class SkillReleaser;
class hero;
class skill;

// Whether target selection may pick a unit.
enum class CasterSelectType : std::int32_t {
    // None is zero, so a field initialised with {} leaves the unit selectable.
    None = 0,
    Disabled = 1,
};

// The bases are virtual so that a unit class that reaches ICaster by several paths still contains
// one caster. The price is that a static_cast from ICaster down to ICharacter does not compile.
// Use OwnerCharacter, whose inherited default answers null until a fighter class overrides it, or
// a dynamic_cast. No destructor is declared here, but the virtual ones of the bases make a delete
// through an ICharacter pointer run the unit's own.
class ICharacter : public virtual ICaster,
                   public virtual IFastQuadTree,
                   public virtual IFakeBehaviour,
                   public virtual IMemoryClear,
                   public virtual ICameraTarget {
public:
    using Units = std::vector<ICharacter*>;

    // The two contracts name the same object and position.
    engine::GameObject* GameObject() override = 0;
    // ICaster and ICameraTarget each declare GameObject() and Position(). Declaring them again
    // gives one name and one override for both bases; without that, a call through an ICharacter
    // would be ambiguous.
    engine::Vector3 Position() override = 0;

    // None of the operations declared here is const, readers included, so a const ICharacter
    // cannot answer them. Pass units as non-const references or pointers even for plain queries,
    // as the buffs seam does.
    virtual FakeMono* GetMono() = 0;                                             // 1
    virtual FakeTransform* Fake_transform() = 0;                                 // 2
    virtual bool HasTbHero() = 0;                                                // 3
    virtual const ::hero* TbHero() = 0;                                          // 4
    virtual bool IsPitchDown() = 0;                                              // 5
    virtual void SetIsPitchDown(bool value) = 0;                                 //
    virtual std::int32_t ModelId() = 0;                                          // 6
    virtual std::int32_t StatisticCurSkillId() = 0;                              // 7
    virtual void SetStatisticCurSkillId(std::int32_t value) = 0;                 //
    virtual void HideHpPanel() = 0;                                              // 8
    virtual void OnMoraleChange() = 0;                                           // 9
    virtual void OnBuffAdd(std::int32_t buffId) = 0;                             // 10
    virtual void OnBuffRemove(std::int32_t buffId) = 0;                          // 11
    virtual void OnResetHpSlider() = 0;                                          // 12
    virtual std::int32_t SlotId() = 0;                                           // 13
    virtual std::int32_t SlotIndex() = 0;                                        // 14
    virtual float StartFightTime() = 0;                                          // 15
    virtual float LastKillEnemyTime() = 0;                                       // 16
    virtual void SetLastKillEnemyTime(float value) = 0;                          //
    // The leading :: is needed because the member has the same name as its return type. Inside
    // this class and the classes derived from it, plain SkillReleaser finds the function, so the
    // type has to be written ::SkillReleaser. The same goes for DamageManager (115).
    virtual ::SkillReleaser* SkillReleaser() = 0;                                // 17
    virtual float Hp() = 0;                                                      // 18
    virtual void SetHp(float value) = 0;                                         //
    virtual std::int32_t QualityLv() = 0;                                        // 19
    virtual std::int32_t Degree() = 0;                                           // 20
    virtual HeroSkinCollection* Heroskins() = 0;                                 // 21
    virtual std::int32_t CampId() = 0;                                           // 22
    virtual std::int32_t ShowType() = 0;                                         // 23
    virtual void SetShowType(std::int32_t value) = 0;                            //
    virtual bool ImmuneDamage() = 0;                                             // 24
    virtual void SetImmuneDamage(bool value) = 0;                                //
    // Setting this link does not keep the other unit alive, so it must not be followed after that
    // unit is destroyed. RealitySelf (95) and GetOriginalICharacter (194) also lead to a unit, but
    // they are operations of their own and cannot stand in for this one.
    virtual ICharacter* DeformersOwner() = 0;                                    // 25
    virtual void SetDeformersOwner(ICharacter* value) = 0;                       //
    // Returned by value, so each call makes a new string. Store the result before taking iterators
    // or c_str() from it, because begin() and end() taken from two calls belong to different
    // strings. RebornEffectIds (120) works the same way.
    virtual std::string DeformersEffectIds() = 0;                                // 26
    virtual void SetDeformersEffectIds(std::string value) = 0;                   //
    virtual bool BInvincible() = 0;                                              // 27
    virtual std::int32_t Level() = 0;                                            // 28
    virtual void SetLevel(std::int32_t value) = 0;                               //
    virtual float ExtraDamgeProp() = 0;                                          // 29
    virtual void SetExtraDamgeProp(float value) = 0;                             //
    virtual float ExtraDamge() = 0;                                              // 30
    virtual void SetExtraDamge(float value) = 0;                                 //
    virtual float AttrDamagePercent() = 0;                                       // 31
    virtual void SetAttrDamagePercent(float value) = 0;                          //
    virtual std::int32_t MissNum() = 0;                                          // 32
    virtual void SetMissNum(std::int32_t value) = 0;                             //
    virtual float ThornsFactor() = 0;                                            // 33
    virtual void SetThornsFactor(float value) = 0;                               //
    // Shares its name with slot 69, which takes five arguments and returns nothing. A unit class
    // that overrides only one of the two hides the other for calls made through that class, unless
    // it adds a using-declaration. The same holds for the other overloaded names: AttackHarm,
    // SetShieldValue and OnRemoveChacheProJectile.
    virtual bool BThorns() = 0;                                                  // 34
    virtual void SetBThorns(bool value) = 0;                                     //
    virtual std::int32_t CritNum() = 0;                                          // 35
    virtual void SetCritNum(std::int32_t value) = 0;                             //
    virtual std::int32_t BCritNum() = 0;                                         // 36
    virtual void SetBCritNum(std::int32_t value) = 0;                            //
    virtual std::int32_t BMissNum() = 0;                                         // 37
    virtual void SetBMissNum(std::int32_t value) = 0;                            //
    virtual float ThornsValue() = 0;                                             // 38
    virtual void SetThornsValue(float value) = 0;                                //
    virtual std::int32_t ThornsEffectId() = 0;                                   // 39
    virtual void SetThornsEffectId(std::int32_t value) = 0;                      //
    virtual engine::NavMeshAgent* Agent() = 0;                                   // 40
    virtual float CurNomalAttackRange() = 0;                                     // 41
    virtual void SetCurNomalAttackRange(float value) = 0;                        //
    virtual float CurAttSpeed() = 0;                                             // 42
    virtual float AttSpeedToAnimatorSpeed() = 0;                                 // 43
    virtual std::string ModelName() = 0;                                         // 44
    virtual ICharacter* CurTargetCharacter() = 0;                                // 45
    // Null and empty are different answers, so test the pointer before looping. This list is
    // read-only for the caller, while BabelBuffList (55) follows the same null rule but lets the
    // caller edit the list in place.
    virtual const std::vector<std::int32_t>* RuneBuffListStr() = 0;              // 46 (null until set)
    virtual ::SkillAnimatorEvent* MSkillAnimatorEvent() = 0;                     // 47
    virtual std::int32_t StarLv() = 0;                                           // 48
    virtual std::int32_t Morale() = 0;                                           // 49
    virtual void SetMorale(std::int32_t value) = 0;                              //
    virtual float MShieldReductionFactor() = 0;                                  // 50
    virtual std::int32_t Fastslotid() = 0;                                       // 51
    // A reference to a list and not a copy, so clearing it or adding to it changes what the unit
    // holds. The entries are plain pointers: a target that is destroyed does not drop out of the
    // list by itself.
    virtual Units& CurSkillActionTargets() = 0;                                  // 52
    virtual float CurHeight() = 0;                                               // 53
    virtual void OnAddChacheProJectile(Projectile* autoRotationProjectile) = 0;  // 54
    virtual std::vector<std::int32_t>* BabelBuffList() = 0;                      // 55 (null until set)
    virtual float GetAnimatorClipLength(const std::string& lastAnimation) = 0;   // 56
    virtual void ResetSpeed() = 0;                                               // 57
    virtual bool BWuJiang() = 0;                                                 // 58
    virtual bool IsGod() = 0;                                                    // 59
    virtual bool BBoss() = 0;                                                    // 60
    virtual bool BHero() = 0;                                                    // 61
    virtual engine::IAnimationInstancing* AnAvator() = 0;                        // 62
    virtual void PlayDiedAnimation() = 0;                                        // 63
    virtual std::int32_t CharacterType() = 0;                                    // 64
    virtual void SetCharacterType(std::int32_t value) = 0;                       //
    // This is only the on/off flag; BloodSucking (68) is the action that takes the harm. The
    // factor, the value and the effect id have setters of their own (128 to 130), so switching the
    // flag on passes no amounts.
    virtual bool BBloodSucking() = 0;                                            // 65
    virtual void SetBBloodSucking(bool value) = 0;                               //
    virtual std::int32_t ThornsSkillId() = 0;                                    // 66
    virtual void SetThornsSkillId(std::int32_t value) = 0;                       //
    virtual std::int32_t OnDeformersOwenModelId() = 0;                           // 67
    virtual bool BloodSucking(float harm) = 0;                                   // 68
    // The factor, value and effect id come in as arguments, so the caller chooses whose numbers
    // count. The parameter names point to the other unit's numbers, not to this unit's own
    // ThornsFactor and ThornsValue.
    virtual void BThorns(float damageToOther, float otherThornsFactor, float otherThornsValue,
                         std::int32_t otherThornsEffectId, ICharacter* taegetCharacter) = 0;  // 69
    virtual void MoveToForIgnoreTimeScale() = 0;                                              // 70
    virtual void SetAgentSpeed(float curSpeed) = 0;                                           // 71
    virtual std::int32_t GetCharacterCareer() = 0;                                            // 72
    virtual float GetCharaterKindHarmReduce(std::int32_t attackerKind) = 0;                   // 73
    virtual void SetStopDistance(float range) = 0;                                            // 74
    virtual void SetAnimatorSpeed(float attSpeedToAnimatorSpeed) = 0;                         // 75
    virtual void SetCurTarget(ICharacter* curWallTran, bool isTeamSkillSet) = 0;              // 76
    // One letter short of GetCharacterKind, which is inherited from ICaster, and a separate
    // virtual. A class has to implement both, and a call to one does not reach the other.
    virtual std::int32_t GetCharaterKind() = 0;                                               // 77
    virtual void TrackTarget() = 0;                                                           // 78
    virtual void StopTrackTarget() = 0;                                                       // 79
    virtual void Run() = 0;                                                                   // 80
    virtual void Idle() = 0;                                                                  // 81
    virtual void SetUnRun() = 0;                                                              // 82
    // No parameter has a default, so a caller that wants no callback passes nullptr. That makes an
    // empty std::function, which throws std::bad_function_call when called, so an implementation
    // has to test it first.
    virtual void PlayAni(const std::string& aniName, std::function<void()> callback,
                         bool isPlayMus) = 0;                                  // 83
    virtual void AddSkillBuff(std::int32_t v) = 0;                             // 84
    virtual void StartFight(bool isRelease) = 0;                               // 85
    virtual void ResetHp() = 0;                                                // 86
    virtual void RealseSkill() = 0;                                            // 87
    virtual void LookAtTarget() = 0;                                           // 88
    virtual engine::Transform* Yinying() = 0;                                  // 89
    virtual engine::MeshRenderer* YinyingRender() = 0;                         // 90
    // Not to be confused with MCasterType of ICaster, which tells what kind of source a caster is,
    // such as a projectile or a fight item.
    virtual CasterSelectType MCasterSelectType() = 0;                          // 91
    virtual void SetMCasterSelectType(CasterSelectType value) = 0;             //
    virtual bool BCloned() = 0;                                                // 92
    // The flag and its time (93) are written by separate setters, as are BSummon (99) and
    // SummonTime (100). Code that marks a unit has to write both, since the flag's setter takes no
    // time.
    virtual void SetBCloned(bool value) = 0;                                   //
    virtual float ClonedTime() = 0;                                            // 93
    virtual void SetClonedTime(float value) = 0;                               //
    virtual void MoveToInitPos() = 0;                                          // 94
    virtual ICharacter* RealitySelf() = 0;                                     // 95
    virtual void SetRealitySelf(ICharacter* value) = 0;                        //
    virtual std::int32_t BreachLev() = 0;                                      // 96
    virtual const lua::LuaRef* GodWeaponData() = 0;                            // 97 (null for none)
    // InitPos can be written, while MInitPostion (104) can only be read through this contract.
    // They are two operations, so do not count on one following a change of the other.
    virtual engine::Vector3 InitPos() = 0;                                     // 98
    virtual void SetInitPos(engine::Vector3 value) = 0;                        //
    virtual bool BSummon() = 0;                                                // 99
    virtual void SetBSummon(bool value) = 0;                                   //
    virtual float SummonTime() = 0;                                            // 100
    virtual void SetSummonTime(float value) = 0;                               //
    virtual std::vector<engine::Vector3>& BazierPosList() = 0;                 // 101
    // The caller gets a reference to a vector. If the body of a loop over it can lead to
    // OnRemoveChacheProJectile, loop over a copy, because erasing from a vector invalidates the
    // iterators in use.
    virtual std::vector<Projectile*>& OnGetChacheProJectiles() = 0;            // 102
    virtual float FarHitDistance() = 0;                                        // 103
    virtual engine::Vector3 MInitPostion() = 0;                                // 104
    virtual std::int32_t RouteType() = 0;                                      // 105
    virtual std::int32_t GameObjectId() = 0;                                   // 106
    virtual std::int32_t IgnoreLevel() = 0;                                    // 107
    virtual void SetIgnoreLevel(std::int32_t value) = 0;                       //
    virtual std::int32_t SkillColumn() = 0;                                    // 108
    virtual std::int32_t SkillRow() = 0;                                       // 109
    virtual bool NeedIgnore() = 0;                                             // 110
    virtual void SetNeedIgnore(bool value) = 0;                                //
    // There is no matching setter here; a new maximum is passed to ChangeAttrs (141), together
    // with attack and defence.
    virtual float MaxHp() = 0;                                                 // 111
    virtual bool IntoFighter() = 0;                                            // 112
    // ICaster already brings IsHangUpMode and IsHuangUpMode. All three are separate virtuals, so a
    // class that changes one answer has to consider the other two.
    virtual bool InHangUp() = 0;                                               // 113
    // CreateBuffManager of the buffs seam can answer null, so test this pointer before use. Seam
    // calls such as TryTiggerImmune and UpdateBuffManager leave that test to their callers.
    virtual BuffManager* MBuffManager() = 0;                                   // 114
    virtual ::DamageManager* DamageManager() = 0;                              // 115
    virtual void StopFight() = 0;                                              // 116
    virtual ObserverDictionary& CharacterSpecValueDict() = 0;                  // 117
    virtual ValueChange NotifyValueChange() = 0;                               // 118
    virtual void SetNotifyValueChange(ValueChange value) = 0;                  //
    virtual bool IsWall() = 0;                                                 // 119
    virtual std::string RebornEffectIds() = 0;                                 // 120
    virtual void SetRebornEffectIds(std::string value) = 0;                    //
    virtual float RebornHpMaxFactor() = 0;                                     // 121
    virtual void SetRebornHpMaxFactor(float value) = 0;                        //
    virtual std::int32_t MaxRebornTimes() = 0;                                 // 122
    virtual void SetMaxRebornTimes(std::int32_t value) = 0;                    //
    virtual bool IsWallUpMonster() = 0;                                        // 123
    virtual float ImmuneDamageFactor() = 0;                                    // 124
    virtual void SetImmuneDamageFactor(float value) = 0;                       //
    virtual std::int32_t ImmuneDamageEffectId() = 0;                           // 125
    virtual void SetImmuneDamageEffectId(std::int32_t value) = 0;              //
    // A different type from DictAttrsData of ICaster and from CharacterSpecValueDict (117), which
    // are both ObserverDictionary objects. Being a reference, it lets a caller write straight into
    // the table.
    virtual GlobalData::AttrTable& DictAttrsInitData() = 0;                    // 126
    // Comes back as a copy, unlike the lists of slots 52, 101 and 102. Changing an entry of the
    // result leaves the unit as it was; edit a local copy and hand it to SetInvincibleSkillTypes.
    // Compare an index with size() first, because on an empty list even index 0 is out of range
    // and operator[] does not check.
    virtual std::vector<bool> InvincibleSkillTypes() = 0;                      // 127 (empty for none)
    virtual void SetInvincibleSkillTypes(std::vector<bool> value) = 0;         //
    virtual float BloodSuckingFactor() = 0;                                    // 128
    virtual void SetBloodSuckingFactor(float value) = 0;                       //
    virtual float BloodSuckingValue() = 0;                                     // 129
    virtual void SetBloodSuckingValue(float value) = 0;                        //
    virtual std::int32_t BloodSuckingEffectId() = 0;                           // 130
    virtual void SetBloodSuckingEffectId(std::int32_t value) = 0;              //
    virtual bool BloodAttackOrHit() = 0;                                       // 131
    virtual void SetBloodAttackOrHit(bool value) = 0;                          //
    virtual engine::Transform* MiddlePoint() = 0;                              // 132
    virtual bool IsDeformersSelf() = 0;                                        // 133
    virtual void SetIsDeformersSelf(bool value) = 0;                           //
    virtual bool IsDeformers() = 0;                                            // 134
    virtual float DeformersTime() = 0;                                         // 135
    virtual void SetDeformersTime(float value) = 0;                            //
    // tsl::ordered_map is walked in insertion order. Its operator[] adds a 0 under an id that is
    // absent, so use find for a mere question. Through an iterator the second member is const, and
    // a change goes through value(). Its erase keeps the order of the remaining entries, while
    // unordered_erase moves the last entry into the gap.
    virtual tsl::ordered_map<std::int32_t, std::int32_t>& SkillBuffDic() = 0;  // 136
    virtual void LookAtTargetByRotationSpeed(engine::Vector3 targetPostion, float rotationSpeed) = 0;  // 137
    virtual void SetAgentEnabled(bool v) = 0;                                                          // 138
    virtual void PlayEffect(std::int32_t v) = 0;                                                       // 139
    virtual void SetDieEffect(const std::string& v) = 0;                                               // 140
    // Attack, defence and maximum hit points are three floats in a row, so arguments given in the
    // wrong order still compile.
    virtual void ChangeAttrs(float newAtk, float newDef, float newMaxHp, bool needAddOldAttr) = 0;     // 141
    // The three forms share the skill id and the damage share: this one names no target, slot 143
    // takes one unit and slot 145 a list.
    virtual void AttackHarm(std::int32_t realSkillId, float hitDamagePer) = 0;                         // 142
    // A third argument of {} selects this form with a null target and not slot 145 with an empty
    // list, because {} fits a pointer more directly than a vector. Write Units{} to pass an empty
    // list.
    virtual void AttackHarm(std::int32_t realSkillId, float hitDamagePer,
                            ICharacter* targetTrans) = 0;                                        // 143
    virtual void MoveTo(engine::Vector3 curTargetPos) = 0;                                       // 144
    virtual void AttackHarm(std::int32_t realSkillId, float v, const Units& damgemTargets) = 0;  // 145
    // The first two arguments are both integers, with the skill id first, so a swap goes unnoticed
    // by the compiler.
    virtual void SpawnBullet(std::int32_t realSkillId, std::int32_t v,
                             ICharacter* _targetCharacter) = 0;                                      // 146
    virtual bool GetSilenceActiveState() = 0;                                                        // 147
    virtual bool IsStopBuff() = 0;                                                                   // 148
    virtual bool GetSilenceNomalAttackState() = 0;                                                   // 149
    // Slot 167 has the same name but takes a Projectile pointer. A pointer to const Projectile
    // does not fit that form and silently converts to true here. So does a pointer to a subclass
    // whose definition is not included at the call, since the compiler cannot yet know its base.
    virtual void OnRemoveChacheProJectile(bool isClear) = 0;                                         // 150
    virtual void GotoDie(bool isCheckOver, bool isSkillRevive) = 0;                                  // 151
    // Takes a change, where SetHp takes the new amount: at 200 hit points, AddHp(50) asks for 250
    // and SetHp(50) asks for 50.
    virtual void AddHp(float addHp) = 0;                                                             // 152
    // Returns a pointer where slot 52 returns a reference, so the type allows a null answer; test
    // it before use. The same buff id is the key for slots 159 and 160.
    virtual Units* OnGetChacheByPigsys(std::int32_t _buffId) = 0;                                    // 153
    virtual void SetCurrAgentEnabled(bool v) = 0;                                                    // 154
    virtual void ResetAnimationSpeed() = 0;                                                          // 155
    // Goes with the reader GetSilenceActiveState (147). Slots 157 and 149 form a second pair with
    // its own flag, so refreshing one state does not pass a value for the other.
    virtual void RefreshSilenceActiveState(bool isActive) = 0;                                       // 156
    virtual void RefreshSilenceNomalAttackState(bool isNomalAttack) = 0;                             // 157
    virtual void ShowHpPanel() = 0;                                                                  // 158
    virtual void OnRemoveChacheByPigsys(std::int32_t _buffId) = 0;                                   // 159
    virtual void OnAddChacheByPigsys(std::int32_t _buffId, ICharacter* key) = 0;                     // 160
    virtual void HideShieldEffect() = 0;                                                             // 161
    virtual void ClearAllEffect() = 0;                                                               // 162
    virtual bool GetDeformers() = 0;                                                                 // 163
    virtual void AddShieldEffect(float reductionFactor, std::int32_t effectId) = 0;                  // 164
    virtual void PlayRunAnimation() = 0;                                                             // 165
    virtual void PlayCritSound(std::int32_t skillId) = 0;                                            // 166
    virtual void OnRemoveChacheProJectile(Projectile* autoRotationProjectile) = 0;                   // 167
    virtual void RefreshHp(float hp) = 0;                                                            // 168
    // Takes a percentage where RefreshHp (168) takes an amount. Both are plain floats, so only the
    // name guards against mixing them up.
    virtual void RefreshHpPercent(float hp_percent) = 0;                                             // 169
    virtual void ResetSpeedByAttribute() = 0;                                                        // 170
    virtual bool IsTeamSkill() = 0;                                                                  // 171
    virtual bool IsTeamSkillDeformers() = 0;                                                         // 172
    virtual float MWeaknessRatio() = 0;                                                              // 173
    virtual void SetMWeaknessRatio(float value) = 0;                                                 //
    // Slots 174 and 175 are operations of their own, beside the property MWeaknessRatio (173) with
    // its setter SetMWeaknessRatio. One letter M separates the two setters, and the contract does
    // not promise that they store the same number.
    virtual void SetWeaknessRatio(float _ratio) = 0;                                                 // 174
    virtual float GetWeaknessRatio() = 0;                                                            // 175
    // An integer, not a bool. Used directly as a condition, every non-zero answer counts as true,
    // negative ones included.
    virtual std::int32_t IsExistTombstone() = 0;                                                     // 176
    virtual void TryCreateTombstone() = 0;                                                           // 177
    // Reading an unknown skill id with operator[] adds an empty list under it, and a later count()
    // then reports the id as present. Use find to look without adding.
    virtual tsl::ordered_map<std::int32_t, std::vector<std::int32_t>>& TriggerBuffBySkillId() = 0;   // 178
    virtual tsl::ordered_map<std::int32_t, bool>& TriggerBuffByTargets() = 0;                        // 179
    virtual void TryTriggerBuffByHitSkill(ICharacter* _targetChareater, std::int32_t _skillId) = 0;  // 180
    virtual float HpChangeImmuneValue() = 0;                                                         // 181
    virtual void SetHpChangeImmuneValue(float value) = 0;                                            //
    virtual std::int32_t HpChangeImmuneEffectId() = 0;                                               // 182
    virtual void SetHpChangeImmuneEffectId(std::int32_t value) = 0;                                  //
    virtual float HpChangeImmune(float _hpValue) = 0;                                                // 183
    // The table arrives as a shared pointer, so a unit can hold on to it without copying. A caller
    // that goes on editing the same table may then be editing the unit's attributes too, so give
    // each unit a table of its own unless sharing is wanted.
    virtual void SetInitAttribute(std::shared_ptr<GlobalData::AttrTable> _attrs) = 0;                // 184
    virtual float ShieldValue() = 0;                                                                 // 185
    virtual void SetShieldValue(float value) = 0;                                                    //
    // The flag has no default, so a call with one argument selects the plain setter of slot 185
    // and passes no trigger choice.
    virtual void SetShieldValue(float _value, bool _isTrigger) = 0;                                  // 186
    // Returns a float despite its Set prefix, so it is not the setter of a property, and the
    // caller has to pick up the result. HpChangeImmune (183) also takes a float and returns one.
    virtual float SetDamageShieldBaseValue(float _damage) = 0;                                       // 187
    virtual bool SpyState() = 0;                                                                     // 188
    virtual void SetSpyState(bool value) = 0;                                                        //
    virtual void CreateGodEquipEffect() = 0;                                                         // 189
    virtual std::int32_t GetRebornNum() = 0;                                                         // 190
    virtual bool IsReborn() = 0;                                                                     // 191
    // The first argument is a float and not a flag: passing true compiles and becomes 1.0. The
    // readers BInvincible (27) and GetInvincible (193) do answer with a bool.
    virtual void SetInvincible(float _invincible, std::int32_t effectId) = 0;                        // 192
    virtual bool GetInvincible() = 0;                                                                // 193
    virtual ICharacter* GetOriginalICharacter() = 0;                                                 // 194
    virtual void UpdateHp(float _value) = 0;                                                         // 195
    // Takes the skill row as a pointer, while TiggerCounter of the buffs seam takes an integer
    // skill type. An implementation that forwards to the seam has to read the type from the row,
    // and so needs a row that is not null.
    virtual void TiggerCounter(const ::skill* _sourceSkill, ICharacter* _character) = 0;             // 196
    virtual void TriggerByCharDie() = 0;                                                             // 197
    virtual bool StatisticsLive() = 0;                                                               // 198
    virtual void SetStatisticsLive(bool value) = 0;                                                  //
};
