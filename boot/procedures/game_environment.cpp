#include "boot/procedures/game_environment.h"

#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"

namespace {

std::optional<std::map<GamePlatform, std::string>>& EnvironmentPaths() {
    static std::optional<std::map<GamePlatform, std::string>> paths;
    return paths;
}

}  // namespace

GamePlatform GameEnvironment::CurrentGamePlatform() {
    RW_PATCH_STATIC(GameEnvironment, CurrentGamePlatform);
    if (m_CurGamePlatform == GamePlatform::None) m_CurGamePlatform = GamePlatform::Android;
    return m_CurGamePlatform;
}

const std::map<GamePlatform, std::string>& GameEnvironment::GamePlatformPath() {
    auto& paths = EnvironmentPaths();
    if (!paths) {
        const std::string desktop = engine::Application::DataPath() + "/Game/Lua";
        paths = std::map<GamePlatform, std::string>{{GamePlatform::Android, ""},
                                                    {GamePlatform::Ios, ""},
                                                    {GamePlatform::Windows, desktop},
                                                    {GamePlatform::OSX, desktop}};
    }
    return *paths;
}

std::string GameEnvironment::LuaRootPath() {
    RW_PATCH_STATIC(GameEnvironment, LuaRootPath);
    const auto& paths = GamePlatformPath();
    const auto it = paths.find(CurrentGamePlatform());
    return it == paths.end() ? std::string() : it->second;
}

void GameEnvironment::Reset() {
    m_CurGamePlatform = GamePlatform::None;
    EnvironmentPaths().reset();
}
