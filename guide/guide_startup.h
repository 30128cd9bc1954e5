#pragma once
// The guide's start-up: its components known by name, config makes its step configs through the
// guide's maker, and the scripts see every guide class (they build and install the guide
// themselves).

class DataManager;
class ScriptBinder;

namespace Game::Guide {

class GuideStartup {
public:
    GuideStartup() = delete;

    // DataManager.GetCuideCfg makes one GuideCfg per worldMapGuide row from now on.
    static void InstallCfgMaker(DataManager& dm);
    // The framework's classes and the game's guide classes.
    static void BindScripts(ScriptBinder& b);
    // The guide's component classes by name, and BindScripts for every script environment made
    // from now on (once a process); the guide's city link answered by the own city.
    static void Startup();
    // The guide's components by name, with their template fields: tags, masks, queues and the
    // presenters, so window templates and the guide canvas can hold them and the scripts can ask for
    // them by name. Once is enough; again does nothing.
    static void RegisterTemplateTypes();
};

}  // namespace Game::Guide
