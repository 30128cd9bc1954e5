#pragma once
// A hero card standing on a tower point: a Hero that never walks. It searches the manager's live
// enemies within its range, attacks them through its releaser, carries the card's tower level and
// merge, swap and tomb flags, and rebuilds its attributes with the tower formula after every base
// assembly. The point holds it by a live reference; the hero is owned by its scene object like
// every pooled battle unit. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/skills/skill_releaser.h"
#include "battle/units/caster_ref.h"
#include "battle/units/hero.h"
#include "config/generated/table_enums.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class FakeCharacter;
class IResCache;
class TDSynthesis;
class TokenInfoSP;
class TowerEnemy;
class TowerPoint;
class hero_tower;

// What a tower hero reads of an enemy: where its object stands and the enemy as a battle unit.
engine::Vector3 TowerEnemyPosition(TowerEnemy& enemy);
FakeCharacter* TowerEnemyCharacter(TowerEnemy& enemy);

class TowerHeroSkillReleaser : public SkillReleaser {
public:
    void OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                             const engine::AnimationEvent* evt) override;
};

class TowerHero : public Hero {
public:
    enum class State : std::int32_t { Place = 0, Idle = 1, Attack = 2, Fail = 3, Victory = 4, Drag = 5 };

    // The attributes the tower formula rewrites, in this order.
    static const std::vector<AttrEnum> keys;
    static constexpr float Duration_Idle = 0.2f;
    // Where a hero stands under its point's collider, and how long "stay" may hold while attacking.
    static constexpr engine::Vector3 kStandPosition{0.0f, 0.76f, 0.0f};
    static constexpr float kStayLimit = 1.0f;
    static constexpr std::int32_t kNoAnimationAttackType = 4;

    TowerHero();
    ~TowerHero() override;

    // --- card and placement
    const std::string& CardId() const { return card_id; }
    void SetCardId(std::string value) { card_id = std::move(value); }
    std::int32_t tower_level() const { return _tower_level; }
    void SetTowerLevel(std::int32_t value) { _tower_level = value; }
    void SetCard(const std::string& cardId, std::int32_t towerLevel);
    void InitTowerLevel();
    void SetTower(TowerPoint* towerPoint);
    void SetTomb(bool v);
    void SetMergeAll(bool v);
    void SetSwapable(bool v);
    void SetReleation(TowerHero* towerHero);
    void SetDeformer(ICharacter* summon);
    void SetMergeable(bool v);
    void UpdateMergeable(engine::Vector3 scale);
    void SetDrag(bool b);
    bool CanMergeWith(TowerHero& th);
    float GetTowerRange(bool is_attack);
    engine::Vector3 Position() override;
    void SetPosition(engine::Vector3 value) override;

    // --- states and fighting
    void ChangeStateIdle();
    void ChangeStateAttack(TowerEnemy* te);
    void ChangeStateDrag();
    void ChangeStateVictory();
    void ChangeStateFail();
    void DoRepeatSkill();
    TowerEnemy* SerachEnemy(bool is_attack);
    static TowerEnemy* GetNearestEnemy(float r, engine::Vector3 position);
    TowerEnemy* GetHpMinEnemy(const hero_tower* row, engine::Vector3 position);
    void CheckEnemy();
    void CheckAnimation();
    void UpdateIdle();
    void UpdateAttack();
    void UpdatePowerful();

    // --- attributes and tokens
    void UpdateFightAttrs() override;
    void UpdateTowerAttr();
    void UpdateTokens(bool updateattr);
    void UpdateTokenEffect(const std::vector<std::shared_ptr<TokenInfoSP>>* tokens);
    std::vector<std::int32_t> GetStrSkills() override;

    // --- presentation
    void InitHpPanel(CharacterHpType _hpType) override;
    void UpdateHpPanelPos() override;
    void SetHRLIcon();
    void Upgrade();
    void Upgrade2();

    // --- persistence: "index", "cardId", "heroId", "heroStar", "hp" (per mille of the maximum),
    // "morale", "tomb", in this order
    nlohmann::ordered_json SyncData(std::int32_t index);

    // --- fixed overrides
    void InitData(const ::hero* tbHero, const std::string& _modelName, std::int32_t _modelPoolHash,
                  std::int32_t heroLv, std::int32_t heroDegree, std::int32_t heroQuality,
                  std::int32_t heroStarLv, std::int32_t soltId, std::int32_t breachLv,
                  engine::Vector3 initPos, std::shared_ptr<HeroSkinCollection> heroSkinIds,
                  const AttrTable* retainAttrs, const std::vector<SkillLevel>* strAddSkill, float hp_percent,
                  CharacterHpType _hpType) override;
    std::shared_ptr<::SkillReleaser> CreateSkillReleaser() override;
    void Run() override;
    void TrackTarget() override;
    void SetCurrAgentEnabled(bool _enabled) override;
    void LookAtTarget() override;
    void StartFight(bool isRelease) override;
    void OnDie() override;
    void AnylaticDead(ICharacter* damageSender) override;
    void Recycle() override;

    // --- state, in declaration order
    std::string card_id;
    std::int32_t _tower_level = 0;
    LiveRef<TowerHero> releation_hero;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_heroName;
    engine::Ref<engine::Transform> tr_heroName;
    engine::Ref<engine::GameObject> go_powerfull;
    State state = State::Place;
    engine::Ref<engine::RectTransform> rect_tower_level_parent;
    engine::Ref<engine::RectTransform> rect_tower_level;
    LiveRef<ICharacter> killer;
    // The point this hero stands on; the point clears it when it goes away first.
    TowerPoint* tp = nullptr;
    const hero_tower* ht = nullptr;
    float stay_time = 0.0f;
    float clock_idle = Duration_Idle;
    bool mergeall = false;
    bool mergeable = false;
    bool swapable = false;
    LiveRef<ICharacter> summonCharacter;
    engine::Ref<engine::Transform> trans_merge;
    engine::Ref<engine::Image> img_merge;
    engine::Ref<engine::GameObject> hpPanel;
    bool is_tomb = false;

    // The model's first child, where panels and effects are placed over the hero.
    engine::Transform* ModelNode();

protected:
    void Update() override;
    void OnAwake() override;
    bool IsTowerDefenceHero() override { return true; }

private:
    // The place under the point, the badge over the model.
    void PlaceUnderPoint();
    void PlaceLevelBadge();
    // The panel template's arrival (the panel is dropped at once when the hero was recycled or
    // has asked for another panel since).
    void OnHpPanel(engine::Object* asset, const std::string& style, std::uint16_t loadIndex,
                   std::uint16_t frame, std::uint64_t generation);
    void OnUpgradeTemplate(engine::Object* asset, std::uint64_t generation);
    void BindPanel(engine::GameObject* panel, const std::string& style);
    void LoadIcon(const std::string& path, bool tokenIcon);
    // Reports once per hero a tower update it had to skip, and once per row and attribute a
    // formula without a finite result.
    void ReportSkipped(const std::string& why);
    // A panel, icon or upgrade badge that arrives carries the generation it was asked in; a
    // recycle or a new panel moves it on.
    std::uint64_t m_generation = 0;
    bool m_reportedSkip = false;
    std::vector<std::pair<std::int32_t, AttrEnum>> m_reportedFormula;
    IResCache* m_iconCache = nullptr;
};

// The formula of one attribute: (v + add) ^ power x (card + 1); empty when the result is not finite.
struct TowerFormula {
    static bool Apply(float v, float add, float power, float card, float& out);
};
