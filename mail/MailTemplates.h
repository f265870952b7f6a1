#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The HTML of the two messages the automatic preparation sends: the mail to a
// contract and the run report. A template is HTML in which a tag, "<#" + name
// (optionally followed by parameters) + ">", stands for a text.
namespace MailTemplates {

// Every tag replaced by what replacement gives for its name.
QString ReplaceTags(const QString &html, const std::function<QString(const QString &name)> &replacement);

// A template file's text, read as UTF-8 with its lines ending in "\n"; empty
// when the file cannot be read.
QString ReadTemplate(const QString &file);

// Program folder + "Email" + kind key + ".html" when that file exists, else
// program folder + "Email.html".
QString ContractTemplateFile(const QString &kindKey);

// "POROCILO" becomes the kind's caption and "USERTEXT" the user's text (both
// only in capitals); any other tag the text of the contract's column of that
// name, letter case ignored, or nothing when there is no such column.
// columns: column name -> display text of the current contract.
QString ContractHtml(const QString &templateText, const QString &kindCaption, const QString &userText,
                     const QHash<QString, QString> &columns);
// ContractHtml over the kind's template file.
QString ContractMailHtml(const QString &kindKey, const QString &kindCaption, const QString &userText,
                         const QHash<QString, QString> &columns);

// The built-in run report: "<BODY>", "<#SPOROCILO>", "</BODY>".
QString BuiltInRunReportTemplate();
// Program folder + "Obvestilo.html" when it exists; else inUse, so that a
// template once read stays for the later runs of a window; else the built-in
// one.
QString RunReportTemplate(const QString &inUse = QString());
// "SPOROCILO" becomes every line of the run log followed by "<br>"; any
// other tag nothing.
QString RunReportHtml(const QString &templateText, const QStringList &runLog);

} // namespace MailTemplates
