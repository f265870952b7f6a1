#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFloatEdit;

// Controls, captions and positions of the parameter definition editor. Every
// control carries its name as objectName, which is what translations and
// tests find it by.
struct FParametriUi
{
    QLabel *LPolje = nullptr;
    QLineEdit *Polje = nullptr;
    QLabel *LPreveri = nullptr;
    QComboBox *Preveri = nullptr;
    QComboBox *CBDt = nullptr;
    QLabel *LNaslov = nullptr;
    QLineEdit *Naslov = nullptr;
    QLabel *LPrivzeto = nullptr;
    QComboBox *privzeto = nullptr;
    QCheckBox *CB = nullptr;
    QLabel *LSortiranje = nullptr;
    TFloatEdit *sortiranje = nullptr;

    QGroupBox *GBKljuc = nullptr;
    QCheckBox *CBKljuc = nullptr;
    QLineEdit *tabela = nullptr;
    QLineEdit *poljekljuc = nullptr;
    QComboBox *tipkljuc = nullptr;
    QLineEdit *poljeopis = nullptr;
    QComboBox *tipopis = nullptr;
    QComboBox *Source = nullptr;
    QLineEdit *Filter = nullptr;

    // The choices for Polje: tables (or parameters, or placeholders) and fields.
    QListWidget *LB1 = nullptr;
    QListWidget *LB2 = nullptr;

    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void setupUi(QDialog *dialog);
};
