/*
 * Reads the batch switches from the command line and decides which kind of run they ask for. read
 * tests every argument after the program as a switch and takes the next argument as its value, an
 * empty text when there is none. run ranks the switches: a resend and then a report id count only
 * with /AUTO, while a stored report id counts without it.
 */
#include "shell/BatchSwitches.h"

#include "base/Formats.h"

BatchSwitches BatchSwitches::read(const QStringList &arguments)
{
    BatchSwitches s;
    // Gives an empty text past the end, so a switch given last gets an empty value instead of
    // failing.
    const auto at = [&](qsizetype i) { return i < arguments.size() ? arguments.at(i) : QString(); };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // /AUTO alone is compared untrimmed; once seen it stays on.
        if (!s.AutoMode)
            s.AutoMode = arguments.at(i) == QLatin1String("/AUTO");
        // Apart from /AUTO, switches match after trimming but only in exact upper case, so "/dan"
        // is ignored.
        const QString sw = arguments.at(i).trimmed();
        if (sw == QLatin1String("/DAN")) {
            // A text that is not a date leaves the day as it was, without a message.
            const QDate day = Formats::readShortDate(at(i + 1));
            if (day.isValid())
                s.Day = day;
        } else if (sw == QLatin1String("/DJV")) {
            s.Activities = at(i + 1);
        } else if (sw == QLatin1String("/IDREPORT")) {
            s.IdReport = at(i + 1);
        } else if (sw == QLatin1String("/RPTHST")) {
            s.IdRptHst = at(i + 1);
        } else if (sw == QLatin1String("/PREVIEW")) {
            s.Preview = true;
        } else if (sw == QLatin1String("/RESEND")) {
            s.ResendRun = at(i + 1);
        } else if (sw == QLatin1String("/UNCERTAIN")) {
            s.ResendUncertain = true;
        } else if (sw == QLatin1String("/WORKERS")) {
            // A value that is not a whole number gives 0.
            s.Workers = at(i + 1).trimmed().toInt();
        } else if (sw == QLatin1String("/WORKER")) {
            s.Worker = true;
        }
    }
    return s;
}

BatchSwitches::Run BatchSwitches::run() const
{
    // Precedence example: "/AUTO /IDREPORT 5 /RESEND r1" gives Resend; "/AUTO /IDREPORT 5
    // /PREVIEW" gives DispatchPreview; "/RPTHST 9" without /AUTO gives StoredReportExtraction.
    if (AutoMode && !ResendRun.isEmpty())
        return Run::Resend;
    if (AutoMode && !IdReport.isEmpty())
        return Preview ? Run::DispatchPreview : Run::AutomaticPreparation;
    if (!IdRptHst.isEmpty())
        return Run::StoredReportExtraction;
    return Run::Interactive;
}

QDate BatchSwitches::processingDay(const QDate &today) const
{
    return Day.isValid() ? Day : today;
}
