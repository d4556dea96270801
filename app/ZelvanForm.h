#pragma once

class MainGain_Dlg;
class OptionsMenuBtn;
class PresetFileBtn;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class USBTempForm;
class myPushButton;

// The widget table of the main window: title row, navigation bar and page stack, laid out for
// the design size 1280 x 730 (the window scales it afterwards).
class ZelvanForm
{
public:
    void setupUi(QDialog *window);
    void retranslateUi(QDialog *window);

    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *TopLayout = nullptr;
    QLabel *label_model_name = nullptr;
    PresetFileBtn *QB_File_Menu = nullptr;
    OptionsMenuBtn *QB_Option_Menu = nullptr;
    QPushButton *QBtn_Encry = nullptr;
    QLabel *QLabel_CurEffName = nullptr;
    QPushButton *btnMenu_Min = nullptr;
    myPushButton *btnMenu_Max = nullptr;
    QPushButton *btnMenu_Close = nullptr;

    QWidget *QMain_nav_Widget = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    USBTempForm *QTemp_widget = nullptr;
    MainGain_Dlg *QMainGainWidget = nullptr;
    QPushButton *QBtn_home_gui = nullptr;
    QPushButton *QBtn_inputeq_gui = nullptr;
    QPushButton *QBtn_eq_gui = nullptr;
    QPushButton *QBtn_delay_gui = nullptr;
    QPushButton *QBtn_mixer_gui = nullptr;
    QPushButton *QBtn_RTA_gui = nullptr;

    QTabWidget *mainTabWidget = nullptr;
};
