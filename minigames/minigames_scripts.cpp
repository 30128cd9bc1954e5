// What the scripts reach of the mini-game: the tuning constants, the levels and their loader, the
// tags, the scene, the finger and the scratch-off mask.

#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_level_file.h"
#include "minigames/cutvx_level_loader.h"
#include "minigames/erase_finger.h"
#include "minigames/erase_map_config.h"
#include "minigames/erase_mask.h"
#include "minigames/minigames_startup.h"
#include "platform/core/component.h"
#include "script/lua/script_binder.h"

namespace {

// A script function as an action; nil gives none.
EraseMask::Action MaskAction(const lua::LuaRef& fn) {
    // A number, table or other non-function is treated like nil: the empty action converts to
    // false, which the bool getters in BindMask report.
    if (!fn.IsFunction()) return {};
    // fn is captured by value, so the action keeps its own LuaRef after the binding call returns;
    // the function gets no arguments and its result is dropped.
    return [fn] { fn.Call(); };
}

// Binds the static tuning values by address, so scripts and C++ share one variable instead of a
// copy. The values belong to the process, not to a Lua environment, and so outlast it.
void BindGameConfig(ScriptBinder& b) {
    using C = CutVxGameConfig;
    // The strings are the names scripts look up, odd spellings such as GameOffestCameraMaxZ
    // included; changing one breaks scripts that use it, while a C++ rename needs just the member
    // pointer changed.
    b.Class<C>()
        .Static("Init", &C::Init)
        .StaticField("suffixWan", &C::suffixWan)
        .StaticField("EnvResUrl", &C::EnvResUrl)
        .StaticField("SearchFar", &C::SearchFar)
        .StaticField("DeathResUrl", &C::DeathResUrl)
        .StaticField("IsOpenShake", &C::IsOpenShake)
        .StaticField("EraseShakeStrength", &C::EraseShakeStrength)
        .StaticField("DeathShakeStrength", &C::DeathShakeStrength)
        .StaticField("BornShakeStrength", &C::BornShakeStrength)
        .StaticField("AtkShakeStrength", &C::AtkShakeStrength)
        .StaticField("AtkShakeTime", &C::AtkShakeTime)
        .StaticField("ShakeInterval", &C::ShakeInterval)
        .StaticField("ShakeLastInterval", &C::ShakeLastInterval)
        .StaticField("GravityAnimSpeed", &C::GravityAnimSpeed)
        .StaticField("MaxGravity", &C::MaxGravity)
        .StaticField("Physics_RoleMass", &C::Physics_RoleMass)
        .StaticField("Physics_RoleDrag", &C::Physics_RoleDrag)
        .StaticField("Physics_RoleTorque", &C::Physics_RoleTorque)
        .StaticField("Physics_AtkMove", &C::Physics_AtkMove)
        .StaticField("Physics_HeroAtkMove", &C::Physics_HeroAtkMove)
        .StaticField("Physics_Attraction", &C::Physics_Attraction)
        .StaticField("RewardSpeed", &C::RewardSpeed)
        .StaticField("ResidueTime", &C::ResidueTime)
        .StaticField("TouchMoveDistance", &C::TouchMoveDistance)
        .StaticField("GameOffestCameraMaxZ", &C::GameOffestCameraMaxZ)
        .StaticField("StepOffestCameraMaxZ", &C::StepOffestCameraMaxZ)
        .StaticField("GameCameraMaxZ", &C::GameCameraMaxZ)
        .StaticField("StepCameraMaxZ", &C::StepCameraMaxZ)
        .StaticField("CameraRoleOffest", &C::CameraRoleOffest)
        .StaticField("StepMaxNum", &C::StepMaxNum)
        .StaticField("FlickerTime", &C::FlickerTime)
        .StaticField("StepCameraAngle", &C::StepCameraAngle)
        .StaticField("GameCameraAngle", &C::GameCameraAngle)
        .StaticField("ShoutSoundId", &C::ShoutSoundId)
        .StaticField("StepCameraPosition", &C::StepCameraPosition)
        .StaticField("InitCameraPosition", &C::InitCameraPosition)
        .StaticField("StepSounds", &C::StepSounds)
        .StaticField("EnemyDeathColor", &C::EnemyDeathColor)
        .StaticField("MyDeathColor", &C::MyDeathColor)
        .StaticField("ChestSoundId", &C::ChestSoundId)
        .StaticField("OpenDoorShake", &C::OpenDoorShake)
        .StaticField("SettlementGameTime", &C::SettlementGameTime)
        .StaticField("SettlementOutTime", &C::SettlementOutTime)
        .StaticField("BornNum", &C::BornNum)
        .StaticField("IsClearEffect", &C::IsClearEffect);
}

// The two stored callbacks read back as a bool that tells whether one is set, not as the function.
// Assigning a function replaces the callback and assigning nil clears it, after which the getter
// gives false.
void BindMask(ScriptBinder& b) {
    // isStartEraser is a static field and so is shared by the masks, while isEndEraser and the
    // fields after it belong to one mask.
    b.Class<EraseMask>()
        .Base<engine::Component>()
        .Method("StartErase", [](EraseMask& m, const lua::LuaRef& fn) { m.StartErase(MaskAction(fn)); })
        .Property(
            "eraserStartEvent", [](EraseMask& m) { return static_cast<bool>(m.eraserStartEvent); },
            [](EraseMask& m, const lua::LuaRef& fn) { m.eraserStartEvent = MaskAction(fn); })
        .Property(
            "callBack", [](EraseMask& m) { return static_cast<bool>(m.callBack); },
            [](EraseMask& m, const lua::LuaRef& fn) { m.callBack = MaskAction(fn); })
        .StaticField("isStartEraser", &EraseMask::isStartEraser)
        .Field("isEndEraser", &EraseMask::isEndEraser)
        .Field("brushSize", &EraseMask::brushSize)
        .Field("rate", &EraseMask::rate)
        .Field("radius", &EraseMask::radius)
        .Field("distance", &EraseMask::distance)
        .Field("fate", &EraseMask::fate);
}

// Exposes levels, their loader, the enums used by level data and the finger. Clips and obstacles
// reach scripts as counts, not as lists, so this class gives a script no way to a single record.
void BindLevels(ScriptBinder& b) {
    b.Class<CutVx::EraseMapConfig>()
        .Method("OnAfterDeserialize", &CutVx::EraseMapConfig::OnAfterDeserialize)
        .Method("OnBeforeSerialize", &CutVx::EraseMapConfig::OnBeforeSerialize)
        .Property("MyRoleCount", &CutVx::EraseMapConfig::MyRoleCount)
        .Field("CastlePosition", &CutVx::EraseMapConfig::CastlePosition)
        .Property("ClipCount", [](CutVx::EraseMapConfig& c) { return static_cast<int>(c.Clips().size()); })
        .Property("ObstacleCount",
                  [](CutVx::EraseMapConfig& c) { return static_cast<int>(c.Obstacles().size()); });
    // A level by name, handed to callback(level, error) once: the level and "", or nil and what
    // went wrong; the scripts give it to CutVxGameScene:InitScene.
    b.Class<CutVx::CutVxLevelLoader>().Static("Load", [](const std::string& name, const lua::LuaRef& fn) {
        // The inner lambda copies fn because the load can finish after this call has returned,
        // when the reference parameter is gone.
        CutVx::CutVxLevelLoader::Load(
            name, [fn](std::shared_ptr<CutVx::EraseMapConfig> level, const std::string& error) {
                // LiveState is tested first: if the Lua state closed during the load, fn must not
                // be used and the result is dropped. A callback that is not a function drops it
                // too. level is this lambda's own parameter, so it can be moved into the call.
                if (fn.LiveState() && fn.IsFunction()) fn.Call(std::move(level), error);
            });
    });
    // Scripts pick a shape by name and the value comes from the C++ enum, so reordering the
    // enumerators keeps scripts right; a new shape needs an entry here before scripts can name it.
    b.Enum<CutVx::EraseClipType>({{"Circle", CutVx::EraseClipType::Circle},
                                  {"Rectangle", CutVx::EraseClipType::Rectangle},
                                  {"Sector", CutVx::EraseClipType::Sector},
                                  {"Triangle", CutVx::EraseClipType::Triangle},
                                  {"Polygon", CutVx::EraseClipType::Polygon},
                                  {"SidePolygon", CutVx::EraseClipType::SidePolygon},
                                  {"PointPolygon", CutVx::EraseClipType::PointPolygon},
                                  {"GrassTerrain", CutVx::EraseClipType::GrassTerrain}});
    b.Enum<CutVx::CutVxObstacleType>({{"Hero", CutVx::CutVxObstacleType::Hero},
                                      {"Soldier", CutVx::CutVxObstacleType::Soldier},
                                      {"Trap", CutVx::CutVxObstacleType::Trap},
                                      {"Resist", CutVx::CutVxObstacleType::Resist},
                                      {"Tally", CutVx::CutVxObstacleType::Tally},
                                      {"Gem", CutVx::CutVxObstacleType::Gem}});
    b.Enum<CutVx::ColorCampType>({{"MySelf", CutVx::ColorCampType::MySelf},
                                  {"Neutral", CutVx::ColorCampType::Neutral},
                                  {"Enemy", CutVx::ColorCampType::Enemy}});
    // Soldier and gem formations use the same two names but are separate types, so a formation
    // added for soldiers does not appear for gems.
    b.Enum<CutVx::SoldierFormationType>({{"Circle", CutVx::SoldierFormationType::Circle},
                                         {"Rectangle", CutVx::SoldierFormationType::Rectangle}});
    b.Enum<CutVx::GemFormationType>(
        {{"Circle", CutVx::GemFormationType::Circle}, {"Rectangle", CutVx::GemFormationType::Rectangle}});
    b.Enum<CutVx::TallyType>(
        {{"Times", CutVx::TallyType::Times}, {"HurtCount", CutVx::TallyType::HurtCount}});
    // The static fields apply to every finger object at once. An EraseInterval that is not above 0
    // gives no trail, and a tiny one is bounded by kMaxTrailStamps.
    b.Class<EraseFinger>()
        .StaticField("fingerRadius", &EraseFinger::fingerRadius)
        .StaticField("fingerSidelength", &EraseFinger::fingerSidelength)
        .StaticField("EraseInterval", &EraseFinger::EraseInterval)
        .Method("SetFinger", &EraseFinger::SetFinger)
        .Method("DelFinger", &EraseFinger::DelFinger)
        .Field("isShakeBegan", &EraseFinger::isShakeBegan);
}

// GameState, WorldPosition and mapConfig are bound with a getter alone, while GameGravity can be
// assigned and goes through SetGameGravity.
void BindScene(ScriptBinder& b) {
    // Inst is resolved through Get at each read, so a script that asks again sees the present
    // scene, not one captured at binding. GameState goes out as an int. InitEnvironment's callback
    // passes through MaskAction, so it may be nil.
    b.Class<CutVxGameScene>()
        .Base<engine::Component>()
        .StaticProperty("Inst", [] { return CutVxGameScene::Inst.Get(); })
        .StaticProperty("GameGravity", &CutVxGameScene::GameGravity, &CutVxGameScene::SetGameGravity)
        .StaticProperty("GameState", [] { return static_cast<int>(CutVxGameScene::GameState); })
        .Method("InitEnvironment", [](CutVxGameScene& s, std::int32_t envId,
                                      const lua::LuaRef& fn) { s.InitEnvironment(envId, MaskAction(fn)); })
        .Method(
            "InitScene",
            [](CutVxGameScene& s, std::shared_ptr<CutVx::EraseMapConfig> level, const lua::LuaRef& list) {
                // Rewards as a list of {id = item id, num = count}.
                std::vector<CutVxReward> rewards;
                // Entries that are not tables are skipped: {{id = 5, num = 2}, 7} gives the one
                // reward {5, 2}.
                for (const lua::LuaRef& r : list.Values())
                    if (r.IsTable())
                        rewards.push_back({r.Get("id").As<std::int32_t>(), r.Get("num").As<std::int32_t>()});
                s.InitScene(std::move(level), std::move(rewards));
            })
        .Method("StartGame", &CutVxGameScene::StartGame)
        .Method("SetEraseFinger", &CutVxGameScene::SetEraseFinger)
        .Method("ClearScene", &CutVxGameScene::ClearScene)
        .Method("SetGameShake", &CutVxGameScene::SetGameShake)
        .Method("SetLastShake", &CutVxGameScene::SetLastShake)
        .Static("ConvertLocalPosition", &CutVxGameScene::ConvertLocalPosition)
        .StaticProperty("WorldPosition", [] { return CutVxGameScene::WorldPosition; })
        .StaticProperty("ClickLayer", [] { return CutVxGameScene::ClickLayer; })
        .Property("mapConfig", [](CutVxGameScene& s) { return s.mapConfig; })
        .Field("CurEnvId", &CutVxGameScene::CurEnvId)
        .Field("IsEraseFinger", &CutVxGameScene::IsEraseFinger);
    b.Enum<CutVxGameState>({{"None", CutVxGameState::None},
                            {"Game", CutVxGameState::Game},
                            {"Footstep", CutVxGameState::Footstep},
                            {"Over", CutVxGameState::Over}});
}

}  // namespace

// Static, so it can run before a scene object exists; the work is in BindScene, which has internal
// linkage.
void CutVxGameScene::BindScript(ScriptBinder& b) {
    BindScene(b);
}

void EraseMask::BindScript(ScriptBinder& b) {
    BindMask(b);
}

namespace Minigames {

// Startup wraps this in a callback that receives a LuaEnv, so it can run again for a new
// environment and must bind the complete set using nothing but b.
void BindScripts(ScriptBinder& b) {
    BindGameConfig(b);
    EraseMask::BindScript(b);
    BindLevels(b);
    CutVxGameScene::BindScript(b);
}

}  // namespace Minigames
