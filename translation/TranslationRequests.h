#pragma once

#include <QString>
#include <QStringList>

class TranslationStore;

// What "OvoTrans.ini" says in section [OVO]; booleans are written 0 or 1.
struct TranslationOptions
{
    QString language = QStringLiteral("SLO");
    bool writeMode = false;
    bool translate = false;
    bool autoCreate = false;

    static TranslationOptions read(const QString &fileName);
};

// The requests of "OvoTranslation.ini" that run when a translation component
// is created: [DELETE] name=1 deletes a form's translations (ALL: every
// program's), [IMPORT] name=1 runs the SQL file named under the same name in
// [FILES]. Each processed line is set to 0, so that a request runs once.
class TranslationRequests
{
public:
    TranslationRequests(const QString &fileName, const TranslationStore &store);

    void processDeletes();
    // The number of statements that ran without error.
    int processImports();

    // Runs every statement; a failing one goes to program folder + file +
    // ".log" with its error, and the script goes on.
    static int runScript(const TranslationStore &store, const QString &file);

private:
    QString m_fileName;
    const TranslationStore &m_store;
};
