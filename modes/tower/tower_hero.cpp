// The tower hero's card, placement, states and search, and the overrides that keep it on its point.
#include "modes/tower/tower_hero.h"

#include <limits>

#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/hero_tower.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_point.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"

namespace {

// Runs a tower hero that stands on a point and fights whatever enters its range. StartFight leads
// to Idle; after a pause UpdateIdle searches TowerDefenseManager's enemies and switches to Attack,
// which enables the skill releaser. CheckEnemy keeps the target valid each frame and after each
// completed animated skill, and the hero returns to Idle when no target is left or its animation
// stalls. Card, tomb and merge flags decide which heroes can be combined. The overrides at the end
// switch off the base hero's running, tracking and navigation.
constexpr const char* kStay = "stay";
// The player machine's win state (its values: track 0, attack 1, died 2, idle 3, win 4).
constexpr std::int32_t kWinState = 4;

// Gives an empty name when the behaviour has no object, so the log lines need no check.
std::string NameOf(FakeBehaviour& b) {
    engine::GameObject* go = b.GameObject();
    return go ? go->Name() : std::string();
}

}  // namespace

// An enemy without an object reads as standing at the world origin.
engine::Vector3 TowerEnemyPosition(TowerEnemy& enemy) {
    const engine::GameObject* go = enemy.GameObject();
    return go ? go->GetTransform()->Position() : engine::Vector3{};
}

// The conversion needs the complete TowerEnemy class; code that has only its declaration can call
// this instead.
FakeCharacter* TowerEnemyCharacter(TowerEnemy& enemy) {
    return &enemy;
}

// Three base attributes come first, then the attacks and the defences of the same five elements,
// both in the order ice, ray, fire, soil, bane.
const std::vector<AttrEnum> TowerHero::keys = {
    AttrEnum::attBase, AttrEnum::defBase, AttrEnum::hpBase,  AttrEnum::iceAtk, AttrEnum::rayAtk,
    AttrEnum::fireAtk, AttrEnum::soilAtk, AttrEnum::baneAtk, AttrEnum::iceDef, AttrEnum::rayDef,
    AttrEnum::fireDef, AttrEnum::soilDef, AttrEnum::baneDef};

TowerHero::TowerHero() = default;
TowerHero::~TowerHero() = default;

// --- card and placement

void TowerHero::SetCard(const std::string& cardId, std::int32_t towerLevel) {
    RW_PATCH(TowerHero, SetCard, cardId, towerLevel);
    card_id = cardId;
    // The level is stored before InitTowerLevel, which writes it to the badge.
    _tower_level = towerLevel;
    InitTowerLevel();
}

void TowerHero::InitTowerLevel() {
    RW_PATCH(TowerHero, InitTowerLevel);
    IReplayLinks& replay = BattleLinks::Replay();
    if (replay.IsRecording()) {
        replay.AllocLoadIndex(AssetUtility::GetUIPrefabAsset("TowerLevel"));
        replay.GetFrameIndex();
    }
    if (engine::Text* text = txt_level.Get()) text->SetText(std::to_string(_tower_level));
}

void TowerHero::SetTower(TowerPoint* towerPoint) {
    RW_PATCH(TowerHero, SetTower, towerPoint);
    tp = towerPoint;
    // Places the badge at once instead of at the next Update.
    PlaceLevelBadge();
}

void TowerHero::SetTomb(bool v) {
    RW_PATCH(TowerHero, SetTomb, v);
    is_tomb = v;
    // Turning the flag off resets nothing else: the scale and icon set for a tomb stay.
    if (!v) return;
    if (engine::Animator* animator = Animator())
        animator->GetGameObject()->GetTransform()->SetLocalScale(engine::Vector3::One());
    SetHRLIcon();
}

void TowerHero::SetMergeAll(bool v) {
    RW_PATCH(TowerHero, SetMergeAll, v);
    mergeall = v;
}

void TowerHero::SetSwapable(bool v) {
    RW_PATCH(TowerHero, SetSwapable, v);
    swapable = v;
}

