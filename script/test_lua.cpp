/*
 * Keeps its game object alive across scene loads, so that the reflection log is written when the
 * component is finally destroyed, through a writer that is set from outside.
 */
#include "script/test_lua.h"

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/object.h"
#include "platform/io/asset_folder.h"

std::optional<std::filesystem::path> TestLua::ReflectionLogFile() {
    RW_PATCH_STATIC(TestLua, ReflectionLogFile);
    // The default stands in only for an absent setting; one that is present but empty reaches the
    // check and is refused.
    const std::string file = engine::Settings::Find(kSettingKey).value_or(kDefaultFile);
    if (!engine::AssetPathStaysInside(file)) return std::nullopt;
    return std::filesystem::path(engine::Application::PersistentDataPath()) / file;
}

void TestLua::Start() {
    RW_PATCH(TestLua, Start);
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void TestLua::OnDestroy() {
    RW_PATCH(TestLua, OnDestroy);
    const auto file = ReflectionLogFile();
    if (!file) {
        engine::Debug::LogError(std::string("the setting ") + kSettingKey +
                                " must name a file below the persistent data folder");
        return;
    }
    // Calling an empty std::function would throw, so an unset writer is skipped.
    if (ReflectionToFile) ReflectionToFile(*file);
}
