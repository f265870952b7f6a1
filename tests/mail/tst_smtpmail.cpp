// Mail over SMTP, read back from a real server on 127.0.0.1 (smtp_server.py):
// the MIME structure and headers, the windows-1250 body, attachments, LOGIN,
// STARTTLS with certificate checks, the errors, the protocol log with its
// masked credentials, and the mail window of SendMail.

#include "mail/MailSending.h"
#include "mail/SmtpClient.h"
#include "mail/SmtpMessage.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

// Both test servers accept this login. The tests also check that neither this name nor the
// password shows up in a log, either plain or in base64.
const QString User = QStringLiteral("pisarna");
const QString Password = QStringLiteral("Skriv0-geslo!");

// A port of 127.0.0.1 on which nothing listens: one the system just gave out
// and took back.
int deadPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port is 0 and bind asks the system for any free port on the loopback address.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    // getsockname reports which port bind was given. After close, nothing listens there unless
    // another program takes the port.
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &length);
    close(s);
    return ntohs(a.sin_port);
}

// Turns a JSON array of strings from the server's report into a QStringList; anything that is not
// an array gives an empty list.
QStringList stringList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

// The server reports each part's bytes in base64, so decoding gives back exactly what the part
// carried once its transfer encoding was undone.
QByteArray payload(const QJsonObject &part)
{
    return QByteArray::fromBase64(part.value(QLatin1String("payload")).toString().toLatin1());
}

// The server lists leaf parts in order: plain text at 0, HTML at 1, then attachments from 2. An
// index out of range gives an empty object.
QJsonObject part(const QJsonObject &message, int index)
{
    return message.value(QLatin1String("parts")).toArray().at(index).toObject();
}

// Header values come as the server decodes them, so encoded words arrive as plain text.
QString header(const QJsonObject &message, const char *name)
{
    return message.value(QLatin1String("headers")).toObject().value(QLatin1String(name)).toString();
}

// Gives an empty array when the file is missing, which the log checks treat as containing nothing.
QByteArray readFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The baseline message that every test sends or changes: a fixed sender and subject, a three-line
// HTML body, and recipients and attachments from the caller.
SmtpMessage message(const QString &recipients, const QStringList &attachments = {})
{
    SmtpMessage m;
    m.senderName = QStringLiteral("Pisarna Ovo");
    m.senderAddress = QStringLiteral("pisarna@ovo.example");
    m.recipients = recipients;
    m.attachments = attachments;
    m.body = QStringList{QStringLiteral("<html><body>"), QStringLiteral("<p>Pozdravljeni</p>"),
                         QStringLiteral("</body></html>")};
    m.subject = QStringLiteral("Izpisek");
    return m;
}

} // namespace

// Drives SmtpClient and SendMail against two local SMTP servers that are started once per run.
// init empties both servers and gives each slot a fresh program folder.
class TestSmtpMail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void url_data();
    void url();
    void structure_data();
    void structure();
    void headers_data();
    void headers();
    void bodyInMailCharset();
    void attachmentBytes_data();
    void attachmentBytes();
    void login();
    void wrongPassword();
    void nothingListens();
    void startTls_data();
    void startTls();

    void nothingSentWithoutAddress_data();
    void nothingSentWithoutAddress();
    void mailLog_data();
    void mailLog();
    void mailWindow();
    void windowAfterFailure();

private:
    // Holds the generated certificates and keys for the whole run; the TLS server reads them from
    // here.
    QTemporaryDir m_certs;
    SmtpTestServer m_plain; // accepts mail with and without LOGIN
    SmtpTestServer m_tls;   // offers STARTTLS with cert.pem
    // An optional, so init can drop the previous folder before making the next one.
    std::optional<TestProgramFolder> m_program;
};

