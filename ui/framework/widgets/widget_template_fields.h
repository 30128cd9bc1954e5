#pragma once
// The fields a template may give a widget and the engine parts that widgets drive: the widget's
// "array" (its slots in key order, each "path:Type" or null), the animation component
// ("DOTweenAnimation": kind by name, end values, duration, delay, ease by name, loops, loop type,
// independent update, auto play) and the layout groups' spacing, alignment and cell size.

void RegisterWidgetTemplateFields();
