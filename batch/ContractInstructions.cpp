/*
 * Reads and writes RPT_POG delivery instructions through three statements prepared in the
 * constructor, and answers static lookups for the batch run. read copies one row into a
 * ContractInstruction or throws when the key is absent. insert and update write from one, turning
 * null texts into empty text and the active flag into D or N. HasInstruction checks one contract
 * with a single lookup, while ContractsWithInstruction collects every matching contract in one
 * query. Both parse the report kind key as a number first and throw EConvertError when it is not
 * one.
 */
#include "batch/ContractInstructions.h"

#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "data/Database.h"
#include "shell/DbShortcuts.h"

#include <QSqlQuery>

namespace {
// An empty text is written as such, not as NULL, as the batch run compares
// NAVODILO and VRSTA with texts.
QString text(const QString &value)
{
    // A null and an empty QString both become empty text here.
    return value.isNull() ? QStringLiteral("") : value;
}

QString flag(bool on)
{
    return on ? QStringLiteral("D") : QStringLiteral("N");
}

qint64 kindNumber(const QString &kindKey)
{
    bool number = false;
    // Surrounding spaces are allowed: " 12 " gives 12, while "12a" or empty text throws
    // EConvertError naming the key as given.
    const qint64 kind = kindKey.trimmed().toLongLong(&number);
    if (!number)
        throw EConvertError(QStringLiteral("'%1' ni veljavna vrsta izpisa.").arg(kindKey));
    return kind;
}
} // namespace

ContractInstructions::ContractInstructions()
{
    qSql.setSqlLines({QStringLiteral("select * from RPT_POG"), QStringLiteral("WHERE IDRPTPOG = :IDRPTPOG")});
    iSql.setSqlLines(
        {QStringLiteral("insert into RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, EMAIL, EMAIL1, "
                        "EMAIL2, AKT) "),
         QStringLiteral("values"),
         QStringLiteral(
             "(:IDRPTPOG, :IDREPORT, :IDPOG, :VRSTA, :NAVODILO, :EMAIL, :EMAIL1, :EMAIL2, :AKT)")});
    uSql.setSqlLines({QStringLiteral("UPDATE RPT_POG"), QStringLiteral("SET "),
                      QStringLiteral("  NAVODILO = :NAVODILO,"), QStringLiteral("  EMAIL = :EMAIL,"),
                      QStringLiteral("  EMAIL1 = :EMAIL1,"), QStringLiteral("  EMAIL2 = :EMAIL2,"),
                      QStringLiteral("  AKT = :AKT"), QStringLiteral("WHERE "),
                      QStringLiteral("IDRPTPOG = :IDRPTPOG")});
}

ContractInstruction ContractInstructions::read(qint64 id)
{
    qSql.setParam(QStringLiteral("IDRPTPOG"), id);
    qSql.open();
    if (qSql.isEmpty()) {
        // The query is closed before throwing, so the next read can open it again.
        qSql.close();
        throw EError(QStringLiteral("Internal error: RPT_POG record not found (%1).").arg(id));
    }
    ContractInstruction instruction;
    instruction.id = qSql.fieldByName(QStringLiteral("IDRPTPOG"))->asInteger();
    instruction.kind = qSql.fieldByName(QStringLiteral("IDREPORT"))->asInteger();
    instruction.contract = qSql.fieldByName(QStringLiteral("IDPOG"))->asInteger();
    instruction.code = qSql.fieldByName(QStringLiteral("NAVODILO"))->asString();
    instruction.email = qSql.fieldByName(QStringLiteral("EMAIL"))->asString();
    instruction.email1 = qSql.fieldByName(QStringLiteral("EMAIL1"))->asString();
    instruction.email2 = qSql.fieldByName(QStringLiteral("EMAIL2"))->asString();
    // Any AKT other than exactly "D", including empty text or a lower-case "d", reads as inactive.
    instruction.active = qSql.fieldByName(QStringLiteral("AKT"))->asString() == QLatin1String("D");
    qSql.close();
    return instruction;
}

void ContractInstructions::insert(const ContractInstruction &instruction)
{
    iSql.setParam(QStringLiteral("IDRPTPOG"), instruction.id);
    iSql.setParam(QStringLiteral("IDREPORT"), instruction.kind);
    iSql.setParam(QStringLiteral("IDPOG"), instruction.contract);
    // VRSTA has no field in ContractInstruction: it is always inserted as empty text, and update
    // never touches it.
    iSql.setParam(QStringLiteral("VRSTA"), QStringLiteral(""));
    iSql.setParam(QStringLiteral("NAVODILO"), text(instruction.code));
    iSql.setParam(QStringLiteral("EMAIL"), text(instruction.email));
    iSql.setParam(QStringLiteral("EMAIL1"), text(instruction.email1));
    iSql.setParam(QStringLiteral("EMAIL2"), text(instruction.email2));
    iSql.setParam(QStringLiteral("AKT"), flag(instruction.active));
    iSql.execSql();
}

void ContractInstructions::update(const ContractInstruction &instruction)
{
    uSql.setParam(QStringLiteral("NAVODILO"), text(instruction.code));
    uSql.setParam(QStringLiteral("EMAIL"), text(instruction.email));
    uSql.setParam(QStringLiteral("EMAIL1"), text(instruction.email1));
    uSql.setParam(QStringLiteral("EMAIL2"), text(instruction.email2));
    uSql.setParam(QStringLiteral("AKT"), flag(instruction.active));
    // Only IDRPTPOG selects the row; kind and contract are not in the UPDATE, so changing them in
    // the struct has no effect here.
    uSql.setParam(QStringLiteral("IDRPTPOG"), instruction.id);
    uSql.execSql();
}

bool ContractInstructions::HasInstruction(const QString &kindKey, qint64 contract, const QString &code)
{
    const qint64 kind = kindNumber(kindKey);
    // The code is escaped with SqlEscape because it is spliced into the condition; the kind and
    // the contract are numbers. A non-zero looked-up key counts as a match.
    return LookupInteger(QStringLiteral("LB"), QStringLiteral("RPT_POG"), QStringLiteral("IDRPTPOG"),
                         QStringLiteral("IDREPORT=%1 AND IDPOG=%2 and NAVODILO='%3' AND AKT='D'")
                             .arg(kind)
                             .arg(contract)
                             .arg(SqlEscape(code))) != 0;
}

QSet<qint64> ContractInstructions::ContractsWithInstruction(const QString &kindKey, const QString &code)
{
    // As HasInstruction: a row whose key is 0 does not count.
    QSet<qint64> contracts;
    // The values are bound as parameters, so the code needs no escaping here. A contract with
    // several matching rows appears once in the set.
    for (QSqlQuery q = Database::require(QStringLiteral("LB"))
                           .execute(QStringLiteral("SELECT IDPOG FROM RPT_POG WHERE IDREPORT = :IDREPORT AND "
                                                   "NAVODILO = :NAVODILO AND AKT = 'D' AND IDRPTPOG <> 0"),
                                    {{QStringLiteral("IDREPORT"), kindNumber(kindKey)},
                                     {QStringLiteral("NAVODILO"), code}});
         q.next();)
        contracts.insert(q.value(0).toLongLong());
    return contracts;
}
