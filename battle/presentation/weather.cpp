/*
 * Shows one weather at a time by hanging its effect prefab under the main camera, with a matching
 * sound on the second music player. Both entry points look up the weather's row, take a request
 * number and load the effect; the load callback does the visible work, and only if its number is
 * still the latest. A plain request destroys the camera's children, while a timed switch only
 * deactivates them, because the coroutine that ends the switch finds the earlier effect again by
 * its name. The current id lives in FightTeam and the id to return to in GameCtrl, so both must
 * exist for a switch to come back.
 */
#include "battle/presentation/weather.h"

#include <string>
#include <vector>

#include "assets/resource_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/weather.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "util/asset_utility.h"
#include "util/p.h"

namespace {

// The weather sound clip of a weather id; empty: none.
std::string SoundOf(std::int32_t weatherId) {
    switch (static_cast<GameCtrl::WeatherType>(weatherId)) {
        case GameCtrl::WeatherType::Tailwind:
        case GameCtrl::WeatherType::Headwind:
            return "weather_wind";
        case GameCtrl::WeatherType::Rain:
            return "weather_rain";
        case GameCtrl::WeatherType::Snow:
            return "weather_snow";
        default:
            return {};
    }
}

// Without a team the id is 0, which Row rejects because ids start at 1.
std::int32_t CurWeather() {
    FightTeam* team = FightTeam::Instance();
    return team ? team->curWeather : 0;
}

void SetCurWeather(std::int32_t id) {
    if (FightTeam* team = FightTeam::Instance()) team->curWeather = id;
}

void DeactivateChildren(engine::Transform* t) {
    if (!t) return;
    for (int i = 0; i < t->ChildCount(); ++i)
        t->GetChild(i)->GetGameObject()->SetActive(false);
}

// Finds inactive children too, which is how an effect hidden by a switch is shown again without a
// load.
engine::Transform* ChildNamed(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (t->GetChild(i)->GetGameObject()->Name() == name) return t->GetChild(i);
    return nullptr;
}

}  // namespace

// The int's value is never read; only the pointer's lifetime matters, since its weak copies expire
// with this object.
BattleWeather::BattleWeather() : m_life(std::make_shared<int>(0)) {}
BattleWeather::~BattleWeather() = default;

engine::Transform* BattleWeather::CameraTransform() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->GetTransform() : nullptr;
}

