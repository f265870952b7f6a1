/*
 * A lookup dialog that lists the rows of any table, narrows them by the text the user types, and
 * returns the chosen row's key and description. Open sets the table and columns, then either
 * searches for the start text or selects no rows. ApplySearch rebuilds the condition and calls
 * arrangeColumns, which orders the fields, installs a fresh grid model and moves to the first row.
 * syncCurrentRow keeps the query's current record in step with the grid, and accept reads the
 * result from that record. Handlers reached from key presses and sort clicks run inside guarded,
 * which shows exceptions as messages.
 */
#include "catalogue/FIskanje.h"

#include "base/LogFiles.h"
#include "base/SqlLiterals.h"
#include "controls/DataSetGridModel.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/MessageDialog.h"
#include "shell/Data.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

namespace {
// Columns that lead the grid, after the key, whenever the table has them.
const char *const leadingColumns[] = {"NZV", "IME", "MTS", "DVS", "NSL", "MST", "PST", "KRTKDD", "KRT"};
} // namespace

TFIskanje::TFIskanje(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    Query.setColumns(QStringLiteral("*"));
    // The filter catches Return and Enter in the search box before the dialog's default button
    // sees them.
    ui.eiskanje->installEventFilter(this);

    connect(ui.LBSort, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { guarded([this, item] { LBSortClick(ui.LBSort->row(item)); }); });
    connect(ui.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui.sbOk, &QPushButton::clicked, this, [this] { sbOkClick(); });
    connect(ui.sbPreklic, &QPushButton::clicked, this, [this] { sbPreklicClick(); });
    connect(ui.NavFirst, &QToolButton::clicked, this, [this] { moveGrid(0); });
    connect(ui.NavPrior, &QToolButton::clicked, this,
            [this] { moveGrid(qMax(0, ui.DBGrid1->currentIndex().row() - 1)); });
    connect(ui.NavNext, &QToolButton::clicked, this,
            [this] { moveGrid(ui.DBGrid1->currentIndex().row() + 1); });
    // With no rows this passes -1, which moveGrid ignores.
    connect(ui.NavLast, &QToolButton::clicked, this, [this] { moveGrid(Query.recordCount() - 1); });
}

TFIskanje::~TFIskanje() = default;

TFIskanje::Result TFIskanje::Search(const QString &table, const QString &keyColumn,
                                    const QString &descriptionColumn, const QString &filter,
                                    const QString &startText, QWidget *parent)
{
    // The dialog lives on the stack, so its result is copied out before it is destroyed.
    TFIskanje dialog(parent);
    dialog.Open(table, keyColumn, descriptionColumn, filter, startText);
    // Cancel or closing the dialog returns an empty Result.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.result();
}

void TFIskanje::Open(const QString &table, const QString &keyColumn, const QString &descriptionColumn,
                     const QString &filter, const QString &startText)
{
    m_result = {};
    m_keyColumn = keyColumn;
    m_descriptionColumn = descriptionColumn;
    m_sortColumn = descriptionColumn;
    m_filter = filter;
    Query.setFromClause(table);
    Query.setTables(table);
    // The start text is upper-cased to match the UPPER() comparison that ApplySearch builds.
    ui.eiskanje->setText(startText.toUpper());
    if (!ui.eiskanje->text().isEmpty()) {
        ApplySearch();
    } else {
        // No rows until the user has typed something to look for.
        Query.ClearConditions();
        // The condition compares 0 with 1, which no row meets. Select still yields the table's
        // fields for arrangeColumns and the sort list.
        Query.AddCondition(QString(), QStringLiteral("0"), QLatin1Char('N'), QStringLiteral("1"));
        Query.Select();
        arrangeColumns();
    }
    // Filled after the select, because the labels and column order come from the fields the select
    // found.
    fillSortList();
    ui.eiskanje->setFocus();
}

void TFIskanje::fillSortList()
{
    ui.LBSort->clear();
    for (const QString &name : std::as_const(m_columns)) {
        const Field *field = Query.findField(name);
        ui.LBSort->addItem(field ? field->displayLabel() : name);
    }
    // Matched without regard to case, since the caller may spell the description column
    // differently from the database.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(m_sortColumn, Qt::CaseInsensitive) == 0)
            ui.LBSort->setCurrentRow(int(i));
}

void TFIskanje::ApplySearch()
{
    // Grid updates stay off while the model is replaced; the scope guard turns them back on even
    // when Select throws.
    ui.DBGrid1->setUpdatesEnabled(false);
    const auto thaw = qScopeGuard([this] { ui.DBGrid1->setUpdatesEnabled(true); });
    Query.setOrderByClause(m_sortColumn);
    Query.ClearConditions();
    const QString text = ui.eiskanje->text();
    if (!text.isEmpty()) {
        // A column of numbers or dates is searched by its text, which a server
        // makes only when asked.
        QString column = m_sortColumn;
        // A sort column that is not among the fields is used as given, without a cast.
        if (const Field *field = Query.findField(m_sortColumn)) {
            const FieldType type = field->dataType();
            if (type != FieldType::String && type != FieldType::FixedChar && type != FieldType::Memo &&
                type != FieldType::Unknown)
                column = QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(column);
        }
        // The text is typed in capitals; a server's LIKE tells the letters' case apart.
        Query.AddConditionOp(QString(), QStringLiteral("UPPER(%1)").arg(column), QStringLiteral(" LIKE "),
                             QLatin1Char('S'), SqlEscape(text + QLatin1Char('%')));
    }
    // The caller's filter is set as a separate where clause and is kept across every search.
    Query.setWhereClause(m_filter);
    Query.Select();
    arrangeColumns();
}

