#pragma once
// What the skill animation events and their script bindings share: the data set their records
// are stored in, and the test for a voice sound.

#include <string>
#include <string_view>

namespace skills_detail {

// The data set of the records that events name by key.
inline const std::string kDataSet = "default";

inline bool IsVoice(std::string_view sound) {
    return sound.starts_with("voice");
}

}  // namespace skills_detail
