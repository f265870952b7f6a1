/*
 * A dialog for editing the translations of window texts kept in the database. It has three roles:
 * translating one text modally (TranslateText), showing a non-modal list of a form's texts
 * (OpenList), and changing settings with language upkeep and transfer commands (OpenSettings).
 * Manager, installed by Register, opens a new window for each request from the engine. Each window
 * copies the engine's database, language, form and window when it is built, and works on that
 * copy. The flags m_listMode, m_settingsRole, m_saved, m_abort and m_onlyCreate decide what Save,
 * Cancel and answer() do. Every user action runs through guarded(), so its errors appear as
 * messages.
 */
#include "translation/FOvoPrevod.h"

#include "base/Errors.h"
#include "base/IniFile.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/MessageDialog.h"
#include "translation/OvoPrevod.h"
#include "translation/TranslationCache.h"
#include "translation/TranslationEditing.h"
#include "translation/TranslationStore.h"
#include "translation/TranslationTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

// Opens a new window for each of the engine's requests, as the engine
// expects to find one in the state it hands over.
class Manager : public TranslationManager
{
public:
    // A modal window on the stack; it lives only until TranslateText has its answer.
    TextAnswer translateText(TOvoPrevod &engine, const QString &key) override
    {
        TFOvoPrevod window(engine);
        return window.TranslateText(key);
    }
    void showFormList(TOvoPrevod &engine) override
    {
        // Returns at once. The window stays open until the user closes it, and WA_DeleteOnClose
        // then deletes it.
        auto *window = new TFOvoPrevod(engine);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->OpenList();
        window->show();
    }
    std::optional<Settings> editSettings(TOvoPrevod &engine) override
    {
        TFOvoPrevod window(engine);
        // The settings answer even when the languages cannot be read.
        try {
            window.OpenSettings();
        } catch (const std::exception &) {
        }
        // Any way of closing other than BOK gives std::nullopt, so the engine keeps its settings.
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        return window.settings();
    }
};

} // namespace

// The copied state belongs to this window alone. m_formId is changed by ChooseForm and
// ClearTranslations, and m_sourceId by OpenText, while the engine's own values stay as they were.
TFOvoPrevod::TFOvoPrevod(TOvoPrevod &engine, QWidget *parent)
    : QDialog(parent), m_databaseName(engine.DatabaseName), m_language(engine.Language),
      m_languageText(engine.LanguageText), m_programName(engine.ProgramName), m_formId(engine.formId()),
      m_sourceId(engine.sourceTextId()), m_window(engine.currentWindow())
{
    ui.setupUi(this);
    // These two boxes start from the engine's switches and are handed back by settings().
    ui.CBStart->setChecked(engine.Translation);
    ui.CBWrite->setChecked(engine.WriteMode);
    LQ.setDatabaseName(m_databaseName);
    TLanguage.setDatabaseName(m_databaseName);
    TLanguage.setSql(QStringLiteral("select * from Prevod_Jeziki"));
    // Pairs of field and header. The column order matters: the width loop below and SortByColumn
    // both find fields by their column index.
    m_listModel = new DataSetGridModel({{QStringLiteral("NAME"), QStringLiteral("Name")},
                                        {QStringLiteral("ORGTEXT"), QStringLiteral("Org. text")},
                                        {QStringLiteral("TRANSLTEXT"), QStringLiteral("Transl. text")},
                                        {QStringLiteral("ID_PREVOD_ORG"), QStringLiteral("Id")}},
                                       this);
    ui.DBGridList->setModel(m_listModel);
    // Widths in characters, as the list gives them.
    const int em = ui.DBGridList->fontMetrics().averageCharWidth();
    // With an average character width of 7 pixels the columns become 105, 175, 175 and 35 pixels
    // wide.
    for (const auto &[column, chars] : {std::pair{0, 15}, {1, 25}, {2, 25}, {3, 5}})
        ui.DBGridList->setColumnWidth(column, chars * em);
    m_languageModel = new DataSetGridModel({{QStringLiteral("KODA_JEZIKA"), QStringLiteral("KODA_JEZIKA")},
                                            {QStringLiteral("OPIS"), QStringLiteral("OPIS")}},
                                           this);
    ui.DBGrid2->setModel(m_languageModel);
    // Runs after setupUi, because the connections need the widgets to exist.
    wire();
}

