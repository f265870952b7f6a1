/*
 * Connects the catalogue to the report run. InstallRunServices stores two callbacks in
 * CatalogueServices: one opens the run window for a report id over the active window, and the
 * other is ReadReportDesign. ReadReportDesign loads a report file into a new print job and lists
 * each table alias with its field names, then the parameter field names.
 */
#include "run/RunServices.h"

#include "catalogue/Porocila.h"
#include "engine/Rpe.h"
#include "engine/RpeParamFields.h"
#include "engine/RpeTables.h"
#include "run/FPrintReport.h"
#include "run/ReportRun.h"

#include <QApplication>

ReportDesign ReadReportDesign(const QString &reportFile)
{
    // The job loads the engine for itself and releases it when the job is destroyed at return. It
    // is only read, never started, so no preview buttons are needed.
    std::unique_ptr<TRpe> job = ReportRun::NewJob({}, true);
    job->setReportName(reportFile);
    ReportDesign design;
    TRpeTables &tables = *job->Tables();
    for (int i = 0; i < tables.Count(); ++i) {
        ReportDesign::Table table{tables[i].AliasName(), {}};
        TRpeTableFields &fields = tables[i].Fields();
        for (int f = 0; f < fields.Count(); ++f)
            table.fields << fields[f].FieldName();
        design.tables << table;
    }
    TRpeParamFields &parameters = *job->ParamFields();
    for (int i = 0; i < parameters.Count(); ++i)
        design.parameterNames << parameters[i].Name();
    return design;
}

void InstallRunServices()
{
    CatalogueServices &services = CatalogueServices::instance();
    services.runReport = [](qint64 reportId) {
        TFPrintReport::OpenReport(reportId, QApplication::activeWindow());
    };
    services.readReportDesign = ReadReportDesign;
}
