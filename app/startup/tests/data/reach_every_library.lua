-- One class of every library, as a script sees it with no mode run: each class table with one of its
-- operations or fields, in building order; then a game object made, components added by name and by
-- class table and found again. Raises naming every library not reached; else prints one line.
local reach = {
  {'platform', 'engine.GameObject', 'AddComponent'},
  {'foundation', 'TimerManager', 'GetInstance'},
  {'util', 'GameUtility', 'Base64Encode'},
  {'config', 'TableMgr', 'GetTable'},
  {'assets', 'PoolManager', 'KeyHash'},
  {'net/socket', 'TcpLongNetService', 'SendMessage'},
  {'net/proto', 'ProtoHelper', 'Inst'},
  {'script', 'ZluaHotfixFlag', 'Hotfix_Enable'},
  {'net/http', 'LuaWebMgr', 'AddWebMsg'},
  {'net/host', 'SDKManager', 'AppAgreePolicy'},
  {'battle/units', 'FakeBehaviour', 'IsNull'},
  {'battle/targeting', 'FightTaskLog', 'Instance'},
  {'battle/flow', 'GameCtrl', 'CanUseSlotNum'},
  {'battle/skills', 'TeamSkillFactory', 'SpawnTeamSkill'},
  {'battle/presentation', 'MainCamera', 'AddTarget'},
  {'replay', 'RecordManager', 'NewRecord'},
  {'modes/tower', 'TowerEnemy', 'SetTowerIndex'},
  {'ui/framework', 'WindowManager', 'CloseAllWindow'},
  {'ui/controls', 'UILuaButton', 'AddClick'},
  {'ui/controls/text', 'EmojiText', 'SetText'},
  {'audio', 'AudioCenter', 'Play'},
  {'worldmap/core', 'MapLuaNetBridge', 'SendMessage'},
  {'worldmap/elements/base', 'NetElementDataBase', 'SetData'},
  {'worldmap/core/map', 'MapCameraController', 'FocusPostion'},
  {'worldmap/elements/fog', 'FogVisionController', 'Instance'},
  {'worldmap/core/things', 'WorldMapBridge', 'ComeInWorldMap'},
  {'worldmap/battle', 'MapBattleController', 'Instance'},
  {'city', 'CityBuildManager', 'Destroy'},
  {'modes/troopflow', 'HangUpManager', 'InitHangUp'},
  {'modes/action', 'ActScene', 'InitMainRole'},
  {'boot', 'LoginManager', 'Instance'},
  {'guide', 'Game.Guide.LuaGuidePerform', 'SetWidget'},
  {'simulation', 'PeakPVPMgr', 'RequestPeakPVP'},
  {'minigames', 'CutVxGameScene', 'InitScene'},
}
-- The element chain offers the scripts no class of its own: its components are reached by name.
local byName = {{'worldmap/elements', 'FoodAnim'}}
local missing = {}
for _, r in ipairs(reach) do
  local cls = CS
  for part in r[2]:gmatch('[^.]+') do cls = cls and cls[part] end
  if cls == nil then
    missing[#missing + 1] = r[1] .. ': no CS.' .. r[2]
  elseif cls[r[3]] == nil then
    missing[#missing + 1] = r[1] .. ': CS.' .. r[2] .. ' has no ' .. r[3]
  end
end
-- Inactive, so that nothing it holds takes part in the frame of a mode it runs in.
local go = CS.engine.GameObject('reach probe')
go:SetActive(false)
for _, r in ipairs(byName) do
  local ok, made = pcall(go.AddComponent, go, r[2])
  if not ok or made == nil or go:GetComponent(r[2]) ~= made then
    missing[#missing + 1] = r[1] .. ': no component ' .. r[2]
  end
end
local follow = go:AddComponent('FollowTarget')
local image = go:AddComponent(CS.engine.Image)
if go:GetComponent('FollowTarget') ~= follow or go:GetComponent(CS.engine.Image) ~= image or
    CS.engine.GameObject.Find('reach probe') ~= nil then
  missing[#missing + 1] = 'the components added by name and by class table are not found again'
end
CS.engine.Object.Destroy(go)
if #missing > 0 then error('not reached: ' .. table.concat(missing, '; '), 0) end
print(string.format('reach: %d libraries, and a component added by name and found again', #reach + #byName))
