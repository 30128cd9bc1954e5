// What the scripts see of the battle controller and the formation controller.
#include "battle/flow/flow_scripts.h"

#include <cstdint>
#include <vector>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/game_scene_mgr.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

// Registers the battle controller for the scripts: first three enums, then the class in one
// chained call. The quoted names are what a script writes, while the C++ side is bound by pointer
// or lambda. Renaming a member in C++ therefore changes nothing for scripts as long as its string
// stays, and changing a string takes the old name away from them. BindGameCtrlStageScripts and
// BindGameCtrlFieldScripts add further parts of the same controller later in BindFlowScripts.
void GameCtrl::BindScript(ScriptBinder& b) {
    using T = GameType;
    // Each pair ties a script name to the enumerator itself, not to a written number, so
    // reordering GameType keeps the pairs right. An enumerator added to GameType stays unknown to
    // scripts by name until it gets a pair here.
    b.Enum<GameType>({{"None", T::None},
                      {"PVE", T::PVE},
                      {"PVP", T::PVP},
                      {"Boss", T::Boss},
                      {"AtkCity", T::AtkCity},
                      {"RobCity", T::RobCity},
                      {"GridCity", T::GridCity},
                      {"SecretArea", T::SecretArea},
                      {"TroopFlow", T::TroopFlow},
                      {"WorldMap_RobCity", T::WorldMap_RobCity},
                      {"WorldMap_PVE", T::WorldMap_PVE},
                      {"NeutralCity_PVE", T::NeutralCity_PVE},
                      {"NeutralCity_PVP", T::NeutralCity_PVP},
                      {"NeutralCityBattle", T::NeutralCityBattle},
                      {"MainCityBattle", T::MainCityBattle},
                      {"SuperPVP", T::SuperPVP},
                      {"Babel", T::Babel},
                      {"PeakPVP", T::PeakPVP},
                      {"Replay", T::Replay},
                      {"Record", T::Record},
                      {"TowerDefense", T::TowerDefense},
                      {"Snake", T::Snake}});
    // These are the states the curGameStatus field below holds. FlowLinks::SetcurGameStatus writes
    // the same field from a plain number, so the numbers of these enumerators matter to its
    // callers too.
    b.Enum<GameStatus>({{"Menu", GameStatus::Menu},
                        {"Fighting", GameStatus::Fighting},
                        {"EndFail", GameStatus::EndFail},
                        {"EndWin", GameStatus::EndWin}});
    // The two styles a script can compare the answer of GetFireSkillPanelStyle with.
    b.Enum<enFireSkillPanelStyle>(
        {{"Normal", enFireSkillPanelStyle::Normal}, {"Progress", enFireSkillPanelStyle::Progress}});
    // Three kinds of access are mixed here, and the choice matters. A Field hands out the member
    // itself, so a script's write runs no code of the controller. A Property with two lambdas
    // writes through the Set method, as isHavWall does through SetisHavWall. A Property with one
    // lambda can only be read: gameType is changed by calling SetGameType, and the slot counts and
    // GodSlotPos values have no writer in this chain. The instance property calls Instance() at
    // each read, so a script gets the controller of that moment and not the one present at
    // registration.
    b.Class<GameCtrl>()
        .StaticProperty("instance", [] { return GameCtrl::Instance(); })
        .StaticField("mFrameInterval", &GameCtrl::mFrameInterval)
        .StaticField("LogDebug", &GameCtrl::LogDebug)
        .StaticField("PlayScreenCGHeroId", &GameCtrl::PlayScreenCGHeroId)
        .Static("IsWorldMapFight", &GameCtrl::IsWorldMapFight)
        .Static("GetGameTypeToInt", &GameCtrl::GetGameTypeToInt)
        .Static("ModelVariantName",
                [](const std::optional<std::string>& name) -> std::optional<std::string> {
                    // The C++ function takes a real string, so a missing name is answered here
                    // with a missing result, and dereferencing the optional below is then always
                    // valid. An empty string is not a missing name and is passed on.
                    if (!name) return std::nullopt;
                    // The qualified name calls the controller's own static function; the lambda
                    // adds nothing but the optional around its argument and result.
                    return GameCtrl::ModelVariantName(*name);
                })
        .Method("SetGameType", &GameCtrl::SetGameType)
        .Method("CanUseSlotNum", &GameCtrl::CanUseSlotNum)
        .Method("IsValiateSlotIndex", &GameCtrl::IsValiateSlotIndex)
        .Method("SlotMaxUnitNum", &GameCtrl::SlotMaxUnitNum)
        .Method("GetSlotIdRowIndex", &GameCtrl::GetSlotIdRowIndex)
        .Method("GetSlotIdPlayerToEnemy",
                [](GameCtrl& self, std::int32_t soltId) {
                    // The C++ method returns its second result through a reference, which has to
                    // be a variable. Starting at 0 gives the script a defined offset even where
                    // the method leaves it alone.
                    float offset = 0.0f;
                    // This call must come before the list is built, because it fills offset as
                    // well as returning the index.
                    const std::int32_t index = self.GetSlotIdPlayerToEnemy(soltId, offset);
                    // Both results travel in one list of floats: the slot index first, the offset
                    // second. An index of 7 with an offset of 0.5 arrives as 7.0 and 0.5. The
                    // index is therefore a float on the script side; a float holds whole numbers
                    // exactly up to 16777216. Swapping the two would still compile and would break
                    // every script that reads them by position.
                    return std::vector<float>{static_cast<float>(index), offset};
                })
        .Method("GetFireSkillPanelStyle", &GameCtrl::GetFireSkillPanelStyle)
        .Method("IsPveOpenSlot", &GameCtrl::IsPveOpenSlot)
        .Method("isAllowPlayGame", &GameCtrl::isAllowPlayGame)
        .Method("CanPostOnlineReward", &GameCtrl::CanPostOnlineReward)
        .Method("getEnemySpawn", &GameCtrl::getEnemySpawn)
        .Property("gameType", [](GameCtrl& self) { return self.gameType(); })
        .Property("gameTypePage", [](GameCtrl& self) { return self.gameTypePage; })
        .Property("horizontalSlotNum", [](GameCtrl& self) { return self.horizontalSlotNum; })
        .Property("verticalSlotNum", [](GameCtrl& self) { return self.verticalSlotNum; })
        .Property("defaultHorizontalSlotNum", [](GameCtrl& self) { return self.defaultHorizontalSlotNum; })
        .Property("defaultVerticalSlotNum", [](GameCtrl& self) { return self.defaultVerticalSlotNum; })
        .Property("GodSlotPos_47", [](GameCtrl& self) { return self.GodSlotPos_47; })
        .Property("GodSlotPos_48", [](GameCtrl& self) { return self.GodSlotPos_48; })
        .Property("GodSlotPos_49", [](GameCtrl& self) { return self.GodSlotPos_49; })
        .Property(
            "isHavWall", [](GameCtrl& self) { return self.isHavWall(); },
            [](GameCtrl& self, bool v) { self.SetisHavWall(v); })
        .Property(
            "CtrlStageCameraFOV", [](GameCtrl& self) { return self.CtrlStageCameraFOV(); },
            [](GameCtrl& self, bool v) { self.SetCtrlStageCameraFOV(v); })
        .Property(
            "StageCameraFOVState", [](GameCtrl& self) { return self.StageCameraFOVState(); },
            [](GameCtrl& self, bool v) { self.SetStageCameraFOVState(v); })
        .Property(
            "sceneName", [](GameCtrl& self) { return self.sceneName(); },
            [](GameCtrl& self, const std::string& v) { self.SetsceneName(v); })
        .Field("reportGuanId", &GameCtrl::reportGuanId)
        .Field("bEnterGame", &GameCtrl::bEnterGame)
        .Field("muteSkillAudio", &GameCtrl::muteSkillAudio)
        .Field("WallIsBroken", &GameCtrl::WallIsBroken)
        .Field("NeutralIsPVP", &GameCtrl::NeutralIsPVP)
        .Field("IsFromWorldMapScene", &GameCtrl::IsFromWorldMapScene)
        .Field("IsInWorldMapScene", &GameCtrl::IsInWorldMapScene)
        .Field("isHavWallApparatus", &GameCtrl::isHavWallApparatus)
        .Field("curGameStatus", &GameCtrl::curGameStatus)
        .Field("environmentalBuffId", &GameCtrl::environmentalBuffId)
        .Field("gameTimeScale", &GameCtrl::gameTimeScale)
        .Field("heightNotchPx", &GameCtrl::heightNotchPx)
        .Field("bEnvironmentTriggleEable", &GameCtrl::bEnvironmentTriggleEable)
        .Field("isBossReport", &GameCtrl::isBossReport)
        .Field("shakeOnce", &GameCtrl::shakeOnce)
        .Field("isEnterGame", &GameCtrl::isEnterGame)
        .Field("heroNum", &GameCtrl::heroNum)
        .Field("createNum", &GameCtrl::createNum)
        .Field("isCurrentInGoldBoss", &GameCtrl::isCurrentInGoldBoss)
        .Field("isCurrentInGridCity", &GameCtrl::isCurrentInGridCity)
        .Field("homeFightIsNeedEnterGuanQia", &GameCtrl::homeFightIsNeedEnterGuanQia)
        .Field("lastHideSoldierTime", &GameCtrl::lastHideSoldierTime)
        .Field("lastGameType", &GameCtrl::lastGameType)
        .Field("IsNotUnloadScene", &GameCtrl::IsNotUnloadScene)
        .Field("isStartAutoGame", &GameCtrl::isStartAutoGame)
        .Field("Session", &GameCtrl::Session)
        .Field("m_checkpointId", &GameCtrl::m_checkpointId);
}