void TowerHero::SetReleation(TowerHero* towerHero) {
    RW_PATCH(TowerHero, SetReleation, towerHero);
    releation_hero = LiveRef<TowerHero>(towerHero);
}

void TowerHero::SetDeformer(ICharacter* summon) {
    RW_PATCH(TowerHero, SetDeformer, summon);
    summonCharacter = LiveRef<ICharacter>(summon);
}

void TowerHero::SetMergeable(bool v) {
    RW_PATCH(TowerHero, SetMergeable, v);
    mergeable = v;
    engine::Transform* merge = trans_merge.Get();
    if (!merge) return;
    engine::Image* image = img_merge.Get();
    // Only the colour changes when merging becomes possible; the size is then driven by
    // UpdateMergeable. Turning it off restores the fixed scale of 1.5, whatever size the last
    // update left.
    if (v) {
        if (image) image->SetColor(engine::Color::Red());
        return;
    }
    merge->SetLocalScale(engine::Vector3{1.5f, 1.5f, 1.5f});
    if (image) image->SetColor(engine::Color::White());
}

void TowerHero::UpdateMergeable(engine::Vector3 scale) {
    RW_PATCH(TowerHero, UpdateMergeable, scale);
    // Ignored while the hero is not mergeable, so a late call cannot disturb the scale
    // SetMergeable restored.
    if (engine::Transform* merge = trans_merge.Get(); merge && mergeable) merge->SetLocalScale(scale);
}

void TowerHero::SetDrag(bool b) {
    RW_PATCH(TowerHero, SetDrag, b);
    const float s = b ? 2.0f : 1.0f;
    if (engine::Transform* name = tr_heroName.Get()) name->SetLocalScale(engine::Vector3{s, s, s});
}

bool TowerHero::CanMergeWith(TowerHero& th) {
    RW_PATCH(TowerHero, CanMergeWith, th);
    // Levels must be equal and below the maximum, so a hero at Max_Level_Merge merges with nobody.
    if (tower_level() != th.tower_level()) return false;
    if (tower_level() >= TowerDefenseManager::Max_Level_Merge) return false;
    // A mergeall hero that is no tomb accepts any partner of its level. From here on mergeall
    // implies a tomb, and a tomb accepts only another tomb.
    if (mergeall && !is_tomb) return true;
    if (mergeall || is_tomb) return th.is_tomb;
    if (th.is_tomb) return false;
    // Plain heroes need the same table row. The answer depends on which side is asked: a mergeall
    // hero accepts a plain one of another row, while the plain one refuses it.
    return ht == th.ht;
}

float TowerHero::GetTowerRange(bool is_attack) {
    RW_PATCH(TowerHero, GetTowerRange, is_attack);
    ::SkillReleaser* releaser = skillReleaser.get();
    if (!releaser) return 0.0f;
    // While attacking, the skill in progress sets the range; an id of -1 means none. With normal
    // ranges of 4 and 6 and a current skill of 9, an attacking hero gets 9 and a searching one 6.
    if (is_attack && releaser->curRealseSkillId != -1)
        if (const Skill* current = releaser->FindSkillBySkillID(releaser->curRealseSkillId))
            return current->Range;
    float range = 0.0f;
    for (const Skill* skill : releaser->NomalAttackSkillList)
        if (skill && skill->Range > range) range = skill->Range;
    return range;
}

engine::Vector3 TowerHero::Position() {
    RW_PATCH(TowerHero, Position);
    return Hero::Position();
}

void TowerHero::SetPosition(engine::Vector3 value) {
    RW_PATCH(TowerHero, SetPosition, value);
    (void)value;  // a hero on a point stays where the point puts it
    // The value is dropped with or without a point; with one, the hero is only put back on its
    // stand position.
    if (tp) PlaceUnderPoint();
}

void TowerHero::PlaceUnderPoint() {
    // The position is local, so the hero has to be a child of its point's transform for this to
    // land on the point.
    if (engine::Transform* t = Transform()) t->SetLocalPosition(kStandPosition);
}

