#pragma once
// The scripts' handle on the one HTTP client: give it the base address, issue GET requests.

#include <optional>
#include <string>

#include "net/socket/cmd_data.h"
#include "net/socket/net_game_steam.h"

class ClientHttpMamager;
class ScriptBinder;

class ClientHttpNetService {
public:
    ClientHttpNetService();

    static void BindScript(ScriptBinder& b);

    void Init(const std::string& url);
    std::optional<std::string> Get(const std::string& data);

    ClientHttpMamager& clientHttpMamager;
    NetGameSteam netSteam;  // not used
    CmdData cmdData;        // not used
};
