/*
 * Sends one SmtpMessage with libcurl's SMTP support. send() turns the host text into an smtp URL
 * and builds the MIME tree: an empty plain-text part and a quoted-printable HTML part as
 * alternatives, plus base64 attachments. It also builds the header and recipient lists, sets up an
 * easy handle, and performs the transfer. A Conversation receives curl's debug callback. It writes
 * the protocol log with secrets masked and the message data reduced to a byte count, turns
 * commands into status texts, and keeps the last reply, refusal and acceptance. When the transfer
 * fails, curl's error, its error buffer and the server's reply are combined into an ESmtpError.
 * When it succeeds, the acceptance line is kept. unique_ptr wrappers free the curl objects, and
 * the C callbacks catch every exception.
 */
#include "mail/SmtpClient.h"

#include "base/LogFiles.h"
#include "mail/SmtpMessage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

// Eight asterisks stand for each secret in the log and in error texts.
const QString Mask = QStringLiteral("********");

struct EasyDeleter
{
    // These deleters make each unique_ptr free its object with the matching libcurl call.
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter
{
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

void initCurl()
{
    // A function-local static makes curl_global_init run once per process, on the first send. Its
    // result is not checked.
    static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)once;
}

void append(List &list, const QByteArray &line)
{
    // On failure, curl_slist_append returns null and leaves the old list intact, so the unique_ptr
    // still frees it.
    curl_slist *grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        throw std::bad_alloc();
    (void)list.release();
    list.reset(grown);
}

// The reply code at the start of a server line, 0 when there is none.
long replyCode(const QString &line)
{
    bool ok = false;
    const long code = line.left(3).toLong(&ok);
    // The code is read from the first three characters, so "250 OK" and "250-SIZE" both give 250.
    // Letters or a line shorter than three characters, such as "25", give 0.
    return ok && line.size() >= 3 ? code : 0;
}

// What the debug callback sees of one send: it writes the protocol log,
// masks what must not be written, turns the steps into status texts and keeps
// the server's replies for the error message.
class Conversation
{
public:
    Conversation(const SmtpClient &client, const QString &logFile, const QString &server,
                 const SmtpClient::StatusHandler &status)
        : m_client(client), m_server(server), m_status(status)
    {
        // Logging is on only when a file is named and it opened. Every write checks m_logging.
        if (!logFile.isEmpty()) {
            m_log.setFileName(logFile);
            // A log that cannot be opened never stops the mail.
            m_logging = OpenLogFile(m_log, QIODevice::WriteOnly | QIODevice::Append);
        }
    }

    void onDebug(curl_infotype type, const char *data, size_t size)
    {
        // curl's info text is masked and marked '*'. Server replies go through received() and are
        // marked '<', and commands go through sent() and are marked '>'. Outgoing message bytes
        // are only counted.
        switch (type) {
        case CURLINFO_TEXT:
            for (const QString &line : lines(data, size))
                write('*', m_client.masked(line));
            break;
        case CURLINFO_HEADER_IN:
            for (const QString &line : lines(data, size))
                received(line);
            break;
        case CURLINFO_HEADER_OUT:
            for (const QString &line : lines(data, size))
                sent(line);
            break;
        case CURLINFO_DATA_OUT:
            // The count builds up until the next write, which first logs one summary line for it.
            m_dataBytes += qint64(size);
            break;
        default:
            break; // the encrypted bytes and the replies' data say nothing more
        }
    }

    void note(const QString &text) { write('*', m_client.masked(text)); }
    void status(const QString &text) const
    {
        if (m_status)
            m_status(text);
    }

