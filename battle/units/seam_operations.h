/*
 * Turns hand-kept lists of member names into a report of which virtual seam calls a given owner
 * class takes over and which fall through to its interface. Each list is a macro that takes two
 * other macros, so the names are written once and expanded into one visitor call per name. Those
 * calls pair the name with a constant derived from the type of a pointer to member, and a
 * collecting step keeps the names whose constant is false. The result then goes to SeamOwners
 * together with the owner's type and the seam's name. No owner object is needed at any step, but
 * the owner must be a complete class where the templates are instantiated.
 */
#pragma once
// The operations of every battle seam, by name, and which of them an owner class answers itself:
// an operation whose nearest declaration, seen from the owner, is still the seam's own is answered
// by the neutral base. Worked out by the compiler from the owner's declarations, so nothing of it
// runs while a battle does; owners note themselves with SeamOwners at start-up.
//
// A seam operation is listed here when it is added to its interface (the seam tests compare these
// lists with the interfaces' declarations). An overloaded name is listed once per overload, with
// its signature and a label of its own.

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_boot_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_simulation_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "battle/units/seam_owners.h"

// OP and OVERLOAD are macro names handed in by the user of the list; a list without overloaded
// names ignores the second but still takes it, because all lists are expanded through the same
// two-argument call. Every line but the last must end in a backslash. A // comment inside the list
// would swallow the lines after it, since lines are joined before comments are removed.
#define RW_SEAM_OPERATIONS_AUDIO(OP, OVERLOAD)                                                          \
    OP(PlaySound) OP(Play) OP(PlayBgMusic2) OP(StopMusic2) OP(PlayBgMusic) OP(StopMusic) OP(GetMusicByid) \
        OP(SetListenerFollow)

// The indentation carries no meaning: the entries expand to statements side by side, in the order
// they are written. Names that read like variables, such as gameType or userId, must still be
// non-static member functions, because the trait that examines them matches only pointers to
// member functions.
#define RW_SEAM_OPERATIONS_BATTLE_FLOW(OP, OVERLOAD)                                                         \
    OP(HasGameCtrl)                                                                                          \
    OP(gameType)                                                                                             \
    OP(gameTypePage)                                                                                         \
    OP(curGameStatus)                                                                                        \
    OP(IsInWorldMapScene)                                                                                    \
    OP(bEnvironmentTriggleEable)                                                                             \
    OP(IsShowBlood)                                                                                          \
    OP(bToBattleArray) OP(CheckFightOverOnDead) OP(DestroySlotEffects) OP(HasFightTeam) OP(                  \
        GetPlayDieSound) OP(TryCreateTombstone) OP(MaximumRebornFrequency) OP(playerSpawn) OP(enemySpawn)    \
        OP(ReturnActiveSkill) OP(GetGodEquipSkillEffect) OP(GetRuneMaxQuality) OP(GetIgnoreHeroTypes) OP(    \
            curMapName) OP(isHavWall) OP(curWallTran) OP(verticalSlotNum) OP(UpdateGameTypeAttrCorrect)      \
            OP(ExtendSlotHeroScale) OP(GenSoltIndex) OP(MaxShowShieldRatio) OP(Growth) OP(PvpheroLeaderLev)  \
                OP(SlotModelParents) OP(furthestEnemyPos) OP(AddArriveBattleArrayNum) OP(HeroCloneLiveNum)   \
                    OP(IsHeroReviveDisabled) OP(HeroDeadHeroSoltIdList) OP(ModelVariantName)                 \
                        OP(AddBossHitHarm) OP(bAddBossAtk) OP(SetbAddBossAtk) OP(bossAtkAddRate) OP(         \
                            SetBossMonsterLv) OP(WallEnemy) OP(SetWallEnemy) OP(CityDie) OP(StartAtkCityAi)  \
                            OP(SetisHavWallApparatus) OP(EnmeyCloneLiveNum) OP(IsEnemyReviveDisabled)        \
                                OP(SetEnemyDeadData) OP(EnemyMaterials) OP(EnemyTextureKeys) OP(SetMaterial) \
                                    OP(SetMainTextureR) OP(TryGetMaterial) OP(SaveMaterial) OP(hpPannel)     \
                                        OP(IsUseFastAI) OP(LogDebug) OP(GetRealHarm) OP(GetRealDotHarm) OP(  \
                                            NewGetRealDotHarm) OP(CollectFightHarm) OP(GetGodCharacter)      \
                                            OP(curGuan) OP(curBossGuan) OP(SetEnvironmentalBuffId) OP(       \
                                                IsBabelFightRealStart) OP(CreateBornEnemy) OP(PlayShakeF)    \
                                                OP(PlayShowVibrator) OP(CheckBattleArrayOver)                \
                                                    OP(CheckBattleArrayTimeout) OP(SetcurGameStatus) OP(     \
                                                        StartMove) OP(HasActiveSkills) OP(AddClearEffectId)  \
                                                        OP(RemoveBossDropItemIndex) OP(GetRoadblockName)     \
                                                            OP(GetEnvironmentalInfo) OP(userId)              \
                                                                OP(bAutoRelease) OP(gamelist)                \
                                                                    OP(curPVPGrade) OP(GetBuyBuffList)       \
                                                                        OP(GetCurGameTypeRound)              \
                                                                            OP(GetGameSpeed)                 \
                                                                                OP(environmentalRule)        \
                                                                                    OP(m_opponentUserId)     \
                                                                                        OP(ResumeGameSpeed)

