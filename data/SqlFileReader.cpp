/*
 * Turns a file of plain SQL into a list of statements. read() opens the file, enforces the byte
 * limit and passes the bytes to parse(). parse() walks the content line by line, decoding each
 * line as UTF-8, dropping blank lines and "--" lines, and collecting lines until one ends in ';'.
 * Every check throws EInOutError before anything is returned, so a caller gets either all
 * statements or none.
 */
#include "data/SqlFileReader.h"

#include "base/Errors.h"

#include <QFile>
#include <QStringDecoder>

QList<SqlFileStatement> SqlFileReader::read(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Ne morem brati datoteke %1: %2").arg(file, f.errorString()));
    // The size is checked before reading so an oversized file is refused without loading it; the
    // message gives the limit in whole megabytes, 64 for the current constant.
    if (f.size() > MaxFileBytes)
        throw EInOutError(QStringLiteral("Datoteka %1 je prevelika za uvoz (več kot %2 MB).")
                              .arg(file)
                              .arg(MaxFileBytes / (1024 * 1024)));
    // read() stops at the limit, should the file grow meanwhile.
    const QByteArray content = f.read(MaxFileBytes + 1);
    // Reading one byte more than the limit is what reveals a file that grew after the size()
    // check.
    if (content.size() > MaxFileBytes)
        throw EInOutError(QStringLiteral("Datoteka %1 je prevelika za uvoz (več kot %2 MB).")
                              .arg(file)
                              .arg(MaxFileBytes / (1024 * 1024)));
    return parse(content, file);
}

QList<SqlFileStatement> SqlFileReader::parse(const QByteArray &content, const QString &fileName)
{
    // Builds, but does not throw, the exception that names the file and the line; each caller
    // throws what it returns.
    const auto refuse = [&](int line, const QString &reason) {
        return EInOutError(QStringLiteral("Datoteke %1 ne morem uvoziti: vrstica %2 %3")
                               .arg(fileName)
                               .arg(line)
                               .arg(reason));
    };
    QList<SqlFileStatement> statements;
    SqlFileStatement current;
    // Counts the characters of the statement being collected, plus one per line for the '\n' that
    // text() joins with, and is reset when a statement ends.
    qsizetype currentChars = 0;
    // Skips a leading UTF-8 byte order mark so that it does not become part of the first line.
    qsizetype start = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // lineNo counts every physical line, skipped ones included, so a statement's line matches the
    // file; a final '\n' ends the loop without an extra empty line.
    for (int lineNo = 1; start < content.size(); ++lineNo) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        // The view stops before the '\n'; a '\r' left by CRLF line ends is removed by trimmed()
        // below.
        const QByteArrayView bytes(content.constData() + start, end - start);
        start = end + 1;
        if (bytes.contains('\0'))
            throw refuse(lineNo, QStringLiteral("vsebuje znak NUL, datoteka ni besedilo SQL."));
        // A fresh stateless decoder per line makes hasError() report on this line alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = QString(utf8(bytes)).trimmed();
        if (utf8.hasError())
            throw refuse(lineNo, QStringLiteral("ni besedilo v kodiranju UTF-8."));
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        // A statement starts on its first line that was not skipped.
        if (current.lines.isEmpty())
            current.line = lineNo;
        currentChars += line.size() + 1;
        if (currentChars > MaxStatementChars)
            throw refuse(current.line,
                         QStringLiteral("začenja stavek, daljši od %1 znakov.").arg(MaxStatementChars));
        if (line.endsWith(QLatin1Char(';'))) {
            // "SELECT 1;" is kept as "SELECT 1"; a line holding only ';' leaves empty text and is
            // dropped below.
            current.lines.append(line.chopped(1).trimmed());
            // A lone ';' ends nothing worth running.
            if (!current.text().trimmed().isEmpty())
                statements.append(current);
            current = SqlFileStatement();
            currentChars = 0;
        } else {
            current.lines.append(line);
        }
    }
    // The last statement may end with the file instead of a ';'.
    if (!current.lines.isEmpty())
        statements.append(current);
    return statements;
}