// Runs once before any slot, and fails the run if openssl or either server cannot start.
void TestSmtpMail::initTestCase()
{
    // A certificate for 127.0.0.1 that the server shows, and one of nobody
    // else's to trust instead.
    for (const char *name : {"cert", "other"}) {
        QProcess openssl;
        openssl.setWorkingDirectory(m_certs.path());
        openssl.start(QStringLiteral(OVO_OPENSSL),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                       QLatin1String(name) + QStringLiteral("-key.pem"), QStringLiteral("-out"),
                       QLatin1String(name) + QStringLiteral(".pem")});
        // Each certificate gets a 30-second limit, and on failure the message carries openssl's
        // error output.
        QVERIFY2(openssl.waitForFinished(30000) && openssl.exitCode() == 0,
                 qPrintable(QStringLiteral("openssl: ") + openssl.errorString() +
                            QString::fromUtf8(openssl.readAllStandardError())));
    }
    // Both servers take the same login. Only m_tls gets the certificate and key, which it uses for
    // STARTTLS.
    QString error = m_plain.start({QStringLiteral("--user"), User, QStringLiteral("--password"), Password});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = m_tls.start({QStringLiteral("--user"), User, QStringLiteral("--password"), Password,
                         QStringLiteral("--cert"), m_certs.filePath(QStringLiteral("cert.pem")),
                         QStringLiteral("--key"), m_certs.filePath(QStringLiteral("cert-key.pem"))});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSmtpMail::init()
{
    // Messages received during an earlier slot must not count in this slot's checks.
    m_plain.clear();
    m_tls.clear();
    // reset comes before emplace, so the old folder is gone before the new one is made.
    m_program.reset();
    m_program.emplace(TestProgramFolder::Empty);
}

void TestSmtpMail::url_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    // Url adds port 25 when none is given and appends the path "/Ovo"; the next row shows that
    // surrounding blanks are trimmed.
    QTest::newRow("name alone takes port 25") << "smtp.ovo.example"
                                              << "smtp://smtp.ovo.example:25/Ovo";
    QTest::newRow("name with port") << " smtp.ovo.example:587 "
                                    << "smtp://smtp.ovo.example:587/Ovo";
    // A bracketed IPv6 address keeps its brackets and its port.
    QTest::newRow("IPv6 in brackets with port") << "[::1]:2525"
                                                << "smtp://[::1]:2525/Ovo";
    // A bare "::1" is read as host only, not as host and port, and gets brackets and port 25.
    QTest::newRow("bare IPv6 is all host") << "::1"
                                           << "smtp://[::1]:25/Ovo";
    // A port that is not a number, an empty host and an "@" in the host each give an empty URL.
    QTest::newRow("port that is no number") << "smtp.ovo.example:smtp"
                                            << "";
    QTest::newRow("no host") << ""
                             << "";
    QTest::newRow("user part is no host") << "ana@smtp.ovo.example"
                                          << "";
}

void TestSmtpMail::url()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QCOMPARE(SmtpClient::Url(host), url);
}

// Each row sends one message to m_plain and compares what arrives: the MIME tree, the envelope
// recipients and the To header.
void TestSmtpMail::structure_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QStringList>("copyList");
    QTest::addColumn<QStringList>("attachments"); // "*" for the test's PDF file
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QStringList>("envelope");
    QTest::addColumn<QString>("to");

    // The server's structure string is a type followed by its children in brackets.
    const QString alternative = QStringLiteral("multipart/alternative[text/plain,text/html]");
    const QString mixed = QStringLiteral("multipart/mixed[%1,application/pdf]").arg(alternative);
    // Recipients are split on ';'. The copy list follows them in the envelope but does not appear
    // in To.
    QTest::newRow("two recipients with ';', a copy and the PDF")
        << "ana@primer.example; bor@primer.example" << QStringList{"vodja@primer.example"} << QStringList{"*"}
        << mixed << QStringList{"ana@primer.example", "bor@primer.example", "vodja@primer.example"}
        << "ana@primer.example, bor@primer.example";
    // Commas split recipients too, blanks are trimmed, and the empty items between ";;" are
    // dropped.
    QTest::newRow("recipients with ',' and blanks, no copy")
        << " ana@primer.example ,bor@primer.example;; " << QStringList{} << QStringList{} << alternative
        << QStringList{"ana@primer.example", "bor@primer.example"}
        << "ana@primer.example, bor@primer.example";
    // An attachment file that does not exist is left out, and with no attachment left, no
    // multipart/mixed wraps the alternative.
    QTest::newRow("missing PDF is skipped: no mixed part")
        << "ana@primer.example" << QStringList{} << QStringList{"/nonexistent/Izpis_1001.pdf"} << alternative
        << QStringList{"ana@primer.example"} << "ana@primer.example";
    // The display name stays in To, while the envelope takes only the address.
    QTest::newRow("missing and existing file: one attachment")
        << "Ana Novak <ana@primer.example>" << QStringList{} << QStringList{"/nonexistent/a.pdf", "*"}
        << mixed << QStringList{"ana@primer.example"} << "Ana Novak <ana@primer.example>";
}

