#pragma once
// The one exception type of the database engine: the database's own message text (SQLite's
// message, an "ORA-nnnnn: ..." text raised by an emulated Oracle function, or the engine's own
// message) and a code (the backend's native error code; 0 for the engine's own errors).

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

class EDatabaseError : public std::exception {
public:
    explicit EDatabaseError(const QString& message, int code = 0)
        : message_(message)
        , code_(code)
        , utf8_(message.toUtf8())
    {
    }

    const QString& message() const noexcept { return message_; }
    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    int code_;
    QByteArray utf8_;
};

} // namespace db
