#pragma once
// The names of the types the scripts reached by reflection, noted as they are reached, and
// written one a line to a file a script names. The file stays below the persistent data folder:
// the path must be relative, without "..", and not empty. Main thread only.

#include <set>
#include <string>
#include <string_view>

namespace CSTest {

class LuaReflectionDetection {
public:
    LuaReflectionDetection() = delete;

    static void Note(std::string_view typeName);
    static const std::set<std::string, std::less<>>& Types();
    static void Clear();
    // Writes the noted names, one a line, to <persistent data>/<path>; false (logged, nothing
    // written) for an empty, absolute or climbing path, or when the file cannot be written.
    static bool ToFile(std::string_view path);
};

}  // namespace CSTest
