/*
 * Runs one report through the print engine. The report and its parameter rows are loaded from the
 * catalogue by Load, or a file is named by setReport. The run window stores inputs per parameter
 * id, and ExecuteReport then goes through a fixed order: open and connect the job, build the
 * selection and parameters with ReportParameters::FillFields, fill formulas through
 * ReportFormulas, run an optional SQL script, strip table owners and start the output. RunState
 * carries the report date, filter lines, contract and person between these steps and into
 * MailRecipient. Export and mail helpers prepare file output.
 */
#include "run/ReportRun.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "data/Field.h"
#include "engine/Rpe.h"
#include "run/SqlScript.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<TRpe> ReportRun::NewJob(const QList<int> &buttons, bool loadOnUse)
{
    // The engine path loses a trailing slash, while the temp path is given one.
    QString enginePath = ProgramFolder::path();
    if (enginePath.endsWith(QLatin1Char('/')))
        enginePath.chop(1);
    std::unique_ptr<TRpe> job(TRpe::createLoaded(nullptr, [&](TRpe &j) {
        j.setRpePath(enginePath);
        j.setTempPath(QDir::tempPath() + QLatin1Char('/'));
        j.setProgressDialog(false);
        j.setWindowEvents(true);
        j.setWindowState(wsMaximized);
        j.setLoadEngineOnUse(loadOnUse);
        for (int button : buttons)
            j.WindowButtonBar()->setOption(TRpeWindowButtonBar::Option(button), true);
    }));
    // Both lists are switched off on each new job; which engine behaviour these flags govern is
    // not set here.
    job->ParamFields()->ObjectPropertiesActive = false;
    job->Formulas()->ObjectPropertiesActive = false;
    return job;
}

ReportRun::ReportRun(TRpe &job) : m_job(job)
{
    m_job.OnPrinterSend = [this](TRpe *, RpeDeviceMode &mode, bool &) {
        if (m_duplex) {
            mode.Duplex = 2; // long-edge binding
            mode.Fields |= RPE_DM_DUPLEX;
        }
    };
    m_job.wOnStartEvent = [this](TRpe *, TRpeStartEventDestination, bool &) { LogJobStart(); };
}

bool ReportRun::Load(qint64 reportId)
{
    // The id is kept even when no row is found; LogJobStart uses it later.
    m_reportId = reportId;
    m_report.setColumns(QStringLiteral("*"));
    m_report.setFromClause(QStringLiteral("POROCILA"));
    m_report.setTables(QStringLiteral("POROCILA"));
    m_report.setWhereClause(QStringLiteral("ID_POROCILA = %1").arg(reportId));
    m_report.Select();
    if (m_report.NoRows()) {
        m_report.close();
        return false;
    }
    // Company lines, filter lines and inputs from a previous report are dropped, so nothing
    // carries over to the new one.
    m_formulas.companyLines.clear();
    m_state.filterLines.clear();
    m_inputs.clear();
    auto column = [&](const char *name) {
        return m_report.fieldByName(QString::fromLatin1(name))->asString();
    };
    // Both file names are relative to D->ReportDir. A blank OPIS_POROCILA means no script,
    // although m_scriptFile then still holds the folder.
    m_reportFile = D->ReportDir + column("DATOTEKA_POR").trimmed();
    m_title = column("NASLOV_POR").trimmed();
    m_scriptFile = D->ReportDir + column("OPIS_POROCILA").trimmed();
    m_hasScript = !column("OPIS_POROCILA").trimmed().isEmpty();
    m_filter = column("FILTER_POROCILA");

    TLangQuery rows;
    rows.setColumns(QStringLiteral("*"));
    rows.setFromClause(QStringLiteral("POROCILA_PAR"));
    rows.setTables(QStringLiteral("POROCILA_PAR"));
    rows.setWhereClause(QStringLiteral("ID_POROCILA = %1").arg(reportId));
    // The SORTIRANJE order is the order FillFields, InputReportDate and RunScript walk the rows
    // in.
    rows.setOrderByClause(QStringLiteral("SORTIRANJE"));
    rows.Select();
    m_rows = ReportParameters::FromDataSet(rows);
    return true;
}

void ReportRun::setReport(const QString &reportFile, const QString &title)
{
    // A report given only by file has no catalogue row: id 0, so LogJobStart logs nothing, and
    // with no parameter rows or filter only the formulas fill it.
    m_report.close();
    m_reportId = 0;
    m_reportFile = reportFile;
    m_title = title;
    m_scriptFile.clear();
    m_hasScript = false;
    m_filter.clear();
    m_rows.clear();
    m_inputs.clear();
    m_state = ReportParameters::RunState();
}

