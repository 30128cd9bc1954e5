/*
 * Runs a widget's lifecycle steps in two parts, the UIWidget step and then the matching script
 * function. FindScriptTable has to succeed first; until then the function references are empty and
 * CityScriptTable::Call skips them.
 */
#include "city/city_script_widget.h"

#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"

#include "foundation/patch/patch_hook.h"

bool CityScriptWidget::FindScriptTable() {
    RW_PATCH(CityScriptWidget, FindScriptTable);
    // The object's name picks the table, so it must be set before this runs; renaming the object
    // later does not change the functions already read.
    if (!m_table.Find(GetGameObject()->Name())) return false;
    m_Awake = m_table.Function("Awake");
    m_Start = m_table.Function("Start");
    m_OnDisplay = m_table.Function("OnDisplay");
    m_OnHidle = m_table.Function("OnHidle");
    m_OnEnable = m_table.Function("OnEnable");
    m_OnDisable = m_table.Function("OnDisable");
    m_OnDestroy = m_table.Function("OnDestroy");
    return true;
}

void CityScriptWidget::Start() {
    RW_PATCH(CityScriptWidget, Start);
    UIWidget::Start();
    CityScriptTable::Call(m_Start);
}

void CityScriptWidget::OnDisplay() {
    RW_PATCH(CityScriptWidget, OnDisplay);
    UIWidget::OnDisplay();
    CityScriptTable::Call(m_OnDisplay);
}

void CityScriptWidget::OnHidle() {
    RW_PATCH(CityScriptWidget, OnHidle);
    UIWidget::OnHidle();
    CityScriptTable::Call(m_OnHidle);
}

void CityScriptWidget::OnEnable() {
    RW_PATCH(CityScriptWidget, OnEnable);
    UIWidget::OnEnable();
    CityScriptTable::Call(m_OnEnable);
}

void CityScriptWidget::OnDisable() {
    RW_PATCH(CityScriptWidget, OnDisable);
    UIWidget::OnDisable();
    CityScriptTable::Call(m_OnDisable);
}

void CityScriptWidget::DestroyWithScript() {
    RW_PATCH(CityScriptWidget, DestroyWithScript);
    UIWidget::OnDestroy();
    // The function was read in advance, so it can be called after the widget's own destruction
    // without another table lookup.
    CityScriptTable::Call(m_OnDestroy);
}

engine::PositionConstraint* CityScriptWidget::ActivePositionConstraint(engine::GameObject* go) {
    RW_PATCH_STATIC(CityScriptWidget, ActivePositionConstraint, go);
    // An existing constraint is reused, so repeated calls do not pile up components on the object.
    engine::PositionConstraint* constraint = go->GetComponent<engine::PositionConstraint>();
    if (!constraint) constraint = go->AddComponent<engine::PositionConstraint>();
    constraint->constraintActive = true;
    return constraint;
}
