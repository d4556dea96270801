#pragma once

// The process-wide store: the working copies of the sound, the system bytes, the request flags
// through which pages ask the device link for bulk operations, the meter levels, shared selection
// and link state, firmware images, instance pointers, and the constant texts and tables.
// Pages, widgets and the link use these variables directly. The store lives for the whole run.
//
// Threads: the user-interface thread edits EditBlock/EditSystem and sets request flags; the
// link's worker compares, stores replies and clears the flags it serves. Hold StoreGuard for each
// read-modify-write of a block, a system copy or a flag; never across a USB exchange. The lock is
// recursive, so a caller may hold it around the store's own rules, which lock as well.

#include "model/SoundRecords.h"

#include <QByteArray>
#include <QList>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

class QObject;
class PageServices;
class EQForm;
class InputEQForm;
class MixerForm;
class DelayForm;
class DelayOFFDlg;
class QWidget;

// ---- the one store lock ----
QRecursiveMutex &StoreLock();

class StoreGuard
{
public:
    StoreGuard() : m_locker(&StoreLock()) {}
    StoreGuard(const StoreGuard &) = delete;
    StoreGuard &operator=(const StoreGuard &) = delete;

private:
    QMutexLocker m_locker;
};

// ---- sound blocks ----
extern GroupData EditBlock;        // the current sound as edited
extern GroupData DeviceBlock;      // what the processor holds
extern GroupData StoredGroups[StoredGroupCount]; // presets 1..6 (index 0 = preset 1)
extern GroupData DefaultsBlock;    // start-up sound: shown while locked, EQ resets
extern GroupData EqReferenceBlock; // EQ reference (bypassed gains read 600)
extern GroupData BypassStoreBlock; // gains saved while bypassed

// ---- system copies ----
extern SystemData EditSystem;
extern SystemData DeviceSystem;
extern SystemData DefaultSystem;   // start-up copy; nothing reads it

// ---- request flags (served by the link's change detector) ----
extern std::atomic<bool> PresetOpRequest;
extern std::atomic<bool> DownloadAllRequest;
extern std::atomic<bool> DownloadCurrentRequest;
extern std::atomic<bool> McuStoreRequest;
extern std::atomic<bool> McuRecallRequest;
extern std::atomic<int> McuPresetSlot;        // 1..6; written before its flag
extern std::atomic<bool> ReadAllGroupsRequest;
extern std::atomic<int> DeleteGroupRequest;   // 0 none, else stored group 1..6
extern std::atomic<bool> FactoryResetRequest;
extern std::atomic<bool> GroupNameRequest;
extern std::atomic<bool> InputConfigRequest;
extern std::atomic<bool> OutputConfigRequest;
// Drops every request flag: what a link was asked and did not serve ends with that link.
void DropRequests();

// ---- meter levels ----
constexpr int LampLevelCount = 52;
constexpr int LampTemperature = 50;  // index of the device temperature
constexpr int LampMainSource = 51;   // index of the processor's current main source
extern int LampLevels[LampLevelCount];

// ---- selection and view state ----
extern int CurInputChannel;
extern int CurOutputChannel;
extern int CurEqBand;
extern int EqGainStep;                          // 10, 5 or 1 (tenths of a dB)
extern uint8_t OutputCurveShown[OutputChannelCount];
extern uint8_t InputCurveShown[InputChannelCount];
extern int LanguageId;                          // 1 English, 2 Chinese, 3 Japanese
extern float UiScale;

// Interface languages as stored in the "Lang" setting and in LanguageId.
enum LanguageCode {
    LanguageFromSystem = 0,
    LanguageEnglish = 1,
    LanguageChinese = 2,
    LanguageJapanese = 3,
};

// Values the layout panels and the analyser share.
extern int ChosenOutputLayout;                  // 0 custom, else the confirmed layout
extern int InputLayoutChoice;                   // 0..17
extern uint8_t CustomLayoutChosen;
extern uint8_t RtaFollowsOutput;
extern int RtaLevelOffset;                      // 30 at start
extern int RtaSensitivity;                      // 0..2
extern uint8_t PresetNameBuffer[16];            // name typed in the preset name dialog (GBK)

// ---- link state ----
constexpr int LinkGroupMax = 8;    // link groups 1..8
constexpr int DelayGroupMax = 7;   // delay groups 1..7
enum LinkOption : int { LinkEq = 0, LinkXover = 1, LinkMute = 2, LinkPolarity = 3, LinkGain = 4, LinkDelay = 5 };
constexpr int LinkOptionCount = 6;

extern int InputLinkGroup[InputChannelCount];
extern int OutputLinkGroup[OutputChannelCount];
extern int DelayLinkGroup[OutputChannelCount];
extern bool InputLinkOptions[LinkOptionCount];
extern bool OutputLinkOptions[LinkOptionCount];
extern QString InputLinkOptionText;
extern QString OutputLinkOptionText;
extern const QString LinkTextDefault;           // "014"

// Some pages know these by shorter names.
inline QString &InputLinkText = InputLinkOptionText;
inline QString &OutputLinkText = OutputLinkOptionText;
inline uint8_t (&OutputCurveFlags)[OutputChannelCount] = OutputCurveShown;
inline uint8_t (&InputCurveFlags)[InputChannelCount] = InputCurveShown;

