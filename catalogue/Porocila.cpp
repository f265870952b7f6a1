/*
 * Main catalogue window with two linked grids: categories read from Store, and the reports of the
 * current category. Moving in the category grid rereads the reports, and moving in the report grid
 * decides whether running is enabled. Every action and button runs through guarded, which shows a
 * thrown std::exception as a message. Editors, the runner, import, export and automatic
 * preparation come from CatalogueServices function slots; an empty slot disables its action. The
 * lists are reread each time the window is activated, keeping the user's place. m_syncing keeps
 * the selection handlers quiet while the grids are reloaded.
 */
#include "catalogue/Porocila.h"

#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "controls/DataSetGridModel.h"
#include "controls/XPanel.h"
#include "dialogs/DialogHook.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ShellOpen.h"
#include "shell/Data.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdio>

namespace {

const QString CategoryCaption = QStringLiteral("Kategorije poročil");
const QString CategoryPrompt = QStringLiteral("Ime kategorije");

// Without D, every report counts as allowed.
bool allowed(qint64 reportId)
{
    return !D || D->IsReportAllowed(QString::number(reportId));
}

// Draws reports the user may not run in grey, so they stay visible but read as unavailable.
class ReportRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The model is cast to DataSetGridModel and read by ID_POROCILA, so the delegate fits only
    // grids with such a model and column. Highlight colours are changed in both the active and
    // inactive groups, so a forbidden row stays grey when selected or unfocused. The silver
    // background is set only on unselected rows so the selection still shows.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *model = static_cast<const DataSetGridModel *>(index.model());
        if (allowed(model->value(index.row(), QStringLiteral("ID_POROCILA")).toLongLong()))
            return;
        const QColor silver(0xC0, 0xC0, 0xC0), gray(0x80, 0x80, 0x80);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, gray);
            option->palette.setColor(group, QPalette::HighlightedText, silver);
            option->palette.setColor(group, QPalette::Text, gray);
        }
        if (!(option->state & QStyle::State_Selected))
            option->backgroundBrush = silver;
    }
};

// The printer that the printer setup configures for the rest of the run.
QPrinter &applicationPrinter()
{
    // A function-local static is created on first use, and its settings last until the program
    // ends.
    static QPrinter printer;
    return printer;
}

} // namespace

CatalogueServices &CatalogueServices::instance()
{
    static CatalogueServices services;
    return services;
}

TFPorocila::TFPorocila(QWidget *parent)
    : TOvoColorForm(parent), Kategorije(Store.categories()), P(Store.reports())
{
    ui.setupUi(this);

    if (D) {
        D->Step(QStringLiteral("Porocila.Create"));
        D->Trace(QStringLiteral("porcre1"));
    }
    ProgramId = QStringLiteral("POROCILA");
    // A default only; FormActivate replaces it with the directory from D when D exists.
    ReportDir = ProgramFolder::file(QStringLiteral("Report/"));

    m_categoryModel =
        new DataSetGridModel({{QStringLiteral("OPIS_KATEGORIJE"), QStringLiteral("Kategorija")}}, this);
    ui.GridKat->setModel(m_categoryModel);
    // Column 1 is fixed to the width of ten digits, and the title column takes the rest of the
    // width.
    m_reportModel = new DataSetGridModel({{QStringLiteral("NASLOV_POR"), QStringLiteral("Naziv")},
                                          {QStringLiteral("ID_POROCILA"), QStringLiteral("Šifra")}},
                                         this);
    ui.GridPor->setModel(m_reportModel);
    ui.GridPor->setItemDelegate(new ReportRowDelegate(ui.GridPor));
    ui.GridPor->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui.GridPor->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    ui.GridPor->horizontalHeader()->resizeSection(
        1, ui.GridPor->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));

    // Actions whose windows are not part of this program yet are offered disabled.
    const CatalogueServices &services = CatalogueServices::instance();
    // An unavailable action's panel item gets a leading "!". Item -1 marks an action that has no
    // panel item. Items 1 to 3 are the positions XPanel1MouseUp dispatches for new, change and
    // run.
    QStringList items = ui.XPanel1->Items();
    const auto offer = [&](QAction *action, int item, bool available) {
        action->setEnabled(available);
        if (item >= 0 && !available)
            items[item] = QLatin1Char('!') + items[item];
    };
    offer(ui.Nov, 1, bool(services.newReport));
    offer(ui.Spremeni, 2, bool(services.changeReport));
    offer(ui.Izpis, 3, bool(services.runReport));
    offer(ui.SqlIzvoz1, -1, bool(services.exportCatalogue));
    offer(ui.SqlUvoz1, -1, bool(services.importCatalogue));
    offer(ui.Avtomatskapriprava1, -1, bool(services.automaticPreparation));
    ui.BNovo->setEnabled(ui.Nov->isEnabled());
    ui.BPopravi->setEnabled(ui.Spremeni->isEnabled());
    ui.XPanel1->setItems(items);
    ui.XPanel1->Loaded();
    // The run controls stay disabled until DataSource2DataChange checks the current report.
    ui.BPregled->setEnabled(false);
    ui.Start1->setEnabled(false);

    wire();
    FinishCreate();
}

