#include "compiler/stubimage.h"
#include "platform/testing/elfimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <functional>

namespace {

// The test image with a section table: a text section inside the image and a
// NOBITS section (room only in memory), which takes no bytes of the file.
std::string imageWithSections()
{
    std::string image = testsupport::elfImage(400);
    Elf64_Shdr sections[3] {};
    sections[1].sh_type = SHT_PROGBITS;
    sections[1].sh_offset = 120;
    sections[1].sh_size = 280;
    sections[2].sh_type = SHT_NOBITS;
    sections[2].sh_offset = 400;
    sections[2].sh_size = 1 << 20;
    image.append(reinterpret_cast<const char *>(sections), sizeof sections);
    auto *header = reinterpret_cast<Elf64_Ehdr *>(image.data());
    header->e_shoff = 400;
    header->e_shentsize = sizeof(Elf64_Shdr);
    header->e_shnum = 3;
    return image;
}

Elf64_Ehdr *header(std::string &image) { return reinterpret_cast<Elf64_Ehdr *>(image.data()); }
Elf64_Phdr *segment(std::string &image) { return reinterpret_cast<Elf64_Phdr *>(image.data() + sizeof(Elf64_Ehdr)); }
Elf64_Shdr *section(std::string &image, int index)
{
    return reinterpret_cast<Elf64_Shdr *>(image.data() + header(image)->e_shoff) + index;
}

} // namespace

// A stub is refused unless the loader would find every part its headers
// declare: a copy cut anywhere short of its end, or anything that is no
// executable, never becomes a program.
TEST(StubImage, OnlyWholeExecutableImagesAreAccepted)
{
    const std::string good = imageWithSections();
    const struct {
        const char *name;
        std::function<void(std::string &)> damage;
        const char *says; // nullptr: accepted
    } cases[] = {
        {"whole", [](std::string &) {}, nullptr},
        {"with bytes after it", [](std::string &image) { image += "trailing data"; }, nullptr},
        {"cut to half", [](std::string &image) { image.resize(image.size() / 2); }, "cut short"},
        {"one byte short", [](std::string &image) { image.pop_back(); }, "cut short"},
        {"header only", [](std::string &image) { image.resize(sizeof(Elf64_Ehdr)); }, "cut short"},
        {"part of the header", [](std::string &image) { image.resize(40); }, "cut short"},
        {"segment beyond the end", [](std::string &image) { segment(image)->p_filesz = 1 << 20; }, "cut short"},
        {"segment offset overflows",
         [](std::string &image) {
             segment(image)->p_offset = ~0ull - 4;
             segment(image)->p_filesz = 16;
         },
         "cut short"},
        {"section beyond the end", [](std::string &image) { section(image, 1)->sh_size = 10000; }, "cut short"},
        {"section table beyond the end", [](std::string &image) { header(image)->e_shnum = 40; }, "cut short"},
        {"program table beyond the end", [](std::string &image) { header(image)->e_phnum = 30; }, "cut short"},
        {"no program headers", [](std::string &image) { header(image)->e_phnum = 0; }, "not an executable"},
        {"an object file", [](std::string &image) { header(image)->e_type = ET_REL; }, "not an executable"},
        {"no ELF magic", [](std::string &image) { image[1] = 'X'; }, "not an executable"},
        {"unknown class", [](std::string &image) { image[EI_CLASS] = 7; }, "not an executable"},
        {"text", [](std::string &image) { image = "#!/bin/sh\necho hello\n"; }, "not an executable"},
        {"four bytes of magic", [](std::string &image) { image = "\x7f" "ELF"; }, "not an executable"},
    };
    for (const auto &c : cases) {
        std::string image = good;
        c.damage(image);
        const std::optional<std::string> defect = compiler::stubImageDefect(image);
        if (!c.says) {
            EXPECT_FALSE(defect) << c.name << ": " << *defect;
            continue;
        }
        ASSERT_TRUE(defect) << c.name;
        EXPECT_NE(defect->find(c.says), std::string::npos) << c.name << ": " << *defect;
    }
}

// An image of the other class and byte order (32 bits, big-endian) is read in
// its own order: its extents are found, and its end is checked.
TEST(StubImage, ReadsBothClassesAndByteOrders)
{
    Elf32_Ehdr header {};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS32;
    header.e_ident[EI_DATA] = ELFDATA2MSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    auto big16 = [](uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); };
    auto big32 = [](uint32_t v) { return __builtin_bswap32(v); };
    header.e_type = big16(ET_EXEC);
    header.e_phoff = big32(sizeof header);
    header.e_phentsize = big16(sizeof(Elf32_Phdr));
    header.e_phnum = big16(1);
    Elf32_Phdr segment {};
    segment.p_type = big32(PT_LOAD);
    segment.p_filesz = big32(200);
    std::string image(reinterpret_cast<const char *>(&header), sizeof header);
    image.append(reinterpret_cast<const char *>(&segment), sizeof segment);
    image.resize(200, 'x');
    EXPECT_FALSE(compiler::stubImageDefect(image));
    image.resize(199);
    EXPECT_TRUE(compiler::stubImageDefect(image));
}