// A name that the owner cannot reach by lookup stops the build as soon as Each is instantiated for
// that owner. The reverse is not checked here: an operation left out of the list is simply not
// visited, so it appears neither as answered nor as neutral.
#define RW_SEAM_OPERATIONS_BOOT(OP, OVERLOAD)                                                \
    OP(fSetLoadPro)                                                                          \
    OP(Close) OP(SetVersion) OP(ShowCloudCloseAni) OP(ShowCloudOpenAni) OP(stopShowTimeTcik) \
        OP(ShowFireOpenAni) OP(ShowNewLoadingOpenAni) OP(CloseAni) OP(screenSacle)

// The spelling has to match the interface letter for letter, as with TryTiggerImmune or
// DestoryAllMachine. The same token becomes both the member looked up and the text reported, so
// renaming an operation here also changes the name the owner notes carry.
#define RW_SEAM_OPERATIONS_BUFFS(OP, OVERLOAD)                                                              \
    OP(TryGetBuffTypeByBuffList)                                                                            \
    OP(HasBuffList)                                                                                         \
    OP(HasAnyBuffType)                                                                                      \
    OP(SpeedBuffSums)                                                                                       \
    OP(AnimationSpeedBuffSums)                                                                              \
    OP(TryTiggerImmune)                                                                                     \
    OP(TiggerCounter)                                                                                       \
    OP(TriggerByCharDie) OP(RecoverAllBuff) OP(CreatEffect) OP(DestroyEffect) OP(SetShieldBaseValue)        \
        OP(ApplyBuff) OP(ClearBuffFactory) OP(CreateBuffManager) OP(UpdateBuffManager) OP(DestroyAllEffect) \
            OP(TryCacheMainMaterial) OP(DestroyBuffManager) OP(UpdateBuffPanel) OP(HasBuffById)             \
                OP(ClearBuffByBuffId) OP(SpawnBuff) OP(SetSingleTarget) OP(SetRangeTargets)                 \
                    OP(ApplySpawnedBuff) OP(BuffClassName) OP(BrambleEnd) OP(SubsidenceEnd)                 \
                        OP(InstantiateObj) OP(ApplySkillEventBuff) OP(ApplyRangeBuff) OP(SpawnBuffWithForm) \
                            OP(BuffAppointhero) OP(BuffFindTargetRange) OP(RecycleBuff) OP(SumDamageAdd)    \
                                OP(DestoryAllMachine) OP(SetSkillHitDamagePer) OP(SetTargets)               \
                                    OP(CreateBuffPanel)