// Errors are swallowed because a destructor must not throw.
TFPorocila::~TFPorocila()
{
    // The [VALUES] defaults hold for one run only.
    try {
        IniFile(ProgramFolder::file(QStringLiteral("Report.ini"))).eraseSection(QStringLiteral("VALUES"));
    } catch (const std::exception &) {
    }
}

// Only std::exception is caught; any other thrown type leaves the handler.
void TFPorocila::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
    }
}

void TFPorocila::wire()
{
    // The handler is held as a member pointer, so the lambda calls it on this window inside
    // guarded.
    const auto on = [this](QAction *action, void (TFPorocila::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    const auto click = [this](QPushButton *button, void (TFPorocila::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(ui.Izhod, &TFPorocila::BKonecClick);
    on(ui.Izhod1, &TFPorocila::BKonecClick);
    on(ui.Nov, &TFPorocila::BNovoClick);
    on(ui.Spremeni, &TFPorocila::BPopraviClick);
    on(ui.Brisi, &TFPorocila::BBrisiClick);
    on(ui.Izpis, &TFPorocila::BPregledClick);
    on(ui.Start1, &TFPorocila::BPregledClick);
    on(ui.Oblikuj, &TFPorocila::BOblikujClick);
    on(ui.Uporabniki, &TFPorocila::UporabnikiExecute);
    on(ui.ADatabase, &TFPorocila::ADatabaseExecute);
    on(ui.AServer, &TFPorocila::AServerExecute);
    on(ui.APrint, &TFPorocila::APrintExecute);
    on(ui.Dodajkategorijo1, &TFPorocila::Dodajkategorijo1Click);
    on(ui.Preimenuj1, &TFPorocila::Preimenuj1Click);
    on(ui.Lastnostipovezave1, &TFPorocila::Lastnostipovezave1Click);
    click(ui.BPregled, &TFPorocila::BPregledClick);
    click(ui.BNovo, &TFPorocila::BNovoClick);
    click(ui.BPopravi, &TFPorocila::BPopraviClick);
    click(ui.BBrisi, &TFPorocila::BBrisiClick);
    click(ui.BOblikuj, &TFPorocila::BOblikujClick);
    click(ui.BKonec, &TFPorocila::BKonecClick);
    connect(ui.SqlIzvoz1, &QAction::triggered, this,
            [this] { guarded([] { CatalogueServices::instance().exportCatalogue(); }); });
    // The categories are reread afterwards so the grid shows what the import wrote.
    connect(ui.SqlUvoz1, &QAction::triggered, this, [this] {
        guarded([this] {
            CatalogueServices::instance().importCatalogue();
            selectCategories();
        });
    });
    connect(ui.Avtomatskapriprava1, &QAction::triggered, this,
            [this] { guarded([] { CatalogueServices::instance().automaticPreparation(); }); });

    connect(ui.GridPor, &QTableView::doubleClicked, this, [this] { guarded([this] { BPregledClick(); }); });
    connect(ui.GridKat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ui.PopupMenu1->popup(ui.GridKat->viewport()->mapToGlobal(pos)); });
    connect(ui.XPanel1, &TXPanel::mouseUp, this, [this](Qt::MouseButton button, int index) {
        guarded([=, this] { XPanel1MouseUp(button, index); });
    });

    // A move made by the user first moves the data set to the grid row and then rereads that
    // category's reports. Moves made by showCategories and showReports happen while m_syncing is
    // set, so they are ignored.
    connect(ui.GridKat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid())
                    return;
                DataSetGridModel::moveTo(Kategorije, current.row());
                guarded([this] { DataSource1DataChange(); });
            });
    connect(ui.GridPor->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid())
                    return;
                DataSetGridModel::moveTo(P, current.row());
                guarded([this] { DataSource2DataChange(); });
            });
}

