// skinpaint <output folder> <MainStyle.qss>
// Paints every picture of SkinPictures.h as a PNG under <output>/Theme/Default/ and writes
// <output>/skin.qrc listing them together with the style sheet.

#include "resources/skinpaint/SkinArt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

// Returns 2 for a wrong argument count, 1 when an input or output step fails and 0 on success. A
// failure ends the run at once, leaving the PNGs already written in place.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so the default must be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: skinpaint <output folder> <MainStyle.qss>\n");
        return 2;
    }
    const QDir out(args.at(1));
    // Made absolute because a relative path in a .qrc is resolved against the .qrc's folder, not
    // the working directory.
    const QString qss = QFileInfo(args.at(2)).absoluteFilePath();
    if (!QFileInfo::exists(qss)) {
        std::fprintf(stderr, "skinpaint: no style sheet at %s\n", qPrintable(qss));
        return 1;
    }

    // A repeated name would overwrite the earlier PNG and list the same alias twice.
    QSet<QString> seen;
    QStringList entries;
    for (const Skin::Picture &picture : Skin::kPictures) {
        const QString name = QString::fromUtf8(picture.name);
        if (seen.contains(name)) {
            std::fprintf(stderr, "skinpaint: %s is listed twice\n", picture.name);
            return 1;
        }
        seen.insert(name);
        const QString relative = QStringLiteral("Theme/Default/") + name + QStringLiteral(".png");
        const QString file = out.filePath(relative);
        // The folder is taken from the full file path because a name may contain slashes: "a/b"
        // needs Theme/Default/a.
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            std::fprintf(stderr, "skinpaint: cannot create the folder of %s\n", qPrintable(file));
            return 1;
        }
        const QImage image = PaintSkinPicture(picture);
        if (image.isNull() || !image.save(file, "PNG")) {
            std::fprintf(stderr, "skinpaint: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Both values go into one arg() call, so a "%1" inside a path is not mistaken for a
        // placeholder.
        entries << QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(relative, QFileInfo(file).absoluteFilePath());
    }

    // QSaveFile writes to a temporary file, and an existing skin.qrc is replaced only by a
    // successful commit().
    QSaveFile qrc(out.filePath(QStringLiteral("skin.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "skinpaint: cannot write skin.qrc\n");
        return 1;
    }
    QTextStream ts(&qrc);
    ts.setCodec("UTF-8");
    ts << "<RCC>\n  <qresource prefix=\"/\">\n";
    ts << QStringLiteral("    <file alias=\"Theme/Default/MainStyle.qss\">%1</file>\n").arg(qss);
    for (const QString &entry : entries)
        ts << entry;
    ts << "  </qresource>\n</RCC>\n";
    // Empties the stream's buffer into the file; text still held there at commit() would be
    // missing.
    ts.flush();
    if (!qrc.commit()) {
        std::fprintf(stderr, "skinpaint: cannot write skin.qrc\n");
        return 1;
    }
    return 0;
}
