#include <cstdint>

// Of another version's table the host may rely on nothing but the first field.
extern "C" const std::uint32_t tovra_module_table = 999;