TFOvoPrevod::~TFOvoPrevod() = default;

void TFOvoPrevod::Register()
{
    // A single manager that lasts for the whole program; calling this again installs the same
    // object again.
    static Manager manager;
    TranslationManager::install(&manager);
}

void TFOvoPrevod::wire()
{
    // Connects a button to a member action and wraps the call in guarded().
    const auto click = [this](QPushButton *button, void (TFOvoPrevod::*action)()) {
        connect(button, &QPushButton::clicked, this,
                [this, action] { guarded([this, action] { (this->*action)(); }); });
    };
    click(ui.BSave, &TFOvoPrevod::Save);
    click(ui.BCancel, &TFOvoPrevod::Cancel);
    click(ui.BCancelEnd, &TFOvoPrevod::CancelAndEnd);
    click(ui.BOnlyCreate, &TFOvoPrevod::OnlyCreate);
    click(ui.BClear, &TFOvoPrevod::ClearTranslations);
    click(ui.BTranslate, &TFOvoPrevod::TranslateRow);
    click(ui.BNew, &TFOvoPrevod::NewLanguage);
    click(ui.BInsert, &TFOvoPrevod::InsertLanguage);
    click(ui.BUpdate, &TFOvoPrevod::UpdateLanguage);
    click(ui.BFile, &TFOvoPrevod::ChooseFile);
    click(ui.BApply, &TFOvoPrevod::ApplyCommand);
    click(ui.BCancelCommand, &TFOvoPrevod::CancelCommand);
    // reject is virtual, so BCancelSettings reaches the override below. In the settings role that
    // override ends in QDialog::reject.
    connect(ui.BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BCancelSettings, &QPushButton::clicked, this, &QDialog::reject);
    // Both toggle buttons drop the sort order the user chose; RefreshList reads which of the two
    // is checked.
    for (QPushButton *b : {ui.BUntranslated, ui.BTranslated})
        connect(b, &QPushButton::clicked, this, [this] {
            m_orderBy.clear();
            guarded([this] { RefreshList(); });
        });
    connect(ui.DBGridList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([this, column] { SortByColumn(column); }); });
    connect(ui.DBGridList, &QTableView::doubleClicked, this, [this] { guarded([this] { TranslateRow(); }); });
    // Lets eventFilter catch Enter in the list before the dialog uses it for its default button.
    ui.DBGridList->installEventFilter(this);
    QAction *del = ui.PopupList->addAction(QStringLiteral("Delete translation"));
    del->setObjectName(QStringLiteral("MDeleteTranslation"));
    connect(del, &QAction::triggered, this, [this] { guarded([this] { DeleteTranslation(); }); });
    // The position arrives in the table's viewport coordinates, so it is mapped through the
    // viewport to place the popup.
    connect(ui.DBGridList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ui.PopupList->popup(ui.DBGridList->viewport()->mapToGlobal(at)); });
    QAction *select = ui.PopupSuggestions->addAction(QStringLiteral("Select"));
    select->setObjectName(QStringLiteral("MSelect"));
    connect(select, &QAction::triggered, this, &TFOvoPrevod::UseSuggestion);
    connect(ui.DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        ui.PopupSuggestions->popup(ui.DBGrid1->viewport()->mapToGlobal(at));
    });
    // The row and column of the double click are dropped, and UseSuggestion reads the current row
    // itself. This path and MSelect call it without guarded().
    connect(ui.DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFOvoPrevod::UseSuggestion);
    // activated fires only when the user makes a choice, not when the items are filled in
    // OpenList.
    connect(ui.cbForms, &QComboBox::activated, this,
            [this](int index) { guarded([this, index] { ChooseForm(index); }); });
    connect(ui.DBGrid2, &QTableView::clicked, this, &TFOvoPrevod::ChooseLanguageRow);
    // textEdited ignores the setText calls made in ChooseLanguageRow, so only a change the user
    // types enables BUpdate.
    connect(ui.EOpis, &QLineEdit::textEdited, this,
            [this] { ui.BUpdate->setEnabled(!ui.EKoda->text().isEmpty()); });
    connect(ui.CBTransfer, &QCheckBox::toggled, ui.PTransfer, &QWidget::setVisible);
}

