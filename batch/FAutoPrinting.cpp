/*
 * Drives the automatic preparation window. The user's choices of kind, dates and activities are
 * copied into an AutoPreparation, which fetches contracts, runs the preparation and builds the
 * mail and the previews. The window shows the preparation's contract query in one grid and the
 * RPT_POG instructions of the current contract in another. The commands that do work go through
 * guarded(), so an EAbort ends them quietly and other errors are shown. Picking a contract row
 * moves the query to that row and reloads the instructions. During a run the Progress object
 * updates the panel and lets events through, so commands that would move the contract query first
 * check whether a run is in progress.
 */
#include "batch/FAutoPrinting.h"

#include "base/Abort.h"
#include "base/Errors.h"
#include "base/LogFiles.h"
#include "batch/ExternalPrintFile.h"
#include "batch/FAutoPrintProperties.h"
#include "batch/FDeliveries.h"
#include "batch/FDispatchPreview.h"
#include "batch/PogRptNavDlg.h"
#include "controls/DataSetGridModel.h"
#include "controls/DateEdit.h"
#include "data/Field.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ShellOpen.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

TFAutoPrinting::TFAutoPrinting(QWidget *parent) : QMainWindow(parent)
{
    ui.setupUi(this);
    ui.LVersion->setText(D ? D->FileVersion : QString());
    // The date fields start from the preparation's own days, so the window opens on what
    // AutoPreparation already holds.
    ui.Dan->setDate(m_preparation.dan());
    ui.DanDo->setDate(m_preparation.danDo());
    for (const AutoPreparation::Kind &kind : m_preparation.kinds())
        ui.Idreport->addItem(kind.caption, kind.key);
    // No kind is chosen at first. The items are added before the signals below are connected, so
    // filling the combo box and the list never calls readSelection.
    ui.Idreport->setCurrentIndex(-1);
    for (const AutoPreparation::Activity &activity : m_preparation.activities()) {
        auto *item = new QListWidgetItem(activity.caption, ui.lbSfDjv);
        item->setData(Qt::UserRole, activity.code);
        // Each activity is a checkable item with its code stored in UserRole; readSelection reads
        // both back.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_instructions = nullptr;
    // Each log line is shown at once. processEvents repaints the log during a long run but leaves
    // out user input, so no click is handled from inside a log call.
    m_preparation.onLogLine = [this](const QString &line) {
        ui.mMsg->appendPlainText(line);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    // A changed choice means the contracts must be fetched again.
    connect(ui.Idreport, &QComboBox::currentIndexChanged, this, [this] { readSelection(); });
    connect(ui.Dan, &QLineEdit::textChanged, this, [this] { readSelection(); });
    connect(ui.DanDo, &QLineEdit::textChanged, this, [this] { readSelection(); });
    connect(ui.lbSfDjv, &QListWidget::itemChanged, this, [this] { readSelection(); });
    // In these four controls, Return or Enter moves focus to the next control instead of reaching
    // the control itself; see eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(ui.Idreport), static_cast<QWidget *>(ui.Dan),
                       static_cast<QWidget *>(ui.DanDo), static_cast<QWidget *>(ui.lbSfDjv)})
        w->installEventFilter(this);

    // Wraps a member command in guarded(), so an error from any command connected through it is
    // shown instead of escaping the slot.
    auto command = [this](void (TFAutoPrinting::*slot)()) { return [this, slot] { guarded(slot); }; };
    connect(ui.bGetData, &QToolButton::clicked, this, command(&TFAutoPrinting::bGetDataClick));
    connect(ui.bGenRpt, &QPushButton::clicked, this, command(&TFAutoPrinting::bGenRptClick));
    connect(ui.bPredogledDostave, &QPushButton::clicked, this,
            command(&TFAutoPrinting::bPredogledDostaveClick));
    connect(ui.bDostave, &QPushButton::clicked, this, command(&TFAutoPrinting::bDostaveClick));
    // Cancel only raises the flag. It can be pressed during a run because setPosition processes
    // events, and the run reads the flag through cancelAsked.
    connect(ui.bCancel, &QPushButton::clicked, this, [this] { m_progress.m_cancel = true; });
    connect(ui.bCloseMsg, &QToolButton::clicked, ui.pMsg, &QWidget::hide);
    connect(ui.sbEmailLoad, &QToolButton::clicked, this, command(&TFAutoPrinting::sbEmailLoadClick));
    connect(ui.Nastavitve, &QAction::triggered, this, command(&TFAutoPrinting::NastavitveClick));
    connect(ui.Izhod, &QAction::triggered, this, &QWidget::close);
    connect(ui.VnosNavodila, &QAction::triggered, this, command(&TFAutoPrinting::VnosNavodilaClick));
    connect(ui.Predogled, &QAction::triggered, this, command(&TFAutoPrinting::PredogledClick));
    connect(ui.OdpriGeneriran, &QAction::triggered, this, command(&TFAutoPrinting::OdpriGeneriranClick));
    connect(ui.GenerirajPdf, &QAction::triggered, this, command(&TFAutoPrinting::GenerirajPdfClick));
    connect(ui.GenerirajXerox, &QAction::triggered, this, command(&TFAutoPrinting::GenerirajXeroxClick));
    connect(ui.SamoAktivni, &QAction::triggered, this, command(&TFAutoPrinting::RefreshInstructions));
    connect(ui.ADefPrinter, &QAction::triggered, this, command(&TFAutoPrinting::ADefPrinterExecute));
    connect(ui.AEmail, &QAction::triggered, this, command(&TFAutoPrinting::AEmailExecute));
    // Context-menu positions of a scroll view are given in viewport coordinates, hence the mapping
    // through the viewport.
    connect(ui.DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ui.PopupPog->popup(ui.DBGrid1->viewport()->mapToGlobal(at)); });
    connect(ui.GridNav, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ui.PopupNav->popup(ui.GridNav->viewport()->mapToGlobal(at)); });
    connect(ui.GridNav, &QTableView::doubleClicked, this, command(&TFAutoPrinting::GridNavDblClick));
    // The dispatch preview stays disabled until showContracts finds contracts.
    ui.bPredogledDostave->setEnabled(false);
}