// --- lists -------------------------------------------------------------------

void TFPorocila::showCategories()
{
    // After a reload, the grid's current row is set back from the data set's recNo.
    m_syncing = true;
    m_categoryModel->reload(Kategorije);
    if (Kategorije.active() && !Kategorije.isEmpty())
        ui.GridKat->setCurrentIndex(m_categoryModel->index(Kategorije.recNo(), 0));
    m_syncing = false;
}

void TFPorocila::showReports()
{
    // The format is set on each show because the data set may have been reopened with fresh
    // fields.
    if (P.active()) {
        // Read as an integer, shown without decoration and on the left like the titles.
        if (Field *id = P.findField(QStringLiteral("ID_POROCILA"))) {
            id->setDisplayFormat(QStringLiteral("0"));
            id->setAlignment(Qt::AlignLeft);
        }
    }
    m_syncing = true;
    m_reportModel->reload(P);
    if (P.active() && !P.isEmpty())
        ui.GridPor->setCurrentIndex(m_reportModel->index(P.recNo(), 0));
    m_syncing = false;
}

void TFPorocila::selectCategories()
{
    Store.readCategories(ProgramId);
    showCategories();
    DataSource1DataChange();
}

void TFPorocila::reopenReports()
{
    Store.rereadReports();
    showReports();
    DataSource2DataChange();
}

// Scans from the first row. When no row matches, it leaves the data set on the last row and
// returns false. An inactive or empty data set returns false without moving.
bool TFPorocila::locate(DataSet &dataSet, const QString &fieldName, qint64 value)
{
    if (!dataSet.active() || dataSet.isEmpty())
        return false;
    dataSet.first();
    for (; !dataSet.eof(); dataSet.next()) {
        if (dataSet.fieldByName(fieldName)->asInteger() == value)
            return true;
    }
    dataSet.last();
    return false;
}

void TFPorocila::locateReportNumber(qint64 number)
{
    // The end of the list when no report has that number.
    locate(P, QStringLiteral("STEVILKA_POR"), number);
    showReports();
    DataSource2DataChange();
}

// 0 stands for no current category; CurrentReportIdText uses "0" the same way.
qint64 TFPorocila::CurrentCategoryId() const
{
    if (!Kategorije.active() || Kategorije.isEmpty())
        return 0;
    return Kategorije.fieldByName(QStringLiteral("ID_KATEGORIJA"))->asInteger();
}

QString TFPorocila::CurrentReportIdText() const
{
    if (!P.active() || P.isEmpty())
        return QStringLiteral("0");
    return QString::number(P.fieldByName(QStringLiteral("ID_POROCILA"))->asInteger());
}

bool TFPorocila::CurrentReportAllowed() const
{
    return !D || D->IsReportAllowed(CurrentReportIdText());
}

// --- events ------------------------------------------------------------------

void TFPorocila::FormActivate()
{
    if (D) {
        ProgramId = D->ProgramId;
        ReportDir = D->ReportDir;
    }
    // The lists are read again each time the window comes back (another
    // window may have changed the catalogue); the user's place in them is kept.
    const qint64 category = CurrentCategoryId();
    const qint64 report = CurrentReportIdText().toLongLong();
    Store.readCategories(ProgramId);
    // With no previous category, the data set stays where readCategories left it. A category that
    // has disappeared falls back to the first row.
    if (category != 0 && !locate(Kategorije, QStringLiteral("ID_KATEGORIJA"), category))
        Kategorije.first();
    showCategories();
    DataSource1DataChange();
    if (report != 0 && !locate(P, QStringLiteral("ID_POROCILA"), report))
        P.first();
    showReports();
    DataSource2DataChange();
}

