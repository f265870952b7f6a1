/*
 * Keeps a ledger of report delivery runs in three tables of the "LB" database: RPT_RUN holds one
 * row per run, RPT_RUN_POG one work row per contract, and RPT_DELIVERY one row per contract and
 * channel. open finds or creates the run for a key under an exclusive lock and lets plan add the
 * rows that are missing. Each worker then takes contracts one at a time with claim, records each
 * channel's progress with mark or markAll, and gives the contract up with release. Whoever wins
 * takeFinish can end the run with close, which tallies the states. On PostgreSQL, advisory locks
 * tell whether a worker is still alive, and SHA-256 sums of archived PDFs let a later copy be
 * checked against the one that was sent.
 */
#include "batch/DeliveryLedger.h"

#include "base/Errors.h"
#include "data/Database.h"
#include "shell/Data.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <csignal>
#include <cstring>

// These texts are what the STATE columns hold. Sending, Uncertain, Done, Failed and Skipped are
// used here on delivery rows, Running and Finished on runs, and Open and Closed on a contract's
// work row.
const QString DeliveryLedger::Planned = QStringLiteral("planned");
const QString DeliveryLedger::Sending = QStringLiteral("sending");
const QString DeliveryLedger::Done = QStringLiteral("done");
const QString DeliveryLedger::Failed = QStringLiteral("failed");
const QString DeliveryLedger::Skipped = QStringLiteral("skipped");
const QString DeliveryLedger::Uncertain = QStringLiteral("uncertain");
const QString DeliveryLedger::Running = QStringLiteral("running");
const QString DeliveryLedger::Finished = QStringLiteral("finished");
const QString DeliveryLedger::Stopped = QStringLiteral("stopped");
const QString DeliveryLedger::Open = QStringLiteral("open");
// Closed is the same text as Done. It is only written to RPT_RUN_POG, and the queries there test
// only for Open, so the two never get mixed up in a query.
const QString DeliveryLedger::Closed = QStringLiteral("done");

