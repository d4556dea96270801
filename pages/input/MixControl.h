#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;
class QLabel;

// One mix level of the mixer page: how much of one source goes into one output, 0..100, with
// a slider, an entry and press-and-hold "-" and "+" buttons. An edit goes straight into the
// output's record and, on the master output of a bridged pair, into its partner's as well.
class MixControl : public QWidget
{
    Q_OBJECT

public:
    explicit MixControl(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void SetSourceIndex(int index);
    void RefreshFromData();
    void SetEditable(bool editable);
    void SetAvailable(bool available);
    void CopyToBridgedPartner(int value);

    int Channel() const { return m_channel; }
    int SourceIndex() const { return m_sourceIndex; }
    bool IsFocused() const { return m_focused; }
    PixmapSlider *Slider() const { return m_slider; }
    NumSpin *Spin() const { return m_spin; }
    CustomButton *AddButton() const { return m_add; }
    CustomButton *ReduceButton() const { return m_reduce; }
    QLabel *Cover() const { return m_cover; }
    // True while the entry is drawn from its picture.
    bool DrawsEntryPicture() const { return m_entryPictureValid && m_entryPictureUsable; }
    // Off, every entry draws itself on every paint, as without pictures.
    static void SetEntryPictures(bool on);
    // Draws the pictures waiting to be drawn, for a few milliseconds; the rest come later.
    static void DrawWaitingPictures();

public slots:
    void On_SliderMix_Changed(int nPos);
    void On_SPMIXEdit_Changed(int m_MixPos);
    void QBtn_Add_clicked();
    void QBtn_Redu_clicked();
    void On_Spin_Clicked();
    void On_SpinFocus_Out();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the entry shows at rest, as far as it changes its pixels.
    struct EntryLook {
        QString text;
        QSize size;
        QRect editor;
        QRect overFill;
        QRgb background = 0;
        int flags = 0;
        int cursor = 0;
        unsigned generation = 0;
        bool operator==(const EntryLook &o) const
        {
            return text == o.text && size == o.size && editor == o.editor && overFill == o.overFill
                && background == o.background
                && flags == o.flags && cursor == o.cursor && generation == o.generation;
        }
    };
    // With the fill of the last paint.
    EntryLook CurrentEntryLook() const;
    bool EntryAtRest() const;
    // The part of the entry that lies over this control's fill, in the entry's coordinates.
    QRect EntryOverFill() const;
    // Called on every paint: a picture that no longer shows what the entry shows is dropped,
    // and a new one is drawn later, when the program is idle.
    void PrepareEntryPicture();
    void DrawEntryPicture();

    // The edited byte, or null while the control is not bound.
    uint8_t *Level() const;
    // While its pair is bridged the right output takes its levels from the left one only: an
    // edit reaching it alone is dropped and the control shows the stored level again.
    bool RefuseWhileCovered();

    CustomButton *m_reduce = nullptr;
    PixmapSlider *m_slider = nullptr;
    CustomButton *m_add = nullptr;
    NumSpin *m_spin = nullptr;
    QLabel *m_cover = nullptr;
    int m_channel = -1;
    int m_sourceIndex = -1;
    bool m_focused = false;
    QSize m_builtSize;
    // The entry and its editor at rest, drawn once over this control's fill: 280 entries are
    // most of the page's repaint, and they change only with their value. It stands in for them
    // only where they lie over the fill, and only if they draw nothing anywhere else.
    QPixmap m_entryPicture;
    EntryLook m_entryLook;
    bool m_entryPictureValid = false;
    bool m_entryPictureUsable = false;
    bool m_drawingEntry = false;
    bool m_entryPictureWaiting = false;
    unsigned m_entryGeneration = 0;
    QColor m_fill;
};
