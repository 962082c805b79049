#pragma once
// A database session: the set of TDatabase components that queries find by DatabaseName, and
// the owner of the connections (DbHandle) opened in it. The process has one default session;
// tests and hosts may create others. A handle adopted by a TDatabase must come from the
// database's own session.
//
// Ownership: a session does not own its databases (their creators do) nor the handles it lists;
// it must outlive both. Not thread-safe: use from the user-interface thread.

#include <QString>
#include <vector>

namespace db {

class TDatabase;

class Session {
public:
    explicit Session(const QString& name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The process's session, named "Default".
    static Session& defaultSession();

    const QString& name() const { return name_; }

    // The database of that name (matched without regard to case), or nullptr.
    TDatabase* findDatabase(const QString& databaseName) const;
    const std::vector<TDatabase*>& databases() const { return databases_; }

private:
    friend class TDatabase;
    void addDatabase(TDatabase* database);
    void removeDatabase(TDatabase* database);

    QString name_;
    std::vector<TDatabase*> databases_;
};

} // namespace db