// Registers the formation controller's main surface. Its fight start, fight over, arena,
// formation, field and god summon parts come from separate functions that BindFlowScripts calls
// after this one, so a name not found here may be registered there. Look through those before
// adding an entry, so that one name is not given twice by accident.
void FightTeam::BindScript(ScriptBinder& b) {
    // ClearTombstonsEffect and ClearTombstonsAll are overloaded, so a bare member pointer would be
    // ambiguous; the static_cast picks one signature, and each overload is registered under the
    // shared name. As in GameCtrl, Field entries are written directly, while curRound,
    // bAutoRelease and the other two-lambda properties go through their Set methods. Turning such
    // a property into a Field would skip the setter. IsInWorldMapScene shows the difference
    // between the two controllers: a script can write it on GameCtrl but only read it here, where
    // it is the result of a method.
    b.Class<FightTeam>()
        .StaticProperty("instance", [] { return FightTeam::Instance(); })
        .StaticField("IsSetLuaPlayerData", &FightTeam::IsSetLuaPlayerData)
        .Method("SetAIType", &FightTeam::SetAIType)
        .Method("InitGridTeam", &FightTeam::InitGridTeam)
        .Method("OnInitConstant", &FightTeam::OnInitConstant)
        .Method("setLuaPlayerData", &FightTeam::setLuaPlayerData)
        .Method("BattleAwake", &FightTeam::BattleAwake)
        .Method("PlayerAwake", &FightTeam::PlayerAwake)
        .Method("GetPlayDieSound", &FightTeam::GetPlayDieSound)
        .Method("DestroySlotEffects", &FightTeam::DestroySlotEffects)
        .Method("InitSaveData", &FightTeam::InitSaveData)
        .Method("RevertToSavedTeamData", &FightTeam::RevertToSavedTeamData)
        .Method("_saveTeamData", &FightTeam::_saveTeamData)
        .Method("SaveSlotData", &FightTeam::SaveSlotData)
        .Method("SaveSlotModelData", &FightTeam::SaveSlotModelData)
        .Method("HasHero", &FightTeam::HasHero)
        .Method("GetHeroSeat", &FightTeam::GetHeroSeat)
        .Method("HasSoldier", &FightTeam::HasSoldier)
        .Method("getAllHeroIds", &FightTeam::getAllHeroIds)
        .Method("InitTeamData", &FightTeam::InitTeamData)
        .Method("reloadHeroSkin", &FightTeam::reloadHeroSkin)
        .Method("InitTeamDataByWorldMapLua", &FightTeam::InitTeamDataByWorldMapLua)
        .Method("GenSoltIndex", &FightTeam::GenSoltIndex)
        .Method("ClearActiveSkill", &FightTeam::ClearActiveSkill)
        .Method("GetHeroCampModel", &FightTeam::GetHeroCampModel)
        .Method("GetRuneMaxQuality", &FightTeam::GetRuneMaxQuality)
        .Method("GetTrunkSkillID", &FightTeam::GetTrunkSkillID)
        .Method("GetLeaderLev", &FightTeam::GetLeaderLev)
        .Method("GetModelAddSkillSingle", &FightTeam::GetModelAddSkillSingle)
        .Method("UpdateWeatherAttrs", &FightTeam::UpdateWeatherAttrs)
        .Method("RefreshEnemyAmendatoryAttribute", &FightTeam::RefreshEnemyAmendatoryAttribute)
        .Method("PlayEffect", &FightTeam::PlayEffect)
        .Method("PlayGetSkillEffect", &FightTeam::PlayGetSkillEffect)
        .Method("GetShakeIsClose", &FightTeam::GetShakeIsClose)
        .Method("PlayShakeF", &FightTeam::PlayShakeF)
        .Method("StopShake", &FightTeam::StopShake)
        .Method("PlayShowVibrator", &FightTeam::PlayShowVibrator)
        .Method("TryCreateTombstone", &FightTeam::TryCreateTombstone)
        .Method("ClearTombstonsEffect",
                static_cast<void (FightTeam::*)(bool)>(&FightTeam::ClearTombstonsEffect))
        .Method("ClearTombstonsEffect",
                static_cast<void (FightTeam::*)(bool, std::int32_t)>(&FightTeam::ClearTombstonsEffect))
        .Method("ClearTombstonsState", &FightTeam::ClearTombstonsState)
        .Method("ClearTombstonsAll", static_cast<void (FightTeam::*)(bool)>(&FightTeam::ClearTombstonsAll))
        .Method("ClearTombstonsAll", static_cast<void (FightTeam::*)()>(&FightTeam::ClearTombstonsAll))
        .Method("ShowResultViewLater", &FightTeam::ShowResultViewLater)
        .Method("BossDropItem", &FightTeam::BossDropItem)
        .Method("ResetFightData", &FightTeam::ResetFightData)
        .Method("ClearAllHero", &FightTeam::ClearAllHero)
        .Method("ClearOldData", &FightTeam::ClearOldData)
        .Property("aiType", [](FightTeam& self) { return self.aiType(); })
        .Property("IsUseFastAI", [](FightTeam& self) { return self.IsUseFastAI(); })
        .Property("SeatMaxNum", [](FightTeam& self) { return self.SeatMaxNum(); })
        .Property("IsInWorldMapScene", [](FightTeam& self) { return self.IsInWorldMapScene(); })
        .Property("IsInOfficeView", [](FightTeam& self) { return self.IsInOfficeView(); })
        .Property("IsBabelFightRealStart", [](FightTeam& self) { return self.IsBabelFightRealStart(); })
        .Property("IsBabelUpHero", [](FightTeam& self) { return self.IsBabelUpHero(); })
        .Property(
            "curRound", [](FightTeam& self) { return self.curRound(); },
            [](FightTeam& self, std::int32_t v) { self.SetcurRound(v); })
        .Property(
            "bToBattleArray", [](FightTeam& self) { return self.bToBattleArray(); },
            [](FightTeam& self, bool v) { self.SetbToBattleArray(v); })
        .Property(
            "isFromBattle", [](FightTeam& self) { return self.isFromBattle(); },
            [](FightTeam& self, bool v) { self.SetisFromBattle(v); })
        .Property(
            "bAutoRelease", [](FightTeam& self) { return self.bAutoRelease(); },
            [](FightTeam& self, bool v) { self.SetbAutoRelease(v); })
        .Property(
            "bAutoTeamSkillRelease", [](FightTeam& self) { return self.bAutoTeamSkillRelease(); },
            [](FightTeam& self, bool v) { self.SetbAutoTeamSkillRelease(v); })
        .Method("SetTeamSkillData",
                [](FightTeam& self, const std::vector<std::vector<std::int32_t>>& obj) {
                    // The setter takes a pointer, while the script's nested list arrives as a
                    // reference. The lambda passes its address, so this path never hands over
                    // null; a script that wants no team skills passes an empty list.
                    self.SetTeamSkillData(&obj);
                })
        .Method("SetEnemyTeamSkillData",
                [](FightTeam& self, const std::vector<std::vector<std::int32_t>>& obj) {
                    // Same bridge from reference to pointer as for the player's side, kept as a
                    // separate entry so that each side's lists are set on their own.
                    self.SetEnemyTeamSkillData(&obj);
                })
        .Property(
            "bIsCanReleaseTeamSkill", [](FightTeam& self) { return self.bIsCanReleaseTeamSkill(); },
            [](FightTeam& self, bool v) { self.SetbIsCanReleaseTeamSkill(v); })
        .Field("curTroopFlowGuan", &FightTeam::curTroopFlowGuan)
        .Field("sceneType", &FightTeam::sceneType)
        .Field("reviveType", &FightTeam::reviveType)
        .Field("forbidClick", &FightTeam::forbidClick)
        .Field("allowClick", &FightTeam::allowClick)
        .Field("curDragginIconIndex", &FightTeam::curDragginIconIndex)
        .Field("bMouseDown", &FightTeam::bMouseDown)
        .Field("bCameraView", &FightTeam::bCameraView)
        .Field("teamData", &FightTeam::teamData)
        .Field("defaultTeamData", &FightTeam::defaultTeamData)
        .Field("userId", &FightTeam::userId)
        .Field("endlessOpenGuan", &FightTeam::endlessOpenGuan)
        .Field("autoOpenGuan", &FightTeam::autoOpenGuan)
        .Field("bEndless", &FightTeam::bEndless)
        .Field("bAddBossAtk", &FightTeam::bAddBossAtk)
        .Field("bossMonsterLv", &FightTeam::bossMonsterLv)
        .Field("bossHitHarm", &FightTeam::bossHitHarm)
        .Field("randomGuan", &FightTeam::randomGuan)
        .Field("curGuan", &FightTeam::curGuan)
        .Field("nextSoldierLv", &FightTeam::nextSoldierLv)
        .Field("curWorldGuan", &FightTeam::curWorldGuan)
        .Field("curBossGuan", &FightTeam::curBossGuan)
        .Field("curTrialGuan", &FightTeam::curTrialGuan)
        .Field("curNeutralGuan", &FightTeam::curNeutralGuan)
        .Field("curGridCityGuan", &FightTeam::curGridCityGuan)
        .Field("curSecretAreaGuan", &FightTeam::curSecretAreaGuan)
        .Field("curMapName", &FightTeam::curMapName)
        .Field("curBabelGuan", &FightTeam::curBabelGuan)
        .Field("isloadPVP", &FightTeam::isloadPVP)
        .Field("curWorldRound", &FightTeam::curWorldRound)
        .Field("bOpenAutoCompound", &FightTeam::bOpenAutoCompound)
        .Field("bAutoCompoundAni", &FightTeam::bAutoCompoundAni)
        .Field("bHasCompoundAward", &FightTeam::bHasCompoundAward)
        .Field("bSpecialTeamMode", &FightTeam::bSpecialTeamMode)
        .Field("curWeather", &FightTeam::curWeather)
        .Field("chapingOpenGuan", &FightTeam::chapingOpenGuan)
        .Field("chapingInitCD", &FightTeam::chapingInitCD)
        .Field("chapingCD", &FightTeam::chapingCD)
        .Field("ownLastSkinId", &FightTeam::ownLastSkinId)
        .Field("curPVPGrade", &FightTeam::curPVPGrade)
        .Field("pvpNowRound", &FightTeam::pvpNowRound)
        .Field("pvpTotalRound", &FightTeam::pvpTotalRound)
        .Field("bShowRecycle", &FightTeam::bShowRecycle)
        .Field("bShowRecycle_2", &FightTeam::bShowRecycle_2)
        .Field("isSoldierBagView", &FightTeam::isSoldierBagView)
        .Field("isSoldierBagFull", &FightTeam::isSoldierBagFull)
        .Field("heroSlotOpenNum", &FightTeam::heroSlotOpenNum)
        .Field("sege_enemy_up", &FightTeam::sege_enemy_up)
        .Field("sege_enemy_up_constanct_value", &FightTeam::sege_enemy_up_constanct_value)
        .Field("IsShowBlood", &FightTeam::IsShowBlood)
        .Field("arriveBattleArrayNum", &FightTeam::arriveBattleArrayNum)
        .Field("maxSoldierLevel", &FightTeam::maxSoldierLevel)
        .Field("skill_level_max", &FightTeam::skill_level_max)
        .Field("fb_drawLvP", &FightTeam::fb_drawLvP)
        .Field("fb_drawLvD", &FightTeam::fb_drawLvD)
        .Field("fb_drawLvM", &FightTeam::fb_drawLvM)
        .Field("maxLevelLimit", &FightTeam::maxLevelLimit)
        .Field("max_setting_synthesis", &FightTeam::max_setting_synthesis)
        .Field("compose_level_limit", &FightTeam::compose_level_limit);
}

