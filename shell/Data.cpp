/*
 * Builds the program's data module TD and publishes it through the global D and the host context
 * for as long as it lives. Creation runs in fixed order: identity and tracing settings, then for
 * the executable the switches and the connection, then, only when connected, the id sequences, the
 * denied reports, the user's name and the report files copied from the server's Update folder.
 * Later callers use it for new ids (a named sequence, the ACT sequence, or a guarded update of
 * table ID), for entry and report rights, for activity rows in ACT and for transactions on the
 * "LB" connection.
 */
#include "shell/Data.h"

#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "base/SqlLiterals.h"
#include "base/VersionInfo.h"
#include "dialogs/MessageDialog.h"
#include "shell/DbShortcuts.h"
#include "shell/Logs.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

// Set by a TD constructor; cleared when creation fails or when that same module is destroyed.
TD *D = nullptr;

namespace {
// Stands in for every password written to a log or to Bde.txt.
const QString HiddenPassword = QStringLiteral("********");

// The command line as logs show it: the password (third value of /LOG) hidden.
QString commandLineOf(const QStringList &arguments)
{
    QStringList parts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // A password is the argument three places after "/LOG" in any case, e.g. for "prog /LOG
        // ana dbu secret" index 4 is hidden; arguments with spaces are shown in double quotes.
        const bool password = i >= 4 && arguments.at(i - 3).toUpper() == QLatin1String("/LOG");
        parts.append(password                       ? HiddenPassword
                     : a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"')
                                                    : a);
    }
    return parts.join(QLatin1Char(' '));
}

QString windowsPath(QString path)
{
    // Every backslash becomes a forward slash, the separator the Qt file classes below accept
    // everywhere.
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Id names become column names of table ID; nothing else may reach the statement.
void requireIdentifier(const QString &name)
{
    // Example: "IdAct" passes, while a name with a space, a quote or a leading digit throws before
    // any SQL is built.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw EDatabaseError(QStringLiteral("Neveljavno ime števca: %1").arg(name));
}
} // namespace

TD::TD(const QStringList &arguments, bool isExe, QObject *parent) : QObject(parent), DB(QStringLiteral("LB"))
{
    // Both pointers are set before create runs; if it throws they are cleared and the exception
    // goes on to the caller.
    D = this;
    HostContext::setCurrent(this);
    try {
        create(arguments, isExe);
    } catch (...) {
        // A failed creation leaves no module behind for the error display to use.
        D = nullptr;
        HostContext::setCurrent(nullptr);
        throw;
    }
}

