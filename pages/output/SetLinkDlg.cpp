/*
 * Lets the user choose which kinds of value linked channels share, for the input or the output
 * side. SetMode has to run before the dialog is shown, because it picks the side and loads that
 * side's options into the check boxes. Confirming writes the boxes into the options and text in
 * memory, saves both sides through QSettings and accepts; the other two buttons reject without
 * touching either. The window has no frame, so the mouse handlers move it by its top strip,
 * sharing m_dragging and the grab offset.
 */
#include "pages/output/SetLinkDlg.h"

#include "model/DataStore.h"
#include "model/LinkRules.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>

#include <cmath>

namespace {

// Sizes and places in this dialog are design pixels at scale 1.0 and pass through Scaled before
// use.
constexpr int DesignWidth = 318;
constexpr int DesignHeight = 210;
constexpr int DragBand = 30;

// Rounds to the nearest pixel: 11 at a scale of 1.25 is 13.75 and becomes 14.
int Scaled(int v) { return int(std::lround(v * UiScale)); }

QRect ScaledRect(int x, int y, int w, int h)
{
    return QRect(Scaled(x), Scaled(y), Scaled(w), Scaled(h));
}

} // namespace

// QCB_Config is indexed by link option, so constants such as LinkEq and LinkDelay serve as
// subscripts.
struct SetLinkDlg::Form {
    QLabel *QWidget_Title_Label = nullptr;
    QPushButton *QB_CloseDlg = nullptr;
    QLabel *QSetLink_content = nullptr;
    QCheckBox *QCB_Config[LinkOptionCount] = {};
    QPushButton *QB_skip = nullptr;
    QPushButton *QB_next = nullptr;

    void setupUi(QDialog *dlg)
    {
        QWidget_Title_Label = new QLabel(dlg);
        QWidget_Title_Label->setObjectName(QStringLiteral("QWidget_Title_Label"));
        QWidget_Title_Label->setMinimumWidth(Scaled(100));
        QWidget_Title_Label->setGeometry(ScaledRect(11, 1, 281, 21));

        QB_CloseDlg = new QPushButton(dlg);
        QB_CloseDlg->setObjectName(QStringLiteral("QB_CloseDlg"));
        QB_CloseDlg->setGeometry(ScaledRect(294, 5, 16, 16));
        QB_CloseDlg->setFixedSize(Scaled(16), Scaled(16));

        QSetLink_content = new QLabel(dlg);
        QSetLink_content->setObjectName(QStringLiteral("QSetLink_content"));
        QSetLink_content->setWordWrap(true);
        QSetLink_content->setGeometry(ScaledRect(45, 30, 275, 31));

        // Design places, in option order.
        static const int places[LinkOptionCount][4] = {
            {40, 70, 121, 16}, {190, 70, 101, 16}, {190, 130, 121, 16},
            {190, 100, 111, 16}, {40, 130, 121, 16}, {40, 100, 111, 16},
        };
        for (int i = 0; i < LinkOptionCount; ++i) {
            QCB_Config[i] = new QCheckBox(dlg);
            // The number in the name is the option index. The constructor finds the boxes by this
            // name and on_QB_next_clicked checks it again, so the three places must agree.
            QCB_Config[i]->setObjectName(QStringLiteral("QCB_Config%1").arg(i));
            QCB_Config[i]->setGeometry(ScaledRect(places[i][0], places[i][1], places[i][2], places[i][3]));
        }

        QB_skip = new QPushButton(dlg);
        QB_skip->setObjectName(QStringLiteral("QB_skip"));
        QB_skip->setGeometry(ScaledRect(130, 169, 80, 28));
        QB_next = new QPushButton(dlg);
        QB_next->setObjectName(QStringLiteral("QB_next"));
        QB_next->setGeometry(ScaledRect(220, 169, 75, 28));
        for (QPushButton *b : {QB_CloseDlg, QB_skip, QB_next})
            b->setCursor(Qt::PointingHandCursor);
    }
};

