/*
 * Runs one SQL statement, shows its rows in a modal grid, and can write them to a tab-delimited
 * .xls file that is then opened. ShowResult builds the dialog and calls Open, which runs the
 * statement on qResult and fills a DataSetGridModel from its fields. The Excel button reads that
 * same open qResult again through ResultLines, so Open must run before any export.
 */
#include "run/FPrintSql.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "controls/DataGrid.h"
#include "controls/DataSetGridModel.h"
#include "data/Field.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/ShellOpen.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

TfPrintSql::TfPrintSql(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fPrintSql"));
    setWindowTitle(QStringLiteral("Print data report"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(772, 473);
    setSizeGripEnabled(true);

    // The caption sits on top; below it the grid takes all spare width, with the Excel button in a
    // narrow column to its right. Zero outer margins let the grid reach the window edges.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pCaption = new QLabel(QStringLiteral("Sql report name"), this);
    pCaption->setObjectName(QStringLiteral("pCaption"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    pCaption->setFont(font);
    pCaption->setMargin(6);
    outer->addWidget(pCaption);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    Grid = NewDataGrid(this, QStringLiteral("qResult"));
    body->addWidget(Grid, 1);
    auto *panel = new QVBoxLayout;
    panel->setContentsMargins(6, 6, 6, 6);
    BitBtn1 = new QPushButton(QStringLiteral("Excel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    panel->addWidget(BitBtn1);
    panel->addStretch(1);
    body->addLayout(panel);
    connect(BitBtn1, &QPushButton::clicked, this, &TfPrintSql::BitBtn1Click);
}

TfPrintSql::~TfPrintSql() = default;

void TfPrintSql::ShowResult(const QString &title, const QString &statement, QWidget *parent)
{
    // The dialog lives on the stack: Open runs the query before exec shows it, and the window is
    // destroyed when exec returns.
    TfPrintSql viewer(parent);
    viewer.Open(title, statement);
    viewer.exec();
}

void TfPrintSql::Open(const QString &title, const QString &statement)
{
    m_title = title;
    pCaption->setText(title);
    qResult.setSql(statement);
    qResult.open();
    // One grid column per result field, keyed by field name and headed by its display label.
    QList<DataSetGridModel::Column> columns;
    for (Field *f : qResult.fields())
        columns << DataSetGridModel::Column{f->fieldName(), f->displayLabel()};
    m_model = new DataSetGridModel(columns, this);
    m_model->reload(qResult);
    Grid->setModel(m_model);
    Grid->resizeColumnsToContents();
}

QStringList TfPrintSql::ResultLines()
{
    QStringList lines;
    QStringList names;
    for (Field *f : qResult.fields())
        names << f->fieldName();
    lines << names.join(QLatin1Char('\t'));
    // Walks the dataset from the first row, so it leaves qResult at its end. With fields a and b
    // and two rows, the result is three lines: a TAB b, then one tab-joined line per row.
    for (qResult.first(); !qResult.eof(); qResult.next()) {
        QStringList values;
        for (Field *f : qResult.fields())
            values << f->asString();
        lines << values.join(QLatin1Char('\t'));
    }
    return lines;
}

void TfPrintSql::BitBtn1Click()
{
    // Even without rows the file gets its header line, so the spreadsheet
    // shows which columns the query has.
    QString name = m_title.trimmed().isEmpty() ? QStringLiteral("Poizvedba") : m_title.trimmed();
    // A slash in the title would be read as a directory separator in the proposed file name.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString file =
        SaveFileName(this, m_title, SqlLogDir() + name + QStringLiteral(".xls"),
                     QStringLiteral("Tab delimited Excel (*.xls);;All (*.*)"), QStringLiteral("xls"));
    // An empty name means the save dialog was cancelled, and nothing is written.
    if (file.isEmpty())
        return;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Ne morem pisati datoteke %1.").arg(file));
    QTextStream stream(&out);
    for (const QString &line : ResultLines())
        stream << line << "\r\n";
    stream.flush();
    out.close();
    ShellOpen::open(file);
}
