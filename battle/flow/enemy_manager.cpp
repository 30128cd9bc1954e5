/*
 * Turns stage rows into enemy waves: it finds the row of a stage, picks the columns of one round,
 * and parses them into monster groups and dialogues. Dialogues are then keyed by monster id and
 * spread over the positions of a group. initMonsterOriginal runs this whole chain and spawns the
 * result, while the helpers for dialogues and the enemy front stand on their own. A missing row or
 * unknown round passes through as an empty wave, not as an error.
 */
#include "battle/flow/enemy_manager.h"

#include <algorithm>

#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "config/data_manager.h"
#include "config/generated/records/fb.h"
#include "config/records/battle/stage_cells.h"
#include "platform/base/random.h"
#include "util/p.h"

EnemyManager::EnemyManager() {
    RW_PATCH_CTOR(EnemyManager);
}
EnemyManager::~EnemyManager() = default;

void EnemyManager::Awake() {
    RW_PATCH(EnemyManager, Awake);
    // The first spawner to wake keeps the slot; a later one does not replace it while it is held.
    if (!instance) instance = this;
}

const ::fb* EnemyManager::getTbFb(std::int32_t curGuan) {
    RW_PATCH(EnemyManager, getTbFb, curGuan);
    DataManager& dm = DataManager::Instance();
    const GameCtrl* ctrl = GameCtrl::Instance();
    if (ctrl && ctrl->gameType() == GameCtrl::GameType::Boss) return dm.GetFbById(curGuan);
    // Stage numbers count from 1, so with 10 rows the valid range is 1 to 10 and stage 1 reads
    // element 0. Testing for less than 1 comes first because a negative number cast to size_t
    // would become huge.
    if (!dm.fbData || curGuan < 1 || static_cast<std::size_t>(curGuan) > dm.fbData->size()) {
        P::LogError("EnemyManager: no stage row for stage " + std::to_string(curGuan));
        return nullptr;
    }
    return (*dm.fbData)[static_cast<std::size_t>(curGuan) - 1].get();
}

EnemyManager::WaveSource EnemyManager::RowWave(const ::fb* tbFb, std::int32_t round) {
    WaveSource wave{{}, {}, {"fb", tbFb ? tbFb->Id : 0, "combat"}};
    // Without a row the wave stays empty, so callers need no null check of their own.
    if (!tbFb) return wave;
    switch (round) {
        case 1:
            wave.rows = tbFb->combat1;
            wave.dialogs = tbFb->Diaglo1;
            wave.source.column = "Diaglo1";
            break;
        case 2:
            wave.rows = tbFb->combat2;
            wave.dialogs = tbFb->Diaglo2;
            wave.source.column = "Diaglo2";
            break;
        case 3:
            wave.rows = tbFb->combat3;
            wave.dialogs = tbFb->Diaglo3;
            wave.source.column = "Diaglo3";
            break;
        case 4:
            wave.rows = tbFb->combat4;
            break;
        case 5:
            wave.rows = tbFb->combat5;
            break;
        default:
            break;
    }
    return wave;
}

EnemyManager::MonsterInfo EnemyManager::praseConfig(std::int32_t round, const ::fb* tbFb) {
    RW_PATCH(EnemyManager, praseConfig, round, tbFb);
    WaveSource wave = RowWave(tbFb, round);
    MonsterInfo info;
    info.fightDialogInfos = praseDiaLog(wave.dialogs);
    info.PosList = std::move(wave.rows);
    return info;
}

// Only the cell text arrives here, so the source given to the parser carries row id 0 instead of
// the real row.
std::vector<EnemyManager::DiaLog> EnemyManager::praseDiaLog(const std::string& fightDialogInfoStr) {
    RW_PATCH(EnemyManager, praseDiaLog, fightDialogInfoStr);
    std::vector<DiaLog> out;
    for (auto& entry : BattleCells::ParseRoundDialogues(fightDialogInfoStr, {"fb", 0, "Diaglo"}))
        out.push_back({entry.monsterId, std::move(entry.dialogueIds)});
    return out;
}

EnemyManager::WaveRows EnemyManager::praseMonsterPos(const std::string& info) {
    RW_PATCH(EnemyManager, praseMonsterPos, info);
    return BattleCells::ParseEnemyGroups(info, {"fb", 0, "combat"});
}

EnemyManager::DialogMap EnemyManager::BuildDialogMap(const std::vector<DiaLog>& dialogs, bool skipZero) {
    DialogMap map;
    // Walking backwards lets earlier entries overwrite later ones. With entries 7:[1] and then
    // 7:[2], the map ends with 7:[1].
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (skipZero && it->mId == 0) continue;
        map[it->mId] = it->mDialogIds;
    }
    return map;
}

std::unordered_map<std::int32_t, std::vector<std::int32_t>> EnemyManager::PlaceDialogs(
    const std::vector<std::int32_t>& group, const DialogMap& dialogs) {
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> byPosition;
    if (group.empty()) return byPosition;
    // Dialogues belong to the monster id in the group's first element. A monster without any
    // returns before the random draw, so it uses up no numbers of the shared generator.
    const auto it = dialogs.find(group[0]);
    if (it == dialogs.end()) return byPosition;
    std::vector<BattleCells::DialogueAttachment> placed;
    BattleCells::AttachGroupDialogues(
        group, it->second, [](int min, int max) { return engine::Random::Range(min, max); }, placed);
    // One position may receive several dialogues; they are kept in the order they were placed.
    for (const auto& p : placed)
        byPosition[p.position].push_back(p.dialogueId);
    return byPosition;
}

void EnemyManager::initMonsterOriginal(engine::Transform* trSpawn, std::int32_t round, std::int32_t curGuan) {
    RW_PATCH(EnemyManager, initMonsterOriginal, trSpawn, round, curGuan);
    const MonsterInfo info = praseConfig(round, getTbFb(curGuan));
    const DialogMap dialogs = BuildDialogMap(info.fightDialogInfos, true);
    std::int32_t minIndex = kNoSpawnIndex;
    for (const auto& group : info.PosList) {
        // A group needs a monster id, a level and at least one spawn index. For example, [1001, 5,
        // 17, 18] spawns monster 1001 at level 5 on indexes 17 and 18, while [1001, 5] places
        // nothing.
        if (group.size() < 3) continue;
        const auto placed = PlaceDialogs(group, dialogs);
        for (std::size_t k = 2; k < group.size(); ++k) {
            const auto list = placed.find(static_cast<std::int32_t>(k));
            // The argument order differs from the array: the spawn index is passed before the
            // level. The dialogue pointer refers into placed, which lasts only for this group.
            SpawnEnemy(trSpawn, group[0], group[k], group[1], list == placed.end() ? nullptr : &list->second,
                       nullptr);
            minIndex = std::min(minIndex, group[k]);
        }
    }
    SetFurthestFrom(minIndex);
}

void EnemyManager::SetFurthestFrom(std::int32_t minIndex) {
    // Uses find so that an index without a recorded position neither adds an entry nor moves the
    // front; the previous furthestEnemyPos then stays.
    if (const auto it = dicPoses.find(minIndex); it != dicPoses.end()) furthestEnemyPos = it->second;
}
