local json = require "rapidjson"
local pb = require "pb"
local patch = require "patch"
assert(type(pb.encode) == "function" and type(patch.set) == "function")
print("script says " .. json.encode({ok = true}))
