/*
 * Fills HTML templates by replacing "<#name ...>" tags. ReplaceTags is the core: it walks the
 * regex matches and asks a callback for each tag's text. ContractHtml and RunReportHtml supply the
 * callbacks for the two kinds of message. The file helpers pick and read a template from the
 * program folder, with fallbacks.
 */
#include "mail/MailTemplates.h"

#include "base/ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>

namespace MailTemplates {

QString ReplaceTags(const QString &html, const std::function<QString(const QString &name)> &replacement)
{
    // The name runs to the first blank or ">"; what follows it up to ">" are
    // the tag's parameters, which no tag of these messages uses.
    static const QRegularExpression tag(QStringLiteral("<#([^\\s>]*)[^>]*>"));
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between matches is copied unchanged, and each match is replaced by the callback's
        // result. For example, "a<#X y>b" becomes "a" + replacement("X") + "b". The inserted text
        // is not scanned again, so a value that contains "<#" stays literal.
        out += QStringView(html).mid(from, m.capturedStart() - from);
        out += replacement(m.captured(1));
        from = m.capturedEnd();
    }
    // The tail after the last tag is copied as well. A template with no tags comes back unchanged.
    out += QStringView(html).mid(from);
    return out;
}

QString ReadTemplate(const QString &file)
{
    QFile f(file);
    // An unreadable file gives an empty template, and any Html function over it then gives an
    // empty string.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(f.readAll());
    // CRLF line ends become "\n", so templates saved with either ending give the same text.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString ContractTemplateFile(const QString &kindKey)
{
    const QString own = ProgramFolder::file(QStringLiteral("Email") + kindKey + QStringLiteral(".html"));
    // An empty key would name "Email.html" anyway. The check just sends it straight to the shared
    // file.
    if (!kindKey.isEmpty() && QFile::exists(own))
        return own;
    return ProgramFolder::file(QStringLiteral("Email.html"));
}

QString ContractHtml(const QString &templateText, const QString &kindCaption, const QString &userText,
                     const QHash<QString, QString> &columns)
{
    QHash<QString, QString> byName;
    // Keys are stored in capitals so lookups can ignore case. If two columns differ only in case,
    // one of them wins, depending on QHash's iteration order.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    return ReplaceTags(templateText, [&](const QString &name) {
        // These two comparisons are case-sensitive, so "<#porocilo>" is looked up among the
        // columns instead.
        if (name == QLatin1String("POROCILO"))
            return kindCaption;
        if (name == QLatin1String("USERTEXT"))
            return userText;
        return byName.value(name.toUpper());
    });
}

QString ContractMailHtml(const QString &kindKey, const QString &kindCaption, const QString &userText,
                         const QHash<QString, QString> &columns)
{
    return ContractHtml(ReadTemplate(ContractTemplateFile(kindKey)), kindCaption, userText, columns);
}

QString BuiltInRunReportTemplate()
{
    return QStringLiteral("<BODY>\n<#SPOROCILO>\n</BODY>");
}

QString RunReportTemplate(const QString &inUse)
{
    const QString file = ProgramFolder::file(QStringLiteral("Obvestilo.html"));
    if (QFile::exists(file))
        return ReadTemplate(file);
    return inUse.isEmpty() ? BuiltInRunReportTemplate() : inUse;
}

QString RunReportHtml(const QString &templateText, const QStringList &runLog)
{
    QStringList lines;
    for (const QString &line : runLog)
        lines << line + QStringLiteral("<br>");
    const QString log = lines.join(QLatin1Char('\n'));
    return ReplaceTags(templateText, [&](const QString &name) {
        return name == QLatin1String("SPOROCILO") ? log : QString();
    });
}

} // namespace MailTemplates
