/*
 * Maps each cache call onto a read or write of one ini file, with the form as the section and the
 * text key or DT_CHANGE as the key.
 */
#include "translation/TranslationCache.h"

#include "base/ProgramFolder.h"

namespace {
// Reserved in every form section for the change date, so a text key with this name would share its
// value.
const QString changeKey = QStringLiteral("DT_CHANGE");
}

QString TranslationCache::fileName(const QString &programName, const QString &language)
{
    // For program "P" and language "ENG" the name is "LNG/P_ENG.lng", resolved by
    // ProgramFolder::file.
    return ProgramFolder::file(QStringLiteral("LNG/") + programName + QLatin1Char('_') + language +
                               QStringLiteral(".lng"));
}

QString TranslationCache::changeDate(const QString &form) const
{
    return m_ini.readString(form, changeKey);
}

void TranslationCache::setChangeDate(const QString &form, const QString &date)
{
    m_ini.writeString(form, changeKey, date);
}

QString TranslationCache::text(const QString &form, const QString &key) const
{
    return m_ini.readString(form, key);
}

void TranslationCache::setText(const QString &form, const QString &key, const QString &text)
{
    // One line per key: a caption of several lines keeps its first.
    m_ini.writeString(form, key, text.section(QLatin1Char('\n'), 0, 0));
}
