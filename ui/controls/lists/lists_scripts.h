#pragma once
// The script surface of the list and scroll views, and the widget binder's list setters.

class ScriptBinder;

void BindListScripts(ScriptBinder& b);
// The scroll view components by name, for templates. Once, at start-up.
void RegisterScrollViewTypes();
