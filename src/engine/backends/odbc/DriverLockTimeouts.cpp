#include "engine/backends/odbc/DriverLockTimeouts.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace db::odbc {
namespace {

    struct KnownDriver {
        const char* library; // the library's name without "lib", version and ".so"
        const char* attribute;
        int unitsPerSecond;
    };

    const KnownDriver kKnownDrivers[] = {
        // The SQLite 3 ODBC driver: Timeout, in milliseconds, bounds each wait on a lock
        // (100 s when not given).
        { "sqlite3odbc", "Timeout", 1000 },
    };

    // "libsqlite3odbc-0.9998.so" and "libsqlite3odbc.so.0" name the library "sqlite3odbc".
    QString libraryName(const QString& driverFile)
    {
        static const QRegularExpression pattern(QStringLiteral("^(?:lib)?(.+?)(?:-[0-9][0-9.]*)?\\.so(?:\\.[0-9.]+)?$"));
        const QString file = QFileInfo(driverFile).fileName();
        const QRegularExpressionMatch match = pattern.match(file);
        return match.hasMatch() ? match.captured(1) : file;
    }

} // namespace

std::optional<LockTimeoutAttribute> lockTimeoutAttribute(const QString& driverFile)
{
    if (driverFile.isEmpty())
        return std::nullopt;
    const QString library = libraryName(driverFile);
    for (const KnownDriver& driver : kKnownDrivers) {
        if (library.compare(QLatin1String(driver.library), Qt::CaseInsensitive) == 0)
            return LockTimeoutAttribute { QString::fromLatin1(driver.attribute), driver.unitsPerSecond };
    }
    return std::nullopt;
}

} // namespace db::odbc