void TowerHero::PlaceLevelBadge() {
    engine::RectTransform* badge = rect_tower_level.Get();
    engine::RectTransform* parent = rect_tower_level_parent.Get();
    engine::Transform* model = ModelNode();
    if (!badge || !parent || !model) return;
    if (!FakeCharacter::mMainCamera) FakeCharacter::mMainCamera = engine::Camera::Main();
    engine::Camera* camera = FakeCharacter::mMainCamera.Get();
    // Without the HP camera the screen position cannot be converted, so the badge keeps its old
    // place.
    if (!camera || !GameEntry::HpCamera()) return;
    engine::Vector3 anchor = model->Position();
    // Two world units below the model: a model at height 3 puts the anchor at 1 before the
    // projection.
    anchor.y -= 2.0f;
    const engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    badge->SetAnchoredPosition(
        GameUtility::ScreenPosToUIPos(parent, engine::Vector2{screen.x, screen.y}, GameEntry::HpCamera()));
}

engine::Transform* TowerHero::ModelNode() {
    engine::Transform* t = Transform();
    // The first child is taken as the model, so the order of the children matters.
    return t && t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
}

// --- states

void TowerHero::ChangeStateIdle() {
    RW_PATCH(TowerHero, ChangeStateIdle);
    engine::Debug::Log("ChangeStateIdle=" + NameOf(*this));
    state = State::Idle;
    SetCurTarget(nullptr, false);
    if (::SkillReleaser* releaser = skillReleaser.get()) {
        // The running skill is interrupted before release is disabled, and the id is then set to
        // -1, the value GetTowerRange reads as no current skill.
        releaser->InterruptCurReleaseSkill();
        releaser->SkillReleaseDisable();
        releaser->ModifyCurReleaseSkillId(-1);
    }
    // Restarts the pause, so each return to Idle delays the next search by Duration_Idle.
    clock_idle = Duration_Idle;
}

void TowerHero::ChangeStateAttack(TowerEnemy* te) {
    RW_PATCH(TowerHero, ChangeStateAttack, te);
    engine::Debug::Log("ChangeStateAttack=" + NameOf(*this));
    state = State::Attack;
    // The target is set before release is enabled, so the first skill already has it.
    SetCurTarget(te ? TowerEnemyCharacter(*te) : nullptr, false);
    if (::SkillReleaser* releaser = skillReleaser.get()) {
        // Ends a skill left over from before, so the new attack starts without it.
        releaser->InterruptCurReleaseSkill();
        releaser->SkillReleaseEnable(true);
    }
}

void TowerHero::ChangeStateDrag() {
    RW_PATCH(TowerHero, ChangeStateDrag);
    // Update has no step for Drag, so a dragged hero neither searches nor attacks until another
    // state is set.
    state = State::Drag;
    if (::SkillReleaser* releaser = skillReleaser.get()) releaser->SkillReleaseDisable();
    if (engine::Transform* t = Transform())
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

void TowerHero::ChangeStateVictory() {
    RW_PATCH(TowerHero, ChangeStateVictory);
    state = State::Victory;
    // Update has no step for Victory either; the win state is set on the player machine and the
    // hero's own coroutines are stopped.
    ChangeFsmState(kWinState);
    StopAllCoroutines();
}

void TowerHero::ChangeStateFail() {
    RW_PATCH(TowerHero, ChangeStateFail);
    state = State::Fail;
    // Release is disabled before the target is cleared, so no new skill starts between the two.
    if (::SkillReleaser* releaser = skillReleaser.get()) releaser->SkillReleaseDisable();
    SetCurTarget(nullptr, false);
    StopAllCoroutines();
}

void TowerHero::DoRepeatSkill() {
    RW_PATCH(TowerHero, DoRepeatSkill);
    // CheckEnemy may replace the target, so it is read afterwards. The hero goes Idle only when no
    // living target was found.
    CheckEnemy();
    ICharacter* target = curTargetCharacter.Get();
    const std::string dead = target ? (target->BDead() ? "True" : "False") : "";
    engine::Debug::Log("DoRepeatSkill=" + NameOf(*this) + "," + (target ? target->Name() : "") + "," + dead);
    if (!target || target->BDead()) ChangeStateIdle();
}

// --- the search

TowerEnemy* TowerHero::SerachEnemy(bool is_attack) {
    RW_PATCH(TowerHero, SerachEnemy, is_attack);
    // Without a tower row there is no search rule, so the hero never finds a target.
    if (!ht) return nullptr;
    switch (ht->find_target) {
        case TDHeroSerach::Nearest:
            // Only the nearest search uses is_attack for its range; the search for the lowest HP
            // takes the idle range in both cases.
            return GetNearestEnemy(GetTowerRange(is_attack), Position());
        case TDHeroSerach::HpMin:
            return GetHpMinEnemy(ht, Position());
    }
    return nullptr;
}

TowerEnemy* TowerHero::GetNearestEnemy(float r, engine::Vector3 position) {
    RW_PATCH_STATIC(TowerHero, GetNearestEnemy, r, position);
    // Distances are compared squared. With a range of 5 the limit is 25: enemies at 16 and 9 give
    // the one at 9, and one at exactly 25 is out. On a tie the earlier enemy in the list wins.
    const float limit = r * r;
    TowerEnemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& enemy : TowerDefenseManager::GetEnemys()) {
        if (!enemy) continue;
        const float d = (TowerEnemyPosition(*enemy) - position).SqrMagnitude();
        if (d < limit && d < bestDistance) {
            best = enemy.get();
            bestDistance = d;
        }
    }
    return best;
}

