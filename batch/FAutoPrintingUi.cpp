/*
 * Builds the widget tree of the automatic preparation main window into the FAutoPrintingUi
 * pointers. It creates a menu, a top band for report kind, dates and activities, and a tab widget
 * with two data grids and an email page beside a log panel. Below these sit a bottom band of
 * buttons with a progress strip, two popup menus and two shortcut-only actions. Every field stays
 * null until setupUi runs, so it must be called once on a fresh QMainWindow before any pointer is
 * used. Each widget is parented to the window or to one of its children, so Qt frees it with the
 * window; GridNav, pMsg and PProgress start hidden.
 */
#include "batch/FAutoPrintingUi.h"

#include "controls/DataGrid.h"
#include "controls/DateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sets objectName from a Latin-1 literal and returns the same pointer still typed as W, so a
// widget can be created, named and stored in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The action is owned by the given object and dies with it; an empty text is accepted for actions
// that exist only for their shortcut.
QAction *action(QObject *owner, const char *name, const QString &text)
{
    auto *a = named(new QAction(text, owner), name);
    return a;
}
} // namespace

void FAutoPrintingUi::setupUi(QMainWindow *window)
{
    // The window's object name is "FAutoPrinting", not the struct's name, so a lookup by name must
    // use this string.
    window->setObjectName(QStringLiteral("FAutoPrinting"));
    window->setWindowTitle(QStringLiteral("Avtomatska priprava izpisov"));
    window->resize(980, 620);

    QMenu *file = window->menuBar()->addMenu(QStringLiteral("Datoteka"));
    // addMenu creates the QMenu itself, so its name is set here rather than through named().
    file->setObjectName(QStringLiteral("Datoteka"));
    Nastavitve = action(window, "Nastavitve", QStringLiteral("Nastavitve"));
    Izhod = action(window, "Izhod", QStringLiteral("Izhod"));
    Izhod->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    file->addAction(Nastavitve);
    file->addSeparator();
    file->addAction(Izhod);

    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("Panel"));
    window->setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);
    // Apart from its size, every band below goes into this one vertical layout in order: top grid,
    // middle row, bottom row.
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    // Top band: kind, dates, activities, fetch.
    auto *top = new QGridLayout;
    top->setHorizontalSpacing(8);
    LIdreport = named(new QLabel(QStringLiteral("Vrsta izpisa"), central), "LIdreport");
    Idreport = named(new QComboBox(central), "Idreport");
    Idreport->setMinimumWidth(280);
    LDan = named(new QLabel(QStringLiteral("Dan"), central), "LDan");
    Dan = named(new TDateEdit(central), "Dan");
    LDanDo = named(new QLabel(QStringLiteral("Dan do"), central), "LDanDo");
    DanDo = named(new TDateEdit(central), "DanDo");
    LSfDjv = named(new QLabel(QStringLiteral("Dejavnost"), central), "LSfDjv");
    lbSfDjv = named(new QListWidget(central), "lbSfDjv");
    // With a fixed 78 px height the top band does not grow with the number of activities; the list
    // scrolls instead.
    lbSfDjv->setFixedHeight(78);
    lbSfDjv->setMinimumWidth(220);
    bGetData = named(new QToolButton(central), "bGetData");
    bGetData->setText(QStringLiteral("Naberi"));
    bGetData->setToolTip(QStringLiteral("Naberi podatke"));
    bGetData->setMinimumSize(70, 40);
    // Buddies tie each caption to its control, so a '&' mnemonic in a caption would move focus to
    // that control.
    LIdreport->setBuddy(Idreport);
    LDan->setBuddy(Dan);
    LDanDo->setBuddy(DanDo);
    LSfDjv->setBuddy(lbSfDjv);
    // Grid trace: Idreport spans columns 1 to 3 of row 0, over Dan in column 1 and DanDo in column
    // 3, so it is as wide as the date pair; lbSfDjv and bGetData each span rows 0 and 1, in
    // columns 5 and 6.
    top->addWidget(LIdreport, 0, 0);
    top->addWidget(Idreport, 0, 1, 1, 3);
    top->addWidget(LDan, 1, 0);
    top->addWidget(Dan, 1, 1);
    top->addWidget(LDanDo, 1, 2);
    top->addWidget(DanDo, 1, 3);
    top->addWidget(LSfDjv, 0, 4, Qt::AlignTop);
    top->addWidget(lbSfDjv, 0, 5, 2, 1);
    top->addWidget(bGetData, 0, 6, 2, 1, Qt::AlignVCenter);
    // Column 7 holds nothing and takes all spare width, so columns 0 to 6 keep their natural size
    // and stay at the left as the window widens.
    top->setColumnStretch(7, 1);
    outer->addLayout(top);

    // Pages on the left, the log panel on the right.
    auto *middle = new QHBoxLayout;
    PC = named(new QTabWidget(central), "PC");
    // The page is created without a parent; addTab reparents it into PC.
    tsPodatki = named(new QWidget, "tsPodatki");
    PC->addTab(tsPodatki, QStringLiteral("Podatki"));
    auto *data = new QVBoxLayout(tsPodatki);
    data->setContentsMargins(2, 2, 2, 2);
    Splitter = named(new QSplitter(Qt::Vertical, tsPodatki), "Splitter");
    // Both grids are created under Splitter; the addWidget calls below fix their order as index 0
    // and 1, which the stretch factors refer to.
    DBGrid1 = NewDataGrid(Splitter, QStringLiteral("DBGrid1"));
    // With CustomContextMenu a right-click emits customContextMenuRequested instead of showing
    // Qt's own menu, which leaves room for PopupPog and PopupNav.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    GridNav = NewDataGrid(Splitter, QStringLiteral("GridNav"));
    GridNav->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter->addWidget(DBGrid1);
    Splitter->addWidget(GridNav);
    // A 3:1 stretch splits extra height between the grids; for example, 400 px extra gives 300 px
    // to DBGrid1 and 100 px to GridNav.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);
    // While GridNav is hidden, DBGrid1 fills the whole page.
    GridNav->hide();
    data->addWidget(Splitter);

    tsEmail = named(new QWidget, "tsEmail");
    PC->addTab(tsEmail, QStringLiteral("Email"));
    auto *mail = new QVBoxLayout(tsEmail);
    mail->setContentsMargins(2, 2, 2, 2);
    Web = named(new QTextBrowser(tsEmail), "Web");
    auto *userRow = new QHBoxLayout;
    UserText = named(new QPlainTextEdit(tsEmail), "UserText");
    // UserText keeps 70 px, and Web, added with stretch 1, takes all remaining height of the page.
    UserText->setFixedHeight(70);
    sbEmailLoad = named(new QToolButton(tsEmail), "sbEmailLoad");
    sbEmailLoad->setText(QStringLiteral("?"));
    userRow->addWidget(UserText);
    userRow->addWidget(sbEmailLoad, 0, Qt::AlignTop);
    mail->addWidget(Web, 1);
    mail->addLayout(userRow);
    // PC and pMsg share width 3:2 when the log panel is visible; while pMsg is hidden PC takes it
    // all.
    middle->addWidget(PC, 3);

    pMsg = named(new QWidget(central), "pMsg");
    auto *log = new QVBoxLayout(pMsg);
    log->setContentsMargins(0, 0, 0, 0);
    bCloseMsg = named(new QToolButton(pMsg), "bCloseMsg");
    bCloseMsg->setText(QStringLiteral("X"));
    bCloseMsg->setToolTip(QStringLiteral("Zapri sporočila"));
    mMsg = named(new QPlainTextEdit(pMsg), "mMsg");
    // The log is read-only and unwrapped, so long lines scroll sideways rather than breaking.
    mMsg->setReadOnly(true);
    mMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->addWidget(bCloseMsg, 0, Qt::AlignRight);
    log->addWidget(mMsg);
    pMsg->setMinimumWidth(320);
    pMsg->hide();
    middle->addWidget(pMsg, 2);
    // Stretch 1 makes the middle row the only band that grows in height.
    outer->addLayout(middle, 1);

    // Bottom band.
    auto *bottom = new QHBoxLayout;
    bGenRpt = named(new QPushButton(QStringLiteral("Generiranje poročil"), central), "bGenRpt");
    bGenRpt->setToolTip(QStringLiteral("Generiranje poročil"));
    bPredogledDostave =
        named(new QPushButton(QStringLiteral("Predogled dostave"), central), "bPredogledDostave");
    bPredogledDostave->setToolTip(QStringLiteral("Kaj bi dobila vsaka pogodba, brez priprave in pošiljanja"));
    bDostave = named(new QPushButton(QStringLiteral("Dostave"), central), "bDostave");
    bDostave->setToolTip(QStringLiteral("Evidenca dostave in ponovno pošiljanje neuspešne e-pošte"));
    // LCount, LProcent, Progress and bCancel live in one container, so a single hide or show
    // toggles the whole progress strip.
    PProgress = named(new QWidget(central), "PProgress");
    auto *progress = new QHBoxLayout(PProgress);
    progress->setContentsMargins(0, 0, 0, 0);
    LCount = named(new QLabel(PProgress), "LCount");
    LCount->setMinimumWidth(90);
    LProcent = named(new QLabel(PProgress), "LProcent");
    LProcent->setMinimumWidth(45);
    Progress = named(new QProgressBar(PProgress), "Progress");
    // The bar draws no text of its own; LCount and LProcent sit beside it as separate labels.
    Progress->setTextVisible(false);
    bCancel = named(new QPushButton(QStringLiteral("Preklic"), PProgress), "bCancel");
    progress->addWidget(LCount);
    progress->addWidget(LProcent);
    progress->addWidget(Progress, 1);
    progress->addWidget(bCancel);
    PProgress->hide();
    CBDuplex = named(new QCheckBox(QStringLiteral("Duplex tiskanje"), central), "CBDuplex");
    LVersion = named(new QLabel(central), "LVersion");
    bottom->addWidget(bGenRpt);
    bottom->addWidget(bPredogledDostave);
    bottom->addWidget(bDostave);
    bottom->addWidget(PProgress, 1);
    // This stretch keeps CBDuplex and LVersion at the right edge whether PProgress is shown or
    // hidden.
    bottom->addStretch();
    bottom->addWidget(CBDuplex);
    bottom->addWidget(LVersion);
    outer->addLayout(bottom);

    // Both popups are owned by the window and attached to no menu bar; they appear only when code
    // calls popup or exec on them.
    PopupPog = named(new QMenu(window), "PopupPog");
    VnosNavodila = action(window, "VnosNavodila", QStringLiteral("Vnos navodila za pogodbo"));
    Predogled = action(window, "Predogled", QStringLiteral("Predogled poročila"));
    OdpriGeneriran = action(window, "OdpriGeneriran", QStringLiteral("Odpri generiran report"));
    GenerirajPdf = action(window, "GenerirajPdf", QStringLiteral("Generiraj pdf report"));
    GenerirajXerox = action(window, "GenerirajXerox", QStringLiteral("Generiraj Xerox izvozno datoteko"));
    PopupPog->addAction(VnosNavodila);
    PopupPog->addSeparator();
    PopupPog->addAction(Predogled);
    PopupPog->addAction(OdpriGeneriran);
    PopupPog->addAction(GenerirajPdf);
    PopupPog->addSeparator();
    PopupPog->addAction(GenerirajXerox);
    PopupNav = named(new QMenu(window), "PopupNav");
    SamoAktivni = action(window, "SamoAktivni", QStringLiteral("Samo aktivni"));
    // SamoAktivni is a toggle that starts checked.
    SamoAktivni->setCheckable(true);
    SamoAktivni->setChecked(true);
    PopupNav->addAction(SamoAktivni);

    // ADefPrinter and AEmail have no text and sit in no menu; adding them to the window is what
    // lets Ctrl+Shift+P and Ctrl+Shift+E fire while the window is active.
    ADefPrinter = action(window, "ADefPrinter", QString());
    ADefPrinter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    AEmail = action(window, "AEmail", QString());
    AEmail->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    window->addAction(ADefPrinter);
    window->addAction(AEmail);
}
