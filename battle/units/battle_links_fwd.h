#pragma once
// The names the battle seams pass around, declared only: the engine's scene classes, the units'
// contracts, the rows and battle classes, and the seams themselves (battle/units/i_*_links.h).

namespace engine {
class Camera;
class GameObject;
class IAnimationInstancing;
class Material;
class Renderer;
class SkinnedMeshRenderer;
class Slider;
class Texture2D;
class Transform;
}  // namespace engine

class ICaster;
class ICharacter;
class Projectile;
class skill;
class hero;
class BuffManager;
class BuffPanel;
class SkillAnimatorEvent;
class SkillReleaser;
class Buff;
class FindTargetRangeType;
class TDAppointhero;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;

class IBattleFlowLinks;
class IFastQuadTreeIndex;
class ITargetingLinks;
class ISkillsLinks;
class IBuffsLinks;
class IPresentationLinks;
class IReplayLinks;
class ITowerLinks;
class ITroopFlowLinks;
class ISimulationLinks;
class IAudioLinks;
class IUIControlsLinks;
class IUIFrameworkLinks;
class IBootLinks;
