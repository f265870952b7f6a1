/*
 * Reads and edits an ini file line by line while keeping its bytes. load splits the file into Line
 * records, sectionRange finds a section's body among them, and readers search that body. Each
 * writer loads the file afresh, edits the list and passes it to save, so no state is kept between
 * calls.
 */
#include "base/IniFile.h"

#include "base/Errors.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool isSection(const QString &line, QString *name = nullptr)
{
    // A header is a trimmed line in brackets; "[ Name ]" gives "Name".
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyOf(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The '=' must not be the first character, and a line starting with ';' is a comment. The
    // value is everything after the first '=', so it may hold more '=' signs.
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

// The UTF-8 byte order mark is removed only from the first line's parsed text; its bytes stay, so
// save writes it back.
const QByteArray Bom("\xEF\xBB\xBF");
} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QList<IniFile::Line> IniFile::load() const
{
    QFile file(m_fileName);
    // A missing or unreadable file reads as empty, so readers return their defaults and a write
    // creates the file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QList<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        Line line;
        if (end < 0) {
            line.bytes = data.mid(start);
            end = data.size();
        } else {
            line.bytes = data.mid(start, end - start);
            line.end = QByteArrayLiteral("\n");
            ++end;
        }
        // A '\r' before the '\n' moves into the line end, so "\r\n" files survive a rewrite. A
        // file that ends in a line end yields no empty last line.
        if (line.bytes.endsWith('\r')) {
            line.bytes.chop(1);
            line.end.prepend('\r');
        }
        QByteArray parsed = line.bytes;
        if (lines.isEmpty() && parsed.startsWith(Bom))
            parsed.remove(0, Bom.size());
        line.text = QString::fromUtf8(parsed);
        lines.append(line);
        start = end;
    }
    return lines;
}

void IniFile::save(const QList<Line> &lines) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(
            QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(m_fileName, file.errorString()));
    for (const Line &l : lines)
        file.write(l.bytes + l.end);
    if (!file.commit())
        throw EInOutError(
            QStringLiteral("Ne morem pisati v datoteko %1: %2").arg(m_fileName, file.errorString()));
}

namespace {
// Range [begin, end) of the lines that belong to a section's body; begin -1 when missing.
template <typename Lines>
std::pair<qsizetype, qsizetype> sectionRange(const Lines &lines, const QString &section)
{
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isSection(lines.at(i).text, &name))
            continue;
        // Only the first section with the name counts, and its body ends at the next header: the
        // lines "[A]", "x=1", "[B]" give {1, 2} for "A".
        if (begin >= 0)
            return {begin, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    return {begin, lines.size()};
}
} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QList<Line> lines = load();
    const auto [begin, end] = sectionRange(lines, section);
    if (begin < 0)
        return defaultValue;
    for (qsizetype i = begin; i < end; ++i) {
        QString k, v;
        if (keyOf(lines.at(i).text, k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return defaultValue;
}

QStringList IniFile::sectionLines(const QString &section) const
{
    return findSection(section).value_or(QStringList());
}

std::optional<QStringList> IniFile::findSection(const QString &section) const
{
    const QList<Line> lines = load();
    const auto [begin, end] = sectionRange(lines, section);
    if (begin < 0)
        return std::nullopt;
    QStringList result;
    for (qsizetype i = begin; i < end; ++i) {
        QString k, v;
        if (keyOf(lines.at(i).text, k, v))
            result.append(k + QLatin1Char('=') + v);
    }
    return result;
}

QStringList IniFile::sectionKeys(const QString &section) const
{
    QStringList keys;
    for (const QString &line : sectionLines(section))
        keys.append(line.left(line.indexOf(QLatin1Char('='))));
    return keys;
}

bool IniFile::sectionExists(const QString &section) const
{
    return sectionRange(load(), section).first >= 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QList<Line> lines = load();
    // New lines end as the file's lines do.
    const QByteArray lineEnd =
        !lines.isEmpty() && lines.front().end == "\r\n" ? QByteArray("\r\n") : QByteArray("\n");
    const auto lineOf = [&](const QString &text) { return Line{text.toUtf8(), lineEnd, text}; };
    // A line added after a last line that has no line end gives it one.
    const auto endLastLine = [&] {
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = lineEnd;
    };
    const auto [begin, end] = sectionRange(lines, section);
    const QString entry = key + QLatin1Char('=') + value;
    if (begin < 0) {
        endLastLine();
        // A new section goes to the end of the file, after a blank line unless the last line is
        // already blank.
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append(lineOf(QString()));
        lines.append(lineOf(QLatin1Char('[') + section + QLatin1Char(']')));
        lines.append(lineOf(entry));
        save(lines);
        return;
    }
    qsizetype insertAt = begin;
    for (qsizetype i = begin; i < end; ++i) {
        QString k, v;
        if (keyOf(lines.at(i).text, k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps its spelling and whatever stood before it on the line.
            Line &line = lines[i];
            const qsizetype eq = line.bytes.indexOf('=');
            // The bytes up to the '=' stay and the new value follows directly: "Key = old" becomes
            // "Key =new".
            line.bytes = line.bytes.left(eq + 1) + value.toUtf8();
            line.text = QString::fromUtf8(line.bytes);
            save(lines);
            return;
        }
        // The new key goes after the last non-blank line of the body, comments included, so blank
        // lines before the next header stay below it; an empty body takes it right after the
        // header.
        if (!lines.at(i).text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (insertAt == lines.size())
        endLastLine();
    lines.insert(insertAt, lineOf(entry));
    save(lines);
}

void IniFile::eraseSection(const QString &section)
{
    QList<Line> lines = load();
    const auto [begin, end] = sectionRange(lines, section);
    if (begin < 0)
        return;
    // begin - 1 is the header line, so the header goes together with its whole body, blank lines
    // included.
    lines.remove(begin - 1, end - begin + 1);
    save(lines);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    QList<Line> lines = load();
    const auto [begin, end] = sectionRange(lines, section);
    if (begin < 0)
        return;
    bool removed = false;
    // Walking backwards keeps the indexes still to be visited valid after a removal; without a
    // match the file is not rewritten.
    for (qsizetype i = end - 1; i >= begin; --i) {
        QString k, v;
        if (keyOf(lines.at(i).text, k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines.remove(i);
            removed = true;
        }
    }
    if (removed)
        save(lines);
}
