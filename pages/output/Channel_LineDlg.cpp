#include "pages/output/Channel_LineDlg.h"

#include "model/DataStore.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/LineButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

namespace {

int Scaled(int v)
{
    return int(v * UiScale);
}

} // namespace

Channel_LineDlg::Channel_LineDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Channel_LineDlg"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(grid->contentsMargins().left(), 0, 0, 0);
    auto *row = new QHBoxLayout;
    grid->addLayout(row, 0, 0);

    Label_CurCHName = new QLabel(this);
    Label_CurCHName->setObjectName(QStringLiteral("Label_CurCHName"));
    Label_CurCHName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_CurCHName->setText(tr("EQ增益步径"));
    row->addWidget(Label_CurCHName);

    comboBox_db_step = new ComBoxBtn(this);
    comboBox_db_step->setObjectName(QStringLiteral("comboBox_db_step"));
    row->addWidget(comboBox_db_step);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QLineDlg_Widget = new QWidget(this);
    QLineDlg_Widget->setObjectName(QStringLiteral("QLineDlg_Widget"));
    QLineDlg_Widget->setMinimumWidth(750);
    row->addWidget(QLineDlg_Widget);

    // The list is filled before the slots are connected, so that filling it leaves the step alone.
    FillStepList();
    QMetaObject::connectSlotsByName(this);
    InitButtons();
}

void Channel_LineDlg::FillStepList()
{
    comboBox_db_step->clear();
    comboBox_db_step->addItems({QStringLiteral("0.1"), QStringLiteral("0.5"), QStringLiteral("1.0")});
}

void Channel_LineDlg::InitButtons()
{
    retranslating = false;
    comboBox_db_step->SetButtonPixmaps(PublicIconPath + QStringLiteral("Dbstep_normal"),
                                       PublicIconPath + QStringLiteral("Dbstep_focus"));
    for (int i = 0; i < OutputChannelCount; ++i) {
        auto *button = new LineButton(QLineDlg_Widget);
        button->setObjectName(QStringLiteral("QLine_CH") + QString::number(i + 1));
        // Design units: the main window scales every child's geometry once at start.
        button->setGeometry(QRect(QPoint(20 + 58 * i, 2), QPoint(74 + 58 * i, 21)));
        button->SetButtonText(QStringLiteral("CH-") + QString::number(i + 1));
        button->SetTextLeft(12);
        button->SetTextColors(QColor(QStringLiteral("#778c9f")), QColor(QStringLiteral("#3798f2")),
                              QColor(ChannelColors[i]));
        button->SetSelected(OutputCurveFlags[i] != 0);
        connect(button, &LineButton::clicked, this, &Channel_LineDlg::SLOT_Btn_Clicked);
        button->show();
        curveButtons.append(button);
    }
    QLineDlg_Widget->setFixedWidth(Scaled(837));
}

void Channel_LineDlg::SLOT_Btn_Clicked()
{
    auto *button = qobject_cast<LineButton *>(sender());
    const int ch = curveButtons.indexOf(button);
    if (ch < 0)
        return;
    button->SetSelected(!button->IsSelected());
    OutputCurveFlags[ch] = button->IsSelected() ? 1 : 0;
    emit updateEQMap();
}

void Channel_LineDlg::on_comboBox_db_step_currentTextChanged(const QString &arg1)
{
    if (retranslating)
        return;
    bool ok = false;
    const double step = arg1.toDouble(&ok);
    if (!ok)
        return;
    const int tenths = qRound(step * 10);
    if (tenths != 1 && tenths != 5 && tenths != 10)
        return;
    if (EqGainStep != tenths)
        EqGainStep = tenths;
}

void Channel_LineDlg::RetranslateTexts()
{
    retranslating = true;
    QTimer::singleShot(1000, this, [this]() { retranslating = false; });
    Label_CurCHName->setText(tr("EQ增益步径"));
    FillStepList();
    const QString shown = EqGainStep == 5 ? QStringLiteral("0.5")
                          : EqGainStep == 10 ? QStringLiteral("1.0")
                                             : QStringLiteral("0.1");
    comboBox_db_step->setCurrentIndex(comboBox_db_step->findText(shown));
}
