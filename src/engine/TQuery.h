#pragma once
// A query: Oracle SQL text as lines, named parameters, and the rows of its result read lazily.
//
// Open executes the statement and reads only the rows that are asked for (navigation, a
// grid's value(row, col) / fetchMore); RecordCount and Last read them all. In cached-update
// mode Edit / field setValue / Post change the rows held by the open query only: nothing is
// written to the database and the edits are gone when the query closes.
//
// The query finds its TDatabase by DatabaseName in its session when it opens (connecting the
// database if needed) and is registered with it while open. Ownership: the creator owns the
// query; fields and bookmarks are valid until the query closes. Not thread-safe (a
// unidirectional query reads, and countRows counts, on a thread of its own, behind the query's
// back).

#include "engine/TField.h"
#include "engine/TParam.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class Session;
class TDatabase;

enum class DataSetState { Inactive, Browse, Edit };

// A position in an open query; invalid after the query closes or reopens.
struct TBookmark {
    int row = -1;
    quint64 openCount = 0;
    bool isNull() const { return row < 0; }
};

class TQuery {
public:
    explicit TQuery(Session& session);
    TQuery(); // in the default session
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    Session& session() const;
    const QString& DatabaseName() const;
    void setDatabaseName(const QString& name); // closes the query
    TDatabase* Database() const; // while active, else nullptr

    // Statement text. Changing it closes the query; parameter values are kept by name.
    const QStringList& SQL() const;
    void setSQL(const QStringList& lines);
    void addSQL(const QString& line);
    void clearSQL();
    QString Text() const; // lines joined by "\n"
    void setText(const QString& text);

    TParams& Params();
    TParam& ParamByName(const QString& name); // throws EDatabaseError when absent

    // Runs a statement that returns rows and positions on the first row. Throws EDatabaseError
    // for a statement that returns none ("Query returned no result set").
    void Open();
    // Runs any statement to its end; rows of a SELECT are discarded.
    void ExecSQL();
    int RowsAffected() const;
    void Close();
    bool Active() const;
    void setActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const;

    // Navigation; moving off an edited row posts the edit first.
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount(); // reads all rows
    int RecNo() const; // from 1; 0 when empty or inactive
    void setRecNo(int recNo);

    int FieldCount() const;
    TField& Fields(int index);
    TField& FieldByName(const QString& name); // throws EDatabaseError("Field 'X' not found")
    TField* FindField(const QString& name) const;
    QStringList FieldNames() const;

    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark); // throws EDatabaseError for a stale one
    bool BookmarkValid(const TBookmark& bookmark) const;

    // Cached updates: set while closed. Edits stay in this query's rows and are never written.
    bool CachedUpdates() const;
    void setCachedUpdates(bool on);
    void Edit(); // throws EDatabaseError("Cannot modify a read-only dataset") without cached updates
    void Post();
    void Cancel();

    // Row access for grid models, rows counted from 0 in result order, reading lazily.
    int fetchedCount() const;
    int fetchMore(int count); // reads up to `count` further rows; returns how many it read
    bool allFetched() const;
    QVariant value(int row, int column); // as TField::Value; reads up to `row` when needed
    void setValue(int row, int column, const QVariant& value); // cached-update edit of any row

    // Counts the rows of the open result without reading them: SELECT COUNT(*) FROM (statement)
    // with the parameters' current values, run on a thread of its own on the query's connection
    // (see detail/RowCounter.h; it never waits for a lock). `done` runs on that thread, once, with
    // the number of rows or -1 when the count failed. Closing the query (a new statement, its
    // destruction) cancels a count still running, after which `done` never runs; a new count
    // replaces a running one likewise. Throws EDatabaseError on a closed query.
    void countRows(std::function<void(int rows)> done);

    // Unidirectional: set while closed. The query reads its rows once, forward, on a thread of its
    // own a few hundred rows ahead, and holds only the current row and the one before it: Next,
    // one step back (Prior, MoveBy(-1)), and First, which runs the statement again once the query
    // has moved past its second row. Moving further back, editing and the grid's row access are
    // refused; RecordCount is known once the rows have been read to the end. For a report over
    // a result of any length.
    bool UniDirectional() const;
    void setUniDirectional(bool on);

    // Event properties, run after the event happened.
    std::function<void(TQuery&)> AfterOpen;
    std::function<void(TQuery&)> AfterClose;
    std::function<void(TQuery&)> AfterScroll;
    std::function<void(TQuery&)> AfterPost;

private:
    friend class TDatabase;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
