#pragma once
// The formation and battle-flow controller of a battle scene (FightTeam::instance, the first that
// wakes): the player's formation (the slot grid of GridTemplates), the saved team and the state
// of the running battle that the start, round, end, revive, merge and input steps share. This
// header holds the controller's state, its wake and grid building, the slot looks, the saved team
// and the team placement. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/flow/enemy_dead_data.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/caster_ref.h"
#include "battle/units/skill_level.h"
#include "battle/units/team_skill_data.h"
#include "config/generated/table_enums.h"
#include "config/records/battle/skill_enums.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/serializable_dictionary.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "script/lua/lua_ref.h"
#include "util/abs_com_mono.h"
#include "util/fight_team_data.h"

class GridTemplate;
class Slot;
class SlotModel;
class TDBuffTime;
class TDSkillForm;
struct FormType;
class Enemy;
class Hero;
class ICaster;
class ICharacter;
class ILoadingBar;
class ScriptBinder;
class HeroSkinCollection;
class skill;
class runeWords_skill;
class FakeCharacter;
namespace engine {
class Animator;
class Collider;
class MeshCollider;
class Component;
class GameObject;
class Image;
class Material;
class MaterialPropertyBlock;
class Renderer;
class Texture2D;
class Transform;
}  // namespace engine

// One look of a slot picture inside a texture atlas: atlas size, the picture's rect (width,
// height, left, top in pixels from the atlas's top-left corner) and the tint.
struct SoltMatCfg {
    engine::Vector2 maxSize{};
    engine::Vector4 rect{};  // x width, y height, z left, w top
    engine::Color color{};
};

// The AI version of a battle.
enum class enFightTeamAIType : std::int32_t { OldVersion = 0, FastAIVersion = 1 };

class FightTeam : public AbsComMono {
public:
    // One saved slot: the JSON record of the stored team, with the defaults of a new slot (type
    // 1, degree 1) and the formation's order.
    struct SlotData : FightTeamSlotData {
        SlotData();
        explicit SlotData(const FightTeamSlotData& data) : FightTeamSlotData(data) {}

        std::int32_t soldierId() const { return _soldierId; }
        void SetsoldierId(std::int32_t v) { _soldierId = v; }
        std::int32_t soldierLv() const { return _soldierLv; }
        void SetsoldierLv(std::int32_t v) { _soldierLv = v; }
        std::int32_t soldierStarLv() const { return _soldierStarLv; }
        void SetsoldierStarLv(std::int32_t v) { _soldierStarLv = v; }
        std::int32_t soldierQualityLv() const { return _soldierQualityLv; }
        void SetsoldierQualityLv(std::int32_t v) { _soldierQualityLv = v; }
        std::int32_t soldierBreachLv() const { return _soldierBreachLv; }
        void SetsoldierBreachLv(std::int32_t v) { _soldierBreachLv = v; }

        // Below 0 when this comes first: higher quality, then star, then level, then lower id.
        std::int32_t CompareTo(SlotData& other);
        // The same order once both quality levels are resolved.
        static std::int32_t Order(const SlotData& a, const SlotData& b);
        // The quality level; a 0 is replaced, once, by the hero row's heroQuality.
        std::int32_t GetHeroQualityLv();
        SlotData Clone() const { return *this; }
    };
    using SaveData = FightTeamSaveData;

    struct ActiveSkillData {
        std::int32_t skillId = 0;
        bool bImmediateRelease = false;
        LiveRef<Hero> heroJs;
        LiveRef<Hero> preHeroJs;
    };
    struct TombstoneEffect {
        std::int32_t TombstoneEffectId = 0;
        engine::Ref<engine::GameObject> EffectObj;
    };
    enum class TeamType : std::int32_t { Own = 1, Enemy = 2 };

    // Constants the wake and the game start read, by name.
    static constexpr std::string_view kStoredTeamKey = "teamData";
    static constexpr std::string_view kTeamDataSavedMsg = "TeamDataSaved";
    static constexpr std::int32_t kDragSlotId = 9999;

    FightTeam();
    ~FightTeam() override;

    static void BindScript(ScriptBinder& b);

    // The controller, or null.
    static FightTeam* Instance() { return instance.Get(); }

    // ---- component steps
    void Awake() override;

    // ---- properties
    enFightTeamAIType aiType() const { return m_aiType; }
    void SetaiType(enFightTeamAIType value) { m_aiType = value; }
    bool IsUseFastAI() const { return m_aiType == enFightTeamAIType::FastAIVersion; }
    std::int32_t SeatMaxNum() const { return mPlayerTeamSlotNum; }
    bool IsInWorldMapScene() const { return m_IsInWorldMapScene; }
    void SetIsInWorldMapScene(bool v) { m_IsInWorldMapScene = v; }
    bool IsInOfficeView() const { return m_IsInOfficeView; }
    void SetIsInOfficeView(bool v) { m_IsInOfficeView = v; }
    bool IsBabelFightRealStart() const { return m_IsBabelFightRealStart; }
    void SetIsBabelFightRealStart(bool v) { m_IsBabelFightRealStart = v; }
    bool IsBabelUpHero() const { return m_IsBabelUpHero; }
    void SetIsBabelUpHero(bool v) { m_IsBabelUpHero = v; }
    std::int32_t curRound() const { return _curRound; }
    void SetcurRound(std::int32_t v) { _curRound = v; }
    bool bToBattleArray() const { return _bToBattleArray; }
    void SetbToBattleArray(bool v) { _bToBattleArray = v; }
    bool isFromBattle() const { return m_isFromBattle; }
    void SetisFromBattle(bool v) { m_isFromBattle = v; }
    bool bAutoRelease() const { return curGuan >= autoOpenGuan && _bAutoRelease; }
    void SetbAutoRelease(bool v) { _bAutoRelease = v; }
    bool bAutoTeamSkillRelease() const { return _bAutoTeamSkillRelease; }
    void SetbAutoTeamSkillRelease(bool v) { _bAutoTeamSkillRelease = v; }
    bool bIsCanReleaseTeamSkill() const { return _bIsCanReleaseTeamSkill; }
    void SetbIsCanReleaseTeamSkill(bool v) { _bIsCanReleaseTeamSkill = v; }

