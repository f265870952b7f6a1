// The report-object families of the print-job component against the
// project's engine library and the demo reports.

#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "engine/RpeDynamic.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QTest>

#include <memory>

// Every slot works on a fresh folder that setUpFolder fills with two report copies; m_parameters
// and m_certificate hold their paths, and openedJob builds the job each slot starts from.
class TestRpeFamilies : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void parametersAreListedTypedAndTakeValues();
    void parameterValueErrors_data();
    void parameterValueErrors();
    void formulasByIndexAndName();
    void selectionLinesAreSentAtOnce();
    void tablesNamesAliasesAndFields();
    void subreportsOpenTheirJobs();
    void connectReachesEveryTableAndTests();
    void reportObjectsAreCountedBySection();
    void reportWideRecords();
    void storedProcParamsOfANewEngineAskNothing();

private:
    void setUpFolder();
    std::unique_ptr<TRpe> openedJob(const QString &file);
    std::unique_ptr<TestProgramFolder> m_folder;
    QString m_parameters;
    QString m_certificate;
};

void TestRpeFamilies::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The rows alternate function by function: a folder on the row's database for each.
    m_folder.reset();
    // A new demo folder for each slot, so each one starts from unchanged report files.
    setUpFolder();
    if (QTest::currentTestFailed())
        return;
}

