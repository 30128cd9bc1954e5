#pragma once
// The reusing lists' start-up pieces: their script surface (CS.QuixListViewBase and the lists built
// on it, CS.QuixListViewItem, CS.LuaListItem, CS.QuixScrollRect) and the component classes that
// templates name.

class ScriptBinder;

void BindListControlScripts(ScriptBinder& b);
void RegisterListControlTypes();
