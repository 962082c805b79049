#pragma once
// The exception the report engine throws for bad input: an unknown field, a picture that does not
// decode, an output file that cannot be written or may not be replaced.

#include <QString>
#include <stdexcept>

namespace report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace report