void TestRpeFamilies::setUpFolder()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_folder->openDatabase();

    QFile source(TestProgramFolder::sourceFile(QStringLiteral("db/program/Report/pogodbe_org.rpt")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QString rpt = QString::fromUtf8(source.readAll());
    const QString anchor = QStringLiteral("  </parameters>");
    // QString::replace with a missing anchor would change nothing and leave the report with only
    // its own parameter, so the anchor is checked first.
    QVERIFY(rpt.contains(anchor));
    // Three parameters go in before the closing tag, after the report's own DatumDo, giving the
    // four that parametersAreListedTypedAndTakeValues expects in this order: a multiple-value
    // number, a range-only date and a boolean.
    rpt.replace(anchor, QStringLiteral(
                            "    <parameter name=\"Znesek\" type=\"number\" prompt=\"Najmanjši znesek\" "
                            "multiple=\"true\"/>\n"
                            "    <parameter name=\"Obdobje\" type=\"date\" prompt=\"Obdobje\" "
                            "values=\"range\"/>\n"
                            "    <parameter name=\"Aktivne\" type=\"boolean\" prompt=\"Samo aktivne\"/>\n") +
                            anchor);
    // The path is taken from the folder, then the edited text is written there under the same
    // name.
    m_parameters = m_folder->file(QStringLiteral("parametri.rpt"));
    m_folder->writeFile(QStringLiteral("parametri.rpt"), rpt);

    QFile certificate(TestProgramFolder::sourceFile(QStringLiteral("db/program/Report/potrdilo_nrc.rpt")));
    QVERIFY(certificate.open(QIODevice::ReadOnly));
    // Copied unchanged; its subreport is what subreportsOpenTheirJobs and
    // connectReachesEveryTableAndTests need.
    m_certificate = m_folder->file(QStringLiteral("potrdilo_nrc.rpt"));
    m_folder->writeFile(QStringLiteral("potrdilo_nrc.rpt"), QString::fromUtf8(certificate.readAll()));
}

void TestRpeFamilies::cleanup()
{
    // Boxes recorded by one slot would otherwise count in the next, and
    // storedProcParamsOfANewEngineAskNothing compares the whole list.
    DialogHook::clearShown();
}

// Failures are ignored and their number and text kept for the test.
static void ignoreErrors(TRpe &job, int &number, QString &text)
{
    // Keeps the last error's number and text in the caller's variables and answers errIgnore so
    // the failing call returns; the references are valid only while those variables live.
    job.OnError = [&number, &text](TRpe *, int n, const QString &t, TRpeErrorResult &result) {
        number = n;
        text = t;
        result = errIgnore;
    };
}

std::unique_ptr<TRpe> TestRpeFamilies::openedJob(const QString &file)
{
    // createLoaded runs the lambda on the new job, which calls setLoadEngineOnUse(false); the
    // report name is set afterwards, and the job is not opened here, so slots that need an open
    // job call OpenPrintJob themselves.
    std::unique_ptr<TRpe> job(TRpe::createLoaded(nullptr, [](TRpe &j) { j.setLoadEngineOnUse(false); }));
    job->setReportName(file);
    return job;
}

void TestRpeFamilies::parametersAreListedTypedAndTakeValues()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    TRpeParamFields *params = job->ParamFields();
    QCOMPARE(params->Count(), 4);
    QStringList names;
    QList<TRpeParamFieldType> types;
    for (int i = 0; i < params->Count(); ++i) {
        // Indexing selects parameter i and Item() returns the selected one, so both reads in one
        // pass refer to the same parameter.
        names << (*params)[i].Name();
        types << params->Item().ParamType();
    }
    QCOMPARE(names, (QStringList{"DatumDo", "Znesek", "Obdobje", "Aktivne"}));
    QCOMPARE(types, (QList<TRpeParamFieldType>{pfDate, pfNumber, pfDate, pfBoolean}));

    // A date written as year, month and day; the prompt value comes from the
    // report's default.
    params->setName(QStringLiteral("datumdo"));
    QCOMPARE(params->Item().PromptValue(), QStringLiteral("2026,12,31"));
    params->Item().setCurrentValue(QStringLiteral("2024,1,31"));
    (*params)[1];
    (*params)[0];
    // Moving to parameter 1 and back to 0 makes this read come from the engine, which returns the
    // date zero-padded: "2024,1,31" reads as "2024,01,31". The name lookup above found DatumDo
    // from "datumdo", so it ignores case.
    QCOMPARE(params->Item().CurrentValue(), QStringLiteral("2024,01,31"));
    QVERIFY(!params->Item().ShowDialog());

    // Several current values of a multiple-value parameter.
    params->setName(QStringLiteral("Znesek"));
    TRpeParamCurrentValues &values = params->Item().CurrentValues();
    // Add returns the new value's position, so the second lands at 1 and setText(0, ...) replaces
    // the first without changing the count.
    QCOMPARE(values.Add(QStringLiteral("100")), 0);
    QCOMPARE(values.Add(QStringLiteral("2500.5")), 1);
    values.setText(0, QStringLiteral("150"));
    QCOMPARE(values.Count(), 2);
    QCOMPARE(values.Text(0), QStringLiteral("150"));
    // Read back with the decimal comma the user side reads.
    QCOMPARE(values.Text(1), QStringLiteral("2500,5"));

    // A range-only parameter ignores CurrentValue and takes ranges.
    params->setName(QStringLiteral("Obdobje"));
    QCOMPARE(params->Item().Info().ValueType, vtRange);
    params->Item().setCurrentValue(QStringLiteral("2024,1,1"));
    // The single value given just above is not kept for a range-only parameter, so its value list
    // stays empty.
    QCOMPARE(params->Item().CurrentValues().Count(), 0);
    TRpeParamRanges &ranges = params->Item().Ranges();
    // Add takes start, end and bounds and returns the range's position; the dates come back
    // zero-padded like the single date.
    QCOMPARE(ranges.Add({QStringLiteral("2024,1,1"), QStringLiteral("2024,6,30"), IncludeStartOnly}), 0);
    const TRpeParamRange range = ranges.Range(0);
    QCOMPARE(range.RangeStart, QStringLiteral("2024,01,01"));
    QCOMPARE(range.RangeEnd, QStringLiteral("2024,06,30"));
    QCOMPARE(range.Bounds, IncludeStartOnly);

    // A boolean goes through the parameter record, not the value list.
    params->setName(QStringLiteral("Aktivne"));
    params->Item().setCurrentValue(QStringLiteral("True"));
    // Selecting the parameter again makes the value come back from the engine rather than from
    // what was just set.
    params->setName(QStringLiteral("Aktivne"));
    QCOMPARE(params->Item().CurrentValue(), QStringLiteral("True"));
    // A boolean has no value list here: Add refuses with -1.
    QCOMPARE(params->Item().CurrentValues().Add(QStringLiteral("False")), -1);
}

void TestRpeFamilies::parameterValueErrors_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("error");
    // Each row sends a value the parameter's type cannot take; the handler receives the row's
    // error number, and its text ends with the method and, in angle brackets, StrToValueInfo.
    QTest::newRow("date in local form") << "DatumDo"
                                        << "31.1.2024" << 296;
    QTest::newRow("number with letters") << "Znesek"
                                         << "sto" << 292;
}

