// Loads one record of any kind and frees what it created. A refused record is a good outcome;
// a fault, a leak, undefined behaviour or an exception that is not the kernel's is a finding.
#include <cstddef>
#include <cstdint>

#include "LoadOneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LoadOneObject(data, size);
    return 0;
}
