/*
 * Edits one report row and, once that row exists, its parameter rows of the kinds "S", "P" and
 * "F". Each kind maps through kind() to its tab, its TLangQuery and its grid model. openGrid reads
 * the rows into the query and refreshes the model, and the tab buttons open TFParametri on the
 * query's current row and reload the grid afterwards. Report fields reach the store through
 * definition(), by Vstavi for a new row and by Popravi for an existing one. Button handlers run
 * inside guarded(), so an exception is shown as an error and the dialog stays open.
 */
#include "catalogue/FSetupPorocil.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "catalogue/CatalogueIds.h"
#include "catalogue/FParametri.h"
#include "catalogue/ParameterStore.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/MessageDialog.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

QList<DataSetGridModel::Column> gridColumns(const QString &fieldTitle)
{
    // Each pair maps a column of the parameter row to its grid header; only the first header
    // differs between the tabs.
    return {{QStringLiteral("POLJE"), fieldTitle},
            {QStringLiteral("NASLOV_PAR"), QStringLiteral("Naslov")},
            {QStringLiteral("PREVERI"), QStringLiteral("Preveri")},
            {QStringLiteral("PRIVZETO"), QStringLiteral("Privzeta vr.")},
            {QStringLiteral("VIDNO"), QStringLiteral("Vidno")},
            {QStringLiteral("SORTIRANJE"), QStringLiteral("Sort")}};
}

// The lines of a multi-line edit joined without a separator, as the catalogue keeps them.
QString joined(const QPlainTextEdit *edit)
{
    // For example, "ab\ncd" becomes "abcd"; a text without line breaks is returned unchanged.
    return edit->toPlainText().split(QLatin1Char('\n')).join(QString());
}

QString reportDir()
{
    // When D is null the directory part is empty, so only the bare file name is used.
    return D ? D->ReportDir : QString();
}

} // namespace

TFSetupPorocil::TFSetupPorocil(QWidget *parent) : TOvoColorForm(parent)
{
    ui.setupUi(this);
    // There is one model per kind; the "S" tab titles its first column Polje and the other two
    // title it Parameter.
    m_modelS = new DataSetGridModel(gridColumns(QStringLiteral("Polje")), this);
    m_modelP = new DataSetGridModel(gridColumns(QStringLiteral("Parameter")), this);
    m_modelF = new DataSetGridModel(gridColumns(QStringLiteral("Parameter")), this);
    // The same wiring is repeated for the three tabs, and the code captured by each lambda tells
    // the handler which tab it serves.
    for (const QString &code : {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("F")}) {
        const Kind k = kind(code);
        k.tab->grid->setModel(k.model);
        // Field and title share the width; the short codes and numbers take what they need.
        QHeaderView *header = k.tab->grid->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        // guarded() catches exceptions here so that none escapes into Qt's signal handling.
        connect(k.tab->nov, &QPushButton::clicked, this, [this, code] { guarded([&] { NovClick(code); }); });
        connect(k.tab->spremeni, &QPushButton::clicked, this,
                [this, code] { guarded([&] { SpremeniClick(code); }); });
        connect(k.tab->brisi, &QPushButton::clicked, this,
                [this, code] { guarded([&] { BrisiClick(code); }); });
        // A double click in a grid edits the row, as "Spremeni" does.
        connect(k.tab->grid, &QTableView::doubleClicked, this,
                [this, code] { guarded([&] { SpremeniClick(code); }); });
    }
    connect(ui.BitBtn9, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn9Click(); }); });
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.BShrani, &QPushButton::clicked, this, [this] { guarded([this] { BShraniClick(); }); });
    connect(ui.BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    // The filter catches focus leaving the number so that the number can be padded with zeros.
    ui.EStevilka->installEventFilter(this);
    ui.EStevilka->setProperty("onExit", true);
    FinishCreate();
}

TFSetupPorocil::~TFSetupPorocil() = default;

TFSetupPorocil::Kind TFSetupPorocil::kind(const QString &code)
{
    // Any code other than "S" and "P" selects the "F" tab.
    if (code == QLatin1String("S"))
        return {&ui.TSStolpci, &LQS, m_modelS};
    if (code == QLatin1String("P"))
        return {&ui.TSParametri, &LQP, m_modelP};
    return {&ui.TSSql, &LQSP, m_modelF};
}

