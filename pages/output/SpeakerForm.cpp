/*
 * Draws a car picture and places a mute button with a channel label at each speaker type that an
 * output uses. BuildForm creates an inner and an outer button for every type, all hidden, and the
 * constructor sorts them into lists indexed by type. RefreshSpeakers then ties buttons to outputs
 * through mRoute and shows them, so it has to run again when speaker types change. A click goes to
 * DelayBtnClicked, which switches the output in EditBlock, and its partner if bridged, then
 * updates the EQ strips and the main window. Highlights mark the current output and the members of
 * its delay group.
 */
#include "pages/output/SpeakerForm.h"

#include "model/ChannelRules.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "model/LinkRules.h"
#include "pages/common/PageServices.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/EQForm.h"
#include "widgets/MuteButton.h"
#include "widgets/StyleSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int TypeCount = 31; // speaker types 1..31 have a place in the car

// Where the two buttons of a side speaker type and their labels stand (design pixels).
struct SidePlace {
    // The inner button serves one output of the type and the outer, farther from the car's middle,
    // a second one. The heights can differ slightly: type 4 has 258 and 260, with both labels at
    // 270.
    int type;
    int y;          // inner button
    int outerY;     // outer button
    int labelY;     // both labels
    int innerX, innerLabelX, outerX, outerLabelX;
};

constexpr int LeftInner = 140, LeftInnerLabel = 105, LeftOuter = 60, LeftOuterLabel = 25;
constexpr int RightInner = 402, RightInnerLabel = 440, RightOuter = 480, RightOuterLabel = 520;

#define VXR_LEFT(t, y, oy, ly) {t, y, oy, ly, LeftInner, LeftInnerLabel, LeftOuter, LeftOuterLabel}
#define VXR_RIGHT(t, y, oy, ly) {t, y, oy, ly, RightInner, RightInnerLabel, RightOuter, RightOuterLabel}
// Every type from 1 to 31 must have a place in this table, SubPlaces or CentrePairs. The
// constructor looks up four widgets for each type and uses them without a null test.
const SidePlace SidePlaces[] = {
    VXR_LEFT(1, 98, 98, 110),    VXR_RIGHT(7, 98, 98, 110),
    VXR_LEFT(2, 138, 138, 150),  VXR_RIGHT(8, 138, 138, 150),
    VXR_LEFT(3, 178, 178, 190),  VXR_RIGHT(9, 178, 178, 190),
    VXR_LEFT(5, 218, 218, 230),  VXR_RIGHT(11, 218, 218, 230),
    VXR_LEFT(4, 258, 260, 270),  VXR_RIGHT(10, 258, 260, 270),
    VXR_LEFT(6, 258, 258, 270),  VXR_RIGHT(12, 258, 260, 270),
    {27, 288, 288, 300, 115, 80, 40, 5}, {28, 288, 288, 300, 419, 460, 500, 540},
    VXR_LEFT(13, 328, 328, 340), VXR_RIGHT(16, 328, 328, 340),
    VXR_LEFT(25, 363, 363, 375), VXR_RIGHT(26, 363, 363, 375),
    VXR_LEFT(14, 401, 401, 413), VXR_RIGHT(17, 401, 401, 413),
    VXR_LEFT(30, 440, 440, 452), VXR_RIGHT(31, 440, 440, 452),
    VXR_LEFT(15, 480, 480, 492), VXR_RIGHT(18, 480, 480, 492),
};
#undef VXR_LEFT
#undef VXR_RIGHT

// The subwoofers: left, mono, right.
struct SubPlace {
    int type, x, innerLabelX, outerLabelX;
};
// Here the outer button stands below the inner one at the same x, at 576 against 518.
const SubPlace SubPlaces[] = {{22, 210, 206, 206}, {24, 273, 270, 270}, {23, 336, 333, 330}};
constexpr int SubY = 518, SubInnerLabelY = 567, SubOuterY = 576, SubOuterLabelY = 622;

// The centre speakers stand in row boxes, two types side by side.
struct RowBox {
    // The object name by which the constructor finds the box again after BuildForm, so it must be
    // unique in the form.
    const char *name;
    int x, y, w, h;
};
struct CentrePair {
    int left, right;
    RowBox innerButtons, innerLabels, outerButtons, outerLabels;
};
const CentrePair CentrePairs[] = {
    {19, 20, {"layoutWidget_7", 218, 90, 151, 51}, {"widget1", 235, 80, 121, 16},
     {"layoutWidget", 220, 30, 151, 51}, {"widget", 235, 20, 121, 16}},
    {21, 29, {"widget2", 222, 384, 141, 41}, {"widget3", 236, 429, 111, 16},
     {"widget4", 222, 444, 141, 41}, {"widget5", 236, 491, 111, 16}},
};

