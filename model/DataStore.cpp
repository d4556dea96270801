/*
 * Gives storage to the state that the pages and the device link share: sound blocks, system
 * copies, request flags, selection, texts and speaker tables. Edits land in the Edit copies and
 * are compared with the Device copies, while bulk operations travel as atomic flags. The blocks
 * hold usable defaults only after InitAllData has run. Definition order matters, because objects
 * in one file are constructed from top to bottom and some texts are built from earlier ones.
 */
#include "model/DataStore.h"

// The mutex is a local static, so it is built on the first call, and that first call is
// thread-safe. A StoreGuard taken while another file's globals are still being constructed
// therefore finds a working lock.
QRecursiveMutex &StoreLock()
{
    static QRecursiveMutex lock;
    return lock;
}

GroupData EditBlock;
// InitAllData copies EditBlock here once the defaults are complete, so at start no sound item
// differs between the two.
GroupData DeviceBlock;
GroupData StoredGroups[StoredGroupCount];
GroupData DefaultsBlock;
GroupData EqReferenceBlock;
GroupData BypassStoreBlock;

SystemData EditSystem;
// Unlike DeviceBlock, this copy is zeroed by InitAllData and not set equal to its Edit
// counterpart.
SystemData DeviceSystem;
SystemData DefaultSystem;

std::atomic<bool> PresetOpRequest{false};
std::atomic<bool> DownloadAllRequest{false};
std::atomic<bool> DownloadCurrentRequest{false};
std::atomic<bool> McuStoreRequest{false};
std::atomic<bool> McuRecallRequest{false};
// Carries the argument of a store or recall. Because it is written before the flag, a worker that
// sees the flag set also sees the matching slot.
std::atomic<int> McuPresetSlot{0};
std::atomic<bool> ReadAllGroupsRequest{false};
std::atomic<int> DeleteGroupRequest{0};
std::atomic<bool> FactoryResetRequest{false};
std::atomic<bool> GroupNameRequest{false};
std::atomic<bool> InputConfigRequest{false};
std::atomic<bool> OutputConfigRequest{false};

// McuPresetSlot is left alone: without its flag it has no effect, and InitAllData resets it
// separately.
void DropRequests()
{
    // Each flag is atomic by itself, but only the lock makes the whole set fall in one step for
    // other holders of the guard.
    StoreGuard guard;
    PresetOpRequest = false;
    DownloadAllRequest = false;
    DownloadCurrentRequest = false;
    McuStoreRequest = false;
    McuRecallRequest = false;
    ReadAllGroupsRequest = false;
    DeleteGroupRequest = 0;
    FactoryResetRequest = false;
    GroupNameRequest = false;
    InputConfigRequest = false;
    OutputConfigRequest = false;
}

int LampLevels[LampLevelCount];

int CurInputChannel = 0;
int CurOutputChannel = 0;
int CurEqBand = 0;
int EqGainStep = 1;
uint8_t OutputCurveShown[OutputChannelCount];
uint8_t InputCurveShown[InputChannelCount];
int LanguageId = 0;
float UiScale = 1.0f;

int ChosenOutputLayout = 0;
int InputLayoutChoice = 0;
uint8_t CustomLayoutChosen = 0;
uint8_t RtaFollowsOutput = 0;
int RtaLevelOffset = 30;
int RtaSensitivity = 0;
uint8_t PresetNameBuffer[16];

int InputLinkGroup[InputChannelCount];
int OutputLinkGroup[OutputChannelCount];
int DelayLinkGroup[OutputChannelCount];
bool InputLinkOptions[LinkOptionCount];
bool OutputLinkOptions[LinkOptionCount];
// Must stay above the two option texts, which copy it during construction.
const QString LinkTextDefault = QStringLiteral("014");
QString InputLinkOptionText = LinkTextDefault;
QString OutputLinkOptionText = LinkTextDefault;

InChannelData ClipboardIn;
OutChannelData ClipboardOut;

bool DataLocked = false;
uint8_t LockPassword[6];

std::atomic<bool> CommEnabled{false};
std::atomic<bool> EditedFlag{false};
std::atomic<int> UpgradeMode{0};
std::atomic<int> UpgradeRunning{0};
std::atomic<bool> StatusHoldFlag{false};
bool DataErrorSuppressed = false;

QByteArray PanelImage;
QByteArray DspImage;
QByteArray McuImage;

PageServices *MainWindowInstance = nullptr;
EQForm *EqFormInstance = nullptr;
InputEQForm *InputEqFormInstance = nullptr;
MixerForm *MixerFormInstance = nullptr;
DelayForm *DelayFormInstance = nullptr;
QWidget *SpeakerFormInstance = nullptr;
DelayOFFDlg *DelayOffDlgInstance = nullptr;

