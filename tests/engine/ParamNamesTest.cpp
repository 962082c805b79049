// Parameter names found in statement text: literals, quoted names and comments hide colons.
#include "engine/detail/ParamNames.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the statement text, the names expected in order of first appearance, and
// the reason printed on failure.
struct Case {
    const char* sql;
    QStringList expected;
    const char* why;
};

class ParamNamesTest : public ::testing::TestWithParam<Case> { };

TEST_P(ParamNamesTest, FindsNames)
{
    EXPECT_EQ(db::detail::parameterNames(QString::fromUtf8(GetParam().sql)), GetParam().expected)
        << GetParam().why;
}

// A name seen twice in different case is listed once in its first spelling. Digits, $ and # belong
// to names. Colons inside '...' literals, "..." names, q'[...]' text and both comment forms are
// skipped, and := is not a parameter.
INSTANTIATE_TEST_SUITE_P(Cases, ParamNamesTest,
    ::testing::Values(
        Case { "select * from t where a = :empresa and b = :EMPRESA", { "empresa" }, "one name in any case" },
        Case {
            "select :1, :a_b$#, :2 from dual", { "1", "a_b$#", "2" }, "digits and Oracle name characters" },
        Case { "select ':x', \":y\" from t where c = :z", { "z" }, "literals and quoted names hide colons" },
        Case { "select 'it''s :x' from t where c = :z", { "z" }, "doubled quote inside a literal" },
        Case { "select q'[a ':x' b]' from t where c = :z", { "z" }, "alternative quoting" },
        Case { "select 1 -- :x\n from t /* :y */ where c = :z", { "z" }, "comments" },
        Case { "begin v := :a; end;", { "a" }, "assignment is not a parameter" },
        Case { "select to_char(d, 'HH24:MI') from t", {}, "time format inside a literal" },
        Case { "select a from t where x = :b", { "b" }, "single name at the end" }));

} // namespace
