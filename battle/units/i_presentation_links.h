#pragma once
// The units' seam to the presentation (BattleLinks::Presentation), answered by battle/presentation.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/math/vector3.h"

// Battle presentation. The base keeps the last kKept effects it was asked to show.
class IPresentationLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IPresentationLinks() = default;
    // EffectMgr.ShowEffect: ids 0 and -1 show nothing.
    virtual void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target);
    // EffectMgr.ShowEffectNoAutoRecycle at a parent node; the callback receives the instance.
    virtual void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                         std::function<void(engine::GameObject*)> callback);
    // FastFightTeam.mainCamera is there; MainCamera.GetAveragePos and AddTarget.
    virtual bool HasMainCamera();
    virtual engine::Vector3 GetAveragePos();
    virtual void AddCameraTarget(ICharacter& target);
    // HudManager's Clear.
    virtual void ClearHud();

    // HudManager's Hud_Crit (Normal_Crit) with the number in the colour, and Hud_Double_Crit
    // (Double_Crit) with the text, tagged to the transform and shown.
    // CombineSkinned.CombineMaterial: one material merging the materials' textures (null for none).
    virtual std::shared_ptr<engine::Material> CombineMaterial(
        const std::vector<std::shared_ptr<engine::Material>>& materials);

    const std::deque<std::int32_t>& ShownEffects() const { return m_shown; }

    // HudManager panels tagged to the transform: a Hud_Crit (Normal_Crit) with the number in the
    // colour (empty: none), and a Hud_Double_Crit (Double_Crit) with the text.
    virtual void ShowHudCrit(engine::Transform* tag, std::int32_t number, const std::string& color);
    virtual void ShowHudDoubleCrit(engine::Transform* tag, const std::string& text);
    // AnimationInstancing.TryRemove of the unit's avatar.
    virtual void TryRemoveInstance(ICharacter& character);
    // --- effects a hazard shows and hides itself
    // EffectMgr.ShowEffectNoAutoRecycle between a caster and a target node; the callback receives
    // the instance. The base hands it to ShowEffectNoAutoRecycle at the caster.
    virtual void ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                           engine::Transform* target,
                                           std::function<void(engine::GameObject*)> callback);
    // EffectMgr.FindEffectFromTargetByName: the effect object of that name under the unit's
    // scene object (the first in depth-first order), or null.
    virtual engine::GameObject* FindEffectFromTargetByName(ICharacter& target, const std::string& name);
    // EffectMgr.HideEffect: the shown effect object of that effect row is hidden.
    virtual void HideEffect(std::int32_t effectId, engine::GameObject* effect);
    // EffectMgr.ShowEffect between two scene nodes (the UI canvas for a skill's blend effect):
    // ids 0 and -1 show nothing. The base keeps the id as ShowEffect does.
    virtual void ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                                   engine::Transform* target);
    // CameraShake.Instance's DoShake(power, duration, the main camera's transform, Position) when
    // the engine's main camera carries a live MainCamera; nothing without either.
    virtual void ShakeMainCamera(float power, float duration);
    // HudManager's Hud_Passive_Skill (Passive_Skill) tagged to the node, its picture the name
    // ("PassiveSkill/{0}"), shown; nothing without a HUD.
    virtual void ShowPassiveSkillHud(engine::Transform* tag, const std::string& image);
    // EnvironmentManager.hideSceneThings (roadblocks and hazards hidden) and genSceneThings (the
    // stage's roadblock and hazards shown) around a wave spawn; nothing without the manager.
    virtual void hideSceneThings();
    virtual void genSceneThings();
    // --- the stage entry and the speed hooks (GameCtrl)
    // WeatherMgr.AddWeatherEffect for the battle map now loaded.
    virtual void AddWeatherEffect(bool isShow, bool isForce);
    // EnvironmentManager.GetInstance().InitEnvironment(): the loaded scene's hazards set up.
    virtual void InitEnvironment();
    // MainCamera.InitCameraPos and MainCamera.ClearTarget of the battle camera.
    virtual void InitCameraPos();
    virtual void ClearCameraTarget();
    // AnimationInstancingMgr.ToggleAllInstancVisible: every instanced model shown or hidden.
    virtual void ToggleAllInstancVisible(bool visible);
    // --- the battle camera's move to the fight view (MainCamera), which the battle camera of the
    // presentation library replaces. The base stands in for it without a camera: SwitchView
    // starts a move that runs on the physics steps of the player (move_step grows by the step
    // x trackSpeed2 x mSpeedfactor, 3 per second: 1/3 s), a second call starting it again. On
    // arrival: GameCtrl.curGameStatus Fighting, the battle-array view hidden and the fight
    // weather added (recorded), then, unless an inspire-skill choice is pending
    // (ITowerLinks::CheckHasInspireSkill(false)), FightTeam.StartMove(true, true, true) (in
    // RobCity and WorldMap_RobCity "ShowRobCityStartFightAni" and the move 2 s of game time
    // later), and "ShowActiveSkills" with true when the team has active skills.
    virtual void SwitchView(bool bFightView);
    // MainCamera.SetGuesture: the camera's touch gestures on or off (recorded).
    virtual void SetGuesture(bool enable);
    // The base's move to the fight view is under way; its progress (0 to 1).
    bool IsSwitchingFightView() const;
    float FightViewMoveStep() const;
    // The camera calls the base stood in for, oldest first (the last kKept): "SwitchView 1",
    // "SetGuesture 1", "BattleArrayWindow.IsShowArrayView 0", "GameCtrl.AddWeatherEffect 1 1",
    // "ShowRobCityStartFightAni".
    const std::deque<std::string>& CameraCalls() const;
    // The stand-in move's state, shared with its routine (which outlives a replaced seam).
    struct FightViewMove;

    // --- the waves (FightTeam): MainCamera.ResetManual and SetToBattleArraySpeed of the battle
    // camera (nothing without one).
    virtual void ResetManual();
    virtual void SetToBattleArraySpeed(float averageSpeed);
    // EffectMgr.Clear, when the model pool clears all its pools.
    virtual void ClearEffects();
    // --- boss drops (DropCoin, DropItemBox); nothing without the component
    // DropCoin.Fly and DropCoin.DestroyCoin of the coin model's DropCoin.
    virtual void FlyDropCoin(engine::GameObject* coin);
    virtual void DestroyDropCoin(engine::GameObject* coin);
    // The box model's DropItemBox (added when missing): Init(index, start, target, args), then Drop.
    virtual void DropItemBoxAt(engine::GameObject* box, std::int32_t index, engine::Vector3 start,
                               engine::Vector3 target, const std::string& args);
    // What the end of a boss battle waits for its coins: DropCoin.flyTime + clickTime + scaleTime
    // (0 without the drops).
    virtual float DropCoinEndWait();
    // --- the model pool's merge and instancing calls (PoolManager through IPoolBattleLinks)
    // CombineSkinned.TryCombineObject: the base answers as if merged whenever there are parts.
    virtual bool TryCombineObject(engine::GameObject& target,
                                  const std::vector<engine::SkinnedMeshRenderer*>& parts, bool needCombine);
    // AnimationManager.LoadTextAsset; nothing in the base.
    virtual void LoadTextAsset();
    // AnimationInstancingMgr.GatherAnimationIstancing(created, origin); nothing in the base.
    virtual void GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                          engine::IAnimationInstancing& origin);
    // --- the battle camera and the weather
    // MainCamera.SwitchToFightView and SwitchFightViewNoAni(start): the fight view at once.
    virtual void SwitchToFightView();
    virtual void SwitchFightViewNoAni(bool start);
    // MainCamera.SwitchSoldierBagView: the soldier-bag view (1) or the initial view (2).
    virtual void SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim);
    // GameCtrl.ChangeWeather (the weather switched for actionTime seconds), PlaySceneMusic (the
    // weather sound of FightTeam.curWeather) and StopSceneMusic.
    virtual void ChangeWeather(std::int32_t changeWeatherId, float actionTime);
    virtual void PlaySceneMusic();
    virtual void StopSceneMusic();
    // --- the buff manager's effects
    // EffectMgr.FindEffectFromWorldByName: a shown effect object of that name anywhere in the
    // scene (null in the base).
    virtual engine::GameObject* FindEffectFromWorldByName(const std::string& name);
    // --- the stone and ice looks of the control buffs
    // AnimationInstancing.ToogleBuffEffect of the unit's instanced avatar (type 4 stone, 5 ice);
    // nothing without an avatar.
    virtual void ToogleBuffEffect(ICharacter& character, std::int32_t buffType, engine::Texture2D* texture,
                                  bool enable);
    // MainCamera.Remove: the unit is no longer a target of the battle camera (nothing without one).
    virtual void RemoveCameraTarget(ICharacter& target);
    // --- the team skills' and blend events' presentation effects
    // EffectMgr.ShowEffect between two scene nodes with a callback that receives the shown object
    // (none when it could not be shown). The base keeps the id as ShowEffect does and calls back
    // with none.
    virtual void ShowEffectBetweenThen(std::int32_t effectId, engine::Transform* caster,
                                       engine::Transform* target,
                                       std::function<void(engine::GameObject*)> callback);

private:
    std::deque<std::int32_t> m_shown;
    std::shared_ptr<FightViewMove> m_fightView;
};
