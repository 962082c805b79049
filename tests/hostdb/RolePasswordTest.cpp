// Where the role password comes from: the environment first, then the settings file.

#include "hostdb/RolePassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using hostdb::rolePassword;

namespace {

class RolePasswordSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv("TABELAPRECO_ROLE_PASSWORD");
        qputenv("TABELAPRECO_CONFIG", dir_.filePath("tabelapreco.ini").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("TABELAPRECO_ROLE_PASSWORD");
        qunsetenv("TABELAPRECO_CONFIG");
    }
    void writeIni(const QByteArray& text)
    {
        QFile file(dir_.filePath("tabelapreco.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir dir_;
};

} // namespace

TEST_F(RolePasswordSources, NoneWithoutEnvironmentOrFile)
{
    EXPECT_FALSE(rolePassword().has_value());
    writeIni("[Database]\nOther=1\n");
    EXPECT_FALSE(rolePassword().has_value());
}

TEST_F(RolePasswordSources, FileThenEnvironmentFirst)
{
    writeIni("[Database]\nRolePassword=do-arquivo\n");
    EXPECT_EQ(rolePassword(), QString("do-arquivo"));
    qputenv("TABELAPRECO_ROLE_PASSWORD", "do-ambiente");
    EXPECT_EQ(rolePassword(), QString("do-ambiente"));
}

// A password is whatever follows the '=': QSettings cut it at ';', split it at ',' and ate '\'.
TEST_F(RolePasswordSources, FilePasswordIsReadRaw)
{
    writeIni("[Database]\nRolePassword=a,b;c\\d=é\n");
    EXPECT_EQ(rolePassword(), QString::fromUtf8("a,b;c\\d=é"));
}
