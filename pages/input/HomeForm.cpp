/*
 * Stacks three panels in one grid column and stands between them and the main window. Refresh,
 * translation and clash calls are passed straight on. For the main source and the current preset
 * the page first reads the number from EditSystem under a StoreGuard, then hands it to the panel.
 * ShownSource goes the other way and reads the choice back from the panel's buttons.
 */
#include "pages/input/HomeForm.h"

#include "model/DataStore.h"
#include "pages/input/AudioMix.h"
#include "pages/input/AudioSetDlg.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QStyle>
#include <QStyleOption>

HomeForm::HomeForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeForm"));
    resize(1275, 577);

    m_source = new AudioSetDlg(this);
    m_source->setObjectName(QStringLiteral("widget_inputsource"));
    m_mix = new AudioMix(this);
    m_mix->setObjectName(QStringLiteral("widget_audiomix"));
    m_presets = new MCUPreset_Load_Save_Dlg(this);
    m_presets->setObjectName(QStringLiteral("widget_PG"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Below the panels the style's margin of a window: the page was laid out as one.
    QStyleOption asWindow;
    asWindow.state |= QStyle::State_Window;
    grid->setContentsMargins(0, 0, 0, style()->pixelMetric(QStyle::PM_LayoutBottomMargin, &asWindow, this));
    grid->addWidget(m_source, 0, 0);
    grid->addWidget(m_mix, 1, 0);
    grid->addWidget(m_presets, 2, 0);
    for (int row = 0; row < 3; ++row)
        grid->setRowStretch(row, 3);
    // Equal shares whatever the panels' own sizes would ask for.
    for (QWidget *panel : {static_cast<QWidget *>(m_source), static_cast<QWidget *>(m_mix),
                           static_cast<QWidget *>(m_presets)}) {
        // Ignored makes the grid disregard the panel's height hint, so the equal row stretches
        // decide the heights; the horizontal policy stays as it was.
        QSizePolicy policy = panel->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Ignored);
        panel->setSizePolicy(policy);
    }

    setWindowTitle(tr("Form"));
}

void HomeForm::RefreshFromData()
{
    m_source->RefreshFromData();
    m_mix->RefreshFromData();
    m_presets->UpdatePresetLabels();
}

void HomeForm::RetranslateTexts()
{
    m_source->RetranslateTexts();
    m_mix->RetranslateTexts();
    m_presets->RetranslateTexts();
}

void HomeForm::ShowInputSource()
{
    int source = 0;
    {
        // The guard ends with this block, so the panel call below runs without it.
        StoreGuard guard;
        source = EditSystem.SysBlock2.mainSource;
    }
    m_source->ShowInputSource(source);
}

int HomeForm::ShownSource() const
{
    for (const myPushButton *b : m_source->SourceButtons()) {
        if (b->isChecked())
            return b->mUserValue.toInt();
    }
    // No button is checked, so callers must expect -1 as well as a source number.
    return -1;
}

void HomeForm::UpdateMixClash()
{
    m_mix->UpdateClashStyles();
}

void HomeForm::Slot_update_focus_PG()
{
    int current = 0;
    {
        StoreGuard guard;
        current = CurrentPresetChecked(EditSystem);
    }
    // The index passed on is one lower than the preset number: 1 gives 0, and 0 gives -1.
    m_presets->HighlightPreset(current - 1);
}
