/*
 * Tests check that building the data module registers Database1 in the default session and
 * switches the language dispatcher to Portuguese. They also cover how the Localizer reads and
 * clamps languages from a translation file, and how opening Database1 with its own parameter list
 * picks the current company and fails when no role password is available. ScopedEnv lets a test
 * change process environment variables and restores them when the scope ends. Some state is shared
 * between tests: the default session, the translation file path beside the executable, and the
 * environment.
 */
#include "DataModuleFixture.h"
#include "data/SharedRoutines.h"
#include "engine/EDatabaseError.h"
#include "engine/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Sets (or with a null value unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value and whether the variable existed are both captured before the change, because
    // qgetenv returns an empty array both for an unset variable and for one set to empty.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name)
        , old_(qgetenv(name))
        , wasSet_(qEnvironmentVariableIsSet(name))
    {
        // Only a null QByteArray unsets the variable; an empty but non-null array sets it to an
        // empty value.
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnv() { wasSet_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

// English is selected first, so the Portuguese check at the end can only pass if the constructor
// itself changed the language.
TEST(TDataModule_Library, CreatesDatabase1WithoutAnAccountAndSelectsPortuguese)
{
    data::LanguageDispatcher::main().setLanguage(data::LanguageDispatcher::English);
    data::TDataModule_Library dataModule;

    // The module's Database1 is found in the default session under the name DATA_BASE, and the
    // lookup returns its address.
    EXPECT_EQ(db::Session::defaultSession().findDatabase(QStringLiteral("DATA_BASE")), &dataModule.Database1);
    EXPECT_FALSE(dataModule.Database1.Connected());
    EXPECT_EQ(dataModule.Database1.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    for (const QString& line : dataModule.Database1.Params()) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("USER NAME"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QStringLiteral("PASSWORD"))) << line.toStdString();
    }
    EXPECT_EQ(dataModule.siLangDispatcher_Main().language(), data::LanguageDispatcher::Portuguese);
}

TEST(TDataModule_Library, TranslationFileLivesNextToTheHostExecutable)
{
    EXPECT_EQ(data::TDataModule_Library::translationFilePath(),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini")));
}

TEST(TDataModule_Library, UnreadableTranslationFileLeavesTheLocalizerInactive)
{
    // A folder where the file should be cannot be read as one.
    const QString path = data::TDataModule_Library::translationFilePath();
    // The test stops rather than deleting whatever already sits at the translation path.
    ASSERT_FALSE(QFileInfo::exists(path)) << "leftover " << path.toStdString();
    ASSERT_TRUE(QDir().mkdir(path));
    // The destructor removes the folder on every exit path, including an early return from a
    // failed ASSERT below.
    struct Cleanup {
        QString path;
        ~Cleanup() { QDir().rmdir(path); }
    } cleanup { path };

    data::TDataModule_Library dataModule;
    EXPECT_FALSE(dataModule.cxLocalizer.active());
    // Construction does not throw here; the load failure is kept in creationError, which names the
    // path, and Database1 still gets its name.
    EXPECT_TRUE(dataModule.creationError().contains(path)) << dataModule.creationError().toStdString();
    EXPECT_EQ(dataModule.Database1.DatabaseName(), QStringLiteral("Data_Base"));
}

TEST(TDataModule_Library, LoadsTheSecondLanguageOfTheTranslationFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Localizer]\nLanguages=pt-BR, en-US\n[pt-BR]\ncxSDatePopupToday=Hoje\n"
              "[en-US]\ncxSDatePopupToday=Today\n");
    out.close();

    data::TDataModule_Library dataModule;
    // The file was written to a temporary folder, not the translation path, so the new module's
    // localizer is inactive and returns the given fallback.
    EXPECT_EQ(dataModule.cxLocalizer.text(QStringLiteral("cxSDatePopupToday"), QStringLiteral("built-in")),
        QStringLiteral("built-in"))
        << "inactive until a file is loaded";
    // Loading selects the second listed language, so en-US at index 1 supplies Today.
    dataModule.loadLocalizer(file);
    EXPECT_TRUE(dataModule.cxLocalizer.active());
    EXPECT_EQ(dataModule.cxLocalizer.languages(), (QStringList { "pt-BR", "en-US" }));
    EXPECT_EQ(dataModule.cxLocalizer.text(QStringLiteral("cxSDatePopupToday"), QStringLiteral("x")),
        QStringLiteral("Today"));
    EXPECT_EQ(dataModule.cxLocalizer.text(QStringLiteral("cxSDatePopupClear"), QStringLiteral("Clear")),
        QStringLiteral("Clear"))
        << "an id the language lacks keeps the built-in text";
}