// Names that only share a beginning are separate operations and need no OVERLOAD entry. An owner
// that declares ShowEffectBetween but not ShowEffectBetweenThen has the first counted as answered
// and the second as neutral.
#define RW_SEAM_OPERATIONS_PRESENTATION(OP, OVERLOAD)                                                       \
    OP(ShowEffect)                                                                                          \
    OP(ShowEffectNoAutoRecycle)                                                                             \
    OP(HasMainCamera)                                                                                       \
    OP(GetAveragePos)                                                                                       \
    OP(AddCameraTarget)                                                                                     \
    OP(ClearHud)                                                                                            \
    OP(CombineMaterial)                                                                                     \
    OP(ShowHudCrit) OP(ShowHudDoubleCrit) OP(TryRemoveInstance) OP(ShowEffectNoAutoRecycleAt)               \
        OP(FindEffectFromTargetByName) OP(HideEffect) OP(ShowEffectBetween) OP(ShakeMainCamera)             \
            OP(ShowPassiveSkillHud) OP(hideSceneThings) OP(genSceneThings) OP(AddWeatherEffect)             \
                OP(InitEnvironment) OP(InitCameraPos) OP(ClearCameraTarget) OP(ToggleAllInstancVisible)     \
                    OP(SwitchView) OP(SetGuesture) OP(ResetManual) OP(SetToBattleArraySpeed)                \
                        OP(ClearEffects) OP(FlyDropCoin) OP(DestroyDropCoin) OP(DropItemBoxAt)              \
                            OP(DropCoinEndWait) OP(TryCombineObject) OP(LoadTextAsset)                      \
                                OP(GatherAnimationIstancing) OP(SwitchToFightView) OP(SwitchFightViewNoAni) \
                                    OP(SwitchSoldierBagView) OP(ChangeWeather) OP(PlaySceneMusic)           \
                                        OP(StopSceneMusic) OP(FindEffectFromWorldByName)                    \
                                            OP(ToogleBuffEffect) OP(RemoveCameraTarget)                     \
                                                OP(ShowEffectBetweenThen)

// GetIndex needs OVERLOAD because a plain pointer to an overloaded name has no single type for
// decltype to take. The signature given must match the declaration exactly, return type included,
// and the label is what tells the two entries apart in the report. A comma inside the signature's
// parentheses would be harmless to the macro, but one inside template angle brackets would split
// the argument.
#define RW_SEAM_OPERATIONS_REPLAY(OP, OVERLOAD)                                                           \
    OP(IsRecording)                                                                                       \
    OP(RecordObjectEvent)                                                                                 \
    OP(RecordObjectSingleEvent)                                                                           \
    OP(RecordNewObject)                                                                                   \
    OP(RecordActive)                                                                                      \
    OP(UpdateParent)                                                                                      \
    OP(RecordDestroy)                                                                                     \
    OP(UpdateObject) OP(AllocLoadIndex) OP(GetFrameIndex) OP(SetRecord) OP(RecordKeyValue)                \
        OP(RecordValuesEvent) OP(RecordCache) OP(SetCurrentFrame) OP(SetLastFrame) OP(AllocOver)          \
            OP(RecordSlider) OVERLOAD(GetIndex, "GetIndex(Transform)", std::uint16_t(engine::Transform*)) \
                OVERLOAD(GetIndex, "GetIndex(Camera)", std::uint16_t(engine::Camera*)) OP(HasRecord)      \
                    OP(RecordUIHPPostion) OP(RecordSetSprite) OP(RecordHpEvent) OP(UpdateScale)           \
                        OP(ReplayExit) OP(UpdateRotation)

// With these six entries, an owner that declares all the PeakPVP operations itself but not
// GetWinnerBuff gets a neutral list holding just "GetWinnerBuff".
#define RW_SEAM_OPERATIONS_SIMULATION(OP, OVERLOAD)                                         \
    OP(GetWinnerBuff)                                                                       \
    OP(PeakPVPGetRound) OP(PeakPVPUpdatePvpRoundData) OP(PeakPVPGameId) OP(PeakPVPEndRound) \
        OP(PeakPVPGameEnd)

