#pragma once

#include "translation/TranslationCache.h"
#include "translation/TranslationStore.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

// The translation component of a window: created with the window (its
// parent), it reads the configuration files, processes their delete and
// import requests and translates the window: every named text is looked up
// under its text key for the current language, first in the form's texts,
// then in the local cache file, then in the database. In write mode it records
// the source texts it meets and gives the window the translators' shortcuts
// (Ctrl+Shift+Alt + M, C, K, X, T, N). The integer Tag of a widget is its
// dynamic property "tag": 1 leaves it alone, -1 marks a translated window.
class TOvoPrevod : public QObject
{
    Q_OBJECT
public:
    // owner: the window to translate (null: only configuration).
    explicit TOvoPrevod(QWidget *owner, QObject *parent = nullptr);
    ~TOvoPrevod() override;

    QString Language, LanguageText, ProgramName, IdFormeConstant;
    QString DatabaseName = QStringLiteral("LB");
    bool Translation = false;
    bool WriteMode = false;
    bool AutoCreateTranslations = false;
    bool OnlyCreateTranslations = false;

    std::function<void(const QString &form, bool writeMode)> onFormPrevod;
    std::function<void()> onConsTranslation;
    std::function<void()> onInitTranslation;

    void ReadConfiguration();
    void SetFormRecord(const QString &name);
    QString GetTranslation(const QString &key, const QString &source);
    // Translates the window (null: the active window) unless it is marked translated.
    void TranslateWindow(QWidget *window = nullptr);
    void FormTranslation(QWidget *component);

    // The write-mode actions; public so that the manager window can run them.
    void ShowFormList();           // M
    void TranslateResourceTexts(); // C
    void ShowResourceList();       // K
    void SwitchOff();              // X
    void TranslateAgain();         // T
    void EditSettings();           // N

    const QString &formName() const { return m_formName; }
    const QString &formId() const { return m_formId; }
    const QString &sourceTextId() const { return m_sourceId; }
    QWidget *currentWindow() const { return m_window; }
    bool busy() const { return m_busy; }
    void setAbort(bool abort) { m_abort = abort; }

    // Names of the keys; the grid's columns are named by field.
    static QString columnKey(const QString &grid, const QString &field);
    static QString itemKey(const QString &panel, int index);

private:
    void openForm(const QString &name);
    void renewCacheValidity();
    void recordSource(const QString &key, const QString &text);
    void translateObject(QObject *object);
    void translateChildren(QObject *object);
    QString lookUp(QWidget *widget, const QString &key, const QString &source);
    void addShortcuts(QWidget *window);
    void logDuration(const QString &form, qint64 milliseconds) const;
    TranslationStore store() const { return TranslationStore(DatabaseName, ProgramName); }

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_window;
    QString m_formName, m_formId, m_sourceId;
    QMap<QString, QString> m_texts;
    std::unique_ptr<TranslationCache> m_cache;
    bool m_cacheValid = false;
    bool m_busy = false;
    bool m_abort = false;
};
