// The delay page as the user drives it: the three delay entries and the slider of each output,
// delay groups, bridged pairs, and the car's speaker buttons with their mute.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/SingleDelayForm.h"
#include "pages/output/SpeakerForm.h"
#include "widgets/MuteButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/SkinPixmaps.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace linkctl;

namespace {

// A name the strip does not have yields a null pointer, and the callers use the result at once, so
// the names passed here must match the object names of the strip's entries.
NumSpin *Entry(SingleDelayForm *strip, const QString &name)
{
    return strip->findChild<NumSpin *>(name);
}

// Types the text into the entry as the user does and commits it with Enter.
void Type(NumSpin *spin, const QString &text)
{
    // The entry takes the focus before any key is sent, and the old text is selected so that the
    // first typed character replaces it. Without the selection, "25" typed into an entry showing
    // "0.000" would be mixed into the old digits.
    spin->setFocus();
    spin->Editor()->selectAll();
    QTest::keyClicks(spin, text);
    // Return is the commit; the tests read the stored delay straight after this call.
    QTest::keyClick(spin, Qt::Key_Return);
}

// Reads the edit copy in raw steps, where 192 steps are 1 ms and 3840 steps are the limit of 20
// ms.
int Delay(int ch)
{
    return EditBlock.outputs[ch].ctrl.delay;
}

// Maps output index to speaker type. Every output is first set back to type 0, so the map
// describes the whole car: an output left out of it has no type. This changes the data alone; the
// tests call RefreshFromData() afterwards to bring the page in line.
void SetTypes(const QMap<int, int> &types)
{
    std::memset(EditSystem.SysBlock6.outputTypes, 0, OutputChannelCount);
    for (auto it = types.begin(); it != types.end(); ++it)
        EditSystem.SysBlock6.outputTypes[it.key()] = uint8_t(it.value());
}

// Looks the button up by speaker type, not by output. Which output it stands for is found in its
// mRoute, which changes with the types set.
MuteButton *Inner(SpeakerForm *view, int type)
{
    return view->findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_%1").arg(type));
}

// The second button of a type, used when two outputs share it; with one output of the type it
// stays hidden.
MuteButton *Outer(SpeakerForm *view, int type)
{
    return view->findChild<MuteButton *>(QStringLiteral("QBtn_CHDelayB_%1").arg(type));
}

QLabel *InnerLabel(SpeakerForm *view, int type)
{
    return view->findChild<QLabel *>(QStringLiteral("QLabel_CHDelay_%1").arg(type));
}

QLabel *OuterLabel(SpeakerForm *view, int type)
{
    return view->findChild<QLabel *>(QStringLiteral("QLabel_CHDelayB_%1").arg(type));
}

// The shown speaker buttons, by the output they stand for.
QMap<int, MuteButton *> ShownButtons(SpeakerForm *view)
{
    // Keyed by output, so the result is sorted by output index whatever the order of the buttons.
    // Two shown buttons with the same route would fall together into one entry.
    QMap<int, MuteButton *> out;
    for (MuteButton *b : view->Buttons()) {
        // isHidden() asks about the button itself, while isVisible() would also depend on the page
        // and window around it being on screen.
        if (!b->isHidden())
            out.insert(b->mRoute, b);
    }
    return out;
}

// A left click as the platform delivers it; the speaker button acts 200 ms after the press.
void Click(QWidget *w)
{
    // Returns before the mute has happened, so callers wait for the result with QTRY_COMPARE.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

class TestDelayPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    // These helpers go through the current fixture at each call, because init() builds a new main
    // window for every test; a pointer kept from one test would dangle in the next.
    DelayForm *page() { return m_f->w().Delay(); }
    SingleDelayForm *strip(int ch) { return page()->Strip(ch); }
    SpeakerForm *view() { return page()->Speakers(); }

private slots:
    void initTestCase() { SetUpProgram(); }
    void init()
    {
        // A fresh program for each test, so edits to one window's controls do not reach the next
        // test.
        m_f = std::make_unique<Fixture>();
        // Keys reach the main window first, as in the program.
        qApp->installEventFilter(&m_f->w());
        m_f->w().show();
        // Entry 3 of the page buttons is the delay page; the output EQ page, used further down, is
        // entry 2.
        m_f->w().PageButtons().at(3)->click();
        QVERIFY(QTest::qWaitForWindowExposed(&m_f->w()));
    }
    // Destroying the window also ends its event filter on the application, since Qt drops a filter
    // object when it is destroyed.
    void cleanup() { m_f.reset(); }

    // ---- units, both ways

    void rawShownInEveryUnit_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("ms");
        QTest::addColumn<QString>("cm");
        QTest::addColumn<QString>("inch");
        QTest::newRow("0") << 0 << "0.000" << "0.00" << "0.00";
        // One step is 1/192 ms = 0.0052 ms, shown as 0.005. At 34.6 cm per ms that is 0.18 cm, or
        // 0.07 inch.
        QTest::newRow("1 step") << 1 << "0.005" << "0.18" << "0.07";
        QTest::newRow("1 ms") << 192 << "1.000" << "34.60" << "13.62";
        // 3839 / 192 = 19.9948 ms, times 34.6 gives 691.82 cm, and divided by 2.54 gives 272.37
        // inch.
        QTest::newRow("below max") << 3839 << "19.995" << "691.82" << "272.37";
        // The limit has an inch text of its own: the plain conversion, 692 / 2.54, would give
        // 272.44, but 272.75 is expected here.
        QTest::newRow("max") << 3840 << "20.000" << "692.00" << "272.75";
    }
    void rawShownInEveryUnit()
    {
        QFETCH(int, raw);
        QFETCH(QString, ms);
        QFETCH(QString, cm);
        QFETCH(QString, inch);
        EditBlock.outputs[2].ctrl.delay = uint16_t(raw);
        // The record was written behind the page's back, so the strip has to be told to read it
        // again.
        page()->RefreshChannelDelay(2);
        QCOMPARE(Entry(strip(2), "QSpin_DelayMS")->text(), ms);
        QCOMPARE(Entry(strip(2), "QSpin_DelayCM")->text(), cm);
        QCOMPARE(Entry(strip(2), "QSpin_DelayINCH")->text(), inch);
        QCOMPARE(strip(2)->findChild<PixmapSlider *>("QSlider_Delay")->Value(), raw);
    }