void TFOvoPrevod::guarded(const std::function<void()> &handler)
{
    // A handler of the window's own has no caller to take its error.
    try {
        handler();
    } catch (const std::exception &e) {
        // Only std::exception is caught; any other throw still leaves the handler.
        ShowError(ErrorMessage(e));
    }
}

void TFOvoPrevod::keyPressEvent(QKeyEvent *event)
{
    // The keys reach the window from whichever control has the focus, also
    // while it is not the active window.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    void (TFOvoPrevod::*action)() = nullptr;
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F9)
        action = &TFOvoPrevod::Save;
    else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F10)
        action = &TFOvoPrevod::UseSuggestion;
    else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_F4)
        action = &TFOvoPrevod::OnlyCreate;
    else if (modifiers == Qt::ShiftModifier && event->key() == Qt::Key_Escape)
        action = &TFOvoPrevod::CancelAndEnd;
    else if (modifiers == (Qt::ControlModifier | Qt::AltModifier) && event->key() == Qt::Key_D)
        action = &TFOvoPrevod::ShowClearButton;
    // Unmatched keys go to QDialog, where a plain Escape calls reject() and so reaches Cancel.
    if (!action) {
        QDialog::keyPressEvent(event);
        return;
    }
    // An accepted key goes no further up the parent chain.
    event->accept();
    guarded([this, action] { (this->*action)(); });
}

bool TFOvoPrevod::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.DBGridList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { TranslateRow(); });
            // Consuming the event stops Enter from reaching the list or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFOvoPrevod::firstLine(const QString &text) const
{
    // The text before the first line break: "a\nb" gives "a", a text without a break comes back
    // whole, and an empty text stays empty.
    return text.section(QLatin1Char('\n'), 0, 0);
}

void TFOvoPrevod::showStatus()
{
    const QString language = m_language + QLatin1Char(' ') + m_languageText;
    ui.SBLanguage->setText(language);
    ui.SB1Language->setText(language);
}

// Returns false with a message when no language is set, and without one when the editing layer has
// no text for the key. On success the window's state moves to the new key and m_saved goes back to
// false. The suggestions fill a one-column table whose first row is selected, and the table is
// hidden when there are none.
bool TFOvoPrevod::OpenText(const QString &key)
{
    if (m_language.isEmpty()) {
        ShowError(QStringLiteral("No language selected."));
        return false;
    }
    const TranslationEditing editing(m_databaseName);
    const std::optional<TranslationEditing::Text> text = editing.text(m_formId, key, m_language);
    if (!text)
        return false;
    m_key = key;
    m_saved = false;
    m_source = text->source;
    m_translation = text->translation;
    m_sourceId = text->sourceId;
    ui.MOriginal->setPlainText(m_source);
    ui.MTranslation->setPlainText(m_translation);
    ui.PForm->setText(editing.formName(m_formId));
    ui.PControl->setText(key);
    ui.PageControl->setCurrentWidget(ui.TSTranslation);
    showStatus();
    const QStringList suggestions = editing.suggestions(m_sourceId, m_source, m_translation);
    ui.DBGrid1->setRowCount(int(suggestions.size()));
    for (int i = 0; i < suggestions.size(); ++i)
        ui.DBGrid1->setItem(i, 0, new QTableWidgetItem(suggestions.at(i)));
    if (!suggestions.isEmpty())
        ui.DBGrid1->selectRow(0);
    ui.PSuggestions->setVisible(!suggestions.isEmpty());
    // In the list the translation is selected so the user can type over it; for a single text
    // TranslateText sets the focus before exec.
    if (m_listMode) {
        ui.MTranslation->setFocus();
        ui.MTranslation->selectAll();
    }
    return true;
}

TranslationManager::TextAnswer TFOvoPrevod::TranslateText(const QString &key)
{
    // An empty answer tells the engine that nothing was opened.
    if (!OpenText(key))
        return {};
    // In list mode the window is already showing, so there is no modal loop here.
    if (!m_listMode) {
        ui.MTranslation->setFocus();
        exec();
    }
    return answer();
}

TranslationManager::TextAnswer TFOvoPrevod::answer() const
{
    // Unless the text was saved, the engine gets the original back, for example after Cancel or
    // OnlyCreate. Either way only the first line is handed over.
    const QString text = m_saved ? ui.MTranslation->toPlainText() : ui.MOriginal->toPlainText();
    return {firstLine(text), m_abort, m_onlyCreate};
}

