#include "data/StatementError.h"

#include <QStringList>
#include <algorithm>

namespace {
// About a line of a message box; a longer first line is mostly a column list.
constexpr qsizetype HeadlineLength = 100;
const QString Ellipsis = QString(QChar(0x2026));
const QString Label = QStringLiteral("Stavek: ");

// Statements read from files and memo fields end their lines in any way.
QString withNewlines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString shortened(const QString &line)
{
    // Cut after a whole word when one ends in the last third, else in the word.
    const qsizetype space = line.lastIndexOf(QLatin1Char(' '), HeadlineLength);
    if (space >= HeadlineLength * 2 / 3)
        return line.left(space).trimmed() + QLatin1Char(' ') + Ellipsis;
    qsizetype cut = HeadlineLength;
    if (line.at(cut - 1).isHighSurrogate())
        --cut;
    return line.left(cut) + Ellipsis;
}
} // namespace

QString StatementHeadline(const QString &statement)
{
    const QStringList lines = withNewlines(statement).split(QLatin1Char('\n'));
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).trimmed().isEmpty())
        ++first;
    if (first == lines.size())
        return QString();
    const QString line = lines.at(first).trimmed();
    if (line.size() > HeadlineLength)
        return shortened(line);
    const bool more = std::any_of(lines.cbegin() + first + 1, lines.cend(),
                                  [](const QString &l) { return !l.trimmed().isEmpty(); });
    return more ? line + QLatin1Char(' ') + Ellipsis : line;
}

EDatabaseError StatementError(const QString &text, const QString &statement)
{
    const QString headline = StatementHeadline(statement);
    if (headline.isEmpty())
        return EDatabaseError(text);
    const auto joined = [&](QChar lineBreak, const QString &shown) {
        return text.isEmpty() ? Label + shown : text + lineBreak + Label + shown;
    };
    // The message box breaks lines at '\r', the log file at '\n'.
    return EDatabaseError(joined(QLatin1Char('\r'), headline),
                          joined(QLatin1Char('\n'), withNewlines(statement).trimmed()), statement);
}

QString StatementReason(const EDatabaseError &error)
{
    if (error.statement().isEmpty())
        return error.message();
    const qsizetype named = error.message().lastIndexOf(QLatin1Char('\r') + Label);
    if (named >= 0)
        return error.message().left(named);
    return error.message().startsWith(Label) ? QString() : error.message();
}
