// The replay members of the formation controller that the scripts call: the replay folder, the
// download, the start, pause and resume, and the exit.

#include <exception>
#include <string>

#include "battle/flow/fight_team.h"
#include "replay/replay_manager.h"
#include "replay/replay_startup.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace ReplayStartup {

// The FightTeam argument is ignored throughout: the calls go to static functions of ReplayManager,
// so it makes no difference which controller a script uses.
void BindTeamScripts(ScriptBinder& b) {
    b.Class<FightTeam>()
        .Method("DeleteReplayDirectory", [](FightTeam&) { ReplayManager::DeleteReplayDirectory(); })
        .Method("IsReplayExsit",
                [](FightTeam&, const std::string& url) { return ReplayManager::IsReplayExsit(url); })
        .Method("DownloadReplay",
                [](FightTeam&, const std::string& url, const lua::LuaRef& fn) {
                    ReplayManager::Progress progress;
                    // Without a Lua function, progress stays empty and is passed on that way.
                    if (fn.IsFunction()) {
                        // The function reference is captured by value, since the parameter is gone
                        // once this method returns while the callback may be kept longer.
                        progress = [fn](float value, bool isFail) {
                            try {
                                // An error in the script's callback is logged here, so it does not
                                // unwind into the code that reports the progress.
                                fn.Call<void>(value, isFail);
                            } catch (const std::exception& e) {
                                P::LogException(e);
                            }
                        };
                    }
                    ReplayManager::DownloadRequest(url, progress);
                })
        .Method("StartPeakPvpReplay",
                [](FightTeam&, const std::string& fileUrl) { ReplayManager::Request(fileUrl); })
        .Method("ReplayPauseOrResume",
                [](FightTeam&, bool isPause) {
                    // True pauses and false resumes.
                    if (isPause)
                        ReplayManager::Pause();
                    else
                        ReplayManager::Resume();
                })
        .Method("ReplayExit", [](FightTeam&) { ReplayManager::Exit(); });
}

}  // namespace ReplayStartup
