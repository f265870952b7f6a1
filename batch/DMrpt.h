#pragma once

#include "data/Query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ReportRun;
class TRpe;

// One parameter of a batch script: a placeholder "{?NAME}" and its value.
// TypeCode "S" text, "D" date, "T" date and time; the batch callers use "N"
// for numbers.
struct TSqlParam
{
    QString TypeCode;
    QString Name;
    QString Value;
};

// The batch report module: runs a report file to the preview, a printer or
// an export file without a parameter window, with a preparatory script of
// its own grammar. The automatic preparation calls it once or twice per
// contract. The steps it shares with the report run window (log-on, table
// owners, the job's start, duplex) are ReportRun's; its own rules are the
// selection with the date macros only, a reduced set of named formulas, the
// script without transactions and the printer rule.
//
// One instance lives per process (DMrpt); the DMRPT_ operations create it
// on first use.
class TDMrpt
{
public:
    TDMrpt();
    ~TDMrpt();
    TDMrpt(const TDMrpt &) = delete;
    TDMrpt &operator=(const TDMrpt &) = delete;

    // The instance, created when there is none.
    static TDMrpt &Instance();

    void PreviewReport(const QString &reportFile, const QString &title, const QString &selection,
                       const QString &orgCode);
    void PrintReport(const QString &reportFile, const QString &title, const QString &selection,
                     bool clearReportSql, const QString &orgCode);
    void ExportReport(const QString &reportFile, const QString &title, const QString &selection,
                      bool clearReportSql, const QString &orgCode, const QString &exportFile,
                      const QString &exportKind);
    void RunSqlFile(const QString &scriptName);
    void ClearReportSql();
    void SetDate(const QString &date) { ReportDate = date; }
    void AddSqlParameter(const QString &name, const QString &value, const QString &typeCode);
    void ClearSqlParameters() { SqlParams.clear(); }

    // A placeholder's value as a literal of its type. Optional mode gives
    // empty text for an unknown placeholder; required mode fails.
    QString GetSqlParameter(const QString &token, bool optional);
    // The date macros of a batch selection: |DATUM| and |KDATUM| as today.
    static QString ZamenjajSpremenljivkeVSelectionu(const QString &selection);
    // The euro rule: the report date (today when none) on or after the
    // changeover, or no changeover recorded.
    bool IsEuroPeriod();
    QString GetEuroobdValue(const QString &column);
    QString GetOrgValue(const QString &column);
    // The new text of a named formula; applies is false for a name no rule knows.
    QString FormulaText(const QString &name, const QString &text, bool &applies);
    // The PDB row of the organisation (all rows when none) for F_PDB_ formulas.
    void LoadPdb();
    void RetrieveFormulas();

    TRpe &Job() const { return *m_job; }

    // State; empty texts mean "not given".
    QList<TSqlParam> SqlParams;
    QString ReportPath;
    QString Title;
    QString SelectionText;
    QString PrinterName;
    bool UseDefaultPrinter = true;
    bool Duplex = false;
    QString ReportDate;
    QString OrgCode;
    QString ReportDir;
    QString ComputerName;
    // The file the print-to-file printer writes; a print run on that printer
    // without one fails before it starts.
    QString PrintFile;

    // Whether the last print or export run went through, and the file it
    // wrote (the export file, or PrintFile on the print-to-file printer;
    // empty for a printer). Waits for the file need not poll the disk when
    // the run already failed.
    bool LastRunSucceeded = false;
    QString LastOutputFile;

private:
    enum class Target { Preview, Print, Export };
    void runReport(Target target, const QString &reportFile, const QString &title, const QString &selection,
                   bool clearReportSql, const QString &orgCode, const QString &exportFile,
                   const QString &exportKind);
    void PrepareAndExecute();
    void selectPrinter();
    QString substituteLine(const QString &line, bool &dropped);
    QString macroValue(const QString &name);
    QString orgCondition() const;

    std::unique_ptr<TRpe> m_job;
    std::unique_ptr<ReportRun> m_run;
    Query qPdb;
    Query qDelReportSql;
    Query qEuroobd;
    Query qOrg;
};

// The process's batch module; null when none exists.
extern TDMrpt *DMrpt;

void DMRPT_PreviewReport(const QString &reportFile, const QString &title, const QString &selection,
                         const QString &orgCode);
void DMRPT_PrintReport(const QString &reportFile, const QString &title, const QString &selection,
                       bool clearReportSql, const QString &orgCode);
void DMRPT_ExportReport(const QString &reportFile, const QString &title, const QString &selection,
                        bool clearReportSql, const QString &orgCode, const QString &exportFile,
                        const QString &exportKind);
void DMRPT_RunSqlFile(const QString &scriptName);
void DMRPT_ClearReportSql();
void DMRPT_SetDate(const QString &date);
void DMRPT_AddSqlParameter(const QString &name, const QString &value, const QString &typeCode);
void DMRPT_ClearSqlParameters();
void DMRPT_Free();
