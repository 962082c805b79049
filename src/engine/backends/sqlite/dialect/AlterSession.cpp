// ALTER SESSION SET: the NLS settings the dialect has (date format, numeric characters, sort,
// language), each checked before it takes effect; any other parameter is refused by name.
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/AlterSession.h"
#include "engine/backends/sqlite/dialect/DateFormat.h"

namespace db::sqlite {

using namespace dialect;

namespace {

    [[noreturn]] void refuseParameter(const QString& parameter, const QString& why)
    {
        throw EDatabaseError(QStringLiteral("ORA-02248: invalid option for ALTER SESSION: %1 (%2)").arg(parameter, why));
    }

    // Whether `parameter` is one the dialect honours.
    bool isKnown(const QString& parameter)
    {
        static const char* const known[] = { "NLS_DATE_FORMAT", "NLS_NUMERIC_CHARACTERS", "NLS_SORT",
            "NLS_LANGUAGE", "NLS_DATE_LANGUAGE" };
        return std::any_of(std::begin(known), std::end(known), [&](const char* k) { return parameter == QLatin1String(k); });
    }

    // One setting of ALTER SESSION into `session`.
    void applySetting(OracleSession& session, const QString& parameter, const QString& value)
    {
        if (parameter == QLatin1String("NLS_DATE_FORMAT")) {
            QString error;
            if (!formatDate(OracleDate { QDate(2000, 1, 1) }, value, &error))
                throw EDatabaseError(QStringLiteral("%1 (NLS_DATE_FORMAT '%2')").arg(error, value));
            session.dateFormat = value;
        } else if (parameter == QLatin1String("NLS_NUMERIC_CHARACTERS")) {
            const auto usable = [](QChar c) {
                return !c.isDigit() && !c.isSpace() && c != QLatin1Char('+') && c != QLatin1Char('-')
                    && c != QLatin1Char('<') && c != QLatin1Char('>');
            };
            if (value.size() != 2 || value[0] == value[1] || !usable(value[0]) || !usable(value[1]))
                throw EDatabaseError(QStringLiteral(
                    "ORA-12705: invalid NLS_NUMERIC_CHARACTERS '%1': two different signs, decimal first")
                                         .arg(value));
            session.decimalSign = value[0];
            session.groupSign = value[1];
        } else if (parameter == QLatin1String("NLS_SORT")) {
            const QString sort = value.toUpper();
            if (sort == QLatin1String("BINARY"))
                session.binarySort = true;
            else if (sort == QLatin1String("WEST_EUROPEAN") || sort == QLatin1String("XWEST_EUROPEAN")
                || sort == QLatin1String("GENERIC_M"))
                session.binarySort = false;
            else
                refuseParameter(parameter,
                    QStringLiteral(
                        "'%1': the embedded database sorts BINARY or linguistically as WEST_EUROPEAN")
                        .arg(value));
        } else if (parameter == QLatin1String("NLS_LANGUAGE")
            || parameter == QLatin1String("NLS_DATE_LANGUAGE")) {
            // The dialect's month and day names are English, the date language of AMERICAN and
            // ENGLISH; a language also brings its default sort, BINARY for both.
            const QString language = value.toUpper();
            if (language != QLatin1String("AMERICAN") && language != QLatin1String("ENGLISH"))
                refuseParameter(parameter, QStringLiteral("'%1': month and day names are English only").arg(value));
            if (parameter == QLatin1String("NLS_LANGUAGE"))
                session.binarySort = true;
        } else {
            refuseParameter(parameter, QStringLiteral("not supported by the embedded database"));
        }
    }

} // namespace

void OracleSession::alterSession(const std::vector<QString>& settings)
{
    // Taken on a copy, so a setting that fails leaves the session as it was. A language comes
    // first: the sort it brings is a default that an NLS_SORT of the same statement overrides.
    OracleSession next = *this;
    for (const bool languages : { true, false }) {
        for (size_t i = 0; i + 1 < settings.size(); i += 2) {
            if ((settings[i] == QLatin1String("NLS_LANGUAGE")) == languages)
                applySetting(next, settings[i], settings[i + 1]);
        }
    }
    *this = std::move(next);
}

namespace dialect {

    TranslatedStatement translateAlterSession(const Tokens& tokens)
    {
        // ALTER SESSION SET name = value [name = value ...]
        if (tokens.size() < 3 || !tokens[2].isWord("SET"))
            throw EDatabaseError(QStringLiteral("ORA-02248: invalid option for ALTER SESSION: only SET is supported"));
        TranslatedStatement result;
        result.kind = TranslatedStatement::Kind::AlterSession;
        size_t i = 3;
        while (i < tokens.size() && tokens[i].kind != TokenKind::Semicolon) {
            const QString parameter = tokens[i].text.toUpper();
            if (tokens[i].kind != TokenKind::Word || !isKnown(parameter))
                refuseParameter(parameter, QStringLiteral("not supported by the embedded database"));
            if (i + 2 >= tokens.size() || !tokens[i + 1].isOperator("="))
                throw EDatabaseError(QStringLiteral("ORA-00922: missing or invalid option after %1").arg(parameter));
            const Token& value = tokens[i + 2];
            QString text;
            if (value.kind == TokenKind::String)
                text = value.text.mid(1, value.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (value.kind == TokenKind::Word)
                text = value.text;
            else
                throw EDatabaseError(QStringLiteral("ORA-00922: missing or invalid option: the value of %1").arg(parameter));
            result.statements.push_back(parameter);
            result.statements.push_back(text);
            i += 3;
        }
        if (result.statements.empty())
            throw EDatabaseError(QStringLiteral("ORA-00922: missing or invalid option after ALTER SESSION SET"));
        return result;
    }

} // namespace dialect

} // namespace db::sqlite