// For an OP entry, what counts is where the name is declared, not its parameters or what its body
// does. An owner's empty SpawnBullet is therefore reported as answered, just like one that does
// the work.
#define RW_SEAM_OPERATIONS_SKILLS(OP, OVERLOAD)                                                   \
    OP(ExclusiveEquipDamageRectify)                                                               \
    OP(SkillReleaseEnable)                                                                        \
    OP(SkillReleaseDisable)                                                                       \
    OP(AddMorale)                                                                                 \
    OP(ResetAllSkillCastCD)                                                                       \
    OP(ResetSkillCastCD)                                                                          \
    OP(ToggleIgnoreTimeScale)                                                                     \
    OP(AnimClipLength) OP(HasSkill) OP(SpawnBullet) OP(DestroyProjectile) OP(CreateSkillReleaser) \
        OP(SkillReleaserInit) OP(AddSkillByLevel) OP(ComparisonSkillType) OP(UpdateSkillReleaser) \
            OP(DestroySkillReleaser) OP(ReleaseSkillAnimatorEvent) OP(ReleaseSacrificeSkill)      \
                OP(ClearTriggerSkillRegisters) OP(TryCurSkillType) OP(AttachSkillAnimatorEvent)   \
                    OP(RoundStartReset) OP(SetNoramCharacterMorale) OP(InitTeamSkillData)         \
                        OP(GetHaloSkillIds) OP(SetTeamSkillFightData) OP(TeamSkillBondTables)     \
                            OP(AddSkillWithRow)

// GetRealHarm and CollectFightHarm are also in the battle flow list. A class that derives from
// both seams and declares them itself is counted as answering them in each. If it declares
// neither, the lookup through two bases is ambiguous and the expansion does not compile.
#define RW_SEAM_OPERATIONS_TARGETING(OP, OVERLOAD)                                                        \
    OP(GetFastQuadTree)                                                                                   \
    OP(XToColumn)                                                                                         \
    OP(ZToRow)                                                                                            \
    OP(EndBattleClearAll)                                                                                 \
    OP(IsNavPostion)                                                                                      \
    OP(FixNavPostion)                                                                                     \
    OP(AddTreatment)                                                                                      \
    OP(RegisterThornsDamagCharacter) OP(RegisterHurtData) OP(RegisterKillsTarget) OP(OnDamaged)           \
        OP(CollectFightHarm) OP(allPlayers) OP(allEnemies) OP(RegisterDiedCharacter) OP(OnDamagedPassive) \
            OP(GetRealHarm) OP(AddDamage) OP(AddDamageByWuShen) OP(AddTakeDamage) OP(AddInvulnerDamage)   \
                OP(BuffFired) OP(FightLogSetFightConfig) OP(FightLogInit) OP(FightLogSetGuanQiaNextClick) \
                    OP(FightLogClear) OP(FightLogFinishRound) OP(FightLogRevive) OP(FightLogInitTeams)    \
                        OP(FightLogSetFightSeed) OP(FightLogStartRound) OP(FightLogReport)                \
                            OP(FightLogOnDamagedMagic) OP(FightLogMijiEffectLog) OP(FindItemTargets)      \
                                OP(AddUseFightItem) OP(FightLogSetGameId)

// CheckBattleArrayOver and CheckBattleArrayTimeout are battle flow operations too. The lists are
// expanded separately, each against its own seam type, so an owner of this seam alone says nothing
// about who answers the battle flow ones.
#define RW_SEAM_OPERATIONS_TOWER(OP, OVERLOAD)                                                          \
    OP(babelBattleStartMove)                                                                            \
    OP(CheckBattleArrayOver)                                                                            \
    OP(CheckBattleArrayTimeout)                                                                         \
    OP(IsTowerHero)                                                                                     \
    OP(DoRepeatSkill)                                                                                   \
    OP(SetReleation)                                                                                    \
    OP(SetDeformer)                                                                                     \
    OP(CheckBabelFightOver) OP(CheckBabelBattleArrayOver) OP(UpdateSkillAttrs) OP(CheckHasInspireSkill) \
        OP(CreateTombstoneByBabel) OP(IncreaseTenacity) OP(ReviveBabelHero) OP(AddRetainInspireSkills)  \
            OP(SetBabelEnemyFixAttrs)

// An operation may be answered by a class between the owner and the seam. If a middle class
// declares InitHangUp and the owner derives from it, the declaring class found is the middle one,
// which is not the seam, so InitHangUp counts as answered.
#define RW_SEAM_OPERATIONS_TROOP_FLOW(OP, OVERLOAD) \
    OP(RotationCatapult)                            \
    OP(GetBulletTargetPos)                          \
    OP(coinParent) OP(HasHangUpManager) OP(InitHangUp) OP(StartHangUp) OP(SetHuangUpTime) OP(StopHangUp)