namespace {

// Every statement in this file goes through this one connection, so a transaction started on it
// covers all the work done inside it.
Database &db()
{
    return Database::require(QStringLiteral("LB"));
}

// The columns' sizes on a server that enforces them.
QString fit(const QString &text, int size)
{
    // Keeps text within a column's size. With size 50, a 60-character name becomes its first 49
    // characters plus an ellipsis, 50 in all; text of exactly 50 characters is left as it is.
    return text.size() <= size ? text : text.left(size - 1) + QChar(0x2026);
}

QVariant dateOrNull(const QDate &date)
{
    // An invalid date becomes a null QVariant typed as QDate, so the column is bound as NULL
    // rather than as an invalid value.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// The order of these columns is the order of the indexes read in delivery(), so a change to one
// has to be made in the other too.
const QString DeliveryColumns = QStringLiteral(
    "IDRUN, IDPOG, NZV, REFSTR, ZAPST, CHANNEL, STATE, REASON, RECIPIENTS, ADDRESS_SOURCE, SMTP_REPLY, "
    "CHANGED, PDF_SHA256, IDRPTHST");

// channelFromName throws on channel text it does not know, so one bad row makes the whole read
// fail.
DeliveryLedger::Delivery delivery(const QSqlQuery &q)
{
    DeliveryLedger::Delivery d;
    d.run = q.value(0).toLongLong();
    d.contract = q.value(1).toLongLong();
    d.name = q.value(2).toString();
    d.reference = q.value(3).toString();
    d.order = q.value(4).toInt();
    d.channel = DeliveryLedger::channelFromName(q.value(5).toString());
    d.state = q.value(6).toString();
    d.reason = q.value(7).toString();
    d.recipients = q.value(8).toString();
    d.addressSource = q.value(9).toString();
    d.reply = q.value(10).toString();
    d.changed = q.value(11).toDateTime();
    d.sha256 = q.value(12).toString();
    d.historyRow = q.value(13).toLongLong();
    return d;
}

// The order of these columns matches the indexes read in run().
const QString RunColumns =
    QStringLiteral("IDRUN, IDREPORT, DAN, DANDO, AKTIVNOSTI, COMPUTER, USERNAME, STARTED, "
                   "ENDED, STATE, CONTRACTS, DONE_COUNT, FAILED_COUNT, SKIPPED_COUNT, "
                   "UNCERTAIN_COUNT");

DeliveryLedger::Run run(const QSqlQuery &q)
{
    DeliveryLedger::Run r;
    r.id = q.value(0).toLongLong();
    // The key is built from IDREPORT, DAN, DANDO and AKTIVNOSTI, in the order of RunKey's fields
    // kind, dan, danDo and activities.
    r.key = {q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate(), q.value(4).toString()};
    r.computer = q.value(5).toString();
    r.user = q.value(6).toString();
    r.started = q.value(7).toDateTime();
    r.ended = q.value(8).toDateTime();
    r.state = q.value(9).toString();
    r.contracts = q.value(10).toInt();
    r.done = q.value(11).toInt();
    r.failed = q.value(12).toInt();
    r.skipped = q.value(13).toInt();
    r.uncertain = q.value(14).toInt();
    return r;
}

// Commits the work of a scope, or rolls it back when the scope ends by an exception.
class Transaction
{
public:
    Transaction() { db().startTransaction(); }
    ~Transaction()
    {
        // The rollback only happens when commit() was never reached, which is the case when the
        // scope is left by an exception.
        if (!m_done)
            try {
                db().rollback();
            } catch (const std::exception &) {
                // The error that ended the scope is the one to report.
            }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit()
    {
        db().commit();
        m_done = true;
    }

private:
    bool m_done = false;
};

} // namespace

const QList<DeliveryLedger::Channel> &DeliveryLedger::channels()
{
    // channelFromName searches this list, so a channel that is not listed here cannot be read back
    // from the database.
    static const QList<Channel> all{Channel::Archive, Channel::Email, Channel::Paper, Channel::PrintHouse};
    return all;
}

QString DeliveryLedger::channelName(Channel channel)
{
    switch (channel) {
    case Channel::Archive:
        return QStringLiteral("archive");
    case Channel::Email:
        return QStringLiteral("email");
    case Channel::Paper:
        return QStringLiteral("paper");
    case Channel::PrintHouse:
        return QStringLiteral("printhouse");
    }
    return QString();
}

DeliveryLedger::Channel DeliveryLedger::channelFromName(const QString &name)
{
    // The name is trimmed but its case must match exactly: " email " reads as Email, while "Email"
    // throws.
    for (Channel c : channels())
        if (channelName(c) == name.trimmed())
            return c;
    throw EError(QStringLiteral("Neznan kanal dostave: ") + name);
}

// Finds the newest run with this key that is not finished, or inserts a new one. It then plans
// rows on it and commits everything in one transaction. Any exception rolls the transaction back
// and is rethrown, so a failed open leaves no half-made run behind.
DeliveryLedger::Opened DeliveryLedger::open(const RunKey &key, const QString &computer, const QString &user,
                                            const std::function<QList<Delivery>()> &planner, bool generate)
{
    Opened opened;
    // Workers that start together make one run: the first one plans it, the others join.
    db().startExclusiveTransaction(RunLockKey);
    try {
        // An open range needs "IS NULL", because "= NULL" is never true. For the same reason the
        // DANDO parameter is only bound when the date is valid.
        const QString danDo =
            key.danDo.isValid() ? QStringLiteral("DANDO = :DANDO") : QStringLiteral("DANDO IS NULL");
        DbParams params{{QStringLiteral("IDREPORT"), key.kind.trimmed()},
                        {QStringLiteral("DAN"), dateOrNull(key.dan)},
                        {QStringLiteral("AKTIVNOSTI"), key.activities},
                        {QStringLiteral("FINISHED"), Finished}};
        if (key.danDo.isValid())
            params << DbParam{QStringLiteral("DANDO"), key.danDo};
        {
            QSqlQuery q = db().execute(
                QStringLiteral("SELECT MAX(IDRUN) FROM RPT_RUN WHERE IDREPORT = :IDREPORT AND "
                               "DAN = :DAN AND ") +
                    danDo + QStringLiteral(" AND AKTIVNOSTI = :AKTIVNOSTI AND STATE <> :FINISHED"),
                params);
            // MAX gives one row with NULL when nothing matches, and that NULL reads as 0, which
            // sends the code down the new-run path.
            if (q.next())
                opened.run = q.value(0).toLongLong();
        }
        const QDateTime now = QDateTime::currentDateTime();
        if (opened.run != 0) {
            opened.resumed = true;
            QStringList holders;
            for (QSqlQuery q =
                     db().execute(QStringLiteral("SELECT DISTINCT WORKER FROM RPT_RUN_POG WHERE IDRUN = "
                                                 ":IDRUN AND STATE = :OPEN AND WORKER IS NOT NULL"),
                                  {{QStringLiteral("IDRUN"), opened.run}, {QStringLiteral("OPEN"), Open}});
                 q.next();)
                holders << q.value(0).toString();
            for (const QString &holder : std::as_const(holders))
                opened.othersWorking = opened.othersWorking || workerAlive(holder, computer);
            // A resumed run is marked running again and its end is cleared, which lets takeFinish
            // set the end once more.
            db().execute(
                QStringLiteral("UPDATE RPT_RUN SET STATE = :RUNNING, ENDED = NULL WHERE IDRUN = :IDRUN"),
                {{QStringLiteral("RUNNING"), Running}, {QStringLiteral("IDRUN"), opened.run}});
        } else {
            opened.run = D->GetNewId(QStringLiteral("IDRUN"));
            // A new run starts with all its counters at zero; close fills them in at the end.
            db().execute(
                QStringLiteral(
                    "INSERT INTO RPT_RUN (IDRUN, IDREPORT, DAN, DANDO, AKTIVNOSTI, COMPUTER, USERNAME, "
                    "STARTED, STATE, CONTRACTS, DONE_COUNT, FAILED_COUNT, SKIPPED_COUNT, "
                    "UNCERTAIN_COUNT) VALUES (:IDRUN, :IDREPORT, :DAN, :DANDO, :AKTIVNOSTI, "
                    ":COMPUTER, :USERNAME, :STARTED, :STATE, 0, 0, 0, 0, 0)"),
                {{QStringLiteral("IDRUN"), opened.run},
                 {QStringLiteral("IDREPORT"), key.kind.trimmed()},
                 {QStringLiteral("DAN"), dateOrNull(key.dan)},
                 {QStringLiteral("DANDO"), dateOrNull(key.danDo)},
                 {QStringLiteral("AKTIVNOSTI"), key.activities},
                 {QStringLiteral("COMPUTER"), fit(computer, 50)},
                 {QStringLiteral("USERNAME"), fit(user, 50)},
                 {QStringLiteral("STARTED"), now},
                 {QStringLiteral("STATE"), Running}});
        }
        // The planner is called on both paths. A resumed run therefore gets rows for any contracts
        // or channels it does not have yet, while the rows it already has keep their states.
        plan(opened.run, planner(), generate);
        db().commit();
    } catch (...) {
        try {
            db().rollback();
        } catch (const std::exception &) {
            // The error that ended the transaction is the one to report.
        }
        throw;
    }
    return opened;
}

namespace {
// Rows of one table written a hundred to a statement: a plan has a few rows per contract.
class RowBatch
{
public:
    // Parameters are named R<row>_<column>, so the third row's second column binds as ":R2_1". The
    // destructor does not flush, so the caller must call flush() after the last add, or fewer than
    // 100 trailing rows would never be written.
    RowBatch(QString table, QStringList columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}
    ~RowBatch() = default;
    RowBatch(const RowBatch &) = delete;
    RowBatch &operator=(const RowBatch &) = delete;

    void add(const QVariantList &values)
    {
        QStringList markers;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString name = QStringLiteral("R%1_%2").arg(m_rows).arg(i);
            markers << QLatin1Char(':') + name;
            // A value missing from the list becomes an empty QVariant for its column.
            m_params << DbParam{name, values.value(i)};
        }
        m_values << QLatin1Char('(') + markers.join(QStringLiteral(", ")) + QLatin1Char(')');
        // When a statement reaches 100 rows it is written at once, which keeps the number of
        // parameters in each INSERT bounded.
        if (++m_rows == 100)
            flush();
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        db().execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(QStringLiteral(", "))) +
                m_values.join(QStringLiteral(", ")),
            m_params);
        // The row counter is reset here so that parameter names start again at R0 in the next
        // statement.
        m_rows = 0;
        m_values.clear();
        m_params.clear();
    }

private:
    QString m_table;
    QStringList m_columns;
    int m_rows = 0;
    QStringList m_values;
    DbParams m_params;
};
} // namespace

