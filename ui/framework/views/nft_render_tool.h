#pragma once
// A template's camera for the scripts' collectible pictures: NFTRenderTool only holds RtCamera,
// set on the template and read by the scripts.

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

class ScriptBinder;

class NFTRenderTool : public engine::MonoBehaviour {
public:
    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::Camera> RtCamera;
};
