#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QCustomProgressbar;
class QPropertyAnimation;
class QTimer;

// The overlay the main window lays over itself while a bulk operation runs: a round progress
// indicator that advances with every reply, fades out at the last one and hides itself when no
// progress arrives for three seconds. It dims a picture of the main window taken as it shows
// rather than relying on a translucent window, which turns solid black wherever no compositor
// runs (a plain X session, a remote desktop).
class LoadDisplayDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LoadDisplayDlg(QWidget *parent = nullptr);

    void SetOverlayGeometry(const QRect &rect);
    // The window whose picture the overlay dims; the main window by default.
    void SetBackdropSource(QWidget *source) { m_backdropSource = source; }
    QPixmap Backdrop() const { return m_backdrop; }

    int Maximum() const { return m_maximum; }
    QRect OverlayRect() const { return m_overlayRect; }
    QCustomProgressbar *Indicator() const { return m_indicator; }
    bool WatchdogActive() const;

signals:
    void reseTopHint(bool onTop);
    void loadOver();

public slots:
    void setPersent(int mPos);
    void setMaxRange(int maxPos);
    void HideWidget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void StopFade();

    QCustomProgressbar *m_indicator;
    int m_maximum = 0;
    QRect m_overlayRect;
    QTimer *m_watchdog;
    QPointer<QPropertyAnimation> m_fade; // clears itself when the animation goes
    QWidget *m_backdropSource = nullptr;
    QPixmap m_backdrop;
};