void TestSmtpMail::structure()
{
    QFETCH(QString, recipients);
    QFETCH(QStringList, copyList);
    QFETCH(QStringList, attachments);
    QFETCH(QString, structure);
    QFETCH(QStringList, envelope);
    QFETCH(QString, to);

    const QString pdf = m_program->file(QStringLiteral("Izpis_1001.pdf"));
    m_program->writeFile(QStringLiteral("Izpis_1001.pdf"), QStringLiteral("%PDF-1.4\n"));
    // Only entries that are exactly "*" become the PDF's path; real paths pass through unchanged.
    attachments.replaceInStrings(QRegularExpression(QStringLiteral("^\\*$")), pdf);

    SmtpMessage m = message(recipients, attachments);
    m.copyList = copyList;
    SmtpClient client;
    client.setHost(m_plain.host());
    OVO_TRY(client.send(m));

    const QList<QJsonObject> received = m_plain.messages();
    QCOMPARE(received.size(), 1);
    const QJsonObject &r = received.front();
    QCOMPARE(r.value(QLatin1String("structure")).toString(), structure);
    QCOMPARE(stringList(r.value(QLatin1String("rcptTos"))), envelope);
    QCOMPARE(r.value(QLatin1String("mailFrom")).toString(), QStringLiteral("pisarna@ovo.example"));
    QCOMPARE(header(r, "To"), to);
    // Cc joins the copy list with ", ". With no copy, header() gives an empty string, which
    // matches the empty join.
    QCOMPARE(header(r, "Cc"), copyList.join(QStringLiteral(", ")));
    if (structure.startsWith(QLatin1String("multipart/mixed"))) {
        // Part 2 is the first attachment, and its file name is the base name of the path.
        QCOMPARE(part(r, 2).value(QLatin1String("filename")).toString(), QStringLiteral("Izpis_1001.pdf"));
        QCOMPARE(part(r, 2).value(QLatin1String("disposition")).toString(), QStringLiteral("attachment"));
    }
}

// Rows for the From and Subject headers.
void TestSmtpMail::headers_data()
{
    QTest::addColumn<QString>("senderName");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("from"); // as a reader decodes it

    QTest::newRow("plain name and subject") << "Pisarna Ovo"
                                            << "OVO auto printing system"
                                            << "Pisarna Ovo <pisarna@ovo.example>";
    QTest::newRow("Slovene name and subject") << "Poštar Šuštar"
                                              << "Izpisek stanja naložb – četrtletje"
                                              << "Poštar Šuštar <pisarna@ovo.example>";
    // Over several encoded words, split between whole characters.
    QTest::newRow("long subject beyond one encoded word")
        << "Ovo"
        << QString("Obvestilo o spremembi pogodbe: ") + QString(QStringLiteral("čžš€中")).repeated(12)
        << "Ovo <pisarna@ovo.example>";
    // A comma in the name puts the name in quotes.
    QTest::newRow("name with comma is quoted") << "Novak, d.o.o."
                                               << "Izpis"
                                               << "\"Novak, d.o.o.\" <pisarna@ovo.example>";
    // Both fields carry "\r\n" followed by a Bcc line, which must end up as a space inside the
    // value.
    QTest::newRow("line break cannot start a header")
        << "Ovo\r\nBcc: tat@primer.example"
        << "Izpis\r\nBcc: tat@primer.example"
        << "\"Ovo Bcc: tat@primer.example\" <pisarna@ovo.example>";
}

