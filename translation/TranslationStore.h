#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of the translation engine over the tables PREVOD_FORME,
// PREVOD_ORG, PREVOD_DATA and PREVOD_JEZIKI of one program. Ids travel as
// text, empty for a form that is not registered, because the statements are
// composed as text. Every value enters a statement escaped, so a source text
// with an apostrophe is stored like any other.
class TranslationStore
{
public:
    TranslationStore(QString databaseName, QString programName);

    const QString &databaseName() const { return m_databaseName; }
    const QString &programName() const { return m_programName; }
    void setProgramName(const QString &name) { m_programName = name; }

    // "Select column from table where condition": the first row's value, empty
    // when there is no row or the statement fails.
    QString lookup(const QString &table, const QString &column, const QString &where) const;
    void execute(const QString &sql) const; // throws EDatabaseError

    QString languageText(const QString &language) const;
    QString formId(const QString &formName) const;
    // Registers the form under a new id of the counter "Prevod_forme".
    QString insertForm(const QString &formName) const;
    // Text key -> translation, or the source text where the language has none.
    QMap<QString, QString> formTexts(const QString &formName, const QString &language) const;

    // DT_CHANGE of the form as "yyyy-MM-dd HH:mm:ss", empty when it has none.
    QString changeDate(const QString &formId) const;
    static QString changeDateStatement(const QString &formId, const QString &dialect);

    QString translatedText(const QString &formId, const QString &key, const QString &language) const;
    // TRANSLATED of the key's row for the language, empty when there is no row.
    QString translationState(const QString &formId, const QString &key, const QString &language) const;
    // The id of the key's source text, recorded first when the form has none.
    QString recordSource(const QString &formId, const QString &key, const QString &text) const;
    void insertUntranslated(const QString &formId, const QString &sourceId, const QString &key,
                            const QString &text, const QString &language) const;

    // Failed deletions are left as they are: a request is not repeated.
    void deleteForm(const QString &formName) const;
    void deleteAll() const;

    static QString counter(const QString &name);
    static QString dateText(const QVariant &value);

private:
    QString m_databaseName;
    QString m_programName;
};
