#pragma once
// The views' start-up: the component classes and template fields they bring, and their script
// surface.

class ScriptBinder;

namespace UIViews {

// The radar chart's component class and its template fields. Once, at start-up.
void RegisterViewTypes();
// RenderProperty, ImageMatching and LongestCommonSubsequence for the scripts.
void BindViewScripts(ScriptBinder& b);

}  // namespace UIViews