TowerEnemy* TowerHero::GetHpMinEnemy(const hero_tower* row, engine::Vector3 position) {
    RW_PATCH(TowerHero, GetHpMinEnemy, row, position);
    (void)row;
    const float range = GetTowerRange(false);
    const float limit = range * range;
    TowerEnemy* best = nullptr;
    float bestHp = std::numeric_limits<float>::infinity();
    for (const auto& enemy : TowerDefenseManager::GetEnemys()) {
        if (!enemy) continue;
        // Range is tested first, so HP is compared only among enemies within reach.
        if ((TowerEnemyPosition(*enemy) - position).SqrMagnitude() >= limit) continue;
        FakeCharacter* unit = TowerEnemyCharacter(*enemy);
        const float hp = unit ? unit->Hp() : 0.0f;
        // The first enemy in range is taken whatever its HP, then only a strictly lower value
        // replaces it. With 300, 120 and 120 the first 120 is kept.
        if (!best || hp < bestHp) {
            best = enemy.get();
            bestHp = hp;
        }
    }
    return best;
}

void TowerHero::CheckEnemy() {
    RW_PATCH(TowerHero, CheckEnemy);
    ICharacter* target = curTargetCharacter.Get();
    if (!target || target->IsNull() || target->BDead()) {
        // The old target is dropped before the search, so the hero does not hold a dead one if
        // nothing is found.
        SetCurTarget(nullptr, false);
        TowerEnemy* found = SerachEnemy(true);
        SetCurTarget(found ? TowerEnemyCharacter(*found) : nullptr, false);
        return;
    }
    const float range = GetTowerRange(true);
    // A living target is kept while it is within range, even if another enemy is nearer. The test
    // is strict, so a target at exactly the range stays, although a new search would not choose
    // it.
    if ((target->Position() - Position()).SqrMagnitude() > range * range) {
        TowerEnemy* found = SerachEnemy(true);
        // With no enemy in range the target becomes null but the state stays Attack; a finished
        // skill, DoRepeatSkill or the stay timer brings the hero back to Idle.
        SetCurTarget(found ? TowerEnemyCharacter(*found) : nullptr, false);
    }
}

void TowerHero::CheckAnimation() {
    RW_PATCH(TowerHero, CheckAnimation);
    engine::Animator* animator = Animator();
    // Any other animation, or no animator, restarts the count, so only an unbroken stretch of the
    // stay animation counts.
    if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName(kStay)) {
        stay_time = 0.0f;
        return;
    }
    stay_time += DeltaTime();
    // An attacking hero that just stands too long is sent to Idle, which interrupts its skill and
    // lets it search afresh.
    if (stay_time > kStayLimit) {
        stay_time = 0.0f;
        ChangeStateIdle();
    }
}