SetLinkDlg::SetLinkDlg(QWidget *parent) : QDialog(parent), ui(new Form)
{
    setObjectName(QStringLiteral("SetLinkDlg"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    for (int i = 0; i < LinkOptionCount; ++i)
        m_boxes.append(findChild<QCheckBox *>(QStringLiteral("QCB_Config%1").arg(i)));
    setFixedSize(Scaled(DesignWidth), Scaled(DesignHeight));
    RetranslateTexts();
    // This is what connects the three buttons to their on_..._clicked slots. It matches object
    // names, so it must follow setupUi, and renaming a button or a slot on one side alone leaves
    // that button dead.
    QMetaObject::connectSlotsByName(this);
}

SetLinkDlg::~SetLinkDlg()
{
    delete ui;
}

void SetLinkDlg::RetranslateTexts()
{
    ui->QSetLink_content->setText(tr("请设置需要联调的功能"));
    ui->QCB_Config[LinkEq]->setText(tr("通道EQ"));
    ui->QCB_Config[LinkXover]->setText(tr("分频器"));
    ui->QCB_Config[LinkMute]->setText(tr("通道静音"));
    ui->QCB_Config[LinkPolarity]->setText(tr("通道相位"));
    ui->QCB_Config[LinkGain]->setText(tr("通道音量"));
    ui->QCB_Config[LinkDelay]->setText(tr("通道延时"));
    ui->QB_skip->setText(tr("取消"));
    ui->QB_next->setText(tr("确定"));
}

void SetLinkDlg::SetMode(int mode)
{
    m_mode = mode;
    // The delay option has no box of its own on screen: the others close ranks once.
    if (!m_rearranged) {
        // The moves form a chain: polarity goes to the delay place, gain to the old polarity place
        // and mute to the old gain place. Both old places are read before anything moves, and a
        // second run would shift the boxes again, hence the flag.
        m_rearranged = true;
        QCheckBox *const *box = ui->QCB_Config;
        const QPoint polarityPlace = box[LinkPolarity]->pos();
        const QPoint gainPlace = box[LinkGain]->pos();
        box[LinkPolarity]->move(box[LinkDelay]->pos());
        box[LinkGain]->move(polarityPlace);
        box[LinkMute]->move(gainPlace);
        // Hidden, but still loaded below and read on confirming, so the delay option keeps its
        // present setting.
        box[LinkDelay]->hide();
    }
    const bool input = mode == ChannelKindInput;
    const QString title = input ? tr("输入联调设置") : tr("输出联调设置");
    {
        StoreGuard guard;
        const bool *options = input ? InputLinkOptions : OutputLinkOptions;
        for (int i = 0; i < LinkOptionCount; ++i)
            m_boxes.at(i)->setChecked(options[i]);
    }
    ui->QWidget_Title_Label->setText(title);
    setWindowTitle(title);
}

void SetLinkDlg::on_QB_next_clicked()
{
    const bool input = m_mode == ChannelKindInput;
    QSettings settings(SettingsOrg, SettingsAppSetLink);
    // Must be read before the flag is set to true further down.
    const bool confirmedBefore = settings.value(SettingsKeyBoolSetLink, false).toBool();
    {
        StoreGuard guard;
        QString &text = input ? InputLinkText : OutputLinkText;
        // A reference to the whole array, not a pointer, so the range loop below knows its length.
        bool (&options)[LinkOptionCount] = input ? InputLinkOptions : OutputLinkOptions;
        text.clear();
        for (bool &o : options)
            o = false;
        for (int i = 0; i < LinkOptionCount; ++i) {
            QCheckBox *box = m_boxes.at(i);
            // A checked box adds its index to the text and sets its option, so text and options
            // stay in step: boxes 0 and 3 give "03" with options 0 and 3 true. Unchecked ones keep
            // the false set above.
            if (box && box->objectName() == QStringLiteral("QCB_Config%1").arg(i) && box->isChecked()) {
                text.append(QString::number(i));
                options[i] = true;
            }
        }
        // Until the first confirmation the other side runs on the default, whatever text was
        // read at start; it is saved as the options it has, so the next start keeps them.
        if (!confirmedBefore) {
            if (input)
                OutputLinkText = LinkOptionsToText(OutputLinkOptions);
            else
                InputLinkText = LinkOptionsToText(InputLinkOptions);
        }
        // Both sides are saved whichever one was edited, so the stored pair is complete from the
        // first confirmation on.
        settings.setValue(SettingsKeySetInputLink, InputLinkText);
        settings.setValue(SettingsKeySetOutputLink, OutputLinkText);
    }
    settings.setValue(SettingsKeyBoolSetLink, true);
    accept();
}

void SetLinkDlg::on_QB_skip_clicked()
{
    reject();
}

void SetLinkDlg::on_QB_CloseDlg_clicked()
{
    reject();
}

void SetLinkDlg::mousePressEvent(QMouseEvent *event)
{
    // Presses below the top strip go to QDialog. The offset is taken from the window's corner: a
    // press at (500, 310) on a window at (400, 300) stores (100, 10), and moving the pointer to
    // (520, 330) puts the window at (420, 320).
    if (event->button() == Qt::LeftButton && event->pos().y() < Scaled(DragBand)) {
        m_dragging = true;
        const QPoint offset = event->globalPos() - frameGeometry().topLeft();
        m_dragX = offset.x();
        m_dragY = offset.y();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void SetLinkDlg::mouseMoveEvent(QMouseEvent *event)
{
    // Without a held button nothing is dragged, even if the flag is still set from a press whose
    // release did not arrive.
    if (m_dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - QPoint(m_dragX, m_dragY));
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void SetLinkDlg::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the drag.
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