TFAutoPrinting::~TFAutoPrinting() = default;

bool TFAutoPrinting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a plain Return or Enter is taken; with any modifier the key goes on. Returning true
        // keeps the key from the watched control and the window.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFAutoPrinting::guarded(void (TFAutoPrinting::*command)())
{
    // EAbort ends the command silently, and any other std::exception is shown; exceptions of other
    // types are not caught here.
    try {
        (this->*command)();
    } catch (const EAbort &) {
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
    }
}

void TFAutoPrinting::readSelection()
{
    // With no item chosen the kind key is empty, and RefreshInstructions then adds no IDREPORT
    // filter.
    m_preparation.setKindKey(ui.Idreport->currentIndex() >= 0 ? ui.Idreport->currentData().toString()
                                                              : QString());
    m_preparation.setDan(ui.Dan->date());
    m_preparation.setDanDo(ui.DanDo->date());
    // Every activity is passed with its tick state, unticked ones too.
    for (int i = 0; i < ui.lbSfDjv->count(); ++i) {
        const QListWidgetItem *item = ui.lbSfDjv->item(i);
        m_preparation.setTicked(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    }
    // If the preparation holds no contracts after these calls, showContracts refreshes both grids
    // so they match it.
    if (!m_preparation.hasContracts())
        showContracts();
}

// ---- Contracts and instructions ----

void TFAutoPrinting::bGetDataClick()
{
    // The choices are read again first, so a fetch always uses what the controls show.
    readSelection();
    m_preparation.Fetch();
    showContracts();
}

void TFAutoPrinting::showContracts()
{
    Query &contracts = m_preparation.contracts();
    QList<DataSetGridModel::Column> columns;
    // Headers come only from an open query; a closed one gives a model with no columns and no
    // rows. An empty display label falls back to the field name.
    if (contracts.active())
        for (const QString &name : m_preparation.ContractColumns()) {
            const Field *f = contracts.fieldByName(name);
            columns.append({name, f->displayLabel().isEmpty() ? name : f->displayLabel()});
        }
    auto *model = new DataSetGridModel(columns, ui.DBGrid1);
    if (contracts.active())
        model->reload(contracts);
    // The view keeps neither the old model nor its selection model.
    QAbstractItemModel *old = ui.DBGrid1->model();
    QItemSelectionModel *oldSelection = ui.DBGrid1->selectionModel();
    ui.DBGrid1->setModel(model);
    delete oldSelection;
    delete old;
    m_contracts = model;
    // setModel gave the view a new selection model, so the row-change connection has to be made
    // again on every rebuild.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { contractChanged(); });
    // The first row is made current. contractChanged is then also called directly, because with no
    // rows no signal fires and the instruction grid must still be refreshed.
    if (model->rowCount() > 0)
        ui.DBGrid1->setCurrentIndex(model->index(0, 0));
    contractChanged();
    ui.bPredogledDostave->setEnabled(m_preparation.hasContracts());
}

void TFAutoPrinting::contractChanged()
{
    if (m_contracts && m_preparation.hasContracts()) {
        // Without a current index the query is moved to row 0, the same row that showContracts
        // selects.
        const int row = ui.DBGrid1->currentIndex().isValid() ? ui.DBGrid1->currentIndex().row() : 0;
        DataSetGridModel::moveTo(m_preparation.contracts(), row);
    }
    // This method also runs from a selection signal, so the refresh goes through guarded() itself.
    guarded(&TFAutoPrinting::RefreshInstructions);
}

void TFAutoPrinting::RefreshInstructions()
{
    // The query is closed before its SQL is replaced.
    qNav.close();
    // Column 6 holds IDRPTPOG, which GridNavDblClick reads back as the instruction's ID.
    auto *model = new QStandardItemModel(0, 7, ui.GridNav);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Tip"), QStringLiteral("EMAIL"), QStringLiteral("EMAIL1"), QStringLiteral("EMAIL2"),
         QStringLiteral("Report ID"), QStringLiteral("Aktiven"), QStringLiteral("ID")});
    if (m_preparation.hasContracts()) {
        QString text = QStringLiteral("SELECT * FROM RPT_POG WHERE IDPOG = :IDPOG");
        // Each filter is added and its parameter bound under the same test. Example: kind key "12"
        // with Samo aktivni ticked gives "... WHERE IDPOG = :IDPOG AND IDREPORT = :REPORT AND
        // AKT='D'" with REPORT bound to 12. A key that is not a number binds 0.
        if (!m_preparation.kindKey().isEmpty())
            text += QStringLiteral(" AND IDREPORT = :REPORT");
        if (ui.SamoAktivni->isChecked())
            text += QStringLiteral(" AND AKT='D'");
        qNav.setSql(text);
        qNav.setParam(QStringLiteral("IDPOG"), m_preparation.CurrentContract());
        if (!m_preparation.kindKey().isEmpty())
            qNav.setParam(QStringLiteral("REPORT"), m_preparation.kindKey().toLongLong());
        qNav.open();
        // One row per instruction, with every cell as text.
        for (qNav.first(); !qNav.eof(); qNav.next()) {
            auto text = [&](const char *name) {
                return new QStandardItem(qNav.fieldByName(QString::fromLatin1(name))->asString());
            };
            model->appendRow(
                {new QStandardItem(
                     D ? D->DeliveryCaption(qNav.fieldByName(QStringLiteral("NAVODILO"))->asString())
                       : QString()),
                 text("EMAIL"), text("EMAIL1"), text("EMAIL2"), text("IDREPORT"), text("AKT"),
                 text("IDRPTPOG")});
        }
    }
    QAbstractItemModel *old = ui.GridNav->model();
    QItemSelectionModel *oldSelection = ui.GridNav->selectionModel();
    ui.GridNav->setModel(model);
    delete oldSelection;
    delete old;
    // The grid is hidden when there are no contracts or the current contract has no matching
    // instructions.
    ui.GridNav->setVisible(model->rowCount() > 0);
}

