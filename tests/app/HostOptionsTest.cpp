/*
 * Checks parseHostOptions, which turns an argument list into an optional HostOptions and fills the
 * error string when it refuses. One test reads each option and the sql command with its statement.
 * The other feeds malformed lists and requires both a refusal and a message.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptions, ReadsEveryOption)
{
    QString error;
    const auto options = parseHostOptions({ "-d", "/tmp/db", "--language", "3", "-u", " jsilva ", "--company",
                                              "2", "--modeless", "--module", "/x.so" },
        error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->command, HostOptions::Command::Run);
    EXPECT_EQ(options->database, QStringLiteral("/tmp/db"));
    EXPECT_EQ(options->language, 3);
    // The user given padded with spaces on the line above must come back trimmed as well as
    // upper-cased.
    EXPECT_EQ(options->user, QStringLiteral("JSILVA")) << "session users are upper case";
    EXPECT_EQ(options->company, 2);
    EXPECT_TRUE(options->modeless);
    EXPECT_EQ(options->moduleFile, QStringLiteral("/x.so"));

    // With no command word the parse yields Command::Run; the word "sql" selects Command::Sql, and
    // the argument after it becomes the statement.
    const auto sql = parseHostOptions({ "-d", "/tmp/db", "sql", "select 1 from dual" }, error);
    ASSERT_TRUE(sql);
    EXPECT_EQ(sql->command, HostOptions::Command::Sql);
    EXPECT_EQ(sql->statement, QStringLiteral("select 1 from dual"));
}

TEST(HostOptions, RefusesBadInputWithAMessage)
{
    // Each list fails for a different reason: a language of 4 (3 is accepted above) or not a
    // number, a company of 0 or not a number, a user that trims to nothing, an option without its
    // value, sql without a statement, and an unknown option.
    const QStringList bad[] = {
        { "--language", "4" },
        { "--language", "en" },
        { "--company", "0" },
        { "--company", "x" },
        { "--user", " " },
        { "--database" },
        { "sql" },
        { "--frobnicate" },
    };
    for (const QStringList& arguments : bad) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // non-empty check.
        QString error;
        EXPECT_FALSE(parseHostOptions(arguments, error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
