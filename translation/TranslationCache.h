#pragma once

#include "base/IniFile.h"

#include <QString>

// The local file of looked-up texts of one program and language, an ini file
// with one section per form: DT_CHANGE holds the form's change date as the
// database had it when the section was filled, every other key a text key with
// the last text found for it. Write errors throw EInOutError.
class TranslationCache
{
public:
    explicit TranslationCache(const QString &fileName) : m_ini(fileName) {}

    // "LNG/" + program + "_" + language + ".lng" in the program folder.
    static QString fileName(const QString &programName, const QString &language);

    QString changeDate(const QString &form) const;
    void setChangeDate(const QString &form, const QString &date);
    QString text(const QString &form, const QString &key) const;
    void setText(const QString &form, const QString &key, const QString &text);

    const QString &path() const { return m_ini.fileName(); }

private:
    IniFile m_ini;
};
