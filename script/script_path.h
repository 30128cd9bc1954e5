#pragma once
// Module names the scripts require become file paths under a script folder: a name that is empty,
// absolute or holds a ".." part is refused, so no require reads outside that folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The module name with every "." turned into "/", or nothing for a name outside the folder.
std::optional<std::string> ScriptRelativePath(std::string_view name);
// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadScriptFile(const std::filesystem::path& file);
