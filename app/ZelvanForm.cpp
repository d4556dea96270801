/*
 * Builds the main window's fixed set of widgets in a grid of three rows: title row, navigation bar
 * and page stack. setupUi creates, names, sizes and places them, then has retranslateUi fill in
 * the texts, so a language change can go through that second method alone. The pointers stay
 * public for the window to use, but the Qt parent chain owns the widgets. Pages are not added
 * here; the stack starts empty.
 */
#include "app/ZelvanForm.h"

#include "app/MainGain_Dlg.h"
#include "app/OptionsMenuBtn.h"
#include "app/PresetFileBtn.h"
#include "app/USBTempForm.h"
#include "model/DataStore.h"
#include "widgets/myPushButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

namespace {

// The button comes back without text, because its caption depends on the language and is set in
// retranslateUi. The name must be plain Latin-1.
QPushButton *NewPageButton(QWidget *parent, const char *name, bool checkable)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(checkable);
    button->setFixedSize(70, 24);
    return button;
}

// This class is no QObject and has no tr() of its own. Naming the context "Zelvan" makes the
// lookup share the window's translations; a text without a translation comes back unchanged.
QString Tr(const char *text)
{
    return QCoreApplication::translate("Zelvan", text);
}

} // namespace

// Call once, on a window that has no layout yet. Creation order matters too: Qt builds the default
// Tab order from it.
void ZelvanForm::setupUi(QDialog *window)
{
    // A name the caller has already given is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Zelvan"));
    window->resize(1280, 730);

    gridLayout = new QGridLayout(window);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(6, 0, 6, 1);

    // Title row.
    TopLayout = new QHBoxLayout();
    TopLayout->setObjectName(QStringLiteral("TopLayout"));
    TopLayout->setSpacing(2);
    label_model_name = new QLabel(window);
    label_model_name->setObjectName(QStringLiteral("label_model_name"));
    TopLayout->addWidget(label_model_name);
    QB_File_Menu = new PresetFileBtn(window);
    QB_File_Menu->setObjectName(QStringLiteral("QB_File_Menu"));
    QB_File_Menu->setFixedSize(60, 20);
    TopLayout->addWidget(QB_File_Menu);
    QB_Option_Menu = new OptionsMenuBtn(window);
    QB_Option_Menu->setObjectName(QStringLiteral("QB_Option_Menu"));
    QB_Option_Menu->setFixedSize(60, 20);
    TopLayout->addWidget(QB_Option_Menu);
    QBtn_Encry = new QPushButton(window);
    QBtn_Encry->setObjectName(QStringLiteral("QBtn_Encry"));
    QBtn_Encry->setCursor(Qt::PointingHandCursor);
    QBtn_Encry->setFixedSize(60, 20);
    TopLayout->addWidget(QBtn_Encry);
    // The fixed width keeps a long name from pushing the window buttons aside; text beyond 250
    // pixels is cut off.
    QLabel_CurEffName = new QLabel(window);
    QLabel_CurEffName->setObjectName(QStringLiteral("QLabel_CurEffName"));
    QLabel_CurEffName->setFixedSize(250, 20);
    TopLayout->addWidget(QLabel_CurEffName);
    // Takes up all spare width, which holds the three window buttons at the right edge.
    TopLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnMenu_Min = new QPushButton(window);
    btnMenu_Min->setObjectName(QStringLiteral("btnMenu_Min"));
    btnMenu_Min->setCursor(Qt::PointingHandCursor);
    btnMenu_Min->setFixedSize(20, 20);
    TopLayout->addWidget(btnMenu_Min);
    btnMenu_Max = new myPushButton(window);
    btnMenu_Max->setObjectName(QStringLiteral("btnMenu_Max"));
    btnMenu_Max->setCursor(Qt::PointingHandCursor);
    btnMenu_Max->setFixedSize(20, 20);
    TopLayout->addWidget(btnMenu_Max);
    btnMenu_Close = new QPushButton(window);
    btnMenu_Close->setObjectName(QStringLiteral("btnMenu_Close"));
    btnMenu_Close->setCursor(Qt::PointingHandCursor);
    btnMenu_Close->setFixedSize(20, 20);
    TopLayout->addWidget(btnMenu_Close);
    gridLayout->addLayout(TopLayout, 0, 0);

    // Navigation bar.
    QMain_nav_Widget = new QWidget(window);
    QMain_nav_Widget->setObjectName(QStringLiteral("QMain_nav_Widget"));
    // With the bar's height fixed, extra window height goes to the page stack.
    QMain_nav_Widget->setFixedHeight(36);
    gridLayout_5 = new QGridLayout(QMain_nav_Widget);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setContentsMargins(0, 0, 0, 0);
    QTemp_widget = new USBTempForm(QMain_nav_Widget);
    QTemp_widget->setObjectName(QStringLiteral("QTemp_widget"));
    QTemp_widget->setFixedSize(360, 36);
    gridLayout_5->addWidget(QTemp_widget, 0, 0);
    // This spacer and its twin in column 3 share the free width around the gain widget. At the
    // design width, 1280 less the margins of 12 gives 1268; the fixed widgets take 360 + 380 + 6 x
    // 70 = 1160, leaving 108 for spacers and column gaps.
    gridLayout_5->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    QMainGainWidget = new MainGain_Dlg(QMain_nav_Widget);
    QMainGainWidget->setObjectName(QStringLiteral("QMainGainWidget"));
    QMainGainWidget->setFixedWidth(380);
    gridLayout_5->addWidget(QMainGainWidget, 0, 2);
    gridLayout_5->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    QBtn_home_gui = NewPageButton(QMain_nav_Widget, "QBtn_home_gui", true);
    // Matches the window's initial page index of 0. The buttons are not made exclusive here, so
    // checking one does not uncheck another.
    QBtn_home_gui->setChecked(true);
    gridLayout_5->addWidget(QBtn_home_gui, 0, 4);
    QBtn_inputeq_gui = NewPageButton(QMain_nav_Widget, "QBtn_inputeq_gui", true);
    gridLayout_5->addWidget(QBtn_inputeq_gui, 0, 5);
    QBtn_eq_gui = NewPageButton(QMain_nav_Widget, "QBtn_eq_gui", true);
    gridLayout_5->addWidget(QBtn_eq_gui, 0, 6);
    QBtn_delay_gui = NewPageButton(QMain_nav_Widget, "QBtn_delay_gui", true);
    gridLayout_5->addWidget(QBtn_delay_gui, 0, 7);
    QBtn_mixer_gui = NewPageButton(QMain_nav_Widget, "QBtn_mixer_gui", true);
    gridLayout_5->addWidget(QBtn_mixer_gui, 0, 8);
    // Not checkable, unlike the five page buttons: it stands for no page in the stack and so keeps
    // no pressed state.
    QBtn_RTA_gui = NewPageButton(QMain_nav_Widget, "QBtn_RTA_gui", false);
    gridLayout_5->addWidget(QBtn_RTA_gui, 0, 9);
    gridLayout->addWidget(QMain_nav_Widget, 1, 0);

    // Page stack: its tab bar is never shown and it takes no focus.
    mainTabWidget = new QTabWidget(window);
    mainTabWidget->setObjectName(QStringLiteral("mainTabWidget"));
    mainTabWidget->setDocumentMode(true);
    mainTabWidget->setTabsClosable(false);
    mainTabWidget->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(mainTabWidget, 2, 0);

    // Must stay last, since it dereferences widgets created above.
    retranslateUi(window);
}

// Creates nothing, so it may run again at every language change, but only after setupUi.
// QLabel_CurEffName is left alone; its text comes from Zelvan::SLOT_Show_CurEffName.
void ZelvanForm::retranslateUi(QDialog *window)
{
    // The product name is used as it is, without a translation lookup.
    window->setWindowTitle(ProductName);
    label_model_name->setText(ProductName);
    QB_File_Menu->setText(Tr("文件"));
    QB_Option_Menu->setText(Tr("选项"));
    QBtn_home_gui->setText(Tr("主页"));
    QBtn_inputeq_gui->setText(Tr("输入EQ"));
    QBtn_eq_gui->setText(Tr("输出EQ"));
    QBtn_delay_gui->setText(Tr("延时"));
    QBtn_mixer_gui->setText(Tr("合频"));
    QBtn_RTA_gui->setText(Tr("RTA"));
}