// Adds only the delivery rows the run does not have yet, keyed by contract and channel, plus one
// work row for each contract that has none. With generate false, the new work rows are created
// already Closed, so claim never hands them out.
void DeliveryLedger::plan(qint64 run, const QList<Delivery> &deliveries, bool generate)
{
    QSet<QString> present;
    QSet<qint64> contracts;
    for (QSqlQuery q =
             db().execute(QStringLiteral("SELECT IDPOG, CHANNEL FROM RPT_DELIVERY WHERE IDRUN = :IDRUN"),
                          {{QStringLiteral("IDRUN"), run}});
         q.next();) {
        present.insert(q.value(0).toString() + QLatin1Char('/') + q.value(1).toString());
        contracts.insert(q.value(0).toLongLong());
    }
    const QDateTime now = QDateTime::currentDateTime();
    RowBatch rows(QStringLiteral("RPT_DELIVERY"),
                  QStringLiteral("IDRUN, IDPOG, NZV, REFSTR, ZAPST, CHANNEL, STATE, REASON, RECIPIENTS, "
                                 "ADDRESS_SOURCE, CHANGED")
                      .split(QStringLiteral(", ")));
    RowBatch work(QStringLiteral("RPT_RUN_POG"), {QStringLiteral("IDRUN"), QStringLiteral("IDPOG"),
                                                  QStringLiteral("ZAPST"), QStringLiteral("STATE")});
    for (const Delivery &d : deliveries) {
        const QString name = channelName(d.channel);
        if (!present.contains(QString::number(d.contract) + QLatin1Char('/') + name))
            rows.add({run, d.contract, fit(d.name, 100), fit(d.reference, 50), d.order, name, d.state,
                      fit(d.reason, 500), fit(d.recipients, 250), fit(d.addressSource, 100), now});
        // The set already holds the contracts that were there before, so a resumed run gets no
        // second work row. The first delivery of a new contract supplies that work row's ZAPST.
        if (!contracts.contains(d.contract)) {
            contracts.insert(d.contract);
            // Without reports to prepare a contract has nothing for a worker to do.
            work.add({run, d.contract, d.order, generate ? Open : Closed});
        }
    }
    // Both flushes are needed to write the last, partly filled statements.
    rows.flush();
    work.flush();
}

