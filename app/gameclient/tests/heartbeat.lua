-- The running client's TimerService carries the real heartbeats: a listener is asked for a
-- request at once (the stand-in would never ask).
local asked = {}
CS.TimerService.Inst():AddListenerServerTimer(0, function(send) asked[#asked + 1] = send end)
CS.TimerService.Inst():AddListenerServerTimer(1, function(send) asked[#asked + 1] = send end)
assert(#asked == 2 and asked[1] == true and asked[2] == true, "no heartbeat asked for a request")
CS.TimerService.Inst():UpdateTick(0)
CS.TimerService.Inst():Disconnection(1)
print("heartbeats ask: " .. tostring(asked[1]) .. " " .. tostring(asked[2]))
