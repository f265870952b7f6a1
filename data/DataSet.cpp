/*
 * Keeps one result's rows in memory with a current row index and bof/eof flags, together with the
 * fields that read the columns of that row. Without declared fields, each result builds one field
 * per column; once addField has been used, the declared fields stay and each new result binds them
 * to columns by name. Subclasses hand over results through setResult, which calls fieldDefsCreated
 * before binding and marks the set active only after binding succeeds. While inserting, reads and
 * writes go to an insert buffer instead of the rows.
 */
#include "data/DataSet.h"

#include "base/Errors.h"

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet() = default;

QList<Field *> DataSet::fields() const
{
    // The pointers stay owned by the data set; fields that were not declared are destroyed by
    // close() and by the next result.
    QList<Field *> list;
    list.reserve(qsizetype(m_fields.size()));
    for (const auto &f : m_fields)
        list.append(f.get());
    return list;
}

Field *DataSet::findField(const QString &name) const
{
    // Names are compared ignoring case, and the first match wins.
    for (const auto &f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("Polje %1 ne obstaja.").arg(name));
}

Field *DataSet::addField(std::unique_ptr<Field> field, Field **ownerReference)
{
    // The first added field makes every later result bind the declared fields by name instead of
    // building its own.
    if (m_active)
        throw EDatabaseError(QStringLiteral("Polja ni mogoče dodati odprti poizvedbi."));
    m_persistent = true;
    Field *raw = field.get();
    raw->m_dataSet = this;
    m_fields.push_back(std::move(field));
    if (ownerReference) {
        *ownerReference = raw;
        // The map lets replaceField find the owner's pointer from the field.
        m_ownerReferences.insert(raw, ownerReference);
    }
    return raw;
}

void DataSet::replaceField(int index, std::unique_ptr<Field> field)
{
    Field *old = m_fields.at(size_t(index)).get();
    Field *raw = field.get();
    raw->m_dataSet = this;
    // The owner's pointer is moved to the new field before the slot is overwritten, which destroys
    // the old field.
    if (Field **reference = m_ownerReferences.take(old)) {
        *reference = raw;
        m_ownerReferences.insert(raw, reference);
    }
    m_fields[size_t(index)] = std::move(field);
}

void DataSet::close()
{
    m_active = false;
    m_inserting = false;
    m_rows.clear();
    m_fieldDefs.clear();
    m_current = -1;
    m_eof = m_bof = true;
    // Declared fields survive closing but lose their column, so they read no value until the next
    // result binds them.
    if (!m_persistent)
        m_fields.clear();
    else
        for (const auto &f : m_fields)
            f->m_column = -1;
}

void DataSet::setResult(const QList<FieldDef> &defs, QList<QVector<QVariant>> rows)
{
    m_fieldDefs = defs;
    m_rows = std::move(rows);
    // The hook runs before binding, so any fields it replaces through replaceField are the ones
    // that get bound.
    fieldDefsCreated();
    bindFields();
    // If binding throws, the set is not marked active here. A result with 3 rows starts at row 0
    // with bof true and eof false; an empty one starts at -1 with both flags true.
    m_active = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void DataSet::bindFields()
{
    if (!m_persistent) {
        m_fields.clear();
        for (int i = 0; i < m_fieldDefs.size(); ++i) {
            const FieldDef &d = m_fieldDefs.at(i);
            auto f = std::make_unique<Field>(d.name, d.type, d.size);
            f->m_dataSet = this;
            f->m_column = i;
            m_fields.push_back(std::move(f));
        }
        return;
    }
    // String, FixedChar and Memo may stand for one another; every other type must match exactly.
    const auto compatible = [](FieldType a, FieldType b) {
        const auto text = [](FieldType t) {
            return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
        };
        return a == b || (text(a) && text(b));
    };
    for (const auto &f : m_fields) {
        f->m_column = -1;
        for (int i = 0; i < m_fieldDefs.size(); ++i) {
            if (m_fieldDefs.at(i).name.compare(f->fieldName(), Qt::CaseInsensitive) != 0)
                continue;
            if (!compatible(f->dataType(), m_fieldDefs.at(i).type)) {
                // The rows are dropped before throwing, so a result whose fields could not be
                // bound is not kept.
                m_rows.clear();
                throw EDatabaseError(QStringLiteral("Neujemanje tipa polja %1: pričakovan %2, dejanski %3.")
                                         .arg(f->fieldName(), fieldTypeName(f->dataType()),
                                              fieldTypeName(m_fieldDefs.at(i).type)));
            }
            f->m_column = i;
            break;
        }
        if (f->m_column < 0) {
            m_rows.clear();
            throw EDatabaseError(QStringLiteral("Polja %1 ni v rezultatu poizvedbe.").arg(f->fieldName()));
        }
    }
}

QVariant DataSet::currentValue(int column) const
{
    // While inserting, every read goes to the insert buffer, whatever the current row.
    if (m_inserting)
        return m_insertBuffer.value(column);
    // Gives an invalid QVariant when there is no current row, when the column is negative or when
    // it lies past the row's width.
    if (m_current < 0 || m_current >= m_rows.size() || column < 0)
        return QVariant();
    return m_rows.at(m_current).value(column);
}

void DataSet::setCurrentValue(int column, const QVariant &value)
{
    // Only the insert buffer is written; outside insert mode it is empty and nothing changes.
    if (column >= 0 && column < m_insertBuffer.size())
        m_insertBuffer[column] = value;
}

void DataSet::first()
{
    // A unidirectional set may rewind only while it is still on its first row.
    if (m_uniDirectional && m_current > 0)
        throw EDatabaseError(QStringLiteral("Enosmerne poizvedbe ni mogoče premikati nazaj."));
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void DataSet::next()
{
    m_bof = false;
    // At the last row the index stays and eof is set: with 2 rows, next moves from 0 to 1, and a
    // second next only sets eof.
    if (m_current + 1 < m_rows.size())
        ++m_current;
    else
        m_eof = true;
}

void DataSet::prior()
{
    if (m_uniDirectional)
        throw EDatabaseError(QStringLiteral("Enosmerne poizvedbe ni mogoče premikati nazaj."));
    m_eof = false;
    // At the first row the index stays and bof is set.
    if (m_current > 0)
        --m_current;
    else
        m_bof = true;
}

void DataSet::moveTo(int row)
{
    // Moving to the current row changes neither the index nor the flags.
    if (row < 0 || row >= m_rows.size() || row == m_current)
        return;
    if (m_uniDirectional && row < m_current)
        throw EDatabaseError(QStringLiteral("Enosmerne poizvedbe ni mogoče premikati nazaj."));
    m_current = row;
    m_bof = false;
    m_eof = false;
}

void DataSet::last()
{
    // An empty set gives -1, with both flags set.
    m_current = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void DataSet::beginInsert()
{
    m_inserting = true;
    // One empty value for each column of the current result.
    m_insertBuffer = QVector<QVariant>(m_fieldDefs.size());
}

void DataSet::endInsert()
{
    m_inserting = false;
    m_insertBuffer.clear();
}
