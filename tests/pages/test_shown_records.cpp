// Showing a record writes nothing. While a page puts stored values into its entries, something
// may take the keyboard focus from an entry that still shows the record before: the data-error
// notice of a bad value, or the loading overlay once the processor's data has been read. The
// entry must commit nothing then, so the processor receives no frame. And a crossover slope of 8
// is a filter switched off, no data error. Driven in the real main window against the simulated
// processor, the program's own notice answered as the user answers it.
#include "app/test_linkctl_fixture.h"

#include "pages/input/CH_InRouteForm.h"
#include "pages/input/InEQControls.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixControl.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/SingleDelayForm.h"
#include "support/WidgetHelpers.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/WidgetHooks.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

using namespace linkctl;

namespace {

const QString DataErrorText = QStringLiteral("检测到数据错误！");

// Answers every data-error notice the spin boxes open with one of its buttons, as a user does,
// and keeps their informative texts.
class NoticeAnswerer : public QObject
{
public:
    explicit NoticeAnswerer(const QString &button) : m_button(button)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->text() != DataErrorText)
                return;
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == m_button) {
                    informative << box->informativeText();
                    b->click();
                    return;
                }
            }
        });
        m_timer.start();
    }

    QStringList informative;

private:
    QString m_button;
    QTimer m_timer;
};

bool IsMeterPoll(const simulator::ReceivedFrame &f)
{
    return f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter;
}

// The frames the processor received from frame `from` on, meter polls left out.
QStringList FramesSince(simulator::SimulatedProcessor &proc, int from)
{
    QStringList out;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (IsMeterPoll(f))
            continue;
        out << QStringLiteral("cmd %1 type %2 ch %3 item %4")
                   .arg(f.command, 0, 16).arg(f.dataType).arg(f.channel).arg(f.item);
    }
    return out;
}

template <typename Record>
Record FromBytes(const QByteArray &bytes)
{
    Record r;
    std::memcpy(&r, bytes.constData(), sizeof r);
    return r;
}

// Changes the processor's record of one channel before the program reads it.
void PatchOutput(simulator::SimulatedProcessor &proc, int ch, const std::function<void(OutChannelData &)> &patch)
{
    OutChannelData r = FromBytes<OutChannelData>(proc.outputRecord(0, ch));
    patch(r);
    proc.setOutputRecord(0, ch, Bytes(r));
}

void PatchInput(simulator::SimulatedProcessor &proc, int ch, const std::function<void(InChannelData &)> &patch)
{
    InChannelData r = FromBytes<InChannelData>(proc.inputRecord(0, ch));
    patch(r);
    proc.setInputRecord(0, ch, Bytes(r));
}

QByteArray Edited(bool input, int ch)
{
    StoreGuard guard;
    return input ? Bytes(EditBlock.inputs[ch]) : Bytes(EditBlock.outputs[ch]);
}

QByteArray Held(simulator::SimulatedProcessor &proc, bool input, int ch)
{
    return input ? proc.inputRecord(0, ch) : proc.outputRecord(0, ch);
}

// Every kind of entry the pages show, each with a record value the processor holds in place of
// the start-up one, on a channel its page shows (channel 0 is selected on the EQ pages).
NumSpin *Entry(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<NumSpin *>(QLatin1String(name)) : nullptr;
}

QWidget *Panel(QWidget *page, const char *name)
{
    return page->findChild<QWidget *>(QLatin1String(name));
}

struct EntryCase {
    const char *name;
    int page;  // its button in the navigation bar
    bool input;
    int channel;
    NumSpin *(*find)(Zelvan &w);
    void (*patchOutput)(OutChannelData &);
    void (*patchInput)(InChannelData &);
};

