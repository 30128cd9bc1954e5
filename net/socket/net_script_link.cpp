/*
 * Keeps the current script link in one shared slot that is never null, since SetLink swaps null
 * for a fresh NoScripts.
 */
#include "net/socket/net_script_link.h"

namespace {

class NoScripts final : public INetScriptLink {
public:
    std::vector<std::string> LuaLogReceive(std::span<const CmdData>) override { return {}; }
};

std::shared_ptr<INetScriptLink>& CurrentLink() {
    static std::shared_ptr<INetScriptLink> link = std::make_shared<NoScripts>();
    return link;
}

}  // namespace

void NetScriptLinks::SetLink(std::shared_ptr<INetScriptLink> link) {
    CurrentLink() = link ? std::move(link) : std::make_shared<NoScripts>();
}

// The reference does not own the link, so a later SetLink can end it.
INetScriptLink& NetScriptLinks::Link() {
    return *CurrentLink();
}
