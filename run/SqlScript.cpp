/*
 * Runs a preparatory SQL script line by line. Each trimmed line has its {?field} placeholders
 * replaced by checked parameter values and its {@name} macros expanded, and lines are gathered
 * until one ends with ';'. Each gathered statement runs in its own transaction, except that a
 * statement starting with SELECT becomes the script's result. A line ending a statement that
 * starts with INTERNAL_FUNCTION calls a built-in instead of the database. A failing statement does
 * not stop the script: its error goes into m_errorText and the script's .log and is shown at the
 * end, whereas cancellation and errors from a built-in line throw.
 */
#include "run/SqlScript.h"

#include "base/Abort.h"
#include "base/Errors.h"
#include "base/Formats.h"
#include "base/LogFiles.h"
#include "base/SqlLiterals.h"
#include "data/Database.h"
#include "data/StatementError.h"
#include "dialogs/MessageDialog.h"
#include "run/DpkCheckDigits.h"
#include "run/RunProgress.h"
#include "run/ValueLexer.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Marks a line whose statement is handled by RunInternalFunction; it is matched without regard to
// case.
const QString internalFunction = QStringLiteral("INTERNAL_FUNCTION");

// The first letter of the data type in upper case, so " date" gives "D"; an empty type counts as
// "S".
QString dataTypeOf(const SqlScriptParameter &parameter)
{
    const QString type = parameter.dataType.trimmed().left(1).toUpper();
    return type.isEmpty() ? QStringLiteral("S") : type;
}

// The parameter as an error names it: its caption, else its placeholder.
QString fieldName(const SqlScriptParameter &parameter, const QString &placeholder)
{
    // A caption " Datum " gives »Datum«; with no caption, the token itself, such as {?OD}, names
    // the field.
    return parameter.caption.trimmed().isEmpty()
               ? placeholder
               : QStringLiteral("»") + parameter.caption.trimmed() + QStringLiteral("«");
}

// A letter or underscore followed by letters, digits, _, $ or #. Spaces, quotes, dots and
// parentheses fail, so a name that passes can be put into SQL text as it stands.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return identifier.match(name).hasMatch();
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Wraps at a day: 90061000 ms (25 h 1 min 1 s) shows as 01:01:01.
QString duration(qint64 ms)
{
    return QTime::fromMSecsSinceStartOfDay(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("hh:mm:ss"));
}

// Lines that end a statement, counted before substitution for the progress.
int statementCount(const QStringList &lines)
{
    // Optional lines and INTERNAL_FUNCTION lines are counted too, but neither raises the executed
    // count. As a result, the progress position can end below this maximum.
    int count = 0;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1String("--")) && line.endsWith(QLatin1Char(';')))
            ++count;
    }
    return count;
}

// Walks the tokens opener...'}' of a text left to right: onText gets the text
// between them, onToken each token and returns whether to go on. An unclosed
// opener and what follows it stay plain text. Replacements are never scanned
// again, so a value holding "{?" or "{@" stays as it is.
template <typename OnText, typename OnToken>
void scanTokens(const QString &text, QLatin1String opener, OnText onText, OnToken onToken)
{
    // For "a{?X}b" with opener "{?", onText gets "a", onToken gets "{?X}", then onText gets "b".
    // When onToken returns false, the rest of the text is not passed on at all.
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = text.indexOf(opener, pos);
        const qsizetype end = start < 0 ? -1 : text.indexOf(QLatin1Char('}'), start + opener.size());
        if (end < 0)
            break;
        onText(text.mid(pos, start - pos));
        if (!onToken(text.mid(start, end - start + 1)))
            return;
        pos = end + 1;
    }
    onText(text.mid(pos));
}

// The built-in's error text, quoting the whole statement that called it.
QString syntaxError(const QString &statement)
{
    return QStringLiteral(
               "KljucDPKPoModulu11(PoljeKontrolka,PoljeKljucDPK,PoljeID: string): Internal function "
               "Syntax error (") +
           statement + QStringLiteral(").");
}

