#pragma once
// The demo's Castle shows the demo template through a PrefabShowControl, and logs
// "Castle shows <template path>" each time the instance is placed.

namespace gameclient {

// Needs the demo scene loaded; false when it has no Castle.
bool ShowTemplateOnCastle();

}  // namespace gameclient
