#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// Controls, captions and positions of the auto-print settings window. Every
// control carries its name as objectName, which is what translations and
// tests find it by; a caption label is named "Label" + its control's name.
struct FAutoPrintPropertiesUi
{
    QTabWidget *PageControl = nullptr;

    // Splošne
    QWidget *tsSplosne = nullptr;
    QLabel *LabelCBPrinter = nullptr;
    QComboBox *CBPrinter = nullptr;
    QLabel *LabelPDFFile = nullptr;
    QLineEdit *PDFFile = nullptr;
    QToolButton *btnSavePdf = nullptr;
    QCheckBox *CBDirectExport = nullptr;
    QLabel *Labelsmtp = nullptr;
    QLineEdit *smtp = nullptr;
    QLabel *Labeltitle = nullptr;
    QLineEdit *title = nullptr;
    QLabel *Labelemail = nullptr;
    QLineEdit *email = nullptr;
    QLabel *Labelcopyemail = nullptr;
    QLineEdit *copyemail = nullptr;
    QCheckBox *avtorizacija = nullptr;
    QLabel *Labelemail_username = nullptr;
    QLineEdit *email_username = nullptr;
    QLabel *Labelemail_password = nullptr;
    QLineEdit *email_password = nullptr;
    QCheckBox *CBZunanjiSistemTiskanja = nullptr;

    // Zunanji sistem
    QWidget *tsExternal = nullptr;
    QLabel *LabelCBVRSTA_ZUNANJI = nullptr;
    QComboBox *CBVRSTA_ZUNANJI = nullptr;
    QLabel *LabelEIZVOZNA_DATOTEKA = nullptr;
    QLineEdit *EIZVOZNA_DATOTEKA = nullptr;
    QToolButton *SpeedButton2 = nullptr;

    // Sporočanje
    QWidget *tsSporocanje = nullptr;
    QCheckBox *CBporocilo_sendemail = nullptr;
    QLineEdit *porocilo_email = nullptr;

    QPushButton *SpeedButton1 = nullptr;

    void setupUi(QDialog *window);
};
