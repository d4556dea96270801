#pragma once

#include <QDialog>

// The tuning-lock dialog: exec() is Accepted after a lock, an unlock or a cleared lock.
class EncryPwd_Dlg : public QDialog
{
    Q_OBJECT

public:
    explicit EncryPwd_Dlg(QWidget *parent = nullptr);
};
