/*
 * Reads the OVO options of a configuration file and carries out its DELETE and IMPORT requests
 * through a TranslationStore. Each request is a "name=1" line; once handled it is written back as
 * "0", so it runs only once. Imports name SQL scripts through the FILES section, and each script's
 * statements run one by one, with failures logged beside the script and counted out.
 */
#include "translation/TranslationRequests.h"

#include "base/IniFile.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "data/SqlFileReader.h"
#include "translation/TranslationStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool iniBool(const IniFile &ini, const QString &key)
{
    // A missing key reads as "0"; any text that is not a number converts to 0 and counts as off,
    // while "2" counts as on.
    return ini.readString(QStringLiteral("OVO"), key, QStringLiteral("0")).toInt() != 0;
}

// Name and value of each "name=value" line of a section.
QList<QPair<QString, QString>> entries(const IniFile &ini, const QString &section)
{
    QList<QPair<QString, QString>> result;
    for (const QString &line : ini.sectionLines(section)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" or starting with it has no name and is skipped.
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
    // Defaults to "SLO" and is upper-cased, so "eng" becomes "ENG".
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
        // ALL deletes everything and stops, so entries after it keep their "1" for the next run.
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
        // A request name leads to its file through FILES; a file listed under two names runs only
        // once.
        const QString file = ini.readString(QStringLiteral("FILES"), name);
        if (!file.isEmpty() && !done.contains(file) && QFileInfo::exists(ProgramFolder::file(file))) {
            done.insert(file);
            succeeded += runScript(m_store, file);
        }
        // The request is reset even when its file was empty, already run or absent.
        ini.writeString(section, name, QStringLiteral("0"));
    }
    return succeeded;
}

int TranslationRequests::runScript(const TranslationStore &store, const QString &file)
{
    const QString path = ProgramFolder::file(file);
    if (!QFileInfo::exists(path))
        return 0;
    // Errors while writing the log are swallowed, so logging never stops a script.
    const auto logLines = [&](const QStringList &lines) {
        try {
            AppendLogLines(ProgramFolder::file(file + QStringLiteral(".log")), lines);
        } catch (const std::exception &) {
        }
    };
    QList<SqlFileStatement> statements;
    try {
        statements = SqlFileReader::read(path);
    } catch (const std::exception &e) {
        // A file that is not a script is refused whole, before anything of it runs.
        logLines({ErrorMessage(e)});
        return 0;
    }
    int succeeded = 0;
    for (const SqlFileStatement &statement : std::as_const(statements)) {
        try {
            store.execute(statement.text());
            ++succeeded;
        } catch (const std::exception &e) {
            // A failing statement is logged with its lines and the error; the remaining statements
            // still run.
            logLines(QStringList(statement.lines) << ErrorMessage(e));
        }
    }
    return succeeded;
}
