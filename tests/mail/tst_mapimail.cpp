// The message handed to the mail program, the hand-over itself (with stand-in
// mail programs) and the way a failed hand-over is reported.

#include "dialogs/DialogHook.h"
#include "mail/MapiMail.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/time.h>

namespace {
// What every stand-in does with its arguments: it notes the recipient and
// the attachment it was given in $OVO_MAILER_OUT.
const char StandInHead[] = "#!/bin/sh\n"
                           "while [ $# -gt 0 ]; do\n"
                           "  case \"$1\" in\n"
                           "    --attach) file=\"$2\"; shift ;;\n"
                           "    --to) to=\"$2\"; shift ;;\n"
                           "  esac\n"
                           "  shift\n"
                           "done\n"
                           "printf '%s\\n' \"$to\" > \"$OVO_MAILER_OUT/to\"\n";

QString readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

// Checks how MapiMail builds a message and hands it over. Most slots replace the hand-over with a
// lambda through setHandOver, and any failure box is recorded by DialogHook instead of being
// shown.
class TestMapiMail : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void messageParts_data();
    void messageParts();
    void recipientText_data();
    void recipientText();
    void failedHandOverIsShownWithItsCode();
    void handedOverSaysNothing();
    void standInMailProgram_data();
    void standInMailProgram();
    void missingMailProgram();
    void oldHandOversAreRemoved();
};

// Runs after every slot so that one test's hand-over and the dialogs it caused cannot reach the
// next test's checks.
void TestMapiMail::cleanup()
{
    MapiMail::clearHandOver();
    DialogHook::clearShown();
}

void TestMapiMail::messageParts_data()
{
    QTest::addColumn<QString>("recipientAddress");
    QTest::addColumn<QString>("recipientName");
    QTest::addColumn<QString>("senderAddress");
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("recipient"); // name|address, empty for none
    QTest::addColumn<QString>("originator");
    QTest::addColumn<int>("attachments");

    // The recipient address gets an "SMTP:" prefix while the name stays as given. A non-empty
    // attachment path gives one attachment.
    QTest::newRow("recipient with name") << "ana@primer.example"
                                         << "Ana Novak"
                                         << ""
                                         << "/tmp/Report.PDF"
                                         << "Ana Novak|SMTP:ana@primer.example"
                                         << "" << 1;
    // With no name, the address doubles as the name, and an empty attachment path adds no
    // attachment.
    QTest::newRow("name falls back to address") << "ana@primer.example"
                                                << ""
                                                << ""
                                                << ""
                                                << "ana@primer.example|SMTP:ana@primer.example"
                                                << "" << 0;
    // An empty recipient address adds no recipient at all. A sender address alone makes an
    // originator, named by its address the same way the recipient is.
    QTest::newRow("no recipient, sender given") << ""
                                                << ""
                                                << "pisarna@ovo.example"
                                                << "/tmp/a.pdf"
                                                << ""
                                                << "pisarna@ovo.example|SMTP:pisarna@ovo.example" << 1;
}

void TestMapiMail::messageParts()
{
    QFETCH(QString, recipientAddress);
    QFETCH(QString, recipientName);
    QFETCH(QString, senderAddress);
    QFETCH(QString, attachment);
    QFETCH(QString, recipient);
    QFETCH(QString, originator);
    QFETCH(int, attachments);

    // Only subject, attachment and the three addresses vary here; the second and last arguments
    // stay empty in every row.
    const MapiMessage m = MapiMail::Build(QStringLiteral("Seznam pogodb"), QString(), attachment,
                                          recipientAddress, recipientName, senderAddress, QString());
    QCOMPARE(m.subject, QStringLiteral("Seznam pogodb"));
    QCOMPARE(m.recipients.size(), recipient.isEmpty() ? 0 : 1);
    // Recipient and originator are compared in the same name|address form as the data column.
    if (!recipient.isEmpty())
        QCOMPARE(m.recipients.front().name + QLatin1Char('|') + m.recipients.front().address, recipient);
    // hasOriginator alone tells whether originator holds anything, so it is checked before the
    // originator's fields are read.
    QCOMPARE(m.hasOriginator, !originator.isEmpty());
    if (m.hasOriginator)
        QCOMPARE(m.originator.name + QLatin1Char('|') + m.originator.address, originator);
    QCOMPARE(m.attachments.size(), attachments);
}