void BattleWeather::HangUnderCamera(engine::GameObject* asset, const std::string& name) {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    engine::GameObject* instance =
        engine::Object::Instantiate(asset, engine::Vector3::Zero(), engine::Quaternion::Identity());
    // ChildNamed searches by this name, so it has to equal the effect name in the weather row.
    instance->SetName(name);
    instance->GetTransform()->SetParent(camera, false);
    instance->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    instance->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

const ::weather* BattleWeather::Row(std::int32_t weatherId) {
    RW_PATCH(BattleWeather, Row, weatherId);
    const auto& rows = DataManager::Instance().weatherData;
    // The lower bound is tested before the cast, so a negative id never becomes a huge index. With
    // six rows, id 6 reads index 5, while 0 and 7 fall through to the report.
    if (weatherId >= 1 && static_cast<std::size_t>(weatherId) <= DataIndex::Rows(rows))
        return (*rows)[static_cast<std::size_t>(weatherId - 1)].get();
    // insert yields true only for an id not yet in the set, so a bad id that is requested
    // repeatedly logs a single error.
    if (m_reportedIds.insert(weatherId).second)
        P::LogError("weather id " + std::to_string(weatherId) + " is not in the weather table");
    return nullptr;
}

void BattleWeather::AddWeatherEffect(bool bFightWeather, bool bPlaySound) {
    RW_PATCH(BattleWeather, AddWeatherEffect, bFightWeather, bPlaySound);
    if (engine::Transform* camera = CameraTransform())
        for (int i = camera->ChildCount(); i-- > 0;)
            engine::DestroyImmediate(camera->GetChild(i)->GetGameObject());
    // Old effects and sound go before the row is checked, so an unknown id leaves the camera bare
    // and silent.
    BattleLinks::Audio().StopMusic2();
    const std::int32_t id = CurWeather();
    const ::weather* row = Row(id);
    if (!row) return;
    const std::string name = bFightWeather ? row->effectName2 : row->effectName1;
    // Numbered before the "0" test: a weather without an effect also makes an earlier load that is
    // still running drop its result.
    const std::uint32_t request = ++m_request;
    if (name == "0") return;
    std::weak_ptr<int> life = m_life;
    ResourceManager::Load<engine::GameObject>(
        AssetUtility::GetEffectPrefabAsset(name),
        engine::Owned(m_life,
                      [this, life, name, id, bPlaySound, request](engine::GameObject* asset) {
                          // The life test comes first because m_request belongs to this object and
                          // may be read only while it exists.
                          if (life.expired() || !asset || request != m_request) return;
                          // The controller gets the loaded asset, not the instance hung under the
                          // camera.
                          if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->weatherEffect = asset;
                          HangUnderCamera(asset, name);
                          m_stats.weather = id;
                          if (bPlaySound) PlaySceneMusic();
                      }),
        eResCachePolicy::PermanentCache);
}

void BattleWeather::ChangeWeather(std::int32_t changeWeatherId, float actionTime) {
    RW_PATCH(BattleWeather, ChangeWeather, changeWeatherId, actionTime);
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    // While a return is pending its weather stays the one to return to: the weather from before
    // the first switch comes back at the end of the last.
    if (!m_return.IsRunning()) ctrl->lastWeather = CurWeather();
    const ::weather* row = Row(changeWeatherId);
    if (!row) return;
    // A timed switch uses the fight effect, whichever kind was on show before.
    const std::string name = row->effectName2;
    if (name == "0") return;
    const std::uint32_t request = ++m_request;
    // An effect already hung is reactivated at once, which avoids a second child of the same name.
    // The others are hidden first, so that one remains active.
    if (engine::Transform* child = ChildNamed(CameraTransform(), name)) {
        DeactivateChildren(CameraTransform());
        BattleLinks::Audio().StopMusic2();
        child->GetGameObject()->SetActive(true);
        SetCurWeather(changeWeatherId);
        m_stats.weather = changeWeatherId;
        PlaySceneMusic();
        StartReturn(actionTime);
        return;
    }
    std::weak_ptr<int> life = m_life;
    ResourceManager::Load<engine::GameObject>(
        AssetUtility::GetEffectPrefabAsset(name),
        engine::Owned(m_life,
                      [this, life, name, changeWeatherId, actionTime, request](engine::GameObject* asset) {
                          if (life.expired() || !asset || request != m_request) return;
                          // Hiding must precede HangUnderCamera, or the new instance would be
                          // switched off with the rest.
                          DeactivateChildren(CameraTransform());
                          BattleLinks::Audio().StopMusic2();
                          // The team's weather changes only now, so a second switch requested
                          // during the load still records the earlier weather as the one to return
                          // to. It also has to be set before PlaySceneMusic, which picks the clip
                          // from it.
                          SetCurWeather(changeWeatherId);
                          HangUnderCamera(asset, name);
                          m_stats.weather = changeWeatherId;
                          PlaySceneMusic();
                          StartReturn(actionTime);
                      }),
        eResCachePolicy::PermanentCache);
}

void BattleWeather::StartReturn(float actionTime) {
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    // Only the newest timer may run; an older one would end the later switch too early.
    if (m_return.IsRunning()) ctrl->StopCoroutine(m_return);
    m_return = ctrl->StartCoroutine(ChangeWeatherEnd(actionTime));
}

engine::Coroutine BattleWeather::ChangeWeatherEnd(float actionTime) {
    std::weak_ptr<int> life = m_life;
    auto wait = engine::WaitForSeconds(actionTime);
    co_await wait;
    // The coroutine runs on the controller and can outlast this object, so nothing of this object
    // is touched after the wait until this test passes.
    if (life.expired()) co_return;
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) co_return;
    // Read after the wait. Going from 1 to 4 and then to 5 before the first return leaves 1 here.
    const std::int32_t back = ctrl->lastWeather;
    SetCurWeather(back);
    engine::Transform* camera = CameraTransform();
    DeactivateChildren(camera);
    const ::weather* row = Row(back);
    if (!row) co_return;
    const std::string name = row->effectName2;
    if (name == "0") {
        P::LogWarning("天气特效ID错误： " + std::to_string(back));
        co_return;
    }
    // Nothing is loaded on the way back: the effect must still hang under the camera, otherwise a
    // warning is logged and all effects stay hidden.
    if (engine::Transform* child = ChildNamed(camera, name)) {
        child->GetGameObject()->SetActive(true);
        m_stats.weather = back;
    } else {
        P::LogWarning("天气特效查找失败：" + name);
    }
}

void BattleWeather::PlaySceneMusic() {
    RW_PATCH(BattleWeather, PlaySceneMusic);
    const std::string clip = SoundOf(CurWeather());
    // A weather without a clip silences the player and is not counted in the stats.
    if (clip.empty()) {
        BattleLinks::Audio().StopMusic2();
        return;
    }
    BattleLinks::Audio().PlayBgMusic2(clip);
    ++m_stats.sounds;
}

void BattleWeather::StopSceneMusic() {
    RW_PATCH(BattleWeather, StopSceneMusic);
    BattleLinks::Audio().StopMusic2();
}