void TestSmtpMail::headers()
{
    QFETCH(QString, senderName);
    QFETCH(QString, subject);
    QFETCH(QString, from);

    SmtpMessage m = message(QStringLiteral("ana@primer.example;bor@primer.example"));
    m.senderName = senderName;
    m.subject = subject;
    SmtpClient client;
    client.setHost(m_plain.host());
    OVO_TRY(client.send(m));

    const QList<QJsonObject> received = m_plain.messages();
    QCOMPARE(received.size(), 1);
    const QJsonObject &r = received.front();
    QCOMPARE(header(r, "From"), from);
    QCOMPARE(header(r, "Reply-To"), QStringLiteral("pisarna@ovo.example"));
    // The Subject decodes to the text given, with each "\r\n" turned into one space.
    QCOMPARE(header(r, "Subject"), QString(subject).replace(QLatin1String("\r\n"), QLatin1String(" ")));
    // Every message also gets X-Mailer, a Reply-To with the sender address, a Date and a
    // Message-ID in the ovo.example domain.
    QCOMPARE(header(r, "X-Mailer"), QStringLiteral("Ovo"));
    QVERIFY(!header(r, "Date").isEmpty());
    QVERIFY(header(r, "Message-ID").endsWith(QLatin1String("@ovo.example>")));
    QCOMPARE(stringList(r.value(QLatin1String("rcptTos"))),
             QStringList({"ana@primer.example", "bor@primer.example"}));

    // On the wire the header is ASCII in lines SMTP accepts.
    const QByteArray raw = m_plain.raw();
    // The header block ends at the first empty line, "\r\n\r\n".
    const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
    for (char c : head)
        QVERIFY2(uchar(c) < 0x80, head.constData());
    for (const QByteArray &line : head.split('\n'))
        QVERIFY(line.size() <= 998);
    // No header line begins with "Bcc:", so the injected text stayed inside its own field.
    QVERIFY(!head.contains("\nBcc:"));
}

// The HTML body arrives as the HTML part in windows-1250, while the plain-text alternative is
// empty.
void TestSmtpMail::bodyInMailCharset()
{
    SmtpMessage m = message(QStringLiteral("ana@primer.example"));
    // "中" and the emoji have no place in windows-1250; "€" has (0x80).
    m.body = QStringList{QStringLiteral("<p>Čćšžđ ČĆŠŽĐ €</p>"), QStringLiteral("<p>中 😀</p>"),
                         QStringLiteral("<p>") + QString(200, QLatin1Char('x')) + QStringLiteral("</p>"),
                         // A line of one dot would end the message unless it is escaped.
                         QStringLiteral("."), QStringLiteral("<p>konec</p>")};
    SmtpClient client;
    client.setHost(m_plain.host());
    OVO_TRY(client.send(m));

    const QList<QJsonObject> received = m_plain.messages();
    QCOMPARE(received.size(), 1);
    // Parts 0 and 1 are the plain-text and HTML alternatives.
    const QJsonObject plain = part(received.front(), 0);
    const QJsonObject html = part(received.front(), 1);
    QCOMPARE(plain.value(QLatin1String("type")).toString(), QStringLiteral("text/plain"));
    QCOMPARE(plain.value(QLatin1String("charset")).toString(), QStringLiteral("windows-1250"));
    // The plain-text part carries no bytes at all.
    QCOMPARE(payload(plain), QByteArray());
    QCOMPARE(html.value(QLatin1String("type")).toString(), QStringLiteral("text/html"));
    QCOMPARE(html.value(QLatin1String("charset")).toString(), QStringLiteral("windows-1250"));
    // Characters outside the charset become decimal HTML character references, each line ends with
    // "\n", and the 200-character line arrives unbroken. The lone dot arrives as "." once the
    // server has undone its escaping.
    const QByteArray expected = "<p>\xc8\xe6\x9a\x9e\xf0 \xc8\xc6\x8a\x8e\xd0 \x80</p>\n"
                                "<p>&#20013; &#128512;</p>\n"
                                "<p>" +
                                QByteArray(200, 'x') + "</p>\n.\n<p>konec</p>\n";
    // The transfer may use "\r\n", so normalising first makes the comparison independent of line
    // endings.
    QCOMPARE(payload(html).replace("\r\n", "\n"), expected);
}

void TestSmtpMail::attachmentBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("binary PDF") << "Izpis_1001.pdf";
    QTest::newRow("Slovene file name") << "Poročilo štev. 5.pdf";
}

