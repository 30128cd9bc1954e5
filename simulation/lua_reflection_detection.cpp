/*
 * Gathers type names in one set shared by the whole process and writes them to a file on request.
 * TryAdd and TryRemove build the name with GetTypeName, while Note stores a finished name as
 * given, so both spellings must agree to count as one type. The set is sorted and free of
 * duplicates, and so is the file; writing leaves the set filled until Clear.
 */
#include "simulation/lua_reflection_detection.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/no_destructor.h"

namespace CSTest {

namespace {

std::set<std::string, std::less<>>& ReflectionTypes() {
    static NoDestructor<std::set<std::string, std::less<>>> types;
    return types.get();
}

}  // namespace

bool LuaReflectionDetection::TryAdd(const ReflectedType& type) {
    return ReflectionTypes().insert(GetTypeName(type)).second;
}

bool LuaReflectionDetection::TryRemove(const ReflectedType& type) {
    return ReflectionTypes().erase(GetTypeName(type)) > 0;
}

// Namespace "N", name "Map`2" and arguments N.A and N.B give "N.Map<N.A,N.B>". Arguments go
// through the same function, so nested generics work. Without arguments the name is returned as it
// is, arity mark included.
std::string LuaReflectionDetection::GetTypeName(const ReflectedType& type) {
    std::string name = type.Namespace + "." + type.Name;
    if (type.GenericArguments.empty()) return name;
    std::string args = "<";
    for (std::size_t i = 0; i < type.GenericArguments.size(); ++i) {
        if (i > 0) args += ",";
        args += GetTypeName(type.GenericArguments[i]);
    }
    args += ">";
    // Every arity mark: a back-quote followed by one or more digits.
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        std::size_t j = i + 1;
        // j ends behind the last digit. A back-quote without digits leaves j at i + 1 and is
        // copied like other characters. The cast is needed because isdigit is undefined for
        // negative char values.
        while (name[i] == '`' && j < name.size() && std::isdigit(static_cast<unsigned char>(name[j])))
            ++j;
        if (name[i] == '`' && j > i + 1) {
            out += args;
            // The loop's own ++i then lands on the first character after the digits.
            i = j - 1;
        } else {
            out += name[i];
        }
    }
    return out;
}

void LuaReflectionDetection::Note(std::string_view typeName) {
    if (!typeName.empty()) ReflectionTypes().emplace(typeName);
}

const std::set<std::string, std::less<>>& LuaReflectionDetection::Types() {
    return ReflectionTypes();
}

void LuaReflectionDetection::Clear() {
    ReflectionTypes().clear();
}

bool LuaReflectionDetection::ToFile(std::string_view path) {
    const std::filesystem::path relative{std::string(path)};
    bool climbs = false;
    for (const auto& part : relative)
        if (part == "..") climbs = true;
    // Parts are compared whole, so "a..b" passes and "a/../b" does not. A path with a root name,
    // such as "C:x" on Windows, is not absolute, yet joining it could replace the data folder.
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || climbs) {
        engine::Debug::LogError("reflection types: \"" + std::string(path) +
                                "\" is not a relative path below the data folder; nothing written");
        return false;
    }
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::PersistentDataPath()) / relative;
    std::error_code ec;
    // ec is not examined here: if the folder is missing, opening the file fails and the stream
    // check below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& name : ReflectionTypes())
        out << name << '\n';
    if (!out) {
        engine::Debug::LogError("reflection types: \"" + file.string() + "\" cannot be written");
        return false;
    }
    return true;
}

}  // namespace CSTest
