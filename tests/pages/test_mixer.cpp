// The mixer page as the user drives it: which byte each row edits, the copies into a bridged
// partner, the covers of the optical, coaxial and partner rows, and the mode switch.
#include "app/test_linkctl_fixture.h"
#include "model/ChannelRules.h"
#include "model/LinkRules.h"
#include "pages/input/HomeForm.h"
#include "pages/input/MixControl.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "widgets/CustomButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/SwitchButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cmath>

using namespace linkctl;

namespace {

// The old text has to be selected first, or the typed digits would join the number already in the
// entry. Return ends the entry, so callers can read EditBlock straight after this call.
void TypeValue(NumSpin *spin, int value)
{
    spin->Editor()->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Return);
}

// Joins the mix levels of the outputs in output order, so the level of source s on output ch sits
// at ch * MixSourceCount + s. Comparing two such snapshots exposes a stray write to another output
// or source as well as the intended one.
QByteArray MixBytes()
{
    QByteArray out;
    for (const OutChannelData &o : EditBlock.outputs)
        out += Bytes(o.mix);
    return out;
}

} // namespace

// The tests act on the page's widgets and then read the global EditBlock and EditSystem, or do the
// reverse: they write those globals directly and call InitMixData so that the page takes the new
// data over. A test that writes the globals without that call would still see the old values on
// the page.
class TestMixer : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    MixerForm *Page() { return m_f->w().Mixer(); }
    // `row` counts rows on the page, not source indexes. The two agree for rows 0 to 5; from row 6
    // on the source is row + 2, so row 6 edits source 8 and row 19 edits source 21.
    MixControl *Control(int ch, int row) { return Page()->Column(ch)->Control(row); }