void TFAutoPrinting::VnosNavodilaClick()
{
    if (!m_preparation.hasContracts())
        return;
    // Here id 0 is passed, while GridNavDblClick passes a row's ID. The grid is reloaded only when
    // the dialog returns true.
    if (TfPogRptNavDlg::EditInstruction(0, m_preparation.CurrentContract(), m_preparation.kindKey(), this))
        RefreshInstructions();
}

void TFAutoPrinting::GridNavDblClick()
{
    const QModelIndex index = ui.GridNav->currentIndex();
    if (!index.isValid() || !m_preparation.hasContracts())
        return;
    // The ID is read from column 6 of the clicked row, whichever cell was clicked.
    const qint64 id = ui.GridNav->model()->index(index.row(), 6).data().toLongLong();
    if (TfPogRptNavDlg::EditInstruction(id, m_preparation.CurrentContract(), m_preparation.kindKey(), this))
        RefreshInstructions();
}

// ---- The run ----

void TFAutoPrinting::setRunning(bool running)
{
    // These controls are disabled while a run is going and enabled again afterwards; the progress
    // panel is hidden only when the run ends.
    ui.Idreport->setEnabled(!running);
    ui.Dan->setEnabled(!running);
    ui.lbSfDjv->setEnabled(!running);
    if (!running)
        ui.PProgress->hide();
}

