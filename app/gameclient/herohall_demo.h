#pragma once
// The demo hero hall (not a battle): a turntable of four tables in front of the hall camera, two
// of them holding demo heroes, the scripts' "QunyingHallMgr" with the material paths and a recorder
// of the hall's messages; a drag, a tap on a table and a tap on a hero are injected as touches,
// and the hall runs on until the rings have turned. Its line:
// "herohall: tables=<n> current=<k> snaps=<n> selected=<k> ring=<exp> complete=<n> messages=<n>".

#include <functional>
#include <string>

namespace gameclient {

// Runs the hall in a fresh client session over `content`; the line (empty when the hall could not
// be set up).
// setUp runs once the hall's scene stands, before the drag; false from it ends the run there (an
// empty line).
std::string RunHeroHall(const std::string& content, const std::function<bool()>& setUp = {});

}  // namespace gameclient
