/*
 * Returns a program's standard output as UTF-8, or an empty string if it does not finish within 60
 * seconds or exits nonzero.
 */
#include "Fixtures.h"

#include <QProcess>

namespace testing_report {

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testing_report