// Nothing removes duplicates: a name entered twice would be visited twice and, if left to the
// base, would stand twice in the neutral list.
#define RW_SEAM_OPERATIONS_UI_CONTROLS(OP, OVERLOAD) \
    OP(SetSliderValue)                               \
    OP(SceneLoadWindowCloseView)                     \
    OP(CloseFightLoadView)                           \
    OP(BattleArrayWindowShowView)                    \
    OP(BattleArrayWindowIsShowArrayView) OP(SceneLoadWindowShowJpgView) OP(ClearCloudOpenView)

// For example, an owner that declares only OpenWindow leaves five of these six to the base:
// ClearHistoryWindow, IsWindowOpen, OutWorldScene, CurrentWindowId and OpenWindowAsync, reported
// in that order.
#define RW_SEAM_OPERATIONS_UI_FRAMEWORK(OP, OVERLOAD) \
    OP(ClearHistoryWindow)                            \
    OP(IsWindowOpen) OP(OutWorldScene) OP(CurrentWindowId) OP(OpenWindow) OP(OpenWindowAsync)

namespace seam_operations_detail {

// The class that declares the member a pointer to member names.
template <class M>
struct Declaring;
// This works because the type of &Owner::name holds the class in which lookup found the member,
// not Owner. If an owner of IAudioLinks does not declare PlaySound, &Owner::PlaySound has a type
// of the form R (IAudioLinks::*)(...), so C is IAudioLinks and the operation is neutral. A
// using-declaration that merely brings in the seam's member gives the same answer.
template <class R, class C, class... A>
struct Declaring<R (C::*)(A...)> {
    using type = C;
};
// Const is part of a member function's type, so const operations need their own match. The primary
// template has no body, so any other shape, such as a static, noexcept or data member, fails to
// compile rather than giving a wrong answer.
template <class R, class C, class... A>
struct Declaring<R (C::*)(A...) const> {
    using type = C;
};

// The same for one overload of a name: deduction keeps the only overload of that signature.
template <class Sig>
struct Overload;
// The signature is fixed by the caller, which leaves only the class to deduce. Suppose an owner
// declares only GetIndex(engine::Transform*): for the Transform entry C is the owner, so it is
// answered, while for the Camera entry lookup stops at the owner's one overload and no deduction
// succeeds. If the owner declares neither, both are found in the seam and C is the seam.
template <class R, class... A>
struct Overload<R(A...)> {
    // Declared without a body because it is named only inside requires and decltype and never
    // called. It returns a pointer so that C may be an abstract class, which cannot be a return
    // type itself. Only non-const member functions match this parameter.
    template <class C>
    static C* Of(R (C::*)(A...));
};

}  // namespace seam_operations_detail