// Registers the record that describes one slot of the formation, the element type of teamData. It
// is a free function because SlotData is nested in FightTeam and has no BindScript of its own in
// this chain of calls; BindFlowScripts calls it directly.
void FightTeamSlotDataBind(ScriptBinder& b) {
    using S = FightTeam::SlotData;
    // The constructor lets a script create empty records itself, and Clone gives it one made from
    // an existing record. The id, slotType, status and soldierDegree are plain fields. The
    // soldier's id and levels go through getter and setter pairs instead, so a script's write runs
    // the setter; C++ code that reads _soldierId, as the buff hints do, goes past the getter. Keep
    // new soldier values on the same pattern if they have a setter.
    b.Class<S>()
        .Constructor<>()
        .Method("CompareTo", &S::CompareTo)
        .Method("GetHeroQualityLv", &S::GetHeroQualityLv)
        .Method("Clone", &S::Clone)
        .Field("id", &S::id)
        .Field("slotType", &S::slotType)
        .Field("status", &S::status)
        .Field("soldierDegree", &S::soldierDegree)
        .Property(
            "soldierId", [](S& s) { return s.soldierId(); }, [](S& s, std::int32_t v) { s.SetsoldierId(v); })
        .Property(
            "soldierLv", [](S& s) { return s.soldierLv(); }, [](S& s, std::int32_t v) { s.SetsoldierLv(v); })
        .Property(
            "soldierStarLv", [](S& s) { return s.soldierStarLv(); },
            [](S& s, std::int32_t v) { s.SetsoldierStarLv(v); })
        .Property(
            "soldierQualityLv", [](S& s) { return s.soldierQualityLv(); },
            [](S& s, std::int32_t v) { s.SetsoldierQualityLv(v); })
        .Property(
            "soldierBreachLv", [](S& s) { return s.soldierBreachLv(); },
            [](S& s, std::int32_t v) { s.SetsoldierBreachLv(v); });
}