// Translation texts keep the characters QSettings took as syntax.
TEST(Localizer, TextsAreReadRaw)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.ini"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The value mixes a semicolon, a comma and a backslash sequence, and it must come back exactly
    // as written in the file.
    out.write("[Localizer]\nLanguages=pt-BR, en-US\n[en-US]\nsum=Sum; total, \\n = \xC3\xA9\n");
    out.close();
    data::Localizer localizer;
    localizer.loadFromFile(file);
    // Index 1 is en-US; text only returns a translation once the localizer is also active.
    localizer.setLanguageIndex(1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.text(QStringLiteral("sum"), QStringLiteral("x")), QString::fromUtf8("Sum; total, \\n = é"));
}

TEST(Localizer, LanguageIndexIsClampedToTheLanguagesOfTheFile)
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.ini"));
    const QString none = dir.filePath(QStringLiteral("none.ini"));
    {
        QFile out(one);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Localizer]\nLanguages=pt-BR\n[pt-BR]\nid=texto\n");
    }
    {
        QFile out(none);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Other]\nx=1\n");
    }
    data::Localizer localizer;
    localizer.loadFromFile(one);
    // The file lists a single language, so the requested index 1 is clamped to 0.
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.languageIndex(), 0);
    localizer.setActive(true);
    EXPECT_EQ(localizer.text(QStringLiteral("id"), QString()), QStringLiteral("texto"));

    // A file without a Localizer section has no languages, so any index becomes -1 and text
    // returns the caller's fallback even while active.
    localizer.loadFromFile(none);
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.languageIndex(), -1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.text(QStringLiteral("id"), QStringLiteral("own")), QStringLiteral("own"));

    // Unlike the constructor, which records its load error, loadFromFile throws for a missing
    // file.
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
}

// Database1 opening a connection by itself from its parameter list.
class AfterConnectTest : public ::testing::Test {
protected:
    // A null string appends no DEFAULT COMPANY line at all, while an empty string still appends
    // one.
    void openWith(const QString& defaultCompanyLine)
    {
        QStringList params = host.params();
        if (!defaultCompanyLine.isNull())
            params.append(defaultCompanyLine);
        dataModule.Database1.setParams(params);
        dataModule.Database1.Open();
    }

    EmbeddedHost host;
    data::TDataModule_Library dataModule;
    // Every test in this fixture gets a role password by default; a test can override it with an
    // inner ScopedEnv, which is destroyed first and so restores this value.
    ScopedEnv password { "TABELAPRECO_ROLE_PASSWORD", "role-secret" };
};

TEST_F(AfterConnectTest, MakesTheDefaultCompanyCurrent)
{
    // Only a numeric value is used: DEFAULT COMPANY=3 gives 3, while a non-number, an empty value
    // or a missing line all give 1.
    const std::pair<QString, int> cases[] = {
        { QStringLiteral("DEFAULT COMPANY=3"), 3 },
        { QStringLiteral("DEFAULT COMPANY=abc"), 1 }, // not a number
        { QStringLiteral("DEFAULT COMPANY="), 1 }, // empty
        { QString(), 1 }, // missing
    };
    for (const auto& [line, company] : cases) {
        openWith(line);
        EXPECT_EQ(data::EmpresaAtual(), QVariant(company)) << line.toStdString();
        // Closing between cases makes the next Open connect again and redo the after-connect step.
        dataModule.Database1.Close();
    }
}

TEST_F(AfterConnectTest, MissingRolePasswordFailsTheConnectionWithoutShowingAnything)
{
    QTemporaryDir dir;
    ScopedEnv noPassword("TABELAPRECO_ROLE_PASSWORD", QByteArray());
    // The config path points into a fresh temporary folder where no such file exists.
    ScopedEnv noFile("TABELAPRECO_CONFIG", dir.filePath(QStringLiteral("absent.ini")).toUtf8());
    try {
        openWith(QString());
        FAIL() << "expected a database error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("KORVA_USER"))) << e.what();
    }
    // The failed Open leaves Database1 disconnected.
    EXPECT_FALSE(dataModule.Database1.Connected());
}

TEST_F(DataModuleTest, SetEmpresaChangesTheCurrentCompany)
{
    dataModule.SetEmpresa(4);
    const QVariant company = data::EmpresaAtual();
    // SetEmpresa stores the company as an int, not as text.
    EXPECT_EQ(company.typeId(), QMetaType::Int);
    EXPECT_EQ(company.toInt(), 4);
}

} // namespace
