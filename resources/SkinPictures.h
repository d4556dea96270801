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
    {"Public/MsgCLose", 16, 16, Art::Glyph, Normal, "close"},
    {"Public/MsgCLose_H", 16, 16, Art::Glyph, Hover, "close"},
    {"Public/QMenu_right_arrow", 8, 10, Art::Glyph, Normal, "arrow-right"},
    {"ThumbPic", 160, 90, Art::Panel, Normal, "thumb"},
};
// clang-format on

inline constexpr int kPictureCount = int(sizeof(kPictures) / sizeof(kPictures[0]));

} // namespace Skin