void TFAutoPrinting::bGenRptClick()
{
    // setPosition processes events, so this button can be pressed again while Run is still
    // working; the running() check keeps a second run from starting inside the first.
    if (m_preparation.running()) {
        ShowInfo(QStringLiteral("Priprava izpisov že teče."));
        return;
    }
    if (!m_preparation.hasContracts())
        return;
    // duplex and userText are taken from the controls at each start, so edits apply to the next
    // run.
    m_preparation.duplex = ui.CBDuplex->isChecked();
    m_preparation.userText = ui.UserText->toPlainText();
    // The flag is reset so that a cancel from an earlier run does not stop this one.
    m_progress.m_cancel = false;
    struct Restore
    {
        TFAutoPrinting &window;
        // The destructor re-enables the controls and hides the progress panel however Run ends,
        // including by an exception that guarded then shows.
        ~Restore() { window.setRunning(false); }
    } restore{*this};
    setRunning(true);
    ui.mMsg->clear();
    // The log is cleared and shown before Run writes to it through onLogLine.
    ui.pMsg->show();
    m_preparation.Run(&m_progress);
}

// ---- Delivery ----

void TFAutoPrinting::bPredogledDostaveClick()
{
    // The preview walks the contract query: in the middle of a run it would move it.
    if (m_preparation.running()) {
        ShowInfo(QStringLiteral("Priprava izpisov že teče."));
        return;
    }
    if (!m_preparation.hasContracts())
        return;
    const QList<DeliveryLedger::Delivery> preview = m_preparation.DispatchPreview();
    // The preview leaves the query on its first row; the grid's contract is the current one.
    contractChanged();
    // The dialog is modal and gets the preview list computed above.
    TFDispatchPreview dialog(preview, this);
    dialog.exec();
}

void TFAutoPrinting::bDostaveClick()
{
    // A resend fetches the contracts again: not under a run that walks them.
    if (m_preparation.running()) {
        ShowInfo(QStringLiteral("Priprava izpisov že teče."));
        return;
    }
    TFDeliveries dialog(m_preparation, this);
    dialog.exec();
    // Only when the dialog reports that a resend started are the window's choices put back into
    // the preparation and, if it then has contracts, the grid rebuilt.
    if (dialog.resendStarted()) {
        // The resend fetched the run's own kind, days and activities; the window's choice applies again.
        readSelection();
        if (m_preparation.hasContracts())
            showContracts();
    }
}