void TD::create(const QStringList &arguments, bool isExe)
{
    // 1. Identity of the program and of the computer.
    FileVersion = ReadFileVersion(QStringLiteral("FileVersion"));
    EngineVersion = QStringLiteral("8.5");
    ComputerName = ::ComputerName();
    TranslationProgram = QStringLiteral("MAVLIT");
    TodayText = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    // 2.
    Dialect = QStringLiteral("ORACLE");
    CommandLine = commandLineOf(arguments);
    TraceLogFile = ProgramFolder::file(QStringLiteral("Crprint.log"));
    ErrorLogFile = ProgramFolder::file(QStringLiteral("Crerror.log"));

    // 3. Steps and tracing.
    const IniFile rpeConf(ProgramFolder::file(QStringLiteral("RpeConf.ini")));
    ShowSteps =
        rpeConf.readString(QStringLiteral("RPEPRINT"), QStringLiteral("SPOROCILA")) == QLatin1String("1");
    const QString level =
        rpeConf.readString(QStringLiteral("RPEPRINT"), QStringLiteral("LOG"), QStringLiteral("0"));
    bool ok = false;
    // The key missing gives "0"; a value that is not a whole number, e.g. "x", throws
    // EConvertError and no module is created. Surrounding spaces are allowed.
    TraceLevel = level.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' ni veljavno celo število").arg(level));
    Step(QStringLiteral("Data.Create"));
    Trace(QStringLiteral("d1"));

    // 4.
    ReportDir = ProgramFolder::file(QStringLiteral("Report/"));
    SettingsFile = ProgramFolder::file(QStringLiteral("Mavlit.ini"));
    Trace(QStringLiteral("d2"));
    Trace(QStringLiteral("d3"));

    // 5. and 6. The switches and the connection, only for the program itself.
    IsExe = isExe;
    // Switches are read before they are checked, because the check tests the values just read; a
    // library host skips both and has no connection.
    if (IsExe) {
        ReadStartupSwitches(arguments);
        CheckStartupSwitches(arguments);
    }
    Trace(QStringLiteral("d4"));
    // A failed open throws EProcessExit inside OpenDatabase; this flag only catches an open that
    // returned without a connection.
    if (IsExe && !OpenDatabase(DbUser, DbPassword))
        TerminateRequested = true;

    // 7. to 10. Everything read from the database; a host without a
    // connection (a test, another program) keeps the defaults.
    if (DB.connected()) {
        LoadSequences();
        LoadDeniedReports();
    }
    // Runs even without a connection, so the Report.ini list is consumed at every start.
    LoadNotAllowed();
    // Mail logging is on only for the exact value "D".
    MailLog = IniFile(SettingsFile).readString(QStringLiteral("EMAIL"), QStringLiteral("LOG")) ==
              QLatin1String("D");
    if (DB.connected()) {
        LoadUserName();
        Step(QStringLiteral("Data.Create"));
        UpdateReportFiles();
    }

    // 11. A server forced by the settings file.
    const IniFile settings(SettingsFile);
    // Runs after the switches, so a forced server overrides the server and database given on the
    // command line.
    if (settings.readString(QStringLiteral("FORCESERVER"), QStringLiteral("CUSTOMSERVER")) ==
        QLatin1String("YES")) {
        RpeServer = settings.readString(QStringLiteral("FORCESERVER"), QStringLiteral("SERVERNAME"));
        RpeDatabase = settings.readString(QStringLiteral("FORCESERVER"), QStringLiteral("DATABASENAME"));
    }

    // Windows find the module's queries on the connection "LB".
    Act.setColumns(QStringLiteral("*"));
    Act.setFromClause(QStringLiteral("ACT"));
    Act.setTables(QStringLiteral("ACT"));
    bAct.setTableName(QStringLiteral("ACT"));
    // The activity table is filtered on IdAct=0; LogActivity only appends rows to it.
    bAct.setFilter(QStringLiteral("IdAct=0"));
    bAct.setFiltered(true);
    qOrg.setSql(QStringLiteral("SELECT * FROM ORG"));
}

TD::~TD()
{
    DeniedReports.clear();
    Sequences.clear();
    // Only when the globals still point at this module, so destroying an older module leaves a
    // newer one published.
    if (D == this)
        D = nullptr;
    if (HostContext::current() == this)
        HostContext::setCurrent(nullptr);
}

QString TD::UsageText()
{
    return QStringLiteral(
        "Program je treba startati s parametri /LOG UPORABNIK DBUSER DBPASS /PRG IDENTSTRING /CR "
        "DRIVERNAME SERVERNAME [/AUTO /IDREPORT IdReport] [/DAN Datum] [/DJV Dejavnosti] ");
}

// Nothing is written at level 0 or below; a log that cannot be written is ignored.
void TD::Trace(const QString &marker)
{
    if (TraceLevel <= 0)
        return;
    try {
        AppendLog(TraceLogFile, marker);
    } catch (const EInOutError &) {
        // Tracing is a diagnostic aid; it must not stop the program.
    }
}

void TD::Step(const QString &text)
{
    if (ShowSteps)
        ShowInfo(text);
}

