// Figures of the data layer on a large installation: the catalogue's kind of
// statements, reading every contract, lookups and new ids on both paths.
//   bench_data DATABASE.db   (make one with bench/gen_install.py and ovo-mkdb)
#include "PeakMemory.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "data/LangQuery.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: bench_data DATABASE.db\n";
        return 2;
    }
    // The temporary folder becomes the program folder, so the Aliases.ini written into it defines
    // alias LB for the data layer. The database path is made absolute because a relative argument
    // is meant from the current directory.
    QTemporaryDir folder;
    QFile aliases(folder.filePath("Aliases.ini"));
    aliases.open(QIODevice::WriteOnly);
    aliases.write(QStringLiteral("[LB]\nDRIVER=QSQLITE\nDATABASE=%1\n")
                      .arg(QFileInfo(argv[1]).absoluteFilePath())
                      .toUtf8());
    aliases.close();
    ProgramFolder::setPath(folder.path());
    try {
        QElapsedTimer timer;
        timer.start();
        // The start-up figure covers only the construction of the data module from this fixed
        // argument list. d stays alive for the GetNewId calls further down.
        TD d({"porocila", "/LOG", "ADMIN", "ovo", "ovo", "/PRG", "POROCILA", "/CR", "ORACLE", "LB"}, true);
        out << "start-up of the data module: " << timer.elapsed() << " ms\n";

        timer.restart();
        TLangQuery q;
        q.setColumns("*");
        q.setFromClause("POG");
        q.setOrderByClause("IDPOG");
        q.Select();
        // The time of Select is taken before the rows are walked, and it is at least 1 ms so the
        // rows/s division never divides by zero. For example, 50000 rows in 250 ms give 200000
        // rows/s.
        const qint64 ms = std::max<qint64>(1, timer.elapsed());
        qint64 sum = 0;
        // Reading IDPOG on each row makes the navigation figure include one field access per row.
        // sum only keeps that read from being idle.
        for (; !q.eof(); q.next())
            sum += q.fieldByName("IDPOG")->asInteger();
        // Navigation is the total elapsed time minus the Select time. The timer was not restarted
        // between them.
        out << "read all contracts: " << q.recordCount() << " rows in " << ms << " ms, "
            << qint64(q.recordCount()) * 1000 / ms << " rows/s, navigation " << timer.elapsed() - ms
            << " ms, peak " << QString::number(peakMegabytes(), 'f', 0) << " MB\n";
        q.close();

        constexpr int lookups = 5000;
        timer.restart();
        for (int i = 0; i < lookups; ++i)
            LookupString("LB", "POG", "IDPOG", QStringLiteral("IDPOG=%1").arg(1 + i * 13));
        out << "lookups by key: " << lookups * 1000LL / std::max<qint64>(1, timer.elapsed()) << " per s\n";

        constexpr int ids = 2000;
        // Each id name gets its own restarted timer over the same 2000 calls, so the two rates are
        // comparable.
        for (const char *name : {"IdAct", "IdRptPog"}) {
            timer.restart();
            for (int i = 0; i < ids; ++i)
                d.GetNewId(name);
            out << "GetNewId(" << name << "): " << ids * 1000LL / std::max<qint64>(1, timer.elapsed())
                << " per s\n";
        }
        (void)sum;
    } catch (const EError &e) {
        out << "error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
