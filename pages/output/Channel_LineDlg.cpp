#include "pages/output/Channel_LineDlg.h"

#include "model/DataStore.h"
#include "widgets/LineButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

Channel_LineDlg::Channel_LineDlg(QWidget *parent) : CurveBar(OutputCurveFlags, OutputChannelCount, parent)
{
    setObjectName(QStringLiteral("Channel_LineDlg"));
    grid->setContentsMargins(grid->contentsMargins().left(), 0, 0, 0);
    Label_CurCHName->setText(StepLabelText());
    QLineDlg_Widget->setMinimumWidth(750);
    row->addWidget(QLineDlg_Widget);

    // The buttons fill their widget, 58 apart: the spacer before it keeps them clear of the
    // step choice, and gives way where the step label is long (Japanese), so that the last
    // button still ends inside the bar.
    constexpr int Pitch = 58;
    constexpr int ButtonWidth = 55;
    for (int i = 0; i < OutputChannelCount; ++i) {
        LineButton *button = AddCurveButton(i, 12);
        button->setObjectName(QStringLiteral("QLine_CH") + QString::number(i + 1));
        // Design units: the main window scales every child's geometry once at start.
        button->setGeometry(QRect(Pitch * i, 2, ButtonWidth, 20));
        button->SetButtonText(QStringLiteral("CH-") + QString::number(i + 1));
        button->SetSelected(OutputCurveFlags[i] != 0);
    }
    QLineDlg_Widget->setFixedWidth(int(((OutputChannelCount - 1) * Pitch + ButtonWidth) * UiScale));
}

QString Channel_LineDlg::StepLabelText() const
{
    return tr("EQ增益步径");
}

// Not scaled by the test time factor, unlike the input bar's.
int Channel_LineDlg::RetranslateQuietMs() const
{
    return 1000;
}
