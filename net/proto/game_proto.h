#pragma once
// Base of a message record that packs itself into, and unpacks itself from, a script table.

namespace lua {
class LuaRef;
}

class GameProto {
public:
    virtual ~GameProto() = default;
    virtual void Pack() {}
    virtual void Unpack(const lua::LuaRef& /*data*/) {}
};