void TFIskanje::arrangeColumns()
{
    // Without D, the fields keep the labels and widths the query gave them.
    if (D)
        D->ApplyFieldDictionary(Query);
    if (Field *key = Query.findField(m_keyColumn))
        key->setDisplayLabel(QStringLiteral("*"));

    QList<Field *> ordered;
    // take skips names that are not present and fields already taken, so the key, then the leading
    // columns that exist, then the remaining fields each appear once.
    const auto take = [&](const QString &name) {
        Field *field = Query.findField(name);
        if (field && !ordered.contains(field))
            ordered.append(field);
    };
    take(m_keyColumn);
    for (const char *name : leadingColumns)
        take(QLatin1String(name));
    for (Field *field : Query.fields())
        take(field->fieldName());

    // m_columns follows the grid's column order; sort-list rows and column widths are indexed by
    // it.
    m_columns.clear();
    QList<DataSetGridModel::Column> columns;
    for (const Field *field : std::as_const(ordered)) {
        m_columns.append(field->fieldName());
        columns.append({field->fieldName(), field->displayLabel()});
    }
    auto *model = new DataSetGridModel(columns, this);
    model->reload(Query);
    // The view keeps an old selection model alive; each search would leave one behind.
    QItemSelectionModel *oldSelection = ui.DBGrid1->selectionModel();
    ui.DBGrid1->setModel(model);
    // The old model is deleted only after setModel, so the view never holds a deleted model.
    delete oldSelection;
    delete m_model;
    m_model = model;
    // The new selection model needs its own connection, because the old one was deleted with its
    // connection.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { syncCurrentRow(); });

    const int charWidth = DialogUnits::fromFont(ui.DBGrid1->font()).charWidth();
    for (qsizetype i = 0; i < ordered.size(); ++i)
        if (ordered.at(i)->displayWidth() > 0)
            ui.DBGrid1->setColumnWidth(int(i), ordered.at(i)->displayWidth() * charWidth + 8);
    if (model->rowCount() > 0)
        moveGrid(0);
}

void TFIskanje::moveGrid(int row)
{
    // Rows out of range and a missing model are ignored, so the navigation buttons do nothing at
    // either end.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    ui.DBGrid1->setCurrentIndex(m_model->index(row, 0));
    syncCurrentRow();
}

void TFIskanje::syncCurrentRow()
{
    // The grid's current row is moved onto the query, and accept reads its key and description
    // from there.
    DataSetGridModel::moveTo(Query, ui.DBGrid1->currentIndex().row());
}

void TFIskanje::LBSortClick(int row)
{
    // A row outside the column list leaves the sort order unchanged.
    if (row < 0 || row >= m_columns.size())
        return;
    m_sortColumn = m_columns.at(row);
    ApplySearch();
}

void TFIskanje::SpeedButton1Click()
{
    ui.eiskanje->clear();
    ui.eiskanje->setFocus();
}

void TFIskanje::sbOkClick()
{
    accept();
}

void TFIskanje::sbPreklicClick()
{
    reject();
}

void TFIskanje::accept()
{
    m_result = {};
    // With an inactive or empty query the result stays empty, but the dialog is still accepted.
    if (Query.active() && !Query.isEmpty()) {
        syncCurrentRow();
        if (const Field *key = Query.findField(m_keyColumn))
            m_result.key = key->asString();
        if (const Field *description = Query.findField(m_descriptionColumn))
            m_result.description = description->asString();
    }
    QDialog::accept();
}

void TFIskanje::eiskanjeKeyPress()
{
    const QString text = ui.eiskanje->text();
    // Enter on changed text searches; Enter on unchanged text accepts the current row when there
    // is one.
    if (text != m_lastSearched) {
        m_lastSearched = text;
        ApplySearch();
    } else if (Query.active() && !Query.isEmpty()) {
        accept();
    }
}

bool TFIskanje::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.eiskanje && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { eiskanjeKeyPress(); });
            // Returning true consumes the key, so the dialog's default button does not also act on
            // it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFIskanje::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without a parent, the dialog is centred on the primary screen's available area.
    if (!parentWidget()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ui.eiskanje->setFocus();
}

void TFIskanje::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        // The error is shown and then swallowed, so the dialog stays open after a failed search.
        ShowError(ErrorMessage(error));
    }
}
