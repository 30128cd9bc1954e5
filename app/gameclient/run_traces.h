#pragma once
// The error-level lines the game writes on purpose during the main job: its traces (P prints only
// errors, so the game's own traces are error lines) and the one line the demo content provokes. A
// run's summary counts them apart from the unexpected ones; docs/main-job.md lists each with its
// meaning, and the clean-run tests allow only these.

#include <span>
#include <string_view>

namespace gameclient {

struct RunTrace {
    // Whole: the line is the text; Count: the text, then a decimal number; Prefix: the text, then
    // anything (figures, a path).
    enum class Form { Whole, Count, Prefix };
    std::string_view text;
    Form form;
    std::string_view meaning;  // what the line says, for the documents
};

std::span<const RunTrace> RunTraces();

// Whether an error-level line's text (without its level) is one of the traces above.
bool IsRunTrace(std::string_view text);

}  // namespace gameclient