void TFOvoPrevod::Save()
{
    // Does nothing outside the translation page or before a text has been opened; only the first
    // line of the translation is stored.
    if (ui.PageControl->currentWidget() != ui.TSTranslation || m_key.isEmpty())
        return;
    TranslationEditing(m_databaseName)
        .save(m_formId, m_key, m_language, firstLine(ui.MTranslation->toPlainText()));
    m_saved = true;
    ui.PSuggestions->hide();
    if (!m_listMode) {
        // In single-text mode, accept ends the exec() of TranslateText.
        accept();
        return;
    }
    ui.PageControl->setCurrentWidget(ui.TSTransList);
    RefreshList();
    // A text saved from the untranslated list has left it: the search for it
    // ends on the last row.
    int row = 0;
    // A 5-row list without the key stops at row 4. The names are compared without regard to case.
    while (row < m_listModel->rowCount() - 1 &&
           m_listModel->value(row, QStringLiteral("NAME")).toString().compare(m_key, Qt::CaseInsensitive) !=
               0)
        ++row;
    // An empty list gets no selection.
    if (m_listModel->rowCount() > 0)
        ui.DBGridList->selectRow(row);
    // The re-translate shortcut then shows the new text.
    if (m_window)
        m_window->setProperty("tag", 0);
    ui.DBGridList->setFocus();
}

void TFOvoPrevod::Cancel()
{
    // In the list, Cancel only returns from the translation page to the list. Anywhere else it
    // closes the window.
    if (m_listMode && ui.PageControl->currentWidget() == ui.TSTranslation) {
        ui.PSuggestions->hide();
        ui.PageControl->setCurrentWidget(ui.TSTransList);
        ui.DBGridList->setFocus();
        return;
    }
    QDialog::reject();
}

void TFOvoPrevod::reject()
{
    // Sends Escape and the settings Cancel button through the list-aware Cancel.
    Cancel();
}

void TFOvoPrevod::CancelAndEnd()
{
    // answer() reports m_abort to the engine. QDialog::reject is called directly, so this closes
    // the window even in list mode.
    m_abort = true;
    QDialog::reject();
}

void TFOvoPrevod::OnlyCreate()
{
    // Has no effect in the list and settings roles, because no engine is waiting on a single text
    // there.
    if (m_listMode || m_settingsRole)
        return;
    m_onlyCreate = true;
    QDialog::reject();
}

void TFOvoPrevod::UseSuggestion()
{
    // A hidden panel means there are no suggestions for the current text. Taking one only fills in
    // the editor; nothing is saved until Save.
    if (ui.PSuggestions->isHidden())
        return;
    const QTableWidgetItem *item = ui.DBGrid1->item(ui.DBGrid1->currentRow(), 0);
    if (!item)
        return;
    ui.MTranslation->setPlainText(item->text());
    ui.MTranslation->setFocus();
}

void TFOvoPrevod::ShowClearButton()
{
    ui.BClear->show();
}

void TFOvoPrevod::ClearTranslations()
{
    // Needs a form; clearing m_formId below makes any further call do nothing.
    if (m_formId.isEmpty())
        return;
    const TranslationEditing editing(m_databaseName);
    const QString form = editing.formName(m_formId);
    editing.clearForm(m_formId);
    // Besides the database rows, the form's whole section is erased from the cache file of this
    // program and language.
    IniFile(TranslationCache::fileName(m_programName, m_language)).eraseSection(form);
    m_formId.clear();
    QDialog::reject();
}

void TFOvoPrevod::OpenList()
{
    // List mode changes what Save, Cancel, OnlyCreate and TranslateText do for as long as the
    // window is open.
    m_listMode = true;
    ui.PageControl->setCurrentWidget(ui.TSTransList);
    ui.PFormList->setText(TranslationEditing(m_databaseName).formName(m_formId));
    showStatus();
    ui.BUntranslated->setChecked(true);
    m_orderBy.clear();
    // The hidden choice of every form, for a translator who knows the shortcut.
    Query forms;
    forms.setDatabaseName(m_databaseName);
    forms.setSql(QStringLiteral("SELECT ID_PREVODA, FORMNAME FROM PREVOD_FORME"));
    forms.open();
    ui.cbForms->clear();
    // Each item shows FORMNAME and carries ID_PREVODA as its data, which ChooseForm reads.
    for (forms.first(); !forms.eof(); forms.next())
        ui.cbForms->addItem(forms.fieldByName(QStringLiteral("FORMNAME"))->asString(),
                            forms.fieldByName(QStringLiteral("ID_PREVODA"))->asString());
    RefreshList();
}

