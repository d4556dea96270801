// The EQ gain step of both EQ pages' curve bars, picked by the user right after a language
// switch, while the bar still ignores the change reports of its refilled list: the step shown
// is the step an arrow key adds.
#include "app/test_linkctl_fixture.h"

#include "app/LanguageSwitcher.h"
#include "app/OptionsMenuBtn.h"
#include "pages/common/CurveBar.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/NumSpin.h"

#include <QAbstractItemView>

using namespace linkctl;

class TestCurveBarStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }
    void cleanup() { SetLanguage::Instance()->ChangeLanguage(LanguageChinese); }

    void choiceAfterLanguageSwitchIsUsed_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("gainEntry");
        QTest::newRow("input EQ") << 1 << "QSP_dB";
        QTest::newRow("output EQ") << 2 << "QSpin_EQDB";
    }
    void choiceAfterLanguageSwitchIsUsed()
    {
        QFETCH(int, page);
        QFETCH(QString, gainEntry);
        // At the program's own time scale the quiet time of both bars is a whole second.
        Fixture f(1.0);
        Zelvan &w = f.w();
        qApp->installEventFilter(&w);
        w.resize(1280, 730);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageButtons().at(page)->click();
        QWidget *shown = page == 1 ? static_cast<QWidget *>(w.InputEq()) : static_cast<QWidget *>(w.OutputEq());
        auto *bar = shown->findChild<CurveBar *>();
        auto *combo = bar->findChild<ComBoxBtn *>(QStringLiteral("comboBox_db_step"));
        QVERIFY(combo);
        QCOMPARE(EqGainStep, 1);

        f.ui().QB_Option_Menu->On_Open_Language_EN_Dlg();
        QVERIFY(bar->IsRetranslating());
        // The list opened from the field and "1.0" clicked, as the user does.
        QTest::mouseClick(combo->TextField(), Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(combo->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QTRY_VERIFY(!list->isVisible());
        QVERIFY(bar->IsRetranslating());
        QCOMPARE(combo->currentText(), QStringLiteral("1.0"));
        QCOMPARE(EqGainStep, 10);

        // Up on a band's gain entry adds 1.0 dB.
        NumSpin *gain = (page == 1 ? w.InputEq()->rows.at(0) : static_cast<QWidget *>(w.OutputEq()->rows.at(0)))
                            ->findChild<NumSpin *>(gainEntry);
        QVERIFY(gain);
        const uint16_t &stored = page == 1 ? EditBlock.inputs[CurInputChannel].bands[0].gain
                                           : EditBlock.outputs[CurOutputChannel].bands[0].gain;
        const int before = stored;
        QTest::mouseClick(gain->Editor(), Qt::LeftButton);
        QTRY_VERIFY(gain->hasFocus());
        QTest::keyClick(gain, Qt::Key_Up);
        QCOMPARE(int(stored), before + 10);
        qApp->removeEventFilter(&w);
    }
};

QTEST_MAIN(TestCurveBarStep)
#include "test_curvebar_step.moc"