    // The reply the error is about: the last refusal when the server refused,
    // else whatever it said last.
    QString reply() const { return m_lastRefusal.isEmpty() ? m_lastReply : m_lastRefusal; }
    // The last "250": after the message's data, the server's word that it took it.
    const QString &acceptance() const { return m_lastAcceptance; }

private:
    static QStringList lines(const char *data, size_t size)
    {
        QStringList out;
        // One callback chunk may hold several lines. Each one loses its trailing CRs, and empty
        // lines are dropped, so "250 OK\r\n" gives ["250 OK"].
        for (const QString &line : QString::fromUtf8(data, qsizetype(size)).split(QLatin1Char('\n'))) {
            QString l = line;
            while (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            if (!l.isEmpty())
                out << l;
        }
        return out;
    }

    void received(const QString &line)
    {
        const long code = replyCode(line);
        // During the credential exchange, the plain user name is masked as well.
        const QString text = m_client.masked(line, m_inAuth);
        // The exchange of credentials ends with the first reply that asks for
        // nothing more.
        if (m_inAuth && code != 334)
            m_inAuth = false;
        write('<', text);
        m_lastReply = text;
        // Codes of 400 and above are kept separately, so a later reply such as 221 to QUIT does
        // not replace the reason for the failure.
        if (code >= 400)
            m_lastRefusal = text;
        if (code == 250)
            m_lastAcceptance = text;
        // Only the first server line, the greeting, produces the connected status.
        if (!m_greeted) {
            m_greeted = true;
            status(QStringLiteral("Povezano s strežnikom %1.").arg(m_server));
        }
    }

    void sent(const QString &line)
    {
        // The command word is put in capitals, so "mail FROM:<x>" gives "MAIL".
        const QString command = line.section(QLatin1Char(' '), 0, 0).toUpper();
        if (command == QLatin1String("AUTH")) {
            // "AUTH LOGIN", and its initial response masked when it has one.
            const QString mechanism = line.section(QLatin1Char(' '), 1, 1);
            // A third word means the AUTH line carried an initial response, and only the fact that
            // it did is logged.
            const bool withResponse = !line.section(QLatin1Char(' '), 2).isEmpty();
            write('>',
                  QStringLiteral("AUTH ") + mechanism + (withResponse ? QLatin1Char(' ') + Mask : QString()));
            m_inAuth = true;
            status(QStringLiteral("Prijava na strežnik ..."));
            return;
        }
        // While the exchange runs, every line sent is a credential and is logged only as the mask.
        if (m_inAuth) {
            write('>', Mask); // the base64 user name or password
            return;
        }
        // Other commands still go through masked() in case a secret appears in them.
        write('>', m_client.masked(line));
        if (command == QLatin1String("STARTTLS"))
            status(QStringLiteral("Vzpostavljanje šifrirane povezave ..."));
        else if (command == QLatin1String("MAIL"))
            status(QStringLiteral("Pošiljanje sporočila ..."));
        else if (command == QLatin1String("QUIT"))
            status(QStringLiteral("Prekinjanje povezave ..."));
    }

    void write(char marker, const QString &text)
    {
        if (!m_logging)
            return;
        // The message itself is not logged, only how much of it went.
        if (m_dataBytes > 0) {
            // The count is reset before the recursive write, so that call logs the summary once
            // and does not recurse again.
            const qint64 bytes = m_dataBytes;
            m_dataBytes = 0;
            write('>', QStringLiteral("(sporočilo, %1 bajtov)").arg(bytes));
        }
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz"));
        m_log.write((stamp + QLatin1Char(' ') + QLatin1Char(marker) + QLatin1Char(' ') + text).toUtf8() +
                    '\n');
        // Flushing after each line keeps the log complete up to the last step, even if the program
        // stops during the send.
        m_log.flush();
    }

    const SmtpClient &m_client;
    const QString m_server;
    // This is a reference to the client's handler, so the Conversation must not outlive the
    // client. In send() it is a local.
    const SmtpClient::StatusHandler &m_status;
    QFile m_log;
    bool m_logging = false;
    bool m_greeted = false;
    bool m_inAuth = false;
    qint64 m_dataBytes = 0;
    QString m_lastReply;
    QString m_lastAcceptance;
    QString m_lastRefusal;
};

int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    try {
        static_cast<Conversation *>(user)->onDebug(type, data, size);
    } catch (...) {
        // Nothing may cross into the C library; a lost log line is harmless.
    }
    // Returning 0 is what libcurl's debug callback requires.
    return 0;
}

// The two ignored values are the download totals. total and now are the upload figures, which is
// how much of the message has gone.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now)
{
    try {
        const auto &progress = *static_cast<const SmtpClient::ProgressHandler *>(user);
        if (progress)
            progress(qint64(now), qint64(total));
    } catch (...) {
    }
    // Returning 0 lets the transfer go on, and a non-zero value would abort it.
    return 0;
}

void check(CURLcode code)
{
    if (code != CURLE_OK)
        throw ESmtpError(QString::fromUtf8(curl_easy_strerror(code)), code, 0, QString());
}

// The parts of the message: the alternative of an empty plain text and the
// HTML, and after it in a mixed multipart one part per attachment that exists.
Mime buildMime(CURL *easy, const SmtpMessage &message, const QByteArray &html, bool &alternativeOnly)
{
    const QStringList attachments = message.existingAttachments();
    // With no attachments, the two alternative parts sit directly at the root. send() then adds
    // the multipart/alternative Content-Type header itself.
    alternativeOnly = attachments.isEmpty();
    const QByteArray charset = QByteArray("; charset=") + SmtpMessage::Charset;

    Mime root(curl_mime_init(easy));
    if (!root)
        throw std::bad_alloc();
    // The separate alternative tree exists only for a mixed message. Until the holder part takes
    // it over, the unique_ptr frees it if a check throws.
    Mime ownedAlternative;
    curl_mime *alternative = root.get();
    if (!alternativeOnly) {
        ownedAlternative.reset(curl_mime_init(easy));
        if (!ownedAlternative)
            throw std::bad_alloc();
        alternative = ownedAlternative.get();
    }

    curl_mimepart *plain = curl_mime_addpart(alternative);
    // The plain-text part is empty, so text-only readers fall back to an empty body.
    check(curl_mime_data(plain, "", 0));
    check(curl_mime_type(plain, ("text/plain" + charset).constData()));
    curl_mimepart *htmlPart = curl_mime_addpart(alternative);
    check(curl_mime_data(htmlPart, html.constData(), size_t(html.size())));
    check(curl_mime_type(htmlPart, ("text/html" + charset).constData()));
    // Lines of HTML may be longer than SMTP allows; this keeps them short.
    check(curl_mime_encoder(htmlPart, "quoted-printable"));

    if (alternativeOnly)
        return root;

    curl_mimepart *holder = curl_mime_addpart(root.get());
    check(curl_mime_subparts(holder, ownedAlternative.get()));
    (void)ownedAlternative.release(); // the part owns it now
    check(curl_mime_type(holder, "multipart/alternative"));

    for (const QString &file : attachments) {
        curl_mimepart *part = curl_mime_addpart(root.get());
        // curl_mime_filedata names the file, which is read when the message is sent.
        check(curl_mime_filedata(part, QFile::encodeName(file).constData()));
        check(curl_mime_encoder(part, "base64"));
        const QString name = QFileInfo(file).fileName();
        bool ascii = true;
        for (QChar c : name)
            ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (!ascii) {
            // A name beyond ASCII goes as a parameter value of RFC 2231.
            List headers;
            append(headers,
                   "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding());
            // A last argument of 1 hands the list to the part, which frees it, so the wrapper
            // releases it next.
            check(curl_mime_headers(part, headers.get(), 1));
            (void)headers.release();
        }
    }
    return root;
}

} // namespace

void SmtpClient::setLogin(const QString &userName, const QString &password)
{
    // Authentication is switched on only through setLogin. masked() changes nothing until then.
    m_authenticate = true;
    m_userName = userName;
    m_password = password;
}

QString SmtpClient::Url(const QString &host)
{
    QString name = host.trimmed();
    QString portText;
    // Four forms are accepted: "host", "host:port", "[v6]" and "[v6]:port". Any text after "]"
    // other than ":port" is rejected.
    if (name.startsWith(QLatin1Char('['))) {
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        if (close < 0)
            return QString();
        const QString rest = name.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return QString();
            portText = rest.mid(1);
        }
        name = name.mid(1, close - 1);
    } else if (name.count(QLatin1Char(':')) == 1) {
        portText = name.section(QLatin1Char(':'), 1);
        name = name.section(QLatin1Char(':'), 0, 0);
    }
    // The default port is 25. A port that is not a number or lies outside 1–65535, such as "h:0"
    // or "h:70000", gives an empty URL.
    int port = 25;
    if (!portText.isEmpty()) {
        bool ok = false;
        port = portText.toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return QString();
    }
    if (name.isEmpty())
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    // In StrictMode, a host with characters that are not allowed leaves the URL invalid or without
    // a host. The next check catches both.
    url.setHost(name, QUrl::StrictMode);
    url.setPort(port);
    url.setPath(QStringLiteral("/Ovo"));
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString SmtpClient::masked(const QString &line, bool alsoUserName) const
{
    if (!m_authenticate)
        return line;
    QString out = line;
    // The password and the base64 of both credentials are matched against the UTF-8 bytes that
    // AUTH LOGIN sends. The plain user name is included only when alsoUserName is set.
    const QString secrets[] = {m_password, QString::fromLatin1(m_password.toUtf8().toBase64()),
                               QString::fromLatin1(m_userName.toUtf8().toBase64()),
                               alsoUserName ? m_userName : QString()};
    for (const QString &secret : secrets)
        if (!secret.isEmpty())
            out.replace(secret, Mask);
    return out;
}

void SmtpClient::send(const SmtpMessage &message)
{
    // The acceptance is cleared first, so after a failed send it stays empty.
    m_acceptance.clear();
    initCurl();
    const QString url = Url(m_host);
    if (url.isEmpty())
        throw ESmtpError(QStringLiteral("Neveljaven naslov strežnika SMTP: \"%1\".").arg(m_host),
                         CURLE_URL_MALFORMAT, 0, QString());
    // The authority is host:port, such as "mail.example.com:587", and is used in the status texts.
    const QString server = QUrl(url).authority();

    Conversation conversation(*this, m_logFile, server, m_status);
    conversation.note(QStringLiteral("Povezava na ") + url);
    conversation.status(QStringLiteral("Povezovanje s strežnikom %1 ...").arg(server));

    // Declared before the handle so that they outlive it.
    Mime mime;
    List headers;
    List recipients;
    Easy easy(curl_easy_init());
    if (!easy)
        throw std::bad_alloc();
    CURL *e = easy.get();

    const QByteArray urlBytes = url.toUtf8();
    // MAIL FROM takes the sender's address in angle brackets.
    const QByteArray from = '<' + SmtpMessage::AddressOf(message.senderAddress).toUtf8() + '>';
    const QByteArray user = m_userName.toUtf8();
    const QByteArray password = m_password.toUtf8();
    const QByteArray caFile = QFile::encodeName(m_caFile);
    const QByteArray html = message.htmlBody();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Each envelope recipient becomes one RCPT line, in angle brackets.
    for (const QString &address : message.envelopeRecipients())
        append(recipients, '<' + address.toUtf8() + '>');
    bool alternativeOnly = true;
    mime = buildMime(e, message, html, alternativeOnly);
    for (const QByteArray &line : message.headerLines())
        append(headers, line);
    // The top of a message without attachments is the alternative itself.
    if (alternativeOnly)
        append(headers, "Content-Type: multipart/alternative");

    check(curl_easy_setopt(e, CURLOPT_URL, urlBytes.constData()));
    check(curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData()));
    check(curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get()));
    check(curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()));
    check(curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get()));
    // CURLUSESSL_TRY uses STARTTLS when the server offers it and otherwise goes on in plain text.
    // When TLS is used, the certificate and host name are verified.
    check(curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_TRY)));
    check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    // Without a CA file, libcurl's own certificate store is used.
    if (!m_caFile.isEmpty())
        check(curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData()));
    if (m_authenticate) {
        check(curl_easy_setopt(e, CURLOPT_USERNAME, user.constData()));
        check(curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData()));
        // The login is limited to AUTH LOGIN, which is the mechanism Conversation::sent masks.
        check(curl_easy_setopt(e, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN"));
    }
    // Only connecting is limited, to 60 seconds. No overall timeout is set.
    check(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 60L));
    check(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    // One connection per message, closed with QUIT while the log still listens.
    check(curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L));
    check(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer));
    // Verbose mode is needed for libcurl to call the debug callback at all.
    check(curl_easy_setopt(e, CURLOPT_VERBOSE, 1L));
    check(curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, onDebug));
    check(curl_easy_setopt(e, CURLOPT_DEBUGDATA, &conversation));
    // NOPROGRESS set to 0 turns on the transfer-info callback that feeds the progress handler.
    check(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L));
    check(curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress));
    check(curl_easy_setopt(e, CURLOPT_XFERINFODATA, &m_progress));

    const CURLcode result = curl_easy_perform(e);
    long code = 0;
    // The response code is read before the handle is freed.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    // The handle is freed here, while the conversation and lists it points to still exist.
    easy.reset();

    if (result != CURLE_OK) {
        const QString reply = conversation.reply();
        // A code from the last refusal or reply is preferred to the one curl reports.
        if (replyCode(reply) != 0)
            code = replyCode(reply);
        QString text = QString::fromUtf8(curl_easy_strerror(result));
        const QString detail = QString::fromUtf8(errorBuffer).trimmed();
        // The error buffer is added only when it says more than the generic curl text.
        if (!detail.isEmpty() && detail != text)
            text += QStringLiteral(": ") + detail;
        if (!reply.isEmpty())
            text += QStringLiteral("\nOdgovor strežnika: ") + reply;
        // The text is masked before it is logged or thrown, since the reply or curl's detail may
        // contain a credential.
        text = masked(text);
        conversation.note(QStringLiteral("Napaka: ") +
                          QString(text).replace(QLatin1Char('\n'), QLatin1String(" | ")));
        conversation.status(QStringLiteral("Napaka pri pošiljanju."));
        throw ESmtpError(text, result, code, reply);
    }
    // The last 250 reply, after the message's data, is the server's acceptance.
    m_acceptance = conversation.acceptance();
    conversation.status(QStringLiteral("Sporočilo je poslano."));
}
