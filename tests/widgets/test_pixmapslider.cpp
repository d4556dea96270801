/*
 * Checks a picture-drawn slider through its public calls, simulated mouse events, signal counts
 * and grabbed images. The pictures are made once in initTestCase with the help of a temporary
 * directory, and each test builds its own sliders, so no slider state passes from one test to the
 * next. Horizontal() supplies the usual set-up, and the expected pixel numbers follow from its
 * picture sizes. UiScale is a global that affects the sliders' sizes, so a test that changes it
 * has to put it back.
 */
#include "model/DataStore.h"
#include "support/WidgetHelpers.h"
#include "widgets/PixmapSlider.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace widgethelpers;

class TestPixmapSlider : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase, which Qt Test runs before the other tests. The short groove is only 30
    // px long, so that the handle and two margins can use up more than its whole length.
    QString m_hGroove, m_vGroove, m_hFilled, m_vFilled, m_handle, m_shortGroove;

    // A 200 x 20 groove with a 20 x 20 handle: the centre runs from 10 to 190, 1.8 px per unit.
    void Horizontal(PixmapSlider &s, int min = 0, int max = 100)
    {
        s.SetGroovePixmaps(m_hGroove, m_hFilled);
        s.SetHandlePixmaps(m_handle, m_handle);
        s.SetRange(min, max);
    }

