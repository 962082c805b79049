#pragma once
// File names as the system holds them: bytes. A name from the command line or the file system
// may be no valid UTF-8 (n\xff\xfe.pdf); QFile::decodeName turns such bytes into U+FFFD and the
// file can no longer be reached. These functions keep every byte: a byte that is not part of
// valid UTF-8 becomes the lone surrogate U+DC00 + byte in the QString and the same byte again on
// the way back (as Python's "surrogateescape" does). Qt's own file classes do not know this form:
// hand such a name to the system through fileNameBytes().

#include <QByteArray>
#include <QString>

namespace core {

// The name the bytes `name` spell, every byte kept.
QString fileNameFromBytes(const QByteArray& name);

// The bytes for the system call; the inverse of fileNameFromBytes.
QByteArray fileNameBytes(const QString& name);

// `name` for a message: a byte that is not valid UTF-8 is written as \xFF, a control character
// as \x1B (C1's as \u009B), so that no name can move the cursor or colour a terminal.
QString shownFileName(const QString& name);

} // namespace core