void TFOvoPrevod::RefreshList()
{
    LQ.close();
    LQ.setSqlLines(TranslationEditing::listStatement(m_orderBy));
    // With no form the FORMA parameter is null; otherwise it is the form id as a number. TRANS is
    // Y for the translated list and N for the untranslated one.
    LQ.setParam(QStringLiteral("FORMA"), m_formId.isEmpty() ? QVariant() : QVariant(m_formId.toLongLong()));
    LQ.setParam(QStringLiteral("JEZIK"), m_language);
    LQ.setParam(QStringLiteral("TRANS"),
                ui.BTranslated->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    LQ.open();
    m_listModel->reload(LQ);
    if (m_listModel->rowCount() > 0)
        ui.DBGridList->selectRow(0);
}

void TFOvoPrevod::SortByColumn(int column)
{
    // The field comes from the header of the clicked column, so column 1 gives ORGTEXT. A column
    // with no field is ignored.
    const QString field =
        m_listModel->headerData(column, Qt::Horizontal, DataSetGridModel::FieldNameRole).toString();
    if (field.isEmpty())
        return;
    // The order stays in place for later refreshes until one of the toggle buttons clears it.
    m_orderBy = TranslationEditing::orderBy(field);
    RefreshList();
}

void TFOvoPrevod::TranslateRow()
{
    const int row = ui.DBGridList->currentIndex().row();
    if (row < 0)
        return;
    // The NAME of the current row is the key opened in this same window.
    OpenText(m_listModel->value(row, QStringLiteral("NAME")).toString());
}

void TFOvoPrevod::DeleteTranslation()
{
    const int row = ui.DBGridList->currentIndex().row();
    if (row < 0)
        return;
    // A row without ID_PREVOD_ORG is skipped.
    const QString id = m_listModel->value(row, QStringLiteral("ID_PREVOD_ORG")).toString();
    if (id.isEmpty())
        return;
    const QString name = m_listModel->value(row, QStringLiteral("NAME")).toString();
    const TranslationEditing editing(m_databaseName);
    editing.deleteText(id);
    // The cache entry is removed under the section of the current form, with the row's NAME as its
    // key.
    IniFile(TranslationCache::fileName(m_programName, m_language))
        .removeKey(editing.formName(m_formId), name);
    RefreshList();
}

void TFOvoPrevod::ChooseForm(int index)
{
    // Later refreshes and saves use the chosen form.
    m_formId = ui.cbForms->itemData(index).toString();
    ui.PFormList->setText(ui.cbForms->itemText(index));
    RefreshList();
}

void TFOvoPrevod::OpenSettings()
{
    // The settings role makes OnlyCreate do nothing. If fillLanguages throws, the language grid is
    // not reopened, and editSettings carries on without it.
    m_settingsRole = true;
    ui.PageControl->setCurrentWidget(ui.TSLanguage);
    fillLanguages();
    reopenLanguages();
}

void TFOvoPrevod::fillLanguages()
{
    ui.CBTransLanguage->clear();
    for (const auto &[code, description] : TranslationEditing(m_databaseName).languages())
        ui.CBTransLanguage->addItem(code + QLatin1Char(' ') + description);
    // The trailing blank stops "EN" from matching "ENG English". If no item matches, the bare code
    // is shown as the edit text instead.
    const int current = ui.CBTransLanguage->findText(m_language + QLatin1Char(' '), Qt::MatchStartsWith);
    if (current >= 0)
        ui.CBTransLanguage->setCurrentIndex(current);
    else
        ui.CBTransLanguage->setEditText(m_language);
}

void TFOvoPrevod::reopenLanguages()
{
    TLanguage.close();
    TLanguage.open();
    m_languageModel->reload(TLanguage);
}

TranslationManager::Settings TFOvoPrevod::settings() const
{
    const QString text = ui.CBTransLanguage->currentText();
    // The text is split at the first blank: "ENG English UK" gives the code "ENG" and the
    // description "English UK". A text with no blank is taken whole as the code, with an empty
    // description.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return {ui.CBStart->isChecked(), ui.CBWrite->isChecked(), blank < 0 ? text : text.left(blank),
            blank < 0 ? QString() : text.mid(blank + 1)};
}