// ---- copy and paste ----
extern InChannelData ClipboardIn;
extern OutChannelData ClipboardOut;

// ---- tuning lock ----
constexpr uint8_t LockMarkOff = 0x20;
constexpr uint8_t LockMarkOn = 0x21;
extern bool DataLocked;
extern uint8_t LockPassword[6];

// ---- run state ----
extern std::atomic<bool> CommEnabled;
extern std::atomic<bool> EditedFlag;
extern std::atomic<int> UpgradeMode;
extern std::atomic<int> UpgradeRunning;
extern std::atomic<bool> StatusHoldFlag;
extern bool DataErrorSuppressed;

// ---- firmware images ----
extern QByteArray PanelImage;
extern QByteArray DspImage;
extern QByteArray McuImage;

// ---- instance pointers (set by the constructors; only DelayOffDlgInstance is cleared) ----
extern PageServices *MainWindowInstance;   // the main window, as the pages see it
extern EQForm *EqFormInstance;
extern InputEQForm *InputEqFormInstance;
extern MixerForm *MixerFormInstance;
extern DelayForm *DelayFormInstance;
extern QWidget *SpeakerFormInstance;
extern DelayOFFDlg *DelayOffDlgInstance;

// ---- process-wide texts ----
extern const QString MakerAbbrev;         // "KQ"
extern const QString ProductName;         // "VXR-M70"
extern const QString SettingsOrg;         // "KQ VXR-M70"
extern const QString OrganizationDomain;
extern const QString FirmwareId;          // "MPKQ-KV1.00"
extern const QString PcVersion;           // "PPKQ-KV1.00"
extern const QString ClientBrandCode;     // "2"
extern const QString SingleFileExt;
extern const QString SingleFileFilter;
extern const QString CompleteFileExt;
extern const QString CompleteFileFilter;
extern const QString CustomName;          // "Custom"
extern QString DeviceVersion;
extern QString ThemePath;                 // ":/Theme/"
extern QString PublicIconPath;
extern QString OutputIconPath;
extern QString InputIconPath;
extern QList<QStringList> ThemeList;      // id, folder, title, thumbnail
extern QString DevicePath;
extern QStringList HidPaths;
extern QStringList ReopenPaths;
extern QString LastHexName;
extern QString LastHexPath;
inline QString &FirmwareFilePath = LastHexName;
inline QString &FirmwareFolder = LastHexPath;
extern QString SpeakerTypeNames[SpeakerTypeCount];
extern QString InputChannelNames[InputChannelCount];
extern QString InputChannelShortNames[InputChannelCount];
extern const QString ChannelColors[InputChannelCount];
extern const QString BandFocusColor;      // field with focus of the selected band
extern const QString BandEditColor;       // other editable fields
extern const QString BandFixedColor;      // fields of a channel in graphic EQ mode

// Settings applications and keys (always under SettingsOrg).
extern const QString SettingsAppSetting;      // "Setting"
extern const QString SettingsKeyLang;         // "Lang"
extern const QString SettingsKeyCloseGuide;   // "CloseGuideFlg"
extern const QString SettingsAppUsb;          // "USB"
extern const QString SettingsKeyPath;         // "Path"
extern const QString SettingsKeyName;         // "Name"
extern const QString SettingsAppPcFile;       // "PC_File"
extern const QString SettingsKeyHexPath;      // "Hex_Path"
extern const QString SettingsKeyHexName;      // "Hex_Name"
extern const QString SettingsKeyPresetPath;   // "Preset_Path"
extern const QString SettingsAppSetLink;      // "SetLink"
extern const QString SettingsKeySetInputLink; // "SetInputLink"
extern const QString SettingsKeySetOutputLink;// "SetOutputLink"
extern const QString SettingsKeyBoolSetLink;  // "BOOL_SetLink"

// ---- speaker-type tables ----
extern const QVector<QVector<int>> PositionGroupTable; // 9 lists by position
extern const QVector<QVector<int>> BandKindTable;      // 9 lists by band
extern const int LrTypePairs[13][2];                   // left/right type pairs
extern const QVector<QVector<int>> SpeakerIconGroups;  // 11 lists, one icon kind each
extern const int InputConfigCounts[18];                // high-level inputs per inputConfig
extern const int ChannelCountChoices[5];

// Position groups.
enum PositionGroup : int {
    GroupFrontLeft = 0, GroupFrontRight = 1, GroupRearLeft = 2, GroupRearRight = 3,
    GroupSubwoofer = 4, GroupFrontCentre = 5, GroupRearCentre = 6,
    GroupLeftSurround = 7, GroupRightSurround = 8,
};
constexpr int BandKindSubwoofer = 6;

constexpr int InputConfigLast = 17;
constexpr int OutputConfigLast = 22;

// ---- process-wide constants ----
constexpr int AirTemperature = 75;          // degrees Celsius + 50
constexpr double DelayStepMs = 1.0 / 192.0; // ms per delay step

// Checked views of outside bytes: every lookup goes through these, so a byte from the device or
// a file can never index a table out of bounds. An out-of-range value counts as "none".
int CurrentPresetChecked(const SystemData &sys);  // 1..6, 0 for none or out of range
