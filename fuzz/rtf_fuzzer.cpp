// Fuzz target: the reader of RTF fragments (highlight/rtffragment.h), the text
// the editor turns back into coloured lines, on any text. Besides crashes it
// checks the reader's promise about its runs: they cover the text exactly, in
// order, none empty, and no two neighbours have the same colour.

#include "fuzzinput.h"
#include "highlight/rtffragment.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fragment = QString::fromStdU16String(fuzz::sourceText(data, size));
    const highlight::PlainWithColors read = highlight::readRtfFragment(fragment);
    qsizetype covered = 0;
    for (size_t i = 0; i < read.runs.size(); ++i) {
        if (read.runs[i].length <= 0 || (i > 0 && read.runs[i].color == read.runs[i - 1].color))
            fuzz::fail("an empty run, or two neighbours of one colour", fragment.toStdU16String());
        covered += read.runs[i].length;
    }
    if (covered != read.text.size())
        fuzz::fail("the runs do not cover the text", fragment.toStdU16String());
    return 0;
}
