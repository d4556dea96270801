#pragma once

#include "tools/ToolForm.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The modal progress window of a firmware upgrade. Its scale is the split's step total, so it
// is built only after a successful split. It has no button; it ends at the last step, when the
// main window closes it, or when the user confirms stopping the upgrade.
class UpgradeProcessDlg : public QDialog
{
    Q_OBJECT

public:
    explicit UpgradeProcessDlg(QWidget *parent = nullptr);

    void SetProgress(int step);
    void SetProgressText(const QString &text);

    // Asks whether an upgrade under way may be given up; true at once when none runs.
    static bool ConfirmStopUpgrade();

    QLabel *Qlabel_Upgrade_Text = nullptr;
    QProgressBar *QUpgrade_Bar = nullptr;

signals:
    // Asks the main window to drop the link (the user gave up the upgrade).
    void closeUSB(bool showNotice);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_percentPerStep = 0.0;
    FramelessDrag m_drag;
};
