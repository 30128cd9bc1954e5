#pragma once
// The build's side of the script check: the SHA-256 of every script the script list names, written
// into the resource component's list, so that a cached copy can be checked before it runs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource/resource_list.h"

// The entries of a script list: cut at every CRLF (empty entries kept), backslashes made slashes.
std::vector<std::string> SplitScriptList(std::string_view text);

// Adds the digest of every non-empty entry, read from its pack or as a loose file of the root.
// Throws engine::PackError naming a script that cannot be read.
void AddScriptDigests(engine::ResourceList& list, const std::filesystem::path& root,
                      std::string_view scriptListText);