// Ends the progress step however the run ends.
class StepEnd
{
public:
    // Made right after setStep, so the step is ended on a normal return and on any exception
    // alike.
    explicit StepEnd(RunProgress &progress) : m_progress(progress) {}
    ~StepEnd() { m_progress.setStep(QString()); }
    StepEnd(const StepEnd &) = delete;
    StepEnd &operator=(const StepEnd &) = delete;

private:
    RunProgress &m_progress;
};

// Used when no RunProgress is set; it never asks to cancel.
class NoProgress : public RunProgress
{
public:
    void setStep(const QString &) override {}
    void setMaximum(int) override {}
    void setPosition(int) override {}
};
} // namespace

// State of one RunSqlScript call, shared with runStatement and showProgress.
struct SqlScript::Run
{
    QString scriptFile;
    // Each executed statement followed by its duration, plus each built-in line; saved as
    // <script>.txt.
    QStringList runLog;
    // Lines of the statement being gathered; the final ';' is already removed.
    QStringList statement;
    QString statementError; // a line of the statement could not be substituted
    QString result;
    // Statements that committed or were kept as the SELECT; failed ones are not counted.
    int executed = 0;
    int count = 0;
    int ordinal = 0; // of the statement now ending, built-in calls included
    // Restarted after each statement, so each logged duration covers only that statement.
    QElapsedTimer since;
};

// Decoded as UTF-8; text mode drops the carriage returns, so "a;\r\nb;\r\n" gives "a;" and "b;".
QStringList SqlScript::ReadLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("Ne morem brati datoteke %1: %2").arg(file, f.errorString()));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

SqlScript::SqlScript(SqlScriptInputs inputs) : m_inputs(std::move(inputs)) {}

// A single shared silent object stands in for a missing m_progress, so callers never check for
// null.
RunProgress &SqlScript::progress() const
{
    static NoProgress none;
    return m_progress ? *m_progress : none;
}

// Without the data module (D null), dialect, driver and computer name stay empty.
SqlScriptInputs SqlScript::inputsFromDataModule()
{
    SqlScriptInputs inputs;
    if (D) {
        inputs.dialect = D->Dialect;
        inputs.rpeDriver = D->RpeDriver;
        inputs.computerName = D->ComputerName;
    }
    return inputs;
}

Database &SqlScript::database() const
{
    return Database::require(m_inputs.databaseName);
}

// Only with an application object, so a caller without QCoreApplication can still run scripts.
void SqlScript::pumpEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString SqlScript::RunSqlScript(const QString &scriptFile)
{
    // Errors are kept per call, so a script object can run several scripts one after another.
    m_errorText.clear();
    m_failed = false;
    progress().setStep(QStringLiteral("Pripravljam podatke..."));
    StepEnd stepEnd(progress());
    pumpEvents();

    Run run;
    run.scriptFile = scriptFile;
    // A file that cannot be read throws here, before the loop, so no .txt log is written for it.
    const QStringList lines = ReadLines(scriptFile);
    run.count = statementCount(lines);
    progress().setMaximum(run.count);
    run.since.start();

    try {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString raw = lines.at(i).trimmed();
            QString line;
            QString lineError;
            // A substitution error does not stop the loop. For an ordinary statement it is
            // reported with that statement by runStatement; only a built-in line throws it.
            try {
                line = substituteLine(raw);
            } catch (const std::exception &e) {
                line = raw;
                lineError = ErrorMessage(e);
            }
            if (line.startsWith(QLatin1String("--")) || line.trimmed().isEmpty()) {
                // An optional line that disappears still ends its statement;
                // otherwise two statements would run as one.
                if (raw.startsWith(QLatin1Char('?')) && raw.endsWith(QLatin1Char(';')))
                    runStatement(run);
                continue;
            }
            // Only the first failing line of a statement is kept as its error.
            if (!lineError.isEmpty() && run.statementError.isEmpty())
                run.statementError = lineError;
            // The last line ends its statement even without ';'.
            const bool lastLine = i == lines.size() - 1;
            if (!line.endsWith(QLatin1Char(';')) && !lastLine) {
                run.statement << line;
                continue;
            }
            // The built-in is checked only on the line ending a statement. Lines gathered before
            // it are cleared, not run.
            if (line.startsWith(internalFunction, Qt::CaseInsensitive)) {
                if (!lineError.isEmpty())
                    throw EConvertError(lineError);
                if (progress().cancelAsked())
                    throw EAbort();
                // Built-in calls are numbered too, so the number in an error message matches the
                // statement's place in the script.
                ++run.ordinal;
                RunInternalFunction(line);
                run.runLog << line;
                showProgress(run);
                run.since.restart();
                run.statement.clear();
                run.statementError.clear();
                continue;
            }
            if (line.endsWith(QLatin1Char(';')))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                run.statement << line;
            runStatement(run);
        }
        // A script whose last lines are comments still runs the statement before them.
        runStatement(run);
    } catch (...) {
        // The run log is saved even when the script throws, then the exception goes on to the
        // caller.
        SaveLog(scriptFile + QStringLiteral(".txt"), run.runLog);
        throw;
    }
    SaveLog(scriptFile + QStringLiteral(".txt"), run.runLog);
    // All failed statements are shown together in one message when the script ends.
    if (m_failed && m_showErrors)
        ShowError(m_errorText);
    return run.result;
}