void TestMapiMail::recipientText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // RecipientText drops the "SMTP:" prefix and writes "name <address>".
    QTest::newRow("display name") << "Zupančič Marko"
                                  << "Zupančič Marko <marko@ovo.example>";
    // A name equal to the bare address is not repeated; only the address comes out.
    QTest::newRow("no name but the address") << "marko@ovo.example"
                                             << "marko@ovo.example";
    // A comma or a quote puts the name in quotes, and each inner quote is escaped with a
    // backslash.
    QTest::newRow("comma and quote are quoted") << "Novak, Ana \"Anči\""
                                                << "\"Novak, Ana \\\"Anči\\\"\" <marko@ovo.example>";
    // The "\r\n" becomes a single space, so the text stays on one line and no Bcc header can
    // begin; the result is then quoted.
    QTest::newRow("line breaks cannot start a header") << "Ana\r\nBcc: x@y"
                                                       << "\"Ana Bcc: x@y\" <marko@ovo.example>";
}

void TestMapiMail::recipientText()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(MapiMail::RecipientText({name, QStringLiteral("SMTP:marko@ovo.example")}), expected);
}

void TestMapiMail::failedHandOverIsShownWithItsCode()
{
    // This hand-over fails with -1 and writes a reason into systemText.
    MapiMail::setHandOver([](const MapiMessage &, QString &systemText) {
        systemText = QStringLiteral("Poštni program ni nameščen.");
        return -1;
    });
    // SendMapiMail returns the hand-over's code unchanged.
    QCOMPARE(SendMapiMail("s", "", "", "ana@primer.example", "", "", ""), -1);
    QCOMPARE(DialogHook::shown().size(), 1);
    // The box text is "Error sending mail (", the code and ").", then "\r\n" and the reason from
    // systemText.
    QCOMPARE(DialogHook::shown().front().text,
             QStringLiteral("Error sending mail (-1).\r\nPoštni program ni nameščen."));
}

void TestMapiMail::handedOverSaysNothing()
{
    MapiMessage received;
    // Keeps a copy of the message given to the hand-over so its parts can be checked after the
    // call.
    MapiMail::setHandOver([&](const MapiMessage &message, QString &) {
        received = message;
        return 0;
    });
    // Code 0 counts as success, and an empty recipient address leaves the recipient list empty.
    QCOMPARE(SendMapiMail("Izpis", "", "/tmp/Report.PDF", "", "", "", ""), 0);
    QVERIFY(DialogHook::shown().isEmpty());
    QVERIFY(received.recipients.isEmpty());
    QCOMPARE(received.attachments, QStringList{QStringLiteral("/tmp/Report.PDF")});
}

void TestMapiMail::standInMailProgram_data()
{
    QTest::addColumn<QString>("body");    // of the stand-in, after its head
    QTest::addColumn<QString>("read");    // what it found in the attachment a second later
    QTest::addColumn<QString>("message"); // the box shown when it ended, empty for none

    QTest::newRow("returns at once and reads the file later")
        << "( sleep 1; cat \"$file\" > \"$OVO_MAILER_OUT/read\" 2>/dev/null || echo missing > "
           "\"$OVO_MAILER_OUT/read\" ) &\n"
           "exit 0\n"
        << "%PDF-demo\n"
        << "";
    QTest::newRow("stays in the foreground like a compose window")
        << "sleep 2\ncat \"$file\" > \"$OVO_MAILER_OUT/read\"\nexit 0\n"
        << "%PDF-demo\n"
        << "";
    // Of all it printed, only its own one-line reason is shown.
    QTest::newRow("fails with a reason and a hint")
        << "cat \"$file\" > \"$OVO_MAILER_OUT/read\"\n"
           "echo 'Gtk-Message: Failed to load module' >&2\n"
           "echo \"xdg-email: no method available for opening 'mailto:'\" >&2\n"
           "echo \"Try 'xdg-email --help' for more information.\" >&2\n"
           "exit 3\n"
        << "%PDF-demo\n"
        << "Error sending mail (3).\r\nxdg-email: no method available for opening 'mailto:'";
    // With nothing on stderr and exit code 4, the box shows a fixed text after the code.
    QTest::newRow("fails without a word") << "cat \"$file\" > \"$OVO_MAILER_OUT/read\"\nexit 4\n"
                                          << "%PDF-demo\n"
                                          << "Error sending mail (4).\r\nPoštni program ni sporočil razloga.";
}

