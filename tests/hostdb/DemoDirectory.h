#pragma once
// Demo databases generated once per test program into temporary directories, shared by the
// tests that only read them; and a raw SQLite connection with every schema attached, the
// stored code installed and a settable session user, for checks that bypass the engine.

#include "hostdb/DemoData.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace hostdb::test {

// Directory of a demo database of `priceItems` items (default seed); created on first use.
// Tests must not change it.
QString sharedDemoDirectory(int priceItems);

class RawConnection {
public:
    explicit RawConnection(
        const QString& directory, const QString& user = QString::fromLatin1(demo::adminUser));
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    sqlite3* handle() const { return connection_; }
    void setUser(const QString& user) { user_ = user.toUtf8(); }

    // Closes with sqlite3_close (not _v2): returns its result code, SQLITE_BUSY when a
    // statement was left open.
    int close();

    // First column of the first row as text (null when no row); throws on error.
    QString text(const QString& sql) const;
    qint64 number(const QString& sql) const;
    // Runs a statement; returns SQLite's error text or an empty string.
    QString exec(const QString& sql) const;

private:
    sqlite3* connection_ = nullptr;
    QByteArray user_;
};

} // namespace hostdb::test
