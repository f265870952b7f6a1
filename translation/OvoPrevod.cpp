/*
 * Translates the texts of a running window in place. TranslateWindow opens the form record named
 * after the window, and FormTranslation walks its child objects, replacing each text with
 * GetTranslation(key, source), where the key is built from the object name. GetTranslation tries
 * the texts preloaded for the form, then the per-language cache file while it is still valid, then
 * the store. In write mode it records a missing text and may hand it to the installed
 * TranslationManager. The current form (name, id, preloaded texts, cache validity), the cache
 * object and the busy flag are shared by the whole walk; a frame switches them to its own record
 * and restores them afterwards.
 */
#include "translation/OvoPrevod.h"

#include "base/Errors.h"
#include "base/HostContext.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "controls/DataSetGridModel.h"
#include "controls/XPanel.h"
#include "dialogs/MessageDialog.h"
#include "shell/Data.h"
#include "translation/TranslationManager.h"
#include "translation/TranslationRequests.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

namespace {

// The pseudo-form under which texts that belong to no window are kept. Its name is compared
// without regard to case.
const QString resourceForm = QStringLiteral("ResourceString");

// Returns 0 when there is no "tag" property. The walk gives these values meaning: -1 means the
// window is already translated, 0 means the window title is translated, and 1 keeps a widget's own
// text and its grid headers from being looked up.
int tagOf(const QObject *object)
{
    return object->property("tag").toInt();
}

// The whole meta-object chain is checked, so any subclass of a class named TFrame, in any letter
// case, also counts as a frame.
bool isFrame(const QObject *object)
{
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass())
        if (QString::fromLatin1(m->className()).toUpper() == QLatin1String("TFRAME"))
            return true;
    return false;
}

// Red while the text of a widget is looked up in write mode, so that the
// translator sees which text the question is about.
class Highlight
{
public:
    // With `on` false the object holds null and does nothing. Labels, radio buttons and check
    // boxes get a filled red background with black text; any other widget gets red button text.
    // The destructor restores the saved palette and autoFill, so the colour lasts exactly as long
    // as the object's scope.
    Highlight(QWidget *widget, bool on) : m_widget(on ? widget : nullptr)
    {
        if (!m_widget)
            return;
        m_palette = m_widget->palette();
        m_autoFill = m_widget->autoFillBackground();
        QPalette p = m_palette;
        if (qobject_cast<QLabel *>(m_widget) || qobject_cast<QRadioButton *>(m_widget) ||
            m_widget->inherits("QCheckBox")) {
            m_widget->setAutoFillBackground(true);
            p.setColor(QPalette::Window, Qt::red);
            p.setColor(QPalette::WindowText, Qt::black);
        } else {
            p.setColor(QPalette::ButtonText, Qt::red);
        }
        m_widget->setPalette(p);
    }
    ~Highlight()
    {
        if (!m_widget)
            return;
        m_widget->setPalette(m_palette);
        m_widget->setAutoFillBackground(m_autoFill);
    }
    Highlight(const Highlight &) = delete;
    Highlight &operator=(const Highlight &) = delete;

private:
    QWidget *m_widget;
    QPalette m_palette;
    bool m_autoFill = false;
};

} // namespace

// Without an explicit parent the engine is parented to the window it translates, so it is deleted
// with that window. The configuration is read before the first walk, because the walk depends on
// Translation, WriteMode and Language.
TOvoPrevod::TOvoPrevod(QWidget *owner, QObject *parent) : QObject(parent ? parent : owner), m_owner(owner)
{
    ProgramName = D ? D->TranslationProgram : QStringLiteral("MAVLIT");
    ReadConfiguration();
    if (owner)
        TranslateWindow(owner);
}

TOvoPrevod::~TOvoPrevod()
{
    Translation = false;
    WriteMode = false;
}