void TestRpeFamilies::parameterValueErrors()
{
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    QFETCH(int, error);
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    int reported = 0;
    QString text;
    ignoreErrors(*job, reported, text);
    job->ParamFields()->setName(parameter);
    // With errIgnore the call returns after reporting, leaving reported and text filled for the
    // checks.
    job->ParamFields()->Item().setCurrentValue(value);
    QCOMPARE(reported, error);
    QVERIFY2(text.endsWith(QStringLiteral("SetCurrentValue <StrToValueInfo>")), qPrintable(text));
}

void TestRpeFamilies::formulasByIndexAndName()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    TRpeFormulas *formulas = job->Formulas();
    QCOMPARE(formulas->Count(), 3);
    // Index 2 is the last of the three formulas.
    QCOMPARE((*formulas)[2].Name(), QStringLiteral("STRANKA"));
    // The formula placed on the report has its object properties.
    formulas->setName(QStringLiteral("podjetje"));
    // Lookup by name ignores case and also moves the current index, here to 0.
    QCOMPARE(formulas->Number(), 0);
    QCOMPARE(formulas->Item().Object().Section, QStringLiteral("RH"));
    QVERIFY(formulas->Item().Object().Width > 0);
    // A formula is a list of text lines; one line is sent and read back unchanged.
    formulas->Item().setFormula({QStringLiteral("'Druga družba'")});
    QCOMPARE(formulas->Item().Formula(), QStringList{QStringLiteral("'Druga družba'")});

    int reported = 0;
    QString text;
    ignoreErrors(*job, reported, text);
    formulas->setName(QStringLiteral("NI_TAKE"));
    // An unknown name reports 120, with text naming the property and the value tried.
    QCOMPARE(reported, 120);
    QCOMPARE(text, QStringLiteral("Lookup item not found - Formulas.Name := NI_TAKE"));
}

void TestRpeFamilies::selectionLinesAreSentAtOnce()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    // The selection formula is used on an open job, so the job is opened first.
    QVERIFY(job->OpenPrintJob());
    TRpeSelection *selection = job->Selection();
    QCOMPARE(selection->Formula(), QStringList{QStringLiteral("{POG.DAN} <= {?DatumDo}")});
    // Add appends a line, and the engine returns it as a separate entry after the report's own
    // line.
    selection->Add(QStringLiteral(" and {POG.SFORG} = 1"));
    // A fresh read comes from the engine, which has the whole formula.
    QCOMPARE(selection->Formula(), (QStringList{QStringLiteral("{POG.DAN} <= {?DatumDo}"),
                                                QStringLiteral(" and {POG.SFORG} = 1")}));
    selection->Clear();
    // Clear leaves no lines, not one empty line.
    QVERIFY(selection->Formula().isEmpty());
}

void TestRpeFamilies::tablesNamesAliasesAndFields()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    TRpeTables *tables = job->Tables();
    QCOMPARE(tables->Count(), 3);
    QCOMPARE((*tables)[1].Name(), QStringLiteral("OSB"));
    // Alias lookup ignores case and returns the position without moving the selection: Number()
    // still gives 1 from the indexing above.
    QCOMPARE(tables->IndexOfAliasName(QStringLiteral("org")), 2);
    QCOMPARE(tables->Number(), 1);

    // An owner prefix is written unchanged, and dropping it writes the bare
    // name: that is how the run window cuts schema prefixes.
    (*tables)[0].setName(QStringLiteral("OVO.POG"));
    (*tables)[1];
    // Moving to table 1 and back to 0 makes this read come from the engine, so the prefixed name
    // was really written.
    QCOMPARE((*tables)[0].Name(), QStringLiteral("OVO.POG"));
    tables->Item().setName(QStringLiteral("POG"));
    (*tables)[1];
    // The same re-read shows the bare name replaced the prefixed one.
    QCOMPARE((*tables)[0].Name(), QStringLiteral("POG"));

    // Item() is table 0 here, so these are that table's fields.
    TRpeTableFields &fields = tables->Item().Fields();
    QVERIFY(fields.Count() > 3);
    QStringList names;
    // Names are upper-cased before the check so their case in the report does not matter.
    for (int i = 0; i < fields.Count(); ++i)
        names << fields[i].FieldName().toUpper();
    QVERIFY2(names.contains(QStringLiteral("IDPOG")), qPrintable(names.join(',')));
}

