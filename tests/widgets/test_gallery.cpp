// Every widget of the library in its states on one page. Set VXR_SHOT_DIR to a folder to get
// the page as PNG pictures (scale 1.0 and 1.5) for looking at; without it the page is only built.

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "support/WidgetHelpers.h"
#include "widgets/CHGainSpin.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/CPFMenuItem.h"
#include "widgets/ChannelAnimationFrame.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/CustomButton.h"
#include "widgets/CustomDial.h"
#include "widgets/CustomShadowEffect.h"
#include "widgets/DelayArrowWidget.h"
#include "widgets/DelayButton.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/LineButton.h"
#include "widgets/MuteButton.h"
#include "widgets/NumLabel.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/QCustomProgressbar.h"
#include "widgets/RTA_ProgressBar.h"
#include "widgets/RadiusProgressBar.h"
#include "widgets/SignalWidget.h"
#include "widgets/SwitchButton.h"
#include "widgets/TempLightPack.h"
#include "widgets/myPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace widgethelpers;

namespace {

// The index is the speaker type number: initTestCase copies entry i into SpeakerTypeNames[i], so
// order matters and there must be 32 entries. A shorter list would leave null pointers at the end.
// Entry 0, "空", means empty. The literals go through QString::fromUtf8, so the source has to be
// compiled as UTF-8.
const char *const TypeNames[32] = {
    "空", "前左高频", "前左中频", "前左低频", "前左中高", "前左中低", "前左全频", "前右高频", "前右中频",
    "前右低频", "前右中高", "前右中低", "前右全频", "后左高频", "后左低频", "后左全频", "后右高频",
    "后右低频", "后右全频", "前中置高频", "前中置中频", "后中置高频", "左超低频", "右超低频", "超低频",
    "后左中频", "后右中频", "左环绕", "右环绕", "后中置中频", "后左中低", "后右中低"};

// Plain stand-ins for the skin's pictures.
class Pictures
{
public:
    // Keeps a reference to the folder, not a copy, so the QTemporaryDir must outlive this object.
    // Here it is a member of the test class, while Pictures is a local of BuildPage.
    explicit Pictures(const QTemporaryDir &dir) : m_dir(dir) {}

    // Draws a rounded box and returns the path of its PNG. The default border colour is invalid,
    // which selects "no pen", so callers leave it out for a plain filled box. The name becomes the
    // file name, so two calls with one name overwrite each other.
    QString Rounded(const QString &name, QSize size, QColor fill, QColor border = QColor(), int radius = 4)
    {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without this fill the area outside the rounded
        // corners would hold garbage.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
        p.setBrush(fill);
        // The half-pixel inset centres the 1-pixel pen on the outermost pixels. For 90 x 28 the
        // outline runs from 0.5 to 89.5, so the stroke covers 0 to 90 and nothing is cut off.
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
        p.end();
        return Save(name, img);
    }

    // The ring pen is 2 wide and centred on the outline, so an inset of 1 keeps it whole: with
    // side 16 the ellipse spans 1 to 15 and the stroke 0 to 16.
    QString Disc(const QString &name, int side, QColor fill, QColor ring)
    {
        QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ring, 2));
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
        p.end();
        return Save(name, img);
    }

    // Draws two concentric circles around (18, 18), the outer one filled with the cone colour at
    // 1/2.5 of its brightness. The muted variant differs only by a red slash, drawn last so that
    // it lies on top.
    QString Speaker(const QString &name, QColor cone, bool muted)
    {
        QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(cone, 2));
        p.setBrush(cone.darker(250));
        p.drawEllipse(QRectF(4, 4, 28, 28));
        p.setBrush(cone);
        p.drawEllipse(QRectF(13, 13, 10, 10));
        if (muted) {
            p.setPen(QPen(QColor(QStringLiteral("#ff4040")), 3));
            p.drawLine(6, 30, 30, 6);
        }
        p.end();
        return Save(name, img);
    }

private:
    // Writes the image as a PNG into the temporary folder and hands back the path, because the
    // widgets here are given their pictures as paths. A second page build writes the same names
    // again.
    QString Save(const QString &name, const QImage &img)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".png"));
        img.save(path);
        return path;
    }

    const QTemporaryDir &m_dir;
};