// For example, grid "DBGrid2" and field "KODA" give the key "DBGrid2.Column.KODA".
QString TOvoPrevod::columnKey(const QString &grid, const QString &field)
{
    return grid + QStringLiteral(".Column.") + field;
}

// For example, panel "P" and index 2 give the key "P.Item.2".
QString TOvoPrevod::itemKey(const QString &panel, int index)
{
    return panel + QStringLiteral(".Item.") + QString::number(index);
}

void TOvoPrevod::ReadConfiguration()
{
    const TranslationOptions options =
        TranslationOptions::read(ProgramFolder::file(QStringLiteral("OvoTrans.ini")));
    Language = options.language;
    WriteMode = options.writeMode;
    Translation = options.translate;
    AutoCreateTranslations = options.autoCreate;
    const TranslationStore s = store();
    LanguageText = s.languageText(Language);
    // Deletes are processed before imports. onInitTranslation runs only when at least one import
    // was applied. Any error is shown rather than thrown, so construction goes on.
    try {
        TranslationRequests requests(ProgramFolder::file(QStringLiteral("OvoTranslation.ini")), s);
        requests.processDeletes();
        if (requests.processImports() > 0 && onInitTranslation)
            onInitTranslation();
    } catch (const std::exception &e) {
        ShowError(ErrorMessage(e));
    }
}

// An empty name keeps the current record. An unknown form gets an empty id, except in write mode,
// where it is inserted. IdFormeConstant is set only when the resource form's record already
// existed.
void TOvoPrevod::SetFormRecord(const QString &name)
{
    if (name.isEmpty())
        return;
    m_formName = name;
    const TranslationStore s = store();
    m_formId = s.formId(name);
    if (!m_formId.isEmpty() && name.toUpper() == resourceForm.toUpper())
        IdFormeConstant = m_formId;
    if (m_formId.isEmpty() && WriteMode)
        m_formId = s.insertForm(name);
}

// The record must be set first, because the cache check needs its id. When the cache is valid,
// nothing is preloaded, and lookups fall through to the cache file.
void TOvoPrevod::openForm(const QString &name)
{
    SetFormRecord(name);
    renewCacheValidity();
    // An unchanged form is read from the cache file alone.
    m_texts = m_cacheValid ? QMap<QString, QString>() : store().formTexts(name, Language);
}

// The cache is valid only when the store gives a non-empty change date that equals the date the
// cache file stored for this form. For example, a store date of D1 against a cached D0 makes it
// invalid. The server date is then written back, so the next open with an unchanged form matches.
// Any cache exception counts as invalid.
void TOvoPrevod::renewCacheValidity()
{
    m_cacheValid = false;
    if (m_formId.isEmpty() || !m_cache)
        return;
    const TranslationStore s = store();
    // An empty date means the form has none yet. A statement to create it is written to a temp
    // file, executed, and the date is read again.
    QString server = s.changeDate(m_formId);
    if (server.isEmpty()) {
        const QString sql = TranslationStore::changeDateStatement(m_formId, HostContext::currentDialect());
        try {
            // The last such statement is kept for whoever looks into a failure.
            QFile file(QDir::temp().filePath(QStringLiteral("Knjiga.Sql")));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
                file.write(sql.toUtf8()) < 0)
                throw EInOutError(QStringLiteral("Cannot write %1").arg(file.fileName()));
            file.close();
            s.execute(sql);
            server = s.changeDate(m_formId);
        } catch (const std::exception &e) {
            ShowError(ErrorMessage(e));
        }
    }
    try {
        m_cacheValid = !server.isEmpty() && server == m_cache->changeDate(m_formName);
        m_cache->setChangeDate(m_formName, server);
    } catch (const std::exception &) {
        m_cacheValid = false;
    }
}

// Errors are swallowed, so m_sourceId stays empty when recording fails.
void TOvoPrevod::recordSource(const QString &key, const QString &text)
{
    // A failure must not leave the previous key's id for the next row.
    m_sourceId.clear();
    try {
        m_sourceId = store().recordSource(m_formId, key, text);
    } catch (const std::exception &) {
    }
}

