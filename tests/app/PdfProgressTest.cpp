// The progress line of `tabela-preco pdf` on a terminal: nothing for short work, then one line
// rewritten in place and cleared at the end.
#include "PdfProgress.h"
#include "data/LanguageDispatcher.h"

#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QString written(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, qsizetype(n));
    return QString::fromLocal8Bit(bytes);
}

TEST(TerminalProgress, ShortWorkWritesNothing)
{
    std::FILE* terminal = std::tmpfile();
    {
        app::TerminalProgress progress(terminal); // half a second before anything shows
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(progress.pageDone(page, 0, true));
        EXPECT_TRUE(progress.pageDone(1, 3, false));
    }
    EXPECT_EQ(written(terminal), QString());
    std::fclose(terminal);
}

TEST(TerminalProgress, LongWorkRewritesOneLineAndClearsIt)
{
    std::FILE* terminal = std::tmpfile();
    {
        app::TerminalProgress progress(terminal, 0); // as if the work had run long already
        EXPECT_TRUE(progress.pageDone(57, 0, true));
        EXPECT_TRUE(progress.pageDone(58, 0, true)); // too soon to rewrite
        EXPECT_EQ(written(terminal), QStringLiteral("\r\033[KContando páginas: 57"));
    }
    EXPECT_TRUE(written(terminal).endsWith(QStringLiteral("\r\033[K"))) << "the line is cleared at the end";
    std::fclose(terminal);
}

// The line is in the module's language, as the report's own "Page N of M".
TEST(TerminalProgress, FollowsTheLanguage)
{
    data::LanguageDispatcher::main().setLanguage(data::LanguageDispatcher::English);
    std::FILE* terminal = std::tmpfile();
    {
        app::TerminalProgress progress(terminal, 0);
        EXPECT_TRUE(progress.pageDone(57, 0, true));
        EXPECT_EQ(written(terminal), QStringLiteral("\r\033[KCounting pages: 57"));
    }
    std::fclose(terminal);
    data::LanguageDispatcher::main().setLanguage(data::LanguageDispatcher::Portuguese);
}

} // namespace