// The label is created without a parent; it gets one, and with it an owner, when addRow puts it
// into the page's grid.
QLabel *Caption(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("color:#9aa3b3;"));
    return l;
}

} // namespace

// Builds the page once per data row and grabs it. The temporary folder is a member, so the picture
// files exist for as long as the test object and can be loaded by the widgets at any time.
class TestGallery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns a page without a parent, so the caller must delete it; the widgets placed in the
    // rows become its children and go with it. It expects initTestCase to have filled the shared
    // data and gallery to have set UiScale. It also writes to OutputLinkGroup and EditBlock, and
    // those values stay after the call.
    QWidget *BuildPage()
    {
        Pictures pics(m_dir);
        const QString btn = pics.Rounded(QStringLiteral("btn"), QSize(90, 28), QColor(QStringLiteral("#2a3540")), QColor(QStringLiteral("#4b6272")));
        const QString btnFocus = pics.Rounded(QStringLiteral("btnf"), QSize(90, 28), QColor(QStringLiteral("#33495c")), QColor(QStringLiteral("#3798f2")));
        const QString btnSel = pics.Rounded(QStringLiteral("btns"), QSize(90, 28), QColor(QStringLiteral("#2c9afe")));
        const QString btnDis = pics.Rounded(QStringLiteral("btnd"), QSize(90, 28), QColor(QStringLiteral("#1e252d")), QColor(QStringLiteral("#2c333b")));
        // Each groove and its filled counterpart have the same size. The radius of 8 is half the
        // 16-pixel thickness, which gives fully round ends.
        const QString groove = pics.Rounded(QStringLiteral("groove"), QSize(180, 16), QColor(QStringLiteral("#1b2229")), QColor(QStringLiteral("#4b6272")), 8);
        const QString filled = pics.Rounded(QStringLiteral("filled"), QSize(180, 16), QColor(QStringLiteral("#2c9afe")), QColor(), 8);
        const QString vgroove = pics.Rounded(QStringLiteral("vgroove"), QSize(16, 120), QColor(QStringLiteral("#1b2229")), QColor(QStringLiteral("#4b6272")), 8);
        const QString vfilled = pics.Rounded(QStringLiteral("vfilled"), QSize(16, 120), QColor(QStringLiteral("#2c9afe")), QColor(), 8);
        const QString handle = pics.Disc(QStringLiteral("handle"), 16, QColor(QStringLiteral("#e8edf2")), QColor(QStringLiteral("#2c9afe")));
        const QString combo = pics.Rounded(QStringLiteral("combo"), QSize(70, 26), QColor(QStringLiteral("#25303c")), QColor(QStringLiteral("#4b6272")));
        const QString comboHover = pics.Rounded(QStringLiteral("comboh"), QSize(70, 26), QColor(QStringLiteral("#25303c")), QColor(QStringLiteral("#3798f2")));
        const QString spk = pics.Speaker(QStringLiteral("spk"), QColor(QStringLiteral("#9aa3b3")), false);
        const QString spkF = pics.Speaker(QStringLiteral("spkf"), QColor(QStringLiteral("#3798f2")), false);
        const QString spkS = pics.Speaker(QStringLiteral("spks"), QColor(QStringLiteral("#ffffff")), false);
        const QString spkM = pics.Speaker(QStringLiteral("spkm"), QColor(QStringLiteral("#9aa3b3")), true);
        const QString spkMF = pics.Speaker(QStringLiteral("spkmf"), QColor(QStringLiteral("#3798f2")), true);
        const QString spkMS = pics.Speaker(QStringLiteral("spkms"), QColor(QStringLiteral("#ffffff")), true);

        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Gallery"));
        // The object name in the first rule keeps the dark background on the page itself instead
        // of spreading to each child. The QB_CH_TypeName rules match by object name too, so
        // typeButton has to set exactly that name.
        page->setStyleSheet(QStringLiteral("QWidget#Gallery{background:#12171b;}"
                                           "NumSpin{background:#1b2229;color:#cdd6e1;border:1px solid #4b6272;}"
                                           "QPushButton#QB_CH_TypeName{border:1px solid #4b6272;background:#1b2229;color:#cdd6e1;}"
                                           "QPushButton#QB_CH_TypeName:disabled{color:#48596a;}"
                                           "FreeLinkButton{border:1px solid #4b6272;background:#1b2229;color:#cdd6e1;}"
                                           "CustomButton{border:1px solid #4b6272;background:#1b2229;color:#cdd6e1;}"));
        auto *grid = new QGridLayout(page);
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(8);
        int row = 0;
        // Adds one line to the page: caption in column 0, the widgets side by side in column 1.
        // The row counter is captured by reference, so calls fill the grid from top to bottom in
        // the order they are made. The layouts take over parentless widgets, and the trailing
        // stretch keeps them packed to the left.
        auto addRow = [&](const QString &caption, const QList<QWidget *> &widgets) {
            grid->addWidget(Caption(caption), row, 0);
            auto *holder = new QWidget;
            auto *line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(10);
            for (QWidget *w : widgets)
                line->addWidget(w, 0, Qt::AlignVCenter);
            line->addStretch();
            grid->addWidget(holder, row, 1);
            ++row;
        };

        // Number fields.
        auto spin = [](int kind, double factor, int offset, int min, int max, int value) {
            auto *s = new NumSpin(nullptr);
            s->SetRange(min, max);
            s->SetStep(factor);
            s->SetOffset(offset);
            s->SetValueType(kind, false);
            s->SetCheckedValue(value);
            s->setFixedSize(84, 24);
            return s;
        };
        auto *colouredSpin = spin(NumSpin::KindEqGain, 10, 600, 480, 720, 615);
        colouredSpin->SetTextColor(QStringLiteral("#3798f2"));
        // Two fields sit at the upper end of their range, the delay at 3840 and the second slope
        // at 8, so that the text for the limit can be seen as well as ordinary values.
        addRow(QStringLiteral("NumSpin"),
               {spin(NumSpin::KindGainDb, 10, 60, 0, 660, 600), spin(NumSpin::KindQ, 1, 0, 0, 295, 133), colouredSpin,
                spin(NumSpin::KindDelayMs, 1, 0, 0, 3840, 3840), spin(NumSpin::KindDelayCm, 1, 0, 0, 3840, 1000),
                spin(NumSpin::KindFreqHz, 1, 0, 20, 40000, 1000), spin(NumSpin::KindSlope, 1, 0, 0, 8, 3),
                spin(NumSpin::KindSlope, 1, 0, 0, 8, 8), spin(NumSpin::KindPercent, 1, 0, 0, 100, 75),
                spin(NumSpin::KindBassPhase, 1, 20, 20, 200, 65), spin(NumSpin::KindTemperature, 1, 0, 0, 150, 45)});

        // Picture buttons in their states.
        auto picture = [&](const QString &text) {
            auto *b = new myPushButton(nullptr);
            b->SetButtonPixmaps(btn, btnFocus, btnSel, QString(), btnDis, QString());
            b->SetTexts(text, QString());
            b->SetTextColors(QColor(QStringLiteral("#cdd6e1")), QColor(QStringLiteral("#3798f2")),
                             QColor(QStringLiteral("#ffffff")), QColor());
            return b;
        };
        // The button texts name the state to look for: 悬停 is hovered, 选中 selected, 禁用 disabled,
        // 禁用选中 disabled while selected, 普通 normal and 无图 without pictures.
        myPushButton *hovered = picture(QStringLiteral("悬停"));
        Enter(hovered);
        myPushButton *selected = picture(QStringLiteral("选中"));
        selected->SetSelected(true, false);
        myPushButton *disabled = picture(QStringLiteral("禁用"));
        disabled->setEnabled(false);
        myPushButton *disabledSel = picture(QStringLiteral("禁用选中"));
        disabledSel->SetSelected(true, false);
        disabledSel->setEnabled(false);
        // Given no pictures at all, to show the plain look. It is the one button in this row that
        // gets its size here.
        auto *bare = new myPushButton(nullptr);
        bare->setText(QStringLiteral("无图"));
        bare->setFixedSize(60, 28);
        addRow(QStringLiteral("myPushButton"), {picture(QStringLiteral("普通")), hovered, selected, disabled, disabledSel, bare});

        // Combo, label, repeat buttons.
        auto *comboBox = new ComBoxBtn(nullptr);
        comboBox->SetButtonPixmaps(combo, comboHover);
        comboBox->addItems({QStringLiteral("1.0"), QStringLiteral("0.5"), QStringLiteral("0.1")});
        auto *comboHovered = new ComBoxBtn(nullptr);
        comboHovered->SetButtonPixmaps(combo, comboHover);
        comboHovered->addItems({QStringLiteral("左"), QStringLiteral("右")});
        // The second combo box shows the hover picture, which differs from the normal one only in
        // its border colour.
        Enter(comboHovered);
        auto *label = new NumLabel(nullptr);
        label->setText(QStringLiteral("1000Hz"));
        label->SetTextColor(QStringLiteral("#F00"));
        auto *label2 = new NumLabel(nullptr);
        label2->setText(QStringLiteral("20Hz"));
        label2->SetTextColor(QStringLiteral("#9aa3b3"));
        label2->SetFontPointSize(9);
        auto *minus = new CustomButton(nullptr);
        minus->setText(QStringLiteral("-"));
        minus->setFixedSize(24, 24);
        auto *plus = new CustomButton(nullptr);
        plus->setText(QStringLiteral("+"));
        plus->setFixedSize(24, 24);
        addRow(QStringLiteral("ComBoxBtn / NumLabel / CustomButton"), {comboBox, comboHovered, label, label2, minus, plus});

        // Sliders.
        auto slider = [&](bool vertical, int value) {
            auto *s = new PixmapSlider(nullptr);
            if (vertical)
                s->SetGroovePixmaps(vgroove, vfilled);
            else
                s->SetGroovePixmaps(groove, filled);
            s->SetHandlePixmaps(handle, handle);
            s->SetRange(0, 100);
            s->SetValue(value, false);
            return s;
        };
        PixmapSlider *off = slider(false, 60);
        off->setEnabled(false);
        addRow(QStringLiteral("PixmapSlider"), {slider(false, 30), off, slider(true, 70), slider(true, 100)});

        // Channel buttons.
        auto typeButton = [](int kind, int channel) {
            auto *b = new CH_Map_Button(nullptr);
            b->setObjectName(QStringLiteral("QB_CH_TypeName"));
            b->setFixedSize(92, 24);
            b->SetChannel(kind, channel);
            return b;
        };
        CH_Map_Button *locked = typeButton(ChannelKindOutput, 10);
        locked->SetLocked(true);
        CH_Map_Button *blank = typeButton(ChannelKindInput, 0);
        // The button has a channel first and is blanked afterwards, so the row shows blanking of a
        // button already in use.
        blank->SetBlank();
        auto *link = new FreeLinkButton(nullptr);
        link->setFixedSize(24, 24);
        // The group is written before link gets its channel, so the button finds it in place.
        // Channel 4, used by noLink, is left untouched here for comparison.
        OutputLinkGroup[3] = 3;
        link->SetChannel(ChannelKindOutput, 3);
        auto *noLink = new FreeLinkButton(nullptr);
        noLink->setFixedSize(24, 24);
        noLink->SetChannel(ChannelKindOutput, 4);
        addRow(QStringLiteral("CH_Map_Button / FreeLinkButton"),
               {typeButton(ChannelKindOutput, 0), typeButton(ChannelKindInput, 2), locked, blank, link, noLink});

        // Mute and line buttons, switches.
        auto mute = [&](bool muted, bool highlight, bool hover) {
            auto *m = new MuteButton(nullptr);
            m->SetButtonPixmaps(spk, spkF, spkS, spkM, spkMF, spkMS);
            m->SetSelected(muted, false);
            m->SetHighlight(highlight);
            if (hover)
                Enter(m);
            return m;
        };
        MuteButton *muteOff = mute(false, false, false);
        muteOff->setEnabled(false);
        auto line = [](const QString &text, bool selected, const QString &colour) {
            auto *l = new LineButton(nullptr);
            l->SetButtonText(text);
            l->SetTextColors(QColor(QStringLiteral("#9aa3b3")), QColor(QStringLiteral("#3798f2")), QColor(colour));
            l->SetTextLeft(14);
            l->SetSelected(selected);
            l->setFixedSize(90, 22);
            return l;
        };
        // Covers normal, hovered and highlighted, each unmuted and then muted, plus one disabled
        // button. Hover and highlight are not combined.
        addRow(QStringLiteral("MuteButton / LineButton"),
               {mute(false, false, false), mute(false, false, true), mute(false, true, false), mute(true, false, false),
                mute(true, false, true), mute(true, true, false), muteOff, line(QStringLiteral("前左高频"), false, QStringLiteral("#7214ff")),
                line(QStringLiteral("前右高频"), true, QStringLiteral("#259eff"))});

        // The first switch keeps its initial type, the second is set to type 1, and the third
        // leaves preset mode and is wider, 170 instead of 120.
        auto *presetSwitch = new SwitchButton(nullptr);
        presetSwitch->setFixedSize(120, 28);
        auto *presetRight = new SwitchButton(nullptr);
        presetRight->setFixedSize(120, 28);
        presetRight->SetType(1);
        auto *inputSwitch = new SwitchButton(nullptr);
        inputSwitch->SetPresetMode(false);
        inputSwitch->setFixedSize(170, 28);
        inputSwitch->SetType(1);
        addRow(QStringLiteral("SwitchButton"), {presetSwitch, presetRight, inputSwitch});

        // Level indicators.
        QList<QWidget *> bars;
        // Each pair is the bar level and the peak level aimed for. The peak must not be below the
        // bar, since the loop below only lowers the bar; {0, 25} shows a peak line without a bar.
        const int levels[8][2] = {{60, 60}, {45, 55}, {30, 50}, {20, 20}, {10, 40}, {0, 25}, {52, 58}, {5, 5}};
        for (const auto &lv : levels) {
            auto *b = new RTA_ProgressBar(nullptr);
            b->setFixedSize(12, 90);
            b->SetHoldType(2);
            // Setting the peak value lifts bar and peak together. The bar is then stepped down by
            // hand, with one call plus one for each level of difference: {45, 55} gets 11 calls,
            // {60, 60} just one. No event loop runs meanwhile, so the peak timer cannot fire and
            // the peak stays.
            b->SetValue(lv[1]);
            b->RTALine_Buffer();
            for (int i = lv[1]; i > lv[0]; --i)
                b->RTALine_Buffer();
            b->SetHoldType(-1);
            // Both timers are stopped last; otherwise the levels would go on falling while the
            // page is shown and each picture would differ.
            b->LineTimer()->stop();
            b->PeakTimer()->stop();
            bars << b;
        }
        auto *temp = new TempLightPack(nullptr);
        temp->setFixedSize(80, 8);
        temp->SetValue(60);
        bars << temp;
        // Frames are advanced by direct calls instead of by blinking, so the brightness does not
        // depend on elapsed time. Ten steps is as far as the first rise of the pulse goes.
        for (int brightness : {0, 2, 6, 10}) {
            auto *dot = new SignalWidget(nullptr);
            dot->setFixedSize(12, 12);
            for (int i = 0; i < brightness; ++i)
                dot->nextAnimationFrame();
            bars << dot;
        }
        addRow(QStringLiteral("RTA_ProgressBar / TempLightPack / SignalWidget"), bars);

        // Spare widgets.
        auto *dial = new CustomDial(nullptr);
        dial->setFixedSize(48, 48);
        // A radius of 24 is half the 48-pixel side, which makes the background a circle.
        // WA_StyledBackground asks Qt to paint it even where a widget does not draw stylesheet
        // backgrounds itself.
        dial->setStyleSheet(QStringLiteral("background:#25303c;border-radius:24px;"));
        dial->setAttribute(Qt::WA_StyledBackground);
        dial->SetValue(30);
        auto *ring = new CHGainSpin(nullptr);
        ring->setFixedSize(48, 48);
        ring->SetRange(0, 100);
        ring->SetValue(65, false);
        ring->setButtonSymbols(QAbstractSpinBox::NoButtons);
        ring->setAlignment(Qt::AlignCenter);
        auto *frame = new ChannelAnimationFrame(nullptr);
        frame->setFixedSize(40, 40);
        // Three frames by hand give the animation a fixed position that is the same in each run.
        for (int i = 0; i < 3; ++i)
            frame->nextAnimationFrame();
        auto *item = new CPFMenuItem(nullptr, QStringLiteral("   预设一"));
        item->setFixedSize(110, 30);
        item->TitleLabel()->setStyleSheet(QStringLiteral("color:#cdd6e1;"));
        Enter(item);
        // The delay is stored before the button and the arrow are pointed at channel 2, so both
        // have a value other than zero to show. DelayDisplayUnit was set to milliseconds in
        // initTestCase.
        EditBlock.outputs[2].ctrl.delay = 480;
        auto *delay = new DelayButton(nullptr);
        delay->setFixedSize(80, 24);
        delay->SetChannel(2);
        auto *arrow = new DelayArrowWidget(nullptr);
        // Translucency is switched off so that the arrow is drawn on the solid colour set next.
        arrow->setAttribute(Qt::WA_TranslucentBackground, false);
        arrow->setStyleSheet(QStringLiteral("background:#25303c;"));
        arrow->setAttribute(Qt::WA_StyledBackground);
        arrow->SetChannel(2);
        auto *radius = new RadiusProgressBar(nullptr);
        radius->setFixedSize(100, 12);
        radius->SetMaximum(200);
        radius->SetPosition(50);
        auto *circle = new QCustomProgressbar(nullptr);
        circle->setFixedSize(110, 110);
        circle->SetMaximum(40);
        // 25 of 40 fills 225 of 360 degrees. A value equal to the maximum would not do here, as
        // the widget goes back to 0 a short while after being full.
        circle->SetPersent(25);
        auto *shadowed = new QLabel(QStringLiteral("阴影"));
        shadowed->setAlignment(Qt::AlignCenter);
        shadowed->setFixedSize(70, 40);
        shadowed->setStyleSheet(QStringLiteral("background:#3599ff;color:#fff;"));
        // The label takes ownership of the effect, so it needs no delete of its own.
        shadowed->setGraphicsEffect(new CustomShadowEffect(shadowed));
        addRow(QStringLiteral("Dial / Ring / Frame / Menu item / Delay / Progress / Shadow"),
               {dial, ring, frame, item, delay, arrow, radius, circle, shadowed});

        return page;
    }

