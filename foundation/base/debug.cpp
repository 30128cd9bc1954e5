/*
 * Filters messages by tag and level, stamps those that pass with the tag and UTC time, and hands
 * them to engine::LogSink. Log and LogError ask IsTagEnable, then CheckType, and build the line
 * only after both agree. One process-wide tag list behind a mutex serves all callers. It starts
 * empty, so nothing is printed until SetTag has listed a tag.
 */
#include "foundation/base/debug.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/base/debug_log.h"

namespace Rw::Tool {
namespace {

struct TagList {
    std::mutex mutex;
    std::vector<std::int32_t> list_tags;
};

TagList& Tags() {
    // Built on the first call, so even a static initializer elsewhere can log.
    static TagList tags;
    return tags;
}

void AppendTwoDigits(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10 % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

// The invariant culture's general date and time: short date, then long time.
void AppendUtcNow(std::string& out) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads logging at once do not share a buffer.
    gmtime_r(&now, &utc);
    // tm_mon counts from 0 and tm_year from 1900: March 2024 is held as 2 and 124.
    AppendTwoDigits(out, utc.tm_mon + 1);
    out.push_back('/');
    AppendTwoDigits(out, utc.tm_mday);
    out.push_back('/');
    out += std::to_string(utc.tm_year + 1900);
    out.push_back(' ');
    AppendTwoDigits(out, utc.tm_hour);
    out.push_back(':');
    AppendTwoDigits(out, utc.tm_min);
    out.push_back(':');
    AppendTwoDigits(out, utc.tm_sec);
}

}  // namespace

std::string Debug::GetTextWithDT(std::int32_t tag, std::string_view text) {
    std::string line = "Tag:";
    line += std::to_string(tag);
    line += "------";
    AppendUtcNow(line);
    line += "----------------";
    line += text;
    return line;
}

void Debug::SetTag(std::int32_t tag, bool enable) {
    TagList& tags = Tags();
    std::lock_guard lock(tags.mutex);
    auto it = std::find(tags.list_tags.begin(), tags.list_tags.end(), tag);
    if (enable) {
        // A tag is listed at most once, so the single erase below fully disables it.
        if (it == tags.list_tags.end()) tags.list_tags.push_back(tag);
    } else if (it != tags.list_tags.end()) {
        tags.list_tags.erase(it);
    }
}

bool Debug::IsTagEnable(std::int32_t tag) {
    TagList& tags = Tags();
    std::lock_guard lock(tags.mutex);
    const auto& list = tags.list_tags;
    const bool listed = std::find(list.begin(), list.end(), tag) != list.end();
    // hash_all inverts the list: with {-1, 5} listed, tag 5 is off and tag 7 is on.
    if (std::find(list.begin(), list.end(), hash_all) != list.end()) return !listed;
    return listed;
}

std::vector<std::int32_t> Debug::ListTags() {
    TagList& tags = Tags();
    std::lock_guard lock(tags.mutex);
    return tags.list_tags;
}

bool Debug::CheckType(std::int32_t level) {
    // A log_type of 2 passes levels 0 to 2 and stops kLog (3); a negative one stops errors too.
    return log_type.load() >= level;
}

void Debug::Log(std::string_view text, std::int32_t tag) {
    if (!IsTagEnable(tag) || !CheckType(kLog)) return;
    engine::LogSink::Write(engine::LogLevel::Info, {}, GetTextWithDT(tag, text));
}

void Debug::Log(TextFunc textFunc, std::int32_t tag) {
    if (!IsTagEnable(tag) || !CheckType(kLog)) return;
    // The tag lock is already released here, so textFunc may itself log or call SetTag without
    // deadlock.
    engine::LogSink::Write(engine::LogLevel::Info, {}, GetTextWithDT(tag, textFunc()));
}

void Debug::LogError(std::string_view text, std::int32_t tag) {
    if (!IsTagEnable(tag) || !CheckType(kError)) return;
    WriteError(tag, text);
}

void Debug::LogError(TextFunc textFunc, std::int32_t tag) {
    if (!IsTagEnable(tag) || !CheckType(kError)) return;
    WriteError(tag, textFunc());
}

void Debug::WriteError(std::int32_t tag, std::string_view text) {
    // The caller has already passed the kError check, so the downgraded line is printed even when
    // log_type is below kWarning.
    if (ignore_error.load()) {
        std::string warned = "ErrorToWarning-----";
        warned += text;
        engine::LogSink::Write(engine::LogLevel::Warning, {}, GetTextWithDT(tag, warned));
        return;
    }
    engine::LogSink::Write(engine::LogLevel::Error, {}, GetTextWithDT(tag, text));
}

}  // namespace Rw::Tool
