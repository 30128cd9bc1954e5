#pragma once
// The fields a window template's "WindowBase" entry may give (layer by name, flags, the open
// animation, the model depth).

#include <string>

// For the entries of `type` (WindowBase or a class derived from it).
void RegisterWindowTemplateFields(const std::string& type = "WindowBase");
