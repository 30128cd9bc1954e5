#pragma once
// A component kept across scene loads that, when destroyed, writes the names of the types the
// scripts reached by reflection to the file of the setting "lua.reflectionLogFile" (a path below
// the persistent data folder; default "test.txt").

#include <filesystem>
#include <functional>
#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"

class TestLua : public engine::MonoBehaviour {
public:
    static constexpr const char* kSettingKey = "lua.reflectionLogFile";
    static constexpr const char* kDefaultFile = "test.txt";

    // The reflection log's writer (the script-side reflection detector's ToFile), set at
    // start-up by its owner; nothing is written without it.
    static inline std::function<void(const std::filesystem::path&)> ReflectionToFile;

    // The file of the setting below the persistent data folder; nothing for a setting that is
    // empty, absolute or holds "..".
    static std::optional<std::filesystem::path> ReflectionLogFile();

    void Start() override;
    void OnDestroy() override;
};
