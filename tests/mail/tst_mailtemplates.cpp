// The HTML of the contract mail and of the run report: which template file is
// read, and what each tag becomes.

#include "mail/MailTemplates.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QTest>

using namespace MailTemplates;

class TestMailTemplates : public QObject
{
    Q_OBJECT

private slots:
    void contractTags_data();
    void contractTags();
    void contractTemplateFile();
    void runReport();
    void demoTemplates();
};

void TestMailTemplates::contractTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    // A tag is "<#" followed by a column name and ">"; the value from the columns hash replaces
    // the whole tag and the HTML around it stays as it was.
    QTest::newRow("column tag") << "<p>Pogodba <#NZV>, št. <#IDPOG>.</p>"
                                << "<p>Pogodba Novak Janez - upravljanje portfelja, št. 1001.</p>";
    // Tag names match the hash keys regardless of case, so "<#Idpog>" finds the key "IDPOG".
    QTest::newRow("column name in any case") << "<#nzv>/<#Idpog>"
                                             << "Novak Janez - upravljanje portfelja/1001";
    // Anything after the name up to ">" is dropped along with the tag, and the value is inserted
    // unchanged.
    QTest::newRow("tag with parameters") << "<#NZV width=\"40\" bold>!"
                                         << "Novak Janez - upravljanje portfelja!";
    QTest::newRow("caption and user text") << "<h1><#POROCILO></h1><p><#USERTEXT></p>"
                                           << "<h1>Izpisek stanja</h1><p>Lep pozdrav</p>";
    // Only the capitals name the caption; in other letters it is a column.
    QTest::newRow("lower-case porocilo is a missing column") << "[<#porocilo>][<#UserText>]"
                                                             << "[][]";
    // A name with no key in the hash gives an empty string, so "a<#DANKNZ>b" becomes "ab".
    QTest::newRow("unknown column is empty") << "a<#DANKNZ>b"
                                             << "ab";
    // Case is ignored on the key side too: the lower-case key "sfosb" fills "<#SFOSB>". Entities
    // and attributes of ordinary HTML pass through untouched.
    QTest::newRow("HTML around tags is kept") << "<p style=\"color:#333\">&amp; <#SFOSB></p>"
                                              << "<p style=\"color:#333\">&amp; 10</p>";
}

void TestMailTemplates::contractTags()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    // These columns are shared by every row; "sfosb" is the only key that is not in capitals.
    const QHash<QString, QString> columns{
        {"IDPOG", "1001"}, {"NZV", "Novak Janez - upravljanje portfelja"}, {"sfosb", "10"}};
    // The second and third arguments are what <#POROCILO> and <#USERTEXT> become.
    QCOMPARE(ContractHtml(html, QStringLiteral("Izpisek stanja"), QStringLiteral("Lep pozdrav"), columns),
             expected);
}

// ContractMailHtml picks a template file by document kind and then fills it. Email.html is the
// general template for any kind without a file of its own.
void TestMailTemplates::contractTemplateFile()
{
    // The folder starts empty, so only the two files written below exist.
    TestProgramFolder folder(TestProgramFolder::Empty);
    folder.writeFile(QStringLiteral("Email.html"), QStringLiteral("Splošno: <#NZV>\r\n"));
    folder.writeFile(QStringLiteral("EmailPOTRDILO.html"), QStringLiteral("Potrdilo: <#NZV>\r\n"));
    const QHash<QString, QString> columns{{"NZV", "Šuštar d.o.o."}};

    // EmailPOTRDILO.html exists, so kind POTRDILO uses it; the file's "\r\n" comes back as "\n".
    QCOMPARE(ContractMailHtml(QStringLiteral("POTRDILO"), QString(), QString(), columns),
             QStringLiteral("Potrdilo: Šuštar d.o.o.\n"));
    // There is no EmailSTANJE.html, so kind STANJE falls back to Email.html.
    QCOMPARE(ContractMailHtml(QStringLiteral("STANJE"), QString(), QString(), columns),
             QStringLiteral("Splošno: Šuštar d.o.o.\n"));
    // ContractTemplateFile reports that same fallback as a full path inside the program folder.
    QCOMPARE(ContractTemplateFile(QStringLiteral("STANJE")), folder.file(QStringLiteral("Email.html")));
}

void TestMailTemplates::runReport()
{
    const QStringList log{QStringLiteral("Začetek: 12.3.2024"), QStringLiteral("Email: IdPog=1001")};
    TestProgramFolder folder(TestProgramFolder::Empty);

    // Obvestilo.html does not exist yet, so the call without an argument gives the built-in
    // template.
    const QString builtIn = RunReportTemplate();
    // The built-in template writes each log line followed by "<br>" and joins the lines with "\n".
    QCOMPARE(RunReportHtml(builtIn, log),
             QStringLiteral("<BODY>\nZačetek: 12.3.2024<br>\nEmail: IdPog=1001<br>\n</BODY>"));

    folder.writeFile(QStringLiteral("Obvestilo.html"),
                     QStringLiteral("<h2>Poročilo <#DATUM></h2>\n<p><#SPOROCILO></p>\n"));
    // Once Obvestilo.html exists, it is read instead of the argument. <#DATUM> is filled with
    // nothing here, and <#SPOROCILO> is filled with the log.
    const QString own = RunReportTemplate(builtIn);
    QCOMPARE(RunReportHtml(own, log),
             QStringLiteral("<h2>Poročilo </h2>\n<p>Začetek: 12.3.2024<br>\nEmail: IdPog=1001<br></p>\n"));

    // A template once read stays when the file goes.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("Obvestilo.html"))));
    // When the file is missing, the argument is returned, so passing the last template read keeps
    // it in use.
    QCOMPARE(RunReportTemplate(own), own);
}

void TestMailTemplates::demoTemplates()
{
    // The demo templates leave no tag standing.
    const QHash<QString, QString> columns{{"NZV", "Novak Janez"}, {"IDPOG", "1001"}, {"STPOG", "U-2019/001"}};
    // ReadTemplate loads the demo Email.html from the source tree rather than from a test folder.
    const QString contract =
        ContractHtml(ReadTemplate(TestProgramFolder::sourceFile("db/program/Email.html")),
                     QStringLiteral("Izpisek stanja"), QStringLiteral("Lep pozdrav"), columns);
    QVERIFY(contract.contains(QLatin1String("Novak Janez")));
    QVERIFY(contract.contains(QLatin1String("Izpisek stanja")));
    QVERIFY(contract.contains(QLatin1String("Lep pozdrav")));
    QVERIFY(!contract.contains(QLatin1String("<#")));

    // The demo report template is given a single log line.
    const QString report =
        RunReportHtml(ReadTemplate(TestProgramFolder::sourceFile("db/program/Obvestilo.html")),
                      {QStringLiteral("Konec priprave")});
    QVERIFY(report.contains(QLatin1String("Konec priprave<br>")));
    QVERIFY(!report.contains(QLatin1String("<#")));
}

QTEST_MAIN(TestMailTemplates)
#include "tst_mailtemplates.moc"