void TestRpeFamilies::subreportsOpenTheirJobs()
{
    std::unique_ptr<TRpe> job = openedJob(m_certificate);
    TRpeSubreports *subreports = job->Subreports();
    QCOMPARE(subreports->Count(), 2);
    // Kept to show that selecting a subreport changes the job number and selecting 0 restores it.
    const int16_t main = job->JobNumber();
    // Selecting subreport 1 opens its own print job, so two jobs are open and families such as
    // Tables now read the subreport.
    subreports->select(1);
    QCOMPARE(subreports->Name(), QStringLiteral("Narocila"));
    QVERIFY(job->JobNumber() != main);
    QVERIFY(job->JobNumber() > 0);
    QCOMPARE(job->PrintJobCount(), 2);
    // The subreport's own tables.
    QCOMPARE(job->Tables()->Count(), 2);
    QCOMPARE((*job->Tables())[0].Name(), QStringLiteral("NRC"));
    subreports->select(0);
    // Back on the main job, whose tables differ from the subreport's.
    QCOMPARE(job->JobNumber(), main);
    QCOMPARE(job->Tables()->Count(), 2);
    QCOMPARE((*job->Tables())[0].Name(), QStringLiteral("REPORT_SQL"));

    // Closing also closes the subreport's job, leaving none open.
    job->ClosePrintJob();
    QCOMPARE(job->PrintJobCount(), 0);
    QVERIFY(!job->JobIsOpen());
}

void TestRpeFamilies::connectReachesEveryTableAndTests()
{
    std::unique_ptr<TRpe> job = openedJob(m_certificate);
    TRpeConnect *connect = job->Connect();
    // With propagate on, the log-on details reach every table of the main report and of its
    // subreports.
    connect->setPropagate(true);
    connect->setServerName(QStringLiteral("LB"));
    connect->setUserID(QStringLiteral("ovo"));
    connect->setPassword(QStringLiteral("ovo")); // a server checks it
    QVERIFY2(connect->Test(), qPrintable(job->LastErrorString()));
    QCOMPARE(connect->UserID(), QStringLiteral("ovo"));
    // The subreport's tables got the log-on too.
    job->Subreports()->select(1);
    // The subreport's log-on list has two entries, and the second carries the user ID set through
    // the main job.
    QCOMPARE(job->LogOnInfo()->Count(), 2);
    (*job->LogOnInfo())[1];
    QCOMPARE(job->LogOnInfo()->UserID(), QStringLiteral("ovo"));
    job->Subreports()->select(0);

    // A server the program does not know fails the test; the error stays
    // readable whatever the error routine decided.
    job->OnError = [](TRpe *, int, const QString &, TRpeErrorResult &result) { result = errRaise; };
    connect->setServerName(QStringLiteral("NI_STREZNIKA"));
    QVERIFY(!connect->Test());
    QVERIFY(job->LastErrorNumber() > 0);
    QVERIFY2(job->LastErrorString().contains(QStringLiteral("NI_STREZNIKA")),
             qPrintable(job->LastErrorString()));
}

void TestRpeFamilies::reportObjectsAreCountedBySection()
{
    std::unique_ptr<TRpe> job = openedJob(m_certificate);
    // The main report's own texts; the subreport's are not among them.
    QCOMPARE(job->TextObjects()->Count(), 6);
    // Lines need only be present; the report has no graphs at all.
    QVERIFY(job->Lines()->Count() >= 1);
    QCOMPARE(job->Graphs()->Count(), 0);
    (*job->TextObjects())[0];
    // Indexing text object 0 selects it, and Section() gives that object's section.
    QCOMPARE(job->TextObjects()->Section(), QStringLiteral("PH"));

    int reported = 0;
    QString text;
    ignoreErrors(*job, reported, text);
    (*job->Graphs())[0];
    // Indexing an empty family reports 116, the same number storedProcParamsOfANewEngineAskNothing
    // gets with "Subscript out of range".
    QCOMPARE(reported, 116);
}

