/*
 * Declares the widget and action pointers that FAutoPrintingUi::setupUi fills, grouped by the band
 * they sit in. The Qt classes are only forward-declared, so including this header pulls in no
 * widget headers. Every field stays null until setupUi has run.
 */
#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTextBrowser;
class QToolButton;
class QWidget;
class TDateEdit;

// Controls, captions and positions of the automatic preparation window. Every
// control carries its name as objectName, which is what translations and
// tests find it by.
struct FAutoPrintingUi
{
    // Top band
    QLabel *LIdreport = nullptr;
    // setupUi adds no items to this combo.
    QComboBox *Idreport = nullptr;
    QLabel *LDan = nullptr;
    TDateEdit *Dan = nullptr;
    QLabel *LDanDo = nullptr;
    TDateEdit *DanDo = nullptr;
    QLabel *LSfDjv = nullptr;
    QListWidget *lbSfDjv = nullptr;
    QToolButton *bGetData = nullptr;

    // Pages
    QTabWidget *PC = nullptr;
    QWidget *tsPodatki = nullptr;
    QSplitter *Splitter = nullptr;
    QTableView *DBGrid1 = nullptr;
    // Sits below DBGrid1 in Splitter and starts hidden.
    QTableView *GridNav = nullptr;
    QWidget *tsEmail = nullptr;
    QTextBrowser *Web = nullptr;
    QPlainTextEdit *UserText = nullptr;
    QToolButton *sbEmailLoad = nullptr;

    // Log panel
    QWidget *pMsg = nullptr;
    QPlainTextEdit *mMsg = nullptr;
    QToolButton *bCloseMsg = nullptr;

    // Bottom band
    QPushButton *bGenRpt = nullptr;
    QPushButton *bPredogledDostave = nullptr;
    QPushButton *bDostave = nullptr;
    // Container of LCount, LProcent, Progress and bCancel; it starts hidden.
    QWidget *PProgress = nullptr;
    QLabel *LCount = nullptr;
    QLabel *LProcent = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *bCancel = nullptr;
    QCheckBox *CBDuplex = nullptr;
    QLabel *LVersion = nullptr;

    // Menus and actions
    QAction *Nastavitve = nullptr;
    QAction *Izhod = nullptr;
    QMenu *PopupPog = nullptr;
    QAction *VnosNavodila = nullptr;
    QAction *Predogled = nullptr;
    QAction *OdpriGeneriran = nullptr;
    QAction *GenerirajPdf = nullptr;
    QAction *GenerirajXerox = nullptr;
    QMenu *PopupNav = nullptr;
    // Checkable; it starts checked.
    QAction *SamoAktivni = nullptr;
    // Has no text and is in no menu, so its shortcut is the only way to trigger it.
    QAction *ADefPrinter = nullptr;
    QAction *AEmail = nullptr;

    void setupUi(QMainWindow *window);
};