void TestSmtpMail::attachmentBytes()
{
    QFETCH(QString, name);
    // Adds 70000 bytes of (i * 7) % 256 after a PDF head. 7 and 256 share no factor, so every 256
    // steps cover every byte value; for example, i = 37 gives 259 % 256 = 3.
    QByteArray bytes = "%PDF-1.4\r\n";
    for (int i = 0; i < 70000; ++i)
        bytes += char((i * 7) % 256);
    bytes += "\r\n.\r\n"; // what would end the message if it went unencoded
    // The file lies in the program folder, so it is removed with it.
    const QString file = m_program->file(name);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    SmtpClient client;
    client.setHost(m_plain.host());
    OVO_TRY(client.send(message(QStringLiteral("ana@primer.example"), {file})));

    const QList<QJsonObject> received = m_plain.messages();
    QCOMPARE(received.size(), 1);
    const QJsonObject attachment = part(received.front(), 2);
    QCOMPARE(attachment.value(QLatin1String("filename")).toString(), name);
    QCOMPARE(attachment.value(QLatin1String("type")).toString(), QStringLiteral("application/pdf"));
    // The bytes are identical after decoding, including zeros and bare CR and LF.
    QCOMPARE(payload(attachment), bytes);
}

// setLogin makes the client authenticate, and the server records the mechanism it saw.
void TestSmtpMail::login()
{
    SmtpClient client;
    client.setHost(m_plain.host());
    client.setLogin(User, Password);
    OVO_TRY(client.send(message(QStringLiteral("ana@primer.example"))));
    const QList<QJsonObject> received = m_plain.messages();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.front().value(QLatin1String("auth")).toString(), QStringLiteral("LOGIN"));
}

void TestSmtpMail::wrongPassword()
{
    // A password the server rejects; the checks below look for it in the error and in the log.
    const QString wrong = QStringLiteral("Napacno-geslo-77");
    const QString log = m_program->file(QStringLiteral("Mail.log"));
    SmtpClient client;
    client.setHost(m_plain.host());
    client.setLogin(User, wrong);
    client.setLogFile(log);
    // send throws ESmtpError on failure, so reaching the next line would mean the message went
    // out.
    try {
        client.send(message(QStringLiteral("ana@primer.example")));
        QFAIL("sent with a wrong password");
    } catch (const ESmtpError &e) {
        // The error keeps curl's code, the server's numeric reply and its reply line separately.
        QCOMPARE(e.curlCode(), int(CURLE_LOGIN_DENIED));
        QCOMPARE(e.replyCode(), 535L);
        QCOMPARE(e.serverReply(), QStringLiteral("535 5.7.8 Authentication credentials invalid"));
        // The message starts with curl's description of the code and ends with the server's reply
        // line.
        QVERIFY2(e.message().startsWith(QString::fromUtf8(curl_easy_strerror(CURLE_LOGIN_DENIED))),
                 qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(QLatin1String("535 5.7.8 Authentication credentials invalid")),
                 qPrintable(e.message()));
        QVERIFY(!e.message().contains(wrong));
    }
    // A failed login sends no message.
    QVERIFY(m_plain.messages().isEmpty());
    const QByteArray written = readFile(log);
    // The log marks lines sent by the client with "> " and lines from the server with "< ". The
    // AUTH command is logged, but the credentials that follow it are not, in any form.
    QVERIFY(written.contains("> AUTH LOGIN"));
    QVERIFY(written.contains("< 535 5.7.8 Authentication credentials invalid"));
    QVERIFY(!written.contains(wrong.toUtf8()));
    QVERIFY(!written.contains(wrong.toUtf8().toBase64()));
    QVERIFY(!written.contains(User.toUtf8().toBase64()));
}

void TestSmtpMail::nothingListens()
{
    SmtpClient client;
    client.setHost(QStringLiteral("127.0.0.1:%1").arg(deadPort()));
    try {
        client.send(message(QStringLiteral("ana@primer.example")));
        QFAIL("sent to a port where nothing listens");
    } catch (const ESmtpError &e) {
        // A refused connection is reported with curl's code.
        QCOMPARE(e.curlCode(), int(CURLE_COULDNT_CONNECT));
        QVERIFY2(e.message().contains(QString::fromUtf8(curl_easy_strerror(CURLE_COULDNT_CONNECT))),
                 qPrintable(e.message()));
        // Reply code 0 and an empty reply mean no server ever answered.
        QCOMPARE(e.replyCode(), 0L);
        QVERIFY(e.serverReply().isEmpty());
    }
}

// The client trusts only the CA file it is given, so with other.pem the server's certificate
// cannot be verified.
void TestSmtpMail::startTls_data()
{
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<int>("curlCode"); // CURLE_OK when it is delivered
    QTest::newRow("server's certificate trusted") << "cert.pem" << int(CURLE_OK);
    QTest::newRow("another CA: verification fails") << "other.pem" << int(CURLE_PEER_FAILED_VERIFICATION);
}

