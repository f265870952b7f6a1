#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// Controls, captions and positions of the report definition editor. Every
// control carries its name as objectName, which is what translations and
// tests find it by.
struct FSetupPorocilUi
{
    // The parameter tab of one kind: its grid and its three buttons.
    struct ParameterTab
    {
        QWidget *page = nullptr;
        QTableView *grid = nullptr;
        QPushButton *nov = nullptr;
        QPushButton *spremeni = nullptr;
        QPushButton *brisi = nullptr;
    };

    QTabWidget *PC = nullptr;
    QWidget *TSPorocilo = nullptr;
    QLineEdit *EStevilka = nullptr;
    QLineEdit *Naslov = nullptr;
    QLineEdit *Datoteka = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Išči..."
    QPlainTextEdit *Opis = nullptr;
    QPlainTextEdit *Filter = nullptr;
    QCheckBox *CBS = nullptr;

    ParameterTab TSStolpci;
    ParameterTab TSParametri;
    ParameterTab TSSql;

    QPushButton *BitBtn9 = nullptr; // "V redu"
    QPushButton *BitBtn2 = nullptr; // "&Preklic"
    QPushButton *BShrani = nullptr;

    void setupUi(QDialog *dialog);
};
