// The battle controller's script-visible members that are handles, lists of handles, sets or
// dictionaries: the troop flow's heroes and bullets, the god positions, the stage anchors, the
// town battle's wall and road, the hazards and the scene cache types.
#include "battle/flow/flow_scripts.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/script_fields.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

void BindGameCtrlFieldScripts(ScriptBinder& b) {
    using script_fields::Add;
    auto c = b.Class<GameCtrl>();
    Add(c, "mHeroTroopFlows", &GameCtrl::mHeroTroopFlows);
    Add(c, "mBullets", &GameCtrl::mBullets);
    Add(c, "mHeroBullets", &GameCtrl::mHeroBullets);
    Add(c, "mBulletTargetPos", &GameCtrl::mBulletTargetPos);
    Add(c, "enemySpawn", &GameCtrl::enemySpawn);
    Add(c, "hpPannel", &GameCtrl::hpPannel);
    Add(c, "curWallTran", &GameCtrl::curWallTran);
    Add(c, "troopWallls", &GameCtrl::troopWallls);
    Add(c, "WallEnemy", &GameCtrl::WallEnemy);
    Add(c, "curRoadTran", &GameCtrl::curRoadTran);
    Add(c, "roadObjectPool", &GameCtrl::roadObjectPool);
    Add(c, "wallArcherList", &GameCtrl::wallArcherList);
    Add(c, "barrierSpawn", &GameCtrl::barrierSpawn);
    Add(c, "environmentTrans", &GameCtrl::environmentTrans);
    Add(c, "environmentalRule", &GameCtrl::environmentalRule);
    Add(c, "NotUnloadSceneGameTypes", &GameCtrl::NotUnloadSceneGameTypes);
    Add(c, "mapPeriods", &GameCtrl::mapPeriods);
    c.Field("godPos", &GameCtrl::godPos)
        .Field("enmeygodPos", &GameCtrl::enmeygodPos)
        .Field("environmentalType", &GameCtrl::environmentalType);
}
