// Byte() arrays (bytearray.h).

#include "bytearray.h"

namespace vbs {

Variant makeByteArray(std::string_view bytes)
{
    std::vector<Variant> items;
    items.reserve(bytes.size());
    for (char c : bytes)
        items.push_back(Variant::byte(uint8_t(c)));
    Variant v = Variant::list(std::move(items));
    // Without this mark isByteArray() takes the value for an ordinary array.
    v.arr()->bytes = true;
    return v;
}

// `v` must already hold an array, as isByteArray() tells.
std::string byteArrayBytes(const Variant &v)
{
    std::string out;
    const auto &items = v.deref().arr()->items;
    out.reserve(items.size());
    for (const Variant &item : items) {
        const Variant &b = item.deref();
        bool whole = b.tag() == Tag::Byte || b.tag() == Tag::Integer || b.tag() == Tag::Long;
        // Integer 300 gives 44, Long -1 gives 255; an item of another type, such as a Double,
        // gives 0, so positions and length stay those of the array.
        out += char(whole ? b.asWhole() & 0xff : 0);
    }
    return out;
}

Variant byteArrayAsString(const Variant &v)
{
    std::string bytes = byteArrayBytes(v);
    // The size goes along because the data may hold zero bytes.
    return Variant::string(StrRep::makeBytes(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()));
}

} // namespace vbs
