#pragma once

// Hands the catalogue window its definition editors: F2 defines a new
// report in the current category, F3 changes the current report.
void InstallCatalogueServices();