void TestSmtpMail::startTls()
{
    QFETCH(QString, caFile);
    QFETCH(int, curlCode);

    const QString log = m_program->file(QStringLiteral("Mail.log"));
    SmtpClient client;
    client.setHost(m_tls.host());
    client.setCaFile(m_certs.filePath(caFile));
    client.setLogin(User, Password);
    client.setLogFile(log);
    // Stays CURLE_OK when send does not throw, so a single comparison covers both rows.
    int code = CURLE_OK;
    try {
        client.send(message(QStringLiteral("ana@primer.example")));
    } catch (const ESmtpError &e) {
        code = e.curlCode();
        // This check only runs when send throws: the message must begin with curl's text for the
        // expected code.
        QVERIFY2(e.message().startsWith(QString::fromUtf8(curl_easy_strerror(CURLcode(curlCode)))),
                 qPrintable(e.message()));
    }
    QCOMPARE(code, curlCode);
    // STARTTLS appears in the log in both rows, so the upgrade is requested before the certificate
    // is checked.
    QVERIFY(readFile(log).contains("> STARTTLS"));

    const QList<QJsonObject> received = m_tls.messages();
    // Nothing arrives when verification fails. On success, the server saw TLS and a LOGIN.
    QCOMPARE(received.size(), curlCode == CURLE_OK ? 1 : 0);
    if (curlCode == CURLE_OK) {
        QVERIFY(received.front().value(QLatin1String("tls")).toBool());
        QCOMPARE(received.front().value(QLatin1String("auth")).toString(), QStringLiteral("LOGIN"));
    }
}

void TestSmtpMail::nothingSentWithoutAddress_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::newRow("empty recipients") << "";
    QTest::newRow("text without @") << "ni naslova; tudi ne";
}

// The host is a port where nothing listens, so any attempt to connect would make SendMail throw.
void TestSmtpMail::nothingSentWithoutAddress()
{
    QFETCH(QString, recipients);
    // Nothing listens there: any attempt to connect would throw.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(deadPort());
    int result = -1;
    OVO_TRY(result = SendMail("Ovo", "pisarna@ovo.example", recipients, false, Password, User, true, true, {},
                              {}, {"<p>x</p>"}, host, "Izpis", true));
    // 0 means nothing was sent, and since the call did not throw, no connection was attempted.
    QCOMPARE(result, 0);
    // The Log folder under the program folder is made even so.
    QVERIFY(QDir(m_program->file(QStringLiteral("Log"))).exists());
}

void TestSmtpMail::mailLog_data()
{
    QTest::addColumn<bool>("mailLog");
    QTest::newRow("log on") << true;
    QTest::newRow("log off: the folder only") << false;
}

// Two sends in a row show that the log is appended to rather than rewritten.
void TestSmtpMail::mailLog()
{
    QFETCH(bool, mailLog);
    for (int i = 0; i < 2; ++i) {
        int result = 0;
        OVO_TRY(result = SendMail("Ovo", "pisarna@ovo.example", "ana@primer.example", false, Password, User,
                                  true, true, {}, {}, {"<p>x</p>"}, m_plain.host(), "Izpis", mailLog));
        // SendMail returns 1 for a delivered message.
        QCOMPARE(result, 1);
    }
    QCOMPARE(m_plain.messages().size(), 2);
    QVERIFY(QDir(m_program->file(QStringLiteral("Log"))).exists());
    const QString file = m_program->file(QStringLiteral("Log/Mail.log"));
    // Without the log only the Log folder is made; with it, there is also Log/Mail.log.
    QCOMPARE(QFile::exists(file), mailLog);
    if (!mailLog)
        return;

    const QByteArray log = readFile(file);
    QCOMPARE(log.count("> EHLO Ovo\n"), 2); // appended, one conversation per message
    QCOMPARE(log.count("> AUTH LOGIN\n"), 2);
    // The user name and the password are each written as eight asterisks: 2 lines per login times
    // 2 sends gives 4.
    QCOMPARE(log.count("> ********\n"), 4); // user name and password of each
    for (const char *line :
         {"< 235 ", "> MAIL FROM:<pisarna@ovo.example>", "> RCPT TO:<ana@primer.example>", "> QUIT"})
        QVERIFY2(log.contains(line), (line + QByteArray(" not in:\n") + log.right(800)).constData());
    // None of the secrets appears in the log, either plain or in base64.
    for (const QByteArray &secret :
         {Password.toUtf8(), Password.toUtf8().toBase64(), User.toUtf8().toBase64()})
        QVERIFY2(!log.contains(secret), secret.constData());
}

