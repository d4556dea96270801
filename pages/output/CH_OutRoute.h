#pragma once

#include <QWidget>

class CH_Map_Button;
class FreeLinkButton;
class QLabel;
class myPushButton;

// One output channel strip of the output EQ page: icon, "CH-n", speaker type, mute and link
// group of its output. Strips 9 and 11 carry a cover shown while their pair is bridged.
class CH_OutRoute : public QWidget
{
    Q_OBJECT

public:
    explicit CH_OutRoute(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void Refresh();
    void RefreshMuteButton();
    void SetHighlight(bool on);
    void SetBridged(bool on);
    void SetTypeLocked(bool on);
    void DropPartnerLink();
    void RetranslateTexts();
    int IconCenterX() const;

    int Channel() const { return channel; }
    // True while the strip shows its channel muted.
    bool ShowsMuted() const;
    bool IsHighlighted() const;
    bool IsBridged() const { return bridged; }

    // The form.
    QLabel *label_Out_ico = nullptr;
    QLabel *QLabel_CH_Btn = nullptr;
    CH_Map_Button *QB_CH_TypeName = nullptr;
    myPushButton *QCH_B_Mute = nullptr;
    FreeLinkButton *QB_Link = nullptr;

    // Only outputs 9 and 11 have one.
    QLabel *cover = nullptr;
    bool bridged = false;
    int channel = 0;

public slots:
    void on_QCH_B_Mute_clicked();
    void On_CHType_Changed();
    void Slot_LinkClicked();
    void Slot_RightBtn_Clicked(QPoint mpos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool TypeLockState() const;
    bool PresetLockState() const;
    void UpdateEnables();
    void FillPairPartner();
};
