/*
 * Edits one parameter row of a report in a modal dialog. The static entries build the dialog on
 * the stack, call PrepareNew or PrepareEdit, run it and answer saved(). Preparation fills the
 * controls from a ParameterDefinition and fills LB1 from the report design or from the script's
 * placeholders. Clicks in LB1 and LB2 write the chosen name into Polje. "V redu" validates the
 * input, turns the controls back into a ParameterDefinition, inserts or updates the row through
 * ParameterStore, and closes the dialog only when that write succeeded.
 */
#include "catalogue/FParametri.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "catalogue/Porocila.h"
#include "controls/FloatEdit.h"
#include "data/DataSet.h"
#include "dialogs/MessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TFParametri::TFParametri(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFParametri::BitBtn1Click);
    // "Preklic" only rejects, so nothing reaches ParameterStore and saved() stays false.
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.LB1, &QListWidget::itemClicked, this, &TFParametri::LB1Click);
    connect(ui.LB2, &QListWidget::itemClicked, this, &TFParametri::LB2Click);
}

bool TFParametri::NewParameter(const QString &reportFile, qint64 reportId, const QString &kind,
                               const QString &scriptFile, QWidget *parent)
{
    // The dialog lives only for this call; saved() is read after exec() returns, whether the
    // dialog was accepted or rejected.
    TFParametri editor(parent);
    editor.PrepareNew(reportFile, reportId, kind, scriptFile);
    editor.exec();
    return editor.saved();
}

bool TFParametri::EditParameter(const QString &reportFile, qint64 reportId, DataSet &row, const QString &kind,
                                const QString &scriptFile, QWidget *parent)
{
    TFParametri editor(parent);
    editor.PrepareEdit(reportFile, reportId, row, kind, scriptFile);
    editor.exec();
    return editor.saved();
}

void TFParametri::PrepareNew(const QString &reportFile, qint64 reportId, const QString &kind,
                             const QString &scriptFile)
{
    m_kind = kind;
    m_reportId = reportId;
    // A zero id makes save() insert a row rather than update one.
    m_parameterId = 0;
    // The fixed lists start on their first entry, so a new row gets a definite operator, data type
    // and source.
    ui.Source->setCurrentIndex(0);
    ui.Preveri->setCurrentIndex(0);
    ui.CBDt->setCurrentIndex(0);
    prepareLists(reportFile, scriptFile);
}

void TFParametri::PrepareEdit(const QString &reportFile, qint64 reportId, DataSet &row, const QString &kind,
                              const QString &scriptFile)
{
    m_kind = kind;
    m_reportId = reportId;
    // The row's key is kept so that save() updates this row instead of inserting a new one.
    m_parameterId = row.fieldByName(ParameterStore::Key)->asInteger();
    setDefinition(ParameterDefinition::fromRow(row));
    prepareLists(reportFile, scriptFile);
}

void TFParametri::setDefinition(const ParameterDefinition &p)
{
    ui.Polje->setText(p.field);
    // An operator code outside the list clears the selection, and definition() then stores 0. For
    // example, with five operators a stored 7 is saved back as 0.
    ui.Preveri->setCurrentIndex(p.op >= 0 && p.op < ui.Preveri->count() ? p.op : -1);
    // An unknown code leaves the list as it is.
    const int type = ParameterVocabulary::dataTypeIndex(p.dataType);
    if (type >= 0)
        ui.CBDt->setCurrentIndex(type);
    ui.Naslov->setText(p.caption);
    ui.privzeto->setEditText(p.defaultValue);
    ui.CB->setChecked(p.visible);
    ui.sortiranje->setText(p.sortOrder);
    ui.CBKljuc->setChecked(p.key);
    ui.tabela->setText(p.table);
    ui.poljekljuc->setText(p.keyColumn);
    ui.tipkljuc->setCurrentIndex(
        ParameterVocabulary::indexOfCode(ParameterVocabulary::keyTypeItems(), p.keyType));
    ui.poljeopis->setText(p.descriptionColumn);
    ui.tipopis->setCurrentIndex(
        ParameterVocabulary::indexOfCode(ParameterVocabulary::keyTypeItems(), p.descriptionType));
    ui.Source->setCurrentIndex(
        ParameterVocabulary::indexOfCode(ParameterVocabulary::sourceItems(), p.source));
    ui.Filter->setText(p.filter);
}

