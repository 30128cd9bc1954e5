#pragma once
// The text controls' start-up: the component classes templates name and the script surface of
// the chat label, the number fonts and the text effects. Once, after UIControls::Startup.

namespace TextControls {

void Startup();

}  // namespace TextControls