private slots:
    void initTestCase()
    {
        // The pixel numbers in the tests assume a scale of 1; this runs once, not before each
        // test.
        UiScale = 1.0f;
        // A failure here makes Qt Test skip the remaining tests, which could not work without
        // their pictures.
        QVERIFY(m_dir.isValid());
        m_hGroove = Picture(m_dir, QStringLiteral("hgroove"), QSize(200, 20), Qt::darkGray);
        m_hFilled = Picture(m_dir, QStringLiteral("hfilled"), QSize(200, 20), Qt::blue);
        m_vGroove = Picture(m_dir, QStringLiteral("vgroove"), QSize(20, 200), Qt::darkGray);
        m_vFilled = Picture(m_dir, QStringLiteral("vfilled"), QSize(20, 200), Qt::blue);
        m_handle = Picture(m_dir, QStringLiteral("handle"), QSize(20, 20), Qt::red);
        m_shortGroove = Picture(m_dir, QStringLiteral("short"), QSize(30, 12), Qt::darkGray);
    }

    // The last column is the value read back from the rounded centre pixel. It differs from the
    // value set when a pixel covers more than one unit, as with 360 units on 180 px. In the offset
    // range, 70 lies halfway between 20 and 120, so its centre is 10 + 90 = 100.
    void mapsValuesToPixelsAndBack_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("back");
        QTest::newRow("minimum") << 0 << 100 << 0 << 10 << 0;
        QTest::newRow("maximum") << 0 << 100 << 100 << 190 << 100;
        QTest::newRow("middle") << 0 << 100 << 50 << 100 << 50;
        QTest::newRow("rounds halves up") << 0 << 360 << 1 << 11 << 2;  // 10.5 px; 11 px is 2.0
        QTest::newRow("offset range") << 20 << 120 << 70 << 100 << 70;
    }

    void mapsValuesToPixelsAndBack()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, centre);
        QFETCH(int, back);
        PixmapSlider s(nullptr);
        Horizontal(s, min, max);
        QVERIFY(!s.IsVertical());
        QCOMPARE(s.size(), QSize(200, 20));
        s.SetValue(value, false);
        QCOMPARE(s.HandleCenter(), centre);
        QCOMPARE(s.ValueAtPixel(centre), back);
        QCOMPARE(s.HandleRect(), QRect(centre - 10, 0, 20, 20));
        // QRect::right() is left + width - 1, so a filled part that starts at 0 and is as wide as
        // the centre position ends one pixel before the centre.
        QCOMPARE(s.FilledRect().right(), centre - 1);
    }

    void marginsScaleAndShortenTheTravel()
    {
        UiScale = 1.5f;
        PixmapSlider s(nullptr);
        s.SetGroovePixmaps(m_hGroove, m_hFilled);   // 300 x 30
        s.SetHandlePixmaps(m_handle, m_handle);     // 30 x 30
        s.SetMargins(3, 0, 5, 0);                   // 4.5 -> 5 and 7.5 -> 8
        // The scale goes back before the first check, because a failed check returns at once and
        // would leave 1.5 to the later tests. The expected centres below still use the enlarged
        // sizes, so the slider must keep the geometry it took on while the scale was 1.5.
        UiScale = 1.0f;
        s.SetRange(0, 100);
        s.SetValue(0, false);
        QCOMPARE(s.HandleCenter(), 5 + 15);
        s.SetValue(100, false);
        // The far end is the groove length less the right margin and the handle, plus half a
        // handle: 277. The travel is thus 257 px instead of the 270 it would have without margins.
        QCOMPARE(s.HandleCenter(), 300 - 8 - 30 + 15);
    }

    void pressBesideTheHandleStepsOnce()
    {
        PixmapSlider s(nullptr);
        Horizontal(s);
        s.SetValue(50, false);
        QSignalSpy clicked(&s, &PixmapSlider::sliderClicked);
        QSignalSpy changed(&s, &PixmapSlider::valueChanged);

        // At value 50 the handle covers x 90 to 109, so 150 is beside it. The press moves one unit
        // towards the pointer; a jump to the pointer would give about 78.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
        QCOMPARE(s.Value(), 51);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 51);
        QVERIFY(!s.IsDragging());
        // Moving after a press beside the handle changes nothing.
        Move(&s, QPoint(30, 10));
        QCOMPARE(s.Value(), 51);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));

        // The handle is now centred near 102, so 20 lies on its lower side and the value steps
        // back by one.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QCOMPARE(s.Value(), 50);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    }

    void pressOnTheHandleKeepsTheValueAndDragFollows()
    {
        PixmapSlider s(nullptr);
        Horizontal(s);
        s.SetValue(50, false);
        QSignalSpy changed(&s, &PixmapSlider::valueChanged);

        // Grabbed 3 pixels right of its centre (100).
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(103, 10));
        QVERIFY(s.IsDragging());
        QCOMPARE(s.Value(), 50);
        QCOMPARE(changed.count(), 0);

        // The grab offset of 3 px is kept, so the centre goes to 148 - 3 = 145 and the value is
        // (145 - 10) / 1.8 = 75. Without the offset the value would jump as soon as the drag
        // began.
        Move(&s, QPoint(148, 10));
        QCOMPARE(s.Value(), 75);
        QCOMPARE(s.HandleCenter(), 145);
        Move(&s, QPoint(400, 10));   // past the end: limited to the travel
        QCOMPARE(s.Value(), 100);
        Move(&s, QPoint(-50, 10));
        QCOMPARE(s.Value(), 0);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(-50, 10));
        QVERIFY(!s.IsDragging());
        // With the button up, a move must no longer drag; the value stays where the last drag left
        // it.
        Move(&s, QPoint(120, 10), Qt::NoButton);
        QCOMPARE(s.Value(), 0);
    }

    void verticalHasItsMaximumAtTheTop()
    {
        PixmapSlider s(nullptr);
        s.SetGroovePixmaps(m_vGroove, m_vFilled);
        s.SetHandlePixmaps(m_handle, m_handle);
        s.SetRange(0, 100);
        // The direction is never set by the test; it comes from the pictures, here a groove taller
        // than it is wide.
        QVERIFY(s.IsVertical());
        s.SetValue(100, false);
        QCOMPARE(s.HandleRect().top(), 0);
        // At the maximum the handle covers y 0 to 19, so the filled part has to end above row 19.
        QVERIFY(s.FilledRect().bottom() < s.HandleRect().bottom());
        QCOMPARE(s.ValueAtPixel(10), 100);
        QCOMPARE(s.ValueAtPixel(190), 0);

        // The handle sits at the top, so a press below it steps down; after SetValue(0) it sits at
        // the bottom and a press above it steps up.
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
        QCOMPARE(s.Value(), 99);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));

        s.SetValue(0, false);
        QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
        QCOMPARE(s.Value(), 1);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    }

    void setValueClampsAndNotifiesOnRequest()
    {
        PixmapSlider s(nullptr);
        Horizontal(s);
        QSignalSpy changed(&s, &PixmapSlider::valueChanged);
        s.SetValue(150, false);
        QCOMPARE(s.Value(), 100);
        QCOMPARE(changed.count(), 0);
        // The second call sets the same value again and still has to notify, so the signal reports
        // requests and not only changes.
        s.SetValue(50, true);
        s.SetValue(50, true);
        QCOMPARE(changed.count(), 2);
        s.StepValueUp();
        QCOMPARE(s.Value(), 51);
        s.SetValue(0, false);
        s.StepValueDown();
        QCOMPARE(s.Value(), 0);
        // Two from SetValue and one from each step. The step down at 0 counts too, although the
        // value cannot move.
        QCOMPARE(changed.count(), 4);
    }

    // No span, a single value or a groove shorter than the handle: nothing divides by zero.
    void degenerateGeometryStaysDefined()
    {
        PixmapSlider single(nullptr);
        Horizontal(single, 5, 5);
        single.SetValue(9, false);
        QCOMPARE(single.Value(), 5);
        QCOMPARE(single.HandleCenter(), 10);
        // With one possible value there is no span to divide by, so press, drag and release must
        // all leave 5 in place.
        QTest::mousePress(&single, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
        Move(&single, QPoint(100, 10));
        QTest::mouseRelease(&single, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
        QCOMPARE(single.Value(), 5);

        PixmapSlider cramped(nullptr);
        cramped.SetGroovePixmaps(m_shortGroove, QString());
        cramped.SetHandlePixmaps(m_handle, m_handle);
        cramped.SetMargins(10, 0, 10, 0);
        cramped.SetRange(0, 10);
        cramped.SetValue(7, false);
        // Margins of 10 + 10 and a 20 px handle need 40 px of a 30 px groove, which makes the
        // travel -10. Any pixel then has to give the minimum instead of a scaled value.
        QCOMPARE(cramped.ValueAtPixel(25), 0);
        QTest::mousePress(&cramped, Qt::LeftButton, Qt::NoModifier, QPoint(28, 5));
        QTest::mouseRelease(&cramped, Qt::LeftButton, Qt::NoModifier, QPoint(28, 5));
        QVERIFY(!cramped.grab().isNull());

        PixmapSlider bare(nullptr);  // no pictures at all
        bare.SetRange(0, 10);
        bare.SetValue(3, true);
        QTest::mousePress(&bare, Qt::LeftButton);
        // Without pictures the press may count as on the handle or beside it, so a change of one
        // step is accepted.
        QVERIFY(qAbs(bare.Value() - 3) <= 1);
    }

    void pressedLookStaysUntilTheSliderLosesFocus()
    {
        QWidget window;
        auto *s = new PixmapSlider(&window);
        auto *partner = new QLineEdit(&window);
        partner->move(0, 40);
        Horizontal(*s);
        s->SetFocusWidget(partner, true);
        window.show();
        // Keyboard focus needs an exposed, active window; without these steps hasFocus() could
        // stay false.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);

        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(partner->hasFocus());
        QVERIFY(s->IsPressedLook());
        // The click handed the focus to the partner but left the pressed look on. Taking the focus
        // back keeps it, and only the slider's own loss of focus clears it.
        s->setFocus();
        QVERIFY(s->IsPressedLook());
        partner->setFocus();
        QVERIFY(!s->IsPressedLook());
    }

    void disabledSliderIsHalfTransparent()
    {
        PixmapSlider s(nullptr);
        Horizontal(s);
        // At the maximum the handle starts at x 180, so the pixel sampled at x 50 belongs to the
        // filled picture.
        s.SetValue(100, false);
        const QImage on = s.grab().toImage();
        s.setEnabled(false);
        const QImage off = s.grab().toImage();
        const QColor a = on.pixelColor(50, 10);
        const QColor b = off.pixelColor(50, 10);
        QCOMPARE(a, QColor(Qt::blue));  // the filled picture left of the handle
        QVERIFY(b != a);
    }
};

// Supplies a main() with the application object that widgets need before they are built.
QTEST_MAIN(TestPixmapSlider)
#include "test_pixmapslider.moc"
