/*
 * Switches the language, rebuilds the global name tables and compares them with fixed expected
 * texts in Chinese, English and Japanese. The functions ending in _data supply rows, and the
 * function of the same name runs once per row. Both row-driven tests and the final switch-back
 * test go through one helper, which changes the language before it rebuilds. The tables are shared
 * global state, so a test has to rebuild them before it reads them.
 */
#include "app/ChannelNames.h"
#include "app/LanguageSwitcher.h"
#include "model/DataStore.h"
#include "resources/Resources.h"

#include <QtTest>

class TestNames : public QObject {
    Q_OBJECT

private:
    // Here 1 is English, 2 Chinese and 3 Japanese. The language has to change before the two build
    // calls, because they fill the tables with the texts of the language then active. In the other
    // order the tables would still hold the previous language.
    static void Build(int lang)
    {
        SetLanguage::Instance()->ChangeLanguage(lang);
        BuildSpeakerTypeNames();
        BuildInputChannelNames();
    }

private slots:
    void initTestCase()
    {
        InitResources();
    }

    void speakerNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");

        // The position in this list is the speaker type number, so reordering it breaks the rows.
        // The doubled ampersand is part of the expected text.
        const char *const en[SpeakerTypeCount] = {
            "Null", "F/L-Tweeter", "F/L-Midrange", "F/L-Subwoofer", "F/L-M && T", "F/L-Woofer",
            "F/L-Full-range", "F/R-Tweeter", "F/R-Midrange", "F/R-Subwoofer", "F/R-M && T", "F/R-Woofer",
            "F/R-Full-range", "R/L-Tweeter", "R/L-Subwoofer", "R/L-Full-range", "R/R-Tweeter", "R/R-Subwoofer",
            "R/R-Full-range", "F/C-Tweeter", "F/C-Midrange", "R/C-Tweeter", "L-Subwoofer", "R-Subwoofer",
            "C-Subwoofer", "R/L-Midrange", "R/R-Midrange", "L-Surround", "R-Surround", "R/C-Midrange",
            "R/L-Woofer", "R/R-Woofer"};
        for (int t = 0; t < SpeakerTypeCount; ++t) {
            QString ja = QString::fromUtf8(en[t]);
            if (t == 0)
                ja = QStringLiteral("無効");
            // Japanese differs from English in just two ways: type 0 has its own word, and the
            // hyphen inside "Full-range" becomes a space. Type 6 is therefore "F/L-Full range".
            ja.replace(QStringLiteral("Full-range"), QStringLiteral("Full range"));
            QTest::addRow("type %d", t) << t << QString::fromUtf8(SpeakerTypeSourceText(t))
                                        << QString::fromUtf8(en[t]) << ja;
        }
    }

    void speakerNames()
    {
        QFETCH(int, type);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(QString, japanese);

        // Chinese comes last, so the source text has to return after two translations were active.
        Build(1);
        QCOMPARE(SpeakerTypeNames[type], english);
        Build(3);
        QCOMPARE(SpeakerTypeNames[type], japanese);
        Build(2);
        QCOMPARE(SpeakerTypeNames[type], chinese);
    }

    void sourceTextsEndAtTheTable()
    {
        QCOMPARE(QString::fromUtf8(SpeakerTypeSourceText(0)), QStringLiteral("空"));
        QCOMPARE(QString::fromUtf8(SpeakerTypeSourceText(31)), QStringLiteral("后右中低"));
        // One step outside either end, -1 and 32, must give a null pointer, which the caller has
        // to check.
        QVERIFY(!SpeakerTypeSourceText(-1));
        QVERIFY(!SpeakerTypeSourceText(32));
    }

    void inputNames_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");

        QTest::newRow("zh optical") << 2 << 0 << "光纤" << "光纤";
        // Indexes 3 to 14 are the numbered inputs, so the number is the index minus 2: index 14
        // gives 12 and the short name H12. The names of the other inputs are the same in both
        // tables.
        QTest::newRow("zh hi 1") << 2 << 3 << "高电平1" << "H1";
        QTest::newRow("zh hi 12") << 2 << 14 << "高电平12" << "H12";
        QTest::newRow("zh aux l") << 2 << 15 << "低电平左" << "低电平左";
        QTest::newRow("en optical") << 1 << 0 << "Optical" << "Optical";
        QTest::newRow("en coaxial") << 1 << 1 << "Coaxial" << "Coaxial";
        QTest::newRow("en bluetooth") << 1 << 2 << "Bluetooth" << "Bluetooth";
        QTest::newRow("en hi 1") << 1 << 3 << "Hi.Level1" << "H1";
        QTest::newRow("en hi 10") << 1 << 12 << "Hi.Level10" << "H10";
        QTest::newRow("en hi 12") << 1 << 14 << "Hi.Level12" << "H12";
        QTest::newRow("en aux r") << 1 << 16 << "AUX-R" << "AUX-R";
        // Japanese has no input names of its own: they stay in the source language.
        QTest::newRow("ja optical") << 3 << 0 << "光纤" << "光纤";
        QTest::newRow("ja hi 5") << 3 << 7 << "高电平5" << "H5";
    }

    void inputNames()
    {
        QFETCH(int, lang);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, shortName);

        Build(lang);
        QCOMPARE(InputChannelNames[index], name);
        QCOMPARE(InputChannelShortNames[index], shortName);
    }

    void backToChineseRebuildsEverything()
    {
        // English is built first so that the Chinese texts have to replace something.
        Build(1);
        QCOMPARE(SpeakerTypeNames[0], QStringLiteral("Null"));
        Build(2);
        QCOMPARE(SpeakerTypeNames[0], QStringLiteral("空"));
        QCOMPARE(InputChannelNames[15], QStringLiteral("低电平左"));
        for (int i = 0; i < InputChannelCount; ++i)
            QVERIFY(!InputChannelNames[i].isEmpty());
    }
};

QTEST_MAIN(TestNames)
#include "test_names.moc"
