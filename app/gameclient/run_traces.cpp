/*
 * Holds a fixed table of log texts and answers whether an error-level line is one of them. Each
 * entry pairs a text with a form, and the form decides how much of the line has to agree: all of
 * it, its start, or its start followed by digits. The table is built at compile time and never
 * changes, so both functions read it without a lock.
 */
#include "app/gameclient/run_traces.h"

#include <algorithm>
#include <array>

namespace gameclient {
namespace {

using Form = RunTrace::Form;

// One match is enough, so the order of the entries does not matter. Texts are compared byte for
// byte: case, spaces and punctuation have to be exactly what the game writes, or the line counts
// as unexpected.
constexpr std::array kTraces{
    // The boot chain (a --server run).
    RunTrace{"Init quality settings complete.", Form::Prefix,
             "the launch procedure has set the quality level"},
    RunTrace{"Download PreloadConfig:file://", Form::Prefix,
             "the preload config read the resource version marker"},
    RunTrace{"Download PreloadConfig3:", Form::Prefix, "the resource version the marker gives the package"},
    RunTrace{"Download提示:", Form::Prefix, "the version check's local, base and remote resource versions"},
    RunTrace{"ProcedurePreload  PreloadResources-- > start", Form::Whole,
             "the preload procedure starts its loads"},
    // The world map.
    RunTrace{"BBBBBBBBB", Form::Whole, "the world-map load's first step"},
    RunTrace{"MapGridRender.Initialize", Form::Whole, "the GPU grid render starts"},
    RunTrace{"instanceCount:", Form::Count, "the GPU grid render's cell count"},
    RunTrace{"Initialize", Form::Count, "the GPU road render's point count"},
    RunTrace{"等待大地图场景启动", Form::Whole, "the map camera starts and waits for the map's load"},
    RunTrace{"大地图场景启动", Form::Whole, "the map camera's wait for the map's load has ended"},
    RunTrace{"OnLoadSceneSuccess", Form::Whole, "the map's scene loader has loaded a scene"},
    RunTrace{"OnUnLoadSceneSuccess", Form::Whole, "the map's scene loader has unloaded a scene"},
    RunTrace{"++++++++++++++ComeInWorldMap", Form::Whole, "the map bridge enters the world map"},
    RunTrace{"++++++++++++++ShowMainCity", Form::Whole, "the map bridge shows the player's main city"},
    RunTrace{"MainCity: the map camera has fewer than three zoom levels", Form::Prefix,
             "the map entry's scene has no camera rig, so its main city has no inner-city hand-over "
             "(the demo's entry scene; named once)"},
    // The wall-build scene and the inner city.
    RunTrace{"OnUpLvCompleted>>>>id=", Form::Count, "a wall building's upgrade has ended"},
    RunTrace{"UpDataLv=>", Form::Count, "a wall building's level rises"},
    RunTrace{"半径：", Form::Prefix, "the inner city's placement scan: its radius and usable cells"},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const RunTrace> RunTraces() {
    return kTraces;
}

bool IsRunTrace(std::string_view text) {
    return std::any_of(kTraces.begin(), kTraces.end(), [text](const RunTrace& trace) {
        switch (trace.form) {
            case Form::Whole:
                return text == trace.text;
            case Form::Prefix:
                return text.starts_with(trace.text);
            case Form::Count: {
                // At least one character has to follow the text: all_of over an empty rest would
                // answer true, and "instanceCount:" alone would pass.
                if (!text.starts_with(trace.text) || text.size() == trace.text.size()) return false;
                const std::string_view number = text.substr(trace.text.size());
                // Plain decimal digits only: "instanceCount:512" passes, while "instanceCount:-1"
                // and "Initialize done" do not.
                return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
            }
        }
        return false;
    });
}

}  // namespace gameclient
