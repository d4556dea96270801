/*
 * Shows how far a firmware upgrade has come and guards the window against being closed halfway.
 * Each SetProgress call moves the bar, rewrites the text and closes the window at the last step.
 * That close comes from the program and passes closeEvent without a question, while one from the
 * window system needs ConfirmStopUpgrade to agree. Upgrade.UpgradeStepTotal must be set before
 * construction, as the percentage per step is computed once.
 */
#include "tools/UpgradeProcessDlg.h"

#include "link/DataCommunication.h"
#include "model/DataStore.h"
#include "widgets/QMsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

namespace {

constexpr int DragStrip = 150;   // not scaled

} // namespace

UpgradeProcessDlg::UpgradeProcessDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpgradeProcessDlg"));
    resize(330, 228);
    Qlabel_Upgrade_Text = new QLabel(this);
    Qlabel_Upgrade_Text->setObjectName(QStringLiteral("Qlabel_Upgrade_Text"));
    Qlabel_Upgrade_Text->setGeometry(0, 196, 331, 21);
    Qlabel_Upgrade_Text->setAlignment(Qt::AlignCenter);
    Qlabel_Upgrade_Text->setWordWrap(true);
    Qlabel_Upgrade_Text->setText(tr("固件升级中，请勿关闭！"));
    QUpgrade_Bar = new QProgressBar(this);
    QUpgrade_Bar->setObjectName(QStringLiteral("QUpgrade_Bar"));
    QUpgrade_Bar->setGeometry(20, 170, 291, 20);
    QUpgrade_Bar->setTextVisible(false);
    setWindowTitle(tr("固件升级中，请勿关闭"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // Busy until the link has answered twice.
    QUpgrade_Bar->setRange(0, 0);
    const int total = Upgrade.UpgradeStepTotal;
    // With 200 steps each counts 0.5, so step 50 reads 25.00%. A total of 0 gives 0 instead of a
    // division by zero.
    m_percentPerStep = total > 0 ? 100.0 / double(total) : 0.0;
    ScaleToolForm(this, QSize(330, 228));
}

void UpgradeProcessDlg::SetProgress(int step)
{
    const int total = Upgrade.UpgradeStepTotal;
    // Step 2 is stored while the range is still 0 to 0, and the next call finds it and sets the
    // real maximum. With steps 1, 2, 3 the bar stays busy until the call for 3.
    if (QUpgrade_Bar->value() == 2)
        QUpgrade_Bar->setMaximum(total);
    if (step > 1)
        QUpgrade_Bar->setValue(step);
    SetProgressText(QString::number(double(step) * m_percentPerStep, 'f', 2) + QLatin1Char('%'));
    if (step == total)
        close();
}

void UpgradeProcessDlg::SetProgressText(const QString &text)
{
    Qlabel_Upgrade_Text->setText(tr("固件升级中，当前进度：%1").arg(text));
}

bool UpgradeProcessDlg::ConfirmStopUpgrade()
{
    // Either flag alone means that an upgrade is under way.
    if (!UpgradeMode && !UpgradeRunning)
        return true;
    return ShowMsgBox(tr("固件升级尚未完成，中断会使升级失败。确定中断吗？"), MsgKindWarning,
                      MsgLayoutYesNo, 0)
           == 1;
}

void UpgradeProcessDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A custom widget has to draw PE_Widget itself for a style sheet background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void UpgradeProcessDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape would end the window while the images are still on their way.
    if (event->key() == Qt::Key_Escape) {
        // QDialog answers Escape with reject(), which hides the window without a closeEvent, so
        // the question asked there would be skipped.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UpgradeProcessDlg::closeEvent(QCloseEvent *event)
{
    // The program closes the window itself at the end; a close from the window system is the
    // user's, and during an upgrade it is asked first and then gives the upgrade up.
    if (event->spontaneous()) {
        if (!ConfirmStopUpgrade()) {
            event->ignore();
            return;
        }
        emit closeUSB(true);
    }
    QDialog::closeEvent(event);
}

void UpgradeProcessDlg::mousePressEvent(QMouseEvent *event)
{
    m_drag.Press(this, event, DragStrip);
    QDialog::mousePressEvent(event);
}

void UpgradeProcessDlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.Move(this, event);
    QDialog::mouseMoveEvent(event);
}

void UpgradeProcessDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(event);
}
