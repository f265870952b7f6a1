#pragma once

#include "catalogue/ReportDesign.h"

// Hands the catalogue window the report run: F9, double-click and "Start"
// open the run window of the chosen report. The catalogue's editors get the
// print engine's reading of a report file's tables and parameters.
void InstallRunServices();

// The tables (by alias) with their fields and the parameter names of a
// report file, as the print engine reads them; throws the engine's error.
ReportDesign ReadReportDesign(const QString &reportFile);