void TowerHero::UpdateIdle() {
    RW_PATCH(TowerHero, UpdateIdle);
    // A tomb never starts an attack from here.
    if (is_tomb) return;
    clock_idle -= DeltaTime();
    // The clock is not restarted when the search fails, so once it has run out the hero searches
    // every frame until an enemy is in range.
    if (clock_idle > 0.0f) return;
    if (TowerEnemy* enemy = SerachEnemy(false)) ChangeStateAttack(enemy);
}

void TowerHero::UpdateAttack() {
    RW_PATCH(TowerHero, UpdateAttack);
    // The target is checked first, since CheckAnimation may end the attack and clear it.
    CheckEnemy();
    CheckAnimation();
}

void TowerHero::UpdatePowerful() {
    RW_PATCH(TowerHero, UpdatePowerful);
    engine::GameObject* marker = go_powerfull.Get();
    if (!marker) return;
    const bool full = Morale() >= GlobalData::energyMax;
    // SetActive is called only when the marker has to change, not every frame.
    if (marker->ActiveSelf() != full) marker->SetActive(full);
}

void TowerHero::Update() {
    RW_PATCH(TowerHero, Update);
    Hero::Update();
    // The base update still runs for a dead or deleted hero, but its badge and marker are no
    // longer refreshed.
    if (BDead() || isdel) return;
    switch (state) {
        case State::Attack:
            UpdateAttack();
            break;
        case State::Idle:
            UpdateIdle();
            break;
        default:
            break;
    }
    // Repeated every frame in all states, so the badge also follows a hero that is being dragged.
    PlaceLevelBadge();
    UpdatePowerful();
}

// --- the fixed overrides

void TowerHero::InitData(const ::hero* tbHero_, const std::string& _modelName, std::int32_t _modelPoolHash,
                         std::int32_t heroLv, std::int32_t heroDegree, std::int32_t heroQuality,
                         std::int32_t heroStarLv, std::int32_t soltId, std::int32_t breachLv,
                         engine::Vector3 initPos_, std::shared_ptr<HeroSkinCollection> heroSkinIds,
                         const AttrTable* retainAttrs, const std::vector<SkillLevel>* strAddSkill_,
                         float hp_percent_, CharacterHpType _hpType) {
    RW_PATCH(TowerHero, InitData, tbHero_, _modelName, _modelPoolHash, heroLv, heroDegree, heroQuality,
             heroStarLv, soltId, breachLv, initPos_, heroSkinIds, retainAttrs, strAddSkill_, hp_percent_,
             _hpType);
    (void)_hpType;
    // The row is looked up before the base call because GetStrSkills reads it and would return no
    // skills without it.
    ht = tbHero_ ? DataManager::Instance().GetHeroTowerById(tbHero_->Id) : nullptr;
    Hero::InitData(tbHero_, _modelName, _modelPoolHash, heroLv, heroDegree, heroQuality, heroStarLv, soltId,
                   breachLv, initPos_, std::move(heroSkinIds), retainAttrs, strAddSkill_, hp_percent_,
                   CharacterHpType::None);
    // A new hero must not use skills yet; ChangeStateAttack enables release once there is an
    // enemy.
    if (::SkillReleaser* releaser = skillReleaser.get()) releaser->SkillReleaseDisable();
}

std::shared_ptr<::SkillReleaser> TowerHero::CreateSkillReleaser() {
    RW_PATCH(TowerHero, CreateSkillReleaser);
    // This releaser checks the hero's target again after a completed skill.
    return std::make_shared<TowerHeroSkillReleaser>();
}

std::vector<std::int32_t> TowerHero::GetStrSkills() {
    RW_PATCH(TowerHero, GetStrSkills);
    if (!ht) return {};
    // A worn skin, meaning a nonzero id, switches the hero to the row's heroshowskills list;
    // without skin data the normal list applies.
    const bool skin = heroskins && heroskins->GetWearID() != 0;
    return skin ? ht->heroshowskills : ht->skills;
}

