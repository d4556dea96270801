// Bridged output pairs through the paths that rebuild output records or mixer rows by rule, not
// by an edit on the output pages: a high-level input's speaker type, the input layouts (a fixed
// one, or the custom one through the count dialog) and the lock dialog's clear. With both pairs
// bridged, every such path ends with each right output a copy of its left one, in the edited data,
// at the simulated processor, and in every frame that carries a right output's item.
#include "support/BridgedPairs.h"

#include "model/LinkRules.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/input/CH_InRouteForm.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/EQForm.h"
#include "support/LockDialog.h"
#include "support/WidgetHelpers.h"
#include "tools/EncryPwd_Dlg.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/ModalHook.h"
#include "widgets/WidgetHooks.h"
#include "widgets/myPushButton.h"

#include <QMenu>
#include <QPushButton>

#include <cstddef>

using namespace linkctl;
using widgethelpers::Pick;

namespace {

using bridgedpairs::LinkByte;
constexpr int RecordSize = int(sizeof(OutChannelData));

} // namespace

class TestBridgedRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    InputEQForm *inputPage() { return m_f->w().InputEq(); }

    void ShowPage(int page) { bridgedpairs::ShowPage(m_f->w(), page); }

    // The layout panel of the input page, opened by its button.
    HiAUX_SelectDlg *OpenLayoutPanel()
    {
        ShowPage(bridgedpairs::PageInputEq);
        QTest::mouseClick(inputPage()->findChild<QPushButton *>(QStringLiteral("QBtn_InputType")), Qt::LeftButton);
        return inputPage()->inputLayoutPanel;
    }

    // Runs one path of the table; false when its widgets were not there.
    bool RunPath(const QString &path, int value)
    {
        if (path == QLatin1String("type")) {
            // High-level input `value` gets the menu's answer type through its strip's button.
            ShowPage(bridgedpairs::PageInputEq);
            CH_InRouteForm *strip = inputPage()->strips.at(InputHighLevelFirst + value);
            QTest::mouseClick(strip->TypeButton(), Qt::LeftButton);
            return int(EditSystem.SysBlock6.inputTypes[value]) == bridgedpairs::g_type;
        }
        if (path == QLatin1String("layout") || path == QLatin1String("layout enter")) {
            HiAUX_SelectDlg *panel = OpenLayoutPanel();
            if (!panel)
                return false;
            auto *layout = panel->findChild<myPushButton *>(QStringLiteral("HiLevelType%1").arg(value));
            QTest::mouseClick(layout, Qt::LeftButton);
            if (path == QLatin1String("layout enter"))
                QTest::keyClick(layout, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("QB_next_B")), Qt::LeftButton);
            return QTest::qWaitFor([this] { return !inputPage()->inputLayoutPanel; }, 2000)
                   && int(EditSystem.SysBlock5.inputConfig) == value;
        }
        if (path == QLatin1String("custom")) {
            // The custom layout: the count dialog takes `value` inputs in use (its list offers
            // "0", "2", .. "12").
            HiAUX_SelectDlg *panel = OpenLayoutPanel();
            if (!panel)
                return false;
            QTest::mouseClick(panel->findChild<myPushButton *>(QStringLiteral("HiLevelType0")), Qt::LeftButton);
            bool picked = false;
            ModalHook::SetForTests([&](QDialog *d) {
                auto *dlg = qobject_cast<ChannelCustomDlg *>(d);
                if (!dlg)
                    return int(QDialog::Rejected);
                dlg->show();
                picked = Pick(dlg->findChild<ComBoxBtn *>(QStringLiteral("QCombo_Hilevel_CH")), value / 2);
                QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);
                return dlg->result();
            });
            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("QB_next_B")), Qt::LeftButton);
            ModalHook::SetForTests([](QDialog *) { return int(QDialog::Rejected); });
            return picked && !inputPage()->inputLayoutPanel && int(EditSystem.SysBlock6.highLevelCount) == value;
        }
        if (path == QLatin1String("clear")) {
            // Locked, then "清空数据" in the lock dialog.
            widgethelpers::LockInTheDialog(m_f->w());
            if (!DataLocked || !m_f->settle())
                return false;
            ModalHook::SetForTests([](QDialog *d) {
                auto *dlg = qobject_cast<EncryPwd_Dlg *>(d);
                if (!dlg)
                    return int(QDialog::Rejected);
                dlg->show();
                QTest::mouseClick(dlg->QB_skip, Qt::LeftButton);
                return dlg->result();
            });
            m_f->w().on_QBtn_Encry_clicked();
            ModalHook::SetForTests([](QDialog *) { return int(QDialog::Rejected); });
            return !DataLocked;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &bridgedpairs::AnswerMenu;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        bridgedpairs::g_type = -1;
        Shown().answer = 1;
        ModalHook::SetForTests([](QDialog *) { return int(QDialog::Rejected); });
    }

    void cleanup()
    {
        bridgedpairs::TearDown(m_f);
    }

    // Each path with both pairs bridged. The processor's frames that carry a right output's
    // items carry what its left output holds at that moment: the left record is followed frame
    // by frame from what the processor held before.
    void rulesLeaveTheBridgedPairsWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("type");
        // Input 1 front left mid: its partner input 2 becomes front right mid, and the rear
        // outputs 8/9 mix in the front inputs by side.
        QTest::newRow("type of input 1, its partner filled") << "type" << 0 << 2;
        QTest::newRow("type of input 11, rear left full") << "type" << 10 << 15;
        QTest::newRow("layout 5, next") << "layout" << 5 << -1;
        QTest::newRow("layout 13, keypad enter") << "layout enter" << 13 << -1;
        QTest::newRow("custom layout, 8 inputs") << "custom" << 8 << -1;
        QTest::newRow("lock cleared") << "clear" << 0 << -1;
    }
    void rulesLeaveTheBridgedPairsWhole()
    {
        QFETCH(QString, path);
        QFETCH(int, value);
        QFETCH(int, type);
        QVERIFY(m_f->link());
        CHECKED(bridgedpairs::ShowWindow(m_f->w()));
        CHECKED(bridgedpairs::Bridge(m_f->w(), 8));
        CHECKED(bridgedpairs::Bridge(m_f->w(), 10));
        QVERIFY(m_f->settle());
        bridgedpairs::g_type = type;

        QByteArray left[2] = {m_f->proc->outputRecord(0, 8), m_f->proc->outputRecord(0, 10)};
        const QByteArray leftBefore = left[0];
        const int from = m_f->proc->receivedFrameCount();
        QVERIFY2(RunPath(path, value), qPrintable(path));
        QVERIFY(IsBtlMode(8) && IsBtlMode(10));

        for (int pair : {8, 10}) {
            const QString m = bridgedpairs::Mismatch(Bytes(EditBlock.outputs[pair]), Bytes(EditBlock.outputs[pair + 1]), pair);
            QVERIFY2(m.isEmpty(), qPrintable(QStringLiteral("edited: ") + m));
        }
        // The path did rewrite the pair (not a copy of nothing).
        QVERIFY(Bytes(EditBlock.outputs[8]) != leftBefore || path == QLatin1String("type"));

        QVERIFY(m_f->settle());
        for (int pair : {8, 10}) {
            QTRY_COMPARE_WITH_TIMEOUT(m_f->proc->outputRecord(0, pair), Bytes(EditBlock.outputs[pair]), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(m_f->proc->outputRecord(0, pair + 1), Bytes(EditBlock.outputs[pair + 1]), 10000);
            const QString m = bridgedpairs::Mismatch(m_f->proc->outputRecord(0, pair), m_f->proc->outputRecord(0, pair + 1), pair);
            QVERIFY2(m.isEmpty(), qPrintable(QStringLiteral("processor: ") + m));
        }

        int rightFrames = 0;
        const QList<simulator::ReceivedFrame> frames = m_f->proc->receivedFrames();
        for (int i = from; i < frames.size(); ++i) {
            const simulator::ReceivedFrame &f = frames.at(i);
            if (f.command != CmdWrite || f.dataType != OutputData || f.group != 0)
                continue;
            const int offset = int(f.item) * 8;
            if (offset + f.payload.size() > RecordSize)
                continue;
            if (f.channel == 8 || f.channel == 10) {
                left[f.channel == 10].replace(offset, f.payload.size(), f.payload);
            } else if (f.channel == 9 || f.channel == 11) {
                ++rightFrames;
                QByteArray twin = left[f.channel == 11].mid(offset, f.payload.size());
                QByteArray sent = f.payload;
                if (LinkByte >= offset && LinkByte < offset + sent.size())
                    twin[LinkByte - offset] = sent[LinkByte - offset];
                QVERIFY2(sent == twin, qPrintable(QStringLiteral("frame %1 to output %2, item %3: %4, left holds %5")
                                                      .arg(i)
                                                      .arg(int(f.channel))
                                                      .arg(int(f.item))
                                                      .arg(Hex(sent), Hex(twin))));
            }
        }
        QVERIFY(rightFrames > 0);
    }
};

QTEST_MAIN(TestBridgedRules)
#include "test_bridged_rules.moc"
