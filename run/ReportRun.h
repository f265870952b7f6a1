#pragma once

#include "data/LangQuery.h"
#include "engine/RpeOutputOptions.h"
#include "run/ReportFormulas.h"
#include "run/ReportParameters.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class RunProgress;
class TRpe;

// One run of a catalogue report, from its id and the values of its
// parameters to a job of the print engine that has been executed: the
// selection and the report's parameter values, the named formulas, the
// preparatory script, the report's tables, the job's start. It shows no
// window: the run window is one front end (it reads its inputs into the run
// and shows the progress in its status bar), a windowless caller another.
// Each step is a public operation, so a caller whose rules differ for one
// step runs the others as they are.
//
// The job belongs to the front end, which sets how it looks and where it goes
// (Output, export options); the run sets what it prints.
class ReportRun
{
public:
    explicit ReportRun(TRpe &job);
    // A print job for runs: the engine of the program folder, no progress
    // dialog, a maximised preview with window events, looking up no report
    // object for parameters and formulas (a run needs only names and texts).
    // buttons: the preview's toolbar buttons to switch on; loadOnUse: load the
    // engine for each job and release it when the job closes.
    static std::unique_ptr<TRpe> NewJob(const QList<int> &buttons, bool loadOnUse);
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    // Reads the catalogue row and the parameter rows of the report; false
    // when the catalogue has no such report.
    bool Load(qint64 reportId);
    // A report that is not in the catalogue: its file and title only, no
    // parameters, no script and no activity-log rows.
    void setReport(const QString &reportFile, const QString &title);

    // The value of a visible parameter as the front end read it: already
    // checked and converted by its data type (key lists give keys and
    // descriptions, edits TypedValue of their text).
    void setInput(qint64 parameterId, const ParameterInput &input);
    // Text as a user types it, checked and converted by the parameter's data
    // type; throws EConvertError naming the field.
    void setText(qint64 parameterId, const QString &first, const QString &second = QString());
    void clearInputs() { m_inputs.clear(); }
    // The organisation (SFORG) of the run; empty for none.
    void setOrganisation(const QString &key) { m_organisation = key; }
    const QString &organisation() const { return m_organisation; }
    // Duplex printing: the printer-send event asks for long-edge binding.
    void setDuplex(bool duplex) { m_duplex = duplex; }
    void setProgress(RunProgress *progress) { m_progress = progress; }

    // The input of a visible parameter; empty when none was given.
    ParameterInput Input(const ReportParameter &row) const;
    // The first date a date input holds; empty when none does.
    QString InputReportDate() const;
    // InputReportDate, or today when there is none.
    QString FindIzpisDate() const;

    // The whole run with the job's Output already chosen: false, with
    // connectionError() set, when the engine could not log on.
    bool ExecuteReport();
    // The steps of ExecuteReport, in its order.
    void OpenJob();
    // The data module's database user on every table of the report, then a
    // test of the connection.
    bool LogOn();
    void SetConnection();
    void FillSelection();
    void RetrieveFormulas();
    // A preparatory script; the last SELECT it holds. A script whose
    // statements failed throws with their errors.
    QString RunScript(const QString &file);
    void StripTableOwners();
    void StartJob();
    // An SQL report: its script (when it is another file) and the report
    // file run as scripts; the statement whose rows are the report.
    QString RunSqlReport();

    // Export of the run to Report.<format> of the log folder.
    static TRpeExportType ExportType(const QString &format);
    static QString ExportFileName(const QString &format);
    // Sets the job's output to an export of the format into its file, which
    // is removed first; returns the file.
    QString SetExport(const QString &format);
    // The address and name of the run's person for an e-mail; empty when
    // the run has none or the person has no address.
    struct Recipient
    {
        QString address;
        QString name;
    };
    Recipient MailRecipient() const;

    // The "P" row of the activity log for a catalogue report.
    void LogJobStart();

    qint64 reportId() const { return m_reportId; }
    QString reportFile() const { return m_reportFile; }
    QString title() const { return m_title; }
    QString scriptFile() const { return m_scriptFile; }
    bool hasScript() const { return m_hasScript; }
    QString reportFilter() const { return m_filter; }
    const QList<ReportParameter> &parameters() const { return m_rows; }
    ReportParameters::RunState &state() { return m_state; }
    ReportFormulas &formulas() { return m_formulas; }
    QString connectionError() const { return m_connectionError; }
    TRpe &job() const { return m_job; }

private:
    const ReportParameter *row(qint64 parameterId) const;
    void addSelection(const QString &condition);
    void setReportParameter(const QString &name, const QString &value);

    TRpe &m_job;
    TLangQuery m_report;
    qint64 m_reportId = 0;
    QString m_reportFile, m_title, m_scriptFile, m_filter;
    bool m_hasScript = false;
    QList<ReportParameter> m_rows;
    QHash<qint64, ParameterInput> m_inputs;
    QString m_organisation;
    bool m_duplex = false;
    ReportParameters::RunState m_state;
    // The company lines are read once for the life of the run object.
    ReportFormulas m_formulas;
    RunProgress *m_progress = nullptr;
    QString m_connectionError;
};
