/*
 * Checks the text that ReportFormulas returns for named report formulas, and the FormulaText
 * helpers that build formula literals. Each test builds its own ReportFormulas, sets its report
 * date, organisation key and filter lines, and passes name/text pairs to RetrieveFormulas, which
 * returns updates only for the pairs it recognises. The data-driven rows go through retrieve,
 * which reduces that list to one string. init creates the demo folder and the program data before
 * every test, and cleanup drops them in reverse order. As a result, rows changed by exec in one
 * test start fresh in the next.
 */
#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "run/ReportFormulas.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace FormulaText;

namespace {
// Quoted company name as the demo data holds it. Several expected formula texts begin with it, so
// it is written once here.
const QString Company = QStringLiteral("'OVO finance, borznoposredniška družba, d.d.'");

// The formula's new text, or the text it keeps when no rule applies.
QString retrieve(ReportFormulas &formulas, const QString &name,
                 const QString &text = QStringLiteral("stored"))
{
    // Only one pair is passed, so the first update is the only one possible. An empty list means
    // the name matched no rule.
    const QList<FormulaUpdate> updates = formulas.RetrieveFormulas({{name, text}});
    return updates.isEmpty() ? text : updates.first().text;
}
} // namespace

// QTest runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without that suffix.
class TestReportFormulas : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void literals_data();
    void literals();
    void namedFormulas_data();
    void namedFormulas();
    void onlyMatchingFormulasChange();
    void companyLinesReadOnce();
    void noEuroStartCountsAsEuro();
    void reportDateFallback();
    void pdbPieces();
    void failuresAbort_data();
    void failuresAbort();
    void valuesStayInsideLiterals();

private:
    // Lets a test change demo rows before it builds a ReportFormulas. The call is wrapped in
    // OVO_TRY, as the other throwing calls here are.
    void exec(const QString &sql) { OVO_TRY(D->DB.execute(sql)); }

    // Created before m_data and released after it: m_data is opened with the demo command line for
    // this folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestReportFormulas::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // The data object comes second because it is built from the demo command line, after the
    // folder exists.
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
}

void TestReportFormulas::cleanup()
{
    // Reverse of init's order, so the data object never outlives the folder it was opened on.
    m_data.reset();
    m_folder.reset();
}

