#pragma once

#include "pages/common/ChannelStrip.h"

class CoverGuard;

// One output channel strip of the output EQ page: icon, "CH-n", speaker type, mute and link
// group of its output. Strips 9 and 11 carry a cover shown while their pair is bridged.
class CH_OutRoute : public ChannelStrip
{
    Q_OBJECT

public:
    explicit CH_OutRoute(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void Refresh();
    void SetBridged(bool on);
    void SetTypeLocked(bool on);
    void DropPartnerLink();
    void RetranslateTexts();
    int IconCenterX() const;

    bool IsBridged() const { return bridged; }

    // The form.
    QLabel *const label_Out_ico;
    QLabel *const QLabel_CH_Btn;
    using ChannelStrip::QB_CH_TypeName;
    using ChannelStrip::QCH_B_Mute;
    using ChannelStrip::QB_Link;

    // Only outputs 9 and 11 have one.
    QLabel *cover = nullptr;
    bool bridged = false;
    // Keeps the keyboard off the strip while the cover is shown.
    CoverGuard *coverGuard = nullptr;
    using ChannelStrip::channel;

public slots:
    void on_QCH_B_Mute_clicked();
    void On_CHType_Changed();
    void Slot_LinkClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool TypeLockState() const;
    bool PresetLockState() const;
    void UpdateEnables();
    void FillPairPartner();
    // While its pair is bridged the right output is the left one's copy: an edit that reached it
    // alone is undone (the left record again, the type it showed) and the caller goes no further.
    // Its own link group stays, or with dropLink goes (a covered output joins no group by
    // itself). False for any other strip.
    bool RefuseWhileCovered(bool dropLink = false);

    // The speaker type the strip last showed, for undoing a type chosen while covered.
    int shownType = 0;
};
