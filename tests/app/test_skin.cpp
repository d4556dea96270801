/*
 * Checks the skin from the scaling rule up to the built-in files: the pixel sizes of a style sheet
 * are scaled as text, loading a theme sets the icon paths and the application's sheet, and the
 * pictures, sheet addresses and fonts the theme relies on are looked up one by one. The resources
 * must be registered before a path starting with a colon can be read, which is why that happens
 * once at the start. Scale, theme path, theme list and application sheet are shared by the whole
 * process. Only the scale is reset before each test, so a test that depends on the others sets
 * them itself.
 */
#include "app/FontMap.h"
#include "app/SkinLoader.h"
#include "model/DataStore.h"
#include "resources/Resources.h"
#include "resources/SkinPictures.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestSkin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitResources();
    }

    void init()
    {
        UiScale = 1.0f;
    }

    // Each row is a piece of sheet text, a factor and the exact text expected, so characters
    // around the numbers are checked too.
    void scalePixels_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("expected");

        QTest::newRow("1.5 font") << "font-size:12px;" << 1.5f << "font-size:18px;";
        // 1 x 1.5 = 1.5 becomes 2, and in the next row 4.5 becomes 5: halves are rounded up.
        QTest::newRow("1.5 halves go up") << "border:1px solid;" << 1.5f << "border:2px solid;";
        QTest::newRow("1.5 three") << "border-radius:3px;" << 1.5f << "border-radius:5px;";
        QTest::newRow("1.5 zero") << "margin:0px;" << 1.5f << "margin:0px;";
        // 3 x 1.2 = 3.6 goes to the nearest whole number, 4.
        QTest::newRow("1.2 three") << "padding:3px;" << 1.2f << "padding:4px;";
        QTest::newRow("1.2 ten") << "padding:10px;" << 1.2f << "padding:12px;";
        // The unit is found in either case and is written back as it stood.
        QTest::newRow("upper case") << "width:12PX;" << 1.5f << "width:18PX;";
        QTest::newRow("colours untouched") << "color:#20272e;background:#12171b;" << 1.5f
                                           << "color:#20272e;background:#12171b;";
        // Only numbers followed directly by px count as sizes; a percentage or a bare number stays
        // even at factor 2.
        QTest::newRow("percent and plain numbers") << "width:50%;opacity:3;" << 2.0f << "width:50%;opacity:3;";
        QTest::newRow("several in a row") << "padding:6px 28px 6px 25px;" << 1.5f << "padding:9px 42px 9px 38px;";
        // The results have more digits than the originals, so the text grows while it is worked
        // on. A search position that did not allow for this could scale a number twice or miss
        // one; the next row tests the opposite case.
        QTest::newRow("each once when growing") << "a:9px;b:99px;c:999px;" << 2.0f << "a:18px;b:198px;c:1998px;";
        QTest::newRow("each once when shrinking") << "a:100px b:10px" << 0.5f << "a:50px b:5px";
        QTest::newRow("adjacent sizes") << "1px2px3px" << 2.0f << "2px4px6px";
        // No word boundary is needed before the digits, so the 12 in h12px is still scaled.
        QTest::newRow("digits glued to a name") << "h12px" << 1.5f << "h18px";
        QTest::newRow("px without digits") << "px:px;" << 1.5f << "px:px;";
        QTest::newRow("1.0 unchanged") << "font-size:12px;border:1px;" << 1.0f << "font-size:12px;border:1px;";
        QTest::newRow("below one") << "width:1280px;" << 0.8f << "width:1024px;";
        // The number is beyond the range of a 32-bit integer, so it is kept as written instead of
        // turning into a wrong size.
        QTest::newRow("absurd size left alone") << "w:99999999999999px;" << 1.5f << "w:99999999999999px;";
    }

    void scalePixels()
    {
        QFETCH(QString, sheet);
        QFETCH(float, scale);
        QFETCH(QString, expected);
        QCOMPARE(ScaleStyleSheetPixels(sheet, scale), expected);
    }

    void loadThemeSetsPathsAndSheet_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("mustContain");

        QTest::newRow("1.0") << 1.0f << "font-size:12px";
        QTest::newRow("1.5") << 1.5f << "font-size:18px";
        // 12 x 1.2 = 14.4, which rounds down to 14.
        QTest::newRow("1.2") << 1.2f << "font-size:14px";
    }

    void loadThemeSetsPathsAndSheet()
    {
        QFETCH(float, scale);
        QFETCH(QString, mustContain);

        UiScale = scale;
        // Emptied first, so that a sheet left by an earlier test cannot satisfy the checks below.
        qApp->setStyleSheet(QString());
        LoadTheme(0);
        QCOMPARE(ThemePath, QStringLiteral(":/Theme/Default/"));
        QCOMPARE(PublicIconPath, ThemePath + QStringLiteral("Public/"));
        QCOMPARE(OutputIconPath, ThemePath + QStringLiteral("Output/"));
        QCOMPARE(InputIconPath, ThemePath + QStringLiteral("InputMusic/"));
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.contains(mustContain));
        // Read as UTF-8: the Chinese family name arrives intact.
        QVERIFY(sheet.contains(QStringLiteral("\"宋体\",\"Microsoft YaHei\",\"Arial\"")));
        // This rule holds no pixel size, so it must read the same at all three scales.
        QVERIFY(sheet.contains(QStringLiteral("QWidget:focus{outline: none;}")));
    }

    // init has set the scale to 1.0, at which the text must pass through without a single change.
    void unscaledSheetIsTheFileVerbatim()
    {
        QFile file(QStringLiteral(":/Theme/Default/MainStyle.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        LoadTheme(0);
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8(file.readAll()));
    }

    void unknownSkinChangesNothing()
    {
        LoadTheme(0);
        qApp->setStyleSheet(QStringLiteral("QWidget{}"));
        // A marker value that no theme would set, so any write by the two calls below shows up.
        ThemePath = QStringLiteral(":/Theme/Keep/");
        LoadTheme(7);
        LoadTheme(-1);
        QCOMPARE(ThemePath, QStringLiteral(":/Theme/Keep/"));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget{}"));
        ThemePath = QStringLiteral(":/Theme/");
    }

    void missingSheetStillSetsPaths()
    {
        // The list is shared by the process, so it is saved here and put back at the end.
        const QList<QStringList> saved = ThemeList;
        // An entry is the theme number as text followed by its folder name. This folder does not
        // exist, and the next entry has an empty one.
        ThemeList.append({QStringLiteral("4"), QStringLiteral("Nowhere")});
        ThemeList.append({QStringLiteral("5"), QString()});
        qApp->setStyleSheet(QStringLiteral("QWidget{}"));
        LoadTheme(4);
        // The paths change although no sheet can be read, while the sheet of the application stays
        // as it was.
        QCOMPARE(ThemePath, QStringLiteral(":/Theme/Nowhere/"));
        QCOMPARE(PublicIconPath, QStringLiteral(":/Theme/Nowhere/Public/"));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget{}"));
        LoadTheme(5); // empty folder: nothing
        QCOMPARE(ThemePath, QStringLiteral(":/Theme/Nowhere/"));
        // A later entry with the same number wins.
        ThemeList.append({QStringLiteral("4"), QStringLiteral("Default")});
        // Number 4 is now listed twice, for Nowhere and for Default, and the path shows which
        // entry was used.
        LoadTheme(4);
        QCOMPARE(ThemePath, QStringLiteral(":/Theme/Default/"));
        ThemeList = saved;
    }

    void everyListedPictureLoads()
    {
        QSet<QString> names;
        for (const Skin::Picture &p : Skin::kPictures) {
            const QString name = QString::fromUtf8(p.name);
            // A repeated name would vanish in the set, so it is reported here by name and not just
            // as a wrong total at the end.
            QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" listed twice")));
            names.insert(name);
            // The program names pictures without extension; the image reader finds the PNG.
            const QPixmap pixmap(QStringLiteral(":/Theme/Default/") + name);
            QVERIFY2(!pixmap.isNull(), qPrintable(name));
            // Compares the real picture with the size stated in the table, so the two must be
            // changed together.
            QCOMPARE(pixmap.size(), QSize(p.width, p.height));
        }
        QCOMPARE(names.size(), Skin::kPictureCount);
    }

    void picturesOfOneFamilyDifferByState()
    {
        // A hover or selected picture that looks like its normal sibling would hide the state.
        const QString root = QStringLiteral(":/Theme/Default/");
        int pairs = 0;
        for (const Skin::Picture &p : Skin::kPictures) {
            const QString name = QString::fromUtf8(p.name);
            QString sibling;
            // Derives the normal picture's name from the ending: X_Focus and X_Sel lead to
            // X_Normal, while X_H leads to plain X.
            if (name.endsWith(QLatin1String("_Focus")))
                sibling = name.left(name.size() - 6) + QStringLiteral("_Normal");
            else if (name.endsWith(QLatin1String("_Sel")))
                sibling = name.left(name.size() - 4) + QStringLiteral("_Normal");
            else if (name.endsWith(QLatin1String("_H")))
                sibling = name.left(name.size() - 2);
            // Pictures without such an ending, or whose normal sibling does not exist, have
            // nothing to be compared with.
            if (sibling.isEmpty() || !QFile::exists(root + sibling + QStringLiteral(".png")))
                continue;
            // Compares the decoded images, so two files with different bytes but equal pixels
            // still count as the same.
            QVERIFY2(QImage(root + name) != QImage(root + sibling), qPrintable(name));
            ++pairs;
        }
        // Guards against an empty success: if the endings were renamed, no pair would be found and
        // the loop would pass without comparing anything.
        QVERIFY(pairs > 50);
    }

    void everyUrlOfTheSheetResolves()
    {
        QFile file(QStringLiteral(":/Theme/Default/MainStyle.qss"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());
        // Captures all up to the first closing bracket. Quotes would be part of the capture and
        // fail the prefix check, so the sheet has to write its paths without them.
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        int count = 0;
        for (auto it = url.globalMatch(sheet); it.hasNext();) {
            const QString path = it.next().captured(1).trimmed();
            QVERIFY2(path.startsWith(QLatin1String(":/Theme/Default/")), qPrintable(path));
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
            ++count;
        }
        // Without a single match the loop would prove nothing.
        QVERIFY(count > 0);
    }

    void windowsFontsMapToInstalledCjk()
    {
        // The mapping leads to this font, so the checks on the resolved family make sense only
        // where it is installed.
        if (!QFontDatabase().families().contains(QStringLiteral("WenQuanYi Micro Hei")))
            QSKIP("no CJK font installed");
        InstallFontSubstitutes();
        for (const QString &family : {QStringLiteral("Microsoft YaHei"), QStringLiteral("宋体"),
                                      QStringLiteral("SimSun")}) {
            QCOMPARE(FontSubstitutesFor(family).value(0), QStringLiteral("WenQuanYi Micro Hei"));
            QFont font(family);
            font.setPixelSize(12);
            // QFontInfo tells the family really used after matching, whereas the QFont itself
            // would just return the requested name.
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
            // The right family alone is not enough; the font must also hold a glyph for a Chinese
            // character.
            QVERIFY(QFontMetrics(font).inFont(QChar(0x63d0))); // 提
        }
        // A family outside the mapping must get no substitute.
        QVERIFY(FontSubstitutesFor(QStringLiteral("Comic Neue")).isEmpty());
    }
};

// Provides the QApplication that the style sheet, pixmap and font checks need.
QTEST_MAIN(TestSkin)
#include "test_skin.moc"
