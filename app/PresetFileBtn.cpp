#include "app/PresetFileBtn.h"

PresetFileBtn::PresetFileBtn(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PresetFileBtn::EnableDeviceActions(bool linked)
{
    m_deviceActions = linked;
}

void PresetFileBtn::RetranslateMenu() {}

void PresetFileBtn::SaveAllPresetFile() {}
