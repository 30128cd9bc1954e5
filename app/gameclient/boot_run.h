#pragma once
// The boot chain of a client run against a server (--server): the boot root (entry component,
// framework components, loading view with its dialogs) is built, the chain runs from the launch
// procedure and stops once the main procedure is entered ("boot: main after <n> ms").
// Each change prints "boot: <from> -> <to>", each loading-bar line "loading: <text>". The demo
// player answers the consent dialogs as the setting "demo.privacyConsent" says ("accept"): the
// permission dialog by a tap where its agree button shows (the UI hit test). The published
// loading backgrounds are fetched on the way (shown from the next run on).

#include <cstdio>
#include <functional>
#include <string>

namespace engine {
class Player;
}

namespace gameclient {

struct BootRunOptions {
    std::string server;   // http://host:port of tools/demo_server
    std::string content;  // the content folder (its Resources/BuildInfo.json is the build info)
};

// Before the scripts start: the boot's seams and script surface, and the resources an earlier hot
// update brought (the read-write list in the persistent folder), which win over the shipped ones.
void StartBootLibraries();
// False (with a message on err) when the chain did not reach the main procedure in time.
bool RunBootChain(engine::Player& player, const BootRunOptions& options, const std::function<bool()>& check,
                  std::FILE* out, std::FILE* err);

}  // namespace gameclient
