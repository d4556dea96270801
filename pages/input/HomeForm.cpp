#include "pages/input/HomeForm.h"

#include "model/DataStore.h"

HomeForm::HomeForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeForm"));
}

void HomeForm::RefreshFromData()
{
    ShowInputSource();
}

void HomeForm::RetranslateTexts() {}

void HomeForm::ShowInputSource()
{
    m_shownSource = EditSystem.SysBlock2.mainSource;
}

void HomeForm::Slot_update_focus_PG() {}