// Icon of each list of SpeakerIconGroups, in its order.
struct Icon {
    const char *folder;
    const char *prefix;
};
// Entry g belongs to list g of SpeakerIconGroups, so the order of both must stay the same.
const Icon Icons[] = {
    {"Sound/Left/", "L_Hight"},    {"Sound/Left/", "L_Gen"},   {"Sound/Right/", "R_Hight"},
    {"Sound/Right/", "R_Gen"},     {"Sound/Center/", "C_Hight"}, {"Sound/Center/", "C_Gen"},
    {"Sound/Pass/", "L_Pass"},     {"Sound/Pass/", "R_Pass"},  {"Sound/Pass/", "Pass"},
    {"Sound/Center/", "RC_Gen"},   {"Sound/Center/", "R_Hight"},
};

QString TypeName(const char *prefix, int t)
{
    // Type 7 with the prefix QBtn_CHDelayB_ gives QBtn_CHDelayB_7. BuildForm and the constructor
    // both build names this way, which is what ties them together.
    return QLatin1String(prefix) + QString::number(t);
}

bool OutputMuted(int ch)
{
    if (ch < 0 || ch >= OutputChannelCount)
        return false;
    StoreGuard guard;
    return EditBlock.outputs[ch].ctrl.on == 0;
}

} // namespace

SpeakerForm::SpeakerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SpeakerForm"));
    BuildForm();
    SpeakerFormInstance = this;

    const QPixmap car(PublicIconPath + QStringLiteral("che"));
    // Scaled once here and not on each paint. If the picture can't be loaded, m_car stays null and
    // paintEvent draws nothing.
    if (!car.isNull())
        m_car = car.scaled(int(car.width() * UiScale), int(car.height() * UiScale), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);

    for (int t = 1; t <= TypeCount; ++t) {
        auto *inner = findChild<MuteButton *>(TypeName("QBtn_CHDelay_", t));
        auto *outer = findChild<MuteButton *>(TypeName("QBtn_CHDelayB_", t));
        auto *innerLabel = findChild<QLabel *>(TypeName("QLabel_CHDelay_", t));
        auto *outerLabel = findChild<QLabel *>(TypeName("QLabel_CHDelayB_", t));
        m_inner.append(inner);
        m_outer.append(outer);
        m_innerLabels.append(innerLabel);
        m_outerLabels.append(outerLabel);
        innerLabel->setStyleSheet(QStringLiteral("color:#fff;"));
        outerLabel->setStyleSheet(QStringLiteral("color:#fff;"));
        connect(inner, &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
        connect(outer, &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
    }
    // Both lists are joined in the same order, so a button and its label share an index, which
    // RefreshBridgeLook relies on. Type 5 has its inner button at 4 and its outer one at 35.
    m_buttons = m_inner + m_outer;
    m_labels = m_innerLabels + m_outerLabels;

    for (int g = 0; g < SpeakerIconGroups.size() && g < int(sizeof Icons / sizeof Icons[0]); ++g) {
        const QString base = ThemePath + QLatin1String(Icons[g].folder) + QLatin1String(Icons[g].prefix);
        for (int t : SpeakerIconGroups.at(g)) {
            // Types are used as t - 1 in the lists, so a type outside 1 to 31 would index past
            // their ends.
            if (t < 1 || t > TypeCount)
                continue;
            for (MuteButton *b : {m_inner.at(t - 1), m_outer.at(t - 1)})
                b->SetButtonPixmaps(base + QStringLiteral("_Normal"), base + QStringLiteral("_Focus"),
                                    base + QStringLiteral("_Sel"), base + QStringLiteral("_Normal_Mute"),
                                    base + QStringLiteral("_Focus_Mute"), base + QStringLiteral("_Sel_Mute"));
        }
    }
    // A row box must hold its buttons whole, whatever size the skin's pictures have. The box is
    // in design pixels (the main window scales every place and size once); the pictures are
    // scaled already.
    const float scale = UiScale > 0 ? UiScale : 1.0f;
    for (const CentrePair &pair : CentrePairs) {
        for (const RowBox &box : {pair.innerButtons, pair.outerButtons}) {
            auto *w = findChild<QWidget *>(QLatin1String(box.name));
            // Adds up the scaled widths and turns the sum back into design pixels. At a scale of
            // 1.5, two buttons of 150 with a spacing of 6 need 312, so a box 151 wide grows to
            // 208. A box is never made smaller.
            int width = 0, height = 0;
            for (MuteButton *b : w->findChildren<MuteButton *>()) {
                width += b->width() + qMax(0, w->layout()->spacing());
                height = qMax(height, b->height());
            }
            w->resize(qMax(w->width(), int(width / scale)), qMax(w->height(), int(height / scale)));
        }
    }
}

// Everything starts hidden, because it is not known here which types are in use; RefreshSpeakers
// shows what is needed.
void SpeakerForm::BuildForm()
{
    setWindowTitle(tr("Form"));
    // Places are design pixels: the main window scales every child's place and size.
    resize(611, 660);
    auto button = [](QWidget *parent, const QString &name) {
        auto *b = new MuteButton(parent);
        b->setObjectName(name);
        b->resize(31, 23);
        b->hide();
        return b;
    };
    auto label = [](QWidget *parent, const QString &name, int w) {
        auto *l = new QLabel(parent);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        l->resize(w, 16);
        l->hide();
        return l;
    };

    for (const SidePlace &p : SidePlaces) {
        button(this, TypeName("QBtn_CHDelay_", p.type))->move(p.innerX, p.y);
        button(this, TypeName("QBtn_CHDelayB_", p.type))->move(p.outerX, p.outerY);
        label(this, TypeName("QLabel_CHDelay_", p.type), 45)->move(p.innerLabelX, p.labelY);
        label(this, TypeName("QLabel_CHDelayB_", p.type), 45)->move(p.outerLabelX, p.labelY);
    }
    for (const SubPlace &p : SubPlaces) {
        button(this, TypeName("QBtn_CHDelay_", p.type))->move(p.x, SubY);
        button(this, TypeName("QBtn_CHDelayB_", p.type))->move(p.x, SubOuterY);
        label(this, TypeName("QLabel_CHDelay_", p.type), 51)->move(p.innerLabelX, SubInnerLabelY);
        label(this, TypeName("QLabel_CHDelayB_", p.type), 51)->move(p.outerLabelX, SubOuterLabelY);
    }
    auto rowBox = [this](const RowBox &box) {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(box.name));
        w->setGeometry(box.x, box.y, box.w, box.h);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        return w;
    };
    for (const CentrePair &pair : CentrePairs) {
        QWidget *innerButtons = rowBox(pair.innerButtons);
        QWidget *innerLabels = rowBox(pair.innerLabels);
        QWidget *outerButtons = rowBox(pair.outerButtons);
        QWidget *outerLabels = rowBox(pair.outerLabels);
        // A QHBoxLayout gives hidden widgets no room, so when only one type of the pair is in use
        // it has the row to itself.
        for (int t : {pair.left, pair.right}) {
            innerButtons->layout()->addWidget(button(innerButtons, TypeName("QBtn_CHDelay_", t)));
            outerButtons->layout()->addWidget(button(outerButtons, TypeName("QBtn_CHDelayB_", t)));
            innerLabels->layout()->addWidget(label(innerLabels, TypeName("QLabel_CHDelay_", t), 45));
            outerLabels->layout()->addWidget(label(outerLabels, TypeName("QLabel_CHDelayB_", t), 45));
        }
    }
}

