#pragma once

// The compiled-program container and its binary-digit codec.
//
// A compiled QOR program is one executable file made of three pieces laid end to
// end, with no length field, count, checksum or padding anywhere:
//
//   offset 0        the stub image (link.lkx, as readWholeFile returns it)
//   offset S        the 50-byte marker; its last 11 bytes are the tag "<QORSOURCE>"
//   offset S + 50   the payload: 8 bytes '0'/'1' per source byte, high bit first
//
// The operating system runs the stub and ignores what follows its image; the
// stub, and the decompiler, find the first tag in the file and decode everything
// behind it. Since the payload holds only '0' and '1', the first tag in a file
// the compiler wrote is always the marker's own, provided the stub image does not
// contain the tag. The stub links this code, so the tag never appears here as a
// byte string: it is kept as 16-bit characters and assembled at run time, and the
// build checks the stub image (stub/CMakeLists.txt).
//
// Everything is bytes in std::string; nothing is re-encoded.

#include <optional>
#include <string>
#include <string_view>

namespace container {

// The tag that starts the payload, "<QORSOURCE>".
const std::string &payloadTag();

// The 50-byte marker the compiler writes between stub image and payload.
const std::string &containerMarker();

constexpr size_t kMarkerSize = 50;
constexpr size_t kTagSize = 11;

// The whole file with leading and trailing space bytes (and only spaces)
// removed, or nothing when it cannot be opened or read.
std::optional<std::string> tryReadWholeFile(const std::string &path);

// As tryReadWholeFile, with an unreadable file giving empty text.
std::string readWholeFile(const std::string &path);

// Removes leading and trailing space bytes in place.
void trimSpaces(std::string &bytes);

// Each byte as its 8-digit binary numeral, most significant bit first.
std::string toBinaryDigits(std::string_view source);
// The same into `out`, which has room for 8 digits per byte.
void writeBinaryDigits(std::string_view source, char *out);

// The inverse of toBinaryDigits, tolerant of anything: groups of 8 characters
// from the start, each worth the sum of digit x weight (128 down to 1), where a
// digit is the decimal value of '0'..'9' and 0 for any other character or for a
// position past the end. A group worth more than 255 yields nothing.
std::string fromBinaryDigits(std::string_view digits);

// fromBinaryDigits for digits that come in pieces: the groups run on from one
// piece into the next, as if the pieces were one text.
class DigitDecoder {
public:
    // Appends to `source` the bytes of the groups the piece completes.
    void feed(std::string_view digits, std::string &source);
    // Appends the byte of a last, shorter group, if any; the decoder is then
    // fresh again.
    void finish(std::string &source);

private:
    char m_carry[8] = {};
    size_t m_carried = 0; // characters of a group begun in an earlier piece
};

// The text after the first tag (possibly empty), or nothing when there is no tag.
// The view points into `container`.
std::optional<std::string_view> findPayload(std::string_view container);

// The container bytes for a stub image and a source: image, marker, digits.
std::string buildContainer(std::string_view stubImage, std::string_view source);

} // namespace container
