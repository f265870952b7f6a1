#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The record of what an automatic preparation delivered: one row in RPT_RUN
// per run of a kind, days and activities, and one row in RPT_DELIVERY per
// contract and channel with its state, reason, recipients, the server's
// reply and the SHA-256 of the PDF. A run that did not finish is continued by
// the next run of the same kind, days and activities; what is done stays done.
class DeliveryLedger
{
public:
    enum class Channel { Archive, Email, Paper, PrintHouse };
    static const QList<Channel> &channels();
    static QString channelName(Channel channel);
    static Channel channelFromName(const QString &name);

    // States of a delivery.
    static const QString Planned, Sending, Done, Failed, Skipped, Uncertain;
    // States of a run.
    static const QString Running, Finished, Stopped;

    struct Delivery
    {
        qint64 run = 0;
        qint64 contract = 0;
        QString name;      // NZV, for the people who read the list
        QString reference; // the archive's reference text
        int order = 0;     // the contract's place in the run
        Channel channel = Channel::Archive;
        QString state;
        QString reason;
        QString recipients;
        QString addressSource;
        QString reply;
        QDateTime changed;
        QString sha256;
        qint64 historyRow = 0;
    };

    struct RunKey
    {
        QString kind;
        QDate dan;
        QDate danDo;
        QString activities;
    };

    struct Run
    {
        qint64 id = 0;
        RunKey key;
        QString computer;
        QString user;
        QDateTime started;
        QDateTime ended;
        QString state;
        int contracts = 0, done = 0, failed = 0, skipped = 0, uncertain = 0;
    };

    struct Opened
    {
        qint64 run = 0;
        bool resumed = false;       // a run of the key that had not finished
        bool othersWorking = false; // some of its contracts are held by workers
    };

    // Continues the newest run of this key that did not finish, or starts
    // one, and writes what the planner returns that the run does not have
    // yet: one transaction, which workers starting together take in turn.
    // Without generate the contracts are done from the start.
    static Opened open(const RunKey &key, const QString &computer, const QString &user,
                       const std::function<QList<Delivery>()> &planner, bool generate);

    // ---- Workers ----
    // States of a run's contract in RPT_RUN_POG.
    static const QString Open, Closed;
    // "COMPUTER:pid", the name of this process as a worker.
    static QString workerName(const QString &computer);
    // Makes the worker's life visible to the others (a server lock held
    // while the connection lives), and ends it.
    static void announceWorker(const QString &worker);
    static void retireWorker(const QString &worker);
    static bool workerAlive(const QString &worker, const QString &computer);
    struct Claim
    {
        qint64 contract = 0;        // 0: nothing left to take now
        bool othersWorking = false; // the rest is held by living workers
        QList<Delivery> uncertain;  // mails its last worker left on the way
    };
    // Takes the next open contract of the run that nobody has; contracts of
    // workers that are gone are taken back first.
    static Claim claim(qint64 run, const QString &worker, const QString &computer);
    // The contract is done, whatever its deliveries' states.
    static void release(qint64 run, qint64 contract);
    // True for exactly one caller, once every contract of the run is done:
    // that worker writes what is written once per run.
    static bool takeFinish(qint64 run);
    static QHash<Channel, Delivery> contractRows(qint64 run, qint64 contract);

    // Every row of the run, by contract and channel.
    static QHash<qint64, QHash<Channel, Delivery>> rowsByContract(qint64 run);
    // The rows of the run in the given states (all when empty), in contract order.
    static QList<Delivery> rows(qint64 run, const QStringList &states = {});

    // Sets a row's state and what goes with it; empty texts leave their column as it is.
    struct Change
    {
        QString state;
        QString reason;
        QString recipients;
        QString reply;
        QString sha256;
        qint64 historyRow = 0;
    };
    static void mark(qint64 run, qint64 contract, Channel channel, const Change &change);
    // Marks every row of the run in state `from` on the channel.
    static void markAll(qint64 run, Channel channel, const QString &from, const Change &change);

    // Ends the run with its counts.
    static void close(qint64 run, const QString &state);
    static Run find(qint64 run);
    // The newest runs first.
    static QList<Run> runs(int limit = 50);

    // The SHA-256 that the ledger holds for an archive row; empty when none.
    static QString archivedSha256(qint64 historyRow);
    static QString sha256(const QByteArray &bytes);
    // The SHA-256 of a file's bytes; empty when it cannot be read.
    static QString fileSha256(const QString &path);
    // A warning when the file's bytes differ from what the ledger recorded
    // for the archive row; empty when they agree or the ledger has no record.
    static QString proofMismatch(qint64 historyRow, const QString &file);

private:
    static void plan(qint64 run, const QList<Delivery> &deliveries, bool generate);
    static constexpr qint64 RunLockKey = 72411;
    static constexpr qint64 ClaimLockKey = 72412;
};
