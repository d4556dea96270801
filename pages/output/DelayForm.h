#pragma once

#include <QList>
#include <QWidget>

class SingleDelayForm;
class SpeakerForm;

// The delay page, page 3 of the main window: a delay strip for each output, seven on each side,
// and the car with its speaker buttons between them. It keeps the marks of the selected output
// and its delay group and offers the other pages a few refreshes.
class DelayForm : public QWidget
{
    Q_OBJECT

public:
    explicit DelayForm(QWidget *parent = nullptr);

    // -1: both partners, outputs 9 and 11.
    void UpdatePairedCover(int ch);
    void RefreshFromData();
    void RefreshChannelDelay(int ch);
    void RefreshSpeakerMute();
    void RetranslateTexts();
    void UpdateDelayGroupHighlight(int ch);
    void UpdateStripGroupHighlight();
    void ClearDelayGroupButtons();
    void MarkCurrentChannel(bool on);

    SingleDelayForm *Strip(int ch) const;
    SpeakerForm *Speakers() const { return m_speakers; }

public slots:
    void SLOT_ChannelID_Changed(int ch);
    void Slot_updatelink_changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();

    QList<SingleDelayForm *> m_strips;
    SpeakerForm *m_speakers = nullptr;
    QWidget *m_left = nullptr;
    QWidget *m_right = nullptr;
};
