#pragma once

#include <QSize>

class QDialog;
class QLabel;
class QPushButton;
class QString;

// The common frame of the small settings dialogs: design size, window flags, the title label
// (also the window title) and the close button, which runs the dialog's on_QB_CloseDlg_clicked.
constexpr QSize SettingsDlgSize(280, 188);

void BuildSettingsFrame(QDialog *dialog, const QString &title, QLabel **titleLabel, QPushButton **closeButton);