// ---- Inputs ----

const ReportParameter *ReportRun::row(qint64 parameterId) const
{
    // A linear search by id; nullptr when the report has no such parameter.
    for (const ReportParameter &r : m_rows)
        if (r.id == parameterId)
            return &r;
    return nullptr;
}

void ReportRun::setInput(qint64 parameterId, const ParameterInput &input)
{
    // Stored as given, without the checks that setText applies.
    m_inputs.insert(parameterId, input);
}

void ReportRun::setText(qint64 parameterId, const QString &first, const QString &second)
{
    // An unknown id throws before anything is stored. Conversion errors from TypedValue also
    // throw, leaving the previous input in place.
    const ReportParameter *r = row(parameterId);
    if (!r)
        throw EError(QStringLiteral("Poročilo nima parametra %1.").arg(parameterId));
    ParameterInput input;
    input.first = ReportParameters::TypedValue(*r, first);
    input.second = second.isEmpty() ? QString() : ReportParameters::TypedValue(*r, second);
    m_inputs.insert(parameterId, input);
}

ParameterInput ReportRun::Input(const ReportParameter &row) const
{
    // A parameter with no stored input reads as an empty ParameterInput.
    return m_inputs.value(row.id);
}

QString ReportRun::InputReportDate() const
{
    // The date edits in the order of the window: the rows, each from-value before its to-value.
    for (const ReportParameter &r : m_rows) {
        // Key rows are skipped, and unlike FillFields the from-value wins here.
        if (!r.visible || r.key || !r.isDate())
            continue;
        const ParameterInput in = m_inputs.value(r.id);
        if (!in.first.isEmpty())
            return in.first;
        if (!in.second.isEmpty())
            return in.second;
    }
    return {};
}

QString ReportRun::FindIzpisDate() const
{
    const QString date = InputReportDate();
    // Never empty: without a typed date the system date is used, as dd.MM.yyyy.
    return date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : date;
}

// ---- The steps ----

bool ReportRun::ExecuteReport()
{
    // FillSelection must run before RetrieveFormulas because the formulas show the filter lines
    // and the report date it collects. A failed log-on returns false with m_connectionError set
    // and nothing started.
    m_state.reportDate.clear();
    m_state.filterLines.clear();
    OpenJob();
    if (!LogOn())
        return false;
    m_job.setReportTitle(m_title);
    FillSelection();
    m_job.WindowStyle()->setTitle(m_title);
    RetrieveFormulas();
    SaveLog(SqlLogDir() + QStringLiteral("Formula.log"), m_job.Selection()->Formula());
    if (m_hasScript && QFileInfo(m_scriptFile).isFile())
        RunScript(m_scriptFile);
    StripTableOwners();
    if (m_job.SQL()->Retrieve())
        SaveLog(SqlLogDir() + QStringLiteral("Sql.log"), m_job.SQL()->Query());
    StartJob();
    return true;
}

void ReportRun::OpenJob()
{
    // The name is cleared and both jobs closed before the new file is named, so nothing from the
    // previous report stays loaded.
    m_job.setReportName(QString());
    m_job.CloseJob();
    m_job.ClosePrintJob();
    D->PrepareSignatures(m_organisation);
    m_job.setReportName(m_reportFile);
}

bool ReportRun::LogOn()
{
    m_connectionError.clear();
    SetConnection();
    if (m_job.Connect()->Test())
        return true;
    // The error text has the form "number: message".
    m_connectionError = QStringLiteral("%1: %2").arg(m_job.LastErrorNumber()).arg(m_job.LastErrorString());
    return false;
}

void ReportRun::SetConnection()
{
    TRpeConnect *connect = m_job.Connect();
    connect->Clear();
    connect->setUserID(D->DbUser);
    connect->setPassword(D->DbPassword);
    // Server and database are set only when configured; otherwise the values left by Clear apply.
    if (!D->RpeServer.isEmpty())
        connect->setServerName(D->RpeServer);
    if (!D->RpeDatabase.isEmpty())
        connect->setDatabaseName(D->RpeDatabase);
    connect->setPropagate(true);
}