// Each row pairs a helper's result with the literal text a report formula must receive.
// Apostrophes are doubled, and both CR LF and a lone CR become a +Chr(13)+ join between quoted
// parts. For example, a'b CR LF c CR d becomes 'a''b'+Chr(13)+'c'+Chr(13)+'d'.
void TestReportFormulas::literals_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string quotes and breaks")
        << FormulaString(QStringLiteral("a'b\r\nc\rd")) << QStringLiteral("'a''b'+Chr(13)+'c'+Chr(13)+'d'");
    QTest::newRow("string empty") << FormulaString(QString()) << QStringLiteral("''");
    // No lines gives an empty string. The row above shows FormulaString on an empty value gives
    // two quotes instead.
    QTest::newRow("lines none") << MultiLine({}) << QString();
    QTest::newRow("lines one") << MultiLine({QStringLiteral("a")}) << QStringLiteral("'a'");
    QTest::newRow("lines three") << MultiLine({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                                 << QStringLiteral("'a'+Chr(13)+'b'+Chr(13)+'c'");
    // A line that already contains the '+Chr(13)+' join keeps it as a break, while its other
    // apostrophe is still doubled.
    QTest::newRow("line with break mark") << MultiLine({QStringLiteral("Stranke: Novak,'+Chr(13)+'O'Brien")})
                                          << QStringLiteral("'Stranke: Novak,'+Chr(13)+'O''Brien'");
    // FormulaDate pads month and day to two digits and DateShort does not. Both write year, month,
    // day.
    QTest::newRow("date long") << FormulaDate(QDate(2004, 5, 7)) << QStringLiteral("Date(2004,05,07)");
    QTest::newRow("date short") << DateShort(QDate(2004, 5, 7)) << QStringLiteral("Date(2004,5,7)");
    // Four decimals: 1234.5 becomes 1234.5000.
    QTest::newRow("number") << FloatToSql(1234.5) << QStringLiteral("1234.5000");
}

void TestReportFormulas::literals()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Each row checks one named formula under a report date and an organisation key. The row lambda
// fixes key 1, and the last three rows call newRow directly to vary the key.
void TestReportFormulas::namedFormulas_data()
{
    QTest::addColumn<QString>("reportDate");
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // "stored" when the formula keeps its text

    const QString nov = QStringLiteral("15.11.2026"), y2006 = QStringLiteral("15.11.2006");
    const QString early = QStringLiteral("15.06.2005"), org = QStringLiteral("1");
    auto row = [&](const char *tag, const QString &date, const QString &name, const QString &expected) {
        QTest::newRow(tag) << date << org << name << expected;
    };
    row("company", nov, "podjetje", Company + "+Chr(13)+'Dunajska cesta 156'+Chr(13)+'1000 Ljubljana'");
    row("bank", nov, "FBANKA", Company);
    row("filter", nov, "FILTER", "'Datum: 15.11.2026'+Chr(13)+'Stranka: Novak'");
    row("euro after changeover", nov, "F_EUROOBD", "True");
    row("euro before changeover", y2006, "F_EUROOBD", "False");
    // The _ES and _EE variants differ from the plain switch: at the late date the start flag is
    // already False while the end flag is True.
    row("euro start period", "15.03.2007", "F_EUROOBD_ES", "True");
    row("euro start period over", nov, "F_EUROOBD_ES", "False");
    row("euro end", nov, "F_EUROOBD_EE", "True");
    row("euro end not yet", "15.03.2007", "F_EUROOBD_EE", "False");
    row("currency euro", nov, "F_VLT", "'EUR'");
    row("currency tolar", y2006, "F_VLT", "'SIT'");
    row("period id", nov, "F_IDOBD", "251");
    // The "none" rows use a date before any period, so lookups find nothing. The fallbacks are 0
    // for an id and fixed dates, which differ between period, rate and price days.
    row("period id none", early, "F_IDOBD", "0");
    row("period day", nov, "F_DANOBD", "Date(2026,11,01)");
    row("period day none", early, "F_DANOBD", "Date(1990,01,01)");
    row("rate day", nov, "F_DANVLN", "Date(2026,06,30)");
    row("rate day none", early, "F_DANVLN", "Date(1899,12,30)");
    row("price day", nov, "F_DANTCN", "Date(2026,11,13)");
    // Under the euro, F_TECAJ_ formulas become the inverse of the rate field, guarded against
    // zero. Before it, they keep their stored text, which namedFormulas sets to {VLN.TCJ}.
    row("rate inverted under euro", nov, "F_TECAJ_USD", "if {VLN.TCJ}<>0 then 1/{VLN.TCJ} else 0");
    row("rate kept before euro", y2006, "F_TECAJ_USD", "stored");
    // TECAJ_ plus a currency code gives the rate with four decimals, and a lower-case name matches
    // too. An unknown code, or no code at all, gives 0.0000.
    row("rate", nov, "TECAJ_USD", "1.1604");
    row("rate per 100 units", y2006, "tecaj_hrk", "32.7504");
    row("rate unknown currency", nov, "TECAJ_XYZ", "0.0000");
    row("rate without code", nov, "TECAJ_", "0.0000");
    row("prices month begin", nov, "TCN_DATE_BEGIN_MONTH", "Date(2026,11,2)");
    row("prices month end", nov, "TCN_DATE_END_MONTH", "Date(2026,11,13)");
    row("prices last year", nov, "TCN_DATE_END_LAST_YEAR", "Date(2025,12,30)");
    // Price-date formulas need a report date. With an empty one and no findIzpisDate callback, the
    // formula keeps its text.
    row("prices without date", QString(), "TCN_DATE_END_MONTH", "stored");
    row("org field", nov, "F_ORG_NZV", "'OVO finance d.d., sedež Ljubljana'");
    // F_PDB_ names a column followed by a piece number from 1. A piece past the end of the value
    // is an empty literal, not the stored text.
    row("pdb piece", nov, "F_PDB_GLAVA1",
        "'OVO finance, borznoposredniška družba, d.d., Dunajska cesta 156, 1000 Ljubljana'");
    row("pdb piece empty", nov, "F_PDB_GLAVA2", "''");
    row("user", nov, "UPORABNIK", "'ADMIN'");
    row("user name", nov, "FUPORABNIK", "'Marko Zupančič'");
    row("unknown", nov, "NAZIV_POROCILA", "stored");
    // With no organisation, with a key that has no PDB row, or with an empty column, the formula
    // still gets an empty literal.
    QTest::newRow("org none selected") << nov << QString() << "F_ORG_NZV"
                                       << "''";
    QTest::newRow("pdb without row") << nov << "3"
                                     << "F_PDB_NOGA1"
                                     << "''";
    QTest::newRow("org fax empty") << nov << "3"
                                   << "F_ORG_FAX"
                                   << "''";
}

void TestReportFormulas::namedFormulas()
{
    QFETCH(QString, reportDate);
    QFETCH(QString, organisation);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    ReportFormulas formulas;
    formulas.reportDate = reportDate;
    formulas.organisation = organisation;
    formulas.filterLines = {QStringLiteral("Datum: 15.11.2026"), QStringLiteral("Stranka: Novak")};
    // F_TECAJ_ names start from {VLN.TCJ}, so the "rate kept" row can show that this exact text
    // comes back unchanged. Every other name starts from the word stored.
    const QString stored = name.contains(QLatin1String("TECAJ_")) && name.startsWith(QLatin1String("F_"))
                               ? QStringLiteral("{VLN.TCJ}")
                               : QStringLiteral("stored");
    QString actual;
    OVO_TRY(actual = retrieve(formulas, name, stored));
    // An expected value of "stored" stands for whatever text was passed in.
    QCOMPARE(actual, expected == QLatin1String("stored") ? stored : expected);
}

// Of four pairs, only F_VLT and the lower-case uporabnik are recognised, so name matching ignores
// case. Each update carries its pair's position in the input (1 and 3) and the name as given.
// Callers can then write the text back to the right formula.
void TestReportFormulas::onlyMatchingFormulasChange()
{
    ReportFormulas formulas;
    formulas.reportDate = QStringLiteral("15.11.2026");
    QList<FormulaUpdate> updates;
    OVO_TRY(updates = formulas.RetrieveFormulas({{QStringLiteral("Naslov"), QStringLiteral("'x'")},
                                                 {QStringLiteral("F_VLT"), QString()},
                                                 {QStringLiteral("Vsota"), QStringLiteral("1+1")},
                                                 {QStringLiteral("uporabnik"), QString()}}));
    QCOMPARE(updates.size(), 2);
    QCOMPARE(updates[0].index, 1);
    QCOMPARE(updates[0].text, QStringLiteral("'EUR'"));
    QCOMPARE(updates[1].index, 3);
    QCOMPARE(updates[1].name, QStringLiteral("uporabnik"));
}

// The company lines are read once per ReportFormulas object. After the OSB row changes, the same
// object returns its first text, while a new object sees the change. With PST NULL, the last line
// is the trimmed MST alone.
void TestReportFormulas::companyLinesReadOnce()
{
    ReportFormulas formulas;
    const QString first = retrieve(formulas, QStringLiteral("PODJETJE"));
    exec(QStringLiteral("UPDATE OSB SET NZV='Novo ime', PST=NULL, MST=' Koper ' WHERE SFOSB=2"));
    QCOMPARE(retrieve(formulas, QStringLiteral("PODJETJE")), first);

    ReportFormulas fresh;
    QCOMPARE(retrieve(fresh, QStringLiteral("PODJETJE")),
             QStringLiteral("'Novo ime'+Chr(13)+'Dunajska cesta 156'+Chr(13)+'Koper'"));
}

// Once the ES row is gone, a date that gives False and SIT in namedFormulas counts as the euro
// period.
void TestReportFormulas::noEuroStartCountsAsEuro()
{
    exec(QStringLiteral("DELETE FROM EUROOBD WHERE OZNAKA='ES'"));
    ReportFormulas formulas;
    formulas.reportDate = QStringLiteral("15.11.2006");
    QCOMPARE(retrieve(formulas, QStringLiteral("F_EUROOBD")), QStringLiteral("True"));
    QCOMPARE(retrieve(formulas, QStringLiteral("F_VLT")), QStringLiteral("'EUR'"));
}

// findIzpisDate is only asked when a formula needs a report date and none is set. A price-date
// formula alone does not ask, so it keeps its text.
void TestReportFormulas::reportDateFallback()
{
    ReportFormulas formulas;
    int asked = 0;
    formulas.findIzpisDate = [&] {
        ++asked;
        return QStringLiteral("01.12.2006");
    };
    // Price dates need a report date that is already set; the euro switch sets it.
    QCOMPARE(retrieve(formulas, QStringLiteral("TCN_DATE_END_MONTH")), QStringLiteral("stored"));
    QCOMPARE(asked, 0);
    QList<FormulaUpdate> updates;
    // The euro switch asks once and stores the answer in reportDate. The price-date formula later
    // in the same list then uses it, so the order of the pairs matters.
    OVO_TRY(updates = formulas.RetrieveFormulas({{QStringLiteral("F_EUROOBD"), QString()},
                                                 {QStringLiteral("TCN_DATE_END_MONTH"), QString()}}));
    QCOMPARE(updates.size(), 2);
    QCOMPARE(updates[0].text, QStringLiteral("False"));
    QCOMPARE(updates[1].text, QStringLiteral("Date(1899,12,30)")); // no prices before 29.12.2006
    QCOMPARE(formulas.reportDate, QStringLiteral("01.12.2006"));
    QCOMPARE(asked, 1);

    ReportFormulas withoutWindow;
    // With no callback, GetDatumTecaj falls back to the TodayText value, parsed as dd.MM.yyyy.
    QCOMPARE(withoutWindow.GetDatumTecaj(), QDate::fromString(D->TodayText, QStringLiteral("dd.MM.yyyy")));
}

// Builds 250 characters as 25 blocks of a digit, an apostrophe and eight letters. The
// 200-character piece boundary therefore falls mid-text, and every block gains a doubled
// apostrophe when quoted.
void TestReportFormulas::pdbPieces()
{
    QString text;
    for (int i = 0; i < 25; ++i)
        text += QStringLiteral("%1'abcdefgh").arg(i % 10);
    QCOMPARE(text.size(), 250);
    // Apostrophes are doubled only for the UPDATE, so the column holds the plain text the pieces
    // are compared with.
    exec(QStringLiteral("UPDATE PDB SET POUK='") +
         QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("' WHERE SFORG=1"));

    ReportFormulas formulas;
    formulas.organisation = QStringLiteral("1");
    QList<FormulaUpdate> updates;
    OVO_TRY(updates = formulas.RetrieveFormulas({{QStringLiteral("F_PDB_POUK1"), QString()},
                                                 {QStringLiteral("f_pdb_pouk2"), QString()},
                                                 {QStringLiteral("F_PDB_POUK3"), QString()}}));
    QCOMPARE(updates.size(), 3);
    QCOMPARE(updates[0].text, FormulaString(text.left(200)));
    QCOMPARE(updates[1].text, FormulaString(text.mid(200)));
    QCOMPARE(updates[1].text.size(), 50 + 5 + 2); // five doubled apostrophes, two enclosing
    QCOMPARE(updates[2].text, QStringLiteral("''"));
}

// Names that must make RetrieveFormulas throw EError rather than keep their text. They cover an
// unknown column, a column part that is not a plain name, a piece suffix that is not a digit from
// 1, a PDB name without a column, and an organisation key that is not a number.
void TestReportFormulas::failuresAbort_data()
{
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: any message

    QTest::newRow("org column missing") << "1"
                                        << "F_ORG_NEOBSTAJA"
                                        << "Napaka pri pridobivanju podatkov Org. enote (NEOBSTAJA).";
    QTest::newRow("org column not a name")
        << "1"
        << "F_ORG_NZV from ORG --"
        << "Napaka pri pridobivanju podatkov Org. enote (NZV from ORG --).";
    QTest::newRow("pdb column missing") << "1"
                                        << "F_PDB_NEOBSTAJA1"
                                        << "";
    QTest::newRow("pdb piece not a digit") << "1"
                                           << "F_PDB_GLAVAX"
                                           << "";
    QTest::newRow("pdb piece zero") << "1"
                                    << "F_PDB_GLAVA0"
                                    << "";
    QTest::newRow("pdb without column") << "1"
                                        << "F_PDB_"
                                        << "";
    // The formula name is an ordinary user formula. Only the key text causes the failure.
    QTest::newRow("organisation key not a number") << "1 or 1=1"
                                                   << "UPORABNIK"
                                                   << "";
}

void TestReportFormulas::failuresAbort()
{
    QFETCH(QString, organisation);
    QFETCH(QString, name);
    QFETCH(QString, message);
    ReportFormulas formulas;
    formulas.organisation = organisation;
    try {
        formulas.RetrieveFormulas({{name, QString()}});
        // Reached only when the call returned normally. An empty message in the row accepts any
        // EError text.
        QFAIL("no error");
    } catch (const EError &e) {
        if (!message.isEmpty())
            QCOMPARE(e.message(), message);
    }
}

// Values from the database, the user text and the filter lines must each stay inside formula
// literals with apostrophes doubled. A formula name containing quotes must not change which rate
// is looked up.
void TestReportFormulas::valuesStayInsideLiterals()
{
    exec(QStringLiteral("UPDATE ORG SET NZV='Podjetje ''X'' d.o.o.' WHERE SFORG=2"));
    // An apostrophe in the user text must come back doubled in UPORABNIK.
    D->User = QStringLiteral("O'NEIL");
    ReportFormulas formulas;
    formulas.reportDate = QStringLiteral("15.11.2026");
    formulas.organisation = QStringLiteral("2");
    formulas.filterLines = {QStringLiteral("Stranka: O'Brien'+Chr(13)+'x")};
    QCOMPARE(retrieve(formulas, QStringLiteral("F_ORG_NZV")), QStringLiteral("'Podjetje ''X'' d.o.o.'"));
    QCOMPARE(retrieve(formulas, QStringLiteral("UPORABNIK")), QStringLiteral("'O''NEIL'"));
    QCOMPARE(retrieve(formulas, QStringLiteral("FILTER")), QStringLiteral("'Stranka: O''Brien'+Chr(13)+'x'"));
    // Unescaped, the code would read KRT='X' OR KRT='USD' and find the dollar rate.
    QCOMPARE(retrieve(formulas, QStringLiteral("TECAJ_X' OR KRT='USD")), QStringLiteral("0.0000"));
}

QTEST_MAIN(TestReportFormulas)
#include "tst_reportformulas.moc"
