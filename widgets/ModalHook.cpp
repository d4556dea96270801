/*
 * Runs dialogs through a replaceable function that is empty at start, which means exec(); a null
 * dialog counts as rejected.
 */
#include "widgets/ModalHook.h"

#include <QDialog>

namespace {

ModalHook::DialogFn &Hook()
{
    static ModalHook::DialogFn hook;
    return hook;
}

} // namespace

namespace ModalHook {

int Run(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (Hook())
        return Hook()(dialog);
    return dialog->exec();
}

void SetForTests(DialogFn fn)
{
    Hook() = std::move(fn);
}

} // namespace ModalHook
