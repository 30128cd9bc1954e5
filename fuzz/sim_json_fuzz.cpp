// The simulation's readers of server JSON: peak PVP match snapshots (refused with a reason, never
// thrown), the automation server's pull answers and the game server's line-up answers (the JSON
// library's exceptions for the wrong shape). A snapshot that is read reads the same again from
// the text of its sides.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_common.h"
#include "simulation/line_up_records.h"
#include "simulation/peak_pvp_snapshot.h"
#include "simulation/pull_battle_pair.h"

namespace {

// The selector byte modulo kModes picks the reader: 6 % 4 = 2 gives PvpLineUps. Saved inputs
// depend on this order.
enum Mode : std::uint8_t { Snapshot, Pull, PvpLineUps, SingleLineUps, kModes };

void RunSimJson(std::uint8_t mode, const std::string& text) {
    switch (mode) {
        case Snapshot: {
            std::string reason;
            const auto snap = ReadPeakPVPSnapshot(text, reason);
            if (!snap) {
                // The reason starts empty, so text found in it after a refusal was put there by
                // the reader.
                if (reason.empty()) fuzz::Fail("a refused snapshot without a reason");
                return;
            }
            // Only the game id and the two sides are written back. Everything compared below must
            // therefore be derivable from these three fields.
            nlohmann::ordered_json again = nlohmann::ordered_json::object();
            again["gameId"] = snap->gameId;
            again["userA"] = snap->userA;
            again["userB"] = snap->userB;
            std::string why;
            const auto second = ReadPeakPVPSnapshot(again.dump(), why);
            // Checked before second is dereferenced in the comparisons below.
            if (!second) fuzz::Fail("a read snapshot is refused when written again: " + why);
            fuzz::ExpectSame(snap->messages, second->messages, "the snapshot's messages");
            fuzz::ExpectSame(snap->team_1_count, second->team_1_count, "the team count");
            return;
        }
        // The converted value is dropped in this and the next two cases: the conversion itself is
        // the test, and its JSON exceptions pass to the entry point.
        case Pull:
            (void)nlohmann::ordered_json::parse(text).get<PullBattlePair>();
            return;
        case PvpLineUps:
            (void)nlohmann::ordered_json::parse(text).get<CampPvpData>();
            return;
        case SingleLineUps:
            (void)nlohmann::ordered_json::parse(text).get<CampData>();
            return;
    }
}

// A file that cannot be opened gives an empty string rather than an error. The snapshot seed would
// then be empty, while parsing the task or line-up file would throw.
std::string SimJsonDemoFile(const std::string& name) {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/simulation/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SimJsonSeeds(const fuzz::AddSeed& add) {
    auto seed = [&](std::string_view name, Mode mode, const std::string& text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("snapshot", Snapshot, SimJsonDemoFile("snapshots/demo-peak-1.json"));
    seed("snapshot_refused", Snapshot, R"({"code": 200, "data": null})");
    const auto tasks = nlohmann::ordered_json::parse(SimJsonDemoFile("tasks.json"));
    // Wraps each demo task in an answer of its own, with the code as a string.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        seed("pull_" + std::to_string(i), Pull,
             nlohmann::ordered_json{{"code", "200"}, {"data", tasks[i]}}.dump());
    seed("pull_none", Pull, R"({"code": "204", "msg": "no task"})");
    const auto lineups = nlohmann::ordered_json::parse(SimJsonDemoFile("lineups.json"));
    nlohmann::ordered_json pvp = {
        {"code", "0"}, {"errorMsg", ""}, {"data", nlohmann::ordered_json::object()}};
    // Copied while "data" is still an empty object, so this must stay before the loop that fills
    // the two apart.
    nlohmann::ordered_json single = pvp;
    // Each demo entry holds both kinds of line-up; they are split into two answers under the same
    // key.
    for (auto it = lineups.begin(); it != lineups.end(); ++it) {
        pvp["data"][it.key()] = it.value()["pvp"];
        single["data"][it.key()] = it.value()["single"];
    }
    seed("lineups_pvp", PvpLineUps, pvp.dump());
    seed("lineups_single", SingleLineUps, single.dump());
}
RW_FUZZ_SEEDS(SimJsonSeeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    // Malformed text and wrong shapes are normal outcomes here; exceptions of other types still
    // escape and are reported.
    try {
        RunSimJson(selector % kModes, std::string(fuzz::AsText(rest)));
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
