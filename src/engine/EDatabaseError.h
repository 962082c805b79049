#pragma once
// The one exception type of the database engine: the database's own message text (SQLite's
// message, an "ORA-nnnnn: ..." text raised by an emulated Oracle function, or the engine's own
// message), a code (the backend's native error code; 0 for the engine's own errors) and, from
// an ODBC driver, the five-character SQLSTATE ("42S02"; empty elsewhere).

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

class EDatabaseError : public std::exception {
public:
    explicit EDatabaseError(const QString& message, int code = 0, const QString& state = QString())
        : message_(message)
        , code_(code)
        , state_(state)
        , utf8_(message.toUtf8())
    {
    }

    const QString& message() const noexcept { return message_; }
    int code() const noexcept { return code_; }
    const QString& state() const noexcept { return state_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    int code_;
    QString state_;
    QByteArray utf8_;
};

} // namespace db
