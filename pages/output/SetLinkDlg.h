#pragma once

#include <QDialog>

// The modal link-settings dialog of the input or output side.
class SetLinkDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SetLinkDlg(QWidget *parent = nullptr);

    // 3 selects the input side, any other value the output side.
    void SetMode(int mode);
    int Mode() const { return m_mode; }

private:
    int m_mode = 4;
};
