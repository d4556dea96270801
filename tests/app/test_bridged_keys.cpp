// The right output of a bridged pair (9 of 8+9, 11 of 10+11) against the keyboard, as the user
// meets it: the main window linked to the simulated processor, the application's event filter
// installed, real key and mouse events on the output EQ, delay and mixer pages and in the signal
// generator; then the records, the frames the processor received and the strip marks.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/input/MixControl.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/SingleDelayForm.h"
#include "support/LockDialog.h"
#include "support/SpinInput.h"
#include "support/WidgetHelpers.h"
#include "tools/SignalCH_Form.h"
#include "tools/SignalGenDlg.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/CustomButton.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QMenu>
#include <QWidgetAction>

#include <cstddef>
#include <cstring>

using namespace linkctl;

using widgethelpers::ClickAndType;

namespace {

constexpr int PageOutputEq = 2;
constexpr int PageDelay = 3;
constexpr int PageMixer = 4;
constexpr int Generator = -1;

constexpr int LinkGroupOffset = int(offsetof(OutChannelData, ctrl) + offsetof(ChannelCtrl, linkGroup));
constexpr int OutputTypesOffset = int(offsetof(SystemData, SysBlock6) + offsetof(SysBlock6Data, outputTypes));

// The speaker-type menus opened, by output; each is answered with its first entry ("空"), which
// changes the output's type, crossover and mix row. Other menus are answered with nothing.
QList<int> g_typeMenus;
QAction *AnswerMenu(QMenu *menu, const QPoint &)
{
    if (auto *button = qobject_cast<CH_Map_Button *>(menu->parent())) {
        g_typeMenus << button->mChannel;
        return menu->actions().value(0);
    }
    return nullptr;
}

void RejectDialogs()
{
    ModalHook::SetForTests([](QDialog *) { return int(QDialog::Rejected); });
}

QByteArray SansLinkGroup(QByteArray record)
{
    if (record.size() > LinkGroupOffset)
        record[LinkGroupOffset] = 0;
    return record;
}

// An output write as the two outputs of a pair must share it: the left output of the pair and
// the item. The payloads need not match frame for frame: a frame carries the device copy as it
// is when the frame is built, and a quick second edit can reach the left output's copy before
// the right one's.
QByteArray PairWrite(const simulator::ReceivedFrame &f, int left)
{
    QByteArray key;
    key.append(char(left));
    key.append(char(f.item));
    return key;
}

// Write frames for output 9 or 11 since frame `from` for an item that no write for its left
// output carried: the right output changed alone.
QStringList RightAloneWrites(const simulator::SimulatedProcessor &proc, int from)
{
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    auto isOutputWrite = [](const simulator::ReceivedFrame &f) {
        return f.command == CmdWrite && f.dataType == OutputData;
    };
    QSet<QByteArray> left;
    for (int i = from; i < frames.size(); ++i) {
        if (isOutputWrite(frames[i]) && (frames[i].channel == 8 || frames[i].channel == 10))
            left.insert(PairWrite(frames[i], frames[i].channel));
    }
    QStringList alone;
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (isOutputWrite(f) && (f.channel == 9 || f.channel == 11) && !left.contains(PairWrite(f, f.channel - 1)))
            alone << Hex(f.bytes);
    }
    return alone;
}

QString Describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("no widget");
    QString text = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            text += QStringLiteral(" in ") + p->objectName();
            break;
        }
    }
    return text;
}

QString KeyName(int key)
{
    return QKeySequence(key).toString();
}

} // namespace

class TestBridgedKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    Zelvan &W() { return m_f->w(); }
    EQForm *Eq() { return W().OutputEq(); }

    void ShowWindow()
    {
        qApp->installEventFilter(&W());
        W().resize(1280, 730);
        W().show();
        QApplication::setActiveWindow(&W());
        QVERIFY(QTest::qWaitForWindowActive(&W()));
    }

    // Linked, on the output EQ page, both pairs bridged by their buttons.
    void LinkAndBridge()
    {
        QVERIFY(m_f->link());
        ShowWindow();
        QTest::mouseClick(W().PageButtons().at(PageOutputEq), Qt::LeftButton);
        QTest::mouseClick(Eq()->QBtn_BTL_one, Qt::LeftButton);
        QTest::mouseClick(Eq()->QBtn_BTL_two, Qt::LeftButton);
        QVERIFY(IsBtlMode(8) && IsBtlMode(10));
        QVERIFY(CaughtUp());
    }

    // Waits until the processor holds what the program holds: nothing left to send, and every
    // output record there as edited here. Quicker than waiting for the link to fall quiet.
    bool CaughtUp(int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            bool same = m_f->proc->systemBytes().mid(int(offsetof(SystemData, SysBlock6)), int(sizeof(SysBlock6Data)))
                        == Bytes(EditSystem.SysBlock6);
            for (int ch = 0; same && ch < OutputChannelCount; ++ch) {
                StoreGuard guard;
                same = std::memcmp(&DeviceBlock.outputs[ch], &EditBlock.outputs[ch], sizeof(OutChannelData)) == 0
                       && m_f->proc->outputRecord(0, ch) == Bytes(EditBlock.outputs[ch]);
            }
            if (same)
                return true;
            QTest::qWait(5);
        }
        return false;
    }

    // The user locks the sound in the lock dialog.
    void Lock()
    {
        widgethelpers::LockInTheDialog(W());
        RejectDialogs();
        QVERIFY(DataLocked);
        QVERIFY(CaughtUp());
        QApplication::setActiveWindow(&W());
    }

    // Shows the page, or opens the generator, and makes its window the active one.
    QWidget *Open(int place)
    {
        if (place == Generator) {
            W().SLOT_Show_SignalGenDlg();
            SignalGenDlg *gen = W().SignalGen();
            if (!gen)
                return nullptr;
            QApplication::setActiveWindow(gen);
            if (!QTest::qWaitForWindowActive(gen))
                return nullptr;
            return gen;
        }
        QTest::mouseClick(W().PageButtons().at(place), Qt::LeftButton);
        QApplication::setActiveWindow(&W());
        return &W();
    }

    // The strips or rows over which the covers lie.
    QList<QWidget *> Covered(int place)
    {
        QList<QWidget *> covered;
        for (int right : {9, 11}) {
            switch (place) {
            case PageOutputEq:
                covered << Eq()->strips.at(right);
                break;
            case PageDelay:
                covered << W().Delay()->Strip(right);
                break;
            case PageMixer:
                covered << W().Mixer()->Column(right);
                break;
            default:
                covered << W().SignalGen()->Row(right);
                break;
            }
        }
        return covered;
    }

    // The widgets of output ch's strip or row that the focus is put on to start from: the ones
    // that take the focus there by Tab or by a click.
    QList<QWidget *> Starts(int place, int ch)
    {
        switch (place) {
        case PageOutputEq:
            return {Eq()->strips.at(ch)->QB_CH_TypeName};
        case PageDelay: {
            SingleDelayForm *strip = W().Delay()->Strip(ch);
            return {strip->findChild<NumSpin *>(QStringLiteral("QSpin_DelayMS")),
                    strip->findChild<PixmapSlider *>(QStringLiteral("QSlider_Delay"))};
        }
        case PageMixer: {
            MixControl *c = W().Mixer()->Column(ch)->Control(0);
            return {c->ReduceButton(), c->Slider(), c->Spin()};
        }
        default:
            return {W().SignalGen()->Row(ch)->QBtn_Mute};
        }
    }

    static QWidget *FocusOf(QWidget *window)
    {
        if (QWidget *focus = QApplication::focusWidget())
            return focus;
        return window->focusWidget();
    }
    // Where the platform delivers a key: the focus widget, or the window without one.
    static QWidget *KeyTarget(QWidget *window)
    {
        QWidget *focus = FocusOf(window);
        return focus ? focus : window;
    }

    static QString CoveredHolder(const QList<QWidget *> &covered, QWidget *focus)
    {
        for (QWidget *c : covered) {
            if (focus && (focus == c || c->isAncestorOf(focus)))
                return Describe(focus);
        }
        return QString();
    }

    // The right outputs are their left outputs' copies, in the edited data and in the
    // processor, and no frame changed one of them alone since frame `from`.
    void VerifyPairsAlike(int from)
    {
        for (int left : {8, 10}) {
            QCOMPARE(SansLinkGroup(Bytes(EditBlock.outputs[left + 1])), SansLinkGroup(Bytes(EditBlock.outputs[left])));
            QCOMPARE(SansLinkGroup(m_f->proc->outputRecord(0, left + 1)),
                     SansLinkGroup(m_f->proc->outputRecord(0, left)));
        }
        QCOMPARE(RightAloneWrites(*m_f->proc, from), QStringList());
    }

    // The marked strips by their labels, "CH-3 CH-11".
    QString Marked()
    {
        QList<int> marked;
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            if (Eq()->strips.at(ch)->IsHighlighted())
                marked << ch;
        return Labels(marked);
    }
    static QString Labels(const QList<int> &outputs)
    {
        QStringList labels;
        for (int ch : outputs)
            labels << QStringLiteral("CH-%1").arg(ch + 1);
        return labels.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &AnswerMenu;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        g_typeMenus.clear();
        RejectDialogs();
    }

    void cleanup()
    {
        if (m_f)
            qApp->removeEventFilter(&m_f->w());
        ModalHook::SetForTests({});
        m_f.reset();
    }

    // The ways the keyboard used to reach the covered output, each followed by the key that
    // acts there (Space on a button, Up on a slider): Shift+Tab or an arrow from the strip or
    // row below, or a click straight onto the covered widget as if through the cover. The focus
    // never arrives, no menu of the covered output opens, and the right outputs stay copies of
    // the left ones, with no frame for one of them alone.
    void keysNeverReachTheCoveredOutput_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key"); // 0: a click on `from`'s widget
        QTest::addColumn<int>("act");
        const int backtab = Qt::Key_Backtab;
        const int space = Qt::Key_Space;
        QTest::newRow("output EQ, Shift+Tab from CH-11") << PageOutputEq << 10 << backtab << space;
        QTest::newRow("output EQ, Shift+Tab from CH-13") << PageOutputEq << 12 << backtab << space;
        QTest::newRow("output EQ, Left from CH-11") << PageOutputEq << 10 << int(Qt::Key_Left) << space;
        QTest::newRow("output EQ, Up from CH-13") << PageOutputEq << 12 << int(Qt::Key_Up) << space;
        QTest::newRow("output EQ, click on CH-10") << PageOutputEq << 9 << 0 << space;
        QTest::newRow("generator, Shift+Tab from CH-11") << Generator << 10 << backtab << space;
        QTest::newRow("generator, Shift+Tab from CH-13") << Generator << 12 << backtab << space;
        QTest::newRow("generator, Up from CH-11") << Generator << 10 << int(Qt::Key_Up) << space;
        QTest::newRow("generator, click on CH-12") << Generator << 11 << 0 << space;
        QTest::newRow("mixer, Shift+Tab from CH-11") << PageMixer << 10 << backtab << space;
        QTest::newRow("mixer, click on CH-10's slider") << PageMixer << 9 << 0 << int(Qt::Key_Up);
        QTest::newRow("delay, click on CH-12's slider") << PageDelay << 11 << 0 << int(Qt::Key_Up);
    }
    void keysNeverReachTheCoveredOutput()
    {
        QFETCH(int, place);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, act);
        LinkAndBridge();
        QWidget *window = Open(place);
        QVERIFY(window);
        const QByteArray types = m_f->proc->systemBytes().mid(OutputTypesOffset, OutputChannelCount);
        const int frames = m_f->proc->receivedFrameCount();
        const QList<QWidget *> covered = Covered(place);

        QList<QWidget *> starts = Starts(place, from);
        QWidget *start = starts.first();
        if (key == 0) {
            // The slider, where there is one: a press on it sets a value.
            for (QWidget *s : qAsConst(starts))
                if (qobject_cast<PixmapSlider *>(s))
                    start = s;
            const QPoint at(start->width() * 3 / 4, start->height() / 2);
            QTest::mouseClick(start, Qt::LeftButton, Qt::NoModifier, at);
        } else {
            start->setFocus(Qt::OtherFocusReason);
            QVERIFY(start->hasFocus());
            QTest::keyClick(KeyTarget(window), Qt::Key(key));
        }
        QTest::qWait(20);
        const QString heldAfterMove = CoveredHolder(covered, FocusOf(window));
        QVERIFY2(heldAfterMove.isEmpty(), qPrintable(heldAfterMove));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(KeyTarget(window), Qt::Key(act));
        QVERIFY(CaughtUp());

        const QString heldAfterAct = CoveredHolder(covered, FocusOf(window));
        QVERIFY2(heldAfterAct.isEmpty(), qPrintable(heldAfterAct));
        QVERIFY(!g_typeMenus.contains(9) && !g_typeMenus.contains(11));
        for (int right : {9, 11}) {
            QCOMPARE(int(EditSystem.SysBlock6.outputTypes[right]), int(uint8_t(types.at(right))));
            QCOMPARE(m_f->proc->systemBytes().at(OutputTypesOffset + right), types.at(right));
        }
        VerifyPairsAlike(frames);
    }

    // Reached some other way than by the user (a call, a signal), the handlers of a covered
    // output still change nothing of it alone: type, mute and link of its strip, its generator
    // row's mute, its delay strip's slider and group, its mixer column's level.
    void coveredHandlersRefuse()
    {
        LinkAndBridge();
        W().SLOT_Show_SignalGenDlg();
        SignalGenDlg *gen = W().SignalGen();
        QVERIFY(gen);
        const SystemData system = EditSystem;
        for (int right : {9, 11}) {
            CH_OutRoute *strip = Eq()->strips.at(right);
            CH_Map_Button *type = strip->QB_CH_TypeName;
            const int centre = system.SysBlock6.outputTypes[right] == 19 ? 20 : 19;
            type->CH_Map_Changed(type->Entry(centre));
            strip->on_QCH_B_Mute_clicked();
            strip->QB_Link->SLOT_Link_Changed(strip->QB_Link->Entry(3));
            gen->Row(right)->on_QBtn_Mute_clicked();

            SingleDelayForm *delay = W().Delay()->Strip(right);
            auto *delaySlider = delay->findChild<PixmapSlider *>(QStringLiteral("QSlider_Delay"));
            delaySlider->SetValue(1234, true);
            delay->GroupButtons().at(2)->click();

            MixControl *mix = W().Mixer()->Column(right)->Control(6);
            mix->Slider()->SetValue(55, true);
            mix->On_SPMIXEdit_Changed(44);

            QCOMPARE(int(EditSystem.SysBlock6.outputTypes[right]), int(system.SysBlock6.outputTypes[right]));
            QCOMPARE(SansLinkGroup(Bytes(EditBlock.outputs[right])),
                     SansLinkGroup(Bytes(EditBlock.outputs[right - 1])));
            QCOMPARE(OutputLinkGroup[right], 0);
            QCOMPARE(int(EditBlock.outputs[right].ctrl.linkGroup), 0);
            QCOMPARE(DelayLinkGroup[right], 0);
            // The views show what is stored.
            QCOMPARE(strip->ShowsMuted(), EditBlock.outputs[right].ctrl.on == 0);
            QCOMPARE(strip->QB_Link->text(), QString());
            QCOMPARE(gen->Row(right)->QBtn_Mute->IsSelected(), EditBlock.outputs[right].ctrl.on == 0);
            QCOMPARE(delaySlider->Value(), int(EditBlock.outputs[right].ctrl.delay));
            QCOMPARE(mix->Slider()->Value(), int(EditBlock.outputs[right].mix[MixRouteWidget::SourceOfRow(6)]));
        }
        QVERIFY(CaughtUp());
        for (int left : {8, 10})
            QCOMPARE(SansLinkGroup(m_f->proc->outputRecord(0, left + 1)),
                     SansLinkGroup(m_f->proc->outputRecord(0, left)));
        QCOMPARE(m_f->proc->systemBytes().mid(OutputTypesOffset, OutputChannelCount),
                 Bytes(system.SysBlock6.outputTypes).left(OutputChannelCount));
    }

    // A focus inside a strip or row of output 11 when its pair becomes bridged (here as when a
    // sound file with the pairs bridged is opened) moves out of it.
    void focusInsideMovesOutWhenCovered_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("widget"); // of Starts()
        QTest::newRow("output EQ, type button") << PageOutputEq << 0;
        QTest::newRow("delay, slider") << PageDelay << 1;
        QTest::newRow("mixer, slider") << PageMixer << 1;
        QTest::newRow("generator, mute button") << Generator << 0;
    }
    void focusInsideMovesOutWhenCovered()
    {
        QFETCH(int, place);
        QFETCH(int, widget);
        QVERIFY(m_f->link());
        ShowWindow();
        QWidget *window = Open(place);
        QVERIFY(window);
        QWidget *inside = Starts(place, 11).at(widget);
        inside->setFocus(Qt::OtherFocusReason);
        QVERIFY(inside->hasFocus());

        SetBtlMode(8, true);
        SetBtlMode(10, true);
        W().RefreshAllPages(false);
        QVERIFY(IsBtlMode(10));
        QTest::qWait(1);
        QWidget *focus = FocusOf(window);
        QVERIFY2(CoveredHolder(Covered(place), focus).isEmpty(), qPrintable(Describe(focus)));
        QVERIFY(!inside->hasFocus());
    }

    // Every key that moves the focus, pressed again and again from the strips and rows next to
    // the covered ones (and from inside them, where the focus is put by hand), on each page and
    // in the generator, with the data open and locked: the focus never rests in a covered strip
    // or row, and the right outputs stay copies of the left ones.
    void focusNeverLandsOnACoveredOutput_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("locked");
        const struct {
            const char *name;
            int place;
        } places[] = {
            {"output EQ", PageOutputEq}, {"delay", PageDelay}, {"mixer", PageMixer}, {"generator", Generator}};
        for (const auto &p : places) {
            QTest::addRow("%s, open", p.name) << p.place << false;
            QTest::addRow("%s, locked", p.name) << p.place << true;
        }
    }
    void focusNeverLandsOnACoveredOutput()
    {
        QFETCH(int, place);
        QFETCH(bool, locked);
        LinkAndBridge();
        if (locked)
            Lock();
        QWidget *window = Open(place);
        if (!window && place == Generator && locked)
            QSKIP("the generator does not open while the data is locked");
        QVERIFY(window);
        const QList<QWidget *> covered = Covered(place);
        const int frames = m_f->proc->receivedFrameCount();

        const QList<int> keys = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int from : {8, 9, 10, 11, 12}) {
            for (QWidget *start : Starts(place, from)) {
                for (int key : keys) {
                    start->setFocus(Qt::OtherFocusReason);
                    // A focus put into a covered strip, or under the lock cover, moves on.
                    QTest::qWait(1);
                    for (int i = 0; i < 8; ++i) {
                        QTest::keyClick(KeyTarget(window), Qt::Key(key));
                        const QString held = CoveredHolder(covered, FocusOf(window));
                        QVERIFY2(held.isEmpty(), qPrintable(QStringLiteral("%1 from %2 of CH-%3, press %4: %5")
                                                                .arg(KeyName(key), Describe(start))
                                                                .arg(from + 1)
                                                                .arg(i + 1)
                                                                .arg(held)));
                        QVERIFY(CurOutputChannel != 9 && CurOutputChannel != 11);
                    }
                }
            }
        }
        QVERIFY(CaughtUp());
        VerifyPairsAlike(frames);
    }

    // Bridging while the right output is selected moves the selection to the left one. Whatever
    // link groups the two held, the selected strip and the others of its group are marked and
    // the covered strip is not; so too after an edit copies the left output's group onto the
    // covered one and the left output is selected again, and after the bridge is undone.
    void stripMarksFollowTheBridge_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("groups"); // output, group, output, group, ...
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("10+11 from CH-12, group on 10")
            << 10 << 11 << QList<int>{10, 1, 2, 1} << QList<int>{2, 10};
        QTest::newRow("10+11 from CH-12, group on 11")
            << 10 << 11 << QList<int>{11, 1, 2, 1} << QList<int>{10};
        QTest::newRow("10+11 from CH-12, one group on both")
            << 10 << 11 << QList<int>{10, 1, 11, 1, 3, 1} << QList<int>{3, 10};
        QTest::newRow("10+11 from CH-12, a group each")
            << 10 << 11 << QList<int>{10, 1, 2, 1, 11, 2, 4, 2} << QList<int>{2, 10};
        QTest::newRow("10+11 from CH-11, group on 10")
            << 10 << 10 << QList<int>{10, 1, 2, 1} << QList<int>{2, 10};
        QTest::newRow("8+9 from CH-10, group on 8")
            << 8 << 9 << QList<int>{8, 3, 0, 3} << QList<int>{0, 8};
    }
    void stripMarksFollowTheBridge()
    {
        QFETCH(int, left);
        QFETCH(int, selected);
        QFETCH(QList<int>, groups);
        QFETCH(QList<int>, marked);
        // The processor holds the groups; the link reads them.
        for (int i = 0; i + 1 < groups.size(); i += 2) {
            OutChannelData record;
            std::memcpy(&record, m_f->proc->outputRecord(0, groups.at(i)).constData(), sizeof record);
            record.ctrl.linkGroup = uint8_t(groups.at(i + 1));
            m_f->proc->setOutputRecord(0, groups.at(i), Bytes(record));
        }
        QVERIFY(m_f->link());
        ShowWindow();
        QTest::mouseClick(W().PageButtons().at(PageOutputEq), Qt::LeftButton);
        EQForm *eq = Eq();
        QPushButton *bridge = left == 8 ? eq->QBtn_BTL_one : eq->QBtn_BTL_two;
        QPushButton *other = left == 8 ? eq->QBtn_BTL_two : eq->QBtn_BTL_one;
        QTest::mouseClick(other, Qt::LeftButton);
        QTest::mouseClick(eq->strips.at(selected)->QLabel_CH_Btn, Qt::LeftButton);
        QCOMPARE(CurOutputChannel, selected);

        QTest::mouseClick(bridge, Qt::LeftButton);
        QVERIFY(IsBtlMode(left));
        QCOMPARE(CurOutputChannel, left);
        QCOMPARE(Marked(), Labels(marked));
        if (QTest::currentDataTag() == QLatin1String("10+11 from CH-12, group on 10"))
            QVERIFY(widgethelpers::SaveShot(W().grab(), QStringLiteral("outeq_bridged.png")));

        // A band edit of the left output brings its group to the covered one as well.
        ClickAndType(eq->rows.at(4)->QSpin_EQDB, QStringLiteral("2"));
        QCOMPARE(OutputLinkGroup[left + 1], OutputLinkGroup[left]);
        QTest::mouseClick(eq->strips.at(left == 8 ? 7 : 12)->QLabel_CH_Btn, Qt::LeftButton);
        QTest::mouseClick(eq->strips.at(left)->QLabel_CH_Btn, Qt::LeftButton);
        QCOMPARE(CurOutputChannel, left);
        QCOMPARE(Marked(), Labels(marked));

        QTest::mouseClick(bridge, Qt::LeftButton);
        QVERIFY(!IsBtlMode(left));
        QCOMPARE(CurOutputChannel, left);
        QCOMPARE(Marked(), Labels(marked));
    }
};

QTEST_MAIN(TestBridgedKeys)
#include "test_bridged_keys.moc"