void TowerHero::OnAwake() {
    RW_PATCH(TowerHero, OnAwake);
    Hero::OnAwake();
    // The engine's body has no per-axis locks: a kinematic body neither moves nor turns by itself.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

// Deliberately empty of movement: the base hero's run must not take the hero off its point.
void TowerHero::Run() {
    RW_PATCH(TowerHero, Run);
}

// The base hero's pursuit of a target is left out as well; an enemy that walks out of range is
// replaced in CheckEnemy.
void TowerHero::TrackTarget() {
    RW_PATCH(TowerHero, TrackTarget);
}

void TowerHero::SetCurrAgentEnabled(bool _enabled) {
    RW_PATCH(TowerHero, SetCurrAgentEnabled, _enabled);
    // Passes false even when asked to enable, so the navigation agent cannot move the hero.
    Hero::SetCurrAgentEnabled(false);
}

void TowerHero::LookAtTarget() {
    RW_PATCH(TowerHero, LookAtTarget);
    engine::Transform* target = curTarget.Get();
    engine::Transform* self = Transform();
    if (!target || !self) return;
    const engine::Vector3 t = target->Position();
    const engine::Vector3 own = self->Position();
    // The height is dropped, so the hero turns about the vertical axis without tilting. A target
    // at (3, 2, 4) seen from (0, 1, 0) gives (3, 0, 4).
    const engine::Vector3 direction{t.x - own.x, 0.0f, t.z - own.z};
    // A target straight above or below leaves no direction to turn to, so the current rotation
    // stays.
    if (direction == engine::Vector3::Zero()) return;
    self->SetRotation(engine::Quaternion::LookRotation(direction));
}

void TowerHero::StartFight(bool isRelease) {
    RW_PATCH(TowerHero, StartFight, isRelease);
    Hero::StartFight(isRelease);
    // Runs after the base call, so skill release ends up disabled whatever isRelease asked for,
    // and the first attack waits for the idle pause.
    ChangeStateIdle();
}

void TowerHero::OnDie() {
    RW_PATCH(TowerHero, OnDie);
    Hero::OnDie();
}

void TowerHero::AnylaticDead(ICharacter* damageSender) {
    RW_PATCH(TowerHero, AnylaticDead, damageSender);
    Hero::AnylaticDead(damageSender);
    killer = LiveRef<ICharacter>(damageSender);
}

// --- the releaser

void TowerHeroSkillReleaser::OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                                                 const engine::AnimationEvent* evt) {
    RW_PATCH(TowerHeroSkillReleaser, OnSkillFinishedBack, skillId, isComplete, evt);
    // The base finishes its own handling first, as CheckEnemy below reads the current skill id for
    // the range.
    SkillReleaser::OnSkillFinishedBack(skillId, isComplete, evt);
    auto* hero = dynamic_cast<TowerHero*>(character);
    // A skill that ended early does not start a new target check here.
    if (!hero || !isComplete) return;
    const Skill* skill = FindSkillBySkillID(skillId);
    // A skill without an animation can finish while another action is under way, so its end leaves
    // the target and state alone.
    if (skill && skill->AttackType() == TowerHero::kNoAnimationAttackType) return;
    hero->CheckEnemy();
    ICharacter* target = hero->curTargetCharacter.Get();
    engine::GameObject* go = hero->GameObject();
    engine::Debug::Log("TowerHeroSkillReleaser OnSkillFinishedBack=" + (go ? go->Name() : std::string()) +
                       "," + std::to_string(skillId) + "," + (isComplete ? "True" : "False") + "," +
                       (target ? target->Name() : std::string()) + "," + (evt ? "AnimationEvent" : "") + ",");
    // The target is read after CheckEnemy: a replacement in range keeps the hero attacking, and
    // only an empty target sends it to Idle.
    if (!hero->curTargetCharacter.Get()) hero->ChangeStateIdle();
}
