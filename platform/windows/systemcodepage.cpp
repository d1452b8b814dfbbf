#include "platform/codepage.h"

#include <windows.h>

namespace platform {

// Windows names the system's single-byte text outright: the ANSI code page.
// UTF-8 where the system is set to it; every other code page is read as
// Latin-1, which is exact for 28591 and differs from 1252 in 0x80..0x9F only.
CodePage systemCodePage()
{
    static const CodePage page = ::GetACP() == CP_UTF8 ? CodePage::Utf8 : CodePage::Latin1;
    return page;
}

} // namespace platform
