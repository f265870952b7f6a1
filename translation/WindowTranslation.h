#pragma once

// Gives every window of the colour scheme (the catalogue window, the report
// definition editor, the report run window) its translation component when
// it is created. Those windows are of a layer that cannot see this one; the
// program installs it at start.
void InstallWindowTranslation();
