#pragma once

// Locking the sound in the lock dialog as the user does: a password, then OK.

#include "app/Zelvan.h"
#include "tools/EncryPwd_Dlg.h"
#include "widgets/ModalHook.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace widgethelpers {

// Opens the lock dialog from the main window's lock button and answers it; every other dialog
// is rejected meanwhile. Afterwards no dialog is answered (the caller sets its own answers).
inline void LockInTheDialog(Zelvan &w)
{
    ModalHook::SetForTests([](QDialog *d) {
        auto *dlg = qobject_cast<EncryPwd_Dlg *>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->show();
        QTest::keyClicks(dlg->QEdit_Encry, QStringLiteral("ab12cd"));
        QTest::mouseClick(dlg->QB_next, Qt::LeftButton);
        return dlg->result();
    });
    w.on_QBtn_Encry_clicked();
    ModalHook::SetForTests({});
}

} // namespace widgethelpers
