#include "mail/SmtpMessage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <iconv.h>

namespace {

// Lines of a header longer than this are folded where a space may stand.
constexpr int FoldWidth = 76;
// Bytes of UTF-8 in one encoded word: 60 base64 characters, so that the word
// with its "=?UTF-8?B?" and "?=" stays within the 75 the encoding allows.
constexpr int WordBytes = 45;

// A header value never carries a line break of its own: it would end the
// header and let the rest of the text stand as a header of its own.
QString oneLine(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return s.trimmed();
}

bool isPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    // Such a text would be read back as an encoded word.
    return !text.contains(QLatin1String("=?"));
}

QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    // Whole characters only: a word must decode on its own.
    for (char32_t c : QStringView(text).toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > WordBytes)
            flush();
        chunk += bytes;
    }
    flush();
    return words;
}

// Items joined with the separator, a new continuation line begun before an
// item that would run past the fold width. prefix is what stands before the
// first item on the header's first line.
QByteArray folded(const QList<QByteArray> &items, const QByteArray &separator, int prefix)
{
    QByteArray out;
    int column = prefix;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += separator;
            column += int(separator.size());
            if (column + items[i].size() + 1 > FoldWidth) {
                out += "\r\n";
                column = 0;
            }
            out += ' ';
            ++column;
        }
        out += items[i];
        column += int(items[i].size());
    }
    return out;
}

QByteArray headerLine(const char *name, const QList<QByteArray> &items, const QByteArray &separator)
{
    const QByteArray head = QByteArray(name) + ':';
    return head + ' ' + folded(items, separator, int(head.size()) + 1);
}

// "Name <address>" or a bare address, as an entry of the recipients text.
QByteArray entryMailbox(const QString &entry)
{
    const QString address = SmtpMessage::AddressOf(entry);
    const qsizetype open = entry.indexOf(QLatin1Char('<'));
    QString name = open > 0 ? entry.left(open).trimmed() : QString();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return SmtpMessage::Mailbox(name, address);
}

// Code point -> byte of windows-1250 for the upper half; the lower half is
// ASCII. Read once from the C library's converter.
const QHash<char32_t, char> &upperHalf()
{
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> t;
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        if (cd == iconv_t(-1))
            return t; // every character then goes as a reference
        for (int b = 0x80; b <= 0xff; ++b) {
            char in = char(b);
            unsigned char out[4] = {};
            char *inPtr = &in;
            char *outPtr = reinterpret_cast<char *>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // The five unassigned bytes of the set do not convert.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != 0)
                continue;
            const char32_t code =
                char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
            t.insert(code, char(b));
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

} // namespace

bool SmtpMessage::hasRecipients() const
{
    return recipients.contains(QLatin1Char('@'));
}

QStringList SmtpMessage::toList() const
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList list;
    for (const QString &entry : recipients.split(separators)) {
        const QString e = oneLine(entry);
        if (!e.isEmpty())
            list << e;
    }
    return list;
}

QStringList SmtpMessage::envelopeRecipients() const
{
    QStringList list;
    for (const QString &entry : toList())
        list << AddressOf(entry);
    for (const QString &entry : copyList)
        if (!oneLine(entry).isEmpty())
            list << AddressOf(entry);
    return list;
}

QStringList SmtpMessage::existingAttachments() const
{
    QStringList list;
    for (const QString &file : attachments)
        if (!file.isEmpty() && QFileInfo(file).isFile())
            list << file;
    return list;
}

QList<QByteArray> SmtpMessage::headerLines() const
{
    QList<QByteArray> lines;
    lines << "From: " + Mailbox(senderName, senderAddress);
    lines << "Reply-To: " + Mailbox(QString(), senderAddress);

    QList<QByteArray> to;
    for (const QString &entry : toList())
        to << entryMailbox(entry);
    if (!to.isEmpty())
        lines << headerLine("To", to, ",");

    QList<QByteArray> cc;
    for (const QString &entry : copyList)
        if (!oneLine(entry).isEmpty())
            cc << entryMailbox(oneLine(entry));
    if (!cc.isEmpty())
        lines << headerLine("Cc", cc, ",");

    const QString s = oneLine(subject);
    lines << (isPlainAscii(s) ? "Subject: " + s.toLatin1() : headerLine("Subject", encodedWords(s), ""));

    lines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    const QString address = AddressOf(senderAddress);
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    QString domain = at >= 0 ? address.mid(at + 1) : QString();
    if (domain.isEmpty() || !isPlainAscii(domain))
        domain = QStringLiteral("ovo.invalid");
    lines << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                 domain.toLatin1() + '>';
    lines << "X-Mailer: Ovo";
    return lines;
}

QByteArray SmtpMessage::htmlBody() const
{
    QByteArray out;
    for (const QString &line : body)
        out += ToMailCharset(line) + "\r\n";
    return out;
}

QString SmtpMessage::AddressOf(const QString &entry)
{
    const QString e = oneLine(entry);
    const qsizetype open = e.indexOf(QLatin1Char('<'));
    const qsizetype close = e.indexOf(QLatin1Char('>'), open + 1);
    if (open >= 0 && close > open)
        return e.mid(open + 1, close - open - 1).trimmed();
    return e;
}

QByteArray SmtpMessage::Mailbox(const QString &name, const QString &address)
{
    const QByteArray addr = oneLine(address).toUtf8();
    const QString n = oneLine(name);
    if (n.isEmpty() || n == oneLine(address))
        return addr;
    QByteArray phrase;
    if (!isPlainAscii(n)) {
        phrase = HeaderText(n);
    } else {
        static const QRegularExpression specials(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
        phrase = n.toLatin1();
        if (n.contains(specials)) {
            phrase.replace('\\', "\\\\");
            phrase.replace('"', "\\\"");
            phrase = '"' + phrase + '"';
        }
    }
    return phrase + " <" + addr + '>';
}

QByteArray SmtpMessage::HeaderText(const QString &text)
{
    const QString s = oneLine(text);
    if (isPlainAscii(s))
        return s.toLatin1();
    return encodedWords(s).join("\r\n ");
}

QByteArray SmtpMessage::ToMailCharset(const QString &html)
{
    const QHash<char32_t, char> &table = upperHalf();
    QByteArray out;
    out.reserve(html.size());
    for (char32_t c : QStringView(html).toUcs4()) {
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const auto it = table.constFind(c);
        if (it != table.constEnd())
            out += *it;
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}
