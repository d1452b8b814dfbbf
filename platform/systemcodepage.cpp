#include "codepage.h"

#include <clocale>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace platform {

namespace {

CodePage lookUpSystemCodePage()
{
    // The process may not have called setlocale yet; ask for the environment's
    // LC_CTYPE without disturbing the locale the program runs in.
    const char *previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    if (strcasecmp(codeset.c_str(), "ISO-8859-1") == 0)
        return CodePage::Latin1;
    return CodePage::Utf8;
}

} // namespace

CodePage systemCodePage()
{
    static const CodePage page = lookUpSystemCodePage();
    return page;
}

} // namespace platform