// An empty key yields an empty string even when a source is given. With translation off, the
// source comes back unchanged.
QString TOvoPrevod::GetTranslation(const QString &key, const QString &source)
{
    if (key.isEmpty())
        return {};
    if (!Translation)
        return source;
    const auto remember = [&](const QString &text) {
        if (!m_cache || text.isEmpty())
            return;
        try {
            m_cache->setText(m_formName, key, text);
        } catch (const std::exception &) {
            // A cache that cannot be written only costs the next lookup.
        }
    };
    const TranslationStore s = store();
    // The cache is consulted only when the preloaded texts gave nothing and the cache is valid. A
    // cached hit that is only whitespace is ignored, and a hit is returned without being
    // rewritten.
    QString result = m_texts.value(key);
    if (result.isEmpty()) {
        if (m_cacheValid && m_cache) {
            const QString cached = m_cache->text(m_formName, key);
            if (!cached.trimmed().isEmpty())
                return cached;
        }
        result = s.translatedText(m_formId, key, Language);
    }
    if (!result.isEmpty()) {
        remember(result);
        return result;
    }
    result = source;
    // An empty state means there is no row yet: the source is recorded and an untranslated row is
    // inserted, which is then treated like state "N". The translator is asked only about "N"
    // texts, only outside only-create mode, and only when a manager is installed. An empty answer
    // keeps the source. The answer's abort flag stops the walk, and its only-create flag holds for
    // the rest of the walk.
    if (WriteMode && !source.isEmpty()) {
        QString state = s.translationState(m_formId, key, Language);
        if (state.isEmpty()) {
            recordSource(key, source);
            s.insertUntranslated(m_formId, m_sourceId, key, source, Language);
            state = QStringLiteral("N");
        }
        TranslationManager *manager = TranslationManager::installed();
        if (state == QLatin1String("N") && !OnlyCreateTranslations && manager) {
            const TranslationManager::TextAnswer answer = manager->translateText(*this, key);
            if (!answer.text.isEmpty())
                result = answer.text;
            m_abort = answer.abort;
            OnlyCreateTranslations = answer.onlyCreate;
        }
        remember(result);
    }
    return result;
}

// A null window falls back to the owner when the owner is a window, otherwise to the active
// window. Windows tagged -1, unnamed windows and the translators' own dialog are skipped. m_busy
// stops a lookup's dialog from starting a nested walk.
void TOvoPrevod::TranslateWindow(QWidget *window)
{
    if (!Translation || m_busy)
        return;
    QWidget *w =
        window ? window : (m_owner && m_owner->isWindow() ? m_owner.data() : QApplication::activeWindow());
    if (!w || tagOf(w) == -1 || w->objectName().isEmpty() || w->objectName() == QLatin1String("FOvoPrevod"))
        return;
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(ProgramFolder::file(QStringLiteral("LNG")));
    m_cache = std::make_unique<TranslationCache>(TranslationCache::fileName(ProgramName, Language));
    m_cacheValid = false;
    m_busy = true;
    // WriteMode and the enabled state are saved before the walk changes them. They are restored
    // after it, even when a std::exception ends the walk.
    const bool writeMode = WriteMode;
    const bool enabled = w->isEnabled();
    try {
        openForm(w->objectName());
        // Shortcuts depend on the configured write mode, which is checked before the walk
        // overrides it.
        if (WriteMode)
            addShortcuts(w);
        // The walk asks no questions: it records only when asked to create
        // translations automatically.
        WriteMode = AutoCreateTranslations;
        if (AutoCreateTranslations)
            OnlyCreateTranslations = true;
        w->setEnabled(false);
        FormTranslation(w);
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Error translating form in application.\n\n") + ErrorMessage(e));
    }
    w->setEnabled(enabled);
    OnlyCreateTranslations = false;
    m_busy = false;
    WriteMode = writeMode;
    m_cache.reset();
    logDuration(w->objectName(), timer.elapsed());
}