// A namespace-scope const is normally private to its file; the extern declarations in the header
// give these external linkage, so a new constant needs one there too.
const QString MakerAbbrev = QStringLiteral("KQ");
const QString ProductName = QStringLiteral("VXR-M70");
// Joined at start-up to "KQ VXR-M70", so both parts must be defined above it. Settings are stored
// under this name, and a changed part would make saved ones unreachable.
const QString SettingsOrg = MakerAbbrev + QLatin1Char(' ') + ProductName;
const QString OrganizationDomain = QStringLiteral("sonavelle.example");
const QString FirmwareId = QStringLiteral("MPKQ-KV1.00");
const QString PcVersion = QStringLiteral("PPKQ-KV1.00");
const QString ClientBrandCode = QStringLiteral("2");
const QString SingleFileExt = QStringLiteral(".vexi");
const QString SingleFileFilter = QStringLiteral("Config Files (*.vexi)");
const QString CompleteFileExt = QStringLiteral(".vexo");
const QString CompleteFileFilter = QStringLiteral("Config Files (*.vexo)");
const QString CustomName = QStringLiteral("Custom");
QString DeviceVersion;
QString ThemePath = QStringLiteral(":/Theme/");
QString PublicIconPath;
QString OutputIconPath;
QString InputIconPath;
QList<QStringList> ThemeList = {
    {QStringLiteral("0"), QStringLiteral("Default"), QStringLiteral("默认皮肤"),
     QStringLiteral(":/Theme/Default/ThumbPic")},
};
QString DevicePath;
QStringList HidPaths;
QStringList ReopenPaths;
QString LastHexName;
QString LastHexPath;
QString SpeakerTypeNames[SpeakerTypeCount];
QString InputChannelNames[InputChannelCount];
QString InputChannelShortNames[InputChannelCount];
const QString ChannelColors[InputChannelCount] = {
    QStringLiteral("#7214ff"), QStringLiteral("#259eff"), QStringLiteral("#0054ff"),
    QStringLiteral("#44e5d4"), QStringLiteral("#ff2b75"), QStringLiteral("#ea0000"),
    QStringLiteral("#ff503a"), QStringLiteral("#7871ff"), QStringLiteral("#ffcd45"),
    QStringLiteral("#2dffa8"), QStringLiteral("#00ef06"), QStringLiteral("#9ce844"),
    QStringLiteral("#65cfff"), QStringLiteral("#ffeaa5"), QStringLiteral("#a0b4ff"),
    QStringLiteral("#47a7ff"), QStringLiteral("#779715"),
};
const QString BandFocusColor = QStringLiteral("#399efc");
const QString BandEditColor = QStringLiteral("#576878");
const QString BandFixedColor = QStringLiteral("#374a5e");

const QString SettingsAppSetting = QStringLiteral("Setting");
const QString SettingsKeyLang = QStringLiteral("Lang");
const QString SettingsKeyCloseGuide = QStringLiteral("CloseGuideFlg");
const QString SettingsAppUsb = QStringLiteral("USB");
const QString SettingsKeyPath = QStringLiteral("Path");
const QString SettingsKeyName = QStringLiteral("Name");
const QString SettingsAppPcFile = QStringLiteral("PC_File");
const QString SettingsKeyHexPath = QStringLiteral("Hex_Path");
const QString SettingsKeyHexName = QStringLiteral("Hex_Name");
const QString SettingsKeyPresetPath = QStringLiteral("Preset_Path");
const QString SettingsAppSetLink = QStringLiteral("SetLink");
const QString SettingsKeySetInputLink = QStringLiteral("SetInputLink");
const QString SettingsKeySetOutputLink = QStringLiteral("SetOutputLink");
const QString SettingsKeyBoolSetLink = QStringLiteral("BOOL_SetLink");

// The row number is the PositionGroup value, so rows must keep their order. Types 1..31 each
// appear exactly once and type 0 in no row; type 25, for example, is in row 2, rear left.
const QVector<QVector<int>> PositionGroupTable = {
    {1, 2, 3, 4, 5, 6},       // front left
    {7, 8, 9, 10, 11, 12},    // front right
    {13, 25, 14, 15, 30},     // rear left
    {16, 26, 17, 18, 31},     // rear right
    {22, 23, 24},             // subwoofers
    {20, 19},                 // front centre
    {29, 21},                 // rear centre
    {27},                     // left surround
    {28},                     // right surround
};

// Sorts the same 31 types by band, again once each. The subwoofers must stay in row 6, the value
// of BandKindSubwoofer. Type 25 is in row 3 here, mid.
const QVector<QVector<int>> BandKindTable = {
    {6, 12, 15, 18},          // full range
    {19, 21, 1, 7, 13, 16},   // high
    {3, 9, 14, 17},           // low
    {2, 8, 25, 26},           // mid
    {4, 10},                  // mid-high
    {5, 11, 30, 31},          // mid-low
    {22, 23, 24},             // subwoofer
    {27, 28},                 // surround
    {20, 29},                 // centre mid
};

// Both types of a pair share a BandKindTable row. Types 19, 20, 21, 24 and 29 have no partner, so
// a search must allow for finding none.
const int LrTypePairs[13][2] = {
    {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}, {13, 16},
    {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31},
};

// The row selects the icon kind, so the order counts even where it is not numeric: 29 comes before
// 21.
const QVector<QVector<int>> SpeakerIconGroups = {
    {1, 4, 13}, {2, 3, 5, 6, 14, 15, 25, 27, 30}, {7, 10, 16},
    {8, 9, 11, 12, 17, 18, 26, 28, 31}, {19}, {20}, {22}, {23}, {24}, {29}, {21},
};

// Indexed by inputConfig 0..InputConfigLast, where custom (0) gives 0; configuration 7, for
// example, gives 8 inputs. Check a stored byte before using it as the index.
const int InputConfigCounts[18] = {0, 2, 4, 6, 6, 6, 6, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12};

const int ChannelCountChoices[5] = {0, 2, 4, 6, 8};

// Takes no lock itself, so a caller passing a shared system copy should hold StoreGuard. The
// result counts from 1: preset 6 is StoredGroups[5], and 0 must be ruled out before subtracting 1.
// A stored 7 gives 0.
int CurrentPresetChecked(const SystemData &sys)
{
    const int n = sys.SysBlock52.currentPreset;
    return (n >= 1 && n <= StoredGroupCount) ? n : 0;
}
