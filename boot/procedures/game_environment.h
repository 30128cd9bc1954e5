#pragma once
// The platform the game runs on and the scripts' root folder per platform.

#include <cstdint>
#include <map>
#include <string>

class ScriptBinder;

enum class GamePlatform : std::int32_t { None = 0, Windows = 1, Ios = 2, Android = 3, OSX = 4 };

class GameEnvironment {
public:
    // Settable by the scripts.
    static inline GamePlatform m_CurGamePlatform = GamePlatform::None;

    // m_CurGamePlatform; set to Android first when it is None.
    static GamePlatform CurrentGamePlatform();
    // Made on first read: Android and Ios empty, Windows and OSX the data path + "/Game/Lua".
    static const std::map<GamePlatform, std::string>& GamePlatformPath();
    // The entry of CurrentGamePlatform.
    static std::string LuaRootPath();
    // Tests: forgets the platform and the map.
    static void Reset();
    // GamePlatform, and the members above (the map as a list indexed by the platform's value).
    static void BindScript(ScriptBinder& b);
};