void ReportRun::addSelection(const QString &condition)
{
    // Reads the current formula, appends one bracketed condition and writes it back, so conditions
    // build up in call order.
    m_job.Selection()->setFormula(ReportParameters::AppendCondition(m_job.Selection()->Formula(), condition));
}

void ReportRun::setReportParameter(const QString &name, const QString &value)
{
    // Every parameter field whose name matches exactly, including case, is set; when none matches
    // the value is dropped silently.
    TRpeParamFields *params = m_job.ParamFields();
    const int n = params->Count();
    for (int i = 0; i < n; ++i) {
        if ((*params)[i].Name() == name)
            params->Item().setCurrentValue(value);
    }
}

void ReportRun::FillSelection()
{
    // Bracketing first makes each appended "and" condition apply to the whole stored selection.
    m_job.Selection()->setFormula(ReportParameters::BracketSelection(m_job.Selection()->Formula()));
    ReportParameters::FillFieldsTarget target;
    target.input = [this](const ReportParameter &r) { return Input(r); };
    target.reportDateFallback = [this] { return InputReportDate(); };
    target.addSelection = [this](const QString &condition) { addSelection(condition); };
    target.setParameter = [this](const QString &name, const QString &value) {
        setReportParameter(name, value);
    };
    ReportParameters::FillFields(m_rows, target, m_state);
    if (!m_filter.trimmed().isEmpty()) {
        // The report's own filter goes in last, after macro expansion; m_filter keeps the expanded
        // text.
        m_filter = ReportParameters::ZamenjajSpremenljivkeVSelectionu(m_filter);
        addSelection(m_filter);
    }
}

void ReportRun::RetrieveFormulas()
{
    // The run's state is handed in, and the report date is copied back afterwards because the
    // formulas may find one when none was typed.
    m_formulas.reportDate = m_state.reportDate;
    m_formulas.organisation = m_organisation;
    m_formulas.filterLines = m_state.filterLines;
    m_formulas.findIzpisDate = [this] { return FindIzpisDate(); };
    TRpeFormulas *formulas = m_job.Formulas();
    QList<ReportFormula> current;
    const int n = formulas->Count();
    for (int i = 0; i < n; ++i) {
        TRpeFormulasItem &item = (*formulas)[i];
        // Formula lines are joined by line feeds, and each updated formula is written back as a
        // single item.
        current << ReportFormula{item.Name(), item.Formula().join(QLatin1Char('\n'))};
    }
    for (const FormulaUpdate &update : m_formulas.RetrieveFormulas(current))
        (*formulas)[update.index].setFormula({update.text});
    m_state.reportDate = m_formulas.reportDate;
}

QString ReportRun::RunScript(const QString &file)
{
    SqlScriptInputs inputs = SqlScript::inputsFromDataModule();
    for (const ReportParameter &r : m_rows) {
        SqlScriptParameter p;
        p.field = r.field;
        p.caption = r.caption;
        p.dataType = r.dataType;
        p.list = r.op == 6;
        // Hidden rows get their defaults exactly as FillFields computes them, so the script and
        // the report see the same values.
        if (r.visible) {
            const ParameterInput in = Input(r);
            p.value = in.first;
            p.secondValue = in.second;
        } else {
            const QString reportDate = m_state.reportDate.isEmpty() ? InputReportDate() : m_state.reportDate;
            p.value =
                ReportParameters::TypedValue(r, ReportParameters::FillDefault(r.defaultValue, reportDate));
        }
        inputs.parameters << p;
    }
    inputs.reportDate = m_state.reportDate;
    inputs.fallbackReportDate = FindIzpisDate();
    SqlScript script(inputs);
    script.setProgress(m_progress);
    // The run stops with the errors itself: one message, and no output made
    // from the rows of a script that did not run through.
    script.setShowErrors(false);
    const QString statement = script.RunSqlScript(file);
    // The report date is taken over before the failure check, so it is updated even for a failed
    // script.
    m_state.reportDate = script.reportDate();
    if (script.failed())
        throw EError(script.errorText() + QStringLiteral("Priprava podatkov ni uspela; izpis je prekinjen."));
    return statement;
}

