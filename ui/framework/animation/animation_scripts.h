#pragma once
// The UI animations' start-up: the component classes templates name, their template fields and
// the script surface (CS.FlittExt, CS.UIAnimationFactory and the kinds, CS.Flitter,
// CS.AOTweenScale, CS.AOTweenBigScale, CS.BigSmall, CS.ShakeAni, CS.UITools, CS.baseItemAnim,
// CS.CanvasGroupAnimation, CS.FadeInOut, CS.SmallToBig).

class ScriptBinder;

namespace UIAnimations {

// Once per process, before the scripts start (from UIFramework::Startup).
void Startup();
void BindScripts(ScriptBinder& b);

}  // namespace UIAnimations
