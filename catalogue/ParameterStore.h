#pragma once

#include "data/LangQuery.h"

#include <QString>
#include <QStringList>

class DataSet;

// One POROCILA_PAR row as the parameter definition editor fills it. Texts
// are kept as entered; the store trims them and writes an empty one as NULL.
struct ParameterDefinition
{
    QString field;   // POLJE
    QString caption; // NASLOV_PAR
    int op = 0;      // PREVERI, 0 to 7
    QString dataType = QStringLiteral("D");
    QString defaultValue;
    bool visible = false;
    QString sortOrder; // SORTIRANJE as entered: digits, or empty
    bool key = false;
    QString table;
    QString keyColumn;
    QString keyType; // "N", "S" or empty
    QString descriptionColumn;
    QString descriptionType;
    QString source = QStringLiteral("T");
    QString filter;

    // The definition of the current row of a data set over POROCILA_PAR.
    static ParameterDefinition fromRow(DataSet &row);
};

// The coded values of a parameter row as the editors offer them.
namespace ParameterVocabulary {

QStringList operatorCaptions();
QStringList dataTypeCaptions();
// The data type of a list index ("S" for any other), and back (-1 for an unknown code).
QString dataTypeAt(int index);
int dataTypeIndex(const QString &code);
QStringList defaultMacros();
QStringList keyTypeItems(); // "N Numerično", "S Tekstovno"
QStringList sourceItems();  // "T Table", "F File"
// The first word of a list item, the code it stands for.
QString firstWord(const QString &item);
// The index of the item whose first word is the code, ignoring case; -1 when none.
int indexOfCode(const QStringList &items, const QString &code);

} // namespace ParameterVocabulary

// The parameter rows of the catalogue's reports: the lists of the report
// definition editor and the changes of the parameter definition editor.
// Keys follow the owning report's range; every change is recorded in the
// activity log. Values reach SQL as literals with their apostrophes
// doubled; nothing here shows a window: errors are thrown.
class ParameterStore
{
public:
    static const QString Table;
    static const QString Key;

    // Inserts the row under a new key and answers it.
    static qint64 insert(qint64 reportId, const QString &kind, const ParameterDefinition &definition);
    // Every column but the owning report.
    static void update(qint64 parameterId, const QString &kind, const ParameterDefinition &definition);
    // Deletes the row shown by the data set's current row and records it as it was.
    static void remove(DataSet &row);

    // The report's rows of one kind, in the order the run window shows them.
    static void read(TLangQuery &list, qint64 reportId, const QString &kind);

    // The placeholders {?name} a script uses, each once whatever its letter
    // case (the first spelling met). A "{?" without a closing "}" ends what
    // its line gives.
    static QStringList scriptPlaceholders(const QStringList &lines);
    // The same of a script file; throws EError naming the file when it cannot be read.
    static QStringList scriptFilePlaceholders(const QString &fileName);

private:
    static void assign(TLangQuery &change, const QString &kind, const ParameterDefinition &definition);
    static void log(qint64 parameterId, const QString &code);
};
