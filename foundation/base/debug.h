#pragma once
// The foundation's tagged debug log. A line is printed only for an enabled tag and a level the
// log type lets through, and carries its tag and the UTC time:
//   Tag:80044------03/14/2024 09:26:53----------------CheckAttach List=Root,Count=2
// Lines go to the engine console (engine::LogSink). Every operation may be called from any
// thread: the tag list is guarded by a lock and each line is built in its own string.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/function_ref.h"

namespace Rw::Tool {

class Debug {
public:
    using TextFunc = Rw::Reflection::FunctionRef<std::string()>;

    // The engine's log type numbers.
    static constexpr std::int32_t kError = 0;
    static constexpr std::int32_t kAssert = 1;
    static constexpr std::int32_t kWarning = 2;
    static constexpr std::int32_t kLog = 3;
    static constexpr std::int32_t kException = 4;

    // Listed, this tag turns every tag on except the other listed ones.
    static constexpr std::int32_t hash_all = -1;

    // Errors are printed as warnings.
    static inline std::atomic<bool> ignore_error{false};
    // The most detailed level printed.
    static inline std::atomic<std::int32_t> log_type{kLog};

    static void Log(std::string_view text, std::int32_t tag);
    // The text is made only when the line is printed.
    static void Log(TextFunc textFunc, std::int32_t tag);
    static void LogError(std::string_view text, std::int32_t tag);
    static void LogError(TextFunc textFunc, std::int32_t tag);

    static void SetTag(std::int32_t tag, bool enable);
    static bool IsTagEnable(std::int32_t tag);
    static bool CheckType(std::int32_t level);
    // "Tag:<tag>------<MM/dd/yyyy HH:mm:ss UTC>----------------<text>"
    static std::string GetTextWithDT(std::int32_t tag, std::string_view text);

    // A copy of the listed tags, in the order they were enabled.
    static std::vector<std::int32_t> ListTags();

private:
    static void WriteError(std::int32_t tag, std::string_view text);
};

}  // namespace Rw::Tool