    // ---- state, wake and grid
    // Stores the value only when it is an enFightTeamAIType (0 or 1).
    void SetAIType(std::int32_t aiType);
    // Gives the slot mesh the look soltMatConfs[index] ("_TintColor" and "_ST").
    void SoltSet(std::int32_t index, engine::Renderer* renderer);
    void OnInitConstant();
    void InitGridTeam();
    void setLuaPlayerData();
    void BattleAwake();
    void PlayerAwake();
    void GodAwake();
    // Death sounds play in that battle mode.
    bool GetPlayDieSound(std::int32_t gameType) const;
    // One flag per SkillTargetType value (empty before BattleAwake ran).
    const std::vector<bool>& GetIgnoreHeroTypes();
    // Strips every effect from the slot plates (every child of "showMesh" but the trigger box).
    void DestroySlotEffects();

    // ---- the saved team
    // Game start: constants, the first-start team, the stored team, the two shared textures.
    void InitSaveData();
    void RevertToSavedTeamData();
    void _saveTeamData();
    void SaveSlotData(std::int32_t slotId, std::int32_t status);
    void SaveSlotModelData(std::int32_t slotId, std::int32_t modelId, std::int32_t modelLv,
                           std::int32_t modelDegree, std::int32_t modelQuality, std::int32_t modelStarLv,
                           std::int32_t modelBreachLv);
    bool HasHero(std::int32_t id) const;
    std::int32_t GetHeroSeat(std::int32_t id) const;
    bool HasSoldier() const;
    std::vector<std::int32_t> getAllHeroIds();
    // A stored "teamData" text read as a slot list; none when it is not the stored form (not
    // JSON, no "target" array, or an element of the wrong shape). Never throws.
    static std::optional<std::vector<SlotData>> ParseStoredTeam(std::string_view text);
    // The loading bar the two textures advance (the boot's; none: nothing moves).
    static void SetLoadingBar(std::shared_ptr<ILoadingBar> bar);

    // ---- team placement
    void InitTeamData();
    void reloadHeroSkin(std::int32_t heroId);
    // The script table of unit tables ("id", "soldierLv", ...) placed into their slots.
    void InitTeamDataByWorldMapLua(const lua::LuaRef& players);
    std::int32_t GenSoltIndex(std::int32_t soltId);
    void ClearActiveSkill();

