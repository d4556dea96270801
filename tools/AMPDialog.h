#pragma once

#include <QDialog>

// The built-in amplifier dialog.
class AMPDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AMPDialog(QWidget *parent = nullptr);
};