void TFAutoPrinting::Progress::show()
{
    auto &ui = m_window.ui;
    // Counts use Slovenian digit grouping, so a value of 1234 out of 5000 reads "1.234/5.000".
    const QLocale locale(QLocale::Slovenian, QLocale::Slovenia);
    ui.LCount->setText(locale.toString(ui.Progress->value()) + QLatin1Char('/') +
                       locale.toString(ui.Progress->maximum()));
    // The percentage is computed by percent() from the same value and maximum.
    ui.LProcent->setText(QString::number(percent(ui.Progress->value(), ui.Progress->maximum())) +
                         QStringLiteral(" %"));
}

void TFAutoPrinting::Progress::setStep(const QString &text)
{
    auto &ui = m_window.ui;
    // An empty step hides the panel. Any other text only resets the panel and shows it; the text
    // itself is not displayed.
    if (text.isEmpty()) {
        ui.PProgress->hide();
        return;
    }
    ui.Progress->setValue(0);
    ui.LCount->clear();
    ui.LProcent->setText(QStringLiteral("0 %"));
    ui.PProgress->show();
}

void TFAutoPrinting::Progress::setMaximum(int maximum)
{
    m_window.ui.Progress->setMaximum(maximum);
}

void TFAutoPrinting::Progress::setPosition(int position)
{
    // Unlike the log call, this processes all events, which lets a Cancel click set the flag that
    // cancelAsked returns.
    m_window.ui.Progress->setValue(position);
    show();
    QCoreApplication::processEvents();
}

// ---- Commands of one contract ----

void TFAutoPrinting::PredogledClick()
{
    // duplex is copied at each call, so a change to the check box applies to the next command.
    m_preparation.duplex = ui.CBDuplex->isChecked();
    m_preparation.ProcessContract(true, true, false);
}

void TFAutoPrinting::GenerirajPdfClick()
{
    m_preparation.duplex = ui.CBDuplex->isChecked();
    m_preparation.userText = ui.UserText->toPlainText();
    // Success is reported only when ProcessContract returns true.
    if (m_preparation.ProcessContract(false, true, true))
        ShowInfo(QStringLiteral("Uspešno."));
}

void TFAutoPrinting::OdpriGeneriranClick()
{
    const QString file = m_preparation.OpenStoredReport();
    // Only an existing file is opened; an empty name or a missing file does nothing.
    if (!file.isEmpty() && QFileInfo::exists(file))
        ShellOpen::open(file);
}

void TFAutoPrinting::GenerirajXeroxClick()
{
    // Writes for the whole contract query with the window's kind and first day; the last argument
    // is passed empty.
    ExternalPrintFile(m_preparation)
        .WriteExternalPrintFile(m_preparation.contracts(), m_preparation.kindKey(), m_preparation.dan(),
                                QString());
}

void TFAutoPrinting::sbEmailLoadClick()
{
    m_preparation.userText = ui.UserText->toPlainText();
    ui.Web->setHtml(m_preparation.ContractMailHtml());
}

void TFAutoPrinting::NastavitveClick()
{
    TFAutoPrintProperties settings(this);
    settings.exec();
    // Settings are reloaded whether the dialog was saved or closed, since a failed save may
    // already have written some rows.
    m_preparation.loadSettings();
}

void TFAutoPrinting::ADefPrinterExecute()
{
    // Shows the default printer's name; Qt returns an empty string when no default printer is set.
    ShowInfo(QPrinterInfo::defaultPrinterName());
}

void TFAutoPrinting::AEmailExecute()
{
    m_preparation.userText = ui.UserText->toPlainText();
    // Shows, as a message, the same HTML that sbEmailLoadClick puts into the web view.
    ShowInfo(m_preparation.ContractMailHtml());
}