void TestSmtpMail::mailWindow()
{
    // Records the window's state from inside SendMail's event loop. The defaults are the opposite
    // of what is expected, so if nothing is recorded the checks fail.
    struct Seen
    {
        QString title, label, memo, send;
        bool visible = false, closable = true, cancelShown = true;
        QStringList statuses;
        // For each status message, the Send button's state when that message appeared, kept
        // parallel to statuses.
        QList<bool> sendEnabled;
    } seen;
    // QPointer becomes null when the window is deleted, which the check after SendMail relies on.
    QPointer<TMailSending> window;
    // Runs on the first events SendMail lets through, with the window shown.
    QTimer::singleShot(0, [&] {
        // The window is looked up among the top-level widgets, and nothing is recorded if it is
        // not there.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<TMailSending *>(w))
                window = m;
        if (!window)
            return;
        seen.title = window->windowTitle();
        seen.visible = window->isVisible();
        // Without the close-button hint, the user cannot close the window while it sends.
        seen.closable = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        seen.label = window->ui.Label1->text();
        seen.memo = window->ui.Memo1->toPlainText();
        seen.send = window->ui.SendButton->text();
        seen.cancelShown = window->ui.BitBtn1->isVisible();
        // Using window as the connection's context ends the connection when the window is
        // destroyed, so the lambda never runs after that.
        QObject::connect(window->ui.StatusBar1, &QStatusBar::messageChanged, window,
                         [&](const QString &text) {
                             seen.statuses << text;
                             seen.sendEnabled << window->ui.SendButton->isEnabled();
                         });
    });

    int result = 0;
    // SendMail blocks while its window is up, and the timer above runs inside that call.
    OVO_TRY(result = SendMail("Pisarna Ovo", "pisarna@ovo.example", "ana@primer.example", true, "", "", false,
                              true, {}, {}, {"<p>Prvi</p>", "<p>Drugi</p>"}, m_plain.host(), "Izpis", false));
    QCOMPARE(result, 1);
    QVERIFY(window.isNull()); // released when SendMail ends
    QCOMPARE(seen.title, QStringLiteral("Poštar"));
    QVERIFY(seen.visible);
    QVERIFY(!seen.closable);
    QCOMPARE(seen.label, QStringLiteral("  Dodatno sporočilo :"));
    // The memo holds the body lines joined by "\n".
    QCOMPARE(seen.memo, QStringLiteral("<p>Prvi</p>\n<p>Drugi</p>"));
    QCOMPARE(seen.send, QStringLiteral("&Pošlji"));
    QVERIFY(!seen.cancelShown);
    QVERIFY2(seen.statuses.contains(QStringLiteral("Pošiljanje sporočila ...")),
             qPrintable(seen.statuses.join('|')));
    // statuses and sendEnabled are parallel, so the index of the sending status finds the button's
    // state at that moment, which must be disabled.
    QVERIFY(!seen.sendEnabled.at(seen.statuses.indexOf(QStringLiteral("Pošiljanje sporočila ..."))));
    // The last status message reports that the message was sent.
    QCOMPARE(seen.statuses.last(), QStringLiteral("Sporočilo je poslano."));
    QCOMPARE(m_plain.messages().size(), 1);
}

void TestSmtpMail::windowAfterFailure()
{
    // The window is used directly, without SendMail, so the exception from its send handler
    // reaches the test.
    TMailSending window;
    window.Recipients = QStringLiteral("ana@primer.example");
    window.SmtpHost = QStringLiteral("127.0.0.1:%1").arg(deadPort());
    window.setBody({QStringLiteral("<p>x</p>")});
    // SendIndyButtonClick lets the ESmtpError from the dead port pass out to the caller.
    QVERIFY_THROWS_EXCEPTION(ESmtpError, window.SendIndyButtonClick());
    // Ready for another try.
    QVERIFY(window.ui.SendButton->isEnabled());
    // A failed send does not accept the dialog, so its result stays Rejected.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestSmtpMail)
#include "tst_smtpmail.moc"