// The outer form is saved before a frame opens its own record. A window only sets its record and
// does not reload texts, because TranslateWindow has already opened the form.
void TOvoPrevod::FormTranslation(QWidget *component)
{
    const bool frame = isFrame(component);
    struct Outer
    {
        QString name, id;
        QMap<QString, QString> texts;
        bool cacheValid;
    } outer{m_formName, m_formId, m_texts, m_cacheValid};
    if (frame) {
        openForm(component->objectName());
    } else {
        m_window = component;
        SetFormRecord(component->objectName());
    }
    m_abort = false;
    if (Translation) {
        if (!frame) {
            const int tag = tagOf(component);
            if (WriteMode && tag == 0)
                recordSource(QStringLiteral("Title"), component->windowTitle());
            // The title is translated only for tag 0, and never for a frame.
            if (tag == 0) {
                component->setWindowTitle(GetTranslation(QStringLiteral("Title"), component->windowTitle()));
                // The new title shows while the rest is looked up; the
                // disabled window takes no input meanwhile.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (onFormPrevod)
                    onFormPrevod(m_formName, WriteMode);
            }
        }
        translateChildren(component);
        // A window is marked -1 only when the walk was not aborted, so an aborted window is walked
        // again next time.
        if (!m_abort)
            component->setProperty("tag", -1);
    }
    if (frame) {
        // The window's own components that follow keep the window's record.
        m_formName = outer.name;
        m_formId = outer.id;
        m_texts = outer.texts;
        m_cacheValid = outer.cacheValid;
    }
}

void TOvoPrevod::translateChildren(QObject *object)
{
    // The loop works on a copy of the children list and stops at the first abort.
    const QObjectList children = object->children();
    for (QObject *child : children) {
        if (m_abort)
            return;
        translateObject(child);
    }
}

QString TOvoPrevod::lookUp(QWidget *widget, const QString &key, const QString &source)
{
    // The widget stays highlighted while the manager may be asking the translator about it.
    const Highlight highlight(widget, WriteMode);
    return GetTranslation(key, source);
}

