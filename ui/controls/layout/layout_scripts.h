#pragma once
// The script surface of the layout and input components: CS.UIGesture, CS.CircleLayoutGroup,
// CS.PageScrollRectHelper, CS.JiangyudanPostion, CS.InputFieldSubmit, CS.InputChangeAttribute,
// CS.VoiceChatSay and CS.GameUtility_Expand; and their component classes for templates.

class ScriptBinder;

void BindLayoutControlScripts(ScriptBinder& b);
void RegisterLayoutControlTypes();
