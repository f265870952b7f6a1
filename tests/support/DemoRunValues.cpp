/*
 * Supplies fixed parameter values for running the demo reports and batches in tests. reportValues
 * maps a script file name to NAME=value entries, and reportParameters matches those entries
 * against the parameter rows that POROCILA_PAR lists for a report, in SORTIRANJE order.
 * batchValues maps a batch number to three values: an id, a start date and an end date.
 * batchParameters spreads those values over every spelling of the id, start-date and end-date
 * placeholders. Both builders always end up with a {?COMPUTER} parameter holding computer.
 */
#include "tests/support/DemoRunValues.h"

#include "data/Database.h"

#include <QSqlQuery>

namespace DemoRunValues {

const QHash<QString, QStringList> &reportValues()
{
    // Built once, on the first call. A script listed with an empty list still runs, but each of
    // its parameters other than COMPUTER gets an empty value.
    static const QHash<QString, QStringList> values{
        {QStringLiteral("pogodbe_seznam_prip.sql"), {"DAN=01.11.2026"}},
        {QStringLiteral("pogodba_kartica_prip.sql"), {"IDPOG=1011", "DANOD=01.11.2026", "DANDO=10.12.2026"}},
        {QStringLiteral("partnerji_seznam_prip.sql"), {"UPORABNIK=ADMIN"}},
        {QStringLiteral("konti_stanje_prip.sql"), {"LETO=2026", "MESEC=11", "IDOBD=251", "OBD=250"}},
        {QStringLiteral("provizije_prip.sql"), {"DANOD=01.11.2026", "DANDO=10.12.2026", "KONTO=760000"}},
        {QStringLiteral("odprte_postavke_prip.sql"), {}},
        {QStringLiteral("sklici_dpk_prip.sql"), {"DAN=01.12.2026"}},
        {QStringLiteral("promet_vp_prip.sql"), {}},
        {QStringLiteral("stanje_portfelja_prip.sql"), {"IDPOG=1001", "DAN=30.11.2026"}},
        {QStringLiteral("bruto_bilanca_prip.sql"), {"DAN=30.11.2026"}},
        {QStringLiteral("partnerji.sql"), {"MST=Ljubljana"}},
    };
    return values;
}

const QHash<int, QStringList> &batchValues()
{
    // Each list needs at least three entries, because batchParameters reads positions 0 to 2 with
    // at().
    static const QHash<int, QStringList> values{
        {1, {"1013", "01.11.2026", "30.11.2026"}},
        {2, {"1013", "01.11.2026", "30.11.2026"}},
        {3, {"1013", "01.01.2026", "31.12.2026"}},
        {4, {"1017", "01.12.2026", "31.12.2026"}},
    };
    return values;
}

// Every placeholder spelling is offered, whether or not the script uses it. For example, {"1013",
// "01.11.2026", "30.11.2026"} gives {?IDPOG}, {?POGODBA} and {?STRANKA} as type N with 1013, seven
// start names as type D with 01.11.2026, five end names as type D with 30.11.2026, and {?COMPUTER}
// as type S: 16 parameters in all.
QList<SqlScriptParameter> batchParameters(const QStringList &values)
{
    QList<SqlScriptParameter> parameters;
    for (const char *name : {"IDPOG", "POGODBA", "STRANKA"})
        parameters << SqlScriptParameter{
            QStringLiteral("{?%1}").arg(QLatin1String(name)), QStringLiteral("N"), values.at(0), {}};
    for (const char *name : {"DANOD", "DAN", "DATUM", "DATUMOD", "DAN OD", "DAN_OD", "DATUM OD"})
        parameters << SqlScriptParameter{
            QStringLiteral("{?%1}").arg(QLatin1String(name)), QStringLiteral("D"), values.at(1), {}};
    for (const char *name : {"DANDO", "DATUMDO", "DATUM DO", "DAN DO", "DAN_DO"})
        parameters << SqlScriptParameter{
            QStringLiteral("{?%1}").arg(QLatin1String(name)), QStringLiteral("D"), values.at(2), {}};
    parameters << SqlScriptParameter{QStringLiteral("{?COMPUTER}"), QStringLiteral("S"), computer, {}};
    return parameters;
}

QList<SqlScriptParameter> reportParameters(Database &db, int report, const QStringList &values)
{
    QHash<QString, QString> byName;
    for (const QString &entry : values)
        byName.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    // Inserted after the given entries, so it overrides any COMPUTER entry in values.
    byName.insert(QStringLiteral("COMPUTER"), computer);

    QList<SqlScriptParameter> parameters;
    bool hasComputer = false;
    QSqlQuery q = db.execute(
        QStringLiteral(
            "SELECT POLJE, TIP_PODATKA FROM POROCILA_PAR WHERE ID_POROCILA = :R ORDER BY SORTIRANJE"),
        {{QStringLiteral("R"), report}});
    while (q.next()) {
        const QString field = q.value(0).toString().trimmed();
        QString name;
        // Only a field written as {?NAME} gets a name, upper-cased, so {?dan} matches DAN. For
        // example, "{?DANOD}" has size 8, and mid(2, 5) gives "DANOD". Any other field keeps an
        // empty name and so gets an empty value, but is still passed with its own text and type.
        if (field.startsWith(QLatin1String("{?")) && field.endsWith(QLatin1Char('}')))
            name = field.mid(2, field.size() - 3).toUpper();
        hasComputer = hasComputer || name == QLatin1String("COMPUTER");
        // The parameter keeps the field's stored, trimmed spelling as its key, not the upper-cased
        // name.
        parameters << SqlScriptParameter{field, q.value(1).toString(), byName.value(name), {}};
    }
    // A report without a computer parameter would fail every statement of its
    // script with "Parameter {?COMPUTER} ne obstaja.".
    if (!hasComputer)
        parameters << SqlScriptParameter{QStringLiteral("{?COMPUTER}"), QStringLiteral("S"), computer, {}};
    return parameters;
}

} // namespace DemoRunValues
