#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class MuteButton;
class QLabel;

// The car seen from above in the middle of the delay page, with a speaker button for every
// output that has a speaker type, at that speaker's place. A button shows whether its output is
// muted, is highlighted for the selected output and its delay group, and mutes or unmutes the
// output when clicked.
class SpeakerForm : public QWidget
{
    Q_OBJECT

public:
    explicit SpeakerForm(QWidget *parent = nullptr);

    void RefreshSpeakers();
    void RefreshMute();
    void SetGroupHighlight(int ch);
    void MarkGroupMates();
    void RefreshBridgeLook();

    // Inner set then outer set, index t - 1 (and 31 + t - 1) for speaker type t.
    const QList<MuteButton *> &Buttons() const { return m_buttons; }
    const QList<QLabel *> &Labels() const { return m_labels; }
    const QPixmap &CarPicture() const { return m_car; }

public slots:
    void DelayBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();

    QPixmap m_car;
    QList<MuteButton *> m_inner, m_outer;
    QList<QLabel *> m_innerLabels, m_outerLabels;
    QList<MuteButton *> m_buttons;
    QList<QLabel *> m_labels;
    QList<int> m_outerShown;
};