const EntryCase EntryCases[] = {
    {"output band frequency", 2, false, 0, [](Zelvan &w) { return w.OutputEq()->rows.at(5)->QSpin_Freq; },
     [](OutChannelData &r) { r.bands[5].freq = 1234; }, nullptr},
    {"output band Q", 2, false, 0, [](Zelvan &w) { return w.OutputEq()->rows.at(6)->QSpin_EQBW; },
     [](OutChannelData &r) { r.bands[6].bwIndex = 150; }, nullptr},
    {"output band gain", 2, false, 0, [](Zelvan &w) { return w.OutputEq()->rows.at(7)->QSpin_EQDB; },
     [](OutChannelData &r) { r.bands[7].gain = 650; }, nullptr},
    {"output gain", 2, false, 0,
     [](Zelvan &w) { return Entry(Panel(w.OutputEq(), "QCH_GainPhase_Widget"), "spinBox_CH_Gain"); },
     [](OutChannelData &r) { r.ctrl.gain = 500; }, nullptr},
    {"output bass phase", 2, false, 0,
     [](Zelvan &w) { return Entry(Panel(w.OutputEq(), "QCH_GainPhase_Widget"), "spinBox_Phase"); },
     [](OutChannelData &r) { r.bands[BassPhaseBand] = {110, 600, 249, 0, BassPhaseMode}; }, nullptr},
    {"output high-pass frequency", 2, false, 0,
     [](Zelvan &w) { return Entry(Panel(w.OutputEq(), "QCH_Hi_Widget"), "QSP_HiFreq"); },
     [](OutChannelData &r) { r.xover.hpfFreq = 250; }, nullptr},
    {"output low-pass slope", 2, false, 0,
     [](Zelvan &w) { return Entry(Panel(w.OutputEq(), "QCH_Lo_Widget"), "spinBox_oct"); },
     [](OutChannelData &r) { r.xover.lpfSlope = 5; }, nullptr},
    {"input band frequency", 1, true, 0, [](Zelvan &w) { return Entry(w.InputEq()->rows.at(2), "QSP_Freq"); },
     nullptr, [](InChannelData &r) { r.bands[2].freq = 1234; }},
    {"input band Q", 1, true, 0, [](Zelvan &w) { return Entry(w.InputEq()->rows.at(3), "QSP_Q"); },
     nullptr, [](InChannelData &r) { r.bands[3].bwIndex = 150; }},
    {"input band gain", 1, true, 0, [](Zelvan &w) { return Entry(w.InputEq()->rows.at(4), "QSP_dB"); },
     nullptr, [](InChannelData &r) { r.bands[4].gain = 650; }},
    {"input gain", 1, true, 0,
     [](Zelvan &w) { return Entry(Panel(w.InputEq(), "QCH_GainPhase_Widget"), "spinBox_CH_Gain"); },
     nullptr, [](InChannelData &r) { r.ctrl.gain = 500; }},
    {"input low-pass frequency", 1, true, 0,
     [](Zelvan &w) { return Entry(Panel(w.InputEq(), "QCH_Lo_Widget"), "QSP_HiFreq"); },
     nullptr, [](InChannelData &r) { r.xover.lpfFreq = 8000; }},
    {"input high-pass slope", 1, true, 0,
     [](Zelvan &w) { return Entry(Panel(w.InputEq(), "QCH_Hi_Widget"), "spinBox_oct"); },
     nullptr, [](InChannelData &r) { r.xover.hpfSlope = 5; }},
    {"delay in ms", 3, false, 4, [](Zelvan &w) { return Entry(w.Delay()->Strip(4), "QSpin_DelayMS"); },
     [](OutChannelData &r) { r.ctrl.delay = 1000; }, nullptr},
    {"delay in inches", 3, false, 4, [](Zelvan &w) { return Entry(w.Delay()->Strip(4), "QSpin_DelayINCH"); },
     [](OutChannelData &r) { r.ctrl.delay = 1000; }, nullptr},
    {"delay in cm", 3, false, 4, [](Zelvan &w) { return Entry(w.Delay()->Strip(4), "QSpin_DelayCM"); },
     [](OutChannelData &r) { r.ctrl.delay = 1000; }, nullptr},
    {"mix level", 4, false, 3,
     [](Zelvan &w) {
         return Entry(w.Mixer()->Column(3)->Control(MixRouteWidget::RowOfSource(MixHighLevelFirst)), "QSP_MixEdit");
     },
     [](OutChannelData &r) { r.mix[MixHighLevelFirst] = 77; }, nullptr},
};

} // namespace

class TestShownRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    EQForm *outPage() { return m_f->w().OutputEq(); }
    InputEQForm *inPage() { return m_f->w().InputEq(); }

    // The main window shown and active, seeing every key first as at program start.
    bool Show()
    {
        qApp->installEventFilter(&m_f->w());
        m_f->w().show();
        if (!QTest::qWaitForWindowExposed(&m_f->w()))
            return false;
        QApplication::setActiveWindow(&m_f->w());
        return QTest::qWaitForWindowActive(&m_f->w());
    }

    void ClickStrip(bool input, int ch)
    {
        if (input)
            QTest::mouseClick(inPage()->strips.at(ch)->findChild<QLabel *>(QStringLiteral("label_inputsource")),
                              Qt::LeftButton);
        else
            QTest::mouseClick(outPage()->strips.at(ch)->QLabel_CH_Btn, Qt::LeftButton);
    }

    static bool Focus(NumSpin *spin)
    {
        QTest::mouseClick(spin->Editor(), Qt::LeftButton);
        return QTest::qWaitFor([spin] { return spin->hasFocus(); });
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        // The spin boxes' own notice, which takes the focus as it opens.
        WidgetHooks::dataErrorChoice = nullptr;
    }

    void init() { m_f = std::make_unique<Fixture>(); }

    void cleanup() { m_f.reset(); }

    // Output 2 shows a -24dB/Oct high-pass and a low-pass switched off; output 3 holds 0 Hz in
    // both filters. With an entry of the crossover focused, selecting output 3 (Tab or a click
    // on its strip) reports both frequencies, and the entry still showing output 2 writes nothing
    // into output 3: no frame goes out.
    void selectingAChannelWritesNothing_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("typed");  // left in the entry, not committed
        QTest::newRow("output high-pass slope, Tab") << false << "QCH_Hi_Widget" << "spinBox_oct" << true << "";
        QTest::newRow("output low-pass frequency, Tab") << false << "QCH_Lo_Widget" << "QSP_HiFreq" << true << "";
        QTest::newRow("output high-pass slope, strip") << false << "QCH_Hi_Widget" << "spinBox_oct" << false << "";
        QTest::newRow("output low-pass frequency typed, Tab")
            << false << "QCH_Lo_Widget" << "QSP_HiFreq" << true << "8000";
        QTest::newRow("input high-pass slope, Tab") << true << "QCH_Hi_Widget" << "spinBox_oct" << true << "";
        QTest::newRow("input low-pass frequency, strip") << true << "QCH_Lo_Widget" << "QSP_HiFreq" << false << "";
        QTest::newRow("input low-pass slope typed, strip") << true << "QCH_Lo_Widget" << "spinBox_oct" << false << "-36";
    }
    void selectingAChannelWritesNothing()
    {
        QFETCH(bool, input);
        QFETCH(QString, panel);
        QFETCH(QString, entry);
        QFETCH(bool, byTab);
        QFETCH(QString, typed);
        const XoverData shown = {1000, 0, 3, 40000, 0, 1};
        const XoverData bad = {0, 1, 1, 0, 1, 1};
        if (input) {
            PatchInput(*m_f->proc, 2, [&](InChannelData &r) { r.xover = shown; });
            PatchInput(*m_f->proc, 3, [&](InChannelData &r) { r.xover = bad; });
        } else {
            PatchOutput(*m_f->proc, 2, [&](OutChannelData &r) { r.xover = shown; });
            PatchOutput(*m_f->proc, 3, [&](OutChannelData &r) { r.xover = bad; });
        }
        const QByteArray held = Held(*m_f->proc, input, 3);
        QVERIFY(Show() && m_f->link() && m_f->settle());
        // The loading overlay had the focus while the program read the processor.
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        QTest::mouseClick(input ? m_f->ui().QBtn_inputeq_gui : m_f->ui().QBtn_eq_gui, Qt::LeftButton);
        QWidget *page = input ? static_cast<QWidget *>(inPage()) : outPage();
        ClickStrip(input, 2);
        NumSpin *spin = page->findChild<QWidget *>(panel)->findChild<NumSpin *>(entry);
        QVERIFY(Focus(spin));
        const bool slope = entry == QLatin1String("spinBox_oct");
        QCOMPARE(spin->text(), slope ? (panel == QLatin1String("QCH_Hi_Widget") ? QStringLiteral("-24dB/Oct")
                                                                               : QStringLiteral("-12dB/Oct"))
                               : panel == QLatin1String("QCH_Hi_Widget") ? QStringLiteral("1000Hz")
                                                                         : QStringLiteral("40000Hz"));
        if (!typed.isEmpty()) {
            spin->Editor()->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QCOMPARE(spin->Editor()->text(), typed);
        }
        const int from = m_f->proc->receivedFrameCount();

        NoticeAnswerer answer(QStringLiteral("忽略"));
        if (byTab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            ClickStrip(input, 3);
        QCOMPARE(input ? CurInputChannel : CurOutputChannel, 3);
        QCOMPARE(answer.informative, (QStringList{QStringLiteral("高低通频率Pos数据错误：0"),
                                                  QStringLiteral("高低通频率Pos数据错误：0")}));
        QVERIFY(!spin->hasFocus());
        QCOMPARE(Edited(input, 3), held);

        QVERIFY(m_f->settle());
        QCOMPARE(FramesSince(*m_f->proc, from), QStringList());
        QCOMPARE(Held(*m_f->proc, input, 3), held);
    }

    // Every entry of the EQ pages, the delay strips and the mixer, focused and left untouched
    // while the program links: once the processor's record has been read, and before the page
    // shows it, the loading overlay takes the focus. The entry, still showing the start-up
    // value, writes nothing into the record read.
    void untouchedEntryWritesNothingIntoARecordRead_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(sizeof EntryCases / sizeof EntryCases[0]); ++i)
            QTest::newRow(EntryCases[i].name) << i;
    }
    void untouchedEntryWritesNothingIntoARecordRead()
    {
        QFETCH(int, index);
        const EntryCase &c = EntryCases[index];
        if (c.input)
            PatchInput(*m_f->proc, c.channel, c.patchInput);
        else
            PatchOutput(*m_f->proc, c.channel, c.patchOutput);
        const QByteArray held = Held(*m_f->proc, c.input, c.channel);
        QVERIFY(Edited(c.input, c.channel) != held);

        QVERIFY(Show());
        QTest::mouseClick(m_f->w().PageButtons().at(c.page), Qt::LeftButton);
        NumSpin *spin = c.find(m_f->w());
        QVERIFY(spin && spin->isVisible());
        QVERIFY(Focus(spin));
        const QString startUp = spin->text();

        m_f->w().SLOT_AutoConnectUSB();
        // The worker stores the replies by itself; no event runs here, so the page cannot show
        // the record before the overlay takes the focus.
        QDeadlineTimer deadline(15000);
        while (Edited(c.input, c.channel) != held && !deadline.hasExpired())
            QThread::msleep(1);
        QCOMPARE(Edited(c.input, c.channel), held);
        QCOMPARE(spin->text(), startUp);
        QWidget *overlay = m_f->w().LoadingOverlay();
        overlay->show();
        QApplication::setActiveWindow(overlay);
        QVERIFY(!spin->hasFocus());
        QCOMPARE(Edited(c.input, c.channel), held);

        // Nothing differs from what the processor holds, so nothing is sent.
        QVERIFY(m_f->waitReady());
        QCOMPARE(Edited(c.input, c.channel), held);
    }

    // A slope byte of 8 is a filter switched off: both crossover panels show it as "关闭"
    // without a data-error notice (whose "恢复出厂" would reset the processor). Committing the
    // shown text keeps it off; a step down gives the steepest slope.
    void offSlopeShowsAsOff_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("highPass");
        QTest::newRow("output high-pass") << false << true;
        QTest::newRow("output low-pass") << false << false;
        QTest::newRow("input high-pass") << true << true;
        QTest::newRow("input low-pass") << true << false;
    }
    void offSlopeShowsAsOff()
    {
        QFETCH(bool, input);
        QFETCH(bool, highPass);
        auto setOff = [highPass](XoverData &x) { (highPass ? x.hpfSlope : x.lpfSlope) = SlopeOff; };
        if (input)
            PatchInput(*m_f->proc, 0, [&](InChannelData &r) { setOff(r.xover); });
        else
            PatchOutput(*m_f->proc, 0, [&](OutChannelData &r) { setOff(r.xover); });
        const QByteArray held = Held(*m_f->proc, input, 0);
        NoticeAnswerer answer(QStringLiteral("忽略"));
        QVERIFY(Show() && m_f->link() && m_f->settle());
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        QCOMPARE(answer.informative, QStringList());
        QVERIFY(!FactoryResetRequest);

        QTest::mouseClick(input ? m_f->ui().QBtn_inputeq_gui : m_f->ui().QBtn_eq_gui, Qt::LeftButton);
        QWidget *page = input ? static_cast<QWidget *>(inPage()) : outPage();
        QWidget *panel = Panel(page, highPass ? "QCH_Hi_Widget" : "QCH_Lo_Widget");
        NumSpin *spin = Entry(panel, "spinBox_oct");
        QCOMPARE(spin->text(), QStringLiteral("关闭"));
        QCOMPARE(panel->findChild<PixmapSlider *>(QStringLiteral("QSlider_oct"))->Value(), 7);
        QVERIFY(widgethelpers::SaveShot(panel->grab(), QStringLiteral("slope_off_%1_%2.png")
                                                           .arg(input ? "input" : "output", highPass ? "hpf" : "lpf")));

        const int from = m_f->proc->receivedFrameCount();
        QVERIFY(Focus(spin));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Edited(input, 0), held);
        QCOMPARE(spin->text(), QStringLiteral("关闭"));
        QVERIFY(m_f->settle());
        QCOMPARE(FramesSince(*m_f->proc, from), QStringList());

        QVERIFY(Focus(spin));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(spin->text(), QStringLiteral("-48dB/Oct"));
        StoreGuard guard;
        const XoverData &x = input ? EditBlock.inputs[0].xover : EditBlock.outputs[0].xover;
        QCOMPARE(int(highPass ? x.hpfSlope : x.lpfSlope), 7);
    }
};

QTEST_MAIN(TestShownRecords)
#include "test_shown_records.moc"
