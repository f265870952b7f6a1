/*
 * reload takes a full snapshot of the data set. For each record it stores the formatted cells of
 * the configured columns and the raw values of every field; views then read only these copies
 * until the next reload or clear. value() finds any field by its upper-cased name in the snapshot.
 * moveTo goes the other way, turning a grid row into a cursor move on the data set.
 */
#include "controls/DataSetGridModel.h"

#include "data/DataSet.h"

DataSetGridModel::DataSetGridModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void DataSetGridModel::moveTo(DataSet &dataSet, int row)
{
    // A closed set, a row out of range, or the current row leaves the cursor where it is.
    if (!dataSet.active() || row < 0 || row >= dataSet.recordCount() || row == dataSet.recNo())
        return;
    // A set that only moves forward cannot step back. So going from record 5 to row 2 there means
    // first(), then next() until recNo reaches 2.
    if (row > dataSet.recNo() || dataSet.uniDirectional()) {
        if (row < dataSet.recNo())
            dataSet.first();
        // The eof check ends the loop if the set has fewer records than expected.
        while (dataSet.recNo() < row && !dataSet.eof())
            dataSet.next();
    } else {
        while (dataSet.recNo() > row)
            dataSet.prior();
    }
}

void DataSetGridModel::reload(DataSet &dataSet)
{
    beginResetModel();
    m_cells.clear();
    m_values.clear();
    m_fieldNames.clear();
    if (dataSet.active() && !dataSet.isEmpty()) {
        const QList<Field *> fields = dataSet.fields();
        for (const Field *f : fields)
            m_fieldNames.append(f->fieldName().toUpper());
        QList<Field *> shown;
        for (const Column &c : std::as_const(m_columns))
            shown.append(dataSet.findField(c.fieldName));
        const int current = dataSet.recNo();
        dataSet.first();
        while (!dataSet.eof()) {
            QVector<Cell> cells;
            for (const Field *f : std::as_const(shown))
                cells.append(f ? Cell{f->displayText(), f->alignment()} : Cell{});
            QVector<QVariant> values;
            for (const Field *f : fields)
                values.append(f->value());
            m_cells.append(cells);
            m_values.append(values);
            dataSet.next();
        }
        // After the loop the set stands at eof, so it returns to the start and moveTo steps
        // forward to the remembered record.
        dataSet.first();
        moveTo(dataSet, current);
    }
    endResetModel();
}

void DataSetGridModel::clear()
{
    beginResetModel();
    m_cells.clear();
    m_values.clear();
    m_fieldNames.clear();
    endResetModel();
}

int DataSetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

int DataSetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size() || index.column() >= m_columns.size())
        return {};
    const Cell &cell = m_cells.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        // The field's horizontal alignment is kept, and vertical centring is added to it.
        return QVariant::fromValue(cell.alignment | Qt::AlignVCenter);
    case Qt::UserRole:
        return value(index.row(), m_columns.at(index.column()).fieldName);
    default:
        return {};
    }
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).title;
        if (role == FieldNameRole)
            return m_columns.at(section).fieldName;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DataSetGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                     int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant DataSetGridModel::value(int row, const QString &fieldName) const
{
    // Both names are upper-cased, so the lookup ignores case. An unknown field or a row out of
    // range gives an invalid QVariant.
    const qsizetype column = m_fieldNames.indexOf(fieldName.toUpper());
    if (row < 0 || row >= m_values.size() || column < 0)
        return {};
    return m_values.at(row).at(column);
}
