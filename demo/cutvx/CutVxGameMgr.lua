-- The cut mini-game's script side in the demo: it keeps what the level tells it.
CutVxGameMgr = CutVxGameMgr or {}
CutVxGameMgr.settlements = {}
CutVxGameMgr.doorOpened = 0
CutVxGameMgr.gems = 0

function CutVxGameMgr:gameSettlement(kind, count)
  self.settlements[#self.settlements + 1] = { kind = kind, count = count }
end
