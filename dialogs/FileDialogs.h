#pragma once

#include <QString>

class QWidget;

// The save dialog, through the dialog hook like every other box: a run
// without a display or a test answers it with the suggested name (or an
// answerer's own text), Cancel gives an empty name. A name without an
// extension gets defaultSuffix, as the dialog adds it. A caller that
// appends to the file it is given asks for no confirmation to replace it.
QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters, const QString &defaultSuffix, bool confirmOverwrite = true);

// The open dialog, through the dialog hook in the same way: answered with
// the suggested name (or an answerer's own text); Cancel gives an empty name.
QString OpenFileName(QWidget *parent, const QString &caption, const QString &suggested,
                     const QString &filters, const QString &defaultSuffix = QString());
