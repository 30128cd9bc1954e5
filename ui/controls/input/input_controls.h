#pragma once
// The input controls' start-up pieces: their script surface (CS.EventTriggerListener,
// CS.NoDragButton, CS.ScaleAnimButton, CS.ScalingButton, CS.LightButton, CS.CMButton with
// CS.enPointEventType, CS.ButtonInterval, CS.ClickReceiver, CS.CreatClickEffect,
// CS.LongPressButton) and the component classes and template fields templates name.

class ScriptBinder;

void BindInputControlScripts(ScriptBinder& b);
void RegisterInputControlTypes();
