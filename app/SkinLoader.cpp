/*
 * Turns a skin number into the application's look. LoadTheme looks up the skin's folder in
 * ThemeList, reads the style sheet from the resources, scales its pixel sizes by UiScale and then
 * sets the shared icon paths. UiScale and ThemeList therefore have to be filled before it runs,
 * and code that builds icon names from the paths has to run after it.
 */
#include "app/SkinLoader.h"

#include "model/DataStore.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

QString ScaleStyleSheetPixels(const QString &sheet, float scale)
{
    if (scale == 1.0f)
        return sheet;
    static const QRegularExpression sizePattern(QStringLiteral("(\\d+)px"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString out = sheet;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch m = sizePattern.match(out, from);
        if (!m.hasMatch())
            break;
        bool ok = false;
        const qlonglong digits = m.captured(1).toLongLong(&ok);
        // The product is checked as a double before qRound makes an int of it, since a value
        // beyond the int range could not be converted. A run of digits too long for 64 bits fails
        // in toLongLong and takes the same way out.
        const double scaled = ok ? double(digits) * double(scale) : 0.0;
        if (!ok || scaled > 2147483647.0 || scaled < -2147483647.0) {
            // A size too large to be meant: leave it as written.
            from = m.capturedEnd(0);
            continue;
        }
        // At scale 1.2, "13px" gives 15.6 and becomes "16px".
        const QString number = QString::number(qRound(static_cast<float>(digits) * scale));
        out.replace(m.capturedStart(1), m.capturedLength(1), number);
        // Resume at the "x" of the px that follows the new number.
        from = m.capturedStart(1) + number.size() + 1;
    }
    return out;
}

QString ThemeFolder(int skinId)
{
    QString folder;
    for (const QStringList &entry : ThemeList) {
        if (entry.size() < 2)
            continue;
        bool ok = false;
        const int id = entry.at(0).toInt(&ok, 10);
        // The search goes on after a match, so of several entries with the same number the last
        // one counts.
        if (ok && id == skinId)
            folder = entry.at(1);
    }
    return folder;
}

void LoadTheme(int skinId)
{
    const QString folder = ThemeFolder(skinId);
    if (folder.isEmpty())
        return;

    QFile file(QStringLiteral(":/Theme/%1/MainStyle.qss").arg(folder));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        // Text from the first zero byte on is dropped before decoding.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        // The sheet is UTF-8; reading it as such keeps its Chinese font names intact.
        const QString sheet = QString::fromUtf8(bytes);
        qApp->setStyleSheet(ScaleStyleSheetPixels(sheet, UiScale));
        file.close();
    }

    ThemePath = QStringLiteral(":/Theme/%1/").arg(folder);
    PublicIconPath = ThemePath + QStringLiteral("Public/");
    OutputIconPath = ThemePath + QStringLiteral("Output/");
    InputIconPath = ThemePath + QStringLiteral("InputMusic/");
}
