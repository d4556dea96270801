/*
 * Gives a bare dialog its fixed size, flags and title bar widgets, and hands the label and the
 * close button back through the two pointers; the dialog is their parent and deletes them.
 */
#include "tools/SettingsDlgFrame.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

void BuildSettingsFrame(QDialog *dialog, const QString &title, QLabel **titleLabel, QPushButton **closeButton)
{
    dialog->resize(SettingsDlgSize);
    dialog->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    dialog->setWindowTitle(title);
    auto *label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("QWidget_Title_Label"));
    label->setGeometry(7, 4, 200, 21);
    label->setMaximumHeight(25);
    label->setText(title);
    auto *close = new QPushButton(dialog);
    // Nothing is connected here: the click finds its slot through this name, so the dialog has to
    // run connectSlotsByName after this call.
    close->setObjectName(QStringLiteral("QB_CloseDlg"));
    close->setGeometry(257, 6, 16, 16);
    close->setFocusPolicy(Qt::NoFocus);
    close->setContextMenuPolicy(Qt::NoContextMenu);
    close->setCursor(Qt::PointingHandCursor);
    *titleLabel = label;
    *closeButton = close;
}