void ReportRun::StripTableOwners()
{
    // "OWNER.TABLE" becomes "TABLE"; only the part after the last dot is kept.
    auto cutOwners = [this] {
        TRpeTables *tables = m_job.Tables();
        const int n = tables->Count();
        for (int i = 0; i < n; ++i) {
            const QString name = (*tables)[i].Name();
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0)
                tables->Item().setName(name.mid(dot + 1));
        }
    };
    cutOwners();
    TRpeSubreports *subreports = m_job.Subreports();
    const int count = subreports->Count();
    // The loop starts at index 1, and index 0 is selected again at the end so that later calls act
    // on it.
    for (int i = 1; i < count; ++i) {
        subreports->select(i);
        cutOwners();
    }
    subreports->select(0);
}

void ReportRun::StartJob()
{
    // The engine reports the start of a job to the preview only; printed and
    // exported runs are logged here, just before they start.
    if (m_job.Output() != toWindow)
        LogJobStart();
    // Printer output prints directly; window and export output go through Execute.
    if (m_job.Output() == toPrinter)
        m_job.Print();
    else
        m_job.Execute();
}

void ReportRun::LogJobStart()
{
    // Reports without a catalogue id, as set by setReport, are not logged.
    if (m_reportId == 0)
        return;
    D->LogActivity(m_report, QStringLiteral("P"), QStringLiteral("ID_POROCILA"), QStringLiteral("POROCILA"));
}

QString ReportRun::RunSqlReport()
{
    const auto unknown = [](const QString &file) {
        return EError(QStringLiteral("Unknown SQL skript %1!").arg(file));
    };
    // A report that names itself as its script runs once.
    if (m_hasScript && m_scriptFile.compare(m_reportFile, Qt::CaseInsensitive) != 0) {
        if (!QFileInfo(m_scriptFile).isFile())
            throw unknown(m_scriptFile);
        RunScript(m_scriptFile);
    }
    if (!QFileInfo(m_reportFile).isFile())
        throw unknown(m_reportFile);
    return RunScript(m_reportFile);
}

// ---- Export and mail ----

TRpeExportType ReportRun::ExportType(const QString &format)
{
    // Only these exact upper-case codes are known; anything else throws.
    if (format == QLatin1String("PDF"))
        return AdobeAcrobatPDF;
    if (format == QLatin1String("HTM"))
        return HTML4;
    if (format == QLatin1String("RTF"))
        return RichTextFormat;
    if (format == QLatin1String("DOC"))
        return WordForWindows;
    if (format == QLatin1String("XLS"))
        return ExcelXLS;
    if (format == QLatin1String("RPT"))
        return ReportFileRPT;
    throw EError(QStringLiteral("Unknown export format!"));
}

QString ReportRun::ExportFileName(const QString &format)
{
    // XLS is written as "Report.xlsx"; every other format keeps its code as the extension, for
    // example "Report.PDF".
    return SqlLogDir() + QStringLiteral("Report.") +
           (format == QLatin1String("XLS") ? QStringLiteral("xlsx") : format);
}

QString ReportRun::SetExport(const QString &format)
{
    // The type is checked first, so an unknown format throws before the job's output is changed.
    const TRpeExportType type = ExportType(format);
    m_job.setOutput(toExport);
    TRpeExportOptions *options = m_job.ExportOptions();
    options->FileType = type;
    if (type == ExcelXLS)
        options->Excel.XlsType = Excel8;
    options->Destination = toFile;
    const QString file = ExportFileName(format);
    options->FileName = file;
    // A file left by an earlier run must not go out in place of this one.
    QFile::remove(file);
    return file;
}

ReportRun::Recipient ReportRun::MailRecipient() const
{
    Recipient recipient;
    // Without a person from the parameters there is no recipient, and empty address and name are
    // returned.
    if (m_state.person.trimmed().isEmpty())
        return recipient;
    auto person =
        OpenQuery(QStringLiteral("LB"), QStringLiteral("OSB"), QStringLiteral("EMAIL, EML, NZV, IME"),
                  QStringLiteral("SFOSB=") + ReportParameters::KeyLiteral(m_state.person, false));
    if (person->NoRows())
        return recipient;
    // EMAIL is preferred, and EML is used only when EMAIL is blank. The name is NZV followed by
    // IME, trimmed.
    recipient.address = person->fieldByName(QStringLiteral("EMAIL"))->asString().trimmed();
    if (recipient.address.isEmpty())
        recipient.address = person->fieldByName(QStringLiteral("EML"))->asString().trimmed();
    recipient.name = (person->fieldByName(QStringLiteral("NZV"))->asString() + QLatin1Char(' ') +
                      person->fieldByName(QStringLiteral("IME"))->asString())
                         .trimmed();
    return recipient;
}
