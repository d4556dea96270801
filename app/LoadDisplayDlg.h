#pragma once

#include <QDialog>
#include <QRect>

class QCustomProgressbar;
class QPropertyAnimation;
class QTimer;

// The translucent overlay the main window lays over itself while a bulk operation runs: a round
// progress indicator that advances with every reply, fades out at the last one and hides itself
// when no progress arrives for three seconds.
class LoadDisplayDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LoadDisplayDlg(QWidget *parent = nullptr);

    void SetOverlayGeometry(const QRect &rect);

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

private:
    void StopFade();

    QCustomProgressbar *m_indicator;
    int m_maximum = 0;
    QRect m_overlayRect;
    QTimer *m_watchdog;
    QPropertyAnimation *m_fade = nullptr;
};