QString DeliveryLedger::workerName(const QString &computer)
{
    // A worker's name is "computer:pid", for example "PC1:4242". workerAlive splits it at the last
    // colon.
    return computer + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
}

namespace {
qint64 workerKey(const QString &worker)
{
    // The first eight bytes of the name's SHA-1 digest, read in the machine's byte order, give the
    // advisory-lock key. The same name therefore always yields the same key.
    const QByteArray digest = QCryptographicHash::hash(worker.toUtf8(), QCryptographicHash::Sha1);
    qint64 key = 0;
    std::memcpy(&key, digest.constData(), sizeof key);
    return key;
}
} // namespace

// The lock is taken for the session, so it lasts until retireWorker or until the connection
// closes. On an embedded database nothing happens here.
void DeliveryLedger::announceWorker(const QString &worker)
{
    // On a server the worker's lock tells the others it lives; the server lets it go with the connection.
    if (db().postgreSql())
        db().execute(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(workerKey(worker)));
}

void DeliveryLedger::retireWorker(const QString &worker)
{
    if (db().postgreSql())
        db().execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(workerKey(worker)));
}

// On this computer, kill with signal 0 tests whether the process exists, and EPERM means it exists
// but belongs to someone else. A pid that is not a number, or that is 0 or less, counts as dead. A
// name without a colon, or one from another computer, falls through to the lock test.
bool DeliveryLedger::workerAlive(const QString &worker, const QString &computer)
{
    const qsizetype colon = worker.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && worker.left(colon) == computer) {
        bool number = false;
        const qint64 pid = worker.mid(colon + 1).toLongLong(&number);
        if (!number || pid <= 0)
            return false;
        return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
    }
    if (!db().postgreSql())
        return true; // another computer on an embedded database cannot be asked
    const qint64 key = workerKey(worker);
    // If the lock can be taken, nobody holds it, so the worker is gone. The probe lets go of the
    // lock straight away so that it does not itself look like a live worker.
    QSqlQuery q = db().execute(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(key));
    const bool got = q.next() && q.value(0).toBool();
    // The result is closed before any further statement runs on the connection.
    q.finish();
    if (got)
        db().execute(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(key));
    return !got;
}

