#pragma once
// The battle's weather, the five weather operations of the battle controller (GameCtrl): the
// weather effect hung under the engine's main camera, its background sound on the second music
// player, and the timed switch with its return. Rows come from DataManager.weatherData (weather id
// n is row n - 1); effects load through ResourceManager with the permanent cache policy.
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/coroutine.h"

class weather;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BattleWeather {
public:
    BattleWeather();
    ~BattleWeather();
    BattleWeather(const BattleWeather&) = delete;
    BattleWeather& operator=(const BattleWeather&) = delete;

    // GameCtrl.AddWeatherEffect: the fight (or calm) effect of FightTeam.curWeather shown, the
    // weather sound played when bPlaySound.
    void AddWeatherEffect(bool bFightWeather, bool bPlaySound);
    // GameCtrl.ChangeWeather: the weather switched for actionTime seconds of game time. A switch
    // made while a return is pending cancels that return and keeps its weather to return to.
    void ChangeWeather(std::int32_t changeWeatherId, float actionTime);
    // GameCtrl.ChangeWeatherEnd: the routine of the return, on the battle controller.
    engine::Coroutine ChangeWeatherEnd(float actionTime);
    // GameCtrl.PlaySceneMusic and StopSceneMusic.
    void PlaySceneMusic();
    void StopSceneMusic();

    // The weather row of the id, or null; an id outside the table is reported once.
    const ::weather* Row(std::int32_t weatherId);
    // What the battle run reports: the weather id whose effect was shown last (0: none) and how
    // many weather sounds were played.
    struct Stats {
        std::int32_t weather = 0;
        std::int32_t sounds = 0;
    };
    Stats GetStats() const { return m_stats; }

private:
    // The engine's main camera's transform, or null.
    static engine::Transform* CameraTransform();
    // An instance of the effect named after it under the camera, at its origin.
    static void HangUnderCamera(engine::GameObject* asset, const std::string& name);
    void StartReturn(float actionTime);

    std::shared_ptr<int> m_life;  // load callbacks hold it weakly: none runs after this goes
    // Each weather request numbers its load; only the latest one's effect is hung, so a request
    // that loads slowly never adds a second weather beside a later one.
    std::uint32_t m_request = 0;
    engine::CoroutineHandle m_return;
    bool m_returnPending = false;
    std::set<std::int32_t> m_reportedIds;
    Stats m_stats;
};
