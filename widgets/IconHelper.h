#pragma once

#include <QFont>
#include <QObject>

class QAbstractButton;
class QLabel;

// Puts single characters of an icon font on labels and buttons.
class IconHelper : public QObject
{
    Q_OBJECT
public:
    IconHelper();

    void SetIcon(QLabel *label, QChar character, int pointSize);
    void SetIcon(QAbstractButton *button, QChar character, int pointSize);

    // False when the icon font could not be registered; the default font is used then.
    bool HasIconFont() const { return m_hasIconFont; }
    QFont IconFont() const { return m_iconFont; }

private:
    QFont m_iconFont;
    bool m_hasIconFont = false;
};
