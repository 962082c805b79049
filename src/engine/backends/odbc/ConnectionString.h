#pragma once
// ODBC connection strings ("DSN=name;UID=user" or "DRIVER={Oracle 19};DBQ=host/service"):
// split into attributes, joined back with values braced where needed, and shown to people
// without the password.

#include <QString>
#include <utility>
#include <vector>

namespace db::odbc {

class ConnectionString {
public:
    using Attribute = std::pair<QString, QString>; // key as written, value unbraced

    // A text without "=" is a data source name ("Oracle" reads as "DSN=Oracle"). Braced values
    // ({a;b}, with "}}" for a "}") keep their semicolons.
    static ConnectionString parse(const QString& text);

    const std::vector<Attribute>& attributes() const { return attributes_; }
    QString value(const QString& key) const; // key without regard to case; "" when absent
    void set(const QString& key, const QString& value); // replaces every attribute of that key
    void remove(const QString& key);

    // The text for SQLDriverConnect.
    QString text() const;
    // The text without PWD and PASSWORD attributes, for messages.
    QString shown() const;

private:
    std::vector<Attribute> attributes_;
};

} // namespace db::odbc