// Chains to DataSource2DataChange through the reread reports, so one category move updates both
// grids and the run controls.
void TFPorocila::DataSource1DataChange()
{
    // Without categories the report list keeps what it showed.
    if (!Kategorije.active() || Kategorije.isEmpty())
        return;
    Store.readReports(CurrentCategoryId());
    showReports();
    DataSource2DataChange();
}

void TFPorocila::DataSource2DataChange()
{
    // Running needs both the user's permission for the current report and a runReport service.
    const bool canRun = CurrentReportAllowed() && bool(CatalogueServices::instance().runReport);
    ui.BPregled->setEnabled(canRun);
    ui.Start1->setEnabled(canRun);
    // The viewport is repainted so the delegate's grey rows follow the current state.
    ui.GridPor->viewport()->update();
}

// m_shown limits the title suffix and the one-time setup to the first show.
void TFPorocila::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (D)
        setWindowTitle(windowTitle() + D->FileVersion);
    ui.Orodja1->menuAction()->setVisible(true);
    ui.Avtomatskapriprava1->setVisible(true);
    // The lists must not wait for a window manager that never activates the window.
    guarded([this] { FormActivate(); });
}

void TFPorocila::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Before the first show, activation is ignored, so the lists are not read twice.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown)
        guarded([this] { FormActivate(); });
}

// A failed cleanup is ignored so the window always closes.
void TFPorocila::closeEvent(QCloseEvent *event)
{
    // The preparatory scripts' work rows of this computer are not needed after the run.
    if (D) {
        try {
            Store.deleteWorkRows(D->ComputerName);
        } catch (const std::exception &) {
        }
    }
    event->accept();
}

// --- actions -----------------------------------------------------------------

void TFPorocila::BPregledClick()
{
    // Throws rather than returning, so guarded shows the message on button, menu and double-click
    // alike.
    if (!CurrentReportAllowed())
        throw EError(QStringLiteral("Ni pravice za izvajanje reporta."));
    if (const auto &run = CatalogueServices::instance().runReport)
        run(CurrentReportIdText().toLongLong());
}

// Each unmet condition returns silently. The editor returns the new report's number, and the
// reread list is positioned by STEVILKA_POR rather than by key.
void TFPorocila::BNovoClick()
{
    const auto &editor = CatalogueServices::instance().newReport;
    if (!CurrentReportAllowed() || !Kategorije.active() || Kategorije.isEmpty())
        return;
    if (!D->HasEntryRight() || !editor)
        return;
    const int number = editor(CurrentCategoryId());
    Store.rereadReports();
    locateReportNumber(number);
}

void TFPorocila::BPopraviClick()
{
    const auto &editor = CatalogueServices::instance().changeReport;
    if (!Kategorije.active() || Kategorije.isEmpty() || !P.active() || P.isEmpty())
        return;
    if (!D->HasEntryRight() || !CurrentReportAllowed() || !editor)
        return;
    // The number is taken before the editor runs, because the list is reread afterwards.
    const qint64 number = P.fieldByName(QStringLiteral("STEVILKA_POR"))->asInteger();
    editor(CurrentCategoryId(), CurrentReportIdText().toLongLong(), P);
    Store.rereadReports();
    locateReportNumber(number);
}

void TFPorocila::BBrisiClick()
{
    if (!P.active() || P.isEmpty())
        return;
    if (!D->HasEntryRight() || !CurrentReportAllowed())
        return;
    // Only an explicit Yes goes on to delete.
    if (AskYesNo(QStringLiteral("Ali želite brisati poročilo?")) != MsgResult::Yes)
        return;
    // A failed delete is reported here and leaves the list as it was.
    try {
        Store.deleteReport(CurrentReportIdText().toLongLong());
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return;
    }
    // P still shows the deleted row, which is what the log records. The
    // report is gone whether or not the log can be written: the list shows
    // that before a log error is reported.
    try {
        Store.logReportActivity(P, QStringLiteral("-"));
    } catch (...) {
        reopenReports();
        throw;
    }
    reopenReports();
}

// With an empty list, the file name is empty and the report directory itself is opened.
void TFPorocila::BOblikujClick()
{
    if (!CurrentReportAllowed())
        return;
    QString file;
    if (P.active() && !P.isEmpty())
        file = P.fieldByName(QStringLiteral("DATOTEKA_POR"))->asString();
    ShellOpen::open(ReportDir + file);
}

