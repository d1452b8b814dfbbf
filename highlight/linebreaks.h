#pragma once

// The control's line model is CR LF: the colouring engine ends comments and
// words at CR LF, and every position the control reports counts a line break
// as those two characters. Text written on Linux ends its lines with LF alone
// (and old Mac text with CR alone), so text that enters the control is brought
// to CR LF at the door; otherwise a comment would run on past its line, since
// its end tag never comes.

#include <QString>

namespace highlight {

// `text` with every LF, CR or CR LF line break written as CR LF.
QString withCrLfLineBreaks(const QString &text);

} // namespace highlight
