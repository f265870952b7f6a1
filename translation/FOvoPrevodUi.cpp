/*
 * Builds the translators' dialog as three pages of one tab widget with a hidden tab bar: the
 * single-text editor, the languages and settings page, and the list of a form's texts. Small
 * helpers create push buttons, sunken label panels and status bars, each under the object name it
 * is given, so the dialog's code can find every control by name. setupUi only creates, names and
 * lays out widgets and stores them in the FOvoPrevodUi fields. It connects no signals and fills no
 * data, so all behaviour has to be wired up after it returns.
 */
#include "translation/FOvoPrevodUi.h"

#include "controls/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every push button of the dialog is made here, so with autoDefault off on all of them no button
// turns into the dialog's implicit default.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Enter belongs to the list and the memo, never to a default button.
    b->setAutoDefault(false);
    return b;
}

// A read-only information panel: a sunken, framed label that stays empty until the dialog's code
// sets its text.
QLabel *panel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// The bar holds a fixed "Language:" caption, then a stretching label handed back through
// `language` for the caller to fill, then one plain label per entry of `fixed`. For example, name
// "SB" gives the language label the object name "SBLanguage", and the bar ends with "F9 Save" and
// "Esc Cancel".
QStatusBar *statusBar(QWidget *parent, const char *name, QLabel *&language, const QStringList &fixed)
{
    auto *bar = new QStatusBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(QStringLiteral("Language:"), bar));
    language = new QLabel(bar);
    language->setObjectName(QLatin1String(name) + QStringLiteral("Language"));
    bar->addWidget(language, 1);
    for (const QString &text : fixed)
        bar->addWidget(new QLabel(text, bar));
    return bar;
}

} // namespace

void FOvoPrevodUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FOvoPrevod"));
    dialog->setWindowTitle(QStringLiteral("Form translation..."));
    // The translation walk in OvoPrevod.cpp reads this tag. Since it is not 0, this window's own
    // title is never looked up, and the walk also skips this window by its object name
    // "FOvoPrevod".
    dialog->setProperty("tag", 1);
    dialog->resize(640, 420);
    auto *root = new QVBoxLayout(dialog);
    root->setContentsMargins(0, 0, 0, 0);
    // Page indexes follow the addTab order below: 0 is the single text, 1 the languages and
    // settings, 2 the list. Code that switches pages by index depends on this order.
    PageControl = new QTabWidget(dialog);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->tabBar()->hide();
    root->addWidget(PageControl);

    // One text.
    TSTranslation = new QWidget;
    TSTranslation->setObjectName(QStringLiteral("TSTranslation"));
    PageControl->addTab(TSTranslation, QStringLiteral("Translation"));
    auto *text = new QVBoxLayout(TSTranslation);
    auto *where = new QHBoxLayout;
    PForm = panel(TSTranslation, "PForm");
    PControl = panel(TSTranslation, "PControl");
    where->addWidget(PForm, 1);
    where->addWidget(PControl, 1);
    text->addLayout(where);
    auto *original = new QGroupBox(QStringLiteral("Original text"), TSTranslation);
    original->setObjectName(QStringLiteral("POriginal"));
    MOriginal = new QPlainTextEdit(original);
    MOriginal->setObjectName(QStringLiteral("MOriginal"));
    // The source text is shown for reading only; the translator edits only MTranslation.
    MOriginal->setReadOnly(true);
    (new QVBoxLayout(original))->addWidget(MOriginal);
    text->addWidget(original);
    auto *translation = new QGroupBox(QStringLiteral("Translation text"), TSTranslation);
    translation->setObjectName(QStringLiteral("PTranslation"));
    MTranslation = new QPlainTextEdit(translation);
    MTranslation->setObjectName(QStringLiteral("MTranslation"));
    // Tab moves focus out of the memo instead of inserting a tab character, so Tab cannot type a
    // tab into a translation.
    MTranslation->setTabChangesFocus(true);
    (new QVBoxLayout(translation))->addWidget(MTranslation);
    text->addWidget(translation);
    PSuggestions = new QGroupBox(QStringLiteral("Suggestions F10"), TSTranslation);
    PSuggestions->setObjectName(QStringLiteral("PSuggestions"));
    // The suggestions table has one column, no row header and no editing, and it selects one whole
    // row at a time. Rows are added item by item, not through a model.
    DBGrid1 = new QTableWidget(0, 1, PSuggestions);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Transl. text")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Right-clicking only emits customContextMenuRequested. PopupSuggestions is parented to the
    // grid but not attached to it, so a connected handler has to show the menu.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupSuggestions = new QMenu(DBGrid1);
    PopupSuggestions->setObjectName(QStringLiteral("PopupSuggestions"));
    (new QVBoxLayout(PSuggestions))->addWidget(DBGrid1);
    // The suggestions group starts hidden, and nothing in setupUi shows it.
    PSuggestions->hide();
    text->addWidget(PSuggestions);
    auto *buttons = new QHBoxLayout;
    BSave = button(TSTranslation, "BSave", QStringLiteral("F9 Save"));
    BOnlyCreate = button(TSTranslation, "BOnlyCreate", QStringLiteral("F4 Only create"));
    BClear = button(TSTranslation, "BClear", QStringLiteral("Clear translat."));
    // The clear button starts hidden, and nothing here shows it.
    BClear->hide();
    BCancel = button(TSTranslation, "BCancel", QStringLiteral("Esc Cancel"));
    BCancelEnd = button(TSTranslation, "BCancelEnd", QStringLiteral("X"));
    BCancelEnd->setToolTip(QStringLiteral("Cancel and end"));
    // Save, Only create and Clear sit on the left. The stretch pushes Cancel and the "X" button to
    // the right edge.
    for (QPushButton *b : {BSave, BOnlyCreate, BClear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BCancel);
    buttons->addWidget(BCancelEnd);
    text->addLayout(buttons);
    SB =
        statusBar(TSTranslation, "SB", SBLanguage, {QStringLiteral("F9 Save"), QStringLiteral("Esc Cancel")});
    text->addWidget(SB);

    // Languages and settings.
    TSLanguage = new QWidget;
    TSLanguage->setObjectName(QStringLiteral("TSLanguage"));
    PageControl->addTab(TSLanguage, QStringLiteral("Language"));
    auto *settings = new QVBoxLayout(TSLanguage);
    // The two check boxes and the language combo box form the top of the settings page. Their
    // states are not set here, so both boxes start unchecked and the combo box starts empty.
    CBStart = new QCheckBox(QStringLiteral("Start program translation"), TSLanguage);
    CBStart->setObjectName(QStringLiteral("CBStart"));
    CBWrite = new QCheckBox(QStringLiteral("Translation write mode"), TSLanguage);
    CBWrite->setObjectName(QStringLiteral("CBWrite"));
    CBTransLanguage = new QComboBox(TSLanguage);
    CBTransLanguage->setObjectName(QStringLiteral("CBTransLanguage"));
    auto *top = new QFormLayout;
    top->addRow(CBStart);
    top->addRow(CBWrite);
    top->addRow(QStringLiteral("Language:"), CBTransLanguage);
    settings->addLayout(top);
    // DBGrid2 takes stretch factor 1, so it absorbs the page's spare height.
    DBGrid2 = NewDataGrid(TSLanguage, QStringLiteral("DBGrid2"));
    settings->addWidget(DBGrid2, 1);
    auto *edits = new QHBoxLayout;
    EKoda = new QLineEdit(TSLanguage);
    EKoda->setObjectName(QStringLiteral("EKoda"));
    // EKoda is kept to 80 pixels, while EOpis beside it takes the row's stretch.
    EKoda->setMaximumWidth(80);
    EOpis = new QLineEdit(TSLanguage);
    EOpis->setObjectName(QStringLiteral("EOpis"));
    BNew = button(TSLanguage, "BNew", QStringLiteral("New"));
    BInsert = button(TSLanguage, "BInsert", QStringLiteral("Insert"));
    BUpdate = button(TSLanguage, "BUpdate", QStringLiteral("Update"));
    edits->addWidget(EKoda);
    edits->addWidget(EOpis, 1);
    for (QPushButton *b : {BNew, BInsert, BUpdate})
        edits->addWidget(b);
    settings->addLayout(edits);
    CBTransfer = new QCheckBox(QStringLiteral("Transfer translations manager"), TSLanguage);
    CBTransfer->setObjectName(QStringLiteral("CBTransfer"));
    settings->addWidget(CBTransfer);
    PTransfer = new QGroupBox(TSLanguage);
    PTransfer->setObjectName(QStringLiteral("PTransfer"));
    // The transfer group starts hidden. setupUi does not tie it to CBTransfer.
    PTransfer->hide();
    auto *transfer = new QFormLayout(PTransfer);
    CBForm = new QComboBox(PTransfer);
    CBForm->setObjectName(QStringLiteral("CBForm"));
    // Index 0 means all forms and index 1 the current form. Preselecting 1 makes the current form
    // the default scope.
    CBForm->addItems({QStringLiteral("ALL FORMS"), QStringLiteral("CURRENT FORM")});
    CBForm->setCurrentIndex(1);
    CBCommand = new QComboBox(PTransfer);
    CBCommand->setObjectName(QStringLiteral("CBCommand"));
    // Index 0 transfers and index 1 deletes. Nothing is preselected, so the combo box shows index
    // 0.
    CBCommand->addItems({QStringLiteral("TRANSFER TRANSLATIONS"), QStringLiteral("DELETE TRANSLATIONS")});
    auto *fileRow = new QHBoxLayout;
    // The default file name is relative and carries no folder.
    EFile = new QLineEdit(QStringLiteral("Translations.sql"), PTransfer);
    EFile->setObjectName(QStringLiteral("EFile"));
    BFile = button(PTransfer, "BFile", QStringLiteral("..."));
    fileRow->addWidget(EFile, 1);
    fileRow->addWidget(BFile);
    auto *commandRow = new QHBoxLayout;
    BApply = button(PTransfer, "BApply", QStringLiteral("Apply command"));
    BCancelCommand = button(PTransfer, "BCancelCommand", QStringLiteral("Cancel command"));
    commandRow->addWidget(BApply);
    commandRow->addWidget(BCancelCommand);
    commandRow->addStretch(1);
    transfer->addRow(QStringLiteral("Applys to:"), CBForm);
    transfer->addRow(QStringLiteral("Command:"), CBCommand);
    transfer->addRow(QStringLiteral("To file:"), fileRow);
    transfer->addRow(commandRow);
    settings->addWidget(PTransfer);
    auto *close = new QHBoxLayout;
    BOK = button(TSLanguage, "BOK", QStringLiteral("OK"));
    BCancelSettings = button(TSLanguage, "BCancelSettings", QStringLiteral("Cancel"));
    close->addStretch(1);
    close->addWidget(BOK);
    close->addWidget(BCancelSettings);
    settings->addLayout(close);

    // List of a form's texts.
    TSTransList = new QWidget;
    TSTransList->setObjectName(QStringLiteral("TSTransList"));
    PageControl->addTab(TSTransList, QStringLiteral("List"));
    auto *list = new QVBoxLayout(TSTransList);
    auto *listTop = new QHBoxLayout;
    PFormList = panel(TSTransList, "PFormList");
    cbForms = new QComboBox(TSTransList);
    cbForms->setObjectName(QStringLiteral("cbForms"));
    // The form chooser starts hidden; only the PFormList panel shows in the list header.
    cbForms->hide();
    BUntranslated = button(TSTransList, "BUntranslated", QStringLiteral("Untranslated"));
    BTranslated = button(TSTransList, "BTranslated", QStringLiteral("Translated"));
    // Only these two buttons are checkable with autoExclusive among the page's direct children.
    // Checking one unchecks the other, and clicking the checked one leaves it checked. Neither
    // starts checked.
    for (QPushButton *b : {BUntranslated, BTranslated})
        b->setCheckable(true);
    BUntranslated->setAutoExclusive(true);
    BTranslated->setAutoExclusive(true);
    BTranslate = button(TSTransList, "BTranslate", QStringLiteral("Translate"));
    listTop->addWidget(PFormList, 1);
    listTop->addWidget(cbForms);
    listTop->addWidget(BUntranslated);
    listTop->addWidget(BTranslated);
    listTop->addWidget(BTranslate);
    list->addLayout(listTop);
    DBGridList = NewDataGrid(TSTransList, QStringLiteral("DBGridList"));
    DBGridList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Header clicks now emit sectionClicked, which handlers can use to sort the list by a column.
    DBGridList->horizontalHeader()->setSectionsClickable(true);
    PopupList = new QMenu(DBGridList);
    PopupList->setObjectName(QStringLiteral("PopupList"));
    list->addWidget(DBGridList, 1);
    // SB1 gets no fixed captions, only the "Language:" caption and its language label.
    SB1 = statusBar(TSTransList, "SB1", SB1Language, {});
    list->addWidget(SB1);
}
