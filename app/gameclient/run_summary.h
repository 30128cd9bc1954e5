#pragma once
// The main job's summary: one line a stage with its key figure and "ok", "failed" or why it did not
// run, and a line counting the run's error-level log lines as the game's own traces (error-level
// lines the game writes on purpose, run_traces.h) or as unexpected. The steps note their figures as
// they print their own lines; the client prints the summary before the battle's line.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gameclient {

struct BattleOutcome;

class RunSummary {
public:
    enum class State { NotRun, Ok, Failed };

    // The summary of this run, made by the client's start (Begin) and read at its end. Steps that run
    // without one (tests of a step, battle-sim) note into a summary nobody prints.
    static RunSummary& Current();

    // Starts listening to the log and lists the stages in their order; `skipped` names a stage that
    // will not run with the reason shown in its place.
    void Begin(const std::vector<std::string>& stages);
    void Skip(std::string_view stage, std::string_view reason);
    // A step's figure (the last one noted is shown) and its end.
    static void Note(std::string_view stage, std::string_view figure);
    void Finish(std::string_view stage, bool ok, std::string_view why = {});

    std::int32_t Traces() const;
    std::int32_t Unexpected() const;
    // The first unexpected lines, as the log wrote them (level and text), each with the stage it
    // came in (the first stage neither ended nor skipped).
    std::vector<std::string> UnexpectedLines() const;

    // The block of lines ("summary:", one a stage, the log's), each ending in '\n'.
    std::string Text() const;
    // Stops listening to the log.
    void End();

    ~RunSummary();

private:
    struct Stage {
        std::string name;
        State state = State::NotRun;
        std::string figure;
        std::string why;
    };
    Stage* Find(std::string_view name);
    void Hear(bool error, std::string_view level, std::string_view text);

    mutable std::mutex m_mutex;
    std::vector<Stage> m_stages;
    std::uint64_t m_listener = 0;
    std::int32_t m_traces = 0;
    std::int32_t m_unexpected = 0;
    std::vector<std::string> m_unexpectedLines;
};

// The battle's figure: "<mode> <stage>: <result>, waves <cleared>/<all>, <n> frames, digest <hex>".
std::string BattleSummary(const BattleOutcome& outcome);

// Points standard output at /dev/null for the rest of the run and gives back a stream on the
// standard output it had (--quiet: the summary and the battle's line go there).
std::FILE* SilenceStandardOutput();

}  // namespace gameclient
