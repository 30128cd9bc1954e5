#pragma once
// The scripts' chunk runner (ZluaMgr.LoadString) for layers below the script bridge: runs a text as
// one chunk under a chunk name. The script bridge installs it at start-up; until then nothing runs.

#include <memory>
#include <string_view>

class IScriptChunkRunner {
public:
    virtual ~IScriptChunkRunner() = default;
    // Throws when the chunk raises; the stand-in does nothing.
    virtual void DoString(std::string_view chunk, std::string_view chunkName);
};

class ScriptChunkLinks {
public:
    ScriptChunkLinks() = delete;
    // Null puts the stand-in back.
    static void SetRunner(std::shared_ptr<IScriptChunkRunner> runner);
    static std::shared_ptr<IScriptChunkRunner> Runner();
};
