#pragma once

// Pictures and input events for widget tests: plain one-colour pictures on disk, events sent
// straight to a widget (no window system needed), and screenshots kept on request.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtGlobal>
#include <QtTest/qtestspontaneevent.h>

namespace widgethelpers {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A picture of one colour, saved as <name>.png in `dir`; returns its path.
inline QString Picture(const QTemporaryDir &dir, const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

inline void Enter(QWidget *w)
{
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}

inline void Leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// A move with the left button held, as while dragging, unless told otherwise.
inline void Move(QWidget *w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A wheel turn as the window system delivers it: spontaneous, so that the framework offers it to
// every parent of the widget under the pointer until one accepts it.
inline void PlatformWheel(QWidget *target, int delta)
{
    const QPoint local(2, 2);
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// Saves `shot` as `fileName` in the folder VXR_SHOT_DIR names, for looking at; without that
// variable nothing is saved. False only when a save that was asked for failed.
inline bool SaveShot(const QPixmap &shot, const QString &fileName)
{
    const QString dir = qEnvironmentVariable("VXR_SHOT_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(fileName);
    if (!shot.save(file))
        return false;
    qInfo("saved %s", qPrintable(file));
    return true;
}

// Picks list entry `index` from the popup, as the user does: a pick of the current entry counts.
inline bool Pick(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return false;
    const QRect r = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return QTest::qWaitFor([view] { return !view->isVisible(); });
}

} // namespace widgethelpers
