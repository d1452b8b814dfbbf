#pragma once

// The help catalogue of the editor's left column: a fixed list of the words a
// QOR program uses, in eight sections, and the one-line hint that choosing an
// entry shows in the banner above the list.
//
// Hints belong to positions, not to texts: "***" appears eight times and the
// same word could appear in two sections, so the list's row is the key. An
// entry without a hint shows its own text.

#include <QString>
#include <QStringList>

namespace editor {

// The entries in the order the list shows them (never sorted).
const QStringList &catalogueEntries();

// The text the banner shows when the entry at `position` is chosen: its hint,
// or the entry itself. Empty for a position outside the catalogue.
QString catalogueHint(int position);

} // namespace editor
