/*
 * Pure helpers that turn a stage number into a chapter row, check and build a picture path, and
 * draw a random id for a spawn, with no state kept between calls.
 */
#include "modes/troopflow/hangup_choices.h"

#include <fmt/format.h>

#include "platform/base/debug_log.h"
#include "platform/base/random.h"

namespace HangUpChoices {

std::int32_t ChapterRowId(std::int32_t curGuan) {
    // Added in 64 bits, so a stage number close to the 32-bit limit cannot overflow.
    const std::int64_t row = static_cast<std::int64_t>(curGuan) + 1000;
    if (row < 1321) return static_cast<std::int32_t>(row);
    // Stage 320 still gives row 1320 directly; stage 321 gives 201 % 200 + 1120 = 1121, and stage
    // 520 gives 1120.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(curGuan) - 120) % 200 + 1120);
}

std::optional<std::string> PictureName(const std::string& chapterPic) {
    if (chapterPic.empty()) return std::string(kDefaultPicture);
    const bool leading = chapterPic.front() == '/' || chapterPic.front() == '\\';
    const bool drive = chapterPic.find(':') != std::string::npos;
    if (leading || drive || chapterPic.find("..") != std::string::npos) {
        engine::Debug::LogWarning(
            fmt::format("hang-up picture \"{}\" refused: it leaves the picture folder", chapterPic));
        return std::nullopt;
    }
    return chapterPic;
}

std::string PicturePath(const std::string& name) {
    return fmt::format("Assets/Art/Texture/HangUp/{0}.jpg", name);
}

std::size_t PickIndex(std::size_t length) {
    if (length <= 1) return 0;
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(length) - 1));
}

std::int32_t PickId(const std::vector<std::int32_t>& ids) {
    return ids.empty() ? 0 : ids[PickIndex(ids.size())];
}

}  // namespace HangUpChoices