void SqlScript::runStatement(Run &run)
{
    if (run.statement.isEmpty())
        return;
    if (progress().cancelAsked())
        throw EAbort();
    // Taken out first, so after a failure the next statement starts with no lines and no error of
    // its own.
    const QStringList statement = std::exchange(run.statement, {});
    const QString substitutionError = std::exchange(run.statementError, {});
    ++run.ordinal;
    Database &db = database();
    bool inTransaction = false;
    try {
        // Thrown inside the try so it is recorded like a database error and the script goes on.
        if (!substitutionError.isEmpty())
            throw EConvertError(substitutionError);
        db.startTransaction();
        inTransaction = true;
        SaveLog(SqlLogDir() + QStringLiteral("Knjiga.Sql"), statement);
        const QString text = statement.join(QLatin1Char('\n'));
        // The SELECT is not executed; its text becomes the result, and a later SELECT replaces an
        // earlier one.
        if (text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            run.result = text.trimmed();
        else
            db.execute(text);
        db.commit();
        inTransaction = false;
    } catch (const std::exception &e) {
        if (inTransaction) {
            try {
                db.rollback();
            } catch (const EDatabaseError &) {
                // Nothing left to undo: the statement's own error is reported.
            }
        }
        // The statement is named below by its number and first line.
        const auto *databaseError = dynamic_cast<const EDatabaseError *>(&e);
        // Database errors give the statement's reason through StatementReason; other exceptions
        // give their message.
        const QString message = databaseError ? StatementReason(*databaseError) : ErrorMessage(e);
        m_failed = true;
        // Which statement failed: its number in the script and its first line.
        m_errorText += QStringLiteral("Stavek %1 (%2): %3\r\r")
                           .arg(run.ordinal)
                           .arg(statement.front().trimmed(), message);
        // A failure to write the .log is added to the error text rather than thrown, so the script
        // continues.
        try {
            AppendLogLines(run.scriptFile + QStringLiteral(".log"), QStringList(statement) << message);
        } catch (const EInOutError &logError) {
            m_errorText += logError.message() + QStringLiteral("\r\r");
        }
        // Returns before executed and the run log are updated, so a failed statement does not
        // advance the progress.
        return;
    }
    ++run.executed;
    run.runLog << statement << duration(run.since.elapsed());
    showProgress(run);
    run.since.restart();
    pumpEvents();
}

void SqlScript::showProgress(const Run &run)
{
    progress().setPosition(run.executed);
}

// A leading '?' marks an optional line. "?AND D >= {?OD}" with OD empty or unknown gives an empty
// string. Otherwise macros are expanded only in the text between the values.
QString SqlScript::substituteLine(const QString &trimmedLine)
{
    bool dropped = false;
    const bool optional = trimmedLine.startsWith(QLatin1Char('?'));
    const QList<Piece> pieces =
        substituteParameters(optional ? trimmedLine.mid(1) : trimmedLine, optional, dropped);
    return dropped ? QString() : expandMacros(pieces);
}

// Parameters only, no macros; an unknown placeholder throws, since the line is not optional.
QString SqlScript::SubstituteSqlParameters(const QString &line)
{
    bool dropped = false;
    QString out;
    for (const Piece &piece : substituteParameters(line, false, dropped))
        out += piece.text;
    return out;
}

// Empty when an unknown or empty parameter drops the line; macros are left as they are.
QString SqlScript::SubstituteOptionalLine(const QString &line)
{
    bool dropped = false;
    const QString body = line.startsWith(QLatin1Char('?')) ? line.mid(1) : line;
    QString out;
    for (const Piece &piece : substituteParameters(body, true, dropped))
        out += piece.text;
    return dropped ? QString() : out;
}

QString SqlScript::SubstituteSqlMacros(const QString &line)
{
    return expandMacros({Piece{line, false}});
}

// Returns text pieces and value pieces in order. Value pieces are flagged so that expandMacros
// copies them without scanning them for {@.
QList<SqlScript::Piece> SqlScript::substituteParameters(const QString &line, bool optional, bool &dropped)
{
    dropped = false;
    QList<Piece> pieces;
    scanTokens(
        line, QLatin1String("{?"),
        [&](const QString &text) {
            pieces << Piece{text, false};
        },
        [&](const QString &placeholder) {
            const SqlScriptParameter *parameter = findParameter(placeholder);
            if (!parameter && !optional)
                throw EConvertError(QStringLiteral("Parameter %1 ne obstaja.").arg(placeholder));
            // A date parameter is noted even when its empty value then drops the line.
            if (parameter)
                noteReportDate(*parameter);
            if (!parameter || (optional && parameter->value.trimmed().isEmpty())) {
                dropped = true;
                return false;
            }
            pieces << Piece{parameterValue(*parameter, placeholder), true};
            return true;
        });
    if (dropped)
        pieces.clear();
    return pieces;
}

// The field is compared with the whole token, braces included, so a field must read like {?OD}.
// The first match wins.
const SqlScriptParameter *SqlScript::findParameter(const QString &placeholder) const
{
    for (const SqlScriptParameter &parameter : m_inputs.parameters)
        if (parameter.field.trimmed().compare(placeholder, Qt::CaseInsensitive) == 0)
            return &parameter;
    return nullptr;
}

// The first date parameter met fixes the report date, using its second value (the end of a range)
// when it has one.
void SqlScript::noteReportDate(const SqlScriptParameter &parameter)
{
    if (m_inputs.reportDate.isEmpty() && dataTypeOf(parameter) == QLatin1String("D"))
        m_inputs.reportDate = parameter.secondValue.isEmpty() ? parameter.value : parameter.secondValue;
}

// Dates come out quoted, single texts quoted with escaping, and everything else as a checked list
// of literals.
QString SqlScript::parameterValue(const SqlScriptParameter &parameter, const QString &placeholder) const
{
    const QString type = dataTypeOf(parameter);
    const QString field = fieldName(parameter, placeholder);
    const QString value = parameter.value.trimmed();
    if (type == QLatin1String("D")) {
        // An empty or impossible date would reach the database as a text it
        // cannot read, or compare with nothing at all.
        if (value.isEmpty())
            throw EConvertError(QStringLiteral("Parameter %1 nima datuma.").arg(field));
        const QDate date = Formats::readShortDate(value);
        if (!date.isValid())
            throw EConvertError(QStringLiteral("»%1« v parametru %2 ni veljaven datum.").arg(value, field));
        const QString quoted =
            QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
        if (m_inputs.rpeDriver.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
            return QStringLiteral("TO_DATE(") + quoted + QStringLiteral(",'dd.mm.yyyy')");
        return quoted;
    }
    const bool text = type == QLatin1String("S") || type == QLatin1String("K");
    // The untrimmed value is escaped, so an empty text becomes '' rather than an error.
    if (text && !parameter.list)
        return QLatin1Char('\'') + SqlEscape(parameter.value) + QLatin1Char('\'');
    // Unquoted: numbers, or for a list of texts quoted literals, joined by
    // commas. A name or anything else could change the statement.
    if (value.isEmpty())
        throw EConvertError(QStringLiteral("Parameter %1 nima vrednosti.").arg(field));
    if (!ValueLexer::isLiteralList(value, true, text))
        throw EConvertError(
            QStringLiteral("Neveljavna vrednost parametra %1: %2").arg(field, parameter.value));
    return value;
}

// Only pieces that came from the script's own text are scanned, so a parameter value holding
// {@NVL} is kept literally.
QString SqlScript::expandMacros(const QList<Piece> &pieces)
{
    QString out;
    for (const Piece &piece : pieces) {
        if (piece.isValue) {
            out += piece.text;
            continue;
        }
        scanTokens(
            piece.text, QLatin1String("{@"), [&](const QString &text) { out += text; },
            [&](const QString &macro) {
                // Strips "{@" and "}": "{@NVL}" asks for NVL.
                out += macroValue(macro.mid(2, macro.size() - 3));
                return true;
            });
    }
    return out;
}

// An unknown name comes back as itself, so {@FOO} becomes FOO.
QString SqlScript::macroValue(const QString &name)
{
    if (name.compare(QLatin1String("NVL"), Qt::CaseInsensitive) == 0)
        return m_inputs.dialect == QLatin1String("DB2") ? QStringLiteral("COALESCE") : QStringLiteral("NVL");
    if (name.compare(QLatin1String("TCJ"), Qt::CaseInsensitive) == 0)
        return isEuroPeriod() ? QStringLiteral("/") : QStringLiteral("*");
    if (name.compare(QLatin1String("DMCSFVP"), Qt::CaseInsensitive) == 0) {
        // Before the euro period the factor is 1; from it on, SfVPFrom is read from the EUROOBD
        // row marked ES.
        if (!isEuroPeriod())
            return QStringLiteral("1");
        return LookupString(m_inputs.databaseName, QStringLiteral("EUROOBD"), QStringLiteral("SfVPFrom"),
                            QStringLiteral("OZNAKA='ES'"));
    }
    return name;
}

bool SqlScript::isEuroPeriod()
{
    // The fallback or today's date is stored, so every later macro in the run uses the same date.
    if (m_inputs.reportDate.isEmpty()) {
        m_inputs.reportDate = m_inputs.fallbackReportDate.isEmpty()
                                  ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                                  : m_inputs.fallbackReportDate;
    }
    // Accepts days and months without leading zeros, so both 1.2.yyyy and 01.02.yyyy forms parse.
    const QDate date = QDate::fromString(m_inputs.reportDate.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' ni veljaven datum.").arg(m_inputs.reportDate));
    // Without a euro start every date counts as euro.
    const QDateTime start = LookupDateTime(m_inputs.databaseName, QStringLiteral("EUROOBD"),
                                           QStringLiteral("DANOD"), QStringLiteral("OZNAKA='ES'"));
    return !start.isValid() || date >= start.date();
}

// Only KljucDPKPoModulu11 is recognised; any other name returns without doing anything.
// "INTERNAL_FUNCTION KljucDPKPoModulu11( A, B, C );" gives the name and the arguments A, B and C;
// text after ')' is ignored.
void SqlScript::RunInternalFunction(const QString &statement)
{
    QString call = statement;
    const qsizetype at = call.indexOf(internalFunction, 0, Qt::CaseInsensitive);
    if (at >= 0)
        call.remove(at, internalFunction.size());
    call = call.trimmed();
    const qsizetype open = call.indexOf(QLatin1Char('('));
    const QString name = (open < 0 ? call : call.left(open)).trimmed();
    if (name.compare(QLatin1String("KljucDPKPoModulu11"), Qt::CaseInsensitive) != 0)
        return;
    const qsizetype close = open < 0 ? -1 : call.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        throw ESQLError(syntaxError(statement));
    // Split on commas, so an argument holding a comma makes more than three and fails below.
    QStringList arguments = call.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    for (QString &argument : arguments)
        argument = argument.trimmed();
    // The columns go into the statements as names: anything else is a syntax error too.
    if (arguments.size() != 3 || !std::all_of(arguments.cbegin(), arguments.cend(), isIdentifier))
        throw ESQLError(syntaxError(statement));
    KljucDPKPoModulu11(arguments.at(0), arguments.at(1), arguments.at(2));
}

// Handles the rows of REPORT_SQL for this computer whose key column is blank. For each, it writes
// control + "-" + DpkCheckDigits(control) into the key column and picks the row by computer and
// id.
void SqlScript::KljucDPKPoModulu11(const QString &controlColumn, const QString &keyColumn,
                                   const QString &idColumn)
{
    // Checked again because this method is public and the names go straight into the SQL text.
    for (const QString &column : {controlColumn, keyColumn, idColumn})
        if (!isIdentifier(column))
            throw ESQLError(QStringLiteral("Neveljavno ime stolpca: %1").arg(column));

    const QString logFile = SqlLogDir() + QStringLiteral("IF_KljuciDpk.txt");
    QStringList log{timeStamp() + QStringLiteral(": START DPK")};
    Database &db = database();
    try {
        struct Row
        {
            QString control;
            QVariant id;
        };
        std::vector<Row> rows;
        {
            // Read first: the updates below must not disturb the walk over the table.
            QSqlQuery q =
                db.execute(QStringLiteral("SELECT %1, %2, %3 FROM REPORT_SQL WHERE COMPUTER = :COMPUTER")
                               .arg(controlColumn, keyColumn, idColumn),
                           {{QStringLiteral("COMPUTER"), m_inputs.computerName}});
            log << timeStamp() + QStringLiteral(": SELECT REPORT_SQL");
            while (q.next())
                if (q.value(1).toString().trimmed().isEmpty())
                    rows.push_back({q.value(0).toString(), q.value(2)});
        }
        log << timeStamp() + QStringLiteral(": START TABLE");

        static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d+)?([eE][+-]?\\d+)?$"));
        // An id column named NUM... or INT... is written unquoted and must look like a number (12,
        // -3.5, 1e3); any other id is quoted and escaped.
        const bool bareId = idColumn.startsWith(QLatin1String("NUM"), Qt::CaseInsensitive) ||
                            idColumn.startsWith(QLatin1String("INT"), Qt::CaseInsensitive);
        const QString computerCondition =
            QStringLiteral("COMPUTER='") + SqlEscape(m_inputs.computerName) + QStringLiteral("' AND ");
        int count = 0;
        for (const Row &row : rows) {
            const QString key = row.control + QLatin1Char('-') + DpkCheckDigits(row.control);
            const QString id = row.id.toString();
            // A row without an identifier cannot be told apart from the others.
            if (row.id.isNull() || (bareId && !number.match(id).hasMatch()))
                throw EConvertError(
                    QStringLiteral("Neveljaven identifikator v stolpcu %1: '%2'").arg(idColumn, id));
            const QString idLiteral = bareId ? id : QLatin1Char('\'') + SqlEscape(id) + QLatin1Char('\'');
            // Each row commits on its own, so rows updated before a failure or a cancel keep their
            // keys.
            db.startTransaction();
            try {
                db.execute(
                    QStringLiteral("UPDATE REPORT_SQL SET %1 = '%2' WHERE ").arg(keyColumn, SqlEscape(key)) +
                    computerCondition + idColumn + QLatin1Char('=') + idLiteral);
                db.commit();
            } catch (const EDatabaseError &) {
                try {
                    db.rollback();
                } catch (const EDatabaseError &) {
                    // The update's error is the one to report.
                }
                throw;
            }
            ++count;
            // The log file is rewritten every 100 rows; after 250 rows it holds two count lines.
            if (count % 100 == 0) {
                log << timeStamp() + QStringLiteral(": IZRACUNANIH ") + QString::number(count) +
                           QStringLiteral(" ZAPISOV");
                SaveLog(logFile, log);
            }
            // Shows the running count of keyed rows beside the step, since the walk has no
            // progress maximum.
            progress().setDetail(QString::number(count));
            pumpEvents();
            if (progress().cancelAsked())
                throw EAbort();
        }
        log << timeStamp() + QStringLiteral(": KONEC TABLE");
    } catch (...) {
        // The log is saved on any failure or cancel, then the exception goes on to the caller.
        SaveLog(logFile, log);
        throw;
    }
    SaveLog(logFile, log);
}
