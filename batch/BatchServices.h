#pragma once

// Hands the catalogue window the automatic preparation: its menu command
// opens the window "Avtomatska priprava izpisov".
void InstallBatchServices();
