#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Controls, captions and positions of the delivery instruction dialog.
// Every control carries its name as objectName; a caption label is named
// "Label" + its control's name.
struct PogRptNavDlgUi
{
    QLabel *LPog = nullptr;
    QLabel *LabelIdreport = nullptr;
    QComboBox *Idreport = nullptr;
    QLabel *LabelNAVODILO = nullptr;
    QComboBox *NAVODILO = nullptr;
    QLabel *LabelEmail = nullptr;
    QLineEdit *Email = nullptr;
    QLineEdit *Email1 = nullptr;
    QLineEdit *Email2 = nullptr;
    QCheckBox *AKT = nullptr;
    QPushButton *bShrani = nullptr;
    QPushButton *bPreklici = nullptr;

    void setupUi(QDialog *dialog);
};