// Makes at most two attempts. If the first finds no free open contract, the contracts held by dead
// workers, and by this worker itself, are set free and one more attempt is made. For example,
// contracts held by a dead "PC2:77" are released and taken in the second round. If nothing was
// released, the search stops with contract 0.
DeliveryLedger::Claim DeliveryLedger::claim(qint64 run, const QString &worker, const QString &computer)
{
    Claim claim;
    for (int round = 0; round < 2 && claim.contract == 0; ++round) {
        const bool server = db().postgreSql();
        // Without a server, an exclusive transaction under ClaimLockKey makes claims take turns.
        // On the server, the single UPDATE with SKIP LOCKED is enough.
        if (!server)
            db().startExclusiveTransaction(ClaimLockKey);
        try {
            // The next open contract nobody has, in the run's order; on the server a row another worker
            // is taking at this moment is passed over instead of waited for.
            QSqlQuery q = db().execute(
                QStringLiteral(
                    "UPDATE RPT_RUN_POG SET WORKER = :WORKER WHERE IDRUN = :IDRUN AND IDPOG = "
                    "(SELECT IDPOG FROM RPT_RUN_POG WHERE IDRUN = :IDRUN AND STATE = :OPEN AND WORKER "
                    "IS NULL ORDER BY ZAPST, IDPOG LIMIT 1") +
                    (server ? QStringLiteral(" FOR UPDATE SKIP LOCKED") : QString()) +
                    QStringLiteral(") RETURNING IDPOG"),
                {{QStringLiteral("WORKER"), fit(worker, 100)},
                 {QStringLiteral("IDRUN"), run},
                 {QStringLiteral("OPEN"), Open}});
            if (q.next())
                claim.contract = q.value(0).toLongLong();
            q.finish();
            if (!server)
                db().commit();
        } catch (...) {
            if (!server)
                try {
                    db().rollback();
                } catch (const std::exception &) {
                    // The error that ended the transaction is the one to report.
                }
            throw;
        }
        if (claim.contract != 0)
            break;
        // Contracts held by workers that are gone go back to the pool.
        QStringList holders;
        for (QSqlQuery q =
                 db().execute(QStringLiteral("SELECT DISTINCT WORKER FROM RPT_RUN_POG WHERE IDRUN = "
                                             ":IDRUN AND STATE = :OPEN AND WORKER IS NOT NULL"),
                              {{QStringLiteral("IDRUN"), run}, {QStringLiteral("OPEN"), Open}});
             q.next();)
            holders << q.value(0).toString();
        bool released = false;
        for (const QString &holder : std::as_const(holders)) {
            // The worker's own name is never treated as alive, so contracts it still holds from an
            // earlier claim go back to the pool along with those of dead workers.
            if (holder != worker && workerAlive(holder, computer)) {
                claim.othersWorking = true;
                continue;
            }
            db().execute(
                QStringLiteral("UPDATE RPT_RUN_POG SET WORKER = NULL WHERE IDRUN = :IDRUN AND WORKER = "
                               ":WORKER AND STATE = :OPEN"),
                {{QStringLiteral("IDRUN"), run},
                 {QStringLiteral("WORKER"), holder},
                 {QStringLiteral("OPEN"), Open}});
            released = true;
        }
        if (!released)
            break;
    }
    // If no contract was taken, the claim only reports whether other workers are still busy.
    if (claim.contract == 0)
        return claim;
    // A mail that was on its way when its worker stopped may or may not have reached the server.
    for (QSqlQuery q = db().execute(
             QStringLiteral(
                 "UPDATE RPT_DELIVERY SET STATE = :UNCERTAIN, CHANGED = :NOW, REASON = :REASON WHERE "
                 "IDRUN = :IDRUN AND IDPOG = :IDPOG AND STATE = :SENDING RETURNING ") +
                 DeliveryColumns,
             {{QStringLiteral("UNCERTAIN"), Uncertain},
              {QStringLiteral("NOW"), QDateTime::currentDateTime()},
              {QStringLiteral("REASON"),
               QStringLiteral("Obdelava se je prekinila med pošiljanjem; ali je strežnik "
                              "sporočilo sprejel, ni znano.")},
              {QStringLiteral("IDRUN"), run},
              {QStringLiteral("IDPOG"), claim.contract},
              {QStringLiteral("SENDING"), Sending}});
         q.next();)
        claim.uncertain << delivery(q);
    return claim;
}

