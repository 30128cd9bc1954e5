#pragma once
// Pool keys: each key text gets its own int32 id, handed out in order of first use and kept for
// the life of the process, so callers keep the number and no two texts ever share a pool (a hash
// could). Main thread.

#include <cstdint>
#include <string>
#include <string_view>

class PoolKeys {
public:
    PoolKeys() = delete;
    // The id of the text (made on first use; never 0).
    static std::int32_t Id(std::string_view text);
    // The text of an id; empty for an id never handed out.
    static const std::string& Text(std::int32_t id);
};
