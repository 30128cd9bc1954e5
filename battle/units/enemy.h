#pragma once
// A fighter of the opposing side: a monster set up from its monster row, or another player's
// general or soldier set up from a hero row with that player's levels and weapon data. Its values
// are built in one operation: base values by battle mode, then, in battles against a player, the
// same kinds of sources as a hero's taken for the opponent (cached per set of inputs). An
// enemy-side wall is an Enemy set up from the wall's monster row. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/units/character_hp_type.h"
#include "battle/units/fake_character.h"
#include "battle/units/skill_level.h"
#include "platform/core/coroutine.h"
#include "script/lua/lua_ref.h"

namespace engine {
class Animator;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine
class DamageEventArgs;
class EnemyFSM;
class EnemyHpPanel;
class monster;

class Enemy : public FakeCharacter {
public:
    using AttrTable = GlobalData::AttrTable;

    Enemy();
    ~Enemy() override;

    // --- set-up
    virtual void InitData(const ::monster* tbMonster, const std::string& _modelName,
                          std::int32_t _modelPoolHash, std::int32_t col, std::int32_t slotId,
                          engine::Vector3 initPos, std::shared_ptr<HeroSkinCollection> heroskins,
                          const ::hero* tbHero, float hp_percent, CharacterHpType _hpType);
    void InitPVPData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                     std::int32_t col, std::int32_t slotId, engine::Vector3 initPos, std::int32_t modelLv,
                     std::int32_t degree, std::int32_t qualityLv, std::int32_t starLv, std::int32_t breachLv,
                     lua::LuaRef godWeaponData, std::shared_ptr<HeroSkinCollection> heroskins,
                     float hp_percent, CharacterHpType _hpType);
    // Nothing calls it; offered as the PVP set-up without breakthrough level and weapon data.
    void InitRobData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                     std::int32_t col, std::int32_t slotId, engine::Vector3 initPos, std::int32_t modelLv,
                     std::int32_t degree, std::int32_t qualityLv, std::int32_t starLv,
                     std::shared_ptr<HeroSkinCollection> heroskins);
    virtual std::shared_ptr<::SkillReleaser> CreateSkillReleaser();
    std::int32_t GetEndlessMonsterLv();
    void InitAttrsData(float hp_percent);
    void UpdateMonsterFiveAttr(const ::monster* tbMonster);
    void UpdateAttrsData();
    void initFiveElemenmAttrs();
    void CopyAttrData(const AttrTable& attr);
    static void CleanCachedAttr();

    // --- the wall
    void InitWallData(const ::monster* tbMonster);

    // --- the opponent's steps
    void UpdateSkinPercentageAttr();
    void UpdateBondSkill();
    void UpdateEquipAttr();
    void updateLeaderLevAttr();
    void updateBreachLevAttr();
    void updateSpecialNameAttr();
    void UpdateAllianceSkillAttr();
    void UpdateSkinValueAttr();
    void UpdateGodEquipAttr();
    void UpdateHeroTrunkAttr();
    void UpdateTowerLingPai();
    void UpdateWonderAttr();
    void UpdateSeasonAttr();
    void UpdateRuneWordAttr();
    void UpdateExclusiveRquipAttr();
    void UpdateSoldierEquipAttr();
    void UpdateGodHeroLayerAttr();
    void UpdateGodHoodAttr();

    // --- the HP panel (the enemy's EnemyHpPanel does the work), the state machine, skins
    // Loads the panel's template for the type (a panel already there is destroyed first).
    virtual void InitHpPanel(CharacterHpType hpType);
    // A new machine, entered in idle, replaces the old one.
    virtual void CreateFSM();
    virtual void InitSkin(std::int32_t type, const std::string& model, std::int32_t degree,
                          const std::string& modelName);

    // --- the state machine as the enemy drives it (without a machine: no state, and each step
    // does nothing)
    // The current state's value (Track 0, Attack 1, Died 2, Idle 3, Win 4), -1 without a machine.
    virtual std::int32_t FSMStateValue();
    virtual void FSMChangeState(std::int32_t stateValue);
    virtual void FSMUpdate();
    virtual void FSMFixedUpdate();
    virtual void DestroyFSM();

    // --- the HP panel as the enemy drives it
    virtual bool HasHpPanel();
    // StartFight's placement and activation over the model (recorded).
    virtual void ActivateHpPanel();
    virtual void UpdateHpPanelPos();
    // Destroys the panel and its recording, and gives its head icon back.
    virtual void DestroyHpPanel();
    void ShowHpPanel() override;
    void HideHpPanel() override;
    void OnResetHpSlider() override;
    void OnMoraleChange() override;
    EnemyHpPanel& HpPanel() { return *mHpPanel; }

    // --- life
    virtual void AnylaticDamage(float realDamage);
    virtual void AnylaticDead(ICharacter* damageSender);
    void ResetPos();
    void InitDialogIds(std::vector<std::int32_t> mDialogIds);
    void InitFarHit(engine::Vector3 furthestHeroPos);
    engine::Coroutine PlayWalldieEffect();
    void SpawnCoin();
    void CheckBossAtkUp();
    void OnDamage(const DamageEventArgs& e);
    void RebonrNow();
    void Recycle();
    void ClonedTimeEnd();
    bool IsRun();
    void OnSetAnimator(const std::string& aniName);
    void SetTrigger(const std::string& aniName, std::function<void()> aniOverCallback);
    // Ends once the state has played through, or after its clip's length (1 s without a clip) of
    // animator time with a warning naming the state; the callback runs either way.
    engine::Coroutine WaitAniFinish(std::string aniName, std::function<void()> aniOverCallback);

    // --- skins
    void OnChangeSkin(std::int32_t type, const std::string& model, std::int32_t degree);
    std::shared_ptr<engine::Material> OnInitCombineSkin(std::int32_t type, const std::string& model,
                                                        std::int32_t degree);
    void OnChangeTexture(std::int32_t type, const std::string& model, std::int32_t degree);
    void OnChangeBossTexture(const std::string& name);

    // --- the fighter contract, as an enemy answers it
    std::int32_t IsExistTombstone() override;
    float AddGodMorale() override;
    std::int32_t DieSound() override;
    std::int32_t GetCharaterKind() override;
    std::int32_t GetCharacterCareer() override;
    bool IsAi() override;
    void StartFight(bool isRelease) override;
    void OnUpdate() override;
    void PlayAni(const std::string& aniName, std::function<void()> callback, bool isPlayMus) override;
    void SetUnRun() override;
    void PlayIdleAnimation() override;
    void PlayRunAnimation() override;
    void PlayDiedAnimation() override;
    void Idle() override;
    void Run() override;
    void RealseSkill() override;
    void OnDie() override;
    void BeforeGotoDie(bool isCheckOver) override;
    void GotoDie(bool isCheckOver, bool isSkillRevive) override;
    void SetDieEffect(const std::string& effectName) override;
    float GetHarmVal(float harmFactor, bool& bCrit, bool& doubleCrit) override;
    float GetTargetHarm(ICharacter* target, float harmFactor, bool& bCrit, bool& doubleCrit) override;
    float GetRealHarm(float harmFactor, ICharacter* enemyCript, bool& bCrit, bool& doubleCrit) override;
    void CloneSelf(std::function<void(engine::GameObject*, const std::string&)> _callback) override;
    std::int32_t GetCharacterKind() override;
    // 2: the enemy's side.
    std::int32_t OwnerUnit() override;
    engine::Animator* Animator() override;

    // --- identity
    bool HasTbHero() override;
    std::int32_t ModelId() override;
    bool BWuJiang() override;
    bool IsGod() override;
    bool BBoss() override;
    bool BHero() override;
    std::string ModelName() override;
    // The cells of its side of the battlefield.
    GridArray* GetGridArray() override;
    const lua::LuaRef* GodWeaponData() override;

    // A battle against another player's units, for this unit.
    bool InOpponentBattle();

    static std::unordered_map<std::string, AttrTable> cachedAttr;
    // The looks that did not fit their arrays, by model and degree, each reported once.
    static std::set<std::pair<std::string, std::int32_t>> reportedLooks;

    lua::LuaRef m_godWeaponData;
    std::int32_t modelPoolHash = 0;
    const ::monster* tbMonster = nullptr;
    float hpPanelOffset = 2.0f;
    std::int32_t column = 0;
    bool IsPvPMonster = false;
    float MaxShowShieldRatio = 0.3f;
    bool bWuJiangHero = false;
    float hp_percent = 1.0f;
    std::string mModelName;
    engine::Ref<engine::SkinnedMeshRenderer> combinSkinned;
    engine::Ref<engine::Animator> mAnimator;
    // For an enemy wall: the units standing on it, which die with it.
    std::vector<LiveRef<Enemy>> SubEnemy;
    std::int32_t DieEffectId = 0;
    // The subscription of OnDamage to the damage manager (0: none).
    std::uint64_t damageListener = 0;
    // Held shared: a state may end the enemy (and this machine) from inside the machine's own
    // update, which keeps its own reference until it returns.
    std::shared_ptr<EnemyFSM> myFSM;

protected:
    bool IsEnemyClass() override { return true; }
    void OnAwake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroyClearCache() override;
    void OnDestroyFastCaster() override;

private:
    void BaseValues();
    void Steps();
    void AddExtraSkills();
    // The four model parts' renderers of a look: body, weapon, second weapon, head.
    struct SkinParts;
    bool FindSkinParts(std::int32_t type, const std::string& model, std::int32_t degree, bool low,
                       SkinParts& parts);
    void CallSkinScript(const char* function, const std::string& model, const SkinParts& parts);
    // The replay event of a floating number.
    void RecordHud(std::int32_t number, bool doubleCrit);
    // The fighter's own reborn steps (their failure still starts the timer).
    void RebornSteps();
    // A look that does not fit the arrays is reported once per model and degree.
    void ReportLook(const std::string& model, std::int32_t degree, std::string_view what);

    std::unique_ptr<EnemyHpPanel> mHpPanel;
};