void TD::ReadStartupSwitches(const QStringList &arguments)
{
    // Every value is cleared first, so a switch absent from the command line leaves an empty value
    // for CheckStartupSwitches to reject.
    User.clear();
    DbUser.clear();
    DbPassword.clear();
    ProgramId.clear();
    RpeServer.clear();
    RpeDatabase.clear();
    RpeDriver.clear();
    const qsizetype count = arguments.size() - 1; // arguments after the program
    const auto exists = [&](qsizetype i) { return i <= count; };
    for (qsizetype i = 1; i <= count; ++i) {
        // Switches match in any case; values keep their case, and values are not consumed, so each
        // is also tested as a switch.
        const QString a = arguments.at(i).toUpper();
        if (a == QLatin1String("/LOG")) {
            if (exists(i + 1))
                User = arguments.at(i + 1);
            if (exists(i + 2))
                DbUser = arguments.at(i + 2);
            if (exists(i + 3))
                DbPassword = arguments.at(i + 3);
        }
        if (a == QLatin1String("/PRG") && exists(i + 1))
            ProgramId = arguments.at(i + 1);
        // Changes the settings file before create reads MAILLOG and FORCESERVER from it.
        if (a == QLatin1String("/TEST"))
            SettingsFile = ProgramFolder::file(QStringLiteral("Mavlit85test.ini"));
        if (a == QLatin1String("/CR")) {
            if (exists(i + 2))
                RpeServer = arguments.at(i + 2);
            if (!exists(i + 1))
                continue;
            RpeDriver = arguments.at(i + 1);
            // Example: "/CR IBM DB2 ODBC X S" gives the driver "IBM DB2 ODBC X" and S as both
            // server and database; a plain "/CR drv srv" gives driver drv and server srv.
            if (RpeDriver == QLatin1String("IBM") && exists(i + 4) &&
                arguments.at(i + 2) == QLatin1String("DB2") && arguments.at(i + 3) == QLatin1String("ODBC")) {
                RpeDriver = QStringLiteral("IBM DB2 ODBC ") + arguments.at(i + 4);
                if (exists(i + 5))
                    RpeServer = arguments.at(i + 5);
                RpeDatabase = RpeServer;
            }
        }
    }
}

void TD::CheckStartupSwitches(const QStringList &arguments)
{
    // "DB2" anywhere in the driver (case-sensitive), or the driver being "db2" in any case,
    // selects DB2 and uses the server as the database.
    if (RpeDriver.contains(QLatin1String("DB2")) || RpeDriver.toUpper() == QLatin1String("DB2")) {
        RpeDatabase = RpeServer;
        Dialect = QStringLiteral("DB2");
    }
    // Any one of the program id, user, database user, password, driver or server missing ends the
    // program after the usage message.
    const bool incomplete = arguments.size() <= 1 || ProgramId.isEmpty() || DbUser.isEmpty() ||
                            DbPassword.isEmpty() || User.isEmpty() || RpeDriver.isEmpty() ||
                            RpeServer.isEmpty();
    if (!incomplete)
        return;
    ShowError(UsageText() + QStringLiteral("\rDRIVER=") + RpeDriver + QStringLiteral("\rSERVERNAME=") +
              RpeServer + QStringLiteral("\rDATABASE=") + RpeDatabase);
    try {
        // A fresh program folder has no log folder yet; the line must not be lost.
        QDir().mkpath(SqlLogDir());
        AppendLog(SqlLogDir() + QStringLiteral("Mavlit.log"), CommandLine);
    } catch (const EInOutError &) {
    }
    // Exit code 0 even though the start was refused.
    throw EProcessExit(0);
}

