/*
 * Holds pointers to the translators' dialog's widgets. Every pointer is null until setupUi(dialog)
 * creates the widgets as children of that dialog. The dialog then owns them, so the struct deletes
 * nothing and its pointers are only good while the dialog lives.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;

// Controls and captions of the translators' window, in English as the
// translators read them. Every control carries its name as objectName.
struct FOvoPrevodUi
{
    // Page widgets are created without a parent, and addTab gives them the tab widget as parent.
    QTabWidget *PageControl = nullptr; // tabs hidden: the program switches pages
    QWidget *TSTranslation = nullptr;
    QWidget *TSLanguage = nullptr;
    QWidget *TSTransList = nullptr;

    // One text.
    QLabel *PForm = nullptr;
    QLabel *PControl = nullptr;
    QPlainTextEdit *MOriginal = nullptr;
    QPlainTextEdit *MTranslation = nullptr;
    QGroupBox *PSuggestions = nullptr;
    // The suggestions table is a QTableWidget filled row by row, unlike DBGridList and DBGrid2,
    // which are views over a model.
    QTableWidget *DBGrid1 = nullptr;
    QMenu *PopupSuggestions = nullptr;
    QPushButton *BSave = nullptr;
    QPushButton *BCancel = nullptr;
    QPushButton *BCancelEnd = nullptr;
    QPushButton *BOnlyCreate = nullptr;
    QPushButton *BClear = nullptr;
    QStatusBar *SB = nullptr;
    // Filled by the dialog's code. setupUi only creates it inside SB.
    QLabel *SBLanguage = nullptr;

    // List of a form's texts.
    QLabel *PFormList = nullptr;
    QComboBox *cbForms = nullptr;
    QPushButton *BUntranslated = nullptr;
    QPushButton *BTranslated = nullptr;
    QTableView *DBGridList = nullptr;
    QMenu *PopupList = nullptr;
    QPushButton *BTranslate = nullptr;
    QStatusBar *SB1 = nullptr;
    // The counterpart of SBLanguage on the list page's status bar SB1.
    QLabel *SB1Language = nullptr;

    // Languages and settings.
    QCheckBox *CBStart = nullptr;
    QCheckBox *CBWrite = nullptr;
    QComboBox *CBTransLanguage = nullptr;
    QTableView *DBGrid2 = nullptr;
    QLineEdit *EKoda = nullptr;
    QLineEdit *EOpis = nullptr;
    QPushButton *BNew = nullptr;
    QPushButton *BInsert = nullptr;
    QPushButton *BUpdate = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BCancelSettings = nullptr;
    QCheckBox *CBTransfer = nullptr;
    QGroupBox *PTransfer = nullptr;
    QComboBox *CBForm = nullptr;
    QComboBox *CBCommand = nullptr;
    QLineEdit *EFile = nullptr;
    QPushButton *BFile = nullptr;
    QPushButton *BApply = nullptr;
    QPushButton *BCancelCommand = nullptr;

    // Each call creates a full new set of widgets and overwrites every pointer.
    void setupUi(QDialog *dialog);
};