// Starts from a blank form, then gives each output the button of its speaker type. Outputs whose
// type is outside 1 to 31 get no button.
void SpeakerForm::RefreshSpeakers()
{
    m_outerShown.clear();
    for (MuteButton *b : qAsConst(m_buttons)) {
        b->SetSelected(false, false);
        b->hide();
    }
    for (QLabel *l : qAsConst(m_labels))
        l->hide();

    uint8_t types[OutputChannelCount];
    uint8_t on[OutputChannelCount];
    {
        // Types and on states are copied under one guard, so they belong to the same moment and
        // the widgets are updated without holding it.
        StoreGuard guard;
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            types[ch] = EditSystem.SysBlock6.outputTypes[ch];
            on[ch] = EditBlock.outputs[ch].ctrl.on;
        }
    }
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        const int t = types[ch];
        // An output already shown on an outer button is skipped; otherwise it would take over the
        // inner button of its type when its own turn comes.
        if (m_outerShown.contains(ch) || t < 1 || t > TypeCount)
            continue;
        int first = -1;
        int e = -1;
        // Looks for a second output of the same type. If outputs 2 and 5 both have type 1, first
        // becomes 2 and e becomes 5, so the inner button reads CH-3 and the outer one CH-6. With a
        // single output e stays -1 and the outer button remains hidden.
        for (int k = 0; k < OutputChannelCount; ++k) {
            if (types[k] != t)
                continue;
            if (first < 0)
                first = k;
            else
                e = k;
        }
        MuteButton *inner = m_inner.at(t - 1);
        inner->mRoute = ch;
        // A selected button means a muted output, here and in the rest of the form.
        inner->SetSelected(on[ch] == 0, false);
        inner->show();
        m_innerLabels.at(t - 1)->setText(QStringLiteral("CH-") + QString::number(ch + 1));
        m_innerLabels.at(t - 1)->show();
        if (e != -1) {
            MuteButton *outer = m_outer.at(t - 1);
            outer->mRoute = e;
            outer->SetSelected(on[e] == 0, false);
            outer->show();
            m_outerLabels.at(t - 1)->setText(QStringLiteral("CH-") + QString::number(e + 1));
            m_outerLabels.at(t - 1)->show();
            m_outerShown.append(e);
        }
    }
    // Has to come after the loop, since it skips hidden buttons and reads the mRoute values set
    // above.
    RefreshBridgeLook();
    MarkGroupMates();
}