    void typedTextStoresRaw_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raw");
        // 25 ms would be 4800 steps and is cut to the limit of 3840 instead of being refused.
        QTest::newRow("ms above 20") << "QSpin_DelayMS" << "25" << 3840;
        QTest::newRow("ms 1") << "QSpin_DelayMS" << "1" << 192;
        // 0.005 * 192 = 0.96, which must be rounded to 1; cutting off the fraction would store 0.
        QTest::newRow("ms one step") << "QSpin_DelayMS" << "0.005" << 1;
        QTest::newRow("ms negative") << "QSpin_DelayMS" << "-3" << 0;
        QTest::newRow("cm 34.6") << "QSpin_DelayCM" << "34.6" << 192;
        // 1000 / 34.6 * 192 is about 5549 steps, again cut to 3840.
        QTest::newRow("cm beyond 20 ms") << "QSpin_DelayCM" << "1000" << 3840;
        QTest::newRow("cm negative") << "QSpin_DelayCM" << "-5" << 0;
        // 100 inch are 254 cm, or 7.341 ms, and times 192 that is 1409.48, rounded to 1409.
        QTest::newRow("inch 100") << "QSpin_DelayINCH" << "100" << 1409;
        QTest::newRow("inch negative") << "QSpin_DelayINCH" << "-1" << 0;
    }
    void typedTextStoresRaw()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(int, raw);
        // The starting value differs from the expected result of every row, so an entry that
        // ignores the typed text fails even where 0 is expected.
        EditBlock.outputs[5].ctrl.delay = 777;
        page()->RefreshChannelDelay(5);
        Type(Entry(strip(5), entry), text);
        QCOMPARE(Delay(5), raw);
        // The other controls follow without a signal of their own.
        for (const char *name : {"QSpin_DelayMS", "QSpin_DelayCM", "QSpin_DelayINCH"}) {
            NumSpin *spin = Entry(strip(5), name);
            QCOMPARE(spin->value(), raw);
            // The text is compared with the entry's own formatting of the raw value, so what was
            // typed is replaced by the stored step: "25" has to turn into "20.000".
            QCOMPARE(spin->text(), spin->TextForValue(raw));
        }
        QCOMPARE(strip(5)->findChild<PixmapSlider *>("QSlider_Delay")->Value(), raw);
        // The inch text of the limit must appear whichever unit the limit was typed in.
        if (raw == 3840)
            QCOMPARE(Entry(strip(5), "QSpin_DelayINCH")->text(), QStringLiteral("272.75"));
    }

    // ---- delay groups

    void groupShiftsEachOutputWithinRange()
    {
        // Outputs 0 and 3 in group 1, 7 in group 2, 1 in none.
        for (int ch : {0, 3})
            QTest::mouseClick(strip(ch)->findChild<myPushButton *>("QBtn_Groud1"), Qt::LeftButton);
        // The button's number is the group's number, as the checks of DelayLinkGroup below
        // confirm.
        QTest::mouseClick(strip(7)->findChild<myPushButton *>("QBtn_Groud2"), Qt::LeftButton);
        QCOMPARE(DelayLinkGroup[0], 1);
        QCOMPARE(DelayLinkGroup[3], 1);
        QCOMPARE(DelayLinkGroup[7], 2);
        EditBlock.outputs[0].ctrl.delay = 100;
        EditBlock.outputs[3].ctrl.delay = 3800;
        EditBlock.outputs[7].ctrl.delay = 500;
        EditBlock.outputs[1].ctrl.delay = 600;
        // Brings the strips to the delays just written before an entry is edited; the shifts below
        // are counted from these values.
        page()->RefreshFromData();

        NumSpin *ms = Entry(strip(0), "QSpin_DelayMS");
        // 1.5625 * 192 = 300, a change of +200 from 100. Output 3 would go to 3800 + 200 = 4000
        // and stops at 3840.
        Type(ms, "1.5625"); // raw 300
        QCOMPARE(Delay(0), 300);
        // The change is kept in raw steps and with its sign.
        QCOMPARE(strip(0)->LastChange(), 200);
        QCOMPARE(Delay(3), 3840); // clamped by itself
        QCOMPARE(Entry(strip(3), "QSpin_DelayMS")->text(), QStringLiteral("20.000"));
        // Output 7 is in another group and output 1 in none, so neither takes part in the shift.
        QCOMPARE(Delay(7), 500);
        QCOMPARE(Delay(1), 600);

        // The change is now 100 - 300 = -200, so output 3 goes from 3840 to 3640 and not back to
        // its earlier 3800.
        Type(ms, "0.5209"); // raw 100: the offset lost at the limit stays lost
        QCOMPARE(Delay(0), 100);
        QCOMPARE(Delay(3), 3640);

        // The value already stored moves nobody.
        EditBlock.outputs[3].ctrl.delay = 1000;
        // The text gives raw 100 again, a change of 0. Output 3 keeps the 1000 written into its
        // record, which shows that the group passes on changes and does not copy values.
        Type(ms, "0.5209");
        QCOMPARE(Delay(3), 1000);

        // An output without a group shifts nobody, even beside outputs that share one.
        Type(Entry(strip(1), "QSpin_DelayMS"), "2");
        QCOMPARE(Delay(1), 384);
        QCOMPARE(Delay(0), 100);
        QCOMPARE(Delay(3), 1000);
        QCOMPARE(Delay(7), 500);

        // The slider edits and shifts the same way.
        strip(3)->findChild<PixmapSlider *>("QSlider_Delay")->SetValue(1010, true);
        // The change is 1010 - 1000 = +10, so output 0 goes from 100 to 110 and its entry follows.
        QCOMPARE(Delay(3), 1010);
        QCOMPARE(Delay(0), 110);
        QCOMPARE(Entry(strip(0), "QSpin_DelayMS")->value(), 110);
    }

    void groupButtonsAndHighlights()
    {
        CurOutputChannel = 0;
        // The highlights below are those of the group of the current output, so output 0 is made
        // current first.
        m_f->w().OutputEq()->SelectOutputChannel(0);
        // The outputs get speaker types so that each has a speaker button whose highlight can be
        // compared with that of its strip.
        SetTypes({{0, 1}, {4, 7}, {5, 2}, {6, 8}});
        page()->RefreshFromData();
        QSignalSpy groups(strip(4), &SingleDelayForm::groupClicked);

        // Buttons 1 to 7 stand for the groups, and button 8 is the "x" that leaves them.
        auto button = [this](int ch, int k) {
            return strip(ch)->findChild<myPushButton *>(QStringLiteral("QBtn_Groud%1").arg(k));
        };
        QTest::mouseClick(button(0, 2), Qt::LeftButton);
        QTest::mouseClick(button(4, 3), Qt::LeftButton);
        // An output is in one group at a time: choosing 2 replaces the 3 chosen just before, and
        // each of the two clicks sends its signal.
        QTest::mouseClick(button(4, 2), Qt::LeftButton);
        QCOMPARE(groups.count(), 2);
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(button(4, k)->IsSelected(), k == 2);
        // Outputs 5 and 6 share a group of their own: not marked with output 0.
        QTest::mouseClick(button(5, 3), Qt::LeftButton);
        QTest::mouseClick(button(6, 3), Qt::LeftButton);
        // The last click was on output 6, yet the highlights still follow output 0: a group button
        // does not make its output the current one.
        QVERIFY(strip(0)->IsHighlighted());
        QVERIFY(strip(4)->IsHighlighted());
        QVERIFY(!strip(5)->IsHighlighted());
        QVERIFY(!strip(6)->IsHighlighted());
        // Output 6 has a type as well, but the check on the buttons stops at 5, the first of the
        // other group.
        QMap<int, MuteButton *> shown = ShownButtons(view());
        QVERIFY(shown.value(0)->IsHighlighted());
        QVERIFY(shown.value(4)->IsHighlighted());
        QVERIFY(!shown.value(5)->IsHighlighted());

        // "x" leaves the group and unselects every button.
        QTest::mouseClick(button(4, 8), Qt::LeftButton);
        // Leaving is stored as group 0, the value that stands for no group.
        QCOMPARE(DelayLinkGroup[4], 0);
        for (int k = 1; k <= 8; ++k)
            QVERIFY(!button(4, k)->IsSelected());
        QVERIFY(!strip(4)->IsHighlighted());
        QVERIFY(!shown.value(4)->IsHighlighted());

        // Clearing the buttons keeps the groups.
        page()->ClearDelayGroupButtons();
        // The page and the data differ on purpose here: the button looks unselected while the
        // output is still in group 3.
        QVERIFY(!button(5, 3)->IsSelected());
        QCOMPARE(DelayLinkGroup[5], 3);
    }

    void stripClickSelectsOutput()
    {
        QSignalSpy clicked(strip(5), &SingleDelayForm::clicked);
        // The label is a child of the strip, so a click on it has to count as a click on the strip
        // itself.
        QTest::mouseClick(strip(5)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The signal carries the output index counted from 0.
        QCOMPARE(clicked.at(0).at(0).toInt(), 5);
        QVERIFY(strip(5)->IsHighlighted());
        QCOMPARE(CurOutputChannel, 5);
        QVERIFY(!strip(0)->IsHighlighted());
    }

    // ---- bridged pairs

    void bridgedPartnerTakesDelayAndIsCovered()
    {
        // Two neighbouring pairs have types, but only the first is bridged, so the second serves
        // as the control.
        SetTypes({{8, 22}, {9, 23}, {10, 1}, {11, 7}});
        SetBtlMode(8, true);
        page()->RefreshFromData();
        // Changing the bridge mode alone does not bring cover and entries in line; this call does,
        // both here and when the bridge is undone below.
        page()->UpdatePairedCover(-1);
        // Strips 9 and 11 own a cover that is shown or hidden as needed, while strip 3 has none
        // and returns null.
        QLabel *cover = strip(9)->Cover();
        QVERIFY(cover);
        QVERIFY(cover->isVisible());
        // The cover spans the whole strip, so no control below it can be clicked.
        QCOMPARE(cover->geometry(), strip(9)->rect());
        QVERIFY(!Entry(strip(9), "QSpin_DelayMS")->isEnabled());
        QVERIFY(!strip(11)->Cover()->isVisible());
        QVERIFY(Entry(strip(11), "QSpin_DelayMS")->isEnabled());
        QVERIFY(!strip(3)->Cover());

        // 34.6 cm is 1 ms, or 192 steps, and the partner takes the same value, not a shift as in a
        // delay group.
        Type(Entry(strip(8), "QSpin_DelayCM"), "34.6");
        QCOMPARE(Delay(8), 192);
        QCOMPARE(Delay(9), 192);
        QCOMPARE(Entry(strip(9), "QSpin_DelayMS")->text(), QStringLiteral("1.000"));
        // Pair 10/11 is not bridged: 11 keeps its delay.
        EditBlock.outputs[11].ctrl.delay = 5;
        Type(Entry(strip(10), "QSpin_DelayMS"), "2");
        QCOMPARE(Delay(11), 5);

        // Clicks on the covered strip select nothing.
        QSignalSpy clicked(strip(9), &SingleDelayForm::clicked);
        // The spy is set up before this click and used again after the bridge is undone, so its
        // count goes from 0 to 1 over both clicks.
        QTest::mouseClick(cover, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);

        SetBtlMode(8, false);
        page()->UpdatePairedCover(-1);
        QVERIFY(!cover->isVisible());
        QVERIFY(Entry(strip(9), "QSpin_DelayMS")->isEnabled());
        QTest::mouseClick(strip(9)->findChild<QLabel *>("label_CH_Number"), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // ---- speaker buttons

    void speakerButtonsByType()
    {
        // Type 2 on three outputs: only the last two are shown.
        SetTypes({{0, 1}, {1, 7}, {2, 2}, {3, 2}, {4, 2}, {6, 24}, {12, 24}, {13, 19}});
        page()->RefreshFromData();
        SpeakerForm *v = view();
        QCOMPARE(v->size(), QSize(590, 635));

        QMap<int, MuteButton *> shown = ShownButtons(v);
        // Output 2 is missing: with 2, 3 and 4 all on type 2, the two buttons end up with 3 and 4.
        QCOMPARE(shown.keys(), (QList<int>{0, 1, 3, 4, 6, 12, 13}));
        // For two outputs of one type the lower index gets the inner button and the higher one the
        // outer. The label counts from 1, so output 6 reads CH-7.
        QCOMPARE(Inner(v, 24)->mRoute, 6);
        QCOMPARE(Inner(v, 24)->pos(), QPoint(273, 518));
        QCOMPARE(InnerLabel(v, 24)->text(), QStringLiteral("CH-7"));
        QCOMPARE(Outer(v, 24)->mRoute, 12);
        QCOMPARE(Outer(v, 24)->pos(), QPoint(273, 576));
        QCOMPARE(OuterLabel(v, 24)->text(), QStringLiteral("CH-13"));
        QCOMPARE(Inner(v, 2)->mRoute, 3);
        QCOMPARE(Outer(v, 2)->mRoute, 4);
        QCOMPARE(Inner(v, 1)->pos(), QPoint(140, 98));
        QCOMPARE(Inner(v, 7)->pos(), QPoint(402, 98));
        QVERIFY(Outer(v, 1)->isHidden());
        QVERIFY(OuterLabel(v, 1)->isHidden());

        // The picture fits the speaker: tweeter, woofer, subwoofer, centre (none highlighted).
        v->SetGroupHighlight(-1);
        struct Expect {
            int type;
            const char *picture;
        };
        for (const Expect &e : {Expect{1, "Sound/Left/L_Hight"}, Expect{7, "Sound/Right/R_Hight"},
                                Expect{2, "Sound/Left/L_Gen"}, Expect{24, "Sound/Pass/Pass"},
                                Expect{19, "Sound/Center/C_Hight"}}) {
            // The expected picture is loaded at the same scale as the program uses, so that the
            // two images can be compared pixel by pixel.
            const QImage want =
                SkinPixmaps::LoadScaled(ThemePath + QLatin1String(e.picture) + QStringLiteral("_Normal")).toImage();
            // Two null images compare as equal, so a picture that cannot be loaded has to be
            // caught here.
            QVERIFY2(!want.isNull(), e.picture);
            QCOMPARE(Inner(v, e.type)->CurrentPixmap().toImage(), want);
        }

        // A type taken away takes its button with it.
        SetTypes({{6, 24}});
        page()->RefreshFromData();
        QCOMPARE(ShownButtons(v).keys(), QList<int>{6});
        QVERIFY(Outer(v, 24)->isHidden());
    }

    void speakerButtonMutes()
    {
        SetTypes({{0, 1}, {1, 7}, {8, 22}, {9, 23}});
        // The link group is kept in two places, the table and each output's record, and both are
        // set alike.
        OutputLinkGroup[0] = OutputLinkGroup[1] = 1;
        EditBlock.outputs[0].ctrl.linkGroup = EditBlock.outputs[1].ctrl.linkGroup = 1;
        OutputLinkOptions[LinkMute] = true;
        for (int ch : {0, 1, 8, 9})
            EditBlock.outputs[ch].ctrl.on = 1;
        page()->RefreshFromData();
        MuteButton *b0 = Inner(view(), 1);
        MuteButton *b1 = Inner(view(), 7);

        Click(b0);
        // In this field 1 means sounding and 0 means muted, so a selected button goes with 0.
        QCOMPARE(int(EditBlock.outputs[0].ctrl.on), 1); // not before the click delay
        QTRY_COMPARE(int(EditBlock.outputs[0].ctrl.on), 0);
        QVERIFY(b0->IsSelected());
        // The main window passes the mute on to the linked output, and the view shows it.
        QCOMPARE(int(EditBlock.outputs[1].ctrl.on), 0);
        QVERIFY(b1->IsSelected());

        Click(b0);
        QTRY_COMPARE(int(EditBlock.outputs[0].ctrl.on), 1);
        QVERIFY(!b0->IsSelected());
        QCOMPARE(int(EditBlock.outputs[1].ctrl.on), 1);

        // A double click is no mute.
        QTest::mouseDClick(b0, Qt::LeftButton);
        // The wait is longer than the click delay, so a mute wrongly started by the double click
        // would have taken effect by now.
        QTest::qWait(MuteButton::ClickDelayMs + 150);
        QCOMPARE(int(EditBlock.outputs[0].ctrl.on), 1);

        // A bridged pair mutes together; the partner's button is greyed out.
        SetBtlMode(8, true);
        page()->UpdatePairedCover(-1);
        MuteButton *b8 = Inner(view(), 22);
        MuteButton *b9 = Inner(view(), 23);
        QVERIFY(!b9->isEnabled());
        QCOMPARE(InnerLabel(view(), 23)->styleSheet(), QStringLiteral("color:#7e7e7e;"));
        QCOMPARE(InnerLabel(view(), 22)->styleSheet(), QStringLiteral("color:#fff;"));
        Click(b8);
        QTRY_COMPARE(int(EditBlock.outputs[8].ctrl.on), 0);
        QCOMPARE(int(EditBlock.outputs[9].ctrl.on), 0);
        QVERIFY(b9->IsSelected());

        SetBtlMode(8, false);
        // Leaving the page and coming back has to be enough to free the partner's button;
        // UpdatePairedCover() is deliberately not called here.
        m_f->w().PageButtons().at(2)->click();
        m_f->w().PageButtons().at(3)->click();
        QVERIFY(b9->isEnabled());
        QCOMPARE(InnerLabel(view(), 23)->styleSheet(), QStringLiteral("color:#fff;"));
    }

    // A gain change on the output EQ page switches a muted output on; back on the delay page its
    // speaker button shows it on, and the first click there mutes it.
    void speakerShowsMuteChangedElsewhere()
    {
        // Output 4 alone has a type, so the inner button of type 1 stands for it.
        SetTypes({{4, 1}});
        EditBlock.outputs[4].ctrl.on = 0;
        page()->RefreshFromData();
        MuteButton *b4 = Inner(view(), 1);
        QVERIFY(b4->IsSelected());

        m_f->w().PageButtons().at(2)->click();
        m_f->w().OutputEq()->SelectOutputChannel(4);
        auto *add = m_f->w().OutputEq()->findChild<QPushButton *>(QStringLiteral("QBtn_DelayAdd"));
        QVERIFY(add);
        // Read before the click, because the expected gain is counted from it: one click adds 10.
        const int gain = EditBlock.outputs[4].ctrl.gain;
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(int(EditBlock.outputs[4].ctrl.gain), gain + 10);
        QCOMPARE(int(EditBlock.outputs[4].ctrl.on), 1);

        m_f->w().PageButtons().at(3)->click();
        // No refresh is called after the page change; showing the page has to update the button by
        // itself.
        QVERIFY(!b4->IsSelected());
        // A button still holding the old muted state would switch the output on with this click,
        // so the 0 below also proves that its state was renewed.
        Click(b4);
        QTRY_COMPARE(int(EditBlock.outputs[4].ctrl.on), 0);
        QVERIFY(b4->IsSelected());
    }
};

QTEST_MAIN(TestDelayPage)
#include "test_delay.moc"