ParameterDefinition TFParametri::definition() const
{
    // The code stored for a choice is the first word of its visible caption, the counterpart of
    // indexOfCode when loading.
    const auto code = [](const QComboBox *list) {
        return ParameterVocabulary::firstWord(list->currentText());
    };
    ParameterDefinition p;
    p.field = ui.Polje->text();
    p.caption = ui.Naslov->text();
    // No selection (-1) is saved as operator 0.
    p.op = std::max(0, ui.Preveri->currentIndex());
    p.dataType = ParameterVocabulary::dataTypeAt(ui.CBDt->currentIndex());
    p.defaultValue = ui.privzeto->currentText();
    p.visible = ui.CB->isChecked();
    p.sortOrder = ui.sortiranje->text();
    p.key = ui.CBKljuc->isChecked();
    p.table = ui.tabela->text();
    p.keyColumn = ui.poljekljuc->text();
    p.keyType = code(ui.tipkljuc);
    p.descriptionColumn = ui.poljeopis->text();
    p.descriptionType = code(ui.tipopis);
    p.source = code(ui.Source);
    p.filter = ui.Filter->text();
    return p;
}

void TFParametri::prepareLists(const QString &reportFile, const QString &scriptFile)
{
    // The lists and the chosen table are cleared first, so calling this again does not add to the
    // earlier entries.
    ui.LB1->clear();
    ui.LB2->clear();
    m_table.clear();
    if (m_kind == QLatin1String("F")) {
        setWindowTitle(QStringLiteral("Sql parameter"));
        // Without its script the editor does not open.
        ui.LB1->addItems(ParameterStore::scriptFilePlaceholders(scriptFile));
    } else {
        setWindowTitle(m_kind == QLatin1String("P") ? QStringLiteral("Parameter")
                                                    : QStringLiteral("Stolpec"));
        // A report file the engine cannot read is told, and the field is then typed by hand.
        if (const auto &read = CatalogueServices::instance().readReportDesign) {
            try {
                m_design = read(reportFile);
            } catch (const std::exception &error) {
                // After the error the previous m_design stays, so LB1 is filled from whatever it
                // already held, which is empty for a fresh editor.
                ShowError(ErrorMessage(error));
            }
        }
        // For "P" the report's parameter names are offered, and otherwise the table aliases; the
        // fields of a table appear in LB2 only after its alias is clicked.
        if (m_kind == QLatin1String("P")) {
            ui.LB1->addItems(m_design.parameterNames);
        } else {
            for (const ReportDesign::Table &table : std::as_const(m_design.tables))
                ui.LB1->addItem(table.alias);
        }
    }
    // Only columns use the second list. With LB2 hidden, LB1 takes the full 289 pixels; otherwise
    // it keeps the 140 set in setupUi.
    const bool fields = m_kind == QLatin1String("S");
    ui.LB2->setVisible(fields);
    ui.LB1->setMinimumWidth(fields ? 140 : 289);
}

void TFParametri::LB1Click(QListWidgetItem *item)
{
    if (!item)
        return;
    // For parameters and placeholders a click copies the name itself into Polje.
    if (m_kind != QLatin1String("S")) {
        ui.Polje->setText(item->text());
        return;
    }
    ui.LB2->clear();
    // m_table is cleared before the lookup, so an alias not found in the design leaves LB2 empty
    // and LB2Click then does nothing.
    m_table.clear();
    if (const ReportDesign::Table *table = m_design.table(item->text())) {
        m_table = table->alias;
        ui.LB2->addItems(table->fields);
    }
}

void TFParametri::LB2Click(QListWidgetItem *item)
{
    if (!item || m_table.isEmpty())
        return;
    // The field is written as a braced reference to its table; for example, alias ART and field
    // NAZIV give {ART.NAZIV}.
    ui.Polje->setText(QLatin1Char('{') + m_table + QLatin1Char('.') + item->text() + QLatin1Char('}'));
}

void TFParametri::BitBtn1Click()
{
    // The caption is checked before the field, whitespace alone counts as empty, and focus goes to
    // the edit that failed.
    if (ui.Naslov->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Vpišite naziv filtra."));
        ui.Naslov->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ui.Polje->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Izberite polje."));
        ui.Polje->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A row that cannot be written keeps the editor open with what was typed.
    try {
        save();
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return;
    }
    // This line is reached only when save() returned, so the dialog never closes after a failed
    // write.
    accept();
}

void TFParametri::save()
{
    const ParameterDefinition p = definition();
    // The id returned by insert is kept, so a second save through the same dialog updates that row
    // instead of adding another.
    if (m_parameterId == 0)
        m_parameterId = ParameterStore::insert(m_reportId, m_kind, p);
    else
        ParameterStore::update(m_parameterId, m_kind, p);
    // This is set only after the store call returned without throwing.
    m_saved = true;
}
