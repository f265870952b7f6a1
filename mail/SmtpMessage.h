#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One HTML message as the program sends it: the envelope, the header lines
// and the body in the mail character set. It only composes; SmtpClient puts
// it into MIME parts and on the wire.
struct SmtpMessage
{
    QString senderName;
    QString senderAddress;   // From and Reply-To
    QString recipients;      // the To list, ";" or "," between addresses
    QStringList copyList;    // one Cc address each
    QStringList attachments; // file paths; missing files are left out
    QStringList body;        // lines of HTML
    QString subject;

    // The character set of both text parts.
    static constexpr const char *Charset = "windows-1250";

    // False when the recipients text holds no "@": then nothing is sent.
    bool hasRecipients() const;
    // The entries of the recipients text, trimmed, empty ones left out.
    QStringList toList() const;
    // Every address the server is to deliver to: To, then Cc.
    QStringList envelopeRecipients() const;
    QStringList existingAttachments() const;

    // From, Reply-To, To, Cc, Subject, Date, Message-ID and the mailer, each
    // ready to be written as it stands (ASCII; folded where it is long).
    QList<QByteArray> headerLines() const;
    // The body lines joined with CR LF, in the mail character set.
    QByteArray htmlBody() const;

    // The bare address of an entry: the part between "<" and ">" when there
    // is one.
    static QString AddressOf(const QString &entry);
    // "Name <address>" for a header, the name quoted or encoded as it needs.
    static QByteArray Mailbox(const QString &name, const QString &address);
    // The text as it may stand in a header: as it is when it is printable
    // ASCII, else as encoded words of UTF-8 (base64), folded between them.
    static QByteArray HeaderText(const QString &text);
    // HTML in windows-1250; a character the set has no place for becomes a
    // numeric character reference ("&#20013;"), which every HTML reader shows.
    static QByteArray ToMailCharset(const QString &html);
};