private slots:
    void initTestCase() { SetUpProgram(); }
    // The fixture comes first and InitMixData last, because the page has to exist before it can
    // load the levels set in between. The fill value 7 differs from every level the tests enter,
    // so a byte still at 7 was not written.
    void init()
    {
        m_f = std::make_unique<Fixture>();
        for (OutChannelData &o : EditBlock.outputs)
            std::memset(o.mix, 7, sizeof o.mix);
        // With this main source none of the rows is covered, which the tests that type into the
        // optical rows or slide a coaxial one rely on.
        EditSystem.SysBlock2.mainSource = SourceHighLevel;
        Page()->InitMixData();
    }
    // Destroys the window here instead of leaving it to the next init(), where the new fixture
    // would be built before the assignment released the old one.
    void cleanup() { m_f.reset(); }

    void rowsEditTheirSource_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tip");
        QTest::newRow("optical left") << 0 << 0 << "光纤左" << "光纤左";
        QTest::newRow("Bluetooth right") << 5 << 5 << "蓝牙右" << "蓝牙右";
        QTest::newRow("high level 1") << 6 << 8 << "高电平1" << "高电平1";
        QTest::newRow("high level 12") << 17 << 19 << "高电平12" << "高电平12";
        QTest::newRow("low level left") << 18 << 20 << "低电平左" << "低电平左";
        QTest::newRow("low level right") << 19 << 21 << "低电平右" << "低电平右";
    }
    void rowsEditTheirSource()
    {
        QFETCH(int, row);
        QFETCH(int, source);
        QFETCH(QString, label);
        QFETCH(QString, tip);
        QCOMPARE(Page()->RowLabel(row)->objectName(), QStringLiteral("label_Mixer_%1").arg(row + 1));
        QCOMPARE(Page()->RowLabel(row)->text(), label);
        MixControl *c = Control(3, row);
        QCOMPARE(c->toolTip(), tip);
        const QByteArray before = MixBytes();
        TypeValue(c->Spin(), 37);
        QCOMPARE(int(EditBlock.outputs[3].mix[source]), 37);
        QCOMPARE(c->Slider()->Value(), 37);
        QByteArray expected = before;
        // For the "high level 1" case, row 6 has source 8, so the changed byte is the one at 3 *
        // MixSourceCount + 8.
        expected[3 * MixSourceCount + source] = 37;
        QCOMPARE(MixBytes(), expected);   // that byte alone; 6, 7, 22, 23 never

        // The slider back to the stored value writes nothing; "+" at 100 and "-" at 0 stay.
        c->Slider()->SetValue(37, true);
        QCOMPARE(MixBytes(), expected);
        TypeValue(c->Spin(), 100);
        c->QBtn_Add_clicked();
        QCOMPARE(int(EditBlock.outputs[3].mix[source]), 100);
        TypeValue(c->Spin(), 0);
        c->QBtn_Redu_clicked();
        QCOMPARE(int(EditBlock.outputs[3].mix[source]), 0);
        // Typed out of range: clamped by the entry.
        TypeValue(c->Spin(), 250);
        QCOMPARE(int(EditBlock.outputs[3].mix[source]), 100);
    }

    void holdingPlusRepeats()
    {
        // Row 6 is source 8, hence mix[8] below. The level starts at 7, so reaching 10 takes a
        // rise of 3 while the button is merely held down.
        MixControl *c = Control(0, 6);
        QTest::mousePress(c->AddButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(EditBlock.outputs[0].mix[8] >= 10, 5000);
        QTest::mouseRelease(c->AddButton(), Qt::LeftButton);
        const int reached = EditBlock.outputs[0].mix[8];
        // Leaves time for a late repeat to show: a timer still running after the release would
        // move the level past `reached`.
        QTest::qWait(100);
        QCOMPARE(int(EditBlock.outputs[0].mix[8]), reached);
        QCOMPARE(c->Spin()->value(), reached);
    }

    void bridgedCopies_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<bool>("bridged");
        QTest::newRow("8 bridged") << 8 << true;
        QTest::newRow("8 alone") << 8 << false;
        QTest::newRow("10 bridged") << 10 << true;
        QTest::newRow("10 alone") << 10 << false;
    }
    void bridgedCopies()
    {
        QFETCH(int, master);
        QFETCH(bool, bridged);
        // This changes the data; the page covers or opens the partner column at the InitMixData
        // that follows.
        SetBtlMode(master, bridged);
        Page()->InitMixData();
        MixRouteWidget *partner = Page()->Column(master + 1);
        // isVisible() is false as long as the window itself is not shown. isVisibleTo(partner)
        // tells whether the cover would appear with its column, so the check works either way.
        QCOMPARE(partner->Cover()->isVisible() || partner->Cover()->isVisibleTo(partner), bridged);
        for (int row = 0; row < MixRouteWidget::RowCount; ++row)
            QCOMPARE(partner->Control(row)->Spin()->isEnabled(), !bridged);

        // Row 18 is source 20. Bridged, the partner's byte and its entry both become 61; alone,
        // they keep the 7 from init(). The slider edit below checks the same copying by the other
        // way of input.
        TypeValue(Control(master, 18)->Spin(), 61);
        QCOMPARE(int(EditBlock.outputs[master].mix[20]), 61);
        QCOMPARE(int(EditBlock.outputs[master + 1].mix[20]), bridged ? 61 : 7);
        QCOMPARE(partner->Control(18)->Spin()->value(), bridged ? 61 : 7);
        Control(master, 2)->Slider()->SetValue(44, true);
        QCOMPARE(int(EditBlock.outputs[master + 1].mix[2]), bridged ? 44 : 7);

        // An edit of the partner never reaches the master.
        if (!bridged) {
            TypeValue(Control(master + 1, 18)->Spin(), 12);
            QCOMPARE(int(EditBlock.outputs[master].mix[20]), 61);
        }
        // Unbridged and refreshed: the column opens again.
        SetBtlMode(master, false);
        Page()->InitMixData();
        QVERIFY(!partner->Cover()->isVisibleTo(partner));
        for (int row = 0; row < MixRouteWidget::RowCount; ++row)
            QVERIFY(partner->Control(row)->Spin()->isEnabled());
    }

    void mainSourceCovers_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("opticalOpen");
        QTest::addColumn<bool>("coaxialOpen");
        QTest::newRow("coaxial") << 1 << false << true;
        QTest::newRow("optical") << 0 << true << false;
        QTest::newRow("Bluetooth") << 2 << true << true;
        QTest::newRow("low level") << 4 << true << true;
    }
    void mainSourceCovers()
    {
        QFETCH(int, source);
        QFETCH(bool, opticalOpen);
        QFETCH(bool, coaxialOpen);
        // Chosen on the home page: the mixer follows at once, without a refresh.
        const char *buttons[] = {"QB_SPDIF", "QB_Coa", "QB_BLE", "QB_Hilevel", "QB_AUX"};
        // `source` indexes the button names, so their order has to match the mainSource codes; the
        // next line checks that the click stored the same number.
        QTest::mouseClick(m_f->w().Home()->findChild<myPushButton *>(QLatin1String(buttons[source])), Qt::LeftButton);
        QCOMPARE(int(EditSystem.SysBlock2.mainSource), source);
        for (int row = 0; row < 4; ++row) {
            // Rows 0 and 1 are the optical pair, rows 2 and 3 the coaxial pair. With coaxial as
            // the main source, rows 0 and 1 are covered and rows 2 and 3 stay open.
            const bool open = row < 2 ? opticalOpen : coaxialOpen;
            QCOMPARE(Page()->RowLabel(row)->styleSheet(), QLatin1String(open ? MixerForm::LabelStyle : MixerForm::DimmedLabelStyle));
            for (int ch = 0; ch < OutputChannelCount; ++ch) {
                QCOMPARE(Control(ch, row)->Cover()->isVisibleTo(Control(ch, row)), !open);
                // Outputs 9 and 11 can be the partners of bridged 8 and 10, so an open row is
                // editable there only while the pair is not bridged. For a covered row `open` is
                // false and the && stops before IsBtlMode, so output 0 never leads to a query for
                // output -1.
                QCOMPARE(Control(ch, row)->Spin()->isEnabled(), open && ch != 9 && ch != 11 ? true : open && !IsBtlMode(ch - 1));
            }
        }
        for (int row = 4; row < MixRouteWidget::RowCount; ++row) {
            // Rows from 4 on have no cover object at all, so Cover() is null here and must not be
            // dereferenced as it is for the first four rows.
            QVERIFY(!Control(0, row)->Cover());
            QVERIFY(Control(0, row)->Spin()->isEnabled());
        }
        QCOMPARE(Page()->RowLabel(4)->styleSheet(), QLatin1String(MixerForm::LabelStyle));
    }

    void modeSwitch_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("same half") << 0 << 0 << 1 << false;
        QTest::newRow("declined") << 0 << 1 << 0 << true;
        QTest::newRow("by side") << 0 << 1 << 1 << true;
        QTest::newRow("by position") << 1 << 0 << 1 << true;
        // The stored 5 already shows as the right half, yet clicking that half still asks, because
        // 5 is not the 1 the click stands for. Once accepted, the byte becomes 1.
        QTest::newRow("odd byte, right half") << 5 << 1 << 1 << true;
    }
    void modeSwitch()
    {
        QFETCH(int, stored);
        QFETCH(int, clicked);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        EditSystem.SysBlock2.mixerMode = uint8_t(stored);
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            EditSystem.SysBlock6.outputTypes[ch] = uint8_t(ch % 2 ? 7 : 1);   // right / left tweeters
        EditSystem.SysBlock6.outputTypes[8] = 22;
        SetBtlMode(8, true);
        Page()->InitMixData();
        QCOMPARE(Page()->ModeSwitch()->Type(), stored ? 1 : 0);
        // Has to be set before the click, since the question is asked and answered while the click
        // is being handled.
        Shown().answer = answer;
        const QByteArray before = MixBytes();

        SwitchButton *sw = Page()->ModeSwitch();
        QTest::mouseClick(clicked ? sw->RightButton() : sw->LeftButton(), Qt::LeftButton);
        QCOMPARE(Shown().shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(Shown().shown[0].text, QStringLiteral("切换模式将清空已设置的数据，确认继续？"));
            QCOMPARE(Shown().shown[0].layout, 1);   // Chinese: OK / Cancel
        }
        if (!asked || !answer) {
            QCOMPARE(MixBytes(), before);
            QCOMPARE(int(EditSystem.SysBlock2.mixerMode), stored);
            QCOMPARE(sw->Type(), stored ? 1 : 0);
            return;
        }
        QCOMPARE(int(EditSystem.SysBlock2.mixerMode), clicked);
        // This copy keeps what the click produced. The reset rules are then run again on EditBlock
        // itself, and the two must match, so this also relies on a second reset giving the same
        // levels as the first.
        GroupData expected = EditBlock;
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            if (clicked)
                ResetMixRowBySide(ch);
            else
                ResetMixRowByPosition(ch);
        }
        // Must follow the loop: the loop also resets output 9 on its own, and the copy from output
        // 8 has to replace that result.
        SyncBtlPartner(8);
        QCOMPARE(Bytes(EditBlock.outputs), Bytes(expected.outputs));
        // Bridged: output 9 holds a copy of output 8, mix levels included.
        QCOMPARE(Bytes(EditBlock.outputs[9]), Bytes(EditBlock.outputs[8]));
        // No InitMixData is called after the click, so this shows that the switch refreshed the
        // entries by itself.
        for (int row = 0; row < MixRouteWidget::RowCount; ++row)
            QCOMPARE(Control(1, row)->Spin()->value(), int(EditBlock.outputs[1].mix[MixRouteWidget::SourceOfRow(row)]));
        // Output 1 was given type 7, a right tweeter, so the reset by side puts its right optical
        // source at 100.
        if (clicked)
            QCOMPARE(int(EditBlock.outputs[1].mix[MixOpticalR]), 100);
    }

    void englishAsksYesNo()
    {
        LanguageId = 1;
        Shown().answer = 0;
        QTest::mouseClick(Page()->ModeSwitch()->RightButton(), Qt::LeftButton);
        QCOMPARE(Shown().shown.size(), 1);
        QCOMPARE(Shown().shown[0].layout, 4);
        QCOMPARE(Page()->ModeSwitch()->Type(), 0);
    }

    void lockedShowsZero()
    {
        // Written straight into the data, past the clamp of the entry. The refresh limits only
        // what is shown; the stored 150 must survive it.
        EditBlock.outputs[2].mix[0] = 150;
        Page()->InitMixData();
        QCOMPARE(Control(2, 0)->Spin()->value(), 100);   // above 100 shows as 100
        QCOMPARE(int(EditBlock.outputs[2].mix[0]), 150);
        DataLocked = true;
        Page()->InitMixData();
        // One row each of the optical, high-level and low-level sources. Their bytes are still
        // 150, 7 and 7, so the zeros come from the lock and not from the data.
        for (int row : {0, 6, 19})
            QCOMPARE(Control(2, row)->Slider()->Value(), 0);
        // DataLocked is a global that outlives the fixture, so it is released for the tests that
        // follow.
        DataLocked = false;
    }

    // The entries at rest are drawn from a picture of each. What the window shows must be what
    // the entries themselves draw, in every state, and a new value must never leave the old
    // one on the screen.
    void entryPicturesShowWhatTheEntriesDraw()
    {
        Zelvan &w = m_f->w();
        w.resize(1280, 730);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.PageButtons().at(4), Qt::LeftButton);
        MixControl *c = Control(3, 0);
        // The window's own pixels, as painted into its backing store.
        const auto shown = [&] {
            // repaint() paints at once, whereas update() would only queue it and the grab could
            // return the previous state.
            w.repaint();
            const QPoint at = c->mapTo(&w, QPoint());
            return w.windowHandle()->screen()->grabWindow(w.winId(), at.x(), at.y(), c->width(), c->height()).toImage();
        };
        // Shown alike with and without the pictures; the picture in use where one is expected,
        // and never on a screen of a fractional pixel ratio (run so as well).
        const qreal ratio = c->devicePixelRatioF();
        const bool wholeRatio = ratio == std::round(ratio);
        QStringList wrong;
        // Differences are collected in `wrong` and compared at the end, because the QtTest check
        // macros return from the function they stand in, which here would be the lambda and not
        // the test.
        const auto same = [&](const QString &state, bool expected) {
            const bool picture = expected && wholeRatio;
            // The pictures are drawn while the program is idle after a paint.
            shown();
            QElapsedTimer idle;
            idle.start();
            // Ends early once the picture is in use. On a fractional ratio none should appear, so
            // the loop normally runs its full 1000 ms to give a wrong one the chance to show.
            while (expected && !c->DrawsEntryPicture() && idle.elapsed() < (wholeRatio ? 3000 : 1000))
                QTest::qWait(20);
            const QImage with = shown();
            if (c->DrawsEntryPicture() != picture)
                wrong << state + QStringLiteral(": picture in use ") + QString::number(!picture);
            // The switch is static and so not tied to this one control; it is turned on again
            // right after the grab so that the next state is tested with pictures.
            MixControl::SetEntryPictures(false);
            const QImage without = shown();
            MixControl::SetEntryPictures(true);
            if (with != without)
                wrong << state + QStringLiteral(": other pixels");
            return with;
        };
        const QImage seven = same(QStringLiteral("stored 7"), true);
        EditBlock.outputs[3].mix[0] = 100;
        Page()->InitMixData();
        // Besides matching the entry's own drawing, the image must differ from that of 7, which
        // catches a picture kept from the old value.
        QVERIFY(same(QStringLiteral("stored 100"), true) != seven);
        c->Slider()->SetValue(37, true);
        QCOMPARE(c->Spin()->value(), 37);
        same(QStringLiteral("slid to 37"), true);
        // A widget gets keyboard focus only in the active window, so hasFocus() below depends on
        // this call.
        QApplication::setActiveWindow(&w);
        c->Spin()->setFocus();
        QVERIFY(c->Spin()->hasFocus());
        same(QStringLiteral("entry focused"), false);
        c->Spin()->clearFocus();
        same(QStringLiteral("focus gone"), true);
        // Coaxial as the main source takes the optical rows away.
        QTest::mouseClick(m_f->w().Home()->findChild<myPushButton *>(QStringLiteral("QB_Coa")), Qt::LeftButton);
        QTest::mouseClick(w.PageButtons().at(4), Qt::LeftButton);
        QVERIFY(c->Cover()->isVisible());
        same(QStringLiteral("covered"), true);
        // Takes the cover away first, so that the read-only look is compared by itself and not
        // hidden beneath it.
        c->SetAvailable(true);
        c->SetEditable(false);
        same(QStringLiteral("not editable"), true);
        QCOMPARE(wrong, QStringList());
    }

    // An edit reaches the processor as the record item that holds the level.
    void editReachesTheProcessor()
    {
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        // Counted after the link has settled, so that the frames of the connection itself are left
        // out of the comparison.
        const int from = m_f->proc->receivedFrameCount();
        TypeValue(Control(5, 10)->Spin(), 23);   // high-level input 5: source 12, item 34
        QVERIFY(m_f->settle());
        // The item, then the current sound's rename to the custom preset that every edit brings.
        QList<QList<int>> writes;
        for (const simulator::ReceivedFrame &f : m_f->proc->receivedFrames().mid(from))
            if (f.command == CmdWrite)
                writes.append({f.dataType, f.channel, f.item, f.group});
        QCOMPARE(writes, (QList<QList<int>>{{OutputData, 5, 34, 0}, {SYSData, SysGroupName, 0, 0}}));
        // Source 12 lies at byte 264 + 12 = 276 of the output record. With items of 8 bytes, item
        // 34 spans bytes 272 to 279, which is why that item is the one written.
        QCOMPARE(int(uint8_t(m_f->proc->outputRecord(0, 5).at(264 + 12))), 23);
    }
};

QTEST_MAIN(TestMixer)
#include "test_mixer.moc"