void TFSetupPorocil::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
    }
}

int TFSetupPorocil::NewReport(qint64 categoryId, QWidget *parent)
{
    TFSetupPorocil editor(parent);
    editor.PrepareNew(categoryId);
    editor.exec();
    // The number is read from the field after the dialog closes: "012" gives 12, and an empty or
    // non-numeric field gives 0.
    bool ok = false;
    const int number = editor.ui.EStevilka->text().trimmed().toInt(&ok);
    return ok ? number : 0;
}

void TFSetupPorocil::EditReport(qint64 reportId, DataSet &report, QWidget *parent)
{
    TFSetupPorocil editor(parent);
    editor.PrepareEdit(reportId, report);
    editor.exec();
}

void TFSetupPorocil::PrepareNew(qint64 categoryId)
{
    m_new = true;
    m_categoryId = categoryId;
    m_reportId = 0;
    ui.Naslov->clear();
    ui.Datoteka->clear();
    ui.Opis->clear();
    ui.Filter->clear();
    // The parameter tabs stay hidden until the report row exists, because parameter rows need its
    // id.
    showParameterTabs(false);
    ui.BShrani->show();
    ui.CBS->setChecked(false);
}

void TFSetupPorocil::PrepareEdit(qint64 reportId, DataSet &report)
{
    m_new = false;
    m_reportId = reportId;
    // Missing fields and null fields both read as empty text.
    const auto text = [&](const char *name) {
        Field *field = report.findField(QLatin1String(name));
        return field && !field->isNull() ? field->asString() : QString();
    };
    // The number is shown with three digits: 7 becomes "007", and a missing number becomes "000".
    ui.EStevilka->setText(QStringLiteral("%1").arg(text("STEVILKA_POR").toInt(), 3, 10, QLatin1Char('0')));
    ui.Naslov->setText(text("NASLOV_POR"));
    ui.Datoteka->setText(text("DATOTEKA_POR"));
    ui.Opis->setPlainText(text("OPIS_POROCILA"));
    ui.Filter->setPlainText(text("FILTER_POROCILA"));
    ui.BShrani->hide();
    showParameterTabs(true);
    openGrids();
    // Reports whose id lies below CatalogueIds::UserRangeStart are marked as standard; the user
    // cannot change this because CBS is disabled.
    ui.CBS->setChecked(reportId < CatalogueIds::UserRangeStart);
}

void TFSetupPorocil::showParameterTabs(bool shown)
{
    for (QWidget *page : {ui.TSStolpci.page, ui.TSParametri.page, ui.TSSql.page})
        ui.PC->setTabVisible(ui.PC->indexOf(page), shown);
}

void TFSetupPorocil::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_result is reset on every show and becomes true only when "V redu" has stored the row.
    m_result = false;
    // Each showing starts on the report tab, with focus on the number for a new report and on the
    // title otherwise.
    ui.PC->setCurrentWidget(ui.TSPorocilo);
    (m_new ? ui.EStevilka : ui.Naslov)->setFocus(Qt::OtherFocusReason);
}

bool TFSetupPorocil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.EStevilka && event->type() == QEvent::FocusOut)
        EStevilkaExit();
    // The event is still passed on, so the edit loses focus normally.
    return QDialog::eventFilter(watched, event);
}

void TFSetupPorocil::EStevilkaExit()
{
    const QString number = ui.EStevilka->text().trimmed();
    // For example, "5" becomes "005". The validator allows at most three digits, so nothing is cut
    // off, and an empty field stays empty.
    if (!number.isEmpty())
        ui.EStevilka->setText(QStringLiteral("%1").arg(number.toInt(), 3, 10, QLatin1Char('0')));
}

ReportDefinition TFSetupPorocil::definition() const
{
    ReportDefinition report;
    const QString number = ui.EStevilka->text().trimmed();
    bool ok = false;
    report.number = number.toInt(&ok);
    // An empty number also fails, so a report cannot be stored without a number.
    if (!ok)
        throw EConvertError(QStringLiteral("»%1« ni veljavna številka poročila.").arg(number));
    report.title = ui.Naslov->text();
    report.file = ui.Datoteka->text();
    // Line breaks in the description and the filter are dropped before storing.
    report.description = joined(ui.Opis);
    report.filter = joined(ui.Filter);
    return report;
}

