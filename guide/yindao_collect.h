#pragma once
// A window template's list of guides: queued with the scripts' guide queue ("YindaoMgr".
// "ShowQueueYindao") when enabled with SelfCheck, and gathered by the window base with every other
// collector of the window.

#include <string>

#include "platform/core/mono_behaviour.h"
#include "ui/framework/ui_links.h"

class ScriptBinder;

class YindaoCollect : public engine::MonoBehaviour, public IGuideCollect {
public:
    YindaoCollect() = default;
    YindaoCollect(const YindaoCollect& other) = default;

    // yindaoIds without the ids of filterIds, joined by ",".
    std::string getCollectIds() const override;
    void initLogic();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void BindScript(ScriptBinder& b);

    std::string yindaoIds;
    std::string filterIds;
    bool SelfCheck = false;
};