// Relies on visit, Owner and Seam being in scope where it expands, as they are inside Each. It
// supplies its own semicolon, which is why the list entries have none. The name must be accessible
// from outside the owner, since the pointer is formed in SeamOperations and not in the owner.
#define RW_SEAM_OPERATION(name)    \
    visit(std::string_view(#name), \
          !std::is_same_v<typename seam_operations_detail::Declaring<decltype(&Owner::name)>::type, Seam>);
// An owner that declares another overload of the name only hides this one: the base answers it.
#define RW_SEAM_OVERLOAD(name, label, sig)                                                                  \
    if constexpr (requires { seam_operations_detail::Overload<sig>::Of(&Owner::name); })                    \
        visit(std::string_view(label),                                                                      \
              !std::is_same_v<                                                                              \
                  std::remove_pointer_t<decltype(seam_operations_detail::Overload<sig>::Of(&Owner::name))>, \
                  Seam>);                                                                                   \
    else                                                                                                    \
        visit(std::string_view(label), false);

// SeamOperations<Seam>::Each<Owner>(visit) calls visit(name, answered) for every operation of the
// seam, in declaration order; answered is false where the owner leaves it to the neutral base.
template <class Seam>
struct SeamOperations;

// Each has to stay a template on Owner: that is what lets the requires test of an overload yield
// false instead of an error, and lets the branch not taken be dropped. An operation must be
// declared in the seam itself, because one the seam inherits would have another declaring class
// and count as answered. The visitor is called many times, so it is used as a plain name and not
// forwarded.
#define RW_SEAM_OPERATIONS_OF(SeamType, LIST)                \
    template <>                                              \
    struct SeamOperations<SeamType> {                        \
        static constexpr std::string_view kName = #SeamType; \
        template <class Owner, class Visit>                  \
        static void Each(Visit&& visit) {                    \
            using Seam = SeamType;                           \
            static_assert(std::is_base_of_v<Seam, Owner>);   \
            LIST(RW_SEAM_OPERATION, RW_SEAM_OVERLOAD)        \
        }                                                    \
    };

// Each line ties an interface to its list and needs no semicolon, as the expansion ends with one.
// SeamOperations is otherwise only declared, so asking about a seam that has no line here is a
// compile error. A new seam therefore needs its include, its list and its line.
RW_SEAM_OPERATIONS_OF(IAudioLinks, RW_SEAM_OPERATIONS_AUDIO)
RW_SEAM_OPERATIONS_OF(IBattleFlowLinks, RW_SEAM_OPERATIONS_BATTLE_FLOW)
RW_SEAM_OPERATIONS_OF(IBootLinks, RW_SEAM_OPERATIONS_BOOT)
RW_SEAM_OPERATIONS_OF(IBuffsLinks, RW_SEAM_OPERATIONS_BUFFS)
RW_SEAM_OPERATIONS_OF(IPresentationLinks, RW_SEAM_OPERATIONS_PRESENTATION)
RW_SEAM_OPERATIONS_OF(IReplayLinks, RW_SEAM_OPERATIONS_REPLAY)
RW_SEAM_OPERATIONS_OF(ISimulationLinks, RW_SEAM_OPERATIONS_SIMULATION)
RW_SEAM_OPERATIONS_OF(ISkillsLinks, RW_SEAM_OPERATIONS_SKILLS)
RW_SEAM_OPERATIONS_OF(ITargetingLinks, RW_SEAM_OPERATIONS_TARGETING)
RW_SEAM_OPERATIONS_OF(ITowerLinks, RW_SEAM_OPERATIONS_TOWER)
RW_SEAM_OPERATIONS_OF(ITroopFlowLinks, RW_SEAM_OPERATIONS_TROOP_FLOW)
RW_SEAM_OPERATIONS_OF(IUIControlsLinks, RW_SEAM_OPERATIONS_UI_CONTROLS)
RW_SEAM_OPERATIONS_OF(IUIFrameworkLinks, RW_SEAM_OPERATIONS_UI_FRAMEWORK)

#undef RW_SEAM_OPERATIONS_OF

// The operations the owner class leaves to the seam's neutral base, in declaration order.
template <class Seam, class Owner>
std::vector<std::string_view> NeutralSeamOperations() {
    // The views point at string literals made by the list macros, so they stay valid for the whole
    // run and the names need not be copied.
    std::vector<std::string_view> neutral;
    // The word template is required because SeamOperations<Seam> depends on a template parameter;
    // without it the < after Each would be read as a comparison. Capturing by reference is fine,
    // as Each makes all its calls before it returns.
    SeamOperations<Seam>::template Each<Owner>([&neutral](std::string_view name, bool answered) {
        // The flag is a compile-time constant for each name, but the filling of the vector happens
        // at run time, once for every call of this function.
        if (!answered) neutral.push_back(name);
    });
    // Empty when the owner, or a class between it and the seam, declares every listed operation.
    return neutral;
}

// Notes the owner class of a seam with what it leaves to the base (next to its installation).
template <class Seam, class Owner>
void NoteSeamOwner() {
    // Both template arguments must be written out by the caller, as there are no function
    // parameters to deduce them from. The type is given to typeid directly, so no owner has to
    // exist yet. Note is called even when the neutral list is empty, so an owner that answers
    // everything is still passed on.
    SeamOwners::Note(typeid(Owner), SeamOperations<Seam>::kName, NeutralSeamOperations<Seam, Owner>());
}