void TFOvoPrevod::ChooseLanguageRow()
{
    const int row = ui.DBGrid2->currentIndex().row();
    if (row < 0)
        return;
    ui.EKoda->setText(m_languageModel->value(row, QStringLiteral("KODA_JEZIKA")).toString());
    ui.EOpis->setText(m_languageModel->value(row, QStringLiteral("OPIS")).toString());
    // An existing code cannot be changed. BUpdate stays off until the description is edited.
    ui.EKoda->setReadOnly(true);
    ui.BInsert->setEnabled(false);
    ui.BUpdate->setEnabled(false);
}

void TFOvoPrevod::NewLanguage()
{
    ui.EKoda->clear();
    ui.EOpis->clear();
    ui.EKoda->setReadOnly(false);
    ui.BInsert->setEnabled(true);
    ui.EKoda->setFocus();
}

void TFOvoPrevod::InsertLanguage()
{
    // Only the code is trimmed. Both the grid and the combo box are then reloaded so that they
    // show the new language.
    TranslationEditing(m_databaseName).insertLanguage(ui.EKoda->text().trimmed(), ui.EOpis->text());
    reopenLanguages();
    fillLanguages();
}

void TFOvoPrevod::UpdateLanguage()
{
    TranslationEditing(m_databaseName).updateLanguage(ui.EKoda->text().trimmed(), ui.EOpis->text());
    reopenLanguages();
    fillLanguages();
}

void TFOvoPrevod::ChooseFile()
{
    const QString chosen =
        SaveFileName(this, QStringLiteral("Save translations to:"), ProgramFolder::file(ui.EFile->text()),
                     QStringLiteral("SQL (*.sql)"), QStringLiteral("sql"), false);
    // Only the file name is kept, without its folder; a cancelled dialog leaves the field as it
    // was.
    if (!chosen.isEmpty())
        ui.EFile->setText(QFileInfo(chosen).fileName());
}

void TFOvoPrevod::ApplyCommand()
{
    // The key is built from the CBForm choice (index 0 or not) and the current form's name.
    const QString key = TranslationTransfer::key(ui.CBForm->currentIndex() == 0,
                                                 TranslationEditing(m_databaseName).formName(m_formId));
    // Index 1 of CBCommand deletes; any other index transfers to the named file.
    if (ui.CBCommand->currentIndex() == 1) {
        TranslationTransfer::apply(TranslationTransfer::Command::Delete, key, QString());
        ShowInfo(QStringLiteral("Success"));
        return;
    }
    TranslationTransfer::apply(TranslationTransfer::Command::Transfer, key, ui.EFile->text());
    // Answering No keeps the transfer but writes no SQL file.
    if (AskYesNo(QStringLiteral("Generate sql file?")) == MsgResult::No)
        return;
    GenerateFile();
    ShowInfo(QStringLiteral("Success"));
}

void TFOvoPrevod::CancelCommand()
{
    const QString key = TranslationTransfer::key(ui.CBForm->currentIndex() == 0,
                                                 TranslationEditing(m_databaseName).formName(m_formId));
    // Cancels the command chosen in CBCommand, using the same key as ApplyCommand.
    TranslationTransfer::cancel(ui.CBCommand->currentIndex() == 1 ? TranslationTransfer::Command::Delete
                                                                  : TranslationTransfer::Command::Transfer,
                                key);
    ShowInfo(QStringLiteral("Success"));
}

void TFOvoPrevod::GenerateFile()
{
    // Writes to the target derived from the file name in EFile, with the same form choice as the
    // commands above.
    TranslationTransfer::generate(
        TranslationStore(m_databaseName, m_programName), ui.CBForm->currentIndex() == 0,
        TranslationEditing(m_databaseName).formName(m_formId), TranslationTransfer::target(ui.EFile->text()));
}
