// Adds categories to the catalogue of a program folder's database and prints
// their keys, one per line, so that a test can run two users at once.
//   catalogue_worker FOLDER COUNT NAME
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "catalogue/CatalogueStore.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    ProgramFolder::setPath(args.at(1));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        TD d(TestProgramFolder::demoCommandLine(), true);
        CatalogueStore store;
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i)
            out << store.addCategory(QStringLiteral("%1 %2").arg(args.at(3)).arg(i),
                                     QStringLiteral("POROCILA"))
                << '\n';
    } catch (const EError &e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
