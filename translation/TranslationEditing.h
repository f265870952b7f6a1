#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the translators' window over the translation tables: one
// text of a form, the suggestions for it, saving, deleting, clearing a form
// and the languages. Every value enters a statement escaped or bound; errors
// throw EDatabaseError, for the engine's caller to show.
class TranslationEditing
{
public:
    explicit TranslationEditing(QString databaseName = QStringLiteral("LB"));

    struct Text
    {
        QString source, translation, sourceId;
    };
    // The key's row of the form for the language; nothing when it has none.
    std::optional<Text> text(const QString &formId, const QString &key, const QString &language) const;
    // Distinct translations of the same source text under other source rows,
    // other than the given translation; the first "&" of both does not count.
    QStringList suggestions(const QString &sourceId, const QString &source, const QString &translation) const;
    QString formName(const QString &formId) const;
    // Marks the key translated and gives the form a new change date, which
    // makes every cache file of the form stale.
    void save(const QString &formId, const QString &key, const QString &language,
              const QString &translation) const;
    void deleteText(const QString &sourceId) const;
    void clearForm(const QString &formId) const;

    // "ORDER BY" suffix of the list for a column title clicked.
    static QString orderBy(const QString &field);
    // The list's statement with :FORMA, :JEZIK and :TRANS.
    static QStringList listStatement(const QString &orderBy);

    // Code and description, in code order.
    QList<QPair<QString, QString>> languages() const;
    void insertLanguage(const QString &code, const QString &description) const;
    void updateLanguage(const QString &code, const QString &description) const;

private:
    QString m_databaseName;
};
