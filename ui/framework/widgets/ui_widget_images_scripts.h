#pragma once
// The widget's image setters and ImageFormatType for the scripts (part of UIWidget's surface).

class ScriptBinder;

void BindWidgetImageScripts(ScriptBinder& b);
