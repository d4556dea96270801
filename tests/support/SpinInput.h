#pragma once

// Typing into the program's spin boxes as a user does.

#include "widgets/NumSpin.h"

#include <QLineEdit>
#include <QString>
#include <QtTest>

namespace widgethelpers {

// A click into the spin box's entry, the text over what it held, then Return.
inline void ClickAndType(NumSpin *spin, const QString &text)
{
    QTest::mouseClick(spin->Editor(), Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    spin->Editor()->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

} // namespace widgethelpers
