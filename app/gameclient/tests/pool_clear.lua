-- The running client's model pool reaches the script heap at a full clear: "CallCollectGarbage"
-- is called (twice at the first clear) and the garbage the scripts dropped is collected.
local calls = 0
function CallCollectGarbage()
  calls = calls + 1
  collectgarbage("collect")
end
local garbage = {}
for i = 1, 200000 do garbage[i] = { i } end
garbage = nil
local before = collectgarbage("count")
CS.PoolManager.Instance:ClearPool()
local after = collectgarbage("count")
assert(calls == 2, "CallCollectGarbage ran " .. calls .. " times")
print(string.format("pool clear: %d collections, heap %s", calls, after < before / 2 and "collected" or "kept"))