void TestMapiMail::standInMailProgram()
{
    QFETCH(QString, body);
    QFETCH(QString, read);
    QFETCH(QString, message);

    // A fresh, empty program folder that holds the export.
    TestProgramFolder folder(TestProgramFolder::Empty);
    QTemporaryDir bin, out;
    QFile script(bin.filePath(QStringLiteral("xdg-email")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(StandInHead + body.toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Putting bin first makes this xdg-email win over any other on PATH; the old value is kept so
    // it can be restored.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    qputenv("OVO_MAILER_OUT", out.path().toLocal8Bit());

    // The path is taken before the file is written, and the file is removed after the hand-over,
    // the way the run window does.
    const QString exported = folder.file(QStringLiteral("Report.PDF"));
    folder.writeFile(QStringLiteral("Report.PDF"), QStringLiteral("%PDF-demo\n"));
    MapiMail::setHandOver(
        [](const MapiMessage &m, QString &systemText) { return MapiMail::StartHandOver(m, systemText); });

    QElapsedTimer clock;
    clock.start();
    const int result = SendMapiMail(QStringLiteral("Seznam pogodb"), QString(), exported,
                                    QStringLiteral("marko@ovo.example"), QStringLiteral("Zupančič Marko"),
                                    QString(), QString());
    // The window goes on at once, whatever the mail program does.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(result, 0);
    // The run window removes its export as soon as the hand-over returns.
    QVERIFY(QFile::remove(exported));

    // Waits up to ten seconds, since the rows read the attachment after zero to two seconds. An
    // unreadable file reads as empty and the poll retries.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(out.filePath(QStringLiteral("read"))), read, 10000);
    // The recipient passed with --to is RecipientText's form of the name and address.
    QCOMPARE(readAll(out.filePath(QStringLiteral("to"))),
             QStringLiteral("Zupančič Marko <marko@ovo.example>\n"));
    if (message.isEmpty()) {
        QTest::qWait(200); // the end of the program has been handled
        QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    } else {
        // The box for a failed run appears only after the program has ended, so it is waited for
        // rather than checked at once.
        QTRY_COMPARE_WITH_TIMEOUT(DialogHook::shown().size(), 1, 10000);
        QCOMPARE(DialogHook::shown().front().caption, QStringLiteral("Napaka"));
        QCOMPARE(DialogHook::shown().front().text, message);
    }
    // The copy stays for the mail program, in a folder of its own.
    const QStringList handOvers =
        QDir(MapiMail::HandOverFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // There is exactly one hand-over folder, and it holds the copy under the export's name.
    // HandOverFolder() ends with a separator, which the string concatenation relies on.
    QCOMPARE(handOvers.size(), 1);
    QVERIFY(QFile::exists(MapiMail::HandOverFolder() + handOvers.front() + QStringLiteral("/Report.PDF")));
    // Puts PATH back to its value from before the slot.
    qputenv("PATH", path);
}

// The third argument of StartHandOver names the program to start. A program that cannot be found
// fails with -1 and a reason that names it.
void TestMapiMail::missingMailProgram()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    folder.writeFile(QStringLiteral("Report.PDF"), QStringLiteral("%PDF-demo\n"));
    MapiMail::setHandOver([](const MapiMessage &m, QString &systemText) {
        return MapiMail::StartHandOver(m, systemText, QStringLiteral("ovo-no-such-mailer"));
    });
    QCOMPARE(SendMapiMail("Izpis", "", folder.file(QStringLiteral("Report.PDF")), "", "", "", ""), -1);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(
        DialogHook::shown().front().text,
        QStringLiteral("Error sending mail (-1).\r\nPoštnega programa ovo-no-such-mailer ni mogoče najti."));
}

// RemoveOldHandOvers deletes hand-over folders by age: the folder dated two days back goes, and
// the one made just now stays.
void TestMapiMail::oldHandOversAreRemoved()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    const QString old = MapiMail::HandOverFolder() + QStringLiteral("old");
    const QString fresh = MapiMail::HandOverFolder() + QStringLiteral("fresh");
    QVERIFY(QDir().mkpath(old));
    QVERIFY(QDir().mkpath(fresh));
    // Access time and modification time, both set 2 * 24 * 3600 = 172800 seconds before now.
    const timeval twoDaysAgo[2] = {{time(nullptr) - 2 * 24 * 3600, 0}, {time(nullptr) - 2 * 24 * 3600, 0}};
    // utimes applies those times to the folder and returns 0 on success.
    QCOMPARE(::utimes(QFile::encodeName(old).constData(), twoDaysAgo), 0);
    MapiMail::RemoveOldHandOvers();
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(fresh));
}

QTEST_MAIN(TestMapiMail)
#include "tst_mapimail.moc"
