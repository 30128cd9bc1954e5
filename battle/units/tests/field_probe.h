#pragma once
// A Lua probe of script-visible members: probe(object, cases) writes each case's value to the
// member of its name, reads it back and compares what it reads, spelled by show(), with the
// case's text. It answers "ok" or the first mismatch as "<name>: <seen> ~= <expected>". NIL
// writes nil; `names` names the objects the cases use.

namespace units_test {

inline constexpr const char* kFieldProbe = R"lua(
-- Reads and writes every member of a list of cases on one object; answers the first mismatch as
-- "<name>: <seen> ~= <expected>", or "ok". A value NIL writes nil. `names` names the objects
-- the cases use, and show() spells any value read back the same way on every run.
NIL = NIL or {}
names = names or {}

local function num(v)
  if math.type(v) == "integer" then return tostring(v) end
  return string.format("%g", v)
end

function show(v)
  local t = type(v)
  if v == nil then return "nil" end
  if t == "number" then return num(v) end
  if t == "boolean" or t == "string" then return tostring(v) end
  if t == "table" then
    local keys = {}
    for k in pairs(v) do keys[#keys + 1] = k end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    local parts = {}
    for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. "=" .. show(v[k]) end
    return "{" .. table.concat(parts, ",") .. "}"
  end
  if names[v] then return names[v] end
  local okCount, count = pcall(function() return v.Count end)
  if okCount and math.type(count) == "integer" then
    local parts = {}
    for i = 0, count - 1 do parts[#parts + 1] = show(v[i]) end
    return "[" .. table.concat(parts, ",") .. "]"
  end
  if v.skillId ~= nil then return "skill(" .. v.skillId .. "," .. show(v.heroJs) .. ")" end
  if v.teamskillId ~= nil then return "team(" .. v.teamskillId .. "," .. v.bondid .. ")" end
  if v.soldierId ~= nil then return "slot(" .. v.soldierId .. ")" end
  if v.rect ~= nil then return "cfg(" .. num(v.rect.x) .. ")" end
  if v.z ~= nil then return "(" .. num(v.x) .. "," .. num(v.y) .. "," .. num(v.z) .. ")" end
  return "?" .. tostring(v)
end

function probe(object, cases)
  for _, case in ipairs(cases) do
    local name, value, expected = case[1], case[2], case[3]
    local before = object[name]
    show(before)
    if value == NIL then object[name] = nil else object[name] = value end
    local seen = show(object[name])
    if seen ~= expected then return name .. ": " .. seen .. " ~= " .. expected end
  end
  return "ok"
end
)lua";

}  // namespace units_test
