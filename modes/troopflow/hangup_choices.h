#pragma once
// The idle battle's small choices: the chapter row and picture behind a stage, and the id drawn
// from an id array for a spawn.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HangUpChoices {

// The picture shown when the chapter row names none.
inline constexpr const char* kDefaultPicture = "bg_hangUp_2";

// The chapter row behind stage curGuan: curGuan + 1000; from row 1321 on, rows 1120 to 1319 in
// turn ((curGuan - 120) mod 200 + 1120).
std::int32_t ChapterRowId(std::int32_t curGuan);

// The picture of a row's chapterPic: the default when empty; none (reported) for a name that
// could leave the picture folder: "..", a leading separator or a drive.
std::optional<std::string> PictureName(const std::string& chapterPic);

// "Assets/Art/Texture/HangUp/<name>.jpg".
std::string PicturePath(const std::string& name);

// The index drawn for a spawn: uniform in [0, length - 1) (the last element is never drawn);
// 0 for arrays of one element or none.
std::size_t PickIndex(std::size_t length);

// The element at PickIndex; 0 for an empty array.
std::int32_t PickId(const std::vector<std::int32_t>& ids);

}  // namespace HangUpChoices
