// Stores archives for a few contracts in a program folder's history table,
// over and over, so that a test can run two computers storing the same keys.
//   history_worker FOLDER COUNT NAME
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "batch/BatchConventions.h"
#include "batch/ReportHistory.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {
class Conventions : public BatchConventions
{
public:
    QString setting(const QString &) const override { return QString(); }
    void log(const QString &, bool) override {}
    bool autoMode() const override { return false; }
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The first argument names the program folder and is set before TD is built; the second is the
    // number of passes and the third the name of the archive and its content.
    ProgramFolder::setPath(args.at(1));
    QTextStream err(stderr);
    try {
        TD d(TestProgramFolder::demoCommandLine(), true);
        Conventions run;
        ReportHistory history(run);
        // One archive file in the folder, named after the third argument with ".zip", is rewritten
        // on each pass and stored again.
        const QString archive = args.at(1) + QStringLiteral("/") + args.at(3) + QStringLiteral(".zip");
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            QFile file(archive);
            if (!file.open(QIODevice::WriteOnly))
                throw EError(QStringLiteral("cannot write ") + archive);
            // Each pass writes different bytes, the name followed by the pass number, so no two
            // stored archives within one run have the same content.
            file.write((args.at(3) + QString::number(i)).toUtf8());
            file.close();
            // Contracts cycle through five keys. With a count of 7, passes 0 to 6 store to 1001,
            // 1002, 1003, 1004, 1005, 1001 and 1002, so keys repeat within one worker as well as
            // across workers.
            const qint64 contract = 1001 + i % 5;
            history.SaveToHistory(QStringLiteral("2"), contract, archive, QStringLiteral("PDF"),
                                  QString::number(contract), QDate(2026, 11, 30));
        }
    } catch (const EError &e) {
        // The first EError, from opening the archive or from storing it, stops the loop and ends
        // the worker with exit code 1.
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
