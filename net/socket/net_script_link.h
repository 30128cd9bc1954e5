#pragma once
// What the long-connection services call in the scripts besides their receive function: the
// map-battle log's "BattleService"."LuaLogReceive". The script bridge hands in its link at
// start-up; until then the stand-in answers no lines.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/socket/cmd_data.h"

class INetScriptLink {
public:
    virtual ~INetScriptLink() = default;
    // The log lines for the commands; throws when the table or the function is missing or fails.
    virtual std::vector<std::string> LuaLogReceive(std::span<const CmdData> commands) = 0;
};

class NetScriptLinks {
public:
    // Null puts back the stand-in. Main thread.
    static void SetLink(std::shared_ptr<INetScriptLink> link);
    static INetScriptLink& Link();
};
