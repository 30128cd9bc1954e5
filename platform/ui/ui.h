#pragma once
// The UI canvas: rect transforms, canvases and scalers, graphics, selectables, sliders, buttons, input fields
// and layouts.

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_behaviour.h"
