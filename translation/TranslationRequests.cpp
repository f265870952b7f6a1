#include "translation/TranslationRequests.h"

#include "base/IniFile.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "translation/TranslationStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool iniBool(const IniFile &ini, const QString &key)
{
    return ini.readString(QStringLiteral("OVO"), key, QStringLiteral("0")).toInt() != 0;
}

// Name and value of each "name=value" line of a section.
QList<QPair<QString, QString>> entries(const IniFile &ini, const QString &section)
{
    QList<QPair<QString, QString>> result;
    for (const QString &line : ini.sectionLines(section)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            result.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return result;
}

} // namespace

TranslationOptions TranslationOptions::read(const QString &fileName)
{
    const IniFile ini(fileName);
    TranslationOptions o;
    o.language =
        ini.readString(QStringLiteral("OVO"), QStringLiteral("LANGUAGE"), QStringLiteral("SLO")).toUpper();
    o.writeMode = iniBool(ini, QStringLiteral("WRITE.TRANS"));
    o.translate = iniBool(ini, QStringLiteral("TRANSLATE"));
    o.autoCreate = iniBool(ini, QStringLiteral("AUTOCREATE"));
    return o;
}

TranslationRequests::TranslationRequests(const QString &fileName, const TranslationStore &store)
    : m_fileName(fileName), m_store(store)
{
}

void TranslationRequests::processDeletes()
{
    IniFile ini(m_fileName);
    const QString section = QStringLiteral("DELETE");
    for (const auto &[name, value] : entries(ini, section)) {
        if (value != QLatin1String("1"))
            continue;
        if (name.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
            m_store.deleteAll();
            ini.writeString(section, name, QStringLiteral("0"));
            return;
        }
        m_store.deleteForm(name);
        ini.writeString(section, name, QStringLiteral("0"));
    }
}

int TranslationRequests::processImports()
{
    IniFile ini(m_fileName);
    const QString section = QStringLiteral("IMPORT");
    QSet<QString> done;
    int succeeded = 0;
    for (const auto &[name, value] : entries(ini, section)) {
        if (value != QLatin1String("1"))
            continue;
        const QString file = ini.readString(QStringLiteral("FILES"), name);
        if (!file.isEmpty() && !done.contains(file) && QFileInfo::exists(ProgramFolder::file(file))) {
            done.insert(file);
            succeeded += runScript(m_store, file);
        }
        ini.writeString(section, name, QStringLiteral("0"));
    }
    return succeeded;
}

QList<QStringList> TranslationRequests::splitScript(const QStringList &lines)
{
    QList<QStringList> statements;
    QStringList current;
    for (const QString &raw : lines) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        if (line.endsWith(QLatin1Char(';'))) {
            line.chop(1);
            if (!line.isEmpty())
                current.append(line);
            if (!current.isEmpty())
                statements.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    if (!current.isEmpty())
        statements.append(current);
    return statements;
}

int TranslationRequests::runScript(const TranslationStore &store, const QString &file)
{
    QFile in(ProgramFolder::file(file));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    int succeeded = 0;
    for (const QStringList &statement : splitScript(lines)) {
        try {
            store.execute(statement.join(QLatin1Char('\n')));
            ++succeeded;
        } catch (const std::exception &e) {
            try {
                AppendLogLines(ProgramFolder::file(file + QStringLiteral(".log")), QStringList(statement)
                                                                                       << ErrorMessage(e));
            } catch (const std::exception &) {
            }
        }
    }
    return succeeded;
}
