#pragma once

#include "data/FQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of RPT_SETTINGS as it was read.
struct AutoPrintSetting
{
    QString name;
    QString value;

    bool operator==(const AutoPrintSetting &) const = default;
};

// The settings of the automatic preparation for one computer (RPT_SETTINGS):
// the rows read for it, "the setting X" by name without regard to letter
// case, and the writing of the settings window. A setting whose value is
// blank has no row; a flag holds "D" or "N". Every statement is restricted
// to the computer given at construction.
class AutoPrintSettings
{
public:
    explicit AutoPrintSettings(const QString &computer);
    AutoPrintSettings(const AutoPrintSettings &) = delete;
    AutoPrintSettings &operator=(const AutoPrintSettings &) = delete;

    const QString &computer() const { return m_computer; }

    // Reads the computer's rows again.
    void load();
    // The rows in the order the database gave them.
    const QList<AutoPrintSetting> &rows() const { return m_rows; }
    // The value of the first row whose name equals name, letter case
    // ignored; empty text when there is none.
    QString value(const QString &name) const;
    // The flag is on exactly when its value is "D".
    bool isOn(const QString &name) const { return value(name) == QLatin1String("D"); }
    bool hasRow(const QString &name) const;

    // A setting that has a row (letter case ignored) is updated with the
    // value as entered, or deleted when the value is blank after trimming;
    // one without a row is inserted under name unless the value is blank.
    // The statements compare NAME exactly, so a row whose name differs from
    // name only in letter case is neither changed nor deleted, and nothing
    // is inserted beside it. Database errors are thrown.
    void save(const QString &name, const QString &value);
    // Each setting in turn, without a transaction: a failure leaves the
    // settings before it written.
    void save(const QList<AutoPrintSetting> &settings);

    // The names of the settings window, in the order it writes them.
    static const QStringList &names();
    static QString flag(bool on);

private:
    QString m_computer;
    QList<AutoPrintSetting> m_rows;
    TFQuery qSet;
    TFQuery iSet;
    TFQuery uSet;
    TFQuery dSet;
};
