/*
 * Registers the icon font and sets it, with a single character as text, on labels and buttons. The
 * calls share one QFont, so a point size given once stays for later calls that pass 0 or less.
 */
#include "widgets/IconHelper.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>

// Create it after the application object, which becomes its parent and deletes it.
IconHelper::IconHelper()
    : QObject(QCoreApplication::instance())
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Theme/fontawesome-webfont.ttf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    // Without the font file the characters show in the default font; nothing else depends on it.
    if (!families.isEmpty()) {
        m_iconFont = QFont(families.first());
        m_hasIconFont = true;
    }
}

void IconHelper::SetIcon(QLabel *label, QChar character, int pointSize)
{
    if (!label)
        return;
    if (pointSize > 0)
        m_iconFont.setPointSize(pointSize);
    label->setFont(m_iconFont);
    label->setText(QString(character));
}

void IconHelper::SetIcon(QAbstractButton *button, QChar character, int pointSize)
{
    if (!button)
        return;
    if (pointSize > 0)
        m_iconFont.setPointSize(pointSize);
    button->setFont(m_iconFont);
    button->setText(QString(character));
}
