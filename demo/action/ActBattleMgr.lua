-- The action mode's script manager for the demo boss fight: takes the feed from the long connection
-- (or, without a socket, from the receive list the simulator fills), decodes each frame with "pb"
-- (schema action.proto), keeps the records until the feed's end mark, then applies each at its
-- frame on the player's clock. It answers the scene's notifications and writes each one down.
local pb = require "pb"

ActBattleMgr = {
    END = 6199,
    OPS = { [6101] = "CreateHero", [6102] = "CreateTrap", [6103] = "Attack", [6104] = "Move",
            [6105] = "Speed", [6106] = "Buffer", [6107] = "ShiQi", [6108] = "State", [6109] = "Destroy",
            [6110] = "Shake", [6111] = "Collect", [6112] = "Drop" },
    feed = {},      -- frame -> records in arrival order
    lastFrame = -1,
    ended = false,  -- the end mark came
    calls = {},     -- every notification of the scene, as text
    made = 0, refreshed = 0, hurts = 0,
    bad = 0,
}

local function Service() return CS.TcpLongNetService.Inst() end

local function Note(line) ActBattleMgr.calls[#ActBattleMgr.calls + 1] = line end

-- Lists the server left out are absent, as the scene expects of the hit counts.
local function DropEmptyCounts(attack)
    for _, t in ipairs(attack.targets or {}) do
        if t.atkInfo ~= nil and #t.atkInfo == 0 then t.atkInfo = nil end
    end
end

local function LoadSchema(schemaText)
    if not ActBattleMgr.schemaLoaded then
        pb.loadtext(schemaText)
        ActBattleMgr.schemaLoaded = true
    end
end

-- Connects to the feed; its frames arrive through LuaReceive.
function ActBattleMgr.Start(schemaText, host, port)
    LoadSchema(schemaText)
    Service().LuaReceive = function(cmds) ActBattleMgr.LuaReceive(cmds) end
    Service():CreatConnet(host, port)
end

-- No socket: the simulator hands the frames to the service's receive list itself.
function ActBattleMgr.StartLocal(schemaText)
    LoadSchema(schemaText)
    Service().LuaReceive = function(cmds) ActBattleMgr.LuaReceive(cmds) end
end

-- A feed line's payload as the server sends it, its frame id left in lastId (for the simulator).
function ActBattleMgr.EncodeLine(line)
    local json = require "rapidjson"
    local record = json.decode(line)
    local op = record.op
    record.op = nil
    for id, name in pairs(ActBattleMgr.OPS) do
        if name == op then
            ActBattleMgr.lastId = id
            return pb.encode("action.ActFeedFrame", record)
        end
    end
    error("unknown feed op " .. tostring(op))
end

function ActBattleMgr.Stop()
    Service().LuaReceive = nil
    Service():Close()
end

function ActBattleMgr.LuaReceive(cmds)
    for i = 0, #cmds - 1 do
        local cmd = cmds[i]
        local id = cmd.ID
        if id == ActBattleMgr.END then
            ActBattleMgr.ended = true
        elseif ActBattleMgr.OPS[id] then
            local ok, m = pcall(pb.decode, "action.ActFeedFrame", cmd.Data or "")
            if ok then
                m.op = ActBattleMgr.OPS[id]
                local list = ActBattleMgr.feed[m.frame]
                if not list then
                    list = {}
                    ActBattleMgr.feed[m.frame] = list
                end
                list[#list + 1] = m
                if m.frame > ActBattleMgr.lastFrame then ActBattleMgr.lastFrame = m.frame end
            else
                ActBattleMgr.bad = ActBattleMgr.bad + 1
            end
        end
    end
end

local function Apply(m)
    local scene, service = CS.ActScene.Inst, CS.ActScene.EntityService
    local op = m.op
    if op == "CreateHero" then
        local had = service:GetEntityById(m.hero.index) ~= nil
        if service:CreateHero(m.spriteType, m.hero, m.addType) ~= nil then
            if had then ActBattleMgr.refreshed = ActBattleMgr.refreshed + 1 else ActBattleMgr.made = ActBattleMgr.made + 1 end
        end
        if m.hero.roleId == CS.ActGameModel.UserId and m.hero.roleId > 0 then scene:InitMainRole(m.hero.roleId) end
    elseif op == "CreateTrap" then
        if service:CreateTrap(m.spriteType, m.trap) ~= nil then ActBattleMgr.made = ActBattleMgr.made + 1 end
    elseif op == "Attack" then
        DropEmptyCounts(m.attack)
        if m.attack.atkType == 1 then ActBattleMgr.hurts = ActBattleMgr.hurts + 1 end
        scene:OnSyncAttack(m.syncType, m.attack)
    elseif op == "Move" then
        scene:OnSyncMove(m.syncType, m.move)
    elseif op == "Speed" then
        scene:OnSyncSpeedChanged(m.syncType, m.speed)
    elseif op == "Buffer" then
        scene:OnSyncBuffer(m.buff)
    elseif op == "ShiQi" then
        scene:OnSyncShiQi(m.index, m.value)
    elseif op == "State" then
        scene:SetCurState(m.value)
    elseif op == "Destroy" then
        service:DestroyEntity(m.index, m.value ~= 0)
    elseif op == "Shake" then
        scene:SetGameShake(m.value)
    elseif op == "Collect" then
        scene:OnSyncCollect(m.value, m.index, m.remainTime or 0)
    elseif op == "Drop" then
        -- The server's drop list: each item flies out from around the boss.
        local dropped = CS.ActScene.ActDropped
        local at = dropped:GetDropPosition()
        for i, d in ipairs(m.drops or {}) do dropped:CreateDropped(i - 1, d.itemId, d.count, at) end
    end
end

-- The demo player's hand on the joystick. At a frame of WALKS it heads for that entity and stops
-- once within WALK_NEAR of it; in the pick-up phase (9) it heads for each item still on the ground
-- in turn, the nearest first (the scene requests an item once the own role comes within its reach).
ActBattleMgr.WALKS = { [90] = 30 }
ActBattleMgr.WALK_NEAR = 1.0

local function OwnRole()
    local service = CS.ActScene.EntityService
    return service and service:GetEntityByUserId(CS.ActGameModel.UserId)
end

local function WalkGoal(me)
    if CS.ActScene.Inst.CurState == 9 then
        local items, p = CS.ActScene.ActDropped.droppedItems, me.Position
        local best, bestFar
        for i = 0, items.Count - 1 do
            if items[i].isCanPick then
                local at = items[i].TargetPosition
                local far = (at.x - p.x) ^ 2 + (at.z - p.z) ^ 2
                if best == nil or far < bestFar then best, bestFar = at, far end
            end
        end
        return best, 0
    end
    local target = ActBattleMgr.walkTo and CS.ActScene.EntityService:GetEntityById(ActBattleMgr.walkTo)
    if target then return target.Position, ActBattleMgr.WALK_NEAR end
    ActBattleMgr.walkTo = nil
end

local function Steer(frame)
    if ActBattleMgr.WALKS[frame] then ActBattleMgr.walkTo = ActBattleMgr.WALKS[frame] end
    local me = OwnRole()
    if me == nil or me.IsDead then return end
    local goal, near = WalkGoal(me)
    if goal == nil then
        if ActBattleMgr.walking then me:MoveStop() end
        ActBattleMgr.walking = false
        return
    end
    local p = me.Position
    local dx, dz = goal.x - p.x, goal.z - p.z
    if dx * dx + dz * dz <= near * near then
        me:MoveStop()
        ActBattleMgr.walking = false
        ActBattleMgr.walkTo = nil
        return
    end
    me:MoveToDirection(CS.engine.Vector3(dx, 0, dz))
    ActBattleMgr.walking = true
end

-- Applies the records of one frame, in arrival order, then the player's walk.
function ActBattleMgr.ApplyFrame(frame)
    for _, m in ipairs(ActBattleMgr.feed[frame] or {}) do Apply(m) end
    if CS.ActScene.Inst then Steer(frame) end
end

-- The notifications written down since the last call, joined by '\n'.
function ActBattleMgr.TakeCalls()
    local text = table.concat(ActBattleMgr.calls, "\n")
    ActBattleMgr.calls = {}
    return text
end

local function Notifier(name)
    return function(self, ...)
        local parts = { name }
        for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
        Note(table.concat(parts, " "))
    end
end
for _, name in ipairs({ 'OnDestroy', 'OnMyRoleDamage', 'NotifyBossHeath', 'NotifyLockBossChanged',
    'NotifySkillKeyCode', 'NotifyHeroLoadCallback', 'NotifyDeath', 'NotifyRevive', 'SetGraySkill',
    'NotifyBuffChanged', 'NotifyCollect', 'ShowBuffTextTips',
    'SendPickUpItem', 'SetGuideState' }) do
    ActBattleMgr[name] = Notifier(name)
end
function ActBattleMgr:Update() end

-- A buff with an icon on the own role or the locked boss: its record's id is written down.
function ActBattleMgr:OnAddOrDelBuff(index, buff, isAdd)
    Note("OnAddOrDelBuff " .. index .. " " .. buff.bufferId .. " " .. tostring(isAdd))
end

-- A new skill action: its template is written down (its id is the process's own).
function ActBattleMgr:CreateAction(id, kind, action)
    ActBattleMgr.actions = (ActBattleMgr.actions or 0) + 1
    Note("CreateAction " .. kind)
end

-- The scene's ready message reaches the world map's bridge table.
MapCsharpBridgeMgr = MapCsharpBridgeMgr or {}
function MapCsharpBridgeMgr:SendMessageByInt(id, value)
    Note("message " .. id .. " " .. value)
end
