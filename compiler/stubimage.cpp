#include "stubimage.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <elf.h>

namespace compiler {

namespace {

// Reads the image's fields in its own byte order.
class ImageReader {
public:
    ImageReader(std::string_view image, bool bigEndian)
        : m_image(image)
        , m_swap(bigEndian != (std::endian::native == std::endian::big))
    {
    }

    // Whether [offset, offset + length) lies within the image.
    bool holds(uint64_t offset, uint64_t length) const
    {
        return offset <= m_image.size() && length <= m_image.size() - offset;
    }

    // A structure at `offset`, whose extent the caller has checked.
    template<typename T>
    T structAt(uint64_t offset) const
    {
        T value;
        std::memcpy(&value, m_image.data() + offset, sizeof value);
        return value;
    }

    template<typename T>
    T field(T value) const
    {
        if (!m_swap)
            return value;
        T swapped{};
        auto *from = reinterpret_cast<const unsigned char *>(&value);
        auto *to = reinterpret_cast<unsigned char *>(&swapped);
        for (size_t i = 0; i < sizeof value; ++i)
            to[i] = from[sizeof value - 1 - i];
        return swapped;
    }

private:
    std::string_view m_image;
    bool m_swap;
};

std::string cutShort(uint64_t declared, size_t held)
{
    return "it is cut short: its headers declare " + std::to_string(declared) + " bytes, the file holds "
        + std::to_string(held);
}

// The checks for one ELF class, given its header, program header and section
// header types.
template<typename Ehdr, typename Phdr, typename Shdr>
std::optional<std::string> checkImage(std::string_view image, const ImageReader &reader)
{
    if (!reader.holds(0, sizeof(Ehdr)))
        return cutShort(sizeof(Ehdr), image.size());
    const auto header = reader.structAt<Ehdr>(0);
    const uint16_t type = reader.field(header.e_type);
    if (type != ET_EXEC && type != ET_DYN)
        return std::string("it is not an executable image");

    // Everything the headers place in the file must be in the image.
    uint64_t declaredEnd = sizeof(Ehdr);
    auto within = [&](uint64_t offset, uint64_t length) {
        if (reader.holds(offset, length))
            return true;
        declaredEnd = offset + length < offset ? ~0ull : offset + length;
        return false;
    };

    const uint64_t programTable = reader.field(header.e_phoff);
    const uint16_t programCount = reader.field(header.e_phnum);
    if (programCount == 0 || reader.field(header.e_phentsize) != sizeof(Phdr))
        return std::string("it is not an executable image");
    if (!within(programTable, uint64_t(programCount) * sizeof(Phdr)))
        return cutShort(declaredEnd, image.size());
    for (uint16_t i = 0; i < programCount; ++i) {
        const auto segment = reader.structAt<Phdr>(programTable + uint64_t(i) * sizeof(Phdr));
        if (!within(reader.field(segment.p_offset), reader.field(segment.p_filesz)))
            return cutShort(declaredEnd, image.size());
    }

    const uint64_t sectionTable = reader.field(header.e_shoff);
    if (sectionTable == 0)
        return std::nullopt;
    if (reader.field(header.e_shentsize) != sizeof(Shdr))
        return std::string("it is not an executable image");
    if (!within(sectionTable, sizeof(Shdr)))
        return cutShort(declaredEnd, image.size());
    // Past 0xff00 sections the count is kept in the first section's size.
    uint64_t sectionCount = reader.field(header.e_shnum);
    if (sectionCount == 0)
        sectionCount = reader.field(reader.structAt<Shdr>(sectionTable).sh_size);
    if (!within(sectionTable, sectionCount * sizeof(Shdr)))
        return cutShort(declaredEnd, image.size());
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const auto section = reader.structAt<Shdr>(sectionTable + i * sizeof(Shdr));
        if (reader.field(section.sh_type) == SHT_NOBITS)
            continue;
        if (!within(reader.field(section.sh_offset), reader.field(section.sh_size)))
            return cutShort(declaredEnd, image.size());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> stubImageDefect(std::string_view image)
{
    if (image.size() < EI_NIDENT || image.substr(0, SELFMAG) != std::string_view(ELFMAG, SELFMAG))
        return std::string("it is not an executable image");
    const unsigned char elfClass = static_cast<unsigned char>(image[EI_CLASS]);
    const unsigned char byteOrder = static_cast<unsigned char>(image[EI_DATA]);
    if ((byteOrder != ELFDATA2LSB && byteOrder != ELFDATA2MSB) || image[EI_VERSION] != EV_CURRENT)
        return std::string("it is not an executable image");
    const ImageReader reader(image, byteOrder == ELFDATA2MSB);
    if (elfClass == ELFCLASS64)
        return checkImage<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(image, reader);
    if (elfClass == ELFCLASS32)
        return checkImage<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(image, reader);
    return std::string("it is not an executable image");
}

} // namespace compiler
