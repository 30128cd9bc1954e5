#pragma once
// The names of the types the scripts reached by reflection, noted as they are reached, and
// written one a line to a file a script names. The file stays below the persistent data folder:
// the path must be relative, without "..", and not empty. Main thread only.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace CSTest {

// A type as reflection names it: its namespace, its name (a generic one carries the arity mark, a
// back-quote and digits: "List`1") and the type arguments of a generic.
struct ReflectedType {
    std::string Namespace;
    std::string Name;
    std::vector<ReflectedType> GenericArguments;
};

class LuaReflectionDetection {
public:
    LuaReflectionDetection() = delete;

    // Notes or forgets the type under its GetTypeName; true when the set changed.
    static bool TryAdd(const ReflectedType& type);
    static bool TryRemove(const ReflectedType& type);
    // namespace + "." + name, the arity mark of a generic replaced by "<" + its arguments' names
    // (by the same rule) joined by "," + ">".
    static std::string GetTypeName(const ReflectedType& type);

    static void Note(std::string_view typeName);
    static const std::set<std::string, std::less<>>& Types();
    static void Clear();
    // Writes the noted names, one a line, to <persistent data>/<path>; false (logged, nothing
    // written) for an empty, absolute or climbing path, or when the file cannot be written.
    static bool ToFile(std::string_view path);
};

}  // namespace CSTest
