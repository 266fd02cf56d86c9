#include "platform/runtime/module_image.h"

#include <elf.h>

#include <cstring>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/text.h"

namespace platform::runtime {

namespace {

using Image = std::span<const std::uint8_t>;

#if defined(__aarch64__)
constexpr Elf64_Half kThisProcessor = EM_AARCH64;
#elif defined(__x86_64__)
constexpr Elf64_Half kThisProcessor = EM_X86_64;
#else
#error "Code modules run on arm64 and x86-64 only."
#endif

std::string ProcessorName(Elf64_Half processor) {
  if (processor == EM_AARCH64) return "arm64";
  if (processor == EM_X86_64) return "x86-64";
  return Format("ELF machine {0}", processor);
}

Image Slice(Image image, std::uint64_t offset, std::uint64_t size, std::string_view what) {
  if (offset > image.size() || size > image.size() - offset)
    throw ModuleError(Format("The image is cut short: it has {0} bytes, but {1} takes {2} bytes from offset {3}.",
                             image.size(), what, size, offset));
  return image.subspan(offset, size);
}

// By copy, because an image need not be aligned.
template <class Header>
Header Read(Image image, std::uint64_t offset, std::string_view what) {
  Header header;
  std::memcpy(&header, Slice(image, offset, sizeof header, what).data(), sizeof header);
  return header;
}

Elf64_Ehdr ReadFileHeader(Image image) {
  if (image.empty()) throw ModuleError("The image is empty.");
  if (image.size() < SELFMAG || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
    throw ModuleError("The image is not a shared object: it does not begin with the ELF signature.");
  const auto header = Read<Elf64_Ehdr>(image, 0, "its file header");
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
    throw ModuleError("The image is built for another processor: it is not 64-bit little-endian code.");
  if (header.e_machine != kThisProcessor)
    throw ModuleError(Format("The image is built for another processor: {0}, while this one is {1}.",
                             ProcessorName(header.e_machine), ProcessorName(kThisProcessor)));
  if (header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr))
    throw ModuleError("The image is an ELF file, but not a shared object.");
  return header;
}

}  // namespace

void CheckModuleImage(Image image) {
  const Elf64_Ehdr header = ReadFileHeader(image);
  const Image segments = Slice(image, header.e_phoff, header.e_phnum * sizeof(Elf64_Phdr), "its segment table");
  for (std::size_t offset = 0; offset < segments.size(); offset += sizeof(Elf64_Phdr)) {
    const auto segment = Read<Elf64_Phdr>(segments, offset, "its segment table");
    Slice(image, segment.p_offset, segment.p_filesz, "a segment");
  }
  // The loader never reads this table, but linkers write it last: a cut anywhere shows here.
  Slice(image, header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, "its section table");
}

}  // namespace platform::runtime