// Only the work row is closed; the contract's delivery rows keep whatever states they were given.
void DeliveryLedger::release(qint64 run, qint64 contract)
{
    db().execute(
        QStringLiteral("UPDATE RPT_RUN_POG SET STATE = :DONE WHERE IDRUN = :IDRUN AND IDPOG = :IDPOG"),
        {{QStringLiteral("DONE"), Closed},
         {QStringLiteral("IDRUN"), run},
         {QStringLiteral("IDPOG"), contract}});
}

// Setting ENDED makes the condition false for everyone after the first worker, so at most one
// caller gets true, and only once no contract is left open.
bool DeliveryLedger::takeFinish(qint64 run)
{
    // One worker wins: the first whose update finds the run without open contracts and without an end.
    QSqlQuery q = db().execute(
        QStringLiteral(
            "UPDATE RPT_RUN SET ENDED = :NOW WHERE IDRUN = :IDRUN AND ENDED IS NULL AND NOT EXISTS "
            "(SELECT 1 FROM RPT_RUN_POG WHERE IDRUN = :IDRUN AND STATE = :OPEN)"),
        {{QStringLiteral("NOW"), QDateTime::currentDateTime()},
         {QStringLiteral("IDRUN"), run},
         {QStringLiteral("OPEN"), Open}});
    return q.numRowsAffected() == 1;
}

// The hash holds one row per channel. A second row for the same channel would replace the first,
// and plan never writes one.
QHash<DeliveryLedger::Channel, DeliveryLedger::Delivery> DeliveryLedger::contractRows(qint64 run,
                                                                                      qint64 contract)
{
    QHash<Channel, Delivery> out;
    for (QSqlQuery q =
             db().execute(QStringLiteral("SELECT ") + DeliveryColumns +
                              QStringLiteral(" FROM RPT_DELIVERY WHERE IDRUN = :IDRUN AND IDPOG = :IDPOG"),
                          {{QStringLiteral("IDRUN"), run}, {QStringLiteral("IDPOG"), contract}});
         q.next();) {
        const Delivery d = delivery(q);
        out.insert(d.channel, d);
    }
    return out;
}

QHash<qint64, QHash<DeliveryLedger::Channel, DeliveryLedger::Delivery>>
DeliveryLedger::rowsByContract(qint64 run)
{
    QHash<qint64, QHash<Channel, Delivery>> byContract;
    for (const Delivery &d : rows(run))
        byContract[d.contract].insert(d.channel, d);
    return byContract;
}

