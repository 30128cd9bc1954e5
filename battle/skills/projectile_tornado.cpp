/*
 * Runs an environmental caster that fires bullets on a timer while the battle flow allows it.
 * Start prepares the attributes, Update watches the flow's flag and launches the SpawnTornado
 * routine once, and that routine calls SpawnTornadoImmediately for each shot. bEnable links them,
 * recording that the routine has been started.
 */
#include "battle/skills/projectile_tornado.h"

#include "battle/units/global_data.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"

Tornado::Tornado() {
    RW_PATCH_CTOR(Tornado);
}

// Copies the settings by hand, so a new setting must be added here or the copy keeps its default.
// bEnable and firePoint are not listed; Start assigns both.
Tornado::Tornado(const Tornado& other)
    : Caster(other),
      bulletId(other.bulletId),
      bLeft(other.bLeft),
      bRandomAngle(other.bRandomAngle),
      minAngle(other.minAngle),
      maxAngle(other.maxAngle),
      fixedAngle(other.fixedAngle),
      delayTime(other.delayTime),
      intervalTime(other.intervalTime),
      atkProValue(other.atkProValue),
      atkValue(other.atkValue) {}

Tornado::~Tornado() = default;

CasterType Tornado::MCasterType() {
    RW_PATCH(Tornado, MCasterType);
    return CasterType::Environmental;
}

void Tornado::Start() {
    RW_PATCH(Tornado, Start);
    bEnable = false;
    const float stage = static_cast<float>(BattleLinks::Flow().curGuan());
    // The attack grows linearly with the stage: atkValue 100 and atkProValue 20 at stage 3 give
    // 160. The stage is read once, here.
    SetHazardAttrs(atkValue + atkProValue * stage);
    dictAttrsData.Set(AttrEnum::harmUpProp, 0.0f);
    dictAttrsData.Set(AttrEnum::cureUpProp, 0.0f);
    dictAttrsData.Set(AttrEnum::criDamProp, 0.0f);
    dictAttrsData.Set(AttrEnum::doubleCritHurtProp, 0.0f);
    engine::Transform* own = GetTransform();
    // Stays null when there is no transform or no child.
    firePoint = own && own->ChildCount() > 0 ? own->GetChild(0) : nullptr;
}

void Tornado::Update() {
    RW_PATCH(Tornado, Update);
    const bool on = BattleLinks::Flow().bEnvironmentTriggleEable();
    // Runs every frame, but bEnable lets only the first frame with the flag on start the routine.
    if (on && !bEnable) {
        bEnable = true;
        StartCoroutine(SpawnTornado());
    } else if (!on && bEnable) {
        // Stops the routine too; bEnable stays, so a reactivated tornado starts no second one.
        GetGameObject()->SetActive(false);
    }
}

engine::Coroutine Tornado::SpawnTornado() {
    // A routine's maker: the scripts patch SpawnTornadoImmediately rather than this.
    auto first = engine::WaitForSeconds(delayTime);
    co_await first;
    SpawnTornadoImmediately();
    // Zero, negative and not-a-number intervals all end here, leaving a single shot. With delay 2
    // and interval 5, shots come at about 2, 7 and 12 seconds.
    if (!(intervalTime > 0.0f)) co_return;
    while (true) {
        auto next = engine::WaitForSeconds(intervalTime);
        co_await next;
        // Tested after the wait and before the shot, so a change during the wait stops the routine
        // without another bullet. The first shot has no such test.
        if (BattleLinks::Flow().bToBattleArray()) co_return;
        SpawnTornadoImmediately();
    }
}

void Tornado::SpawnTornadoImmediately() {
    RW_PATCH(Tornado, SpawnTornadoImmediately);
    // Drawn anew for each call, so every shot of a random tornado gets its own angle.
    const float angle = bRandomAngle ? engine::Random::Range(minAngle, maxAngle) : fixedAngle;
    // The turn comes before SpawnBullet, so the caster passed there already has its new heading.
    // Angle 30 gives a yaw of 30 with bLeft and -150, the opposite way, without it.
    if (engine::Transform* own = GetTransform())
        own->SetLocalRotation(engine::Quaternion::Euler(0.0f, bLeft ? angle : angle - 180.0f, 0.0f));
    BattleLinks::Skills().SpawnBullet(-1, bulletId, this, nullptr, engine::Vector3::Zero(), 0, false, false);
}

void Tornado::OnDestroyClearCache() {
    RW_PATCH(Tornado, OnDestroyClearCache);
    Caster::OnDestroyClearCache();
    firePoint = nullptr;
}

void Tornado::OnAddFastCache() {
    RW_PATCH(Tornado, OnAddFastCache);
    Caster::OnAddFastCache();
}

void Tornado::OnDestroyFastCaster() {
    RW_PATCH(Tornado, OnDestroyFastCaster);
    Caster::OnDestroyFastCaster();
}
