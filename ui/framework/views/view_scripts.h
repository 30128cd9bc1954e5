#pragma once
// The views' start-up: the component classes and template fields they bring (render order and
// particle clipping, model views, showcase scenes, the story video, the radar chart), and their
// script surface (with the sticker lookup).

class ScriptBinder;

namespace UIViews {

void BindScripts(ScriptBinder& b);
// Registers the component types and template fields templates name; once.
void Startup();

}  // namespace UIViews