// The state filter is applied after reading, and an empty list keeps every row. The stable sort
// orders rows by ZAPST, then by contract, then by the Channel enumerator's value. A contract's
// channels therefore end up next to each other in a fixed order.
QList<DeliveryLedger::Delivery> DeliveryLedger::rows(qint64 run, const QStringList &states)
{
    QList<Delivery> out;
    for (QSqlQuery q =
             db().execute(QStringLiteral("SELECT ") + DeliveryColumns +
                              QStringLiteral(" FROM RPT_DELIVERY WHERE IDRUN = :IDRUN ORDER BY ZAPST, IDPOG"),
                          {{QStringLiteral("IDRUN"), run}});
         q.next();) {
        Delivery d = delivery(q);
        if (states.isEmpty() || states.contains(d.state))
            out << d;
    }
    // Channels in their order within a contract.
    std::stable_sort(out.begin(), out.end(), [](const Delivery &a, const Delivery &b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.contract != b.contract)
            return a.contract < b.contract;
        return int(a.channel) < int(b.channel);
    });
    return out;
}

// Only the state, the time, and the texts that are not empty are written, along with historyRow
// when it is not 0. A mark therefore never clears a reason, recipients or hash that was set
// earlier.
void DeliveryLedger::mark(qint64 run, qint64 contract, Channel channel, const Change &change)
{
    QString set = QStringLiteral("STATE = :STATE, CHANGED = :CHANGED");
    DbParams params{{QStringLiteral("STATE"), change.state},
                    {QStringLiteral("CHANGED"), QDateTime::currentDateTime()},
                    {QStringLiteral("IDRUN"), run},
                    {QStringLiteral("IDPOG"), contract},
                    {QStringLiteral("CHANNEL"), channelName(channel)}};
    // The column name doubles as the parameter's name, so "REASON" is written as "REASON =
    // :REASON".
    const auto add = [&](const char *column, const QString &value, int size) {
        if (value.isEmpty())
            return;
        const QString name = QString::fromLatin1(column);
        set += QStringLiteral(", %1 = :%1").arg(name);
        params << DbParam{name, fit(value, size)};
    };
    add("REASON", change.reason, 500);
    add("RECIPIENTS", change.recipients, 250);
    add("SMTP_REPLY", change.reply, 500);
    add("PDF_SHA256", change.sha256, 64);
    if (change.historyRow != 0) {
        set += QStringLiteral(", IDRPTHST = :IDRPTHST");
        params << DbParam{QStringLiteral("IDRPTHST"), change.historyRow};
    }
    const QString sql = QStringLiteral("UPDATE RPT_DELIVERY SET ") + set +
                        QStringLiteral(" WHERE IDRUN = :IDRUN AND IDPOG = :IDPOG AND CHANNEL = :CHANNEL");
    // A mail is on its way only once the ledger says so on disk: after any
    // crash a mail is then either known as sent, uncertain, or not sent at all.
    if (change.state == Sending)
        db().executeDurably(sql, params);
    else
        db().execute(sql, params);
}

// Moves every row of one channel in the run from the state "from" to the new state. Unlike mark,
// it always writes the reason, even when the reason is empty.
void DeliveryLedger::markAll(qint64 run, Channel channel, const QString &from, const Change &change)
{
    db().execute(
        QStringLiteral("UPDATE RPT_DELIVERY SET STATE = :STATE, CHANGED = :CHANGED, REASON = :REASON "
                       "WHERE IDRUN = :IDRUN AND CHANNEL = :CHANNEL AND STATE = :FROM"),
        {{QStringLiteral("STATE"), change.state},
         {QStringLiteral("CHANGED"), QDateTime::currentDateTime()},
         {QStringLiteral("REASON"), fit(change.reason, 500)},
         {QStringLiteral("IDRUN"), run},
         {QStringLiteral("CHANNEL"), channelName(channel)},
         {QStringLiteral("FROM"), from}});
}

