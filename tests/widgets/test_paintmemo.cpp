#include "widgets/NumSpin.h"
#include "widgets/PaintMemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// A background no two paints of which share a pixel by chance: a gradient in a colour that can
// change, and a soft ring behind the entry.
class Backdrop : public QWidget
{
public:
    QColor tint = QColor(40, 90, 140);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, tint);
        g.setColorAt(1, QColor(10, 20, 30));
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(250, 200, 90, 160), 3.5));
        p.drawEllipse(QRectF(12.5, 6.5, 90, 30));
    }
};

} // namespace

class TestPaintMemo : public QObject
{
    Q_OBJECT

private slots:
    // An entry painted from its memo shows what it draws itself, pixel for pixel, in every
    // state; a memo serves only where nothing it was drawn from has changed.
    void entriesShowWhatTheyDraw()
    {
        Backdrop window;
        window.resize(160, 60);
        auto *spin = new NumSpin(&window);
        spin->SetRange(0, 500);
        spin->setGeometry(20, 10, 70, 24);
        // Rounded corners: their edge pixels are blends with what lies beneath.
        spin->setStyleSheet(QStringLiteral("QSpinBox{color:#cbd3db;background-color:rgba(34,45,55,150);"
                                           "border:1px solid #435a6a;border-radius:4px;}"));
        auto *beside = new NumSpin(&window);
        beside->SetRange(0, 500);
        // Partly beyond the window: only the part inside is painted.
        beside->setGeometry(120, 30, 70, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);

        const auto shown = [&] {
            window.repaint();
            return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        };
        QStringList wrong;
        // Shown twice (the second from the memo where one serves), then without memos.
        const auto same = [&](const QString &state, bool served) {
            shown();
            const quint64 before = PaintMemo::Replays();
            const QImage with = shown();
            const bool replayed = PaintMemo::Replays() > before;
            PaintMemo::SetEnabled(false);
            const QImage without = shown();
            PaintMemo::SetEnabled(true);
            if (with != without)
                wrong << state + QStringLiteral(": other pixels");
            if (replayed != served)
                wrong << state + QStringLiteral(": memo used ") + QString::number(replayed);
            return with;
        };
        const QImage first = same(QStringLiteral("at rest"), true);
        spin->setValue(321);
        QVERIFY(same(QStringLiteral("new value"), true) != first);
        window.tint = QColor(150, 60, 30);
        same(QStringLiteral("other background"), true);
        spin->SetTextColor(QStringLiteral("#ff8000"));
        same(QStringLiteral("other colour"), true);
        spin->setEnabled(false);
        same(QStringLiteral("disabled"), true);
        spin->setEnabled(true);
        spin->setReadOnly(true);
        same(QStringLiteral("read only"), true);
        spin->setReadOnly(false);
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        beside->setEnabled(false);  // the other entry is still served
        same(QStringLiteral("focused"), true);
        spin->Editor()->selectAll();
        spin->clearFocus();
        same(QStringLiteral("focus gone"), true);
        spin->resize(60, 30);
        same(QStringLiteral("resized"), true);
        QCOMPARE(wrong, QStringList());

        // A paint of part of the entry draws that part, and the whole is served again later.
        const quint64 before = PaintMemo::Replays();
        spin->repaint(QRect(0, 0, 20, 10));
        QCOMPARE(PaintMemo::Replays(), before);
        PaintMemo::SetEnabled(false);
        const QImage without = shown();
        PaintMemo::SetEnabled(true);
        shown();
        QCOMPARE(shown(), without);
    }
};

QTEST_MAIN(TestPaintMemo)
#include "test_paintmemo.moc"
