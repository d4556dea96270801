#include "tools/AMPDialog.h"

AMPDialog::AMPDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AMPDialog"));
}
