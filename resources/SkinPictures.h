#pragma once

// Every picture of the default skin, in one place: its name below Theme/Default/ (the program
// loads it without extension), its design size in pixels and how it is drawn. The build paints
// the pictures from this list (resources/skinpaint) and the tests check that each one loads.

namespace Skin {

// What kind of picture it is; skinpaint has one drawing routine per kind.
enum class Art : unsigned char {
    Backdrop, // dialog or window background with a title band
    Panel,    // plain dark plate (covers, frames, backgrounds without title)
    Badge,    // round message-box or status icon with a glyph
    Glyph,    // a bare symbol on transparent ground (menu, close, source icons)
    Button,   // rounded button plate, optionally with a glyph
    Groove,   // slider groove; horizontal or vertical by its shape
    Handle,   // slider handle
    Ring,     // round progress indicator
    Bar,      // straight progress bar
    Speaker,  // speaker symbol of the car layout
    Car,      // the car seen from above
    Layout,   // a speaker-layout diagram (channel configuration choices)
    Splash,   // start picture
    Switch,   // on/off switch; Sel is the "on" look
};

// State bits; a muted picture also carries Muted.
enum State : unsigned char {
    Normal = 0,
    Hover = 1,
    Sel = 2,
    SelHover = Sel | Hover,
    Disabled = 4,
    Muted = 8,
};

struct Picture {
    const char *name;
    short width;
    short height;
    Art art;
    unsigned char state;
    const char *glyph; // symbol or variant, see SkinArt.cpp; "" for none
};

// clang-format off
// A family of pictures that differ only by state: name + suffix for each state.
#define SKIN_NFS(base, w, h, art, glyph) \
    {base "_Normal", w, h, art, Normal, glyph}, {base "_Focus", w, h, art, Hover, glyph}, \
    {base "_Sel", w, h, art, Sel, glyph}
#define SKIN_SPEAKER(base, w, h, glyph) \
    SKIN_NFS(base, w, h, Art::Speaker, glyph), {base "_Normal_Mute", w, h, Art::Speaker, Muted, glyph}, \
    {base "_Focus_Mute", w, h, Art::Speaker, Hover | Muted, glyph}, \
    {base "_Sel_Mute", w, h, Art::Speaker, Sel | Muted, glyph}
#define SKIN_LAYOUT(n) SKIN_NFS("SetCHType/CHType" #n, 164, 140, Art::Layout, #n)

inline constexpr Picture kPictures[] = {
    // ---- message box ----
    {"MsgBox/MsgBox_BG", 330, 204, Art::Backdrop, Normal, ""},
    {"MsgBox/Info_ico", 60, 60, Art::Badge, Normal, "info"},
    {"MsgBox/Error_ico", 60, 60, Art::Badge, Normal, "error"},
    {"MsgBox/Warn_ico", 60, 60, Art::Badge, Normal, "warn"},
    {"MsgBox/Upgrade_fail", 60, 60, Art::Badge, Normal, "fail"},
    {"MsgBox/Upgrade_success", 60, 60, Art::Badge, Normal, "done"},
    {"MsgBox/CloseUSB", 60, 60, Art::Badge, Normal, "usb-off"},
    {"MsgBox/Lock_ico", 60, 60, Art::Badge, Normal, "lock"},
    {"MsgBox/Unlock_ico", 60, 60, Art::Badge, Normal, "unlock"},

    // ---- shared pictures ----
    {"ThumbPic", 160, 90, Art::Panel, Normal, "thumb"},
    {"Public/Start_Pic", 630, 400, Art::Splash, Normal, ""},
    {"Public/che", 500, 600, Art::Car, Normal, ""},
    {"Public/MsgCLose", 16, 16, Art::Glyph, Normal, "close"},
    {"Public/MsgCLose_H", 16, 16, Art::Glyph, Hover, "close"},
    {"Public/QMenu_right_arrow", 8, 10, Art::Glyph, Normal, "arrow-right-dark"},
    {"Public/Encry_BG", 318, 204, Art::Backdrop, Normal, "lock"},
    {"Public/Adv_BG", 280, 188, Art::Backdrop, Normal, ""},
    {"Public/Dbstep_normal", 64, 22, Art::Button, Normal, "combo"},
    {"Public/Dbstep_focus", 64, 22, Art::Button, Hover, "combo"},
    {"Public/USB_Link_Normal", 36, 36, Art::Button, Normal, "usb"},
    {"Public/USB_Link_Sel", 36, 36, Art::Button, Sel, "usb"},
    {"Public/Main/Main_max_Normal", 20, 20, Art::Glyph, Normal, "max"},
    {"Public/Main/Main_max_Focus", 20, 20, Art::Glyph, Hover, "max"},
    {"Public/Main/Main_max_Sel_Normal", 20, 20, Art::Glyph, Normal, "restore"},
    {"Public/Main/Main_max_Sel_Focus", 20, 20, Art::Glyph, Hover, "restore"},
    {"Public/Main/Main_min_Normal", 20, 20, Art::Glyph, Normal, "min"},
    {"Public/Main/Main_min_Focus", 20, 20, Art::Glyph, Hover, "min"},
    {"Public/Main/Main_close_Normal", 20, 20, Art::Glyph, Normal, "close"},
    {"Public/Main/Main_close_Focus", 20, 20, Art::Glyph, Hover, "close-red"},
    {"Public/EQ/ByPass_Normal", 110, 28, Art::Button, Normal, ""},
    {"Public/EQ/ByPass_Focus", 110, 28, Art::Button, Hover, ""},
    {"Public/EQ/ByPass_Sel", 110, 28, Art::Button, Sel, ""},
    {"Public/EQ/ByPass_Sel_Focus", 110, 28, Art::Button, SelHover, ""},
    {"Public/EQ/ResetByPass_Normal", 110, 28, Art::Button, Normal, ""},
    {"Public/EQ/ResetByPass_Focus", 110, 28, Art::Button, Hover, ""},
    {"Public/EQ/EQByPass_Normal", 16, 16, Art::Button, Normal, ""},
    {"Public/EQ/EQByPass_Focus", 16, 16, Art::Button, Hover, ""},
    {"Public/EQ/EQByPass_Sel", 16, 16, Art::Button, Sel, "dot"},
    {"Public/EQ/HLPFreq_Open", 41, 23, Art::Switch, Sel, ""},
    {"Public/EQ/HLPFreq_Close", 41, 23, Art::Switch, Normal, ""},

    // ---- menu icons (drawn for the light menu ground) ----
    {"Menu_ico/Copy_ico", 32, 32, Art::Glyph, Sel, "copy"},
    {"Menu_ico/Paste_ico", 32, 32, Art::Glyph, Sel, "paste"},
    {"Menu_ico/signalgen_ico", 32, 32, Art::Glyph, Sel, "sine"},
    {"Menu_ico/inlink_ico", 32, 32, Art::Glyph, Sel, "link-in"},
    {"Menu_ico/outlink_ico", 32, 32, Art::Glyph, Sel, "link-out"},
    {"Menu_ico/amp_ico", 32, 32, Art::Glyph, Sel, "amp"},
    {"Menu_ico/upgrade_ico", 32, 32, Art::Glyph, Sel, "upgrade"},
    {"Menu_ico/reset_ico", 32, 32, Art::Glyph, Sel, "reset"},
    {"Menu_ico/DelayOFF", 32, 32, Art::Glyph, Sel, "timer"},
    {"Menu_ico/Lang_ico", 32, 32, Art::Glyph, Sel, "lang"},
    {"Menu_ico/about_ico", 32, 32, Art::Glyph, Sel, "about"},
    {"Menu_ico/open_ico", 32, 32, Art::Glyph, Sel, "open"},
    {"Menu_ico/savesignal_ico", 32, 32, Art::Glyph, Sel, "save"},

    // ---- output pages ----
    {"Output/MainVol_Back", 180, 14, Art::Groove, Normal, ""},
    {"Output/MainVol_Back2", 180, 14, Art::Groove, Sel, ""},
    {"Output/Out_Gain_Thumb", 11, 18, Art::Handle, Normal, ""},
    {"Output/MUTENormal", 24, 24, Art::Button, Normal, "speaker"},
    {"Output/MUTEFocus", 24, 24, Art::Button, Hover, "speaker"},
    {"Output/MUTESel", 24, 24, Art::Button, Muted, "mute"},
    {"Output/Mute_Disabled", 24, 24, Art::Button, Disabled, "speaker"},
    {"Output/SLGAINBack2", 112, 22, Art::Groove, Normal, ""},
    {"Output/SLGAINBack", 112, 22, Art::Groove, Sel, ""},
    {"Output/HLP_Normal", 174, 22, Art::Groove, Normal, ""},
    {"Output/HLP_Focus", 174, 22, Art::Groove, Sel, ""},
    {"Output/rta_select_normal", 80, 24, Art::Button, Normal, "combo"},
    {"Output/rta_select_focus", 80, 24, Art::Button, Hover, "combo"},
    {"Output/RTA__Thumb", 12, 22, Art::Handle, Normal, ""},
    {"Output/CH_Slider_SL", 154, 28, Art::Groove, Normal, "ticks"},
    {"Output/EN_Slider_SL", 154, 28, Art::Groove, Normal, "ticks"},

    // ---- input page ----
    {"InputMusic/opt_ico", 29, 29, Art::Glyph, Normal, "optical"},
    {"InputMusic/coa_ico", 29, 29, Art::Glyph, Normal, "coaxial"},
    {"InputMusic/ble_ico", 29, 29, Art::Glyph, Normal, "bluetooth"},
    {"InputMusic/hilevel_ico", 29, 29, Art::Glyph, Normal, "hilevel"},
    {"InputMusic/aux_ico", 29, 29, Art::Glyph, Normal, "aux"},

    // ---- home page: sources and presets ----
    {"AudioMix/Spdif_Normal", 60, 50, Art::Glyph, Normal, "optical"},
    {"AudioMix/Coa_Normal", 60, 50, Art::Glyph, Normal, "coaxial"},
    {"AudioMix/BLE_Normal", 60, 50, Art::Glyph, Normal, "bluetooth"},
    {"AudioMix/HiLevel_Normal", 60, 50, Art::Glyph, Normal, "hilevel"},
    {"AudioMix/AUX_Normal", 60, 50, Art::Glyph, Normal, "aux"},
    {"AudioMix/Off_Normal", 60, 50, Art::Glyph, Normal, "off"},
    {"AudioMix/slider_normal", 230, 16, Art::Groove, Normal, ""},
    {"AudioMix/slider_focus", 230, 16, Art::Groove, Sel, ""},
    {"AudioMix/m_Thumb", 14, 20, Art::Handle, Normal, ""},
    {"MCUPreset/Normal_nav", 136, 88, Art::Button, Normal, ""},
    {"MCUPreset/Focus_nav", 136, 88, Art::Button, Sel, ""},
    {"MCUPreset/SaveDlg", 328, 220, Art::Backdrop, Normal, "save"},

    // ---- mixer ----
    {"MixInput/Channel_Normal", 39, 8, Art::Groove, Normal, ""},
    {"MixInput/Channel_ACT", 39, 8, Art::Groove, Sel, ""},
    {"MixInput/Thumb", 7, 8, Art::Handle, Normal, ""},

    // ---- delay strips, delay page and power-off delay ----
    {"Delay_Uint/A_Normal", 15, 15, Art::Button, Normal, ""},
    {"Delay_Uint/A_Focus", 15, 15, Art::Button, Hover, ""},
    {"Delay_Uint/A_Sel", 15, 15, Art::Button, Sel, ""},
    {"Delay_Uint/Delay_SL_Normal", 236, 18, Art::Groove, Normal, ""},
    {"Delay_Uint/Delay_SL_Focus", 236, 18, Art::Groove, Sel, ""},
    {"Delay_Uint/DelayOFF_SL_Normal", 120, 16, Art::Groove, Normal, ""},
    {"Delay_Uint/DelayOFF_SL_Focus", 120, 16, Art::Groove, Sel, ""},
    {"Delay_Uint/OFF_Thumb", 10, 16, Art::Handle, Normal, ""},
    {"Sound/DelayAllUint", 85, 86, Art::Panel, Normal, "flat"},
    SKIN_SPEAKER("Sound/Left/L_Hight", 48, 41, "tweeter"),
    SKIN_SPEAKER("Sound/Left/L_Gen", 48, 41, "woofer"),
    SKIN_SPEAKER("Sound/Right/R_Hight", 48, 41, "tweeter"),
    SKIN_SPEAKER("Sound/Right/R_Gen", 48, 41, "woofer"),
    SKIN_SPEAKER("Sound/Center/C_Hight", 41, 48, "tweeter"),
    SKIN_SPEAKER("Sound/Center/C_Gen", 41, 48, "woofer"),
    SKIN_SPEAKER("Sound/Center/RC_Gen", 41, 48, "woofer"),
    SKIN_SPEAKER("Sound/Center/R_Hight", 41, 48, "tweeter"),
    SKIN_SPEAKER("Sound/Pass/L_Pass", 48, 52, "sub"),
    SKIN_SPEAKER("Sound/Pass/R_Pass", 48, 52, "sub"),
    SKIN_SPEAKER("Sound/Pass/Pass", 48, 52, "sub"),

    // ---- speaker-layout choices (output and high-level input configuration) ----
    SKIN_NFS("SetCHType/Custom", 164, 140, Art::Layout, "0"),
    SKIN_LAYOUT(1), SKIN_LAYOUT(2), SKIN_LAYOUT(3), SKIN_LAYOUT(4), SKIN_LAYOUT(5),
    SKIN_LAYOUT(6), SKIN_LAYOUT(7), SKIN_LAYOUT(8), SKIN_LAYOUT(9), SKIN_LAYOUT(10),
    SKIN_LAYOUT(11), SKIN_LAYOUT(12), SKIN_LAYOUT(13), SKIN_LAYOUT(14), SKIN_LAYOUT(15),
    SKIN_LAYOUT(16), SKIN_LAYOUT(17), SKIN_LAYOUT(18), SKIN_LAYOUT(19),

    // ---- loading overlay and spare progress bar ----
    {"Processbar/progress_back", 200, 200, Art::Ring, Normal, ""},
    {"Processbar/progress_front", 200, 200, Art::Ring, Sel, ""},
    {"Processbar/radius_back", 300, 12, Art::Bar, Normal, ""},
    {"Processbar/radius_front", 300, 12, Art::Bar, Sel, ""},

    // ---- signal generator ----
    {"SignalGen/SignalGain_SL_Normal", 151, 41, Art::Groove, Normal, "ticks"},
    {"SignalGen/SignalGain_Sel", 151, 41, Art::Groove, Sel, ""},
    {"SignalGen/Signal_Freq_SL", 151, 41, Art::Groove, Normal, "ticks"},
    {"SignalGen/Signal_Freq_SL_Sel", 151, 41, Art::Groove, Sel, ""},
    {"SignalGen/Mute_Normal", 32, 23, Art::Button, Normal, "speaker"},
    {"SignalGen/Mute_Focus", 32, 23, Art::Button, Hover, "speaker"},
    {"SignalGen/Mute_Sel", 32, 23, Art::Button, Muted, "mute"},
    {"SignalGen/Mute_Sel_Focus", 32, 23, Art::Button, Muted | Hover, "mute"},
    {"SignalGen/SignalGen_BG", 395, 576, Art::Backdrop, Normal, "sine"},

    // ---- firmware upgrade, about box ----
    {"Upgrade/Choose_BG", 368, 240, Art::Backdrop, Normal, ""},
    {"Upgrade/Upgrade_ico", 60, 60, Art::Badge, Normal, "upgrade"},
    {"Upgrade/Upgrade_edit", 260, 28, Art::Panel, Sel, ""},
    {"Upgrade/Btn_ChooseFile_Normal", 28, 28, Art::Glyph, Normal, "open"},
    {"Upgrade/Btn_ChooseFile_Focus", 28, 28, Art::Glyph, Hover, "open"},
    {"Upgrade/Upgradeing_BG", 330, 228, Art::Backdrop, Normal, "upgrade"},
    {"Face/About_BG", 368, 240, Art::Backdrop, Normal, "about"},
};
#undef SKIN_NFS
#undef SKIN_SPEAKER
#undef SKIN_LAYOUT
// clang-format on

inline constexpr int kPictureCount = int(sizeof(kPictures) / sizeof(kPictures[0]));

// Where a backdrop draws its faint symbol, in the picture's design pixels. The windows stretch
// their backdrop to their own size, so the square must stay clear of every control they place
// (the tests hold this); a backdrop with a symbol and no entry here keeps the lower right corner.
struct Mark {
    const char *picture;
    short x;
    short y;
    short size;
};
inline constexpr Mark kMarks[] = {
    {"MCUPreset/SaveDlg", 26, 132, 64},      // left of the two buttons, below the name row
    {"Public/Encry_BG", 26, 124, 64},        // the same in the lock dialog
    {"SignalGen/SignalGen_BG", 164, 150, 66}, // right of the signal types, left of the mute rows
};

inline constexpr const Mark *MarkOf(const char *picture)
{
    for (const Mark &m : kMarks) {
        const char *a = m.picture;
        const char *b = picture;
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        if (*a == *b)
            return &m;
    }
    return nullptr;
}

} // namespace Skin
