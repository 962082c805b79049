#include "DemoLocation.h"

#include "CommandMessages.h"
#include "DemoBuild.h"
#include "core/FileName.h"
#include "core/Folders.h"
#include "core/SystemErrorText.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a database folder's path names, looked at once, before anything is built.
enum class Found { Nothing, EmptyFolder, Database, Unreadable, DanglingLink, NoFolder };

struct Look {
    Found found = Found::Nothing;
    int error = 0; // for Unreadable
};

Look look(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        struct stat link {};
        if (errno == ENOENT && ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return { Found::DanglingLink };
        return errno == ENOENT ? Look { Found::Nothing } : Look { Found::Unreadable, errno };
    }
    if (!S_ISDIR(info.st_mode))
        return { Found::NoFolder };
    const auto entries = core::folderEntries(AT_FDCWD, path.constData());
    if (!entries)
        return { Found::Unreadable, errno };
    return { entries->empty() ? Found::EmptyFolder : Found::Database };
}

QString shown(const QByteArray& path) { return core::shownFileName(core::fileNameFromBytes(path)); }

[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The folder a link to a folder leads to, so that the build replaces that folder and the link
// keeps pointing at it.
QByteArray followed(const QByteArray& path)
{
    char real[PATH_MAX];
    return ::realpath(path.constData(), real) ? QByteArray(real) : path;
}

} // namespace

QString defaultDatabaseDirectory()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without HOME Qt would take the root folder (/.local/share): the password database's home
    // is the user's.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) {
        const passwd* user = ::getpwuid(::geteuid());
        if (!user || !user->pw_dir || user->pw_dir[0] != '/')
            refuse(app::commandMessage(app::CommandMessage::NoHomeFolder));
        data = core::fileNameFromBytes(user->pw_dir) + QStringLiteral("/.local/share");
    }
    return QDir(data).filePath(QStringLiteral("tabelapreco/demo"));
}

QString resolveDatabase(const QString& directory, bool demo, int demoItems, QTextStream& messages)
{
    const bool defaultFolder = directory.isEmpty();
    // String work only (a QDir would spell a byte that is no UTF-8 as U+FFFD); the system
    // gets the bytes.
    const QString given = defaultFolder ? defaultDatabaseDirectory() : directory;
    const QString folder = QDir::cleanPath(
        given.startsWith(QLatin1Char('/')) ? given : QDir::currentPath() + QLatin1Char('/') + given);
    const QByteArray bytes = core::fileNameBytes(folder);
    const QString name = shown(bytes);
    // A database that is already there is used as it is, whatever size was asked for.
    const auto existing = [&] {
        if (demoItems > 0)
            messages << app::commandMessage(app::CommandMessage::DatabaseExists).arg(name) << Qt::endl;
        return folder;
    };
    const Look found = look(bytes);
    switch (found.found) {
    case Found::Database:
    case Found::NoFolder: // the engine says what it is
        return existing();
    case Found::Unreadable:
        refuse(app::commandMessage(app::CommandMessage::DatabaseFolderUnreadable)
                   .arg(name, core::systemErrorText(found.error)));
    case Found::DanglingLink:
        refuse(app::commandMessage(app::CommandMessage::DatabaseFolderDanglingLink).arg(name));
    case Found::Nothing:
    case Found::EmptyFolder:
        if (!defaultFolder && !demo)
            refuse(app::commandMessage(found.found == Found::EmptyFolder
                    ? app::CommandMessage::DatabaseFolderEmpty
                    : app::CommandMessage::DatabaseFolderMissing)
                       .arg(name));
        break;
    }

    const QByteArray target = found.found == Found::EmptyFolder ? followed(bytes) : bytes;
    const QByteArray parent = target.left(qMax<qsizetype>(target.lastIndexOf('/'), 1));
    if (const int error = core::makeFolders(parent))
        refuse(app::commandMessage(app::CommandMessage::CannotCreateFolder)
                   .arg(shown(parent), core::systemErrorText(error)));
    const std::optional<hostdb::DemoSummary> summary = buildDemoFolder(target, name, demoItems, messages);
    if (!summary)
        return existing(); // another run made it while this one waited
    messages << app::commandMessage(app::CommandMessage::DemoCreated)
                    .arg(name, QString::number(summary->companies), QString::number(summary->priceItems))
             << Qt::endl;
    return folder;
}
