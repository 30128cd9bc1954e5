#include "simulation/lua_reflection_detection.h"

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
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || climbs) {
        engine::Debug::LogError("reflection types: \"" + std::string(path) +
                                "\" is not a relative path below the data folder; nothing written");
        return false;
    }
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::PersistentDataPath()) / relative;
    std::error_code ec;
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
