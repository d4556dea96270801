#include "pages/input/HeadLineForm.h"

#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/LineButton.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

#include <cmath>

namespace {

// Ignores the step list's change reports while it is refilled after a language change.
constexpr int RetranslateQuietMs = 1000;

QStringList StepTexts()
{
    return {QStringLiteral("0.1"), QStringLiteral("0.5"), QStringLiteral("1.0")};
}

} // namespace

HeadLineForm::HeadLineForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HeadLineForm"));
    resize(926, 29);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(9, 0, 0, 0);
    auto *row = new QHBoxLayout;

    Label_CurCHName = new QLabel(this);
    Label_CurCHName->setObjectName(QStringLiteral("Label_CurCHName"));
    Label_CurCHName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_CurCHName->setText(tr("EQ增益步径"));
    row->addWidget(Label_CurCHName);

    comboBox_db_step = new ComBoxBtn(this);
    comboBox_db_step->setObjectName(QStringLiteral("comboBox_db_step"));
    comboBox_db_step->addItems(StepTexts());
    comboBox_db_step->setCurrentIndex(0);
    row->addWidget(comboBox_db_step);

    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QLineDlg_Widget = new QWidget(this);
    QLineDlg_Widget->setObjectName(QStringLiteral("QLineDlg_Widget"));
    row->addWidget(QLineDlg_Widget, 1);
    grid->addLayout(row, 0, 0);

    // Connected only now, so that filling the list leaves the gain step alone.
    connect(comboBox_db_step, &QComboBox::currentTextChanged, this,
            &HeadLineForm::on_comboBox_db_step_currentTextChanged);
    linePath = ThemePath + QStringLiteral("ChannelLine/");
    InitButtons();
}

void HeadLineForm::InitButtons()
{
    retranslating = false;
    comboBox_db_step->SetButtonPixmaps(PublicIconPath + QStringLiteral("Dbstep_normal"),
                                       PublicIconPath + QStringLiteral("Dbstep_focus"));
    auto *buttons = new QHBoxLayout(QLineDlg_Widget);
    buttons->setSpacing(3);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < InputChannelCount; ++i) {
        auto *b = new LineButton(QLineDlg_Widget);
        b->setObjectName(QStringLiteral("QCurveBtn_") + QString::number(i));
        b->SetTextLeft(10);
        b->SetTextColors(QColor(QStringLiteral("#778c9f")), QColor(QStringLiteral("#3798f2")),
                         QColor(ChannelColors[i]));
        connect(b, &QPushButton::clicked, this, &HeadLineForm::SLOT_Btn_Clicked);
        b->show();
        buttons->addWidget(b);
        curveButtons.append(b);
    }
    UpdateButtonTexts();
    // 850 wide where the bar has the room; a longer step label (English) may take a little of
    // it, rather than push the last curve buttons out of the page.
    QLineDlg_Widget->setMaximumWidth(int(850 * UiScale));
    QLineDlg_Widget->setMinimumWidth(qMin(750, int(850 * UiScale)));
    QLineDlg_Widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void HeadLineForm::UpdateButtonTexts()
{
    for (int i = 0; i < curveButtons.size(); ++i) {
        LineButton *b = curveButtons.at(i);
        b->SetButtonText(InputChannelShortNames[i]);
        // Widths by language; 0 leaves the width as it is (free, or fixed earlier).
        int width = 0;
        if (i >= 3 && i <= 11)
            width = LanguageId == 2 ? 42 : 38;
        else if (i >= 12 && i <= 14)
            width = LanguageId == 2 ? 0 : 42;
        else if (i >= 15)
            width = LanguageId == 2 ? 65 : 55;
        if (width > 0) {
            b->setFixedWidth(int(width * UiScale));
        } else if (b->minimumWidth() != b->maximumWidth()) {
            // A free width: when the bar is short of room, the shorter names give way first.
            QFont font;
            font.setPixelSize(b->FontPixelSize());
            b->setMinimumWidth(QFontMetrics(font).horizontalAdvance(b->ShownText()) + b->TextLeft() + 8);
        }
    }
}

void HeadLineForm::SLOT_Btn_Clicked()
{
    auto *b = qobject_cast<LineButton *>(sender());
    const int i = curveButtons.indexOf(b);
    if (i < 0 || i >= InputChannelCount)
        return;
    b->SetSelected(!b->IsSelected());
    InputCurveFlags[i] = b->IsSelected() ? 1 : 0;
    emit updateEQMap();
}

void HeadLineForm::on_comboBox_db_step_currentTextChanged(const QString &arg1)
{
    if (retranslating)
        return;
    bool ok = false;
    const double step = arg1.toDouble(&ok);
    if (!ok)
        return;
    const int tenths = int(step * 10);
    if (tenths != EqGainStep)
        EqGainStep = tenths;
}

void HeadLineForm::RetranslateTexts()
{
    retranslating = true;
    QTimer::singleShot(TimeScale::Ms(RetranslateQuietMs), this, [this]() { retranslating = false; });
    Label_CurCHName->setText(tr("EQ增益步径"));
    comboBox_db_step->clear();
    comboBox_db_step->addItems(StepTexts());
    const QString shown = EqGainStep == 5 ? QStringLiteral("0.5")
                          : EqGainStep == 10 ? QStringLiteral("1.0")
                                             : QStringLiteral("0.1");
    comboBox_db_step->setCurrentIndex(StepTexts().indexOf(shown));
    UpdateButtonTexts();
}
