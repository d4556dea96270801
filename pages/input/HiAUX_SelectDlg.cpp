#include "pages/input/HiAUX_SelectDlg.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "widgets/myPushButton.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The layouts' names, by the number written into the input configuration byte.
const char *const LayoutNames[HiAUX_SelectDlg::LayoutCount] = {
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "自定义"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前声场立体声(2CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "四声道全频(4CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "四声道全频+前中置(5CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "四声道全频+超低(5CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "四声道全频+左右超低(6CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后全频(6CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后全频\n+超低(7CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "四声道全频+前中置\n+左右超低(7CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后全频\n+左右超低(8CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后全频+前中置\n+超低(8CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后全频+前中置\n+左右超低(9CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动三分频+后全频+超低(9CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动三分频+后全频\n+左右超低(10CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动三分频+后全频+前中置\n+超低(10CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动三分频+后全频+前中置\n+左右超低(11CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动三分频+后主动二分频\n+前中置+超低(12CH)"),
    QT_TRANSLATE_NOOP("HiAUX_SelectDlg", "前主动二分频+后主动二分频+\n前中置+后中置+左右超低(12CH)"),
};

constexpr int ButtonsPerRow = 5;
constexpr int LayoutTextBottom = 41;

int Scaled(int v) { return int(v * UiScale); }

// The largest caption size (design pixels, 12 down to 9) at which every line of a layout's
// name fits across its picture; the long names would be cut off otherwise.
int CaptionPixelSize(const QString &text, int width)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int size = 12; size > 9; --size) {
        QFont font;
        font.setPixelSize(qMax(1, int(std::lround(size * UiScale))));
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const QString &line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= width - Scaled(4);
        if (fits)
            return size;
    }
    return 9;
}

// The panel's two buttons; the skin has no rule for them.
const char *const PanelButtonStyle =
    "QPushButton{background-color:#20272e;color:#ffffff;border:1px solid #384a57;border-radius:3px;}"
    "QPushButton:hover{background-color:#0e9ee7;border:1px solid #0e9ee7;}"
    "QPushButton:disabled{color:#5d6873;background-color:#1b2127;border:1px solid #2a333c;}";

} // namespace

struct HiAUX_SelectDlg::Form {
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QScrollArea *HiLevelScrollArea = nullptr;
    QWidget *HiLevelScrollAreaContents = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *QB_Mode_To_Custom = nullptr;
    QPushButton *QB_next_B = nullptr;
};

HiAUX_SelectDlg::HiAUX_SelectDlg(QWidget *parent) : QDialog(parent), ui(new Form)
{
    setObjectName(QStringLiteral("HiAUX_SelectDlg"));
    resize(993, 667);
    Form &f = *ui;

    f.gridLayout = new QGridLayout(this);
    f.gridLayout->setContentsMargins(2, f.gridLayout->contentsMargins().top(), 2, 0);

    f.horizontalLayout_2 = new QHBoxLayout;
    f.HiLevelScrollArea = new QScrollArea(this);
    f.HiLevelScrollArea->setObjectName(QStringLiteral("HiLevelScrollArea"));
    f.HiLevelScrollArea->setFrameShape(QFrame::NoFrame);
    f.HiLevelScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.HiLevelScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.HiLevelScrollArea->setWidgetResizable(true);
    f.HiLevelScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The panel paints its own plate; the scroll area lets it show through.
    f.HiLevelScrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    f.HiLevelScrollArea->viewport()->setAutoFillBackground(false);
    f.HiLevelScrollAreaContents = new QWidget;
    f.HiLevelScrollAreaContents->setObjectName(QStringLiteral("HiLevelScrollAreaContents"));
    f.HiLevelScrollAreaContents->setGeometry(0, 0, 970, 604);
    f.HiLevelScrollAreaContents->setAutoFillBackground(false);
    f.HiLevelScrollAreaContents->setStyleSheet(QStringLiteral("QWidget#HiLevelScrollAreaContents{background:transparent;}"));
    f.HiLevelScrollArea->setWidget(f.HiLevelScrollAreaContents);
    f.horizontalLayout_2->addWidget(f.HiLevelScrollArea, 10);
    f.gridLayout->addLayout(f.horizontalLayout_2, 0, 0);

    f.horizontalLayout = new QHBoxLayout;
    f.QB_Mode_To_Custom = new QPushButton(this);
    f.QB_Mode_To_Custom->setObjectName(QStringLiteral("QB_Mode_To_Custom"));
    f.QB_Mode_To_Custom->setEnabled(false);
    f.QB_next_B = new QPushButton(this);
    f.QB_next_B->setObjectName(QStringLiteral("QB_next_B"));
    for (QPushButton *b : {f.QB_Mode_To_Custom, f.QB_next_B}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setStyleSheet(QLatin1String(PanelButtonStyle));
    }
    f.horizontalLayout->addWidget(f.QB_Mode_To_Custom);
    f.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.horizontalLayout->addWidget(f.QB_next_B);
    f.gridLayout->addLayout(f.horizontalLayout, 1, 0);

    // A plain child of the page, not a window of its own.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);

    connect(f.QB_next_B, &QPushButton::clicked, this, &HiAUX_SelectDlg::on_QB_next_B_clicked);
    connect(f.QB_Mode_To_Custom, &QPushButton::clicked, this, &HiAUX_SelectDlg::on_QB_Mode_To_Custom_clicked);

    InitPanel();
    RetranslateTexts();
}

HiAUX_SelectDlg::~HiAUX_SelectDlg()
{
    delete ui;
}

void HiAUX_SelectDlg::InitPanel()
{
    Form &f = *ui;

    // 1. Keypad Enter and Return act as "next" (the keypad key is the button's shortcut, which
    // SetNextText keeps through every change of its text).
    auto *ret = new QShortcut(QKeySequence(Qt::Key_Return), this);
    ret->setContext(Qt::WindowShortcut);
    connect(ret, &QShortcut::activated, this, &HiAUX_SelectDlg::on_QB_next_B_clicked);

    // 2. Pictures of the layouts.
    for (int n = 0; n < LayoutCount; ++n) {
        const QString base = n == 0 ? QStringLiteral("SetCHType/Custom")
                                    : QStringLiteral("SetCHType/CHType") + QString::number(n);
        normalPictures[n] = ThemePath + base + QStringLiteral("_Normal");
        focusPictures[n] = ThemePath + base + QStringLiteral("_Focus");
        selectedPictures[n] = ThemePath + base + QStringLiteral("_Sel");
    }

    // 3. Rows of five buttons.
    auto *column = new QVBoxLayout(f.HiLevelScrollAreaContents);
    column->setSpacing(Scaled(20));
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *rows[4] = {};
    for (QHBoxLayout *&row : rows) {
        row = new QHBoxLayout;
        row->setSpacing(Scaled(6));
        row->setContentsMargins(0, 0, 0, 0);
        column->addLayout(row);
    }
    column->addStretch(1);
    for (int n = 0; n < LayoutCount; ++n) {
        auto *b = new myPushButton(f.HiLevelScrollAreaContents);
        b->SetButtonPixmaps(normalPictures[n], focusPictures[n], selectedPictures[n], selectedPictures[n],
                            normalPictures[n], QString());
        b->SetTextColors(QColor(QStringLiteral("#cbd3db")), QColor(QStringLiteral("#fff")),
                         QColor(QStringLiteral("#fff")), QColor(QStringLiteral("#fff")));
        b->SetTextBottom(LayoutTextBottom);
        b->setObjectName(QStringLiteral("HiLevelType") + QString::number(n));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->mUserValue = n;
        connect(b, &QPushButton::clicked, this, &HiAUX_SelectDlg::HiLevel_TypeSelect_Func);
        rows[n / ButtonsPerRow]->addWidget(b);
        layoutButtons[n] = b;
    }
    for (QHBoxLayout *row : rows)
        row->addStretch(1);

    // 4.
    f.HiLevelScrollArea->verticalScrollBar()->setCursor(Qt::PointingHandCursor);

    // 5. and 6. A configuration byte outside the table (from a file or a processor) shows as
    // the custom layout and is handled as one, so "next" never writes it back.
    int config, shown;
    {
        StoreGuard guard;
        config = EditSystem.SysBlock5.inputConfig;
        shown = EffectiveInputConfig();
    }
    layoutButtons[shown]->SetSelected(true, true);
    // Any byte but 0 can be cleared, a foreign one too.
    if (config != 0)
        f.QB_Mode_To_Custom->setEnabled(true);
    selectedLayout = shown;
    RetranslateLayoutNames();

    // 7.
    f.horizontalLayout->setSpacing(Scaled(12));
    f.horizontalLayout->setContentsMargins(Scaled(10), Scaled(15), Scaled(10), Scaled(3));
    f.QB_Mode_To_Custom->setFixedSize(Scaled(100), Scaled(26));
    f.QB_next_B->setFixedSize(Scaled(75), Scaled(26));
}

void HiAUX_SelectDlg::HiLevel_TypeSelect_Func()
{
    QObject *from = sender();
    for (int n = 0; n < LayoutCount; ++n) {
        myPushButton *b = layoutButtons[n];
        b->SetSelected(false, true);
        if (from && from->objectName() == QStringLiteral("HiLevelType") + QString::number(n)) {
            b->SetSelected(true, true);
            selectedLayout = n;
            UpdateNextText(n != 0);
        }
    }
}

void HiAUX_SelectDlg::UpdateNextText(bool layoutChosen)
{
    SetNextText(layoutChosen ? tr("进入调音") : tr("下一步"));
}

// A button's text also sets its shortcut (to the text's mnemonic); the keypad Enter key must
// survive that.
void HiAUX_SelectDlg::SetNextText(const QString &text)
{
    ui->QB_next_B->setText(text);
    ui->QB_next_B->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
}

void HiAUX_SelectDlg::on_QB_next_B_clicked()
{
    CustomLayoutChosen = 0;
    InputLayoutChoice = selectedLayout;
    if (selectedLayout != 0) {
        // The page applies a predefined layout at once, inside this signal, as one bulk
        // transfer; held until then, the new byte cannot go out on its own before it.
        StoreGuard guard;
        EditSystem.SysBlock5.inputConfig = uint8_t(selectedLayout);
        emit clickedType(1);
        return;
    }
    // The custom layout runs a modal dialog first: never under the store lock.
    emit clickedType(1);
}

void HiAUX_SelectDlg::on_QB_Mode_To_Custom_clicked()
{
    {
        StoreGuard guard;
        EditSystem.SysBlock5.inputConfig = 0;
    }
    CustomLayoutChosen = 1;
    ui->QB_Mode_To_Custom->setEnabled(false);
    emit clickedType(2);
}

void HiAUX_SelectDlg::RetranslateLayoutNames()
{
    for (int n = 0; n < LayoutCount; ++n) {
        const QString name = tr(LayoutNames[n]);
        layoutButtons[n]->SetTexts(name, name);
        layoutButtons[n]->SetFontPixelSize(CaptionPixelSize(name, layoutButtons[n]->width()));
    }
    UpdateNextText(selectedLayout != 0);
}

void HiAUX_SelectDlg::RetranslateTexts()
{
    setWindowTitle(tr("输入方式设置"));
    ui->QB_Mode_To_Custom->setText(tr("一键清空"));
    SetNextText(tr("下一步"));
    RetranslateLayoutNames();
}

void HiAUX_SelectDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#171d24")));
    p.drawRoundedRect(QRectF(0, 0, width(), height()), 3, 3);
}
