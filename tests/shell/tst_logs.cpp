/*
 * Checks the log writers and the ini file editor against real files in a temporary program folder.
 * TestProgramFolder provides the folder that the log helpers resolve their default and relative
 * paths against. The log tests inspect file contents, file permissions and the message shown
 * through DialogHook. The ini tests compare the whole file after each edit, to show that only the
 * lines touched change and that foreign bytes and line ends survive. init clears DialogHook's
 * record of shown dialogs, so each test counts only its own.
 */
#include "base/Errors.h"
#include "base/IniFile.h"
#include "dialogs/DialogHook.h"
#include "shell/Logs.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { DialogHook::clearShown(); }
    void appendLogCreatesFileNotFolder();
    void appendLogLinesFallsBack();
    void errorLogLineAndBox();
    void sqlLogDirFromLoginIni();
    void iniFileKeepsOtherLines();
    void iniFileKeepsOtherBytes();
    void iniFileRemovesOneKey();
};

void TestLogs::appendLogCreatesFileNotFolder()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    // Each call appends its text and a line end, so the second call adds to the first instead of
    // replacing it.
    AppendLog(folder.file("a.log"), "first");
    AppendLog(folder.file("a.log"), "second");
    QCOMPARE(folder.readFile("a.log"), QStringLiteral("first\nsecond\n"));
    // Logs hold command lines and data: only their owner reads them.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(folder.file("a.log")) & others, QFile::Permissions());
    // A path made only of blanks writes nothing and does not throw.
    AppendLog("   ", "nothing");
    // A missing folder is not created: the call throws EInOutError instead.
    QVERIFY_THROWS_EXCEPTION(EInOutError, AppendLog(folder.file("missing/a.log"), "x"));
}

void TestLogs::appendLogLinesFallsBack()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    AppendLogLines(folder.file("b.log"), {"x", "y"});
    // A batch of lines is followed by one empty line. An empty batch adds nothing, not even that
    // empty line.
    QCOMPARE(folder.readFile("b.log"), QStringLiteral("x\ny\n\n"));
    AppendLogLines(folder.file("b.log"), {});
    QCOMPARE(folder.readFile("b.log"), QStringLiteral("x\ny\n\n"));
    // The Log folder is made first, because the fallback file used for an empty name lives there.
    QDir().mkpath(folder.file("Log"));
    AppendLogLines(QString(), {"z"});
    QCOMPARE(folder.readFile("Log/PrelmaTemp.log"), QStringLiteral("z\n\n"));
}

void TestLogs::errorLogLineAndBox()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    LogErrorWithText("Napaka pri branju: ", EDatabaseError("tabela ne obstaja"));
    const QString line = folder.readFile("Crerror.log");
    static const QRegularExpression shape(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d \\S+ : tabela ne obstaja\\n$"));
    QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().at(0).caption, QStringLiteral("Napaka"));
    // In the box, two CRs separate the prefix from the message, which leaves an empty line between
    // them.
    QCOMPARE(DialogHook::shown().at(0).text, QStringLiteral("Napaka pri branju: \r\rtabela ne obstaja"));
}

void TestLogs::sqlLogDirFromLoginIni()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    // Without Login.ini the SQL log folder is Log under the program folder, and the path ends in a
    // slash.
    QCOMPARE(SqlLogDir(), folder.file("Log/"));
    folder.writeFile("Login.ini", "[SQL_LOG]\nPATH=Dnevnik\\SQL\n");
    // PATH is taken relative to the program folder. Its backslashes become slashes and a final
    // slash is added.
    QCOMPARE(SqlLogDir(), folder.file("Dnevnik/SQL/"));
}

void TestLogs::iniFileKeepsOtherLines()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    folder.writeFile("Report.ini", "; komentar\n[report]\nNOT_ALLOWED=;12;\n\n[VALUES]\nA=1\n");
    IniFile ini(folder.file("Report.ini"));
    // Sections and keys are found regardless of case, and the header keeps its original spelling
    // when the file is rewritten.
    QCOMPARE(ini.readString("REPORT", "not_allowed"), QStringLiteral(";12;"));
    // Writing an empty value keeps the key, with nothing after the equals sign.
    ini.writeString("REPORT", "NOT_ALLOWED", "");
    ini.writeString("VALUES", "B", "x=y");
    ini.writeString("NEW", "K", "v");
    // A new key goes after the last key of its section, before the blank line. A new section is
    // appended after a blank line. "x=y" is stored whole, so reading splits the line at the first
    // equals sign.
    QCOMPARE(folder.readFile("Report.ini"),
             QStringLiteral("; komentar\n[report]\nNOT_ALLOWED=\n\n[VALUES]\nA=1\nB=x=y\n\n[NEW]\nK=v\n"));
    QCOMPARE(ini.readString("VALUES", "B"), QStringLiteral("x=y"));
    // Erasing one section leaves the other sections readable.
    ini.eraseSection("VALUES");
    QVERIFY(!ini.sectionExists("VALUES"));
    QCOMPARE(ini.readString("NEW", "K"), QStringLiteral("v"));
}

void TestLogs::iniFileKeepsOtherBytes()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    // Written by another program: CR LF line ends, a Windows-1250 "č", no
    // line end at the end, and blanks around values.
    const QByteArray before("[REPORT]\r\nNOT_ALLOWED = ;12;40; \r\n[VALUES]\r\nNAZIV=Dru\xe8"
                            "ba\r\nX=1");
    QFile file(folder.file("Report.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    IniFile ini(folder.file("Report.ini"));
    // Blanks around a value are dropped when it is read.
    QCOMPARE(ini.readString("REPORT", "NOT_ALLOWED"), QStringLiteral(";12;40;"));
    QCOMPARE(ini.readString("VALUES", "X"), QStringLiteral("1"));

    ini.writeString("REPORT", "NOT_ALLOWED", "");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Rewriting a value keeps the key text with its blank before the equals sign and drops the old
    // trailing blank. The CR LF ends, the foreign byte and the missing final line end stay as they
    // were.
    QCOMPARE(file.readAll(), QByteArray("[REPORT]\r\nNOT_ALLOWED =\r\n[VALUES]\r\nNAZIV=Dru\xe8"
                                        "ba\r\nX=1"));
    file.close();
    ini.writeString("VALUES", "Y", "2");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Adding a key to the last section first ends the unterminated last line with CR LF, then
    // writes the new key with the file's own line end.
    QCOMPARE(file.readAll(), QByteArray("[REPORT]\r\nNOT_ALLOWED =\r\n[VALUES]\r\nNAZIV=Dru\xe8"
                                        "ba\r\nX=1\r\nY=2\r\n"));
}

void TestLogs::iniFileRemovesOneKey()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    // The same key in another section stays, and so do the CR LF line ends,
    // the foreign byte and the missing line end at the end.
    const QByteArray before("[FPorocila]\r\nDT_CHANGE=2026-12-01\r\nbpregled = Run\r\nX=Dru\xe8"
                            "ba\r\n[Drugo]\r\nBPregled=Ostane");
    QFile file(folder.file("Cache.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    IniFile ini(folder.file("Cache.lng"));
    // Section and key both match regardless of case. Only the key in the named section is removed.
    ini.removeKey("fporocila", "BPregled");
    // A key or a section that is not there leaves the file as it was, byte for byte, as the
    // comparison below checks.
    ini.removeKey("FPorocila", "NiTakega");
    ini.removeKey("NiSekcije", "X");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[FPorocila]\r\nDT_CHANGE=2026-12-01\r\nX=Dru\xe8"
                                        "ba\r\n[Drugo]\r\nBPregled=Ostane"));
}

QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
