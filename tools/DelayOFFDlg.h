#pragma once

#include <QDialog>

class QSpinBox;

// The power-off delay dialog (seconds 0..255). While it exists DelayOffDlgInstance points to it,
// so that the main window can pass it the wheel.
class DelayOFFDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DelayOFFDlg(QWidget *parent = nullptr);
    ~DelayOFFDlg() override;

    void StepUp();
    void StepDown();

private:
    QSpinBox *m_spin;
};
