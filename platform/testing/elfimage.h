#pragma once

// A small executable image for tests that need a stub the compiler accepts:
// an ELF header and one loadable segment that spans the whole image.

#include <cstring>
#include <elf.h>
#include <string>

namespace testsupport {

// The image, `size` bytes long (at least its two headers, 120 bytes); the
// bytes after the headers are filler that holds no space at the end.
inline std::string elfImage(size_t size = 160)
{
    Elf64_Ehdr header {};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof header;
    header.e_ehsize = sizeof header;
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    Elf64_Phdr segment {};
    segment.p_type = PT_LOAD;
    segment.p_flags = PF_R | PF_X;
    segment.p_filesz = size;
    segment.p_memsz = size;
    segment.p_align = 0x1000;

    std::string image(reinterpret_cast<const char *>(&header), sizeof header);
    image.append(reinterpret_cast<const char *>(&segment), sizeof segment);
    while (image.size() < size)
        image.push_back(static_cast<char>('a' + image.size() % 26));
    return image;
}

} // namespace testsupport
