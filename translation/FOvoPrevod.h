#pragma once

#include "data/Query.h"
#include "translation/FOvoPrevodUi.h"
#include "translation/TranslationManager.h"

#include <QDialog>
#include <QPointer>

class DataSetGridModel;

// The translators' window, opened by the translation engine in three roles:
// the editor of one text (with translations of the same source text given
// elsewhere as suggestions), the list of one form's texts, and the settings
// with the languages and the transfer of translations to another
// installation. Its labels are English and it is never translated itself.
class TFOvoPrevod : public QDialog
{
    Q_OBJECT
public:
    // Takes the engine's database, language, program, current form and
    // source text and the window being translated.
    explicit TFOvoPrevod(TOvoPrevod &engine, QWidget *parent = nullptr);
    ~TFOvoPrevod() override;

    // Installs the window as the engine's translation manager.
    static void Register();

    FOvoPrevodUi ui;

    // The single-text role: fills the text page; false, with nothing shown,
    // when there is no language or no such text.
    bool OpenText(const QString &key);
    // The single-text role from start to answer, modal unless in list mode.
    TranslationManager::TextAnswer TranslateText(const QString &key);
    TranslationManager::TextAnswer answer() const;
    void OpenList();
    void OpenSettings();
    TranslationManager::Settings settings() const;

    void Save();
    void Cancel();
    void CancelAndEnd();
    void OnlyCreate();
    void UseSuggestion();
    void ShowClearButton();
    void ClearTranslations();

    void RefreshList();
    void SortByColumn(int column);
    void TranslateRow();
    void DeleteTranslation();
    void ChooseForm(int index);

    void ChooseLanguageRow();
    void NewLanguage();
    void InsertLanguage();
    void UpdateLanguage();
    void ChooseFile();
    void ApplyCommand();
    void CancelCommand();
    void GenerateFile();

    const QString &formId() const { return m_formId; }
    const QString &orderBy() const { return m_orderBy; }
    bool listMode() const { return m_listMode; }
    bool saved() const { return m_saved; }
    DataSetGridModel *listModel() const { return m_listModel; }
    Query LQ;
    Query TLanguage;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wire();
    void guarded(const std::function<void()> &handler);
    void fillLanguages();
    void reopenLanguages();
    void showStatus();
    QString firstLine(const QString &text) const;

    QString m_databaseName, m_language, m_languageText, m_programName, m_formId, m_sourceId;
    QPointer<QWidget> m_window;
    bool m_listMode = false;
    bool m_saved = false;
    bool m_abort = false;
    bool m_onlyCreate = false;
    bool m_settingsRole = false;
    QString m_orderBy;
    QString m_key, m_source, m_translation;
    DataSetGridModel *m_listModel = nullptr;
    DataSetGridModel *m_languageModel = nullptr;
};
