-- The map battles' script manager: joins rooms on the frame server, decodes its frames with "pb"
-- (schema mapbattle.proto) and hands each message to the controller; hears the controller's
-- requests. A lost connection (20002) tells the controller and reconnects after 3 s; once the new
-- connection is up it asks for its rooms again and checks them with the server.
local pb = require "pb"

MapBattleMgr = {
    JOIN = 5101, GROUND = 5102, ROOM = 5103, SYNC = 5104, FRAME_INDEX = 5105, END = 5106,
    HEARTBEAT = 5107, REJOIN = 5108, CHECK = 5109, CHECK_ANSWER = 5110,
    RECONNECT_DELAY = 3,
    rooms = {},        -- fightRoomId -> true while the room is played
    reconnectIn = nil, -- seconds until the next connect, while the connection is lost
    checkOnConnect = false, -- a reconnect is under way: check the rooms once it is up
    connected = false,
    log = {},
}

local function Log(text)
    MapBattleMgr.log[#MapBattleMgr.log + 1] = text
end

local function Service() return CS.TcpLongNetService.Inst() end
local function Controller() return CS.MapBattleController.Instance end

-- The lists the records keep as absent when the server sent none.
local kOptionalLists = {
    StateSync = { "buffResponse", "attackResponse", "atkHps" },
    FightingEndResponse = { "aliveIndex" },
    CheckFightRoomResponse = { "exist", "notExist", "notExistTroopsId", "fightTroops" },
}

-- The message of a frame's payload as the records' table, or nil (logged) when it is not one.
function MapBattleMgr.Decode(name, data)
    local ok, msg = pcall(pb.decode, "mapbattle." .. name, data or "")
    if not ok then
        Log("bad " .. name .. ": " .. tostring(msg))
        return nil
    end
    for _, key in ipairs(kOptionalLists[name] or {}) do
        if msg[key] ~= nil and #msg[key] == 0 then msg[key] = nil end
    end
    return msg
end

local function Send(id, name, msg)
    Service():SendMessage(id, pb.encode("mapbattle." .. name, msg))
end

-- Loads the schema (once) and connects; the first connection joins `roomId` at `rate`.
function MapBattleMgr.Start(schemaText, host, port, roomId, rate)
    if not MapBattleMgr.schemaLoaded then
        pb.loadtext(schemaText)
        MapBattleMgr.schemaLoaded = true
    end
    MapBattleMgr.host, MapBattleMgr.port = host, port
    MapBattleMgr.joinRoom, MapBattleMgr.rate = roomId, rate or 1
    Service().LuaReceive = function(cmds) MapBattleMgr.LuaReceive(cmds) end
    Service():CreatConnet(host, port)
end

-- Leaves the frame server: no more messages, no reconnect.
function MapBattleMgr.Stop()
    Service().LuaReceive = nil
    Service():Close()
    MapBattleMgr.connected, MapBattleMgr.reconnectIn, MapBattleMgr.rooms = false, nil, {}
    MapBattleMgr.checkOnConnect = false
end

-- The server messages handed to the controller as they come: id -> message, controller operation.
local Handed = {
    [MapBattleMgr.GROUND] = { "FightingStartResponse", "ReceiveFovGround" },
    [MapBattleMgr.ROOM] = { "FightRoomInfoResponse", "ReceiveJoInRoom" },
    [MapBattleMgr.SYNC] = { "StateSync", "ReceiveStateSync" },
    [MapBattleMgr.FRAME_INDEX] = { "SyncFrameIndex", "ReceiveSyncFrameIndex" },
}

function MapBattleMgr.LuaReceive(cmds)
    local c = Controller()
    for i = 0, #cmds - 1 do
        local cmd = cmds[i]
        local id = cmd.ID
        if id == 20000 then
            MapBattleMgr.connected = true
            if MapBattleMgr.joinRoom then
                Send(MapBattleMgr.JOIN, "JoinRoomRequest", { fightRoomId = MapBattleMgr.joinRoom, rate = MapBattleMgr.rate })
                MapBattleMgr.rooms[MapBattleMgr.joinRoom] = true
                MapBattleMgr.joinRoom = nil
            else
                for room in pairs(MapBattleMgr.rooms) do
                    Send(MapBattleMgr.REJOIN, "FightRoomInfoRequest", { fightRoomId = room })
                end
            end
            if MapBattleMgr.checkOnConnect then
                MapBattleMgr.checkOnConnect = false
                c:TryCheckDisconnection(0)
            end
        elseif id == 20001 or id == 20002 or id == 20003 then
            Log("connection lost " .. id)
            if MapBattleMgr.connected then c:OnDisconnection() end
            MapBattleMgr.connected = false
            MapBattleMgr.reconnectIn = MapBattleMgr.RECONNECT_DELAY
        elseif Handed[id] then
            local message, receive = Handed[id][1], Handed[id][2]
            local m = MapBattleMgr.Decode(message, cmd.Data)
            if m then c[receive](c, m) end
        elseif id == MapBattleMgr.END then
            local m = MapBattleMgr.Decode("FightingEndResponse", cmd.Data)
            if m then
                MapBattleMgr.rooms[m.fightRoomId] = nil
                c:ReceiveFightingEnd(m)
            end
        elseif id == MapBattleMgr.CHECK_ANSWER then
            local m = MapBattleMgr.Decode("CheckFightRoomResponse", cmd.Data)
            if m then
                if m.exist == nil then m.exist = {} end -- an answer, even when none of the rooms is left
                c:OnCheckFightRoom(m)
            end
        elseif id == MapBattleMgr.HEARTBEAT then
            local m = MapBattleMgr.Decode("Heartbeat", cmd.Data)
            if m then Log("heartbeat " .. m.frameIndex) end
        end
    end
end

-- Called each frame with the game time passed: the reconnect's count-down.
function MapBattleMgr.Tick(dt)
    if MapBattleMgr.reconnectIn == nil then return end
    MapBattleMgr.reconnectIn = MapBattleMgr.reconnectIn - dt
    if MapBattleMgr.reconnectIn <= 0 then
        MapBattleMgr.reconnectIn = nil
        -- The check needs the connection: it goes out on the connect event.
        MapBattleMgr.checkOnConnect = true
        Service():CreatConnet(MapBattleMgr.host, MapBattleMgr.port)
    end
end

-- The controller's requests.
function MapBattleMgr:StartBattleMgr() end
function MapBattleMgr:ExitBattleMgr() end
function MapBattleMgr:ReconnectionJoinRoom(id)
    if MapBattleMgr.connected then Send(MapBattleMgr.REJOIN, "FightRoomInfoRequest", { fightRoomId = id }) end
end
function MapBattleMgr:NotifyShowGround(id) end
function MapBattleMgr:ReqLeaveRoom(id) MapBattleMgr.rooms[id] = nil end
function MapBattleMgr:ReqSyncFrameIndex(id)
    if MapBattleMgr.connected then Send(MapBattleMgr.HEARTBEAT, "Heartbeat", { frameIndex = 0 }) end
end
-- A list from the controller as a Lua sequence (its lists count from 0 and refuse an index past
-- their end, so an empty one is not indexed).
local function Sequence(list)
    local out = {}
    if list == nil or #list == 0 then return out end
    local first = list[0] ~= nil and 0 or 1
    for i = first, first + #list - 1 do out[#out + 1] = list[i] end
    return out
end
function MapBattleMgr:CheckFightRoomRequest(rooms, troops)
    if MapBattleMgr.connected then
        Send(MapBattleMgr.CHECK, "CheckFightRoomRequest", { fightRoomIds = Sequence(rooms), troopsIds = Sequence(troops) })
    end
end
function MapBattleMgr:AddCheckFightRoomRequest(room, troops) end
function MapBattleMgr:SendBattleStepLog(time, room, type, a, d, arg1, arg2, text) Log("step " .. tostring(room) .. " " .. tostring(type)) end
function MapBattleMgr:ChangedFocusBattle(id) end
function MapBattleMgr:ChangedFocusPanel(id) end
function MapBattleMgr:HideFocusBattle(id) end