void SpeakerForm::RefreshMute()
{
    for (MuteButton *b : qAsConst(m_buttons)) {
        if (b->mRoute != -1)
            b->SetSelected(OutputMuted(b->mRoute), false);
    }
}

// The loop also clears the highlight of every other button, which MarkGroupMates never does. The
// mates are those of CurOutputChannel, not of ch, so CurOutputChannel must already be up to date.
void SpeakerForm::SetGroupHighlight(int ch)
{
    for (MuteButton *b : qAsConst(m_buttons))
        b->SetHighlight(b->mRoute == ch);
    MarkGroupMates();
}

void SpeakerForm::MarkGroupMates()
{
    const int cur = CurOutputChannel;
    if (cur < 0 || cur >= OutputChannelCount)
        return;
    QList<int> mates;
    {
        StoreGuard guard;
        const int group = CheckedDelayGroup(DelayLinkGroup[cur]);
        // Group 0 means no group, so the loop ends at once and outputs without a group don't count
        // as mates of each other.
        for (int i = 0; i < OutputChannelCount && group != 0; ++i) {
            if (i != cur && CheckedDelayGroup(DelayLinkGroup[i]) == group)
                mates.append(i);
        }
    }
    for (MuteButton *b : qAsConst(m_buttons)) {
        if (mates.contains(b->mRoute))
            b->SetHighlight(true);
    }
}

// Greys out and disables the right output of a bridged pair, 9 or 11, so that only the left button
// can switch the pair. Buttons are enabled again here once the bridge is gone.
void SpeakerForm::RefreshBridgeLook()
{
    const bool pair8 = IsBtlMode(8);
    const bool pair10 = IsBtlMode(10);
    for (int i = 0; i < m_buttons.size(); ++i) {
        MuteButton *b = m_buttons.at(i);
        // isHidden is true only for widgets hidden on their own account, so this also works while
        // the form itself is not yet on screen.
        if (b->isHidden())
            continue;
        const bool covered = (b->mRoute == 9 && pair8) || (b->mRoute == 11 && pair10);
        b->setEnabled(!covered);
        SetStyleSheetIfChanged(m_labels.at(i), covered ? QStringLiteral("color:#7e7e7e;") : QStringLiteral("color:#fff;"));
    }
}

void SpeakerForm::DelayBtnClicked()
{
    auto *button = qobject_cast<MuteButton *>(sender());
    if (!button)
        return;
    const int r = button->mRoute;
    if (r < 0 || r >= OutputChannelCount)
        return;
    // The new state comes from what the button shows, not from the store, so the buttons must be
    // kept in step through RefreshMute or RefreshSpeakers. A selected button means muted, so the
    // click stores 1 and turns the output on.
    const bool wasMuted = button->IsSelected();
    const uint8_t m = wasMuted ? 1 : 0;
    bool partner = false;
    {
        StoreGuard guard;
        EditBlock.outputs[r].ctrl.on = m;
        // The partner gets the same value instead of being toggled, so both halves agree even if
        // they differed before.
        if ((r == 8 || r == 10) && IsBtlMode(r)) {
            EditBlock.outputs[r + 1].ctrl.on = m;
            partner = true;
        }
    }
    auto refreshStrip = [](int ch) {
        if (EqFormInstance && ch >= 0 && ch < EqFormInstance->strips.size() && EqFormInstance->strips.at(ch))
            EqFormInstance->strips.at(ch)->RefreshMuteButton();
    };
    // Runs after the guard is released, as RefreshMute takes it again for each button through
    // OutputMuted.
    if (partner) {
        RefreshMute();
        refreshStrip(r + 1);
    }
    button->SetSelected(m == 0, false);
    if (MainWindowInstance)
        MainWindowInstance->SLOT_CHMute_Clicked(r, 0);
    refreshStrip(r);
}

// The buttons are child widgets, so Qt paints them above the car. It is centred across the width
// and starts at the top edge.
void SpeakerForm::paintEvent(QPaintEvent *)
{
    if (m_car.isNull())
        return;
    QPainter p(this);
    p.drawPixmap((width() - m_car.width()) / 2, 0, m_car);
}
