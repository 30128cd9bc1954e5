// The main job's summary: the stages' states and figures, the run's error-level lines told apart
// as the game's traces or unexpected ones, and the trace list kept equal to the documents' table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/gameclient/run_summary.h"
#include "app/gameclient/run_traces.h"
#include "platform/base/debug_log.h"
#include "platform/testing/test_paths.h"

namespace gameclient {
namespace {

TEST(RunTraces, TellsTheGamesTracesFromOtherLines) {
    const struct {
        const char* text;
        bool trace;
    } cases[] = {
        {"BBBBBBBBB", true},
        {"BBBBBBBBB!", false},  // a whole line is the text alone
        {"instanceCount:1536", true},
        {"instanceCount:", false},  // a count needs its number
        {"instanceCount:15x", false},
        {"Initialize5", true},
        {"Initialize failed", false},
        {"Init quality settings complete.0   -1", true},
        {"Download PreloadConfig:file:///x/resource_version, 0", true},
        {"Download PreloadConfig: \"1.0.0\" is not a resource version", false},
        {"Download提示: 0, 0, 2", true},
        {"GameUtility.CreateRijndaelKey: the setting \"crypto.symmetricKey\" is not configured", false},
        {"NO FIND Game.DB.map_block >> 7", false},
        {"UpDataLv=>2", true},
        {"半径：6,可用格子数:253", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRunTrace(c.text), c.trace) << c.text;
}

TEST(RunSummary, CountsTheRunsErrorLinesAndShowsEachStage) {
    RunSummary summary;
    summary.Begin({"boot", "map", "battle", "snapshot"});
    summary.Skip("boot", "no --server");
    RunSummary& current = RunSummary::Current();
    current.Begin({"map"});
    RunSummary::Note("map", "slots 4");  // notes go to the current summary
    current.Finish("map", true);
    current.End();

    summary.Finish("battle", false, "no result");
    engine::Debug::LogError("BBBBBBBBB");
    engine::Debug::LogError("instanceCount:1536");
    engine::Debug::Log("an info line is no error");
    engine::Debug::LogError("NO FIND Game.DB.map_block >> 7");
    engine::Debug::LogException("BBBBBBBBB");  // an exception is never a trace
    summary.End();
    engine::Debug::LogError("after the end");

    EXPECT_EQ(summary.Traces(), 2);
    EXPECT_EQ(summary.Unexpected(), 2);
    // Each unexpected line names the stage it came in: the first neither ended nor skipped.
    EXPECT_EQ(summary.UnexpectedLines(),
              (std::vector<std::string>{"[error] NO FIND Game.DB.map_block >> 7 (in map)",
                                        "[critical] BBBBBBBBB (in map)"}));
    EXPECT_EQ(summary.Text(),
              "summary:\n"
              "  boot      -       no --server\n"
              "  map       -       not run\n"
              "  battle    failed  no result\n"
              "  snapshot  -       not run\n"
              "  log       failed  2 traces, 2 unexpected\n"
              "    [error] NO FIND Game.DB.map_block >> 7 (in map)\n"
              "    [critical] BBBBBBBBB (in map)\n");
    EXPECT_NE(current.Text().find("  map  ok      slots 4\n"), std::string::npos) << current.Text();
}

// Every trace of the list is a line of the table in docs/main-job.md, and every line of the table
// is a trace: "<n>" a number, "<...>" anything.
TEST(RunTraces, AreTheDocumentsTable) {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/docs/main-job.md");
    ASSERT_TRUE(in) << "docs/main-job.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    const std::size_t from = page.find("| line | what it means |");
    ASSERT_NE(from, std::string::npos);
    std::vector<std::string> documented;
    std::istringstream rows(page.substr(from));
    std::string row;
    std::getline(rows, row);  // the header
    std::getline(rows, row);  // |---|---|
    while (std::getline(rows, row) && row.starts_with("| `")) {
        const std::size_t end = row.find('`', 3);
        documented.push_back(row.substr(3, end - 3));
    }
    std::vector<std::string> listed;
    for (const RunTrace& trace : RunTraces()) {
        std::string shown(trace.text);
        if (trace.form == RunTrace::Form::Count) shown += "<n>";
        if (trace.form == RunTrace::Form::Prefix) shown += "<...>";
        listed.push_back(shown);
    }
    EXPECT_EQ(listed, documented);
}

}  // namespace
}  // namespace gameclient
