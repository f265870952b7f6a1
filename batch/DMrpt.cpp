/*
 * Runs report-engine jobs for preview, printing and export, and runs SQL scripts with parameter
 * substitution, all through one TDMrpt held in the global DMrpt and reached through the DMRPT_
 * functions. A run checks the file and sets up output. PrepareAndExecute then loads the report,
 * adds the selection, rewrites known formulas from PDB, EUROOBD, ORG and user data, picks a
 * printer and starts the job. Scripts have {?name} parameters and {@name} macros replaced and are
 * split at semicolons into statements. OrgCode, ReportDate, SqlParams and PrinterName persist on
 * the instance between calls.
 */
#include "batch/DMrpt.h"

#include "base/Errors.h"
#include "base/Formats.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "base/SqlLiterals.h"
#include "data/Field.h"
#include "dialogs/MessageDialog.h"
#include "engine/Rpe.h"
#include "printengine/rpe32.h"
#include "run/ReportFormulas.h"
#include "run/ReportParameters.h"
#include "run/ReportRun.h"
#include "run/SqlScript.h"
#include "run/ValueLexer.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSqlQuery>

// Points at the most recently constructed instance; the destructor clears it only while it still
// points at that instance.
TDMrpt *DMrpt = nullptr;

namespace {

// Passed to FormulaText::Piece with the digit that ends an F_PDB_ formula name.
constexpr int PdbPieceLength = 255;

bool isIdentifier(const QString &name)
{
    // Guards column names that go into SQL text: a letter or underscore, then letters, digits, _,
    // $ or #. "DANOD" passes; "1X" and "A B" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(name).hasMatch();
}

QString todayText()
{
    // Used for the |DATUM| and |KDATUM| markers and as the default report date.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// "dd.mm.yyyy" or "dd.mm.yyyy hh:nn[:ss]".
QDateTime readDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    // Text before the first space is the date. The rest must parse as H:mm:ss or H:mm, or the
    // whole result is invalid; with no space the time is midnight.
    const QDate date = Formats::readShortDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return QDateTime(date, QTime(0, 0));
    const QString timeText = trimmed.mid(blank + 1).trimmed();
    QTime time = QTime::fromString(timeText, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timeText, QStringLiteral("H:mm"));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

TDMrpt::TDMrpt()
{
    DMrpt = this;
    // When D is null, the report folder falls back to Report/ under the program folder and the
    // computer name stays empty.
    ReportDir = D ? D->ReportDir : ProgramFolder::path() + QStringLiteral("Report/");
    ComputerName = D ? D->ComputerName : QString();

    m_job = ReportRun::NewJob({TRpeWindowButtonBar::CloseBtn, TRpeWindowButtonBar::PrintSetupBtn}, true);
    m_run = std::make_unique<ReportRun>(*m_job);
    // The rows a previewed report read are removed when its window closes.
    m_job->OnWindowClose = [this](TRpe *) {
        m_job->setReportName(QString());
        ClearReportSql();
    };

    qPdb.setSql(QStringLiteral("SELECT * FROM PDB"));
    qDelReportSql.setSql(QStringLiteral("delete from report_sql where computer = :COMPUTER"));
    qOrg.setSql(QStringLiteral("SELECT * FROM ORG"));
}

TDMrpt::~TDMrpt()
{
    // Errors from closing or unloading are swallowed, as an exception leaving a destructor would
    // end the program.
    if (m_job) {
        try {
            m_job->CloseJob();
            m_job->UnloadEngine();
        } catch (const std::exception &) {
            // Nothing to report to at the end of the module's life.
        }
    }
    if (DMrpt == this)
        DMrpt = nullptr;
}

TDMrpt &TDMrpt::Instance()
{
    if (!DMrpt)
        new TDMrpt; // owned through the global; DMRPT_Free deletes it
    return *DMrpt;
}

// ---- Runs ----

void TDMrpt::PreviewReport(const QString &reportFile, const QString &title, const QString &selection,
                           const QString &orgCode)
{
    runReport(Target::Preview, reportFile, title, selection, false, orgCode, QString(), QString());
}

void TDMrpt::PrintReport(const QString &reportFile, const QString &title, const QString &selection,
                         bool clearReportSql, const QString &orgCode)
{
    runReport(Target::Print, reportFile, title, selection, clearReportSql, orgCode, QString(), QString());
}

void TDMrpt::ExportReport(const QString &reportFile, const QString &title, const QString &selection,
                          bool clearReportSql, const QString &orgCode, const QString &exportFile,
                          const QString &exportKind)
{
    runReport(Target::Export, reportFile, title, selection, clearReportSql, orgCode, exportFile, exportKind);
}

void TDMrpt::runReport(Target target, const QString &reportFile, const QString &title,
                       const QString &selection, bool clearReportSql, const QString &orgCode,
                       const QString &exportFile, const QString &exportKind)
{
    OrgCode = orgCode;
    const QString path = ReportDir + reportFile;
    // Checked before anything is reset, so a missing file leaves LastRunSucceeded and
    // LastOutputFile as the previous run set them.
    if (!QFileInfo::exists(path))
        throw EError(QStringLiteral("Ne najdem poročila na želenem mestu. Datoteka: %1").arg(path));
    // A run started while the previous job is unfinished is refused.
    if (!m_job->IsPrintJobFinished())
        throw EError(QStringLiteral("Trenutno tiskam report."));
    LastRunSucceeded = false;
    LastOutputFile.clear();
    try {
        if (target == Target::Preview) {
            m_job->setOutput(toWindow);
        } else if (target == Target::Print) {
            m_job->setOutput(toPrinter);
        } else {
            m_job->setOutput(toExport);
            TRpeExportOptions *options = m_job->ExportOptions();
            // Any kind other than exactly "PDF" or "RTF", including empty text or lower case,
            // exports in the engine's RPT format.
            options->FileType = exportKind == QLatin1String("PDF")   ? AdobeAcrobatPDF
                                : exportKind == QLatin1String("RTF") ? RichTextFormat
                                                                     : ReportFileRPT;
            options->Destination = toFile;
            options->FileName = exportFile;
            options->PromptOnOverwrite = false;
        }
        ReportPath = path;
        Title = title;
        SelectionText = selection;
        PrepareAndExecute();
        // Every target waits here, processing events for up to 50 ms per pass, until the engine
        // reports the job finished.
        while (!m_job->IsPrintJobFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } catch (const std::exception &) {
        // A failed preview is rethrown as is; print and export first close the job and drop the
        // report name.
        if (target == Target::Preview)
            throw;
        try {
            m_job->CloseJob();
        } catch (const std::exception &) {
            // The run's own error is the one to raise.
        }
        m_job->setReportName(QString());
        throw;
    }
    // A preview leaves LastRunSucceeded false and keeps PrinterName; its report_sql rows go when
    // its window closes.
    if (target == Target::Preview)
        return;
    LastRunSucceeded = true;
    // Export reports the export file, a print to the file printer reports PrintFile, and a print
    // on paper leaves the text empty.
    LastOutputFile = target == Target::Export                                         ? exportFile
                     : m_job->Printer()->Name == QLatin1String(RPE_FILE_PRINTER_NAME) ? PrintFile
                                                                                      : QString();
    m_job->setReportName(QString());
    if (clearReportSql)
        ClearReportSql();
    // PrinterName holds for one successful print or export; after a failure it stays for the next
    // run.
    PrinterName.clear();
}

void TDMrpt::PrepareAndExecute()
{
    m_job->setReportName(QString());
    m_job->ClosePrintJob();
    m_run->setReport(ReportPath, Title);
    m_run->setDuplex(Duplex);
    m_job->setReportName(ReportPath);
    m_run->SetConnection();
    m_job->setReportTitle(Title);
    if (!SelectionText.isEmpty()) {
        // The markers are replaced before the text is appended, and SelectionText keeps the
        // replaced text.
        SelectionText = ZamenjajSpremenljivkeVSelectionu(SelectionText);
        // Bracketed as in the run window, so that a stored "A or B" keeps its meaning.
        m_job->Selection()->setFormula(ReportParameters::AppendCondition(
            ReportParameters::BracketSelection(m_job->Selection()->Formula()), SelectionText));
    }
    m_job->WindowStyle()->setTitle(Title);
    // RetrieveFormulas opens qPdb, which stays open through StartJob and is closed at the end.
    RetrieveFormulas();
    // With the engine's parameter dialog off, the run does not stop to ask for parameter values.
    m_job->ParamFields()->setAllowDialog(false);
    m_job->PrintOptions()->setCopies(1);
    m_run->StripTableOwners();
    selectPrinter();
    m_run->StartJob();
    qPdb.close();
}

void TDMrpt::selectPrinter()
{
    TRpePrinter *printer = m_job->Printer();
    // Name, driver and port are cleared on each run, so an earlier run's printer is not reused.
    // With no PrinterName and UseDefaultPrinter off, the name stays empty.
    printer->Name.clear();
    printer->Driver.clear();
    printer->Port.clear();
    if (!PrinterName.isEmpty())
        printer->Name = PrinterName;
    else if (UseDefaultPrinter)
        printer->Name = QPrinterInfo::defaultPrinterName();
    printer->PreserveRptSettings = unsigned(prOrientation);
    // The print-to-file printer stands in for a PDF printer: it writes the
    // file the run names. Any other printer prints on paper.
    const bool toFile = printer->Name == QLatin1String(RPE_FILE_PRINTER_NAME);
    // Only a print to the file printer needs PrintFile; a blank or spaces-only name raises before
    // the job starts. Previews and exports skip the check.
    if (toFile && m_job->Output() == toPrinter && PrintFile.trimmed().isEmpty())
        throw EError(QStringLiteral("Tiskalnik %1 nima določene datoteke.").arg(printer->Name));
    // Any other printer gets an empty output file name, which clears one left from an earlier run.
    m_job->PrintOptions()->setOutputFileName(toFile ? PrintFile : QString());
}

// ---- Formulas ----

QString TDMrpt::ZamenjajSpremenljivkeVSelectionu(const QString &selection)
{
    QString out = selection;
    // Both markers become today's date in quotes, with case ignored, so "x >= |datum|" becomes x
    // >= '…' holding today's date.
    const QString today = QLatin1Char('\'') + todayText() + QLatin1Char('\'');
    out.replace(QStringLiteral("|DATUM|"), today, Qt::CaseInsensitive);
    out.replace(QStringLiteral("|KDATUM|"), today, Qt::CaseInsensitive);
    return out;
}

QString TDMrpt::orgCondition() const
{
    // OrgCode goes into SQL text, so after trimming it must be an optional minus and digits: " 12
    // " gives "where sforg=12", and "12a" throws.
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    const QString key = OrgCode.trimmed();
    if (!number.match(key).hasMatch())
        throw EConvertError(QStringLiteral("Neveljavna šifra org. enote: %1").arg(OrgCode));
    return QStringLiteral("where sforg=") + key;
}

void TDMrpt::LoadPdb()
{
    qPdb.close();
    QStringList pdb{QStringLiteral("select * from PDB")};
    // With an empty OrgCode, every PDB row is read.
    if (!OrgCode.isEmpty())
        pdb << orgCondition();
    qPdb.setSqlLines(pdb);
    qPdb.open();
}

void TDMrpt::RetrieveFormulas()
{
    LoadPdb();
    TRpeFormulas *formulas = m_job->Formulas();
    const int n = formulas->Count();
    for (int i = 0; i < n; ++i) {
        TRpeFormulasItem &item = (*formulas)[i];
        bool applies = false;
        // Each formula's lines are joined by newlines and offered to FormulaText. Only when
        // applies comes back true is the formula replaced by the single returned line.
        const QString text = FormulaText(item.Name(), item.Formula().join(QLatin1Char('\n')), applies);
        if (applies)
            (*formulas)[i].setFormula({text});
    }
}

QString TDMrpt::FormulaText(const QString &name, const QString &text, bool &applies)
{
    using FormulaText::FormulaString;
    applies = true;
    const QString up = name.toUpper();
    // Names are compared upper-cased, so "filter" is blanked just as "FILTER" is.
    if (up == QLatin1String("FILTER"))
        return QString();
    if (up == QLatin1String("F_EUROOBD"))
        return IsEuroPeriod() ? QStringLiteral("True") : QStringLiteral("False");
    if (up == QLatin1String("F_VLT"))
        return IsEuroPeriod() ? QStringLiteral("'EUR'") : QStringLiteral("'SIT'");
    // For example, text F in the euro period becomes "if F<>0 then 1/F else 0"; otherwise the
    // formula is left as it is.
    if (up.startsWith(QLatin1String("F_TECAJ_"))) {
        if (IsEuroPeriod())
            return QStringLiteral("if ") + text + QStringLiteral("<>0 then 1/") + text +
                   QStringLiteral(" else 0");
        applies = false;
        return text;
    }
    if (up == QLatin1String("FUPORABNIK"))
        return FormulaString(D ? D->UserFullName : QString());
    if (up == QLatin1String("UPORABNIK"))
        return FormulaString(D ? D->User : QString());
    if (up.startsWith(QLatin1String("F_PDB_"))) {
        // rest keeps the name's own case: F_PDB_ABC2 reads column ABC, piece 2. With no PDB row,
        // the text is empty.
        const QString rest = name.mid(6);
        const QChar last = rest.isEmpty() ? QChar() : rest.back();
        // A name not ending in a digit, including a bare F_PDB_, throws EConvertError quoting that
        // last character.
        if (!last.isDigit())
            throw EConvertError(QStringLiteral("'%1' ni veljavno celo število.").arg(QString(last)));
        const Field *field = qPdb.fieldByName(rest.chopped(1));
        return FormulaText::Piece(qPdb.isEmpty() ? QString() : field->asString(), last.digitValue(),
                                  PdbPieceLength);
    }
    if (up.startsWith(QLatin1String("F_EUROOBD_")))
        return GetEuroobdValue(name.mid(10));
    if (up.startsWith(QLatin1String("F_ORG_")))
        return FormulaString(GetOrgValue(name.mid(6)));
    applies = false;
    return text;
}

bool TDMrpt::IsEuroPeriod()
{
    // An unset ReportDate is filled with today and stays set, so a later GetEuroobdValue call also
    // sees a date.
    if (ReportDate.isEmpty())
        ReportDate = todayText();
    qEuroobd.close();
    qEuroobd.setSql(QStringLiteral("SELECT DANOD FROM EUROOBD WHERE OZNAKA='ES'"));
    qEuroobd.open();
    // With no ES row in EUROOBD, every date counts as the euro period.
    if (qEuroobd.isEmpty())
        return true;
    const QDate report = Formats::readShortDate(ReportDate);
    if (!report.isValid())
        throw EConvertError(QStringLiteral("'%1' ni veljaven datum").arg(ReportDate));
    // The start day itself counts: a report date equal to DANOD is in the euro period.
    return report >= qEuroobd.fieldByName(QStringLiteral("DANOD"))->asDateTime().date();
}

QString TDMrpt::GetEuroobdValue(const QString &column)
{
    if (ReportDate.isEmpty())
        return QString();
    try {
        if (!isIdentifier(column))
            throw EDatabaseError(QStringLiteral("Neveljavno ime stolpca: %1").arg(column));
        const QDate report = Formats::readShortDate(ReportDate);
        if (!report.isValid())
            throw EConvertError(QStringLiteral("'%1' ni veljaven datum").arg(ReportDate));
        const QString L = SqlDate(report);
        qEuroobd.close();
        // The checked column goes into the SQL text. The row whose DANOD–DANDO range contains the
        // report date supplies the value.
        qEuroobd.setSql(QStringLiteral("SELECT ") + column +
                        QStringLiteral(" FROM EUROOBD D WHERE DANOD <= ") + L +
                        QStringLiteral(" AND DANDO >= ") + L);
        qEuroobd.open();
        if (qEuroobd.isEmpty())
            return QString();
        const Field *field = qEuroobd.fieldByName(column);
        switch (field->dataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
            // Numbers keep up to 15 significant digits, so 7.5 stays 7.5 and 3 gives "3".
            return QString::number(field->asFloat(), 'g', 15);
        case FieldType::Date:
        case FieldType::DateTime: {
            QDate date;
            try {
                date = field->asDateTime().date();
            } catch (const EConvertError &) {
            }
            // A date that fails to convert or is invalid becomes today's date.
            return FormulaText::DateShort(date.isValid() ? date : QDate::currentDate());
        }
        default:
            return FormulaText::FormulaString(field->asString());
        }
    } catch (const std::exception &error) {
        // The one message the module shows; the run goes on without the value.
        ShowError(QStringLiteral("Internal error DMRPT: ") + ErrorMessage(error));
        return QString();
    }
}

QString TDMrpt::GetOrgValue(const QString &column)
{
    const QString failure =
        QStringLiteral("Napaka pri pridobivanju podatkov Org. enote (") + column + QStringLiteral(").");
    try {
        // Any failure, including a bad column name or a database error, becomes the same
        // EDatabaseError naming the column.
        if (!isIdentifier(column))
            throw EDatabaseError(failure);
        QStringList lines{QStringLiteral("select ") + column + QStringLiteral(" from ORG")};
        if (!OrgCode.isEmpty())
            lines << orgCondition();
        qOrg.close();
        qOrg.setSqlLines(lines);
        qOrg.open();
        return qOrg.isEmpty() ? QString() : qOrg.fieldByName(column)->asString();
    } catch (const std::exception &) {
        throw EDatabaseError(failure);
    }
}

// ---- Scripts ----

void TDMrpt::AddSqlParameter(const QString &name, const QString &value, const QString &typeCode)
{
    // Names are unique regardless of case: adding "{?ab}" after "{?AB}" throws.
    for (const TSqlParam &p : std::as_const(SqlParams))
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            throw EError(QStringLiteral("Internal error. DMRPT_AddSqlPArameter: Parameter already exists."));
    SqlParams.append({typeCode, name, value});
}

QString TDMrpt::GetSqlParameter(const QString &token, bool optional)
{
    for (const TSqlParam &p : std::as_const(SqlParams)) {
        if (p.Name.compare(token, Qt::CaseInsensitive) != 0)
            continue;
        // S becomes a quoted, escaped string, D a SQL date and T a SQL date-time; any other code
        // must pass the literal-list check.
        const QString type = p.TypeCode.trimmed().toUpper();
        if (type == QLatin1String("S"))
            return QLatin1Char('\'') + SqlEscape(p.Value) + QLatin1Char('\'');
        if (type == QLatin1String("D") || type == QLatin1String("T")) {
            const QDateTime value = readDateTime(p.Value);
            if (!value.isValid())
                throw EConvertError(
                    QStringLiteral("Parameter %1 nima veljavnega datuma: '%2'").arg(token, p.Value));
            return type == QLatin1String("D") ? SqlDate(value.date()) : SqlDateTime(value);
        }
        // Any other type goes in bare, so it must be numbers (or a list of literals).
        if (!ValueLexer::isLiteralList(p.Value, true, true))
            throw EConvertError(QStringLiteral("Neveljavna vrednost parametra %1: %2").arg(token, p.Value));
        return p.Value;
    }
    // {?COMPUTER} is built in, but a parameter added under that name wins, as the list is searched
    // first.
    if (token.compare(QLatin1String("{?COMPUTER}"), Qt::CaseInsensitive) == 0)
        return QLatin1Char('\'') + SqlEscape(ComputerName) + QLatin1Char('\'');
    // On an optional line, an unknown parameter gives empty text, which makes substituteLine drop
    // the line.
    if (optional)
        return QString();
    throw EError(
        QStringLiteral("Internal error. DMRPT_GetSqlPArameter: Parameter %1 don't exists.").arg(token));
}

QString TDMrpt::macroValue(const QString &name)
{
    // TCJ gives / in the euro period and * otherwise. DMCSFVP gives EUROOBD's SfVPFrom for the ES
    // row, or 1. Any other macro name comes back as written, without braces.
    if (name.compare(QLatin1String("TCJ"), Qt::CaseInsensitive) == 0)
        return IsEuroPeriod() ? QStringLiteral("/") : QStringLiteral("*");
    if (name.compare(QLatin1String("DMCSFVP"), Qt::CaseInsensitive) == 0)
        return IsEuroPeriod() ? LookupString(QStringLiteral("LB"), QStringLiteral("EUROOBD"),
                                             QStringLiteral("SfVPFrom"), QStringLiteral("OZNAKA='ES'"))
                              : QStringLiteral("1");
    return name;
}

// A line with its placeholders and macros replaced. Values are never searched
// for further tokens. dropped: an optional line that lost a value.
QString TDMrpt::substituteLine(const QString &line, bool &dropped)
{
    dropped = false;
    // A leading ? marks the line optional and is not copied to the output.
    const bool optional = line.startsWith(QLatin1Char('?'));
    const QString text = optional ? line.mid(1) : line;
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = text.indexOf(QLatin1Char('{'), pos);
        // When there is no { at all, or a { is the last character, the rest of the text is copied
        // and the scan ends.
        if (start < 0 || start + 1 >= text.size()) {
            out += text.mid(pos);
            break;
        }
        const QChar kind = text.at(start + 1);
        // A { not followed by ? or @ is copied, and the scan resumes just after it.
        if (kind != QLatin1Char('?') && kind != QLatin1Char('@')) {
            out += text.mid(pos, start + 1 - pos);
            pos = start + 1;
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char('}'), start);
        if (end < 0)
            throw EConvertError(QStringLiteral("Nezaključen parameter v vrstici: %1").arg(line));
        out += text.mid(pos, start - pos);
        // The token keeps its braces, so parameter names are matched with braces included, as the
        // {?COMPUTER} check shows.
        const QString token = text.mid(start, end - start + 1);
        if (kind == QLatin1Char('?')) {
            const QString value = GetSqlParameter(token, optional);
            // An optional line whose parameter yields empty text is dropped whole.
            if (optional && value.isEmpty()) {
                dropped = true;
                return QString();
            }
            out += value;
        } else {
            out += macroValue(token.mid(2, token.size() - 3));
        }
        pos = end + 1;
    }
    return out;
}

void TDMrpt::RunSqlFile(const QString &scriptName)
{
    // Only the file-name part of scriptName is used, so any folder the caller gives is replaced by
    // ReportDir.
    const QString script = ReportDir + QFileInfo(scriptName).fileName();
    if (!QFileInfo::exists(script))
        throw EError(QStringLiteral("DMRPT_RunSqlFile error: File %1 don't exists.").arg(script));
    const QStringList lines = SqlScript::ReadLines(script);
    // Each statement is written to Knjiga.Sql beside the script before it runs; a failure goes to
    // the script's .log file with its lines, the message and a blank line.
    const QString knjiga = QFileInfo(script).absolutePath() + QStringLiteral("/Knjiga.Sql");
    Database &db = Database::require(QStringLiteral("LB"));
    QString errors;
    QStringList statement;
    QString lineError;

    auto execute = [&] {
        if (statement.isEmpty())
            return;
        // statement and lineError are emptied before running, so the next statement starts fresh
        // even after a failure.
        const QStringList lines = std::exchange(statement, {});
        const QString substitution = std::exchange(lineError, {});
        try {
            // A substitution error fails its statement without sending it to the database, but the
            // lines are still logged.
            if (!substitution.isEmpty())
                throw EConvertError(substitution);
            SaveLog(knjiga, lines);
            db.execute(lines.join(QLatin1Char('\n')));
        } catch (const std::exception &error) {
            const QString message = ErrorMessage(error);
            AppendLogLines(script + QStringLiteral(".log"), QStringList(lines) << message << QString());
            // The remaining statements still run; all messages, each followed by two \r, are
            // raised together at the end.
            errors += message + QStringLiteral("\r\r");
        }
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString raw = lines.at(i).trimmed();
        const bool last = i == lines.size() - 1;
        // A comment is never substituted: a placeholder in it is no error.
        if ((raw.startsWith(QLatin1Char('?')) ? raw.mid(1).trimmed() : raw).startsWith(QLatin1String("--"))) {
            if (last)
                execute();
            continue;
        }
        QString line;
        bool dropped = false;
        try {
            line = substituteLine(raw, dropped).trimmed();
        } catch (const EConvertError &error) {
            // A value that is no literal of its type fails its statement, not
            // the script; the line stays as written for the log.
            line = raw.startsWith(QLatin1Char('?')) ? raw.mid(1) : raw;
            if (lineError.isEmpty())
                lineError = error.message();
        }
        // For example, "?AND X = {?P};" with P missing is dropped, but its ; still runs the
        // statement collected so far.
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) {
            // A vanished optional line still ends its statement.
            if (dropped && raw.endsWith(QLatin1Char(';')))
                execute();
            else if (last)
                execute();
            continue;
        }
        const bool ends = line.endsWith(QLatin1Char(';'));
        // Only a ; at the end of a line ends a statement; one in the middle of a line does not
        // split it.
        if (ends)
            line.chop(1);
        if (!line.trimmed().isEmpty())
            statement << line;
        if (ends || last)
            execute();
    }
    // Runs a statement left without a closing ;. execute ignores an empty one.
    execute();
    if (!errors.isEmpty())
        throw EError(errors);
}

void TDMrpt::ClearReportSql()
{
    // Deletes every report_sql row stored under this computer's name.
    qDelReportSql.setParam(QStringLiteral("COMPUTER"), ComputerName);
    qDelReportSql.execSql();
}

// ---- The operations ----

void DMRPT_PreviewReport(const QString &reportFile, const QString &title, const QString &selection,
                         const QString &orgCode)
{
    // Each DMRPT_ function except ClearSqlParameters and Free creates the instance on first use.
    TDMrpt::Instance().PreviewReport(reportFile, title, selection, orgCode);
}

void DMRPT_PrintReport(const QString &reportFile, const QString &title, const QString &selection,
                       bool clearReportSql, const QString &orgCode)
{
    TDMrpt::Instance().PrintReport(reportFile, title, selection, clearReportSql, orgCode);
}

void DMRPT_ExportReport(const QString &reportFile, const QString &title, const QString &selection,
                        bool clearReportSql, const QString &orgCode, const QString &exportFile,
                        const QString &exportKind)
{
    TDMrpt::Instance().ExportReport(reportFile, title, selection, clearReportSql, orgCode, exportFile,
                                    exportKind);
}

void DMRPT_RunSqlFile(const QString &scriptName)
{
    TDMrpt::Instance().RunSqlFile(scriptName);
}

void DMRPT_ClearReportSql()
{
    TDMrpt::Instance().ClearReportSql();
}

void DMRPT_SetDate(const QString &date)
{
    TDMrpt::Instance().SetDate(date);
}

void DMRPT_AddSqlParameter(const QString &name, const QString &value, const QString &typeCode)
{
    TDMrpt::Instance().AddSqlParameter(name, value, typeCode);
}

void DMRPT_ClearSqlParameters()
{
    // Clearing does not create the instance; when there is none, there are no parameters to clear.
    if (DMrpt)
        DMrpt->ClearSqlParameters();
}

void DMRPT_Free()
{
    // Deleting runs the destructor, which closes the job and resets DMrpt, so a later call creates
    // a fresh instance.
    delete DMrpt;
}