QString TFSetupPorocil::reportFile() const
{
    return reportDir() + ui.Datoteka->text().trimmed();
}

QString TFSetupPorocil::scriptFile() const
{
    // The first line of the description names the preparatory script, relative to the report
    // directory.
    return reportDir() + ui.Opis->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed();
}

void TFSetupPorocil::Vstavi()
{
    // The id returned by the store becomes m_reportId, which the parameter tabs and Popravi use
    // from then on.
    m_reportId = m_store.insertReport(m_categoryId, ui.CBS->isChecked(), definition());
}

void TFSetupPorocil::Popravi()
{
    m_store.updateReport(m_reportId, definition());
}

void TFSetupPorocil::BitBtn9Click()
{
    // A refusal keeps the editor open with what was typed.
    if (m_new)
        Vstavi();
    else
        Popravi();
    // This is reached only when the store call did not throw; otherwise guarded() shows the error.
    m_result = true;
    accept();
}

void TFSetupPorocil::BShraniClick()
{
    Vstavi();
    // Once the row is inserted, the number is locked and greyed so that it keeps matching the
    // stored row.
    ui.EStevilka->setReadOnly(true);
    QPalette palette = ui.EStevilka->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    ui.EStevilka->setPalette(palette);
    showParameterTabs(true);
    ui.PC->setCurrentWidget(ui.TSPorocilo);
    ui.BShrani->hide();
    // From now on "V redu" updates this row through Popravi instead of inserting another.
    m_new = false;
    // The grids are loaded with the new id and are empty at first.
    openGrids();
}

void TFSetupPorocil::BitBtn1Click()
{
    const QString chosen =
        OpenFileName(this, QStringLiteral("Izberi poročilo..."), reportDir() + ui.Datoteka->text().trimmed(),
                     QStringLiteral("Poročila (*.rpt);;Vse datoteke (*.*)"));
    if (!chosen.isEmpty())
        ui.Datoteka->setText(QFileInfo(chosen).fileName());
}

void TFSetupPorocil::openGrids()
{
    for (const QString &code : {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("F")})
        openGrid(code);
}

void TFSetupPorocil::openGrid(const QString &code)
{
    const Kind k = kind(code);
    ParameterStore::read(*k.list, m_reportId, code);
    // The model shows the query's rows, and the first row is selected so that "Spremeni" has a row
    // at once.
    k.model->reload(*k.list);
    if (!k.list->isEmpty())
        k.tab->grid->setCurrentIndex(k.model->index(0, 0));
}

bool TFSetupPorocil::currentRow(const QString &code)
{
    const Kind k = kind(code);
    if (!k.list->active() || k.list->isEmpty())
        return false;
    const QModelIndex current = k.tab->grid->currentIndex();
    // Without a valid grid selection the first row is used.
    DataSetGridModel::moveTo(*k.list, current.isValid() ? current.row() : 0);
    return true;
}

void TFSetupPorocil::NovClick(const QString &code)
{
    const bool script = code == QLatin1String("F");
    // Script placeholders need the script named in the description; without it the button does
    // nothing.
    if (script && ui.Opis->toPlainText().trimmed().isEmpty())
        return;
    TFParametri::NewParameter(reportFile(), m_reportId, code, script ? scriptFile() : QString(), this);
    // The grid is reloaded whether the editor saved or not.
    openGrid(code);
}

void TFSetupPorocil::SpremeniClick(const QString &code)
{
    const bool script = code == QLatin1String("F");
    // Editing needs a current row, and for "F" it also needs a named script.
    if (!currentRow(code) || (script && ui.Opis->toPlainText().trimmed().isEmpty()))
        return;
    // The query, positioned on the chosen row, is passed as the row to edit.
    TFParametri::EditParameter(reportFile(), m_reportId, *kind(code).list, code,
                               script ? scriptFile() : QString(), this);
    openGrid(code);
}

void TFSetupPorocil::BrisiClick(const QString &code)
{
    if (!currentRow(code))
        return;
    try {
        ParameterStore::remove(*kind(code).list);
    } catch (...) {
        openGrid(code);
        throw;
    }
    openGrid(code);
}