void TestRpeFamilies::reportWideRecords()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    // The report-wide records below are used on an open job.
    QVERIFY(job->OpenPrintJob());
    TRpeSummaryInfo *summary = job->SummaryInfo();
    // The title comes from the report's own summary; the author set next is read back the same
    // way.
    QCOMPARE(summary->text(TRpeSummaryInfo::Title), QStringLiteral("Pogodbe po organizacijskih enotah"));
    summary->setText(TRpeSummaryInfo::Author, QStringLiteral("Računovodstvo"));
    QCOMPARE(summary->text(TRpeSummaryInfo::Author), QStringLiteral("Računovodstvo"));

    TRpeReportOptions *options = job->ReportOptions();
    // Each option is set and read by its key.
    options->setValue(TRpeReportOptions::VerifyOnEveryPrint, 1);
    QCOMPARE(options->value(TRpeReportOptions::VerifyOnEveryPrint), 1);

    TRpeSectionSize *size = job->SectionSize();
    // The section is picked by its short code before Height and setHeight act on it.
    size->setSection(QStringLiteral("PH"));
    QVERIFY(size->Height() > 0);
    size->setHeight(600);
    QCOMPARE(size->Height(), 600);

    TRpeSectionFormat *format = job->SectionFormat();
    format->setSection(QStringLiteral("PH"));
    // Suppress is off in the report and reads as set once turned on.
    QVERIFY(!format->value(TRpeFormatBase::Suppress));
    format->setValue(TRpeFormatBase::Suppress, true);
    QVERIFY(format->value(TRpeFormatBase::Suppress));
    TRpeAreaFormat *area = job->AreaFormat();
    area->setArea(QStringLiteral("GH1"));
    // The area is picked by code; "GH1" has one section.
    QCOMPARE(area->NSections(), 1);
    TRpeSectionFont *font = job->SectionFont();
    // The font fields are plain members filled first; Send then passes them on together and
    // returns whether that worked.
    font->Section = QStringLiteral("D");
    font->Name = QStringLiteral("DejaVu Sans");
    font->Size = 8;
    QVERIFY(font->Send());

    TRpeLogOnServer *servers = job->LogOnServer();
    // Add returns the new entry's position, 0 for the first server.
    QCOMPARE(servers->Add({QStringLiteral("LB"), QStringLiteral("ovo"), QString(), QString(),
                           QStringLiteral("rpedb"), true}),
             0);
    // setNumber selects the entry that Item() then reads.
    servers->setNumber(0);
    QCOMPARE(servers->Item().ServerName, QStringLiteral("LB"));
    // LogOff succeeds and clears that entry's LoggedOn flag.
    QVERIFY(servers->LogOff());
    QVERIFY(!servers->Item().LoggedOn);

    // Sessions are a feature the engine does not have: it says so.
    int reported = 0;
    QString text;
    ignoreErrors(*job, reported, text);
    // The family counts 3 entries, yet selecting one fails: the index stays -1, and
    // RPE_ERR_NOT_AVAILABLE is reported with text naming the method and the engine call.
    QCOMPARE(job->SessionInfo()->Count(), 3);
    job->SessionInfo()->setNumber(0);
    QCOMPARE(job->SessionInfo()->Number(), -1);
    QCOMPARE(reported, RPE_ERR_NOT_AVAILABLE);
    QVERIFY2(text.contains(QStringLiteral("SessionInfo.SetIndex <RpeGetNthTableSessionInfo>")),
             qPrintable(text));
}

QTEST_MAIN(TestRpeFamilies)
#include "tst_rpefamilies.moc"

void TestRpeFamilies::storedProcParamsOfANewEngineAskNothing()
{
    std::unique_ptr<TRpe> job = openedJob(m_parameters);
    QVERIFY(job->OpenPrintJob());
    // The expectations below hold for a major version of 8.
    QCOMPARE(RpeDynamic::RpeMajor, 8);
    int reported = 0;
    QString text;
    ignoreErrors(*job, reported, text);
    // The engine has no stored-procedure calls after 6: none, and no gate box.
    QCOMPARE(job->StoredProcParams()->Count(), 0);
    job->StoredProcParams()->setNumber(0);
    QCOMPARE(job->StoredProcParams()->Number(), -1);
    // With a count of 0, index 0 is out of range: 116 reaches the handler, and the last check
    // shows not a single box was shown.
    QCOMPARE(reported, 116);
    QCOMPARE(text, QStringLiteral("Subscript out of range - StoredProcParams.SetIndex(0)"));
    QCOMPARE(DialogHook::shown(), QList<ShownDialog>());
}
