#pragma once
// The script surface and template types of the views shown inside windows: render order and
// particle clipping, model views, showcase scenes and the story video.

class ScriptBinder;

namespace UIViews {

void BindScripts(ScriptBinder& b);
// Registers the component types templates name; once.
void Startup();

}  // namespace UIViews
