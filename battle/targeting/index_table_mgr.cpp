/*
 * Forwards to the static IndexTable through one shared component. instance() makes that component
 * on the first call, InitIndexTable has to run before the grid has cells to hold units, and Update
 * acts on the grid just while the battle flow reports a fight in progress.
 */
#include "battle/targeting/index_table_mgr.h"

#include "battle/targeting/index_table.h"
#include "battle/units/battle_modes.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/core/game_object.h"

engine::Ref<IndexTableMgr> IndexTableMgr::mInstance;

IndexTableMgr::IndexTableMgr() {
    RW_PATCH_CTOR(IndexTableMgr);
}

IndexTableMgr* IndexTableMgr::instance() {
    RW_PATCH_STATIC(IndexTableMgr, instance);
    if (!mInstance) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        // Stored in mInstance, so later calls find it and do not make a second object.
        mInstance = go->AddComponent<IndexTableMgr>();
        engine::Object::DontDestroyOnLoad(go);
    }
    return mInstance.Get();
}

void IndexTableMgr::InitIndexTable() {
    RW_PATCH(IndexTableMgr, InitIndexTable);
    IndexTable::InitIndexTable(49, 49);
}

void IndexTableMgr::SetIndexTableOriginPointOffset(engine::Vector3 originPoint) {
    RW_PATCH(IndexTableMgr, SetIndexTableOriginPointOffset, originPoint);
    IndexTable::SetOriginPointOffset(originPoint.x, originPoint.y, originPoint.z);
}

void IndexTableMgr::Update() {
    RW_PATCH(IndexTableMgr, Update);
    if (BattleLinks::Flow().curGameStatus() == kGameStatusFighting) IndexTable::BuildIndex();
}
