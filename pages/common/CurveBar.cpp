/*
 * Turns clicks above the graph into the shared gain step and the per-channel curve flags. A step
 * text passes through ApplyStepText into EqGainStep, held in tenths; a curve button flips its flag
 * and emits updateEQMap. A button finds its flag by its position in curveButtons, so buttons have
 * to be added in channel order.
 */
#include "pages/common/CurveBar.h"

#include "model/DataStore.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/LineButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

CurveBar::CurveBar(uint8_t *flags, int channelCount, QWidget *parent)
    : QWidget(parent), flags(flags), channelCount(channelCount)
{
    grid = new QGridLayout(this);
    row = new QHBoxLayout;
    grid->addLayout(row, 0, 0);

    Label_CurCHName = new QLabel(this);
    Label_CurCHName->setObjectName(QStringLiteral("Label_CurCHName"));
    Label_CurCHName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(Label_CurCHName);

    comboBox_db_step = new ComBoxBtn(this);
    comboBox_db_step->setObjectName(QStringLiteral("comboBox_db_step"));
    row->addWidget(comboBox_db_step);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QLineDlg_Widget = new QWidget(this);
    QLineDlg_Widget->setObjectName(QStringLiteral("QLineDlg_Widget"));

    // The list is filled before the change report is connected, so that filling it leaves the
    // gain step alone.
    FillStepList();
    connect(comboBox_db_step, &QComboBox::currentTextChanged, this,
            &CurveBar::on_comboBox_db_step_currentTextChanged);
    // The user's own choice counts even in the quiet time after a refill.
    connect(comboBox_db_step, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { ApplyStepText(comboBox_db_step->itemText(index)); });
    comboBox_db_step->SetButtonPixmaps(PublicIconPath + QStringLiteral("Dbstep_normal"),
                                       PublicIconPath + QStringLiteral("Dbstep_focus"));
}

void CurveBar::FillStepList()
{
    comboBox_db_step->clear();
    comboBox_db_step->addItems({QStringLiteral("0.1"), QStringLiteral("0.5"), QStringLiteral("1.0")});
}

// Here i picks the colour only; the flag a click changes follows from the order of the calls, so i
// should equal the number of buttons added before.
LineButton *CurveBar::AddCurveButton(int i, int textLeft)
{
    auto *b = new LineButton(QLineDlg_Widget);
    b->SetTextLeft(textLeft);
    b->SetTextColors(QColor(QStringLiteral("#778c9f")), QColor(QStringLiteral("#3798f2")),
                     QColor(ChannelColors[i]));
    connect(b, &QPushButton::clicked, this, &CurveBar::SLOT_Btn_Clicked);
    // A child created under a parent that is already visible stays hidden until it is shown.
    b->show();
    curveButtons.append(b);
    return b;
}

void CurveBar::SLOT_Btn_Clicked()
{
    auto *b = qobject_cast<LineButton *>(sender());
    // A sender that is no LineButton casts to null, which is not in the list and gives -1, so b is
    // not used below.
    const int i = curveButtons.indexOf(b);
    if (i < 0 || i >= channelCount)
        return;
    b->SetSelected(!b->IsSelected());
    flags[i] = b->IsSelected() ? 1 : 0;
    emit updateEQMap();
}

void CurveBar::on_comboBox_db_step_currentTextChanged(const QString &arg1)
{
    if (retranslating)
        return;
    ApplyStepText(arg1);
}

void CurveBar::ApplyStepText(const QString &arg1)
{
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

void CurveBar::RetranslateTexts()
{
    // The flag has to be up before FillStepList, because clearing and refilling report text
    // changes, and the first entry would otherwise set the step to 0.1.
    retranslating = true;
    QTimer::singleShot(RetranslateQuietMs(), this, [this]() { retranslating = false; });
    Label_CurCHName->setText(StepLabelText());
    FillStepList();
    const QString shown = EqGainStep == 5 ? QStringLiteral("0.5")
                          : EqGainStep == 10 ? QStringLiteral("1.0")
                                             : QStringLiteral("0.1");
    // The refilled list stands on its first entry, so the entry for the unchanged EqGainStep is
    // chosen again: 5 shows "0.5", and values other than 5 and 10 show "0.1".
    comboBox_db_step->setCurrentIndex(comboBox_db_step->findText(shown));
    TextsRetranslated();
}
