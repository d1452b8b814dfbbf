#include "container/names.h"

#include <gtest/gtest.h>

// The last four characters go, whatever their size in bytes; a byte that is no
// UTF-8 counts as one character and comes back as it was.
TEST(DerivedName, DropsTheLastFourCharactersNotBytes)
{
    const struct {
        std::string path;
        std::optional<std::string> name; // with ".EXE"
    } cases[] = {
        {"demo.qor", "demo.EXE"},
        {"ab.\u20ac\u20ac", "a.EXE"},
        {"d\u00e9.qor", "d\u00e9.EXE"},
        {"notes.\u00e9t\u00e9", "notes.EXE"},
        {"\U0001F600.qor", "\U0001F600.EXE"},
        {"a\U0001F600\U0001F600\U0001F600\U0001F600", "a.EXE"},
        {"x\xff\xfe.qor", "x\xff\xfe.EXE"},
        {"x.q\xff\xfe", "x.EXE"},
        {"\u20ac\u20ac\u20ac\u20ac", ".EXE"},
        {"DEMO", ".EXE"},
        {"\u20ac\u20ac\u20ac", std::nullopt}, // nine bytes, three characters
        {"a.q", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(container::derivedName(c.path, container::kProgramEnding), c.name) << c.path;
    EXPECT_EQ(container::derivedName("ab.\u20ac\u20ac", container::kPayloadEnding), "a_BIN.TXT");
}
