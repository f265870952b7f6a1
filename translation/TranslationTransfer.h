#pragma once

#include <QString>
#include <QStringList>

class TranslationStore;

// The transfer of translations to another installation: the instruction file
// "PrelmaTranslation.ini" in the program folder, which asks the engine there
// to import a script or delete translations at its next start, and the script
// itself, insert statements of PREVOD_FORME, PREVOD_ORG and PREVOD_DATA.
class TranslationTransfer
{
public:
    enum class Command { Transfer, Delete };

    static QString instructionFile(); // program folder + "PrelmaTranslation.ini"
    // "ALL", or the form's name upper-cased.
    static QString key(bool allForms, const QString &formName);
    // key=1 in [IMPORT] or [DELETE]; a transfer also names the script in [FILES].
    static void apply(Command command, const QString &key, const QString &scriptName);
    static void cancel(Command command, const QString &key);

    // "Translation.sql" lands in the program folder; any other name is used
    // as typed, relative to the current folder.
    static QString target(const QString &scriptName);
    // Appends the three tables' rows of one form of the program (or of all
    // forms) to the file. Throws EDatabaseError and EInOutError.
    static void generate(const TranslationStore &store, bool allForms, const QString &formName,
                         const QString &file);
    // One line per row and two empty lines after them.
    static QStringList insertBlock(const QString &databaseName, const QString &table, const QString &select);
};
