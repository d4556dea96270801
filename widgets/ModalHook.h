#pragma once

#include <functional>

class QDialog;

// Every modal dialog the shell opens runs through here, so that a test can answer it without
// a nested event loop.
namespace ModalHook {

using DialogFn = std::function<int(QDialog *dialog)>;

// exec() of the dialog, or the installed hook's answer.
int Run(QDialog *dialog);

// Tests only; an empty function restores exec().
void SetForTests(DialogFn fn);

} // namespace ModalHook
