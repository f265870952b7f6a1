#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One statement of an SQL file: its trimmed lines without the final ';', and
// the line of the file it starts on (from 1).
struct SqlFileStatement
{
    int line = 0;
    QStringList lines;

    QString text() const { return lines.join(QLatin1Char('\n')); }
    bool operator==(const SqlFileStatement &) const = default;
};

// Splits a plain SQL file into statements: every line trimmed, empty lines
// and lines starting with "--" skipped, a statement ending with the line
// whose last character is ';' or with the file. Nothing is substituted. The
// file comes from outside, so it is read whole or refused whole before any
// statement runs: a file too large, not UTF-8 text, or a statement too long
// throws EInOutError with a Slovene message that names the line.
class SqlFileReader
{
public:
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    static constexpr qsizetype MaxStatementChars = 1024 * 1024;

    static QList<SqlFileStatement> read(const QString &file);
    // The same over the file's content; fileName only names it in messages.
    static QList<SqlFileStatement> parse(const QByteArray &content, const QString &fileName);
};
