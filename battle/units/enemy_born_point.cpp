/*
 * Turns a spawn text into a timed queue of enemies and drains it through the battle flow.
 * LoadLayer puts the component on the children of a scene root, clears it and fills its queue with
 * InitData. After that Update adds the frame time to curTime, and CheckCreateEnemy compares that
 * with nextBronTime to decide on a release. AllBornOver looks at the queues alone, so a point that
 * was never loaded counts as over.
 */
#include "battle/units/enemy_born_point.h"

#include "battle/units/i_battle_flow_links.h"
#include "config/generated/records/tower_fb.h"
#include "config/records/battle/tower_climb.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

EnemyBornPoint::EnemyBornPoint() {
    RW_PATCH_CTOR(EnemyBornPoint);
}

EnemyBornPoint::EnemyBornPoint(const EnemyBornPoint& other) : AbsComMono(other) {}

EnemyBornPoint::~EnemyBornPoint() = default;

void EnemyBornPoint::InitData(const std::string& bornPointCfg) {
    RW_PATCH_OVERLOAD(EnemyBornPoint, InitData, 0, bornPointCfg);
    const std::string& name = Name();
    InitData(bornPointCfg, BattleCells::CellSource{"tower_fb", 0, name});
}

void EnemyBornPoint::InitData(const std::string& bornPointCfg, const BattleCells::CellSource& source) {
    RW_PATCH_OVERLOAD(EnemyBornPoint, InitData, 1, bornPointCfg, source);
    ebmQueue.clear();
    if (bornPointCfg.empty()) return;
    for (std::string_view entry : BattleCells::Pieces(bornPointCfg, '&')) {
        const std::vector<BattleRules::TowerSpawn> parsed = BattleRules::ParseTowerSpawnList(entry, source);
        if (parsed.size() != 1) continue;
        const BattleRules::TowerSpawn& spawn = parsed.front();
        // The first entry kept sets the first delay, so a malformed first entry never stops the point.
        if (ebmQueue.empty()) nextBronTime = spawn.delay;
        // The entry is a view, so it is copied into a string that outlives the text.
        ebmQueue.push_back(
            {spawn.monsterId, spawn.level.value_or(0), spawn.delay, spawn.effect, std::string(entry)});
    }
}

void EnemyBornPoint::Clear() {
    RW_PATCH(EnemyBornPoint, Clear);
    ebmQueue.clear();
    nextBronTime = -1.0f;
    curTime = 0.0f;
}

bool EnemyBornPoint::IsEnemyBornOver() {
    RW_PATCH(EnemyBornPoint, IsEnemyBornOver);
    return ebmQueue.empty();
}

void EnemyBornPoint::Update() {
    RW_PATCH(EnemyBornPoint, Update);
    // Time also runs before the fight starts: with a first delay of 3 and a start 5 seconds after
    // Clear, the first enemy comes at the first check.
    curTime += engine::Time::DeltaTime();
    CheckCreateEnemy();
}

void EnemyBornPoint::CheckCreateEnemy() {
    RW_PATCH(EnemyBornPoint, CheckCreateEnemy);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (!flow.HasFightTeam() || !flow.IsBabelFightRealStart()) return;
    // The exact comparison works because -1 is assigned by Clear, not computed.
    if (ebmQueue.empty() || nextBronTime == -1.0f || curTime < nextBronTime) return;
    const EnemyBornModel currentModel = std::move(ebmQueue.front());
    // Popped before the spawn call, so code run by that call already sees the shortened queue.
    ebmQueue.pop_front();
    flow.CreateBornEnemy(GetTransform(), currentModel);
    if (ebmQueue.empty()) {
        Clear();
    } else {
        nextBronTime = ebmQueue.front().delayTime;
        // Delays add up: 2 and then 3 release at about 2 and 5 seconds. The part of a frame past
        // the delay is dropped.
        curTime = 0.0f;
    }
}

std::vector<engine::Ref<EnemyBornPoint>> EnemyBornPoint::LoadLayer(engine::Transform* root,
                                                                   const ::tower_fb* row) {
    RW_PATCH_STATIC(EnemyBornPoint, LoadLayer, root, row);
    std::vector<engine::Ref<EnemyBornPoint>> points;
    if (!root) return points;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->GetGameObject();
        EnemyBornPoint* point = child->GetComponent<EnemyBornPoint>();
        if (!point) point = child->AddComponent<EnemyBornPoint>();
        point->Clear();
        points.push_back(engine::MakeRef(point));
        const std::string* text = row ? BattleRules::TowerBornPointColumn(*row, child->Name()) : nullptr;
        // The children after this one are neither cleared nor listed. With a null row that leaves
        // just the first child.
        if (!text || text->empty()) break;
        point->InitData(*text, BattleCells::CellSource{"tower_fb", row->Id, child->Name()});
    }
    return points;
}

bool EnemyBornPoint::AllBornOver(const std::vector<engine::Ref<EnemyBornPoint>>& points) {
    RW_PATCH_STATIC(EnemyBornPoint, AllBornOver, points);
    for (const auto& ref : points)
        if (EnemyBornPoint* point = ref.Get(); point && !point->IsEnemyBornOver()) return false;
    return true;
}