// The order of the checks matters. Actions come first. Menus are caught before the isWindow test,
// because they are windows themselves. Any other window is skipped here, and frames are walked as
// forms of their own.
void TOvoPrevod::translateObject(QObject *object)
{
    const QString name = object->objectName();
    if (auto *action = qobject_cast<QAction *>(object)) {
        if (!name.isEmpty() && !action->isSeparator() && action->text() != QLatin1String("-"))
            action->setText(GetTranslation(name, action->text()));
        return;
    }
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return;
    // Menus are pop-up windows of their own, yet items of this window.
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        if (!name.isEmpty())
            menu->setTitle(GetTranslation(name, menu->title()));
        translateChildren(menu);
        return;
    }
    if (w->isWindow())
        return;
    if (isFrame(w)) {
        FormTranslation(w);
        return;
    }
    // Tag 1 blocks label and button texts and grid headers, but not group box titles, tab texts,
    // tool buttons or panel items.
    const bool free = tagOf(w) != 1;
    if (auto *panel = qobject_cast<TXPanel *>(w)) {
        QStringList items = panel->Items();
        // For example, items {"Open", "!Close"} of panel "P" are looked up under "P.Item.0" and
        // "P.Item.1", and the second one gets its "!" back. The items are reapplied even when the
        // panel has no name.
        for (int i = 0; i < items.size() && !m_abort && !name.isEmpty(); ++i) {
            // A leading "!" disables the item; it is not part of the text.
            const bool disabled = items[i].startsWith(QLatin1Char('!'));
            const QString text = disabled ? items[i].mid(1) : items[i];
            items[i] = (disabled ? QStringLiteral("!") : QString()) + GetTranslation(itemKey(name, i), text);
        }
        panel->setItems(items);
        panel->ReapplyItems();
        panel->update();
        return;
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        QAbstractItemModel *model = view->model();
        if (free && !name.isEmpty() && model) {
            // Columns without a field name keep their header text. The children of item views are
            // not walked.
            for (int i = 0; i < model->columnCount() && !m_abort; ++i) {
                const QString field =
                    model->headerData(i, Qt::Horizontal, DataSetGridModel::FieldNameRole).toString();
                if (!field.isEmpty())
                    model->setHeaderData(i, Qt::Horizontal,
                                         GetTranslation(columnKey(name, field),
                                                        model->headerData(i, Qt::Horizontal).toString()),
                                         Qt::DisplayRole);
            }
        }
        return;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count() && !m_abort; ++i) {
            // The key of a tab's text is the object name of its page widget.
            const QString page = tabs->widget(i)->objectName();
            if (!page.isEmpty())
                tabs->setTabText(i, GetTranslation(page, tabs->tabText(i)));
        }
        translateChildren(w);
        return;
    }
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        // The title is looked up under the box's name, and each direct radio button under name_0,
        // name_1 and so on, in child order. Such a box's children are not walked further.
        if (box->property("radioGroup").toBool()) {
            if (free && !name.isEmpty()) {
                if (!box->title().isEmpty())
                    box->setTitle(GetTranslation(name, box->title()));
                int i = 0;
                for (QRadioButton *item : box->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                    item->setText(
                        GetTranslation(name + QLatin1Char('_') + QString::number(i++), item->text()));
            }
            return;
        }
        if (!name.isEmpty())
            box->setTitle(GetTranslation(name, box->title()));
        translateChildren(w);
        return;
    }
    if (auto *tool = qobject_cast<QToolButton *>(w)) {
        if (!name.isEmpty()) {
            // The tooltip is looked up under name + "_Hint". The tag is not checked here, and tool
            // buttons' children are not walked.
            tool->setText(lookUp(tool, name, tool->text()));
            if (!tool->toolTip().isEmpty())
                tool->setToolTip(GetTranslation(name + QStringLiteral("_Hint"), tool->toolTip()));
        }
        return;
    }
    if (free && !name.isEmpty()) {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(lookUp(label, name, label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(lookUp(button, name, button->text()));
    }
    translateChildren(w);
}

void TOvoPrevod::addShortcuts(QWidget *window)
{
    // The property keeps repeated walks of the same window from adding the shortcuts twice.
    if (window->property("ovoTranslationShortcuts").toBool())
        return;
    window->setProperty("ovoTranslationShortcuts", true);
    const QList<QPair<Qt::Key, void (TOvoPrevod::*)()>> actions = {
        {Qt::Key_M, &TOvoPrevod::ShowFormList},     {Qt::Key_C, &TOvoPrevod::TranslateResourceTexts},
        {Qt::Key_K, &TOvoPrevod::ShowResourceList}, {Qt::Key_X, &TOvoPrevod::SwitchOff},
        {Qt::Key_T, &TOvoPrevod::TranslateAgain},   {Qt::Key_N, &TOvoPrevod::EditSettings}};
    // Each action sits on Ctrl+Shift+Alt plus its letter, and its shortcut object is named, for
    // example, "ovoTranslation_M". The handler checks WriteMode when the key is pressed, so after
    // SwitchOff the shortcuts stay but do nothing.
    for (const auto &[key, action] : actions) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | key), window);
        shortcut->setObjectName(QStringLiteral("ovoTranslation_") + QKeySequence(key).toString());
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (!WriteMode)
                return;
            try {
                (this->*action)();
            } catch (const std::exception &e) {
                ShowError(ErrorMessage(e));
            }
        });
    }
}

void TOvoPrevod::ShowFormList()
{
    // Walking frames or the resource form may have moved the record away, so the last walked
    // window's record is selected again.
    if (m_window)
        SetFormRecord(m_window->objectName());
    if (TranslationManager *manager = TranslationManager::installed())
        manager->showFormList(*this);
}