private slots:
    // Runs once before the data rows; if the folder could not be created, the test function is not
    // run. InitAllData comes first, so the assignments after it have the last word.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        InitAllData();
        LanguageId = 2;
        for (int i = 0; i < 32; ++i)
            SpeakerTypeNames[i] = QString::fromUtf8(TypeNames[i]);
        DelayDisplayUnit = DelayUnitMs;
    }

    void gallery_data()
    {
        QTest::addColumn<float>("scale");
        QTest::newRow("1.0") << 1.0f;
        QTest::newRow("1.5") << 1.5f;
    }

    // UiScale is set before the page is built, because widgets may read it while they are
    // constructed or sized. The scoped pointer deletes the page, and its children with it, on each
    // way out, including a failed check.
    void gallery()
    {
        QFETCH(float, scale);
        UiScale = scale;
        QScopedPointer<QWidget> page(BuildPage());
        page->adjustSize();
        page->show();
        // Waits until the window is really on screen, so that layout and first painting are done
        // before the grab.
        QVERIFY(QTest::qWaitForWindowExposed(page.data()));
        const QPixmap shot = page->grab();
        QVERIFY(!shot.isNull());
        // A rough check that the rows were laid out: an empty page would be far narrower.
        QVERIFY(shot.width() > 400);

        // One fixed decimal keeps the names distinct and regular: widgets_gallery_1.0.png and
        // widgets_gallery_1.5.png.
        QVERIFY(SaveShot(shot, QStringLiteral("widgets_gallery_%1.png").arg(scale, 0, 'f', 1)));
        UiScale = 1.0f;
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