// The single entry that registers the whole battle flow on one binder. It runs once for each
// binder it is given and keeps no state of its own, so every script environment gets the same set.
// A new class or partial binder becomes visible to scripts only when a call is added here. The
// groups follow the controllers: slot record, battle controller, formation controller, modes, then
// the smaller classes.
void BindFlowScripts(ScriptBinder& b) {
    // The slot record comes first, ahead of FightTeam, whose teamData and defaultTeamData fields
    // are registered further down.
    FightTeamSlotDataBind(b);
    // The main GameCtrl registration runs before the functions that add to the same controller.
    b.Bind<GameCtrl>();
    BindGameCtrlStageScripts(b);
    BindGameCtrlFieldScripts(b);
    BindNewSkinAndBoxScripts(b);
    // FightTeam follows the same pattern: its main registration first, then the additions by
    // theme.
    b.Bind<FightTeam>();
    BindFightTeamStartScripts(b);
    BindFightTeamOverScripts(b);
    BindFightTeamPvpScripts(b);
    BindFightTeamFormationScripts(b);
    BindFightTeamFieldScripts(b);
    BindGodSummonScripts(b);
    BindFormationTouchScripts(b);
    // The modes come after both controllers, since their entries and starts build on them.
    BindModeScripts(b);
    // The remaining classes have no additional binders in this list; one Bind call covers each of
    // them.
    b.Bind<Slot>();
    b.Bind<SlotModel>();
    b.Bind<EnemyManager>();
    b.Bind<BattleArrayWindow>();
    b.Bind<GameSceneMgr>();
}
