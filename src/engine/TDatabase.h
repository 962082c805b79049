#pragma once
// A database component: a DatabaseName by which queries of its session find it, a list of
// NAME=VALUE connection parameters, and a connection that is either adopted from a host
// (setHandle) or opened by the component itself (Open). Every data set opened on it is
// registered with it, so CloseDataSets and Close close them.
//
// Ownership: the creator owns the component. An adopted handle stays the host's: releasing it
// (setHandle(nullptr), Close, destruction) never closes the connection. A handle opened by
// Open belongs to the component and is closed by Close. Not thread-safe.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class DbHandle;
class Session;
class TQuery;

class TDatabase {
public:
    explicit TDatabase(Session& session);
    TDatabase(); // in the default session
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    Session& session() const { return *session_; }

    // Unique in the session without regard to case; throws EDatabaseError for a name another
    // database of the session already has. Changing it closes the connection.
    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);

    // NAME=VALUE lines used by Open. The PASSWORD value is never logged or shown.
    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    void setParams(const QStringList& params) { params_ = params; }
    // Value of the line NAME=... (name without regard to case), "" when absent.
    QString paramValue(const QString& name) const;

    // The connection in use, or nullptr.
    DbHandle* Handle() const { return handle_; }
    // Adopts a host's open connection (closing this component's current one first), or with
    // nullptr releases the held one without closing it. Adopting does not run AfterConnect.
    // Throws EDatabaseError("Database handle owned by a different session").
    void setHandle(DbHandle* handle);

    // Opens a connection from Params, then runs AfterConnect. A failing AfterConnect closes
    // the connection again and its exception reaches the caller. No-op when connected.
    void Open();
    // Closes the data sets, then closes an owned connection or releases an adopted one.
    void Close();
    void CloseDataSets();
    bool Connected() const { return handle_ != nullptr; }
    void setConnected(bool connected) { connected ? Open() : Close(); }

    std::function<void(TDatabase&)> AfterConnect;

    // Open data sets registered with this component (as TQuery::Open registers them).
    const std::vector<TQuery*>& DataSets() const { return dataSets_; }

private:
    friend class TQuery;
    friend class DbHandle;
    void registerDataSet(TQuery* query);
    void unregisterDataSet(TQuery* query);
    void handleClosing(); // the held handle is being closed by its owner

    Session* session_;
    QString databaseName_;
    QStringList params_;
    DbHandle* handle_ = nullptr;
    std::unique_ptr<DbHandle> ownHandle_; // set when Open connected by itself
    std::vector<TQuery*> dataSets_;
};

} // namespace db