void TFPorocila::BKonecClick()
{
    close();
}

void TFPorocila::Dodajkategorijo1Click()
{
    // An empty name skips the insert, but the list is still reread below.
    const QString name = InputBox(CategoryCaption, CategoryPrompt, QString());
    qint64 added = 0;
    if (!name.isEmpty()) {
        // Errors are shown here rather than thrown, so the list is refreshed either way. If only
        // the log fails, added is already set, and the new category still becomes current.
        try {
            added = Store.addCategory(name, ProgramId);
            Store.logCategoryActivity(added, QStringLiteral("+"));
        } catch (const std::exception &error) {
            ShowError(QStringLiteral("Napaka pri vpisu kategorije. Sporočilo: ") + ErrorMessage(error));
        }
    }
    Store.rereadCategories();
    // The new category is where the user continues.
    if (added != 0 && !locate(Kategorije, QStringLiteral("ID_KATEGORIJA"), added))
        Kategorije.first();
    showCategories();
    DataSource1DataChange();
}

void TFPorocila::Preimenuj1Click()
{
    if (!Kategorije.active() || Kategorije.isEmpty())
        return;
    const QString current = Kategorije.fieldByName(QStringLiteral("OPIS_KATEGORIJE"))->asString();
    const QString name = InputBox(CategoryCaption, CategoryPrompt, current);
    if (name == current)
        return;
    // The key is taken before selectCategories rereads the list and may move the current row.
    const qint64 id = CurrentCategoryId();
    Store.renameCategory(id, name);
    // The list shows the new name even when the activity log then fails.
    selectCategories();
    Store.logCategoryActivity(id, QStringLiteral("^"));
}

void TFPorocila::Lastnostipovezave1Click()
{
    D->SaveAliasInfo();
    ShowInfo(QStringLiteral("Servername=") + D->RpeServer + QStringLiteral("; Databasename=") +
             D->RpeDatabase + QStringLiteral("; Driver=") + D->RpeDriver);
    ShowInfo(D->Dialect + QLatin1Char('=') + D->DB.driverName());
}

void TFPorocila::UporabnikiExecute()
{
    MessageDialog(D->User, MsgKind::Custom, MsgButton::OK);
    MessageDialog(D->UserFullName, MsgKind::Custom, MsgButton::OK);
}

void TFPorocila::ADatabaseExecute()
{
    // An empty answer keeps the previous value; AServerExecute does the same for the server.
    const QString value = InputBox(QStringLiteral("Database"), QStringLiteral("Server:"), D->RpeDatabase);
    if (!value.isEmpty())
        D->RpeDatabase = value;
}

void TFPorocila::AServerExecute()
{
    const QString value = InputBox(QStringLiteral("Database"), QStringLiteral("Server:"), D->RpeServer);
    if (!value.isEmpty())
        D->RpeServer = value;
}

void TFPorocila::APrintExecute()
{
    // In unattended mode, the printer name goes to stderr and is flushed at once, so it appears
    // even if the run ends abruptly.
    if (DialogHook::isUnattended()) {
        // Nobody could answer the dialog; the current settings stay.
        std::fprintf(stderr, "Nastavitve tiskalnika: %s\n",
                     applicationPrinter().printerName().toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QPrintDialog dialog(&applicationPrinter(), this);
    dialog.setWindowTitle(QStringLiteral("Nastavitve tiskalnika"));
    dialog.exec();
}

// Only the left button dispatches. The handlers check their own conditions and services, so a
// click on a panel item marked with "!" does not run a missing editor.
void TFPorocila::XPanel1MouseUp(Qt::MouseButton button, int buttonIndex)
{
    if (button != Qt::LeftButton)
        return;
    switch (buttonIndex) {
    case 0:
        // The window carries no help context, so there is no help to show.
        break;
    case 1:
        BNovoClick();
        break;
    case 2:
        BPopraviClick();
        break;
    case 3:
        BPregledClick();
        break;
    case 4:
        BBrisiClick();
        break;
    case 5:
        BKonecClick();
        break;
    default:
        break;
    }
}
