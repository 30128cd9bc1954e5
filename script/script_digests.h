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

// Whether a script's bytes have the SHA-256 (hex) `expected`. Bytes found to have it are kept per
// thread, by digest: the same bytes again, as each battle of a run loads the same scripts, are
// known by comparing them with the kept copy instead of hashing them again.
bool ScriptBytesMatch(std::string_view bytes, std::string_view expected);