void TOvoPrevod::TranslateResourceTexts()
{
    SetFormRecord(resourceForm);
    // Outside a walk there may be no cache, so one is made here and left in place afterwards.
    if (!m_cache)
        m_cache = std::make_unique<TranslationCache>(TranslationCache::fileName(ProgramName, Language));
    renewCacheValidity();
    const bool writeMode = WriteMode;
    // With write mode off during the callback, its lookups neither record texts nor ask the
    // translator.
    WriteMode = false;
    if (onConsTranslation)
        onConsTranslation();
    WriteMode = writeMode;
}

void TOvoPrevod::ShowResourceList()
{
    SetFormRecord(resourceForm);
    if (TranslationManager *manager = TranslationManager::installed())
        manager->showFormList(*this);
}

void TOvoPrevod::SwitchOff()
{
    WriteMode = false;
    Translation = false;
}

// Unlike TranslateWindow, this walk keeps the current WriteMode and does not disable the window,
// so in write mode untranslated texts are asked about. Tag 0 clears the -1 mark, so the title is
// translated again.
void TOvoPrevod::TranslateAgain()
{
    QWidget *w = QApplication::activeWindow();
    if (!w)
        w = m_window ? m_window.data() : m_owner.data();
    if (!w || m_busy || w->objectName() == QLatin1String("FOvoPrevod"))
        return;
    w->setProperty("tag", 0);
    m_cacheValid = false;
    m_busy = true;
    try {
        m_cache = std::make_unique<TranslationCache>(TranslationCache::fileName(ProgramName, Language));
        // The texts read at creation predate what the translators saved since.
        m_texts.clear();
        FormTranslation(w);
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Error translating application.\n\n") + ErrorMessage(e));
    }
    m_cache.reset();
    m_busy = false;
}

void TOvoPrevod::EditSettings()
{
    TranslationManager *manager = TranslationManager::installed();
    if (!manager)
        return;
    const std::optional<TranslationManager::Settings> chosen = manager->editSettings(*this);
    // An empty result means the dialog was cancelled, and nothing changes. New settings take
    // effect on the next walk; the current window is not translated again.
    if (!chosen)
        return;
    Translation = chosen->translation;
    WriteMode = chosen->writeMode;
    Language = chosen->language.toUpper();
    LanguageText = chosen->languageText;
    try {
        IniFile ini(ProgramFolder::file(QStringLiteral("Prelma.ini")));
        // The flags are written to section OVO as "1" or "0".
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        ini.writeString(QStringLiteral("OVO"), QStringLiteral("LANGUAGE"), Language);
        ini.writeString(QStringLiteral("OVO"), QStringLiteral("WRITE.TRANS"), flag(WriteMode));
        ini.writeString(QStringLiteral("OVO"), QStringLiteral("TRANSLATE"), flag(Translation));
    } catch (const std::exception &e) {
        ShowError(ErrorMessage(e));
    }
}

// Every line whose form key matches, ignoring case, is replaced, and a new form is appended. A
// missing log starts empty. The time is counted from midnight, so 83500 ms becomes "00:01:23:500".
void TOvoPrevod::logDuration(const QString &form, qint64 milliseconds) const
{
    const QString file = ProgramFolder::file(QStringLiteral("PrevodForme.Log"));
    QStringList lines;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    in.close();
    const QString line = form + QLatin1Char('=') +
                         QTime(0, 0).addMSecs(int(milliseconds)).toString(QStringLiteral("HH:mm:ss:zzz"));
    const QString prefix = form.toUpper() + QLatin1Char('=');
    bool replaced = false;
    for (QString &l : lines)
        if (l.toUpper().startsWith(prefix)) {
            l = line;
            replaced = true;
        }
    if (!replaced)
        lines.append(line);
    SaveLog(file, lines);
}
