#pragma once

#include "catalogue/FParametriUi.h"
#include "catalogue/ParameterStore.h"
#include "catalogue/ReportDesign.h"

#include <QDialog>

class DataSet;
class QListWidgetItem;

// The parameter definition editor: one POROCILA_PAR row of a kind ("S" a
// column of the report, "P" a parameter of the report, "F" a placeholder of
// the preparatory script) for one report. The lists beside the field offer
// what the report file and the script hold. "V redu" saves the row and
// records it in the activity log; "Preklic" writes nothing.
class TFParametri : public QDialog
{
    Q_OBJECT
public:
    explicit TFParametri(QWidget *parent = nullptr);

    // Open the editor modally; true when the row was saved. For kind "F"
    // scriptFile is the preparatory script whose placeholders are offered;
    // when it cannot be read the editor does not open and the error is thrown.
    static bool NewParameter(const QString &reportFile, qint64 reportId, const QString &kind,
                             const QString &scriptFile = QString(), QWidget *parent = nullptr);
    static bool EditParameter(const QString &reportFile, qint64 reportId, DataSet &row, const QString &kind,
                              const QString &scriptFile = QString(), QWidget *parent = nullptr);

    // Everything the entries do before the editor is shown.
    void PrepareNew(const QString &reportFile, qint64 reportId, const QString &kind,
                    const QString &scriptFile = QString());
    void PrepareEdit(const QString &reportFile, qint64 reportId, DataSet &row, const QString &kind,
                     const QString &scriptFile = QString());

    FParametriUi ui;
    // The row as the controls show it.
    ParameterDefinition definition() const;
    void setDefinition(const ParameterDefinition &definition);
    const ReportDesign &design() const { return m_design; }
    bool saved() const { return m_saved; }
    qint64 parameterId() const { return m_parameterId; }

    void BitBtn1Click();
    void LB1Click(QListWidgetItem *item);
    void LB2Click(QListWidgetItem *item);

private:
    void prepareLists(const QString &reportFile, const QString &scriptFile);
    void save();

    QString m_kind;
    qint64 m_reportId = 0;
    qint64 m_parameterId = 0; // 0 for a new row
    bool m_saved = false;
    ReportDesign m_design;
    QString m_table; // the table of LB2's fields
};