    // ---- the units' attribute sources, under their own names (forwarded)
    float GetGodWeaponAttrs(std::int32_t modelId, AttrEnum attr);
    float GetBondSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum);
    float GetAttributesByHeroID(std::int32_t modelId, AttrEnum attr, float attrNum);
    std::int32_t GetRuneMaxQuality(std::int32_t heroid);
    std::string GetHeroCampModel(const std::string& modelName, std::int32_t id, bool isEnemy);
    float GetEquipAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero);
    std::vector<std::int32_t> GetEquipBuffs(std::int32_t modelId, bool isHero);
    float GetAllianceSkillAttrs(std::int32_t modelId, AttrEnum attr, float attrNum, bool isHero);
    std::vector<SkillLevel> GetModelAddSkill(std::int32_t modelId, std::int32_t showId);
    std::vector<std::int32_t> GetModelAddSkillSingle(std::int32_t modelId, std::int32_t showId);
    const skill* GetGodEquipSkill(std::int32_t modelId, bool isHero);
    const skill* GetGemSkillID(std::int32_t modelId, bool isHero);
    std::int32_t GetGodEquipSkillEffect(std::int32_t modelId, bool isHero);
    std::int32_t GetTrunkSkillID(std::int32_t heroId, bool isHeroOrEnmey);
    std::int32_t GetLeaderLev(std::int32_t heroid, bool isSelf);
    std::int32_t GetHeroCampId(ICharacter& charater, std::int32_t id, bool isEnemy, std::int32_t& aptitude);
    std::int32_t GetExclusiveEquip(std::int32_t heroId, std::int32_t skillId, bool isHeroOrEnmey);
    const runeWords_skill* GetRuneWordsSkill(std::int32_t heroId, std::int32_t skillId, bool isHeroOrEnmey);
    float GetSkinPercentageAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                                 const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd);
    float GetSkinValueAttrs(std::int32_t heroId, AttrEnum attr, float attrNum,
                            const HeroSkinCollection* skinInfoStr, bool isHero, bool isOnlyAdd);
    void SetExclusiveData(std::int32_t heroId, std::int32_t exEqId,
                          const std::vector<std::int32_t>& skillIds);
    void SetAmendatoryAttribute(AttrEnum attrName, std::int32_t value, bool isHero);
    void RefreshEnemyAmendatoryAttribute();
    void UpdateWeatherAttrs();

    // ---- the own heroes' active, god and team skills (fight_team_skills.cpp)
    void AddActiveSkill(std::int32_t skillId, Hero* heroJs);
    // One entry per hero model: re-assigned by skill id or by the hero's model.
    void TryAddActiveSkill(std::int32_t skillId, Hero* heroJs);
    void TryAddImageryGodSkill(std::int32_t skillId, Hero* heroJs);
    void AddTeamSkill(std::int32_t skillId, Hero* heroJs);
    // The entry of the skill id (active, then god skills), or null.
    ActiveSkillData* GetActiveSkillData(std::int32_t skillId);
    ActiveSkillData* GetImageryGodSkillData(std::int32_t skillId);
    ActiveSkillData* GetTeamSkillData(std::int32_t skillId);
    // Removes the first entry of the hero row id (active, then god skills).
    void DelActiveSkill(std::int32_t heroId);
    void DelTeamSkill(std::int32_t heroId);
    // Team skills pause the battle (read from the scripts once per process).
    bool TeamSkillPause();
    std::int32_t GetTeamSkillPauseState();

    // ---- fields, in declaration order
    std::int32_t curTroopFlowGuan = 0;
    std::int32_t sceneType = 0;
    enFightTeamAIType m_aiType = enFightTeamAIType::OldVersion;  // aiType
    std::int32_t reviveType = 0;
    bool forbidClick = false;
    bool allowClick = false;
    bool isClickDown = false;
    bool bHitSlot = false;
    bool bCanRevive = true;
    std::int32_t curDragginIconIndex = 0;
    std::int32_t mPlayerTeamSlotNum = 49;
    std::unique_ptr<std::vector<std::int32_t>> godSlotIds;  // never created
    engine::Ref<engine::Transform> dragModel;
    engine::Ref<engine::Transform> startHitSlot;
    engine::Ref<engine::Component> m_curSlotInScene;  // the Slot under the finger
    engine::Ref<engine::MeshCollider> clickPanel;
    static inline engine::Ref<FightTeam> instance;
    engine::Ref<engine::GameObject> recycle;
    engine::Ref<engine::GameObject> recycle_2;
    engine::Ref<engine::GameObject> withdrawArea;
    engine::Ref<engine::GameObject> withdrawArea1;
    engine::Ref<engine::GameObject> withdrawArea2;
    engine::Ref<engine::Transform> tfArray;
    engine::Ref<engine::Transform> playerSpawn;
    engine::Ref<engine::Transform> tfEffectCamera;
    bool bMouseDown = false;
    std::vector<std::shared_ptr<engine::Material>> slotMaterials;
    std::vector<SoltMatCfg> soltMatConfs;
    static std::unique_ptr<engine::MaterialPropertyBlock> materialProperty;
    bool m_IsInWorldMapScene = false;
    bool m_IsInOfficeView = false;
    bool m_IsBabelFightRealStart = false;
    bool m_IsBabelUpHero = false;
    bool bCameraView = true;
    engine::Ref<engine::Transform> slotPosRoot;
    std::vector<engine::Ref<engine::GameObject>> slotPos;
    std::vector<std::shared_ptr<GridTemplate>> slotTemplate;
    std::vector<std::shared_ptr<GridTemplate>> slotGodTemplate;
    engine::Ref<engine::GameObject> dragIconPos;
    std::vector<SlotData> teamData;
    std::vector<SlotData> defaultTeamData;
    std::unique_ptr<std::vector<SlotData>> readyHeroData;
    std::int32_t userId = 0;
    std::int32_t endlessOpenGuan = 0;
    std::int32_t autoOpenGuan = 0;
    bool bEndless = false;
    bool bAddBossAtk = false;
    std::int32_t bossMonsterLv = 1;
    float bossHitHarm = 0.0f;
    float bossHpAdd = 0.0f;
    float bossDefAdd = 0.0f;
    float bossAtkAddRate = 0.0f;
    float bossAtkAddLow = 0.0f;
    float bossAtkAdd = 0.0f;
    std::int32_t bossAtkLevel = 0;
    std::int32_t randomGuan = 0;
    std::int32_t curGuan = 0;
    std::int32_t nextSoldierLv = 0;
    std::int32_t curWorldGuan = 0;
    std::int32_t curBossGuan = 0;
    std::int32_t curTrialGuan = 0;
    std::int32_t curNeutralGuan = 0;
    std::int32_t curGridCityGuan = 0;
    std::int32_t curSecretAreaGuan = 0;
    std::string curMapName;
    std::int32_t curBabelGuan = 0;
    bool isloadPVP = false;
    std::int32_t _curRound = 1;
    std::int32_t curWorldRound = 1;
    bool _bToBattleArray = false;
    float m_bToBattleArrayStartTime = 0.0f;
    bool bOpenAutoCompound = false;
    bool bAutoCompoundAni = false;
    bool bHasCompoundAward = false;
    bool bSpecialTeamMode = false;
    std::int32_t curWeather = 1;
    std::vector<std::int32_t> godSkinIdList;
    std::vector<std::int32_t> inspireSkillIdList;
    tsl::ordered_map<std::int32_t, std::int32_t> dictOwnInspireSkills;
    tsl::ordered_map<std::int32_t, std::int32_t> dictEnemyInspireSkills;
    // The dead lists keep the order of death: a revive walks them in it.
    tsl::ordered_map<std::int32_t, engine::Vector3> HeroDeadHeroSoltIdList;
    std::map<std::int32_t, bool> DisabledReviveHeroLists;
    std::map<std::int32_t, bool> DisabledReviveEnemyLists;
    tsl::ordered_map<std::int32_t, TombstoneEffect> HeroTombstoneEffects;
    tsl::ordered_map<std::int32_t, TombstoneEffect> EnemeyTombstoneEffects;
    std::vector<ActiveSkillData> activeSkillList;
    std::vector<ActiveSkillData> teamSkillList;
    std::vector<ActiveSkillData> imageryGodSkillList;
    std::int32_t chapingOpenGuan = 0;
    std::int32_t chapingInitCD = 0;
    std::int32_t chapingCD = 0;
    std::int32_t ownLastSkinId = 0;
    std::int32_t curPVPGrade = 1;
    std::int32_t pvpNowRound = 0;
    std::int32_t pvpTotalRound = 1;
    bool bShowRecycle = false;
    bool bShowRecycle_2 = true;
    bool isSoldierBagView = false;
    bool m_isFromBattle = false;
    bool isSoldierBagFull = false;
    std::int32_t heroSlotOpenNum = 0;
    float sege_enemy_up = 0.0f;
    float sege_enemy_up_constanct_value = 0.0f;
    static inline bool IsSetLuaPlayerData = true;
    engine::Ref<engine::Texture2D> LandificationTexture;
    engine::Ref<engine::Texture2D> FrozenTexture;
    std::int32_t BuffParticalShowIndex = 0;
    std::string buffType;
    std::string buffDownType;
    std::array<std::string, 12> effectStrArray{"Eff_buff_sm",      "Eff_buff_def",     "Eff_buff_gongji",
                                               "Eff_buff_cri",     "Eff_hecheng_on",   "Eff_hecheng_success",
                                               "Eff_buff_smdown",  "Eff_buff_defdown", "Eff_buff_gongjidown",
                                               "Eff_buff_cridown", "Eff_hecheng_on_1", "Eff_Buff_Qshs01_1"};
    // Textures by name for the own units and for the enemies, given by the scene for the scripts.
    SerializableDictionary<std::string, engine::Ref<engine::Texture2D>> nomalTextureDict;
    SerializableDictionary<std::string, engine::Ref<engine::Texture2D>> enmeyNomalTextureDict;
    std::unique_ptr<std::map<std::int32_t, std::int32_t>> m_slotIndex;
    std::vector<std::int32_t> mapBuffSkillId;
    bool m_isPlayingBuffSFX = false;
    bool m_isPlayingSelectSFX = false;
    std::vector<std::string> gamelist;
    tsl::ordered_map<std::int32_t, std::int32_t> winDic;
    bool IsShowBlood = true;
    bool _bAutoRelease = true;
    bool _bAutoTeamSkillRelease = true;
    bool _bIsCanReleaseTeamSkill = false;
    std::map<std::int32_t, engine::Ref<engine::Transform>> mClearEffectIds;
    std::map<std::int32_t, bool> mTombstoneHeros;
    float mCriticalCorrect = 0.0f;
    float mAntiRiotCorrect = 0.0f;
    float MaxShowShieldRatio = 0.0f;
    std::int32_t MaximumRebornFrequency = 0;
    std::int32_t ShowFireSkillPanelStyleCount = 5;
    std::unordered_map<std::string, std::int32_t> HeroCloneLiveNum;
    std::map<std::string, std::int32_t> EnmeyCloneLiveNum;
    std::int32_t arriveBattleArrayNum = 0;
    std::int32_t mSelectSoliderFilterModelTid = -1;
    // Steady hints by their slot's instance id (object identity, not a hash); a null value while
    // the hint's load runs.
    tsl::ordered_map<std::int32_t, engine::Ref<engine::GameObject>> mEff_hecheng_on_1Maping;
    std::string mEff_hecheng_on_1_tName = "Eff_hecheng_on_1";
    std::vector<bool> mIgnoreHeroTypes;
    std::int32_t maxSoldierLevel = 99;
    std::int32_t skill_level_max = 0;
    std::int32_t fb_drawLvP = 0;
    std::int32_t fb_drawLvD = 0;
    std::int32_t fb_drawLvM = 0;
    std::int32_t maxLevelLimit = 0;
    std::int32_t max_setting_synthesis = 0;
    std::int32_t compose_level_limit = 0;
    std::int32_t mResetPlayerAutoCompoundMaxLevelGuanInterval = 3;
    float mCallHeroGodRandomMinX = 0.0f;
    float mCallHeroGodRandomMaxX = 0.0f;
    float mCallHeroGodRandomMinY = 0.0f;
    float mCallHeroGodRandomMaxY = 0.0f;
    float mCallEnemeyGodRandomMinX = 0.0f;
    float mCallEnemeyGodRandomMaxX = 0.0f;
    float mCallEnemeyGodRandomMinY = 0.0f;
    float mCallEnemeyGodRandomMaxY = 0.0f;
    tsl::ordered_map<std::int32_t, bool> mPlaySoundBattleTypes;
    float delayFightTime = 0.15f;
    // The team-skill pause switch: -1 until first read.
    static inline std::int32_t mTeamSkillPause = -1;

    // ---- the damage of a hit (fight_team_harm.cpp): the entries into the damage formula with
    // this team's crit corrections and bond tables, and the booking of a hit's damage.
    float GetRealHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind,
                      ICharacter* targetCharacterScript, bool& bCrit, bool& doubleCrit, float weakFactor);
    float GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* enemyCript,
                         float damgeMaxProHp, float mSpec1, bool& bCrit, bool& doubleCrit);
    float NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* enemyCript,
                            std::int32_t type, float ratio, bool& bCrit, bool& doubleCrit);
    void CollectFightHarm(ICaster* mCaster, ICharacter* targetCharacterScript, float harm,
                          SkillTypeEnum skillTypeEnum);
    // The side has team-skill bond data, and its factors by "<attacker model>_<target model>"
    // (null: none).
    bool m_IsHeroTeamSkill = false;
    bool m_IsEnemyTeamSkill = false;
    std::unique_ptr<std::unordered_map<std::string, float>> m_HeroTeamSkillDataDic;
    std::unique_ptr<std::unordered_map<std::string, float>> m_EnemyTeamSkillDataDic;

    // ---- battle-granted skills and team-skill data (fight_team_team_skills.cpp)
    // The own side's inspire skill at its level in dictOwnInspireSkills (the row of that level
    // picks the units by kind); the boost effects of the remembered slots when bPlayEffect.
    void UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect);
    // The enemy side's inspire skill: the row's addPar1 value added to the live attribute.
    void UpdateEnemySkillAttrs(const skill* tbSkill);
    void PlayAttrsAddEffect(engine::Vector3 pos, AttrEnum attrName);
    // Morale skills always join at level 1.
    void TryAddMoraleSkill(ICharacter* unit, const tsl::ordered_map<std::int32_t, std::int32_t>& skills);
    void TryAddMoraleSkill(ICharacter* unit, std::int32_t skillId);
    bool CheckTeamSkillCanUse() const { return m_isCanUseHeroTeamSkill; }
    bool CheckTeamSkillEnemyCanUse() const { return m_isCanUseEnemyTeamSkill; }
    // Lists of [team skill id, bond id, hero id...] for each side; the bond tables once both sides
    // were given.
    void SetTeamSkillData(const std::vector<std::vector<std::int32_t>>* obj);
    void SetEnemyTeamSkillData(const std::vector<std::vector<std::int32_t>>* obj);
    void SetTeamSkillDataDic();
    // The team attribute skills: the buff ids 0.1 s apart on this battle's own copy of the rows
    // 1120001/2 (own soldiers, heroes) and 1130001/2 (enemy soldiers, heroes).
    void TeamSkillAttrSkll(const std::vector<std::int32_t>* soliderDataStr,
                           const std::vector<std::int32_t>* heroDataStr);
    void TeamSkillEnemyAttrSkll(const std::vector<std::int32_t>* soliderDataStr,
                                const std::vector<std::int32_t>* heroDataStr);
    // A copy of the row with the buff ids at 0, 0.1, 0.2 ... s as its buffTime.
    static std::unique_ptr<skill> TeamAttrSkillRow(const skill& row,
                                                   const std::vector<std::int32_t>& buffIds);
    bool m_isCanUseHeroTeamSkill = false;
    bool m_isCanUseEnemyTeamSkill = false;
    TeamSkillTableRef m_HeroTeamSkillHeroDic;
    TeamSkillTableRef m_EnemyTeamSkillHeroDic;

    // ---- battle effects, camera shakes and vibration (fight_team_effects.cpp)
    // The named effect from the pool at pos (scale one, active, its particle systems played);
    // with autoRecycle it goes back after its longest particle system (start delay + duration).
    void PlayEffect(engine::Vector3 pos, const std::string& aname, bool autoRecycle);
    // The effect that marks a gained skill of that id; nothing for other ids.
    void PlayGetSkillEffect(engine::Vector3 pos, std::int32_t skillId);
    // The stored preference "shake" is "0".
    bool GetShakeIsClose();
    // Stops a waiting shake, then (shakes on) starts the shake of the record stored under hash.
    void PlayShakeF(const std::string& hash);
    void StopShake();
    engine::Coroutine ShakeF(float waitTime, float power, float duration);
    // The device vibration of the record stored under hash (whole seconds of shakerDuration).
    void PlayShowVibrator(const std::string& hash);
    // The running shake routine (at most one).
    engine::CoroutineHandle shakeCoroutine;
    // ---- fight start, march and the per-frame watch (fight_team_start*.cpp, fight_team_move*.cpp,
    // fight_team_watch.cpp)
    // The formation becomes the running battle: status Fighting, the camera's move to the fight
    // view, the start statistics and the bought buffs (nothing in Babel).
    void StartFight();
    // Waits 0.2 s of game time and switches the camera's view once more.
    engine::Coroutine StartFightFuBen();
    void AddFightStartStatistics(ICharacter* c);
    void EnemyFightStartStatistics();
    // Bought buffs by id with their expiry in Unix milliseconds; only those not yet expired count.
    void SetBuyBuff(const std::string& buffId, std::int64_t expireTs);
    std::vector<std::string> GetBuyBuffList();
    void addBuyBuffToHero(engine::GameObject* target);
    // Effect objects to put back into their pools at the next start (one per effect id).
    void AddClearEffectId(std::int32_t _effectId, engine::Transform* _haCode);
    void ClearEffectIds();
    void PlayAnimtionReverse(const std::string& name, std::int32_t id);
    // Releases both sides row by row (needs status Fighting).
    void StartMove(bool _startGame, bool _isClearTombstons, bool _isCerateTombstonsByBable);

    // ---- the mode starts (fight_team_mode_starts.cpp)
    void StartBossFight(std::int32_t bossFbId, std::int32_t bossLv);
    void StartNeutralPlayerTownFight(std::int32_t townId, std::int32_t modelLv,
                                     const lua::LuaRef& fightTeamData, const std::string& roleId,
                                     const lua::LuaRef& _players, std::function<void()> callback);
    void StartNeutralTownFight(std::int32_t fbId, std::int32_t townId, std::int32_t modelLv,
                               std::int32_t enemyLv, const lua::LuaRef& players,
                               std::function<void()> callback);
    void StartAttackTownFight(std::int32_t fbId, std::int32_t attackCityId, std::int32_t modelLv,
                              std::int32_t id);
    void StartAttackFight();
    void StartGridCityFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t gateLevel);
    // The grid city's callback: with the snapshot of "GridCityMgr"."fightTeamData" the fight
    // starts (at once, or after its delay); "GridCityBattleStart" either way.
    void GridCityStarted(bool snapshot);
    // The grid city's two delayed marches (one fixed callback per delay kind: a second start
    // within the delay restarts the timer).
    void GridCitySkillMarch();
    void GridCityLateMarch();
    void StartSecretAreaFight(std::int32_t fbId, std::int32_t modelLv, std::int32_t Id,
                              std::int32_t exploreCopyId);
    void StartFightByWorldMap();
    engine::Coroutine WorldMapFightStart();
    void StartAtkCityAi();
    // Every slot holder hidden, every slot's units moved under playerSpawn and followed by the camera.
    void MoveToUnitRoot();
    // The morale skills of the own side ("CityMgr"."GetBuffByMorale") and of the enemy
    // ("MapEventMgr"."GetCurBattleSkills"), and adding them (each at level 1) to a unit.
    std::vector<SkillLevel> TryGetMoraleSkill(std::int32_t morale);
    std::vector<SkillLevel> TryGetMoraleSkillByEnemy(std::int32_t index);
    void TryAddMoraleSkill(ICharacter& unit, const std::vector<SkillLevel>& skills);
    static std::vector<SkillLevel> MoraleSkills(const char* table, const char* function, std::int32_t arg);
    void OnAddHeroStartFight(Hero* _hero);
    void OnAddEnemyStartFight(Enemy* _enemy);
    // The unit's releaser gets the side's seeded starting morale in [spdata[0], spdata[1]).
    void OnSetStartGameInItMorale(ICharacter& _releaser, const std::vector<std::int32_t>& spdata,
                                  bool _selfCamp);
    // The morale a seed gives in [min, max): the first draw of the seeded subtractive generator.
    static std::int32_t SeededMorale(std::int32_t seed, std::int32_t min, std::int32_t max);
    engine::Vector3 GetFurthestPos(bool bEnemy);
    // The stop time of a skill's blend event: the speed comes back once the animators played once.
    void SetStopTime(std::vector<engine::Ref<engine::Animator>> _animators, float _speed);
    float GetResetSpeed() const;
    bool GodUpdate();
    std::int32_t GetCurGameTypeRound(bool _isHero);
    bool ComparisonGameType(GameCtrl::GameType _gameType);
    void RefershDrawAreaActive(bool _active);
    // The per-frame work: the stop-time watch and the formation's presses.
    void Update() override;
    // The formation's touch steps (the touch input fills them).
    void _OnMouseDown();
    void _OnMouseDrag();
    void _OnMouseUp();

    // ---- the spawned enemy heroes, kept so that a fallen one can come back (by monster or hero id)
    tsl::ordered_map<std::int32_t, EnemeyDeadData> EnemeyDeadHeroSoltIdList;

    // ---- tombstones (fight_team_tombstone.cpp), results and reset (fight_team_result*.cpp)
    // Shows the effect at the parent, on the ground, as the side's one tombstone of the model
    // (a model barred from revive keeps none).
    void TryCreateTombstone(std::int32_t _effectId, engine::Transform* _tranParent, bool _IsHeroEnemy,
                            std::int32_t _modelId);
    void ClearTombstonsEffect(bool isHeroOrEnemy);
    void ClearTombstonsEffect(bool isHeroOrEnemy, std::int32_t _heroId);
    void ClearTombstonsState(bool _isHero);
    void ClearTombstonsAll(bool _isHero);
    void ClearTombstonsAll();
    // Moves the own tombstones to their slots' model anchors once the formation is back.
    void ResetTombstoneData();
    // Empties the enemy side's dead-hero records.
    void ResetEnemyTombstoneData();
    // The pool key of an effect row's objects: its prefab's asset path (empty without the row).
    static std::string EffectPoolKey(std::int32_t effectId);
    // The result sequence: speed 1, the pause button hidden, coins flown in a boss battle, the
    // task log closed, then "SendFightResult".
    engine::Coroutine ShowResultView();
    void ShowResultViewLater();
    engine::Coroutine ShowResultViewLaterIEnumerator();
    // One item box dropped at the highest free position around the boss (boss battle only).
    void BossDropItem(const std::string& args);
    void ResetFightData();
    void ClearAllHero();
    void ClearOldData();
    static constexpr std::string_view kBossDropCoin = "BossDropCoin";
    static constexpr std::string_view kBossDropItemBox = "BossDropItemBox";
    static constexpr float kDropCoinFlyTime = 1.5f;    // DropCoin.flyTime
    static constexpr float kDropCoinClickTime = 0.3f;  // DropCoin.clickTime
    static constexpr float kDropCoinScaleTime = 0.5f;  // DropCoin.scaleTime
    static constexpr std::int32_t kDropItemBoxTimes = 10;
    static constexpr float kDropRange = 10.0f;
    // Coins the boss dropped in this battle, and the item boxes' taken drop positions.
    std::vector<engine::Ref<engine::GameObject>> dropCoinsList;
    std::unique_ptr<std::set<std::int32_t>> bossDropItemIndexs;
    std::unique_ptr<std::vector<std::int32_t>> canUseDropItemIndexs;
    engine::Vector3 bossItemInitPosOffset{0.0f, 3.0f, 0.0f};
    // ---- fight start, march and the per-frame watch: their state
    engine::CoroutineHandle mStartFightEnumerator;
    std::unique_ptr<tsl::ordered_map<std::string, std::int64_t>> m_buyBuffIds;
    tsl::ordered_map<std::int32_t, engine::Vector3> dicPoses;
    engine::Vector3 furthestPos{};
    std::optional<std::vector<engine::Ref<engine::Animator>>> mAnimatorLst;
    float mUpdateResetSpeed = 0.0f;
    bool mIsUpdate = false;
    std::int32_t mHeroPeakPvpMgr = 0;
    std::int32_t mEnemyPeakPvpMgr = 0;
    // ---- arena rounds and peak PVP rounds (fight_team_pvp_rounds.cpp, fight_team_pvp_inspire.cpp)
    // An arena battle of gtype (PVP or SuperPVP) with pvptotal rounds, from its first round.
    void InitPVPFight(GameCtrl::GameType gtype, std::int32_t pvptotal);
    void LoadPVP(GameCtrl::GameType gtype, std::int32_t pvptotal);
    // Starts the fight of a loaded round; clearTomb goes on to the march.
    void StartPVP(bool clearTomb);
    // A round's result: 1 the enemy side is empty, 0 the own side is, 2 the countdown ended.
    void addPvpResult(std::int32_t val);
    engine::Coroutine EnterNextPvpRound();
    // A peak PVP match, round by round, until the executor says it is over.
    void InitPeakPVPFight();
    void LoadPeakPVP(GameCtrl::GameType gtype);
    engine::Coroutine EnterNextTopPvpRound();
    // A hook for the scripts: nothing of its own.
    void AddPVPEnemyInspireSkill();
    // The enemy side gains the inspire skill at `index` of inspireSkillIdList; false for an index
    // outside the list or an id without a skill row.
    bool AddPVPEnemySingleInspireSkill(std::int32_t index);
    // The level capped at skill_level_max.
    std::int32_t MaxLevelProtect(std::int32_t level);
    // The steps the rounds' timers run: the round-start animation of a later arena round, the
    // settlement of a peak round (its result kept in m_peakRoundResult), the start of a peak round
    // and the load of the next arena round.
    void PvpRoundStartAni();
    void SettlePeakPvpRound();
    void PeakPvpStartStep();
    void LoadNextPvpRound();
    std::int32_t m_peakRoundResult = 0;
    // ---- the end of a fight, the waves, the walk back to the slots and the revive
    // (fight_team_over.cpp, fight_team_over_stage.cpp, fight_team_walkback.cpp,
    // fight_team_revive.cpp)
    // A death asks for the check: one check 1 s (game time) after the first death of a burst and
    // one "UpdateAliveSoldiers" 0.2 s after it, both on the kept-alive routine host.
    void CheckFightOverOnDead();
    engine::Coroutine DoCheckOver();
    engine::Coroutine UpdateSoldier();
    // -1 no battle runs, 0 nothing decided (or a wave started), 1 won, 2 lost.
    std::int32_t CheckFightOver(bool isCdOver);
    // The survivors walk back to their slots for the next wave.
    engine::Coroutine ToBattleArray();
    bool TryGetLastIndexHeroIsGod();
    void ResetBattleTeamByCharacter(bool isHeroWin, bool isEmemyWin);
    void NextGuan();
    void SetCompoundGuan(std::int32_t _guan);
    std::int32_t GetRoadblockName();
    std::int32_t GetEnvironmentalInfo(std::int32_t& EnvironmentalIndex);
    bool IsLeftOnlyJinKe(bool isFriend);
    bool IsHavJingKeOne();
    void FaileBattle();
    // Every own unit has arrived (or the walk timed out): the next wave's march.
    void CheckBattleArrayOver();
    void CheckBattleArrayTimeout();
    engine::Coroutine ShowReviveView();
    void SetReviveType(std::int32_t type);
    void ReviveAll();
    void AfterReviveAll();
    void ReviveHero();
    void ReviveHero(std::int32_t _soltId);
    void RecoverAll();
    // The march after a full revive (its timer's step).
    void ReviveMarch();
    // The pending check and notification (not running: none pending).
    engine::CoroutineHandle over_check;
    engine::CoroutineHandle update_soldier;
    // A full revive's ready slots, and the enemies still alive after it.
    std::int32_t haveRevivedCount = 0;
    std::int32_t _lastCountByEnemy = 0;
    // The tower climb's walk into the battle array runs.
    bool babelBattleStartMove = false;
    // The tower climb's per-layer enemy bonus in ten-thousandths, for enemy heroes and for every
    // other enemy (made on first use; the scripts clear and refill them per layer).
    std::unique_ptr<tsl::ordered_map<AttrEnum, std::int32_t>> mBabelEnemyFixAttrByHero;
    std::unique_ptr<tsl::ordered_map<AttrEnum, std::int32_t>> mBabelEnemyFixAttrBySoldier;
    // The time-outs of the walk back (engine time), by mode.
    static constexpr float kBattleArrayTimeoutPVE = 9.0f;
    static constexpr float kBattleArrayTimeoutBabel = 5.0f;

    // ---- slot occupants, team queries, slot hints, seats, switches and level refresh
    // (fight_team_occupants.cpp, fight_team_queries.cpp, fight_team_hints.cpp,
    // fight_team_seats.cpp, fight_team_refresh.cpp)
    // A unit into the first NoModel slot (in slot id order); its slot id, 0 when none is free.
    std::int32_t SpawnSlotModel(std::int32_t modelId, std::int32_t lv, std::int32_t degree,
                                std::int32_t quality, std::int32_t starLv, std::int32_t breachLv);
    // A new unit; on a full formation it replaces the first soldier of the lowest level. A full
    // formation without a soldier places nothing (reported once).
    void SpawnNewModel(std::int32_t modelId, std::int32_t lv);
    bool SlotIsFull(bool isGeneral);
    // Starts the load of a unit into slot slotId: false beyond the slots or while a load into
    // that slot runs.
    bool SetSlotModelBySlotId(std::int32_t slotId, std::int32_t modelId, std::int32_t lv, std::int32_t degree,
                              std::int32_t quality, std::int32_t starLv, std::int32_t breachLv);
    // The same one frame later (the result is dropped).
    void SetSlotModelBySlotIdYield(std::int32_t slotId, std::int32_t modelId, std::int32_t lv,
                                   std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                   std::int32_t breachLv);
    engine::Coroutine OnSetSlotModelBySlotIdYield(std::int32_t slotId, std::int32_t modelId, std::int32_t lv,
                                                  std::int32_t degree, std::int32_t quality,
                                                  std::int32_t starLv, std::int32_t breachLv);
    bool RemoveSlotModelBySlotId(std::int32_t slotId);
    bool RemoveSlotModelByModelId(std::int32_t heroId);
    void RemoveAllGeneralSlot();
    void RemoveAllSlot();
    // Starts CheckAutoCompound (kept in `enumerator`) when automatic merging is on and idle.
    void StartAutoCompound();
    // The automatic merge routine and the row and column buffs a hero in slotId1 (and slotId2;
    // 0 = none) shows: both belong to automatic merging and the buff hints, defined in their own
    // files (formation_stubs.cpp holds stand-ins until then).
    engine::Coroutine CheckAutoCompound();
    void CheckSoldierBuffByHero(std::int32_t slotId1, std::int32_t slotId2);
    void ChangeToSoldierBagView(std::int32_t bagViewType, bool noAnim, bool isFromBattle);
    // Destroys the figures under the drag slot's "Pos9999/model".
    void DestroyUnUseModel();

    bool FightHeroIsFull();
    std::vector<std::int32_t> GetCurFightTeamHeroLst();
    std::int32_t GetHeroUnitNumber(bool isGodHero);
    std::int32_t GetSoldierUnitNumber();
    // Heroes 1, soldiers up to level 8 their level, above it 1 for fliers and 9 otherwise.
    std::int32_t GetSoldierAndHeroUnitNumber();
    bool IsHeroLoadingModel(std::int32_t heroId);
    bool IsHeroOnBattle(std::int32_t heroId);
    std::vector<std::int32_t> GetTeamDataHeroKindIds();
    Hero* GetHeroJsBySeat(std::int32_t seat);
    Hero* GetHeroJsByHeroId(std::int32_t heroId);
    std::vector<std::int32_t> GetCurFightHeroLst();
    std::vector<std::int32_t> GetCurFightEnemyLst();
    // The own battle unit of the hero; a deformed form answers with its owner, given its HP.
    Hero* GetBattleHeroJs(std::int32_t heroId);
    void ReadToLog();
    void TestAni(const std::string& aniName);

    // The steady hint ("Eff_hecheng_on_1") of one slot shown or hidden; one load at a time.
    void OnToggleEff_hecheng_on_1(::Slot* slot, bool isShow);
    void OnSetSelectSoliderFilterEffect(std::int32_t modelTid);
    void SelectSoliderFilter(std::int32_t modelTid);
    // Lights the merge hint on every other slot whose unit can merge with smOther.
    bool CheckCanChange(SlotModel* smOther);
    void ClearSlotEffects(bool clearTip, bool outTrigger);
    std::int32_t GetEmptySeatId(bool isGeneral, bool isGodHero);
    std::int32_t GetOpenSlotNum();
    std::int32_t GetEmptySlotNum();
    void AddSlot(std::int32_t slotId, bool bSpeed);
    void ShowSlotSpeedUpEffect(bool bShow);
    void SetClickPanelIsShow(bool bShow);
    void SetNoWorldMapScene(bool isInWorldMapScene);
    void SetNoClick(bool bNoClick);
    void ShowRecycle();
    void ShowRecycle_2();
    void SetHeroSlotOpenNum(std::int32_t num);
    void SetIsSoldierBagFull(bool full);
    void SetSoldierBuyLevel();

    void UpdateHeroLv(std::int32_t id, std::int32_t lv);
    void updateSeatLv(std::int32_t id, std::int32_t lv, std::int32_t seat);
    void ForceUpdateSoldierLv(std::int32_t minLevel);
    void UpdateModelStarLv(std::int32_t id, std::int32_t starLv);
    void HeroResetUpdateModelInfo(std::int32_t id, std::int32_t star, std::int32_t level,
                                  std::int32_t quality);
    void HeroResetUpdateOtherModelInfo(std::int32_t id);
    void ReloadHeroBreachEff();
    void reloadHeroBreachLv(std::int32_t heroId, std::int32_t BreachLv);
    void UpdateModelBreachLv(std::int32_t id, std::int32_t breachLv);
    void UpdateModelQualityLv(std::int32_t id, std::int32_t qualityLv);
    void UpdateModelDegree(std::int32_t id, std::int32_t degree);
    // ---- slot occupants, queries and hints: their state
    // The automatic merge routine while it runs.
    engine::CoroutineHandle enumerator;
    std::int32_t testAniIdx = 0;
    // A full formation without a soldier to replace was reported.
    bool m_reportedNoSoldierToReplace = false;
    // ---- god hero summons and lookups (god_summon.cpp, god_summon_lookup.cpp)
    // Summons the god hero of the script request ("heroId", "heroLevel", ...) for the own side
    // or the enemy's; the unit starts once its model arrives, unless the fight is over by then.
    void GenerateCharacter(const lua::LuaRef& _luaTab, bool _isHero);
    // A random point of the side's screen range projected onto the battlefield ("WorldObj"
    // within 3000, height 1), else the first slot's model position (z - 40 for the enemy).
    engine::Vector3 GetBronPos(bool _isHero);
    std::int32_t GetExistCountByHero(bool _eliminateGod);
    // The last god unit of the side (of that model), as T (Hero or Enemy); null when none.
    template <class T>
    T* FindGodCharacter(bool _isHero, std::int32_t _modelId);
    template <class T>
    T* FindGodCharacterByAll(bool _isHero);
    Hero* GetGodCharacterByHero(std::int32_t _modelId);
    Enemy* GetGodCharacterByEnemy(std::int32_t _modelId);
    // The side's god-hero record of the current round ("DataCenter"."godHeroModel".GetGodHeroVo);
    // nil without it.
    lua::LuaRef GetGodCharacter(bool _isHero);
    void RecordGodHeroCdTimeEvent(std::int32_t _time, bool _isHero);
    void RecordEventByEnergy(bool _isHero, std::int32_t _energy);
    void AddGodHero(std::int32_t skinId, bool bFromMain);
    void AddGodSkin(std::int32_t skinId);
    // The script table "DataCenter"."godHeroModel", read on first use.
    lua::LuaRef mLuaGodHeroModel;

    // ---- formation touch input, automatic merging, row and column buff hints, slot anchors
    // (formation_touch*.cpp, formation_merge*.cpp, formation_hints.cpp, world_canvas.cpp)
    // More than one UI element lies under the pointer.
    bool CheckGuiRaycastObjects();
    // Whether a unit dragged from a bag may land on hit (null: no model there).
    bool CheckCanPutDraggingIcon(SlotModel* drag, SlotModel* hit);
    void StartDragSoldierBagIcon(std::int32_t id, std::int32_t level, std::int32_t iconIndex,
                                 std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                                 std::int32_t breachLv);
    void StartDragHeroBagIcon(std::int32_t id, std::int32_t level, std::int32_t iconIndex,
                              std::int32_t degree, std::int32_t quality, std::int32_t starLv,
                              std::int32_t breachLv);
    void SetDragModelVisible(bool isVisible);
    void PutDragModelInBag();
    void EnterSpecialTeamMode();
    void ExitSpecialTeamMode();
    // The delayed resets of the select and buff sound mutexes.
    void ResetSelectSFX();
    void ResetBuffSFX();
    // Merges the unit of that slot up by one level.
    void AutoCompoundSlotToBattle(const SlotData& data);
    // The two stored-preference keys of automatic merging for userId.
    std::string mAutoCompoundLastGuanKey() const;
    std::string mAutoCompoundPlayerSettingMaxLevelKey() const;
    std::int32_t GetCurrentCompoundMinLevel();
    std::int32_t GetCurrentBuyMinLevel();
    std::int32_t GetCurrentBuyMinLevel(std::int32_t guan, bool endless);
    bool IsShowSoldierLvUp();
    std::int32_t DefaultAutoCompoundSoldierMaxLevel();
    std::int32_t RecommendAutoCompoundSoldierMaxLevel();
    void SetAutoCompoundPlayerSettingMaxLevel(std::int32_t level);
    std::int32_t PlayerAutoCompoundSoldierMaxLevel();
    std::int32_t GetPlayerCompoundSoldierMaxLevel();
    // The "down" effect on the targets of the heroes in the two slots (0: none).
    void CheckSoldierBuffByHeroUp(std::int32_t slotId1, std::int32_t slotId2);
    void FindHeroBuffTargets(std::int32_t slotId, std::set<std::int32_t>& list);
    void FindSkillsTargets(const std::vector<std::int32_t>* skills, std::set<std::int32_t>& list,
                           Hero* heroScript);
    void FindBuffTargets(const TDSkillForm* form, const std::vector<std::unique_ptr<TDBuffTime>>& buffTime,
                         std::set<std::int32_t>& list, Hero* heroScript);
    void CheckRowAndColumn(const FormType& mFormType, std::int32_t targetIdIndex,
                           std::set<std::int32_t>& list, Hero* heroScript);
    void FindSkillsTargetsToBuff2(std::int32_t buffBuffId);
    void FindSkillsTargetsToBuff(const std::string& skills, std::set<std::int32_t>& list, Hero* heroScript,
                                 char separtor);
    std::string FindBuffTypeToEffect(std::int32_t buffId);
    std::string FindBuffTypeToEffectUp(std::int32_t buffId);
    void StopBuffParticalTimeout();
    engine::Coroutine BuffParticalTimeout();
    // Places the image over the unit of the slot; whether the slot was found.
    bool FixedUIAnchorTo3DWorldBySlot(engine::Image* image, const SlotData& data);
    // ---- formation touch input, merging and buff hints: their state
    // Stage levels by the stage row's drawCardLv text.
    std::unordered_map<std::string, std::int32_t> mNotEndLessLevel;
    // The running buff effect time-out.
    engine::CoroutineHandle mBuffParticalTimeout;
    // Stages without an fb row already reported.
    std::set<std::int32_t> m_reportedNoStageRow;

    RW_PATCH_BASE_DECLARE(FightTeam, AbsComMono, Awake, void());
    RW_PATCH_BASE_DECLARE(FightTeam, AbsComMono, Update, void());

private:
    // Reads a constant as an integer or a decimal number; a missing or malformed one reads 0 and
    // is reported once by name.
    std::int32_t ConstantInt(const std::string& name);
    float ConstantFloat(const std::string& name);
    // The stored team, or the first-start team when the key is absent or its text is not the
    // stored form (reported by key; the text stays until the next write).
    std::vector<SlotData> ReadStoredTeam();
    void PlaceSlot(std::size_t index, SlotData& e, bool setSlot);
    void WriteStoredTeam();

    // A placement pass over the slots saves the team once, as it ends, rather than once for each
    // slot it sets (each save a whole team of JSON and a commit of the preference store). A read
    // of the stored team in the pass writes what is pending first.
    class TeamSavePass {
    public:
        explicit TeamSavePass(FightTeam& team);
        ~TeamSavePass();
        TeamSavePass(const TeamSavePass&) = delete;
        TeamSavePass& operator=(const TeamSavePass&) = delete;

    private:
        FightTeam& m_team;
    };
    int m_teamSavePasses = 0;
    bool m_teamSavePending = false;

    std::set<std::string> m_reportedConstants;  // each bad constant is reported once
};
