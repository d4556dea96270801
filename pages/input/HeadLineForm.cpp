#include "pages/input/HeadLineForm.h"

#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "widgets/LineButton.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

HeadLineForm::HeadLineForm(QWidget *parent) : CurveBar(InputCurveFlags, InputChannelCount, parent)
{
    setObjectName(QStringLiteral("HeadLineForm"));
    resize(926, 29);
    grid->setSpacing(6);
    grid->setContentsMargins(9, 0, 0, 0);
    Label_CurCHName->setText(StepLabelText());
    row->addWidget(QLineDlg_Widget, 1);

    auto *buttons = new QHBoxLayout(QLineDlg_Widget);
    buttons->setSpacing(3);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < InputChannelCount; ++i) {
        LineButton *b = AddCurveButton(i, 10);
        b->setObjectName(QStringLiteral("QCurveBtn_") + QString::number(i));
        buttons->addWidget(b);
    }
    UpdateButtonTexts();
    // 850 wide where the bar has the room; a longer step label (English) may take a little of
    // it, rather than push the last curve buttons out of the page.
    QLineDlg_Widget->setMaximumWidth(int(850 * UiScale));
    QLineDlg_Widget->setMinimumWidth(qMin(750, int(850 * UiScale)));
    QLineDlg_Widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString HeadLineForm::StepLabelText() const
{
    return tr("EQ增益步径");
}

int HeadLineForm::RetranslateQuietMs() const
{
    return TimeScale::Ms(1000);
}

void HeadLineForm::TextsRetranslated()
{
    UpdateButtonTexts();
}

void HeadLineForm::UpdateButtonTexts()
{
    for (int i = 0; i < curveButtons.size(); ++i) {
        LineButton *b = curveButtons.at(i);
        b->SetButtonText(InputChannelShortNames[i]);
        // Widths by language; 0 leaves the width as it is (free, or set earlier).
        int width = 0;
        if (i >= 3 && i <= 11)
            width = LanguageId == 2 ? 42 : 38;
        else if (i >= 12 && i <= 14)
            width = LanguageId == 2 ? 0 : 42;
        else if (i >= 15)
            width = LanguageId == 2 ? 65 : 55;

        // No button gets narrower than its text: the dot and offset on the left, a little room
        // on the right. Where the bar is short of room ("Bluetooth" in English at 1.0, the
        // untranslated AUX names in Japanese), the buttons with room to spare give it up.
        QFont font;
        font.setPixelSize(b->FontPixelSize());
        const int need = QFontMetrics(font).horizontalAdvance(b->ShownText()) + b->TextLeft() + 4;
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
        if (width > 0) {
            // The set width where the bar has the room for it.
            b->setMinimumWidth(0);
            b->setMaximumWidth(qMax(need, int(width * UiScale)));
            b->setMinimumWidth(need);
        } else {
            // Free, or a width set by an earlier language, which stays.
            if (b->maximumWidth() != QWIDGETSIZE_MAX && b->maximumWidth() < need)
                b->setMaximumWidth(need);
            b->setMinimumWidth(need);
        }
    }
}