bool TD::OpenDatabase(const QString &user, const QString &password)
{
    Step(QStringLiteral("Data.Odpribazo"));
    Trace(QStringLiteral("ob1"));
    // An open connection is kept as it is, with the credentials it was opened with.
    if (DB.connected())
        return true;
    Trace(QStringLiteral("ob2"));
    DB.close();
    DB.setAliasName(QStringLiteral("LB"));
    DB.setParams({QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=") + password});
    Trace(QStringLiteral("0b3"));
    // Any exception from the open is logged with its text and ends the program with
    // EProcessExit(0).
    try {
        DB.open();
        Trace(QStringLiteral("ob3a"));
    } catch (const std::exception &e) {
        // The trace names the user but never shows the password.
        Trace(QStringLiteral("obNAPAKA") + user + QStringLiteral("obGESLO") + QStringLiteral("********") +
              QStringLiteral("obKONEC"));
        LogErrorWithText(QStringLiteral("Napaka pri odpiranju podatkovne povezave: ") + QLatin1Char('\r'), e);
        throw EProcessExit(0);
    }
    Trace(QStringLiteral("ob4"));
    // The credentials are stored only after a successful open.
    DbUser = user;
    DbPassword = password;
    Trace(QStringLiteral("ob5"));
    Step(QStringLiteral("Data.Odpribazo"));
    return DB.connected();
}

QString TD::QuotedUser() const
{
    // The user name escaped and in single quotes, for the where clauses that filter on USR.
    return QLatin1Char('\'') + SqlEscape(User) + QLatin1Char('\'');
}

bool TD::HasEntryRight()
{
    // No '090' row in SFRGT, or a lookup that throws, lets every user in.
    try {
        if (LookupString(QStringLiteral("LB"), QStringLiteral("SFRGT"), QStringLiteral("SFRGT"),
                         QStringLiteral("SfRgt='090'"))
                .isEmpty())
            return true;
    } catch (const std::exception &) {
        return true; // the right is not defined at this installation
    }
    // Then a direct user right, and then a right of any group the user belongs to.
    if (!LookupString(QStringLiteral("LB"), QStringLiteral("RGT"), QStringLiteral("IDRGT"),
                      QStringLiteral("USR=") + QuotedUser() + QStringLiteral(" and SfRgt='090'"))
             .isEmpty())
        return true;
    if (auto groups = OpenSelect(QStringLiteral("IDGRP"), QStringLiteral("GRPUSR"),
                                 QStringLiteral("USR=") + QuotedUser())) {
        QStringList ids;
        for (; !groups->eof(); groups->next())
            ids.append(QString::number(groups->fields().at(0)->asInteger()));
        // An empty group list skips the lookup, as "IN ()" would not be valid SQL.
        if (!ids.isEmpty() &&
            !LookupString(QStringLiteral("LB"), QStringLiteral("GRPRGT"), QStringLiteral("SFRGT"),
                          QStringLiteral("SFRGT='090' and IDGRP IN (") + ids.join(QStringLiteral(", ")) +
                              QLatin1Char(')'))
                 .isEmpty())
            return true;
    }
    ShowError(QStringLiteral("Ni pravice za vnos (Porocila vnos)."));
    return false;
}

bool TD::IsReportAllowed(const QString &id) const
{
    // NotAllowed is a ';'-separated list matched with a ';' on both sides: with ";5;12;" report 12
    // is refused and 1 allowed, while a first or last id without its outer ';' never matches.
    return !NotAllowed.contains(QLatin1Char(';') + id + QLatin1Char(';')) && !DeniedReports.contains(id);
}

void TD::LoadDeniedReports()
{
    // Without a user the list is left as it was, not cleared.
    if (User.isEmpty())
        return;
    DeniedReports.clear();
    // Appends each report id once; a query that could not be opened (null) adds nothing.
    const auto add = [this](TLangQuery *q) {
        for (; q && !q->eof(); q->next()) {
            const QString id = q->fields().at(0)->asString();
            if (!DeniedReports.contains(id))
                DeniedReports.append(id);
        }
    };
    // Report denials come from right '220', given to the user directly and through groups.
    add(OpenSelect(QStringLiteral("IDDATA"), QStringLiteral("RGTUSRDATA"),
                   QStringLiteral("SFRGT='220' AND USR=") + QuotedUser())
            .get());
    add(OpenSelect(QStringLiteral("B.IDDATA"),
                   QStringLiteral("GRPUSR A JOIN RGTGRPDATA B ON A.IDGRP=B.IDGRP"),
                   QStringLiteral("B.SFRGT='220' AND A.USR=") + QuotedUser())
            .get());
}

void TD::LoadNotAllowed()
{
    IniFile reportIni(ProgramFolder::file(QStringLiteral("Report.ini")));
    NotAllowed = reportIni.readString(QStringLiteral("REPORT"), QStringLiteral("NOT_ALLOWED"));
    // The key is emptied after reading, so the list applies to this start only.
    reportIni.writeString(QStringLiteral("REPORT"), QStringLiteral("NOT_ALLOWED"), QString());
}

void TD::LoadSequences()
{
    // The fields are added only on the first call; later calls reopen the same query.
    if (!qOvoSeqIDNAME) {
        qOvoSeq.setSql(QStringLiteral("SELECT IdName, SeqName FROM OVOSEQ ORDER BY IdName"));
        qOvoSeq.addField(std::make_unique<Field>(QStringLiteral("IDNAME"), FieldType::FixedChar, 50),
                         &qOvoSeqIDNAME);
        qOvoSeq.addField(std::make_unique<Field>(QStringLiteral("SEQNAME"), FieldType::FixedChar, 80),
                         &qOvoSeqSEQNAME);
    }
    qOvoSeq.open();
    for (; !qOvoSeq.eof(); qOvoSeq.next()) {
        // Names are trimmed and upper-cased so GetNewId finds them case-insensitively; for a
        // repeated name the first row read wins.
        TSeqData entry{qOvoSeqIDNAME->asString().trimmed().toUpper(), qOvoSeqSEQNAME->asString().trimmed()};
        if (!Sequences.contains(entry.IdName))
            Sequences.insert(entry.IdName, entry);
    }
    qOvoSeq.close();
}

void TD::LoadUserName()
{
    const QString person = LookupString(QStringLiteral("LB"), QStringLiteral("USR"), QStringLiteral("SFOSB"),
                                        QStringLiteral("USR=") + QuotedUser());
    if (person.isEmpty())
        return;
    // The person id goes into the where clause unquoted.
    const QString where = QStringLiteral("SFOSB=") + person;
    const QString first =
        LookupString(QStringLiteral("LB"), QStringLiteral("OSB"), QStringLiteral("IME"), where);
    const QString last =
        LookupString(QStringLiteral("LB"), QStringLiteral("OSB"), QStringLiteral("NZV"), where);
    // Trimmed, so a missing first or last name leaves no stray space; both missing leave an empty
    // name.
    UserFullName = (first + QLatin1Char(' ') + last).trimmed();
}

qint64 TD::GetNewId(const QString &name)
{
    const QString key = name.toUpper();
    // A sequence listed in OVOSEQ comes first, then the fixed ACT sequence, and any other name
    // falls back to table ID.
    if (Sequences.contains(key))
        return NextSequenceValue(Sequences.value(key).SeqName);
    if (key == QLatin1String("IDACT")) {
        qId.setSql(Dialect == QLatin1String("DB2")
                       ? QStringLiteral("SELECT NEXT VALUE FOR ACT_IDACT_SEQ FROM SYSIBM.SYSDUMMY1")
                       : QStringLiteral("SELECT ACT_IDACT_SEQ.NEXTVAL FROM dual"));
        qint64 id = 0;
        try {
            qId.open();
            id = qId.fields().at(0)->asInteger();
        } catch (const std::exception &) {
            qId.close();
            // The original error is dropped; only this fixed text reaches the caller.
            throw EDatabaseError(QStringLiteral("Napaka pri sekvenci ACT_IDACT_SEQ !"));
        }
        qId.close();
        return id;
    }
    return NextIdFromTable(name);
}

qint64 TD::NextIdFromTable(const QString &name)
{
    // Example: the column holds 41, so 42 is written only where it still holds 41; if another
    // program wrote 42 first, no row changes and the loop reads again. A NULL column gives 1,
    // written only where it is still NULL.
    requireIdentifier(name);
    // Another program may take the value between our read and our update;
    // the conditional update then changes no row and we read again.
    constexpr int attempts = 50;
    int affected = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        qId.setSql(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ID WHERE Id = 1"));
        qint64 result = 0;
        try {
            qId.open();
            // A missing row with Id 1 throws at once instead of being retried.
            if (qId.isEmpty())
                throw EDatabaseError(QStringLiteral("Napaka pri posodabljanju zapisa v tabeli ID. Polje: ") +
                                     name + QStringLiteral(", RowsAffected: 0"));
            Field *column = qId.fields().at(0);
            const bool wasNull = column->isNull();
            const qint64 old = wasNull ? 0 : column->asInteger();
            result = old + 1;
            if (wasNull) {
                uId.setSql(QStringLiteral("UPDATE ID SET ") + name +
                           QStringLiteral(" = :New WHERE Id = 1 AND ") + name + QStringLiteral(" IS NULL"));
            } else {
                uId.setSql(QStringLiteral("UPDATE ID SET ") + name +
                           QStringLiteral(" = :New WHERE Id = 1 AND ") + name + QStringLiteral(" = :Old"));
                uId.setParam(QStringLiteral("Old"), old);
            }
            uId.setParam(QStringLiteral("New"), result);
            uId.execSql();
            affected = uId.rowsAffected();
        } catch (...) {
            qId.close();
            throw;
        }
        qId.close();
        if (affected == 1)
            return result;
        // Waits 1 to 7 ms, growing with the attempt and starting over after seven, so competing
        // programs fall out of step.
        QThread::msleep(1 + attempt % 7);
    }
    // After 50 lost attempts the error reports the last row count, normally 0.
    throw EDatabaseError(QStringLiteral("Napaka pri posodabljanju zapisa v tabeli ID. Polje: ") + name +
                         QStringLiteral(", RowsAffected: ") + QString::number(affected));
}

qint64 TD::NextSequenceValue(const QString &sequence)
{
    // DB2 and Oracle ask for the next value with different syntax; both name the column NewId.
    qIdSeq.setSql(Dialect == QLatin1String("DB2")
                      ? QStringLiteral("SELECT NEXTVAL FOR ") + sequence +
                            QStringLiteral(" AS NewId FROM SYSIBM.SYSDUMMY1")
                      : QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL AS NewId FROM dual"));
    try {
        qIdSeq.open();
        const qint64 id = qIdSeq.fieldByName(QStringLiteral("NewId"))->asInteger();
        qIdSeq.close();
        return id;
    } catch (const EError &e) {
        qIdSeq.close();
        // The class name and sequence name are prefixed to both the shown and the logged message.
        const QString text = e.className() + QStringLiteral(": napaka pri sekvenci ") + sequence +
                             QStringLiteral(". Sporočilo: ");
        throw EDatabaseError(text + e.message(), text + e.logMessage());
    }
}

void TD::OpenActivitySource(const QString &table, const QString &where)
{
    // The columns stay "*" as set in create; only the source table and filter change.
    if (Act.active())
        Act.close();
    Act.setFromClause(table);
    Act.setWhereClause(where);
    Act.Select();
}

void TD::CloseActivitySource()
{
    Act.close();
}

void TD::LogActivity(DataSet &dataSet, const QString &code, const QString &keyField, const QString &table)
{
    // Closes the activity table on every exit, including the exceptions below.
    struct Closer
    {
        Table &table;
        ~Closer() { table.close(); }
    } closer{bAct};
    bAct.open();
    bAct.append();
    // A column that ACT lacks is skipped without error.
    const auto set = [this](const char *column, const QVariant &value) {
        if (Field *f = bAct.findField(QLatin1String(column)))
            f->setValue(value);
    };
    set("SfAct", code);
    set("Db", DB.aliasName());
    set("Tbl", table);
    set("Usr", User);
    set("Cmp", ComputerName); // only where ACT has the column
    set("Cas", QDateTime::currentDateTime());
    set("Id", dataSet.fieldByName(keyField)->asString());
    set("SfApp", QStringLiteral("I"));
    const QString organisation = LookupString(QStringLiteral("LB"), QStringLiteral("USR"),
                                              QStringLiteral("SFORG"), QStringLiteral("USR=") + QuotedUser());
    // The organisation is written as a number; a text that is not a number becomes 0.
    if (!organisation.isEmpty())
        set("SfOrg", organisation.toLongLong());
    // These key columns are copied only when the data set has them and they are not null.
    for (const char *column : {"SfVp", "SfDog", "IdPog"}) {
        const Field *f = dataSet.findField(QLatin1String(column));
        if (f && !f->isNull())
            set(column, f->asInteger());
    }
    if (const Field *dan = dataSet.findField(QStringLiteral("Dan")); dan && !dan->isNull())
        set("Dan", dan->asDateTime());
    QString content;
    // Every field as "value#|name#|", e.g. a field Id holding 7 adds "7#|Id#|".
    for (const Field *f : dataSet.fields())
        content += f->asString() + QStringLiteral("#|") + f->fieldName() + QStringLiteral("#|");
    set("Cnt", content);
    // An exception from GetNewId leaves the row unposted; the closer still closes the table.
    const qint64 id = GetNewId(QStringLiteral("IdAct"));
    try {
        set("IdAct", id);
    } catch (const std::exception &) {
        // The id is not essential to the row.
    }
    bAct.post();
}

void TD::PrepareSignatures(const QString &organisation)
{
    const QString left = ReportDir + QStringLiteral("Podpisnik_levi.bmp");
    const QString right = ReportDir + QStringLiteral("Podpisnik_desni.bmp");
    // The previous signatures are removed first, since QFile::copy does not overwrite; an empty
    // organisation leaves no signatures.
    QFile::remove(left);
    QFile::remove(right);
    if (organisation.isEmpty())
        return;
    const QString leftSource =
        ReportDir + QStringLiteral("PodpisnikL_") + organisation + QStringLiteral(".bmp");
    const QString rightSource =
        ReportDir + QStringLiteral("PodpisnikD_") + organisation + QStringLiteral(".bmp");
    if (QFileInfo::exists(leftSource))
        QFile::copy(leftSource, left);
    if (QFileInfo::exists(rightSource))
        QFile::copy(rightSource, right);
}

QString TD::DeliveryCaption(const QString &code, QComboBox *dropDown)
{
    // The combo box receives all four items on each call; the caption is the text of the matching
    // code, empty for any other code.
    static const std::pair<const char *, const char *> items[] = {{"POSTA_DA", "Pošta - Pošlji"},
                                                                  {"POSTA_NE", "Pošta - Ne Pošlji"},
                                                                  {"EMAIL_DA", "Email - Pošlji"},
                                                                  {"EMAIL_NE", "Email - Ne Pošlji"}};
    QString caption;
    for (const auto &[value, text] : items) {
        if (dropDown)
            dropDown->addItem(QString::fromUtf8(text), QString::fromLatin1(value));
        if (code == QLatin1String(value))
            caption = QString::fromUtf8(text);
    }
    return caption;
}

void TD::ApplyFieldDictionary(DataSet &dataSet) const
{
    fld.apply(dataSet);
}

void TD::SaveAliasInfo()
{
    QStringList lines;
    // The file as it is now, which may differ from what the open connection uses.
    for (const QString &line : Database::readAliasParameters(DB.aliasName())) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Any key containing "PASSWORD" in any case has its value hidden; a line starting with '='
        // is kept as it is.
        const bool secret = eq > 0 && line.left(eq).contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
        lines.append(secret ? line.left(eq + 1) + HiddenPassword : line);
    }
    lines.append(CommandLine);
    QFile file(ProgramFolder::file(QStringLiteral("Bde.txt")));
    // The file is rewritten on each call; one that cannot be opened throws EInOutError.
    if (!OpenLogFile(file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw EInOutError(
            QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(file.fileName(), file.errorString()));
    for (const QString &line : lines)
        file.write((line + QLatin1Char('\n')).toUtf8());
}

void TD::StartTransaction()
{
    DB.startTransaction();
}

void TD::Commit()
{
    DB.commit();
}

void TD::Rollback()
{
    DB.rollback();
}

void TD::UpdateReportFiles()
{
    const QString installDir = windowsPath(
        LookupString(QStringLiteral("LB"), QStringLiteral("INI"), QStringLiteral("InstallDir"), QString()));
    // Without an install folder in INI nothing is updated.
    if (installDir.trimmed().isEmpty())
        return;
    // Example: an install folder "C:/App/Bin/" is tried as "C:/App/Bin/Update/", then as
    // "C:/App/Update/"; neither existing leaves the files as they are.
    QString folder = withSlash(installDir) + QStringLiteral("Update/");
    if (!QFileInfo(folder).isDir()) {
        QString parent = installDir;
        // Trailing slashes are removed so the path taken is the parent folder, not the install
        // folder itself.
        while (parent.endsWith(QLatin1Char('/')))
            parent.chop(1);
        folder = withSlash(QFileInfo(parent).path()) + QStringLiteral("Update/");
        if (!QFileInfo(folder).isDir())
            return;
    }
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // Events are handled per file so the window stays responsive during a long copy.
        QCoreApplication::processEvents();
        const QString upper = entry.fileName().toUpper();
        // Folders, including recycle-bin folders, are skipped; only plain files are copied.
        if (upper == QLatin1String("RECYCLER") || upper == QLatin1String("RECYCLED") || entry.isDir())
            continue;
        CopyIfChanged(ReportDir + entry.fileName(), folder + entry.fileName());
    }
}

void TD::CopyIfChanged(const QString &local, const QString &server)
{
    const auto timeOf = [](const QString &path) {
        const QFileInfo info(path);
        return info.isReadable() ? info.lastModified() : QDateTime();
    };
    const QDateTime serverTime = timeOf(server);
    // An unreadable timestamp is reported but does not stop the copy.
    if (!serverTime.isValid())
        ShowError(QStringLiteral("Error reading server file timestamp.") + QLatin1Char('\r') + server);
    const bool localExists = QFileInfo::exists(local);
    QDateTime localTime;
    if (localExists) {
        localTime = timeOf(local);
        if (!localTime.isValid())
            ShowError(QStringLiteral("Error reading local file timestamp.") + QLatin1Char('\r') + local);
    }
    // Equal modification times mean the file is current and nothing is copied.
    if (localExists && localTime.isValid() && localTime == serverTime)
        return;
    if (localExists) {
        // A read-only local file is made writable so it can be removed, since QFile::copy does not
        // overwrite.
        QFile::setPermissions(local,
                              QFile::permissions(local) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(local);
    }
    QFile source(server);
    if (!source.copy(local)) {
        ShowError(QStringLiteral("Error copying file ") + local + QLatin1Char('\r') + source.errorString());
        return;
    }
    // A copy keeps the server's time, so the next start sees the files as equal.
    QFile copied(local);
    // Setting the time needs an open file.
    if (serverTime.isValid() && copied.open(QIODevice::ReadWrite))
        copied.setFileTime(serverTime, QFileDevice::FileModificationTime);
}

QString TD::ReadFileVersion(const QString &key)
{
    constexpr int limit = 4096;
    // A version resource over 4096 bytes throws instead of being read.
    if (VersionInfo::resourceSize() > limit)
        throw EError(QStringLiteral("Version resource exceeds %1 bytes !").arg(limit));
    return VersionInfo::value(key);
}