// The counts come from the delivery rows, and CONTRACTS is the number of distinct contracts among
// them. Rows in states other than the four that are counted add to no counter.
void DeliveryLedger::close(qint64 run, const QString &state)
{
    QHash<QString, int> counts;
    QSet<qint64> contracts;
    for (const Delivery &d : rows(run)) {
        ++counts[d.state];
        contracts.insert(d.contract);
    }
    db().execute(QStringLiteral("UPDATE RPT_RUN SET STATE = :STATE, ENDED = :ENDED, CONTRACTS = :CONTRACTS, "
                                "DONE_COUNT = :DONE, FAILED_COUNT = :FAILED, SKIPPED_COUNT = :SKIPPED, "
                                "UNCERTAIN_COUNT = :UNCERTAIN WHERE IDRUN = :IDRUN"),
                 {{QStringLiteral("STATE"), state},
                  {QStringLiteral("ENDED"), QDateTime::currentDateTime()},
                  {QStringLiteral("CONTRACTS"), int(contracts.size())},
                  {QStringLiteral("DONE"), counts.value(Done)},
                  {QStringLiteral("FAILED"), counts.value(Failed)},
                  {QStringLiteral("SKIPPED"), counts.value(Skipped)},
                  {QStringLiteral("UNCERTAIN"), counts.value(Uncertain)},
                  {QStringLiteral("IDRUN"), run}});
}

DeliveryLedger::Run DeliveryLedger::find(qint64 id)
{
    QSqlQuery q = db().execute(QStringLiteral("SELECT ") + RunColumns +
                                   QStringLiteral(" FROM RPT_RUN WHERE IDRUN = :IDRUN"),
                               {{QStringLiteral("IDRUN"), id}});
    // A missing run throws rather than returning an empty Run.
    if (!q.next())
        throw EError(QStringLiteral("Obdelave %1 ni v evidenci dostave.").arg(id));
    return run(q);
}

QList<DeliveryLedger::Run> DeliveryLedger::runs(int limit)
{
    QList<Run> out;
    // Runs are read newest first, and reading stops once the limit is reached; a limit of 0 or
    // less gives an empty list.
    for (QSqlQuery q = db().execute(QStringLiteral("SELECT ") + RunColumns +
                                    QStringLiteral(" FROM RPT_RUN ORDER BY IDRUN DESC"));
         q.next() && out.size() < limit;)
        out << run(q);
    return out;
}

QString DeliveryLedger::archivedSha256(qint64 historyRow)
{
    // Takes the hash from the most recently changed archive delivery that is done for this history
    // row. With no such row the result is empty text.
    QSqlQuery q =
        db().execute(QStringLiteral("SELECT PDF_SHA256 FROM RPT_DELIVERY WHERE IDRPTHST = :IDRPTHST AND "
                                    "CHANNEL = :CHANNEL AND STATE = :DONE ORDER BY CHANGED DESC, IDRUN DESC"),
                     {{QStringLiteral("IDRPTHST"), historyRow},
                      {QStringLiteral("CHANNEL"), channelName(Channel::Archive)},
                      {QStringLiteral("DONE"), Done}});
    return q.next() ? q.value(0).toString() : QString();
}

QString DeliveryLedger::sha256(const QByteArray &bytes)
{
    // Gives 64 lower-case hex characters, which is exactly the size of the PDF_SHA256 column.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString DeliveryLedger::fileSha256(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty text.
    return file.open(QIODevice::ReadOnly) ? sha256(file.readAll()) : QString();
}

// Returns empty text when there is nothing to compare: no history row, no file, or no hash on
// record. It also returns empty text when the hashes match. Otherwise it returns a warning that
// shows both hashes. An unreadable file never matches a recorded hash, so it gets the warning,
// with a note in place of its hash.
QString DeliveryLedger::proofMismatch(qint64 historyRow, const QString &file)
{
    if (historyRow == 0 || file.isEmpty())
        return QString();
    const QString recorded = archivedSha256(historyRow);
    if (recorded.isEmpty())
        return QString();
    const QString actual = fileSha256(file);
    if (actual == recorded)
        return QString();
    return QStringLiteral("Opozorilo: PDF zapisa %1 se ne ujema s tistim, ki je bil arhiviran in poslan.\n"
                          "SHA-256 v evidenci dostave: %2\nSHA-256 izvlečenega PDF: %3")
        .arg(historyRow)
        .arg(recorded, actual.isEmpty() ? QStringLiteral("(datoteke ni mogoče prebrati)") : actual);
}
